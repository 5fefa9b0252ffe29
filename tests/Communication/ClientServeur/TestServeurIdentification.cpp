// The handshake answered by a server that stands alone, over a fake link.

#include "Communication/Chiffrement/ChiffreurClientServeur.h"
#include "Communication/Messages/CorpsDeconnexion.h"
#include "Communication/Messages/CorpsIdentConnexion.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "EssaiServeur.h"
#include "Objets/Calendrier/ConversionDateHeure.h"

#include <array>

namespace {

// Plays the client side of a standalone server's handshake over fake sockets and checks the
// answers, the connection rows and the address scores. Identifier and Authentifier each send one
// request, expect exactly one reply and keep its raw bytes in Derniere for size checks. An
// authentication must follow its identification on the same fixture, since both rely on Positions,
// which DemandeIdentification refills. Intermediaire and Annoncer build a relay link with
// announced children, Coupe reads the cut a child gets, and Points reads an address's
// black-listing score. Connection idents start at 1 and grow by one per accepted link or announced
// child.
struct Identification : EssaiComposantServeur {
    // Empty extended login and password: the key a directly connected client decrypts its session
    // key with is built from these.
    const TypeLoginCrypte Vide = ChaineEnLoginCrypte(QString());
    const TypeMotDePasseCrypte MdpVide = ChaineEnMotDePasseCrypte(QString());
    // Challenge positions sent in the identification and used again to place the challenge bytes
    // in the authentication.
    std::array<quint8, 16> Positions{};

