// The network user base: a base of one article per table written and read
// byte for byte, the conversions of its net tables and their faults, the
// profiles' annexed data, the made-up base fetched partially then wholly and
// queried, and damaged streams.

#include "BasesUtilisateursEssai.h"
#include "FixtureBaseUtilisateurs.h"
#include "OctetsBaseUtilisateurs.h"

#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Parametres/ExceptionNet.h"
#include "Objets/Services/JournauxEvenements.h"
#include "ServiceEnPlace.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <sys/stat.h>

namespace {

using namespace octets_uti;

// ---- the base of one article per table

QByteArray Section(const QString& nom, const char* classe, quint32 compteur, const QList<QByteArray>& articles) {
    // Takes the class name as a Latin-1 C string and passes it last, where SectionCourante expects
    // it; the name, counter and articles go through unchanged.
    return SectionCourante(nom, compteur, articles, QString::fromLatin1(classe));
}

// The stream of the base's file, the sections as the net tables write them.
QByteArray VecteurReseau(const QList<QByteArray>& utilisateurs = {UtilisateurCourant()},
                         const QList<QByteArray>& groupes = {GroupeCourant()},
                         const QList<QByteArray>& affectations = {AffectationCourante()}) {
    // Sections come in the order profiles, users, groups, assignments, with counters 1 to 4. These
    // are the counters RemplirReseau fixes, so the written file can match this stream byte for
    // byte. Each table defaults to its single current article; the tests override users, groups or
    // assignments to inject bad articles.
    return EnteteCourant() + Section(QStringLiteral("ProfilServeur"), "TNetProfilServeur", 1, {ProfilCourant()}) +
           Section(QStringLiteral("Utilisateur"), "TNetUtilisateur", 2, utilisateurs) +
           Section(QStringLiteral("GroupeUtilisateurs"), "TNetGroupeUtilisateurs", 3, groupes) +
           Section(QStringLiteral("AffectationUtilisateur"), "TNetAffectationUtilisateur", 4, affectations);
}

// As the base's file travels: one Int32-sized stream.
QByteArray Dimensionne(const QByteArray& octets) { return Entier32(qint32(octets.size())) + octets; }

// Builds one article per table with idents 1 to 4, each table's counter set to that ident. An
// ASSERT failing here returns only from this helper, not from the calling test.
void RemplirReseau(TBaseXiUtilisateurs& xi) {
    TypeProfilServeur profil;
    profil.Ident = 1;
    profil.Nom = QStringLiteral("MonoProfil");
    profil.PortTcpEcoute = QStringLiteral("49500");
    profil.BaseAssociee = QStringLiteral("Base");
    profil.PosteHote = QStringLiteral("hôte");
    // Only bytes 4 and 7 are set. Bytes 5 and 6 keep their default, and the read-back check
    // expects them as 00, giving 7F000001.
    profil.AdresseHote[4] = 0x7F;
    profil.AdresseHote[7] = 0x01;
    profil.DemarrerEnService = true;
    ASSERT_NE(xi.Profils().Creer(&profil), 0u);
    // Matches the counter 1 written in the profile section of VecteurReseau.
    xi.Profils().FixerCompteurIdents(1);

    TypeUtilisateur utilisateur;
    utilisateur.Ident = 2;
    utilisateur.GenreUtilisateur = GU_Standard;
    utilisateur.NomUtilisateur = QStringLiteral("Dupont");
    // Copies the already scrambled bytes. The read-back test compares 68 bytes of the login and 28
    // of the password against these constants.
    std::memcpy(utilisateur.LoginUtilisateur.FValeurCryptee, kLoginDupont.constData(), kLoginDupont.size());
    std::memcpy(utilisateur.MotDePasse.FValeurCryptee, kMotDePasse.constData(), kMotDePasse.size());
    utilisateur.MDPModifiable = true;
    utilisateur.AdminPotentiel = true;
    utilisateur.Email = QStringLiteral("d@ecole.fr");
    ASSERT_NE(xi.Utilisateurs().Creer(&utilisateur), 0u);
    xi.Utilisateurs().FixerCompteurIdents(2);

    TypeGroupeUtilisateurs groupe;
    groupe.Ident = 3;
    groupe.Nom = QStringLiteral("Administration");
    groupe.Autorisations = GA_Admin;
    groupe.Droits = Hexa("010203");
    groupe.DeconnexionAuto = true;
    groupe.DelaiDeconnexion = 900;
    ASSERT_NE(xi.Groupes().Creer(&groupe), 0u);
    xi.Groupes().FixerCompteurIdents(3);

    // Must come after the other three tables are filled: its references are table numbers resolved
    // from idents 1, 2 and 3, and a missing ident would give number 0.
    TypeAffectationUtilisateur affectation;
    affectation.Ident = 4;
    affectation.NumeroProfilServeur = xi.Profils().NumeroDepuisIdent(1);
    affectation.NumeroUtilisateur = xi.Utilisateurs().NumeroDepuisIdent(2);
    affectation.NumeroGroupeUtilisateurs = xi.Groupes().NumeroDepuisIdent(3);
    ASSERT_NE(xi.Affectations().Creer(&affectation), 0u);
    xi.Affectations().FixerCompteurIdents(4);
}

// A relay's base in memory, as the vectors name it.
struct BaseReseau : TBasesUtilisateursEssai {
    // Sets the identifier that the expected streams carry, so written bytes compare equal to them.
    BaseReseau() { Net->SetIdentifiant(QStringLiteral("{UTI}")); }

