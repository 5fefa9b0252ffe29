// Every message body at its limits, written and read, against golden vectors
// written out field by field from the layouts; then cut, stretched and
// altered bodies, each refused cleanly.

#include "Communication/Adresses/PointTerminalIP.h"
#include "Communication/Messages/CorpsDeconnexion.h"
#include "Communication/Messages/CorpsIdentConnexion.h"
#include "Communication/Messages/CorpsIdentification.h"
#include "Communication/Messages/CorpsLogin.h"
#include "Communication/Messages/CorpsModeExclusif.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/Messages/CorpsPresence.h"
#include "Communication/Messages/CorpsTraitementLong.h"
#include "Communication/Messages/HostsReseau.h"
#include "Communication/Messages/MessageStr.h"

#include "Communication/Messages/OctetsFil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

namespace {

// Signed and unsigned extremes, used so that sign and width mistakes show in the golden bytes.
constexpr qint32 kMinI32 = std::numeric_limits<qint32>::min();
constexpr qint32 kMaxI32 = std::numeric_limits<qint32>::max();
constexpr quint32 kMaxU32 = std::numeric_limits<quint32>::max();

// Texts that fill a capacity exactly.
QByteArray Lettres(int n) {
    QByteArray texte;
    // Cycles A to Z, so every byte up to the capacity is set.
    for (int i = 0; i < n; ++i) texte.append(char('A' + i % 26));
    return texte;
}
QString LettresLarges(int n) {
    QString texte;
    // Every seventh unit is "é", so wide strings carry a unit above 0x7F that a narrowing write
    // would lose.
    for (int i = 0; i < n; ++i) texte.append(i % 7 == 0 ? QChar(u'é') : QChar(u'a' + i % 26));
    return texte;
}
QByteArray Motif(int n, int graine) {
    QByteArray octets;
    // Byte i is graine + 7·i, wrapping modulo 256. Different seeds tell fields apart in a hex
    // dump.
    for (int i = 0; i < n; ++i) octets.append(char(graine + 7 * i));
    return octets;
}
// A wide short string made aside: its operations never run on a member that
// a packed record misaligns.
template <int N>
TypeChaineCourte<N> Large(const QString& texte) {
    return TypeChaineCourte<N>(texte);
}
TypeLoginCrypte Login(int graine) {
    TypeLoginCrypte login;
    const QByteArray octets = Motif(68, graine);
    // Fills all 68 bytes of the encrypted login with the pattern.
    std::memcpy(login.FValeurCryptee, octets.constData(), 68);
    return login;
}

TypeNetVersion Version(const QByteArray& nom) {
    TypeNetVersion version;
    version.NomApplication.FromAnsiString(nom);
    version.NoVersion = 20;
    version.NoSousVersion = 0;
    // The largest unsigned release number, to check it is not read back as signed.
    version.NoRelease = kMaxU32;
    version.NoSousRelease = 11;
    return version;
}
TOctetsFil& VersionFil(TOctetsFil& fil, const QByteArray& nom) {
    // Same fields and order as Version: a 256-byte Latin-1 name, then four little-endian 32-bit
    // numbers, 272 bytes in all.
    return fil.Ansi(255, nom).U32(20).U32(0).U32(kMaxU32).U32(11);
}

TypeEnvoiHostServeur HostServeur() {
    TypeEnvoiHostServeur host;
    // Each string is filled to its capacity: 50, 31 and 40.
    host.NomFichier.FromAnsiString(Lettres(50));
    host.Host.FromAnsiString(Lettres(31));
    host.PortTCP = 49500;
    host.VersionBase = Version("RazideZEB");
    host.IdentProfilServeur = kMaxU32;
    host.IdentifiantBase.FromAnsiString(Lettres(40));
    return host;
}

// A body read, then written again: the read lost or moved nothing.
using TRelecture = std::function<QByteArray(QByteArrayView)>;
template <class T>
TRelecture Relecture() {
    // Reads the bytes and writes the result again. Comparing this with the input catches any field
    // lost, moved or changed by the round trip.
    return [](QByteArrayView octets) { return T::Lire(octets).Ecrire(); };
}

// One golden case: the expected bytes, the writer's output, a re-reader, and the size range the
// body type claims.
struct TCasCorps {
    const char* Nom;
    QByteArray Attendu;  // written out from the layout
    QByteArray Ecrit;    // what the writer makes of the case's values
    TRelecture Relire;
    quint32 TailleMin;
    quint32 TailleMax;
};

template <class T>
TCasCorps Cas(const char* nom, const QByteArray& attendu, const T& valeur) {
    // The writer runs at once, so the value need not outlive this call.
    return {nom, attendu, valeur.Ecrire(), Relecture<T>(), T::TailleMin(), T::TailleMax()};
}

QList<TCasCorps> CasPresenceEtHosts() {
    TypeCorpsDemanderPresence zeb;
    zeb.GenreApplication = GP_Razide;
    zeb.NomApplication.FromAnsiString("ZEB");
    TypeCorpsDemanderPresence long_;
    long_.GenreApplication = GP_ServiceWeb;
    // Twelve letters into a name of capacity 10; the golden form holds the first ten.
    long_.NomApplication.FromAnsiString("ABCDEFGHIJKL");  // cut to 10

    TypeEnvoiHostClient client;
    client.Genre = GP_Client;
    client.Host.FromAnsiString(Lettres(31));
    client.Version = Version(Lettres(255));
    TOctetsFil clientFil;
    // Kind byte 3 for GP_Client, a 31-character host filling its capacity, then a version with a
    // 255-character name: 305 bytes.
    clientFil.U8(3).Ansi(31, Lettres(31));
    VersionFil(clientFil, Lettres(255));

    TOctetsFil serveurFil;
    serveurFil.Ansi(50, Lettres(50)).Ansi(31, Lettres(31)).U16(49500);
    // 51 + 32 + 2 + 272 + 4 + 41 bytes make the 402-byte server record.
    VersionFil(serveurFil, "RazideZEB").U32(kMaxU32).Ansi(40, Lettres(40));
    // The older answer: no version name, 4 zero bytes before the numbers.
    const QByteArray serveurAncien = TOctetsFil()
                                         .Ansi(50, Lettres(50))
                                         .Ansi(31, Lettres(31))
                                         .U16(49500)
                                         .Zeros(4)
                                         .U32(20)
                                         .U32(0)
                                         .U32(kMaxU32)
                                         .U32(11)
                                         .U32(kMaxU32);
    const TRelecture hostClient = [](QByteArrayView o) {
        // The client record has static read and write functions rather than Lire and Ecrire
        // members, so the re-reader is spelled out here.
        return CorpsEnvoyerHost::EcrireClient(CorpsEnvoyerHost::LireClient(o));
    };
    const TRelecture hostServeur = [](QByteArrayView o) {
        // The server record is read through ConvertirHostServeur, which also takes the older
        // forms.
        return CorpsEnvoyerHost::EcrireServeur(ConvertirHostServeur(o));
    };
    return {
        Cas("CM_DEMANDER_PRESENCE ZEB", TOctetsFil().U8(5).Ansi(10, "ZEB"), zeb),
        Cas("CM_DEMANDER_PRESENCE cut to 10", TOctetsFil().U8(6).Ansi(10, "ABCDEFGHIJ"), long_),
        {"CM_ENVOYER_HOST client", clientFil, CorpsEnvoyerHost::EcrireClient(client), hostClient,
         CorpsEnvoyerHost::TailleMin(), CorpsEnvoyerHost::TailleMax()},
        {"CM_ENVOYER_HOST server", serveurFil, CorpsEnvoyerHost::EcrireServeur(HostServeur()), hostServeur,
         CorpsEnvoyerHost::TailleMin(), CorpsEnvoyerHost::TailleMax()},
        {"CM_ENVOYER_HOST older server", serveurAncien, CorpsEnvoyerHost::EcrireServeurAncien(HostServeur()),
         [](QByteArrayView o) { return CorpsEnvoyerHost::EcrireServeurAncien(ConvertirHostServeur(o)); },
         CorpsEnvoyerHost::TailleMin(), CorpsEnvoyerHost::TailleMax()},
    };
}

QList<TCasCorps> CasMessagesEtLogin() {
    TypeMessageStr message;
    // Written as kind 2. Kind 3 is refused in the refusal table.
    message.Genre = GM_RetablissementCnxControleur;
    message.Emetteur = kMinI32;
    message.Destinataire = kMaxI32;
    message.UtilisateurEmet = Login(1);
    message.UtilisateurDest = Login(2);
    message.Heure = 46000.75;
    message.Msg.FromAnsiString(Lettres(255));
    message.PrmCard1 = kMaxU32;
    // Layout: kind byte, 3 zeros, two 32-bit idents, two 68-byte logins, 4 zeros, then the date at
    // offset 152, a 256-byte Latin-1 text, a 32-bit value and 4 zeros: 424 bytes.
    const QByteArray messageFil = TOctetsFil()
                                      .U8(2)
                                      .Zeros(3)
                                      .I32(kMinI32)
                                      .I32(kMaxI32)
                                      .Octets(Motif(68, 1))
                                      .Octets(Motif(68, 2))
                                      .Zeros(4)
                                      .F64(46000.75)
                                      .Ansi(255, Lettres(255))
                                      .U32(kMaxU32)
                                      .Zeros(4);

    TypeCorpsDemanderLogin demande;
    demande.IdentProfilServeur = kMaxU32;
    demande.Statut = DemandeAutomatique;
    TypeCorpsRepondreLogin reponse;
    reponse.Statut = AutoriseModif;
    reponse.Resultat = ConnexionRefusee;
    return {
        Cas("CM_ENVOYER_MESSAGE", messageFil, message),
        Cas("CM_DEMANDER_LOGIN", TOctetsFil().U32(kMaxU32).U8(9).Zeros(3), demande),
        Cas("CM_REPONDRE_LOGIN", TOctetsFil().U8(0).U8(8), reponse),
    };
}

QList<TCasCorps> CasIdentification() {
    QList<TCasCorps> cas;
    // The request: the mode byte, then an envelope of 72 bytes as written, or
    // none, or the largest.
    for (int taille : {72, 0, 500}) {
        TypeCorpsDemanderIdentification demande;
        demande.ModeLogin = 0xFE;
        demande.Enveloppe = Motif(taille, 3);
        cas.append(Cas("CM_DEMANDER_IDENTIFICATION", TOctetsFil().U8(0xFE).Octets(Motif(taille, 3)), demande));
    }
    for (int taille : {72, 0, 500}) {
        TypeCorpsRepondreIdentification reponse;
        reponse.Entete.GenreUtilisateur = GU_Standard;
        reponse.Entete.IdentUtilisateur = kMaxU32;
        reponse.Entete.Login = Login(4);
        reponse.Entete.IdentEtendu = 0x01020304;
        reponse.Entete.Resultat = 4;
        reponse.Enveloppe = Motif(taille, 5);
        // An 82-byte header with the 68-byte login at offset 8, then the envelope. The valid sizes
        // run from 82 to 582, and 81 and 583 are refused.
        const QByteArray fil = TOctetsFil()
                                   .U8(4)
                                   .Zeros(3)
                                   .U32(kMaxU32)
                                   .Octets(Motif(68, 4))
                                   .U32(0x01020304)
                                   .U8(4)
                                   .Zeros(1)
                                   .Octets(Motif(taille, 5));
        cas.append(Cas("CM_REPONDRE_IDENTIFICATION", fil, reponse));
    }
    for (int taille : {104, 0, 800}) {
        TypeCorpsDemanderAuthentification demande;
        demande.Enveloppe = Motif(taille, 6);
        // This request is the envelope alone, from 0 to 800 bytes.
        cas.append(Cas("CM_DEMANDER_AUTHENTIFICATION", Motif(taille, 6), demande));
    }
    // The answer: 340 bytes for a 60-character key (its envelope of 122 clear
    // bytes is 168 bytes), then the smallest and largest envelopes.
    for (int taille : {168, 2, 502}) {
        TypeCorpsRepondreAuthentification reponse;
        reponse.Entete.Resultat = 3;
        reponse.Entete.GenreUtilisateur = GU_Invite;
        reponse.Entete.IdentUtilisateur = 17;
        reponse.Entete.IdentEtendu = kMaxU32;
        const QByteArray transmis = Motif(32, 7);
        std::memcpy(reponse.Entete.Transmis, transmis.constData(), 32);
        reponse.Entete.CleSession = Large<60>(LettresLarges(60));
        reponse.Enveloppe = Motif(taille, 8);
        // Offsets: result at 0 and user kind at 1, ident at 4, extended ident at 8, 32 transmitted
        // bytes at 12, key count at 44, the 60 UTF-16 units to 165, two zeros, the envelope count
        // at 168, and the envelope at 172. With 168 envelope bytes that is 340.
        const QByteArray fil = TOctetsFil()
                                   .U8(3)
                                   .U8(1)
                                   .Zeros(2)
                                   .U32(17)
                                   .U32(kMaxU32)
                                   .Octets(transmis)
                                   .Large(60, LettresLarges(60))
                                   .Zeros(2)
                                   .U32(quint32(taille))
                                   .Octets(Motif(taille, 8));
        cas.append(Cas("CM_REPONDRE_AUTHENTIFICATION", fil, reponse));
    }
    return cas;
}

QList<TCasCorps> CasModeExclusifEtTraitements() {
    TypeCorpsValeurModeExclusif valeur;
    valeur.Valeur = 0xFF;
    TypeCorpsQuitterModeExclusif quitter;
    quitter.Valeur = 1;
    quitter.SecondeValeur = 0;
    TypeCorpsModeExclusifModifie modifie;
    modifie.Genre = GP_Client;
    modifie.Valeur = true;
    modifie.Validation = true;
    modifie.Action = AE_ChangementConnexion;
    modifie.IdentDemandeur = kMinI32;
    TypeCorpsVerrouModeExclusifModifie verrou;
    verrou.Genre = GP_Serveur;
    verrou.Valeur = true;

    TypeEtatTraitementLong etat;
    etat.Active = true;
    etat.InfosDemandeur = Large<200>(LettresLarges(200));
    // Default-built, so its wide text is empty: count zero and 400 zero bytes.
    TypeEtatTraitementLong annonce;  // the server's: empty InfosDemandeur
    TypeCorpsRepondreTraitementLong accorde;
    accorde.Accorde = 1;

    TypeCorpsDeconnexion blacklistee;
    blacklistee.Cause = MDA_AdresseIpBlacklistee;
    blacklistee.FinBlacklistage = 46000.5;
    TypeCorpsDeconnexion silencieuse;
    silencieuse.Cause = MDA_Silencieux;
    return {
        Cas("CM_DEMANDER_MODE_EXCLUSIF", TOctetsFil().U8(0xFF), valeur),
        Cas("CM_QUITTER_MODE_EXCLUSIF", TOctetsFil().U8(1).U8(0), quitter),
        Cas("CM_MODE_EXCLUSIF_MODIFIE", TOctetsFil().U8(3).U8(1).U8(1).U8(1).I32(kMinI32), modifie),
        Cas("CM_VERROU_MODE_EXCLUSIF_MODIFIE", TOctetsFil().U8(2).U8(1), verrou),
        Cas("CM_ENVOYER_TRAITEMENT_LONG", TOctetsFil().U8(1).Large(200, LettresLarges(200)), etat),
        Cas("CM_TRAITEMENT_LONG_MODIFIE", TOctetsFil().U8(0).Large(200, QString()), annonce),
        Cas("CM_REPONDRE_TRAITEMENT_LONG", TOctetsFil().U8(1), accorde),
        Cas("CM_DECONNEXION black-listed", TOctetsFil().U8(8).Zeros(7).F64(46000.5), blacklistee),
        Cas("CM_DECONNEXION", TOctetsFil().U8(1).Zeros(7).F64(0), silencieuse),
    };
}

QList<TCasCorps> CasOrdresEtIdents() {
    QList<TCasCorps> cas;
    // Static, so the views taken of it point at bytes that stay alive.
    static const QByteArray ordre = Motif(300, 9);
    // The empty order and a 300-byte one, for both the request and the reply.
    for (QByteArrayView octets : {QByteArrayView(), QByteArrayView(ordre)}) {
        TypeCorpsEnvoyerOrdreReseau envoi;
        envoi.Destination = {kMinI32, GE_TousLoguesAvecBasePublieeDemandee};
        envoi.NomClasse = LettresLarges(130);  // cut to 128
        envoi.AutorisationsSpeciales = 2;
        envoi.IdentifiantInterlocuteur = kMaxI32;
        envoi.Ordre = octets;
        // Fixed part: 2 zeros, the 32-bit destination, the kind byte at offset 6, the class name's
        // count at 7 with 128 units, two 32-bit values, and the order's count at 273. That is 277
        // bytes before the order.
        const QByteArray fil = TOctetsFil()
                                   .Zeros(2)
                                   .I32(kMinI32)
                                   .U8(6)
                                   .Large(128, LettresLarges(128))
                                   .I32(2)
                                   .I32(kMaxI32)
                                   .U32(quint32(octets.size()))
                                   .Octets(octets.toByteArray());
        cas.append(Cas("CM_ENVOYER_OrdreReseau", fil, envoi));

        TypeCorpsRepondreOrdreReseau reponse;
        reponse.NomClasse = QStringLiteral("TORDREDECLENCHEREXCEPTION");
        reponse.Ordre = octets;
        // 258 bytes of class name, then the count at 258, so the order starts at 262.
        const QByteArray filReponse = TOctetsFil()
                                          .Large(128, QStringLiteral("TORDREDECLENCHEREXCEPTION"))
                                          .U32(quint32(octets.size()))
                                          .Octets(octets.toByteArray());
        cas.append(Cas("CM_REPONDRE_OrdreReseau", filReponse, reponse));
    }
    TypeCorpsRepondreOrdreUtil util;
    util.Code = 0xFF;
    util.Valeur = kMaxU32;
    cas.append(Cas("CM_REPONDRE_ORDRE_UTIL", TOctetsFil().U8(0xFF).U32(kMaxU32), util));

    TypeCorpsDemanderIdentConnexion courte;
    courte.IdentClient = kMaxI32;
    // Without an address the body is only the 4-byte ident.
    cas.append(Cas("CM_DEMANDER_IDENT_CONNEXION", TOctetsFil().I32(kMaxI32), courte));
    // 127.0.0.1:49500 (0xC15C).
    TypeCorpsDemanderIdentConnexion avecAdresse;
    avecAdresse.IdentClient = 3;
    avecAdresse.AvecAdresse = true;
    avecAdresse.Adresse.Famille = 2;
    avecAdresse.Adresse.Port[0] = 0xC1;
    avecAdresse.Adresse.Port[1] = 0x5C;
    avecAdresse.Adresse.Adresse[0] = 127;
    avecAdresse.Adresse.Adresse[3] = 1;
    // With an address it is 20 bytes: the ident, family 2 little-endian, the port high byte first
    // (0xC1·256 + 0x5C = 49500), the four address bytes and 8 zeros.
    const QByteArray adresseFil = TOctetsFil().I32(3).U16(2).U8(0xC1).U8(0x5C).U8(127).U8(0).U8(0).U8(1).Zeros(8);
    cas.append(Cas("CM_DEMANDER_IDENT_CONNEXION with address", adresseFil, avecAdresse));
    TypeCorpsEnvoyerIdentConnexion ident;
    ident.IdentDemandeur = 0;
    ident.IdentAttribue = kMaxI32;
    cas.append(Cas("CM_ENVOYER_IDENT_CONNEXION", TOctetsFil().I32(0).I32(kMaxI32), ident));
    return cas;
}

QList<TCasCorps> TousLesCas() {
    return CasPresenceEtHosts() + CasMessagesEtLogin() + CasIdentification() + CasModeExclusifEtTraitements() +
           CasOrdresEtIdents();
}

TEST(CorpsMessages, EveryBodyIsWrittenAndReadAsItsLayoutSays) {
    for (const TCasCorps& c : TousLesCas()) {
        SCOPED_TRACE(c.Nom);
        // Compared as hexadecimal so that a failure prints readable bytes.
        EXPECT_EQ(c.Ecrit.toHex(), c.Attendu.toHex());
        // Reading the golden bytes and writing them again must give them back unchanged.
        EXPECT_EQ(c.Relire(c.Attendu).toHex(), c.Attendu.toHex());
        // The golden size must lie within the range the type itself declares.
        EXPECT_GE(quint32(c.Attendu.size()), c.TailleMin);
        EXPECT_LE(quint32(c.Attendu.size()), c.TailleMax);
    }
}

// The older forms of a server's host record, brought to the 402-byte record.
TEST(CorpsMessages, OlderServerHostRecordsConvertToTheFullRecord) {
    // The full record, from which each older form's expected value is derived.
    const TypeEnvoiHostServeur complet = HostServeur();
    TypeEnvoiHostServeur sansNomDeVersion = complet;
    TypeNetVersion versionSansNom = complet.VersionBase.Valeur();
    // The 109 and 108 forms carry no version name, so the expected record has it empty.
    versionSansNom.NomApplication = {};
    sansNomDeVersion.VersionBase = versionSansNom;
    // The fields common to every form. The aligned forms put one zero byte before the port.
    auto commun = [](TOctetsFil fil, bool aligne) {
        fil.Ansi(50, Lettres(50)).Ansi(31, Lettres(31));
        if (aligne) fil.Zeros(1);
        return fil.U16(49500);
    };
    TOctetsFil f361 = commun({}, false);
    // 51 + 32 + 2 + 272 + 4 = 361: the full record without the base identifier.
    VersionFil(f361, "RazideZEB").U32(kMaxU32);
    TOctetsFil f360 = commun({}, true);
    // 51 + 32 + 1 + 2 + 2 + 272 = 360: aligned, two zeros before the version, no profile ident.
    VersionFil(f360.Zeros(2), "RazideZEB");
    // 51 + 32 + 2 + 4 + 16 + 4 = 109: four zeros where the name would be, then the numbers and the
    // profile ident.
    const QByteArray f109 = commun({}, false).Zeros(4).U32(20).U32(0).U32(kMaxU32).U32(11).U32(kMaxU32);
    // 108 bytes, aligned. The four bytes before the numbers are arbitrary, and the expected record
    // shows they are not read.
    const QByteArray f108 = commun({}, true).Zeros(2).Octets("\xAA\xBB\xCC\xDD").U32(20).U32(0).U32(kMaxU32).U32(11);

    // Clears what a form does not carry: the profile ident only when asked, the base identifier in
    // every case below.
    auto sans = [](TypeEnvoiHostServeur host, bool profil, bool identifiant) {
        if (!profil) host.IdentProfilServeur = 0;
        if (!identifiant) host.IdentifiantBase = {};
        return host;
    };
    const struct {
        const char* Nom;
        QByteArray Forme;
        TypeEnvoiHostServeur Attendu;
    } cas[] = {
        {"402", CorpsEnvoyerHost::EcrireServeur(complet), complet},
        {"361", f361, sans(complet, true, false)},
        {"360", f360, sans(complet, false, false)},
        {"109", f109, sans(sansNomDeVersion, true, false)},
        {"108", f108, sans(sansNomDeVersion, false, false)},
        {"other", QByteArray(400, 'x'), TypeEnvoiHostServeur()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Compared through the writer, so every field of the record is checked, padding included.
        EXPECT_EQ(CorpsEnvoyerHost::EcrireServeur(ConvertirHostServeur(c.Forme)).toHex(),
                  CorpsEnvoyerHost::EcrireServeur(c.Attendu).toHex());
    }
}

// A kind of program this system does not know is read as sent: the
// privilege check of program kinds refuses it, not the body's reader.
TEST(CorpsMessages, UnknownProgramKindsAreRead) {
    QByteArray client = CorpsEnvoyerHost::EcrireClient({});
    // The kind byte is the record's first byte; 7 is no kind this code names.
    client[0] = 7;
    EXPECT_EQ(CorpsEnvoyerHost::LireClient(client).Genre, 7);
    // An older 53-byte client form: kind, 32-byte host, then 20 more bytes.
    const QByteArray ancien = TOctetsFil().U8(0xC8).Ansi(31, "POSTE").Octets(QByteArray(20, 0));
    EXPECT_EQ(CorpsEnvoyerHost::LireClient(ancien).Genre, 0xC8);
    QByteArray presence = TypeCorpsDemanderPresence().Ecrire();
    // The first byte of the presence body is the program kind.
    presence[0] = char(0xFF);
    EXPECT_EQ(TypeCorpsDemanderPresence::Lire(presence).GenreApplication, 0xFF);
}

// Dates at the ends of the dates that can be shown are read.
TEST(CorpsMessages, DatesWithinTheYearsOneToNineThousandNineHundredNinetyNineAreRead) {
    // The ends of the test's range and two values inside it. Each is written and read by both
    // bodies that carry a date.
    for (const double date : {-693593.5, 0.0, 41024.25, 2958465.99}) {
        SCOPED_TRACE(date);
        TypeCorpsDeconnexion deconnexion;
        deconnexion.FinBlacklistage = date;
        // Converted back to double so the comparison is exact, not within a tolerance.
        EXPECT_EQ(double(TypeCorpsDeconnexion::Lire(deconnexion.Ecrire()).FinBlacklistage), date);
        TypeMessageStr message;
        message.Heure = date;
        EXPECT_EQ(double(TypeMessageStr::Lire(message.Ecrire()).Heure), date);
    }
}

TEST(CorpsMessages, AnOlderClientHostRecordReadsWithAnUnnamedVersion) {
    // 1 + 32 + 4 + 16 = 53 bytes. The four bytes after the host stand where the version name would
    // be and are not read.
    const QByteArray forme =
        TOctetsFil().U8(3).Ansi(31, "POSTE-12").Octets("\x01\x02\x03\x04").U32(20).U32(0).U32(1).U32(11);
    const TypeEnvoiHostClient host = CorpsEnvoyerHost::LireClient(forme);
    EXPECT_EQ(host.Genre, GP_Client);
    EXPECT_EQ(host.Host.ToString(), QStringLiteral("POSTE-12"));
    const TypeNetVersion version = host.Version.Valeur();
    EXPECT_EQ(version.NomApplication.FLongueur, 0);
    EXPECT_EQ(version.NoVersion, 20u);
    EXPECT_EQ(version.NoRelease, 1u);
    EXPECT_EQ(version.NoSousRelease, 11u);
}

// A network order's bytes are a view into the body read, not a copy.
TEST(CorpsMessages, AnOrderReadIsAViewIntoItsBody) {
    TypeCorpsEnvoyerOrdreReseau envoi;
    envoi.NomClasse = QStringLiteral("TCOMMANDE");
    const QByteArray ordre("ordre");
    envoi.Ordre = ordre;
    const QByteArray corps = envoi.Ecrire();
    const TypeCorpsEnvoyerOrdreReseau lu = TypeCorpsEnvoyerOrdreReseau::Lire(corps);
    EXPECT_EQ(lu.NomClasse, QStringLiteral("TCOMMANDE"));
    // The view starts TailleMin() bytes into the body, where the order's bytes begin.
    EXPECT_EQ(lu.Ordre.data(), corps.constData() + TypeCorpsEnvoyerOrdreReseau::TailleMin());
    EXPECT_EQ(lu.Ordre, QByteArrayView(ordre));
}

// The relay puts its client's address in the ident request as its socket
// gives it; the server takes it back as a socket address.
TEST(CorpsMessages, AClientAddressTravelsAsItsSocketHoldsIt) {
    const Possede<TIPEndPoint> point(Creer<TIPEndPoint>(TIPAddress::Loopback(), 49500));
    const sockaddr_in socket = point->EnSockAddrIn();
    TypeCorpsDemanderIdentConnexion demande;
    demande.IdentClient = 3;
    demande.AvecAdresse = true;
    demande.Adresse = TypeAdresseSocket::Depuis(socket);
    const QByteArray corps = demande.Ecrire();
    EXPECT_EQ(corps, QByteArray(TOctetsFil().I32(3).U16(2).U8(0xC1).U8(0x5C).U8(127).U8(0).U8(0).U8(1).Zeros(8)));
    const sockaddr_in relu = TypeCorpsDemanderIdentConnexion::Lire(corps).Adresse.EnSockAddrIn();
    // Compared bytewise, so the padding bytes of sockaddr_in must come back as they were sent.
    EXPECT_EQ(std::memcmp(&relu, &socket, sizeof relu), 0);
}

// Bodies that would not fit their order are refused before any byte is made.
TEST(CorpsMessages, BodiesBeyondTheirLargestSizeAreNotWritten) {
    // Static, so the views below have a valid pointer. Their size alone is refused.
    static const char octet = 0;
    // Never read: the size alone is refused.
    const QByteArrayView enorme(&octet, qsizetype(kTailleMaxTrame) - 276);
    TypeCorpsEnvoyerOrdreReseau envoi;
    envoi.Ordre = enorme;
    EXPECT_THROW(envoi.Ecrire(), EExceptionCorpsMessage);
    TypeCorpsRepondreOrdreReseau reponse;
    // With the reply's 262 fixed bytes, this too would make kTailleMaxTrame + 1.
    reponse.Ordre = QByteArrayView(&octet, qsizetype(kTailleMaxTrame) - 261);
    EXPECT_THROW(reponse.Ecrire(), EExceptionCorpsMessage);

    TypeCorpsDemanderIdentification identification;
    // One byte over the 500 the request allows.
    identification.Enveloppe = QByteArray(501, 0);
    EXPECT_THROW(identification.Ecrire(), EExceptionCorpsMessage);
    TypeCorpsRepondreAuthentification authentification;
    // One byte over the 502 the answer allows.
    authentification.Enveloppe = QByteArray(503, 0);
    EXPECT_THROW(authentification.Ecrire(), EExceptionCorpsMessage);
}

// ---------------------------------------------------------------------------
// Refusals.

using TLecture = std::function<void(QByteArrayView)>;
template <class T>
TLecture Lecture() {
    // The value read is dropped; only whether Lire throws matters.
    return [](QByteArrayView octets) { (void)T::Lire(octets); };
}

struct TCasRefus {
    const char* Nom;
    // Throws EExceptionCorpsMessage for the bytes it is given, or the test fails.
    TLecture Lire;
    QByteArray Octets;
};

QByteArray Remplace(QByteArray octets, qsizetype position, const QByteArray& par) {
    // Overwrites par.size() bytes at position, so the body's size does not change.
    octets.replace(position, par.size(), par);
    return octets;
}
QByteArray Sans1(const QByteArray& octets) {
    return octets.chopped(1);
}
QByteArray Plus1(const QByteArray& octets) {
    return octets + '\0';
}
QByteArray Le32(quint32 v) {
    return TOctetsFil().U32(v);
}
QByteArray Le16(quint16 v) {
    return TOctetsFil().U16(v);
}

// The fixed bodies, each one byte short and one byte long.
template <class T>
QList<TCasRefus> TaillesFausses(const char* nom) {
    // The default value's body, which has the right size for the type.
    const QByteArray bon = T().Ecrire();
    return {{nom, Lecture<T>(), Sans1(bon)}, {nom, Lecture<T>(), Plus1(bon)}};
}

QList<TCasRefus> CasRefus() {
    QList<TCasRefus> cas;
    cas += TaillesFausses<TypeCorpsDemanderPresence>("presence");
    cas += TaillesFausses<TypeMessageStr>("message");
    cas += TaillesFausses<TypeCorpsDemanderLogin>("login");
    cas += TaillesFausses<TypeCorpsRepondreLogin>("login answer");
    cas += TaillesFausses<TypeCorpsValeurModeExclusif>("exclusive value");
    cas += TaillesFausses<TypeCorpsQuitterModeExclusif>("leave exclusive");
    cas += TaillesFausses<TypeCorpsModeExclusifModifie>("exclusive changed");
    cas += TaillesFausses<TypeCorpsVerrouModeExclusifModifie>("exclusive lock changed");
    cas += TaillesFausses<TypeCorpsRepondreOrdreUtil>("user order answer");
    cas += TaillesFausses<TypeCorpsDeconnexion>("disconnection");
    cas += TaillesFausses<TypeEtatTraitementLong>("long processing");
    cas += TaillesFausses<TypeCorpsEnvoyerIdentConnexion>("connection ident");
    // Each alteration sits at a known offset. A presence name count of 11 exceeds the capacity of
    // 10. Kind 3 and status 10 are unknown, a flag set to 2 is not a boolean, and 201 or 65535
    // wide units exceed the capacity of 200.
    cas += {{"presence, name of 11", Lecture<TypeCorpsDemanderPresence>(),
             Remplace(TypeCorpsDemanderPresence().Ecrire(), 1, "\x0B")},
            {"message, unknown kind", Lecture<TypeMessageStr>(), Remplace(TypeMessageStr().Ecrire(), 0, "\x03")},
            {"login, unknown status", Lecture<TypeCorpsDemanderLogin>(),
             Remplace(TypeCorpsDemanderLogin().Ecrire(), 4, "\x0A")},
            {"exclusive changed, value 2", Lecture<TypeCorpsModeExclusifModifie>(),
             Remplace(TypeCorpsModeExclusifModifie().Ecrire(), 1, "\x02")},
            {"exclusive changed, unknown action", Lecture<TypeCorpsModeExclusifModifie>(),
             Remplace(TypeCorpsModeExclusifModifie().Ecrire(), 3, "\x02")},
            {"long processing, text of 201", Lecture<TypeEtatTraitementLong>(),
             Remplace(TypeEtatTraitementLong().Ecrire(), 1, Le16(201))},
            {"long processing, text of 65535", Lecture<TypeEtatTraitementLong>(),
             Remplace(TypeEtatTraitementLong().Ecrire(), 1, Le16(0xFFFF))}};

    // Dates that are not finite, or that no date of the years 1 to 9999 is.
    for (const double date : {std::nan(""), HUGE_VAL, -HUGE_VAL, 2958466.0, -693594.0, 1e300}) {
        // A bit pattern no valid date has: NaN, the infinities, just past either end, or far
        // outside.
        const QByteArray octets = TOctetsFil().F64(date);
        cas += {{"disconnection, date", Lecture<TypeCorpsDeconnexion>(), Remplace(TypeCorpsDeconnexion().Ecrire(), 8, octets)},
                {"message, date", Lecture<TypeMessageStr>(), Remplace(TypeMessageStr().Ecrire(), 152, octets)}};
    }

    // Host records: sizes that are no form, short strings past their capacity.
    const TLecture client = [](QByteArrayView o) { (void)CorpsEnvoyerHost::LireClient(o); };
    const TLecture serveur = [](QByteArrayView o) { (void)ConvertirHostServeur(o); };
    const QByteArray hostClient = CorpsEnvoyerHost::EcrireClient({});
    const QByteArray hostServeur = CorpsEnvoyerHost::EcrireServeur({});
    const QByteArray hostAncien = CorpsEnvoyerHost::EcrireServeurAncien({});
    // Client sizes around 305, and one above the 53-byte older form. Each count byte sits at 1, 0,
    // 51 or 361 and exceeds its field's capacity by one, or reaches 255 in an older or 360-byte
    // form.
    cas += {{"client host, 304", client, Sans1(hostClient)},
            {"client host, 306", client, Plus1(hostClient)},
            {"client host, 54", client, QByteArray(54, 0)},
            {"client host, name of 32", client, Remplace(hostClient, 1, "\x20")},
            {"older client host, name of 255", client, Remplace(QByteArray(53, 0), 1, "\xFF")},
            {"server host, file name of 51", serveur, Remplace(hostServeur, 0, "\x33")},
            {"server host, name of 32", serveur, Remplace(hostServeur, 51, "\x20")},
            {"server host, base of 41", serveur, Remplace(hostServeur, 361, "\x29")},
            {"older server host, name of 255", serveur, Remplace(hostAncien, 51, "\xFF")},
            {"360 server host, file name of 255", serveur, Remplace(QByteArray(360, 0), 0, "\xFF")}};

    // The handshake: sizes outside the ranges, the envelope's count, the key's length.
    const QByteArray authentification = [] {
        TypeCorpsRepondreAuthentification reponse;
        // A valid 340-byte answer, so each alteration below changes only what it names.
        reponse.Enveloppe = QByteArray(168, 'e');
        return reponse.Ecrire();
    }();
    const QByteArray identification = [] {
        TypeCorpsRepondreIdentification reponse;
        reponse.Enveloppe = QByteArray(72, 'e');
        return reponse.Ecrire();
    }();
    const TLecture repAuth = Lecture<TypeCorpsRepondreAuthentification>();
    // Each size is one outside its body's range: 1 to 501, 82 to 582, 0 to 800 and 174 to 674. The
    // envelope count at 168 must match the bytes that follow exactly, and the key count at 44 may
    // not exceed 60.
    cas +=
        {{"identification, empty", Lecture<TypeCorpsDemanderIdentification>(), QByteArray()},
         {"identification, 502", Lecture<TypeCorpsDemanderIdentification>(), QByteArray(502, 1)},
         {"identification answer, 81", Lecture<TypeCorpsRepondreIdentification>(), QByteArray(81, 0)},
         {"identification answer, 583", Lecture<TypeCorpsRepondreIdentification>(), QByteArray(583, 0)},
         {"identification answer, unknown user kind", Lecture<TypeCorpsRepondreIdentification>(),
          Remplace(identification, 0, "\x05")},
         {"authentication, 801", Lecture<TypeCorpsDemanderAuthentification>(), QByteArray(801, 1)},
         {"authentication answer, 173", repAuth, QByteArray(173, 0)},
         {"authentication answer, 675", repAuth, QByteArray(675, 0)},
         {"authentication answer, envelope count + 1", repAuth, Remplace(authentification, 168, Le32(169))},
         {"authentication answer, envelope count - 1", repAuth, Remplace(authentification, 168, Le32(167))},
         {"authentication answer, envelope count of 2^32 - 1", repAuth, Remplace(authentification, 168, Le32(kMaxU32))},
         {"authentication answer, cut envelope", repAuth, Sans1(authentification)},
         {"authentication answer, key of 61", repAuth, Remplace(authentification, 44, Le16(61))},
         {"authentication answer, unknown user kind", repAuth, Remplace(authentification, 1, "\x05")}};

    // Network orders: the count against the rest, the class name's length, the destination.
    const QByteArray envoi = [] {
        TypeCorpsEnvoyerOrdreReseau e;
        e.NomClasse = QStringLiteral("TCOMMANDE");
        e.Ordre = "abc";
        return e.Ecrire();
    }();
    const QByteArray reponse = [] {
        TypeCorpsRepondreOrdreReseau r;
        r.NomClasse = QStringLiteral("TCOMMANDE");
        r.Ordre = "abc";
        return r.Ecrire();
    }();
    const TLecture lireEnvoi = Lecture<TypeCorpsEnvoyerOrdreReseau>();
    const TLecture lireReponse = Lecture<TypeCorpsRepondreOrdreReseau>();
    // 276 and 261 are each one byte short of the fixed part. The order's count sits at 273 and the
    // reply's at 258, and must match the 3 bytes that follow. A class name count over 128 is
    // refused, as is destination kind 7 at offset 6.
    cas += {{"order, 276", lireEnvoi, QByteArray(276, 0)},
            {"order, count + 1", lireEnvoi, Remplace(envoi, 273, Le32(4))},
            {"order, count - 1", lireEnvoi, Remplace(envoi, 273, Le32(2))},
            {"order, count of 2^32 - 1", lireEnvoi, Remplace(envoi, 273, Le32(kMaxU32))},
            {"order, cut", lireEnvoi, Sans1(envoi)},
            {"order, class name of 129", lireEnvoi, Remplace(envoi, 7, Le16(129))},
            {"order, class name of 65535", lireEnvoi, Remplace(envoi, 7, Le16(0xFFFF))},
            {"order, unknown kind of destination", lireEnvoi, Remplace(envoi, 6, "\x07")},
            {"reply, 261", lireReponse, QByteArray(261, 0)},
            {"reply, count + 1", lireReponse, Remplace(reponse, 258, Le32(4))},
            {"reply, count of 2^32 - 1", lireReponse, Remplace(reponse, 258, Le32(kMaxU32))},
            {"reply, cut", lireReponse, Sans1(reponse)},
            {"reply, class name of 129", lireReponse, Remplace(reponse, 0, Le16(129))}};

    const TLecture identConnexion = Lecture<TypeCorpsDemanderIdentConnexion>();
    // Sizes next to the two valid ones, 4 and 20.
    for (int taille : {0, 3, 5, 19, 21})
        cas.append({"connection ident request, size", identConnexion, QByteArray(taille, 0)});
    return cas;
}

TEST(CorpsMessages, CutStretchedAndAlteredBodiesAreRefused) {
    for (const TCasRefus& c : CasRefus()) {
        SCOPED_TRACE(c.Nom);
        // Exactly the body's bytes, so that a read past them is caught.
        const auto tampon = std::make_unique<char[]>(size_t(c.Octets.size()) + (c.Octets.isEmpty() ? 1 : 0));
        std::memcpy(tampon.get(), c.Octets.constData(), size_t(c.Octets.size()));
        // EExceptionCorpsMessage is the only refusal accepted. Any other exception fails the case.
        EXPECT_THROW(c.Lire(QByteArrayView(tampon.get(), c.Octets.size())), EExceptionCorpsMessage);
    }
}

}  // namespace