    // 16 distinct positions, each with other upper bits.
    void TirerPositions() {
        // Low five bits (i*7+3)%32 are distinct for i below 16 because 7 is odd; for example i=0
        // gives 3, and i=1 gives 10|32=42. The values are fixed, so each refill yields the same
        // positions.
        for (quint8 i = 0; i < 16; ++i) Positions[i] = quint8(((i * 7 + 3) % 32) | ((i % 8) << 5));
    }
    QByteArray DemandeIdentification(const QString& login, const QString& loginEtendu = {}) {
        TirerPositions();
        TypeCorpsDemanderIdentification demande;
        // Enciphered under the login and extended login only, since no password takes part at this
        // step.
        demande.Enveloppe = TChiffreurClientServeur(ChaineEnLoginCrypte(login), ChaineEnLoginCrypte(loginEtendu))
                                .Chiffrer(QByteArrayView(Positions.data(), qsizetype(Positions.size())));
        return demande.Ecrire();
    }
    TypeCorpsRepondreIdentification Identifier(TSocketEssai& socket, qint32 ident, const QString& login,
                                               const QString& loginEtendu = {}) {
        Envoyer(socket, ident, CM_DEMANDER_IDENTIFICATION, DemandeIdentification(login, loginEtendu));
        const QList<QByteArray> reponses = Recus(socket, CM_REPONDRE_IDENTIFICATION);
        EXPECT_EQ(reponses.size(), 1);
        // A missing reply has already failed the EXPECT; a default body lets the caller go on
        // without a crash.
        if (reponses.isEmpty()) return {};
        // Derniere is updated only when a reply came, so after a missing one it still holds the
        // previous reply.
        Derniere = reponses[0];
        return TypeCorpsRepondreIdentification::Lire(reponses[0]);
    }
    // Answers the challenge as a client does, with that password.
    QByteArray DemandeAuthentification(const QString& login, const QString& motDePasse,
                                       const TypeCorpsRepondreIdentification& identification,
                                       const QString& loginEtendu = {}, const QString& motDePasseEtendu = {}) {
        TChiffreurClientServeur chiffreur(ChaineEnLoginCrypte(login), ChaineEnMotDePasseCrypte(motDePasse),
                                          ChaineEnLoginCrypte(loginEtendu), ChaineEnMotDePasseCrypte(motDePasseEtendu));
        // Zero challenge and 0x5A filler: with no identification, or a reply that does not
        // decrypt, the request still goes out without the challenge bytes.
        QByteArray defi(16, '\0');
        QByteArray clair(48, char(0x5A));
        if (!identification.Enveloppe.isEmpty() && chiffreur.TryDechiffrer(identification.Enveloppe, defi.data(), 16))
            for (int i = 0; i < 16; ++i) clair[Positions[size_t(i)] & 0x1F] = defi[i];
        TypeCorpsDemanderAuthentification demande;
        demande.Enveloppe = chiffreur.Chiffrer(clair);
        return demande.Ecrire();
    }
    TypeCorpsRepondreAuthentification Authentifier(TSocketEssai& socket, qint32 ident, const QString& login,
                                                   const QString& motDePasse,
                                                   const TypeCorpsRepondreIdentification& identification,
                                                   const QString& loginEtendu = {}, const QString& motDePasseEtendu = {}) {
        Envoyer(socket, ident, CM_DEMANDER_AUTHENTIFICATION,
                DemandeAuthentification(login, motDePasse, identification, loginEtendu, motDePasseEtendu));
        const QList<QByteArray> reponses = Recus(socket, CM_REPONDRE_AUTHENTIFICATION);
        EXPECT_EQ(reponses.size(), 1);
        if (reponses.isEmpty()) return {};
        Derniere = reponses[0];
        return TypeCorpsRepondreAuthentification::Lire(reponses[0]);
    }
    // A link from that address logged in as an intermediary: its ident.
    qint32 Intermediaire(TSocketEssai*& socket, quint8 dernier) {
        socket = Accepter(dernier);
        // The ident just given to that link is the one before the next to be assigned.
        const qint32 relais = Composant->TcpServeur().ProchainIdent() - 1;
        // The row is marked GP_Razide with status AutoriseModif before any child is announced
        // through it.
        ModifierClient(relais, [](TypeClientIP& client) {
            client.GenreClient = GP_Razide;
            client.Statut = AutoriseModif;
        });
        return relais;
    }
    // A child that intermediary announces from that address: its ident.
    qint32 Annoncer(TSocketEssai& socket, qint32 relais, quint8 dernier) {
        TypeCorpsDemanderIdentConnexion demande;
        demande.IdentClient = dernier;
        demande.AvecAdresse = true;
        // The child claims the address 192.168.1.<dernier>, which is therefore the address its
        // tries are scored against.
        demande.Adresse = TypeAdresseSocket::Depuis(AdresseEssai(dernier));
        Envoyer(socket, relais, CM_DEMANDER_IDENT_CONNEXION, demande.Ecrire());
        // Reads and discards the server's reply to the announcement.
        Pair.Lire(socket);
        // The ident the server assigned to the announced child.
        return Composant->TcpServeur().ProchainIdent() - 1;
    }
    // The child's request met with a disconnection of its own, and nothing
    // else: its body (a default one when not so).
    TypeCorpsDeconnexion Coupe(TSocketEssai& socket, qint32 enfant, quint32 ordre, const QByteArray& corps) {
        Envoyer(socket, enfant, ordre, corps);
        const QList<TypeMessageTraite> recus = Pair.Lire(socket);
        EXPECT_EQ(recus.size(), 1);
        if (recus.size() != 1) return {};
        // The disconnection must be addressed to the child's ident, not to the relay's link.
        EXPECT_EQ(recus[0].OrdreId, CM_DECONNEXION);
        EXPECT_EQ(recus[0].Infos.IdentConnexion, enfant);
        return TypeCorpsDeconnexion::Lire(recus[0].Corps);
    }
    // Scans the address table for the record whose last byte matches; 0 both when the record's
    // score is 0 and when no record exists.
    quint32 Points(quint8 dernier) {
        TClassBlackListageClientServeur& b = Composant->BlackListage();
        for (quint32 numero : b.TableIP().ListeNumeros()) {
            const TypeBlackListageCSIP& r = b.TableIP().Donnees(numero);
            if (r.IP_4 == dernier) return r.PointBlackList;
        }
        return 0;
    }