    // The file's stream as received, into the base; the results chained.
    Ref<IResultat> Charger(const QByteArray& fichier) {
        // Callers pass the bare file stream; the size prefix is added here, as the file travels. A
        // null result means the load reported nothing.
        Possede<TBinaryFormatter> formatter = NouveauFormatter(Dimensionne(fichier));
        Ref<IResultat> resultat;
        Net->ChargerDepuisFluxAgglomere(*formatter, resultat);
        return resultat;
    }
};

// Writes the filled base and compares it with the hand-built stream, then reads that stream into a
// fresh base and checks each field.
TEST(NetBaseUtilisateurs, UnArticleParTableEcritEtLuOctetPourOctet) {
    BaseReseau source;
    RemplirReseau(source.Xi);
    Possede<TBinaryFormatter> ecrit = NouveauFormatter();
    Ref<IResultat> resultat;
    // A null result after writing means no error was chained.
    source.Net->FichierParametres().Ecrire(ecrit.get(), nullptr, resultat);
    EXPECT_EQ(resultat, nullptr);
    // Comparing hex strings makes a failure print the differing bytes legibly.
    EXPECT_EQ(Contenu(*ecrit).toHex().toStdString(), Dimensionne(VecteurReseau()).toHex().toStdString());

    BaseReseau lue;
    EXPECT_EQ(lue.Charger(VecteurReseau()), nullptr);
    TBaseXiUtilisateurs& xi = lue.Xi;
    const TypeProfilServeur& p = xi.Profils().Donnees(xi.Profils().NumeroDepuisIdent(1));
    EXPECT_EQ(p.PosteHote, QStringLiteral("hôte"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(p.AdresseHote + 4), 4), Hexa("7F000001"));
    // Synchronise was never set on the source profile, so reading the file must be what sets it.
    EXPECT_TRUE(p.DemarrerEnService && p.Synchronise);
    const TypeUtilisateur& u = xi.Utilisateurs().Donnees(xi.Utilisateurs().NumeroDepuisIdent(2));
    // The scrambled login and password come back as they were.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(u.LoginUtilisateur.FValeurCryptee), 68), kLoginDupont);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(u.MotDePasse.FValeurCryptee), 28), kMotDePasse);
    // Decoding the scrambled login yields the upper-case name.
    EXPECT_EQ(LoginCrypteEnChaine(u.LoginUtilisateur), QStringLiteral("DUPONT"));
    EXPECT_EQ(u.GenreUtilisateur, GU_Standard);
    EXPECT_EQ(u.Email, QStringLiteral("d@ecole.fr"));
    const TypeGroupeUtilisateurs& g = xi.Groupes().Donnees(xi.Groupes().NumeroDepuisIdent(3));
    EXPECT_EQ(g.Droits, Hexa("010203"));
    EXPECT_EQ(g.DelaiDeconnexion, 900u);
    const TypeAffectationUtilisateur& a = xi.Affectations().Donnees(xi.Affectations().NumeroDepuisIdent(4));
    // References come back as numbers in the reading base, resolved from idents in the stream.
    EXPECT_EQ(a.NumeroProfilServeur, xi.Profils().NumeroDepuisIdent(1));
    EXPECT_EQ(a.NumeroUtilisateur, xi.Utilisateurs().NumeroDepuisIdent(2));
    EXPECT_EQ(a.NumeroGroupeUtilisateurs, xi.Groupes().NumeroDepuisIdent(3));
    // The assignment table's counter is restored from the section counter 4, not from the
    // articles.
    EXPECT_EQ(xi.Affectations().CompteurIdents(), 4u);
}

// ---- its version

TEST(NetBaseUtilisateurs, VersionFaitLesQuatreTables) {
    TBasesUtilisateursEssai base;
    const TypeVersion version = TypeVersion::Creer({3, 0, 0, 0}, QStringLiteral("ZEB"));
    EXPECT_EQ(base.Net->VersionBase(), version);
    EXPECT_EQ(base.Net->VersionCourante(), version);
    EXPECT_FALSE(ContientEtat(base.Net->GetEtat(), ENB_ConversionNecessaire));
    ASSERT_EQ(base.Net->NombreNetTables(), 4);
    EXPECT_EQ(&base.Net->NetTable(0), base.Net->NetProfils());
    EXPECT_EQ(&base.Net->NetTable(1), base.Net->NetUtilisateurs());
    EXPECT_EQ(&base.Net->NetTable(2), base.Net->NetGroupes());
    EXPECT_EQ(&base.Net->NetTable(3), base.Net->NetAffectations());

    // The same first three numbers: the same tables.
    TNetProfilServeur* profils = base.Net->NetProfils();
    // Only the last number changes, to 7. The profile table pointer stays the same, showing the
    // tables were not rebuilt.
    base.Net->DefinirVersion(QStringLiteral("ZEB"), 7);
    EXPECT_EQ(base.Net->NetProfils(), profils);
    EXPECT_EQ(base.Net->NombreNetTables(), 4);

    // No version: no tables, and nothing left that names the gone ones.
    base.Net->SetVersionBase(TypeVersion(), true);
    EXPECT_EQ(base.Net->NombreNetTables(), 0);
    EXPECT_EQ(base.Net->NetProfils(), nullptr);
    EXPECT_EQ(base.Net->NetAffectations(), nullptr);
    Ref<IResultat> resultat;
    // With no tables, reading annexed data from an empty stream must not throw.
    EXPECT_NO_THROW(base.Net->LireDonneesAnnexes(*NouveauFormatter(QByteArray()), resultat));

    // Made again.
    base.Net->DefinirVersion(QStringLiteral("ZEB"), 0);
    ASSERT_EQ(base.Net->NombreNetTables(), 4);
    EXPECT_NE(base.Net->NetProfils(), nullptr);
}

TEST(NetBaseUtilisateurs, VersionDeFichierAcceptee) {
    // Statuses as the format registry reads them: -3 missing, -2 locked,
    // -1 unreadable, 1 read.
    const auto v = [](quint8 majeur, quint8 dernier) { return TypeVersion::Creer({majeur, 0, 0, dernier}, QStringLiteral("ZEB")); };
    // One row per file status: the version read, the expected answer, and whether an error is
    // chained.
    struct Cas {
        const char* nom;
        qint32 statut;
        TypeVersion version;
        qint32 reponse;
        bool erreur;
    };
    // Every status other than 1 is accepted whatever the version. A read file is accepted for the
    // same, an older major, or a higher last number. Only major 4 is refused, with -1 and a
    // message.
    const Cas cas[] = {
        {"absent", -3, TypeVersion(), 1, false},
        {"verrouillé", -2, TypeVersion(), 1, false},
        {"illisible", -1, TypeVersion(), 1, false},
        {"même version", 1, v(3, 0), 1, false},
        {"dernier numéro plus grand", 1, v(3, 9), 1, false},
        {"plus ancien", 1, v(2, 0), 1, false},
        {"ultérieur", 1, v(4, 0), -1, true},
    };
    TBasesUtilisateursEssai base;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Ref<IResultat> resultat;
        EXPECT_EQ(base.Net->AccepterVersionFichier(c.statut, c.version, resultat), c.reponse);
        EXPECT_EQ(resultat != nullptr, c.erreur);
        if (c.erreur) {
            EXPECT_EQ(resultat->GetMessage(), QStringLiteral("Lecture de base ultérieure impossible"));
            // The controlling variant throws EExceptionNet exactly where the accepting one
            // refuses, and stays silent otherwise.
            EXPECT_THROW(base.Net->ControlerVersionFichier(c.statut, c.version), EExceptionNet);
        } else {
            EXPECT_NO_THROW(base.Net->ControlerVersionFichier(c.statut, c.version));
        }
    }
}