    QByteArray Derniere;
};

// The first accepted link is handed ident 1 without any request from it.
TEST_F(Identification, ANewConnectionGetsItsIdentAtOnce) {
    TSocketEssai* socket = Accepter(20);
    const QList<QByteArray> idents = Recus(*socket, CM_ENVOYER_IDENT_CONNEXION);
    ASSERT_EQ(idents.size(), 1);
    EXPECT_EQ(TypeCorpsEnvoyerIdentConnexion::Lire(idents[0]).IdentAttribue, 1);
}

TEST_F(Identification, AUserIdentifiesAuthenticatesAndTheLinkIsThenEnciphered) {
    TSocketEssai* socket = Accepter(20);
    // The identification is sent in lower case and the authentication in upper case, so the login
    // and password are expected to match whatever their case.
    const TypeCorpsRepondreIdentification identification = Identifier(*socket, 1, QStringLiteral("login 5"));
    // The reply is 154 bytes here and 340 bytes for the authentication below; the refusal test
    // expects the same sizes.
    EXPECT_EQ(Derniere.size(), 154);
    EXPECT_EQ(identification.Entete.Resultat, 0);
    EXPECT_EQ(identification.Entete.IdentUtilisateur, 5u);
    EXPECT_EQ(identification.Entete.GenreUtilisateur, GU_Standard);
    // A client connected directly does not get its login back.
    EXPECT_EQ(LoginCrypteEnChaine(identification.Entete.Login), QString());
    // Identified only: the connection has no login yet.
    EXPECT_EQ(LoginCrypteEnChaine(Client(1).Login), QString());

    const TypeCorpsRepondreAuthentification reponse =
        Authentifier(*socket, 1, QStringLiteral("LOGIN 5"), QStringLiteral("mdp 5"), identification);
    EXPECT_EQ(Derniere.size(), 340);
    ASSERT_EQ(reponse.Entete.Resultat, 0);
    EXPECT_EQ(reponse.Entete.IdentUtilisateur, 5u);
    // The real session key is decrypted with the direct client's own credentials and empty
    // extended ones.
    const QByteArray cle = TChiffreurClientServeur(ChaineEnLoginCrypte(QStringLiteral("LOGIN 5")),
                                                   ChaineEnMotDePasseCrypte(QStringLiteral("MDP 5")), Vide, MdpVide)
                               .Dechiffrer(reponse.Enveloppe);
    ASSERT_EQ(cle.size(), TypeChaineCourte60::Taille);
    const QString texteCle = TypeChaineCourte60::LireOctets(cle.constData()).ToString();
    EXPECT_EQ(texteCle.size(), 60);
    // The plain copy is a decoy for a client connected directly.
    EXPECT_NE(reponse.Entete.CleSession.Valeur().ToString(), texteCle);
    const TypeClientIP client = Client(1);
    EXPECT_EQ(LoginCrypteEnChaine(client.Login), QStringLiteral("LOGIN 5"));
    EXPECT_EQ(client.IdentUtilisateur, 5u);
    // Every data-flow entry of the link must switch to enciphered and carry that same 60-character
    // key.
    for (const TypeEntreeFluxDonnees& entree : client.InfosFluxDonnees.Format) {
        EXPECT_EQ(entree.Format, FT_Chiffre);
        EXPECT_EQ(entree.TexteCle(), texteCle);
    }
    // The authentication's bonus took off the connection's points.
    EXPECT_EQ(Points(20), 0u);
}

// A program logs in as the guest under a user's identity (a relay: "INV",
// then "SPR" and its password): the extended identity takes part in both
// keys, and the row keeps it for the login decision.
TEST_F(Identification, TheGuestIdentifiesUnderAnExtendedIdentity) {
    const struct {
        const char* nom;
        const char* loginEtendu;
        const char* motDePasseEtendu;
        quint8 identification, authentification;
    } cas[] = {
        {"the supervisor's identity", "SPR", "MDP 1", 0, 0},
        {"another user's identity", "LOGIN 6", "MDP 6", 0, 0},
        {"a wrong extended password", "SPR", "MDP 2", 0, MotDePasseIncorrect},
        {"an unknown extended login", "PERSONNE", "MDP 1", LoginInconnu, MotDePasseIncorrect},
    };
    // Each case accepts a new link, so its ident is one more than the previous case's.
    qint32 ident = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TSocketEssai* socket = Accepter(20);
        ++ident;
        const QString loginEtendu = QString::fromUtf8(c.loginEtendu);
        const TypeCorpsRepondreIdentification identification = Identifier(*socket, ident, QStringLiteral("INV"), loginEtendu);
        EXPECT_EQ(Derniere.size(), 154);
        // An unknown extended login is already refused at identification; a wrong extended
        // password only at authentication.
        ASSERT_EQ(identification.Entete.Resultat, c.identification);
        if (c.identification == 0) {
            // The guest account itself is user 2, and the extended identity resolves to user 1 for
            // SPR and 6 for LOGIN 6.
            EXPECT_EQ(identification.Entete.IdentUtilisateur, 2u);
            EXPECT_EQ(identification.Entete.IdentEtendu, loginEtendu == QStringLiteral("SPR") ? 1u : 6u);
        }
        // The guest's own password is empty; only the extended password varies between cases.
        const TypeCorpsRepondreAuthentification reponse = Authentifier(
            *socket, ident, QStringLiteral("INV"), QString(), identification, loginEtendu, QString::fromUtf8(c.motDePasseEtendu));
        ASSERT_EQ(reponse.Entete.Resultat, c.authentification);
        const TypeClientIP client = Client(ident);
        // Only a successful authentication stores the extended login on the row.
        EXPECT_EQ(LoginCrypteEnChaine(client.LoginEtendu), c.authentification == 0 ? loginEtendu : QString());
        if (c.authentification == 0) {
            EXPECT_EQ(LoginCrypteEnChaine(client.Login), QStringLiteral("INV"));
            EXPECT_EQ(client.IdentEtendu, identification.Entete.IdentEtendu);
        }
    }
}

TEST_F(Identification, RefusalsAnswerWithTheSameSizesAndAreScored) {
    struct TCas {
        const char* Nom;
        const char* Login;
        const char* MotDePasse;  // none: the identification is refused
        quint32 Points;          // of the address afterwards
    };
    // The expected score of each address after its refusal, as the sum written out.
    const TCas cas[] = {{"unknown login", "PERSONNE", nullptr, 25 + 100},
                        {"wrong password", "LOGIN 5", "MDP 6", 25 + 330},
                        {"empty password", "LOGIN 5", "", 25 + 330}};
    // Each case connects from its own address (.31, .32, .33), so scores do not add up across
    // cases.
    quint8 dernier = 30;
    qint32 ident = 0;
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TSocketEssai* socket = Accepter(++dernier);
        ++ident;
        const TypeCorpsRepondreIdentification identification = Identifier(*socket, ident, QString::fromUtf8(c.Login));
        EXPECT_EQ(Derniere.size(), 154);
        if (!c.MotDePasse) {
            EXPECT_EQ(identification.Entete.Resultat, LoginInconnu);
            // Nothing to authenticate after it.
            EXPECT_EQ(Authentifier(*socket, ident, QString::fromUtf8(c.Login), QString(), identification)
                          .Entete.Resultat,
                      MotDePasseIncorrect);
        } else {
            EXPECT_EQ(identification.Entete.Resultat, 0);
            const TypeCorpsRepondreAuthentification reponse = Authentifier(
                *socket, ident, QString::fromUtf8(c.Login), QString::fromUtf8(c.MotDePasse), identification);
            EXPECT_EQ(Derniere.size(), 340);
            EXPECT_EQ(reponse.Entete.Resultat, MotDePasseIncorrect);
            EXPECT_EQ(Points(dernier), c.Points);
        }
        // Whatever the refusal, the link stays without a login and its first data flow stays in
        // clear.
        EXPECT_EQ(LoginCrypteEnChaine(Client(ident).Login), QString());
        EXPECT_EQ(Client(ident).InfosFluxDonnees.Format[0].Format, FT_Clair);
    }
}