// ---- conversions refused, references lost

QByteArray Utilisateur(quint32 ident, quint32 genre, const QByteArray& loginHexa, const QString& nom) {
    // Field order mirrors the user article read by the net table: ident, kind, name, login hex,
    // password hex, two bytes, two texts. The bytes and texts are left zero and empty.
    return Cardinal32(ident) + Cardinal32(genre) + Texte(nom) + TexteBinaire(loginHexa) +
           TexteBinaire(kMotDePasse.toHex().toUpper()) + Octet(0) + Octet(0) + Texte(QString()) + Texte(QString());
}
QByteArray Groupe(quint32 ident, quint32 autorisations, const QString& nom) {
    // Group article in read order: ident, name, authorisations, then an Int32, a byte and a
    // Cardinal32, all zero.
    return Cardinal32(ident) + Texte(nom) + Cardinal32(autorisations) + Entier32(0) + Octet(0) + Cardinal32(0);
}

TEST(NetBaseUtilisateurs, ArticlesRefusesOuReferencesPerdues) {
    const QByteArray login = kLoginDupont.toHex().toUpper();
    // A second valid login, different from Dupont's, built by scrambling and re-encoding "MARTIN".
    const QByteArray autreLogin = LoginCrypteEnHexa(ChaineEnLoginCrypte(QStringLiteral("MARTIN"))).toLatin1();
    struct Cas {
        const char* nom;
        QByteArray fichier;
        QList<quint32> utilisateurs;  // idents read
        QList<quint32> groupes;
        // Empty means assignment 4 must be absent after the load. Otherwise it lists the idents
        // its three references resolve to.
        QList<quint32> references;  // of assignment 4: profile, user, group idents; none: not read
        QStringList erreurs;        // texts expected among the result's
    };
    const Cas cas[] = {
        {"profil inconnu", VecteurReseau({UtilisateurCourant()}, {GroupeCourant()}, {Cardinal32(4) + Cardinal32(9) + Cardinal32(2) + Cardinal32(3)}),
         {2}, {3}, {},
         {"LireArticle AffectationUtilisateur : Erreur de convertion", "Erreur conversion déserialisation TXiAffectationUtilisateur", "Article inexistant TXiProfilServeur - IDENT = 9"}},
        {"utilisateur et groupe nuls", VecteurReseau({UtilisateurCourant()}, {GroupeCourant()}, {Cardinal32(4) + Cardinal32(1) + Cardinal32(0) + Cardinal32(0)}),
         {2}, {3}, {},
         {"Article inexistant TXiUtilisateur - IDENT = 0", "Article inexistant TXiGroupeUtilisateurs - IDENT = 0"}},
        {"login hexadécimal invalide entre deux valides",
         VecteurReseau({Utilisateur(5, GU_Standard, autreLogin, "Martin"), Utilisateur(6, GU_Standard, "ZZ" + login.mid(2), "Faux"),
                        UtilisateurCourant()}),
         {5, 2}, {3}, {1, 2, 3}, {"LireArticle Utilisateur : Erreur de convertion", "Valeur héxadécimale incorrecte"}},
        {"genre hors de son étendue", VecteurReseau({UtilisateurCourant(), Utilisateur(7, 256, autreLogin, "Hors")}), {2}, {3},
         {1, 2, 3}, {"Valeur hors étendue : GenreUtilisateur = 256"}},
        {"autorisations hors de leur étendue", VecteurReseau({UtilisateurCourant()}, {Groupe(8, 256, "Hors"), GroupeCourant()}),
         {2}, {3}, {1, 2, 3}, {"Valeur hors étendue : Autorisations = 256"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        BaseReseau base;
        // Gathers the messages of all chained results.
        const QStringList messages = Messages(base.Charger(c.fichier));
        // Each expected text must appear, though other messages may come with it.
        for (const QString& erreur : c.erreurs) EXPECT_TRUE(messages.contains(erreur)) << messages.join('\n').toStdString();
        TBaseXiUtilisateurs& xi = base.Xi;
        QList<quint32> utilisateurs, groupes;
        // Idents are listed in table order, so {5, 2} also checks that read order is kept.
        for (quint32 n : xi.Utilisateurs().ListeNumeros()) utilisateurs << xi.Utilisateurs().IdentDepuisNumero(n);
        for (quint32 n : xi.Groupes().ListeNumeros()) groupes << xi.Groupes().IdentDepuisNumero(n);
        EXPECT_EQ(utilisateurs, c.utilisateurs);
        EXPECT_EQ(groupes, c.groupes);
        const quint32 numero = xi.Affectations().NumeroDepuisIdent(4);
        // Number 0 means the ident is absent.
        EXPECT_EQ(numero != 0, !c.references.isEmpty());
        if (numero == 0) continue;
        const TypeAffectationUtilisateur& a = xi.Affectations().Donnees(numero);
        // Maps a cleared reference (number 0) to ident 0 instead of looking it up in the table.
        const auto ident = [](TXiClientServeur_& table, quint32 n) { return n == 0 ? 0u : table.IdentDepuisNumero(n); };
        EXPECT_EQ((QList<quint32>{ident(xi.Profils(), a.NumeroProfilServeur), ident(xi.Utilisateurs(), a.NumeroUtilisateur),
                                  ident(xi.Groupes(), a.NumeroGroupeUtilisateurs)}),
                  c.references);
    }
}

// ---- annexed data of the profiles

// Profiles of these idents, their run-time state cleared.
void RemplirProfils(TBaseXiUtilisateurs& xi, const QList<quint32>& idents) {
    // Profiles are created with defaults only, so Charge and EnService are false and
    // HeureActivation 0. These defaults are the "vierge" states the annex tests expect.
    for (quint32 ident : idents) {
        TypeProfilServeur profil;
        profil.Ident = ident;
        profil.Nom = QStringLiteral("Profil %1").arg(ident);
        profil.PortTcpEcoute = QString::number(49500 + ident);
        ASSERT_NE(xi.Profils().Creer(&profil), 0u);
    }
}

// A snapshot of a profile's run-time state, compared by value. The stream operator lets gtest
// print mismatching lists.
struct EtatProfil {
    quint32 Ident;
    bool Charge;
    bool EnService;
    double Heure;
    friend bool operator==(const EtatProfil&, const EtatProfil&) = default;
    friend std::ostream& operator<<(std::ostream& os, const EtatProfil& e) {
        return os << e.Ident << ':' << e.Charge << e.EnService << '@' << e.Heure;
    }
};

// Annex layout: Int32 marker, Int32 count, then for each profile a Cardinal32 ident, two bytes and
// an 8-byte little-endian double, 14 bytes in all. Two profiles make 8 + 28 = 36 bytes.
QByteArray Annexes(qint32 marqueur, qint32 nombre, const QList<EtatProfil>& etats) {
    QByteArray octets = Entier32(marqueur) + Entier32(nombre);
    for (const EtatProfil& e : etats) {
        QByteArray heure(8, Qt::Uninitialized);
        qToLittleEndian(e.Heure, heure.data());
        octets += Cardinal32(e.Ident) + Octet(e.Charge) + Octet(e.EnService) + heure;
    }
    return octets;
}

// States in table order, so lists compare element by element.
QList<EtatProfil> Etats(TBaseXiUtilisateurs& xi) {
    QList<EtatProfil> etats;
    for (quint32 n : xi.Profils().ListeNumeros()) {
        const TypeProfilServeur& p = xi.Profils().Donnees(n);
        etats << EtatProfil{p.Ident, p.Charge, p.EnService, double(p.HeureActivation)};
    }
    return etats;
}

TEST(NetBaseUtilisateurs, DonneesAnnexesEcritesPuisAppliqueesParIdent) {
    TBasesUtilisateursEssai source;
    RemplirProfils(source.Xi, {1, 2});
    for (quint32 n : source.Xi.Profils().ListeNumeros()) {
        // Donnees yields a const reference, so the profile is copied, changed and written back
        // through Modifier.
        TypeProfilServeur p = source.Xi.Profils().Donnees(n);
        p.Charge = p.Ident == 1;
        p.EnService = true;
        p.HeureActivation = TDateTime(45000.5 + p.Ident);
        source.Xi.Profils().Modifier(n, p);
    }
    Possede<TBinaryFormatter> ecrit = NouveauFormatter();
    source.Net->EcrireDonneesAnnexes(*ecrit);
    const QList<EtatProfil> attendus{{1, true, true, 45001.5}, {2, false, true, 45002.5}};
    EXPECT_EQ(Contenu(*ecrit).toHex().toStdString(), Annexes(0x01020304, 2, attendus).toHex().toStdString());

    TBasesUtilisateursEssai lue;
    // The reading base holds the same idents, since annexed data is applied by ident, not by
    // position.
    RemplirProfils(lue.Xi, {1, 2});
    Ref<IResultat> resultat;
    lue.Net->LireDonneesAnnexes(*NouveauFormatter(Contenu(*ecrit)), resultat);
    EXPECT_EQ(resultat, nullptr);
    EXPECT_EQ(Etats(lue.Xi), attendus);
}

TEST(NetBaseUtilisateurs, DonneesAnnexesDecalees) {
    struct Cas {
        const char* nom;
        QByteArray octets;
        QList<EtatProfil> etats;  // of local profiles 1 and 2 afterwards
        QString erreur;           // told in the result
        QString exception;        // raised instead
    };
    // States of profiles 1 and 2 left untouched.
    const EtatProfil vierge1{1, false, false, 0}, vierge2{2, false, false, 0};
    // An unknown ident is skipped silently. A count of 3 or 1 against two local profiles applies
    // the known idents and reports the mismatch. A wrong marker, a huge or negative count, or a
    // cut stream throw and apply nothing.
    const Cas cas[] = {
        {"un ident inconnu entre deux", Annexes(0x01020304, 2, {{9, true, true, 1.0}, {2, true, false, 2.0}}),
         {vierge1, {2, true, false, 2.0}}, {}, {}},
        {"trois profils écrits pour deux", Annexes(0x01020304, 3, {{1, true, true, 1.0}, {3, true, true, 3.0}, {2, false, true, 2.0}}),
         {{1, true, true, 1.0}, {2, false, true, 2.0}}, QStringLiteral("décalage entre nombre d'articles"), {}},
        {"un seul profil écrit pour deux", Annexes(0x01020304, 1, {{2, true, true, 2.0}}),
         {vierge1, {2, true, true, 2.0}}, QStringLiteral("décalage entre nombre d'articles"), {}},
        {"marqueur faux", Annexes(0x01020305, 2, {{1, true, true, 1.0}, {2, true, true, 2.0}}), {vierge1, vierge2}, {},
         QStringLiteral("décalage")},
        {"nombre démesuré", Annexes(0x01020304, 0x10000000, {{1, true, true, 1.0}}), {vierge1, vierge2}, {}, QStringLiteral("*")},
        {"nombre négatif", Annexes(0x01020304, -1, {}), {vierge1, vierge2}, {}, QStringLiteral("*")},
        // The count is bounded by what remains before any profile is read.
        {"coupées dans un profil", Annexes(0x01020304, 2, {{1, true, true, 1.0}, {2, true, true, 2.0}}).left(30),
         {vierge1, vierge2}, {}, QStringLiteral("*")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TBasesUtilisateursEssai base;
        RemplirProfils(base.Xi, {1, 2});
        Ref<IResultat> resultat;
        // Each case either returns, possibly with a message, or throws. "*" accepts any exception
        // message.
        try {
            base.Net->LireDonneesAnnexes(*NouveauFormatter(c.octets), resultat);
            EXPECT_TRUE(c.exception.isEmpty());
            // No result compares as an empty message, which matches cases that expect none.
            EXPECT_EQ(resultat ? resultat->GetMessage() : QString(), c.erreur);
        } catch (const Exception& e) {
            EXPECT_FALSE(c.exception.isEmpty());
            if (c.exception != QStringLiteral("*")) {
                EXPECT_EQ(e.Message(), c.exception);
            }
        }
        // The profiles' states are checked on both paths, so a throw must leave them unchanged.
        EXPECT_EQ(Etats(base.Xi), c.etats);
    }
}

// ---- the made-up base as the relay fetches it

TEST(NetBaseUtilisateurs, FixtureReproductibleEtReponseDeLaRecuperation) {
    TOptionsFixtureUtilisateurs options;
    for (bool partiel : {true, false}) {
        SCOPED_TRACE(partiel);
        // Building twice with the same options and mode must give identical bytes and identical
        // responses.
        const QByteArray flux = FluxBaseUtilisateurs(options, partiel);
        EXPECT_EQ(FluxBaseUtilisateurs(options, partiel), flux);
        EXPECT_EQ(ReponseRecupererBaseUtilisateurs(options, partiel), ReponseRecupererBaseUtilisateurs(options, partiel));
    }
    TOptionsFixtureUtilisateurs autreGraine = options;
    // Only the seed differs, and the full stream must change with it.
    autreGraine.Graine = 0x5EED0002;
    EXPECT_NE(FluxBaseUtilisateurs(autreGraine, false), FluxBaseUtilisateurs(options, false));
}

// The sizes follow each other: one size alone makes a sound base; asking
// for more assignments than users x profiles (with a group) is a clear error.
TEST(NetBaseUtilisateurs, FixtureTaillesCoherentes) {
    // An assignment count of -1 lets the fixture derive it: one per user per profile with a group,
    // so 3 users and 1 profile give 3. 6 equals 3 users x 2 profiles and is accepted. 4 against 3
    // x 1, or any explicit count without a group or profile, throws.
    const struct {
        qint32 utilisateurs, groupes, profils, affectations;
        qint32 attendues;  // -1: refused
    } cas[] = {
        {3, 2, 1, -1, 3}, {1, 2, 1, -1, 1}, {0, 2, 1, -1, 0}, {3, 2, 2, 6, 6},
        {3, 2, 1, 4, -1}, {3, 0, 1, 1, -1}, {3, 0, 1, -1, 0}, {3, 2, 0, 1, -1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3/%4").arg(c.utilisateurs).arg(c.groupes).arg(c.profils).arg(c.affectations).toStdString());
        TOptionsFixtureUtilisateurs options;
        options.Utilisateurs = c.utilisateurs;
        options.Groupes = c.groupes;
        options.Profils = c.profils;
        options.Affectations = c.affectations;
        TBasesUtilisateursEssai bases;
        if (c.attendues < 0) {
            EXPECT_THROW(RemplirBaseUtilisateurs(bases.Xi, options), Exception);
            continue;
        }
        RemplirBaseUtilisateurs(bases.Xi, options);
        EXPECT_EQ(bases.Xi.Affectations().NombreArticles(), c.attendues);
        EXPECT_EQ(bases.Xi.Utilisateurs().NombreArticles(), c.utilisateurs);
    }
}

// Each query answers an ident (0: none) or a value.
struct CasRequete {
    const char* nom;
    std::function<qint64(TBaseXiUtilisateurs&)> requete;
    qint64 partiel;
    qint64 entier;
};

quint32 Numero(TXiClientServeur_& table, quint32 ident) { return table.NumeroDepuisIdent(ident); }
// Number 0 gives ident 0 without querying the table.
qint64 Ident(TXiClientServeur_& table, quint32 numero) { return numero == 0 ? 0 : table.IdentDepuisNumero(numero); }

TEST(NetBaseUtilisateurs, RequetesSurLaFixtureLuePartiellementPuisEntierement) {
    // Ten users (1 the supervisor, 2 the guest), two groups (1 the
    // administrators, 2 of restricted changes), the single profile; user i
    // is in group 1 when i is odd, else in group 2.
    TOptionsFixtureUtilisateurs options;
    const auto mono = [](TBaseXiUtilisateurs& xi) { return xi.Profils().NumeroMonoProfil(); };
    const auto utilisateur = [](TBaseXiUtilisateurs& xi, quint32 ident) { return Numero(xi.Utilisateurs(), ident); };
    // After the partial read only the profile exists: user queries give 0, and authorisation falls
    // back to GA_Consult. After the full read, the padded lower-case login still finds user 7.
    // User 6 (even) is in group 2, and user 3 (odd) in the administrators. The supervisor gets
    // GA_Consult yet counts as administrator.
    const CasRequete cas[] = {
        {"NumeroMonoProfil", [&](TBaseXiUtilisateurs& xi) { return Ident(xi.Profils(), mono(xi)); }, 1, 1},
        {"NumeroSPR", [](TBaseXiUtilisateurs& xi) { return Ident(xi.Utilisateurs(), xi.Utilisateurs().NumeroSPR()); }, 0, 1},
        {"NumeroINV", [](TBaseXiUtilisateurs& xi) { return Ident(xi.Utilisateurs(), xi.Utilisateurs().NumeroINV()); }, 0, 2},
        {"ChercherParLogin en minuscules",
         [](TBaseXiUtilisateurs& xi) {
             TypeUtilisateur u;
             return Ident(xi.Utilisateurs(), xi.Utilisateurs().ChercherParLogin(ChaineEnLoginCrypte(QStringLiteral(" login 7 ")), u));
         },
         0, 7},
        {"ChercherParLogin inconnu",
         [](TBaseXiUtilisateurs& xi) {
             TypeUtilisateur u;
             return Ident(xi.Utilisateurs(), xi.Utilisateurs().ChercherParLogin(ChaineEnLoginCrypte(QStringLiteral("LOGIN 11")), u));
         },
         0, 0},
        {"ChercherAffectation",
         [&](TBaseXiUtilisateurs& xi) {
             TypeAffectationUtilisateur a;
             return Ident(xi.Affectations(), xi.Affectations().ChercherAffectation(utilisateur(xi, 4), mono(xi), a));
         },
         0, 4},
        {"GroupeUtilisateur", [&](TBaseXiUtilisateurs& xi) { return Ident(xi.Groupes(), xi.Affectations().GroupeUtilisateur(utilisateur(xi, 6), mono(xi))); }, 0, 2},
        {"LireGroupeUtilisateur",
         [&](TBaseXiUtilisateurs& xi) {
             TypeGroupeUtilisateurs g;
             xi.Affectations().LireGroupeUtilisateur(utilisateur(xi, 3), mono(xi), g);
             return qint64(g.Nom == QStringLiteral("Administration"));
         },
         0, 1},
        {"AutorisationUtilisateur administrateur", [&](TBaseXiUtilisateurs& xi) { return qint64(xi.Affectations().AutorisationUtilisateur(utilisateur(xi, 3), mono(xi))); }, GA_Consult, GA_Admin},
        {"AutorisationUtilisateur restreint", [&](TBaseXiUtilisateurs& xi) { return qint64(xi.Affectations().AutorisationUtilisateur(utilisateur(xi, 4), mono(xi))); }, GA_Consult, GA_ModifRestreinte},
        {"AutorisationUtilisateur superviseur", [&](TBaseXiUtilisateurs& xi) { return qint64(xi.Affectations().AutorisationUtilisateur(utilisateur(xi, 1), mono(xi))); }, GA_Consult, GA_Consult},
        {"EstAdministrateur superviseur", [&](TBaseXiUtilisateurs& xi) { return qint64(xi.Affectations().EstAdministrateur(utilisateur(xi, 1), mono(xi))); }, 0, 1},
        {"EstAdministrateur administrateur", [&](TBaseXiUtilisateurs& xi) { return qint64(xi.Affectations().EstAdministrateur(utilisateur(xi, 5), mono(xi))); }, 0, 1},
        {"EstAdministrateur restreint", [&](TBaseXiUtilisateurs& xi) { return qint64(xi.Affectations().EstAdministrateur(utilisateur(xi, 4), mono(xi))); }, 0, 0},
        {"EstAdministrateur invité", [&](TBaseXiUtilisateurs& xi) { return qint64(xi.Affectations().EstAdministrateur(utilisateur(xi, 2), mono(xi))); }, 0, 0},
    };
    TBasesUtilisateursEssai bases;
    // A null result from LireFlux means success. The partial stream brings no users.
    ASSERT_EQ(bases.LireFlux(FluxBaseUtilisateurs(options, true), true), nullptr);
    EXPECT_EQ(bases.Xi.Utilisateurs().NombreArticles(), 0);
    for (const CasRequete& c : cas) EXPECT_EQ(c.requete(bases.Xi), c.partiel) << c.nom << " (partielle)";
    // The full stream is read into the same bases. Ten users on the single profile give ten
    // assignments.
    ASSERT_EQ(bases.LireFlux(FluxBaseUtilisateurs(options, false), false), nullptr);
    EXPECT_EQ(bases.Xi.Utilisateurs().NombreArticles(), 10);
    EXPECT_EQ(bases.Xi.Affectations().NombreArticles(), 10);
    for (const CasRequete& c : cas) EXPECT_EQ(c.requete(bases.Xi), c.entier) << c.nom << " (entière)";
    // The annexed data came with the profile.
    const TypeProfilServeur& profil = bases.Xi.Profils().Donnees(bases.Xi.Profils().NumeroMonoProfil());
    EXPECT_TRUE(profil.Charge && profil.EnService);
    EXPECT_EQ(double(profil.HeureActivation), 45000.125);
}

// ---- damaged fetches

// Every cut and a byte changed at every place: a clean error or a read,
// never a fault (the sanitizers watch).
TEST(NetBaseUtilisateurs, FluxTronquesEtAlteresLusSansFaute) {
    // A small base keeps the stream short, since each prefix and each altered byte means a whole
    // read.
    TOptionsFixtureUtilisateurs options;
    options.Utilisateurs = 2;
    options.Groupes = 1;
    options.Affectations = 2;
    for (bool partiel : {true, false}) {
        SCOPED_TRACE(partiel);
        const QByteArray flux = FluxBaseUtilisateurs(options, partiel);
        // True when the read raised no Exception, whatever result it returned.
        const auto lire = [&](const QByteArray& octets) {
            TBasesUtilisateursEssai bases;
            try {
                (void)bases.LireFlux(octets, partiel);
                return true;
            } catch (const Exception&) {
                return false;
            }
        };
        EXPECT_TRUE(lire(flux));
        // Every strict prefix, including the empty one, must raise Exception.
        for (qsizetype n = 0; n < flux.size(); ++n) EXPECT_FALSE(lire(flux.left(n))) << n;
        for (qsizetype i = 0; i < flux.size(); ++i) {
            QByteArray altere = flux;
            // XOR with 0xA5 changes each byte in turn. The outcome is ignored; only a crash or a
            // sanitizer report would fail.
            altere[i] = char(altere[i] ^ 0xA5);
            (void)lire(altere);
        }
    }
}

// ---- the journal of the read's errors

class TJournauxEssai : public TObjetInterfacable, public virtual IJournauxEvenements {
    ORVO_CLASSE(TJournauxEssai, TObjetInterfacable)

public:
    TJournauxEssai() : TObjetInterfacable(true) {}
    // Each event is kept as "category: detail". Other arguments are dropped.
    QStringList Evenements;
    void AjouterEvenement(const QString& categorie, const QString&, const QString&, const QString& detail,
                          quint32) override {
        Evenements << categorie + QStringLiteral(": ") + detail;
    }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        // Answers IJournauxEvenements itself, then defers to the base class for the other
        // interfaces.
        return ChercherParmi<IJournauxEvenements>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

TEST(NetBaseUtilisateurs, ErreursDeLectureJournaliseesSousBase) {
    const Ref<TJournauxEssai> journaux = CreerRef<TJournauxEssai>();
    // Installs the test journal as the IJournauxEvenements service while the errors are logged.
    TServiceEnPlace journauxEnPlace(IJournauxEvenements::IID, journaux.get());
    BaseReseau base;
    // A login hex starting with "ZZ" makes the single user unreadable.
    const QByteArray faux = "ZZ" + kLoginDupont.toHex().toUpper().mid(2);
    TNetBaseUtilisateurs::JournaliserErreursLecture(base.Charger(VecteurReseau({Utilisateur(6, GU_Standard, faux, "Faux")})));
    TNetBaseUtilisateurs::JournaliserErreursLecture(nullptr);  // nothing to tell
    // The service is withdrawn after the two calls. The recorded events stay in journaux for the
    // check.
    journauxEnPlace.Retirer();
    // Read errors are logged under the category "Base" with the result's message as detail.
    EXPECT_TRUE(journaux->Evenements.contains(QStringLiteral("Base: Valeur héxadécimale incorrecte")))
        << journaux->Evenements.join('\n').toStdString();
}

}  // namespace

namespace {

// Logins and passwords: a user base made on disk is its owner's alone, and
// stays so through its saves and in its copies.
TEST(NetBaseUtilisateurs, UneBaseSurDisqueNEstLisibleQueParSonProprietaire) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("Utilisateurs.profils"));
    // Returns the permission bits, masked with 07777, or mode_t(-1) when stat fails, so a missing
    // file cannot equal 0600.
    const auto droits = [](const QString& fichier) {
        struct stat info {};
        return ::stat(QFile::encodeName(fichier).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
    };
    TBaseXiUtilisateurs xi{0, 2};
    Possede<TNetBaseUtilisateurs> net(Creer<TNetBaseUtilisateurs>(false, xi, 0, chemin));
    // Defining the version builds the four net tables before the file is created.
    net->DefinirVersion(QStringLiteral("ZEB"), 0);
    Ref<IResultat> resultat;
    net->Creer(chemin, {}, resultat);
    ASSERT_EQ(resultat, nullptr);
    // 0600: only the owner may read and write.
    EXPECT_EQ(droits(chemin), mode_t(0600));
    // Saving must keep the permissions that creation set.
    net->Enregistrer(0, 0, resultat);
    EXPECT_EQ(droits(chemin), mode_t(0600));
    const QString copie = dossier.filePath(QStringLiteral("Copie.profils"));
    // The copy must get the same owner-only permissions as the original.
    net->EnregistrerUneCopieSous(copie, resultat, false, {});
    EXPECT_EQ(resultat, nullptr);
    EXPECT_EQ(droits(copie), mode_t(0600));
    net->FermerAvecParametres(false, 0, 0);
}

}  // namespace