TEST_F(Identification, AChallengeServesOnceAndAnAuthenticationNeedsAnIdentification) {
    TSocketEssai* socket = Accepter(40);
    // A default body has an empty envelope, so the request goes out without any challenge bytes.
    const TypeCorpsRepondreIdentification sansIdentification;
    EXPECT_EQ(Authentifier(*socket, 1, QStringLiteral("LOGIN 5"), QStringLiteral("MDP 5"), sansIdentification)
                  .Entete.Resultat,
              MotDePasseIncorrect);
    const TypeCorpsRepondreIdentification identification = Identifier(*socket, 1, QStringLiteral("LOGIN 5"));
    // The wrong password spends the challenge received just above.
    EXPECT_EQ(Authentifier(*socket, 1, QStringLiteral("LOGIN 5"), QStringLiteral("FAUX"), identification)
                  .Entete.Resultat,
              MotDePasseIncorrect);
    // The right password on the spent challenge.
    EXPECT_EQ(Authentifier(*socket, 1, QStringLiteral("LOGIN 5"), QStringLiteral("MDP 5"), identification)
                  .Entete.Resultat,
              MotDePasseIncorrect);
    // No authentication succeeded, so the data flow is still in clear.
    EXPECT_EQ(Client(1).InfosFluxDonnees.Format[0].Format, FT_Clair);
}

TEST_F(Identification, ThreeWrongPasswordsBlackListTheAddress) {
    TSocketEssai* socket = Accepter(50);
    // Three identifications, each followed by a wrong password, all from address .50 on one link.
    for (int i = 0; i < 3; ++i) {
        const TypeCorpsRepondreIdentification identification = Identifier(*socket, 1, QStringLiteral("LOGIN 5"));
        Authentifier(*socket, 1, QStringLiteral("LOGIN 5"), QStringLiteral("FAUX"), identification);
    }
    // A new link from the same address is refused outright and closed by the server side.
    TSocketEssai* suivant = Sockets.DernierServeur()->Accepter(AdresseEssai(50));
    const QList<QByteArray> deconnexions = Recus(*suivant, CM_DECONNEXION);
    ASSERT_EQ(deconnexions.size(), 1);
    EXPECT_EQ(TypeCorpsDeconnexion::Lire(deconnexions[0]).Cause, MDA_AdresseIpInterdite);
    EXPECT_TRUE(suivant->FermeParProprietaire);
    // Runs pending work, after which the refused link (ident 2) is gone from the connected
    // clients.
    Executer();
    TypeClientIP client;
    EXPECT_FALSE(Composant->LireClientConnecte(2, client));
}

// A child that failed past the limit gets no further try: its next
// identification or authentication is neither answered nor executed, and it
// is cut as a direct link whose address is black-listed is at its next read,
// for it alone.
TEST_F(Identification, AChildPastTheLimitIsCutAtItsNextTryAndItsIntermediaryAndSiblingGoOn) {
    // The limit is three wrong passwords' worth of the 330-point score seen in the refusal test.
    Composant->BlackListage().SetLimiteBlackListage(TClassBlackListageClientServeur::SlotAdresse, 3 * 330);
    TSocketEssai* socket = nullptr;
    const qint32 relais = Intermediaire(socket, 60);
    // Two children of one relay on addresses .61 and .62; only the first one fails.
    const qint32 fautif = Annoncer(*socket, relais, 61), autre = Annoncer(*socket, relais, 62);
    const QString login = QStringLiteral("LOGIN 5");
    TypeCorpsRepondreIdentification identification;
    for (int i = 0; i < 3; ++i) {
        identification = Identifier(*socket, fautif, login);
        EXPECT_EQ(Authentifier(*socket, fautif, login, QStringLiteral("FAUX"), identification).Entete.Resultat,
                  MotDePasseIncorrect);
    }
    // The cut below then reports the black-listing's remaining time: 2 minutes minus these 30
    // seconds, that is 90000 ms.
    Horloge.AvancerSecondes(30);
    const struct {
        quint32 Ordre;
        QByteArray Corps;
    } essais[] = {{CM_DEMANDER_IDENTIFICATION, DemandeIdentification(login)},
                  {CM_DEMANDER_AUTHENTIFICATION, DemandeAuthentification(login, QStringLiteral("MDP 5"), identification)}};
    for (const auto& essai : essais) {
        SCOPED_TRACE(essai.Ordre);
        const TypeCorpsDeconnexion deconnexion = Coupe(*socket, fautif, essai.Ordre, essai.Corps);
        EXPECT_EQ(deconnexion.Cause, MDA_AdresseIpBlacklistee);
        // The time left of the pair's black-listing (2 minutes), not a date.
        EXPECT_NEAR(double(deconnexion.FinBlacklistage) * kMillisecondesParJour, 90000.0, 1000.0);
    }
    // Neither try got through, so the child's row still has no login.
    EXPECT_EQ(LoginCrypteEnChaine(Client(fautif).Login), QString());
    // Its intermediary's link, its sibling and the announced address's own
    // connections go on.
    Executer();
    EXPECT_FALSE(socket->FermeParProprietaire);
    EXPECT_EQ(Client(relais).IdentConnexion, relais);
    identification = Identifier(*socket, autre, login);
    EXPECT_EQ(Authentifier(*socket, autre, login, QStringLiteral("MDP 5"), identification).Entete.Resultat, 0);
    // A link made directly from the child's address is not affected by the child's black-listing.
    TSocketEssai* direct = Accepter(61);
    EXPECT_EQ(Identifier(*direct, Composant->TcpServeur().ProchainIdent() - 1, login).Entete.Resultat, 0);
}

// What cannot be scored does not try: a child whose pair's record went
// (pushed out by peers' own records, or dropped idle while its intermediary
// kept its other pairs alive) and cannot take one again, its intermediary's
// share spent, is cut at its next try with no time left, alone. A table of
// 16 records: shares of 2 and 8.
TEST_F(Identification, AChildWhosePairCannotBeScoredIsCutAtItsNextTryAlone) {
    const QString login = QStringLiteral("LOGIN 5");
    // One pass loses the pair's record by idling and the other by crowding the table.
    for (const bool inactif : {false, true}) {
        SCOPED_TRACE(inactif ? "idle" : "pushed out");
        TClassBlackListageClientServeur& b = Composant->BlackListage();
        // Each pass starts from an empty table limited to 16 records, and the passes use different
        // address bases (10 and 100).
        b.EffacerBlacklist();
        b.SetLimiteNombreEnregistrementBlackList(16);
        const quint8 base = inactif ? 100 : 10;
        TSocketEssai* socket = nullptr;
        const qint32 relais = Intermediaire(socket, base);
        const qint32 fautif = Annoncer(*socket, relais, base + 1);
        Annoncer(*socket, relais, base + 2);
        if (inactif) {
            // 20 minutes, an identification on the sibling (the last announced child), then 11
            // minutes and a second, so that the purge drops only records left idle.
            Horloge.AvancerSecondes(20 * 60);
            Identifier(*socket, Composant->TcpServeur().ProchainIdent() - 1, login);  // the sibling's pair kept alive
            Horloge.AvancerSecondes(11 * 60 + 1);
            b.PurgerBlackList();
        } else {
            // 16 new addresses from .base+20 fill the 16-record table and push out older records.
            for (quint8 i = 0; i < 16; ++i) Accepter(base + 20 + i);
        }
        ASSERT_LE(b.TableIP().NombreArticles(), 16u);
        // The intermediary's share spent again by new children.
        qint32 enfant = 0;
        // Children .base+3 and .base+4 are announced; enfant keeps the ident of the last one.
        for (quint8 i = 3; i < 5; ++i) enfant = Annoncer(*socket, relais, base + i);
        ASSERT_EQ(Client(enfant).IdentConnexion, enfant);
        const TypeCorpsDeconnexion deconnexion =
            Coupe(*socket, fautif, CM_DEMANDER_IDENTIFICATION, DemandeIdentification(login));
        EXPECT_EQ(deconnexion.Cause, MDA_AdresseIpBlacklistee);
        // No record, so no time left to report: the cut carries 0.
        EXPECT_EQ(double(deconnexion.FinBlacklistage), 0.0);
        // Its intermediary and the children whose pairs are scored go on.
        Executer();
        EXPECT_FALSE(socket->FermeParProprietaire);
        EXPECT_EQ(Client(relais).IdentConnexion, relais);
        // A child announced after the record was lost can still identify, so the relay is not cut
        // with the failed child.
        EXPECT_EQ(Identifier(*socket, enfant, login).Entete.Resultat, 0);
    }
}

}  // namespace
