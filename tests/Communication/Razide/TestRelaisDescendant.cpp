// The relay over fake links, downward: what the data server sends for the
// outside clients, for the relay itself, and for both.

#include "EssaiRelais.h"

#include "Communication/Messages/CorpsDeconnexion.h"
#include "Communication/Messages/CorpsIdentification.h"
#include "Communication/Messages/CorpsModeExclusif.h"
#include "Communication/Messages/MessageStr.h"
#include "Donnees/OrdresUtilisateurs/OrdresModificationBaseUtilisateurs.h"

using namespace essai_ordres;

namespace {

using Relais = EssaiRelais;

// The session key put in authentication answers. It is 60 characters long, matching the key
// field's capacity, and the tests check whether a client receives it unchanged.
const QString kCleDescendant = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX");

// An identification answer for user 5, login "LOGIN 5", extended ident 7, with only the result
// varying. The envelope's fixed 72 bytes give the body its full length.
QByteArray ReponseIdentification(quint8 resultat) {
    TypeCorpsRepondreIdentification reponse;
    reponse.Entete.Resultat = resultat;
    reponse.Entete.GenreUtilisateur = GU_Standard;
    reponse.Entete.IdentUtilisateur = 5;
    reponse.Entete.Login = ChaineEnLoginCrypte(QStringLiteral("LOGIN 5"));
    reponse.Entete.IdentEtendu = 7;
    reponse.Enveloppe = QByteArray(72, '\0');
    return reponse.Ecrire();
}

// Carries the same user fields as the identification answer, plus kCleDescendant as session key.
QByteArray ReponseAuthentification(quint8 resultat) {
    TypeCorpsRepondreAuthentification reponse;
    reponse.Entete.Resultat = resultat;
    reponse.Entete.GenreUtilisateur = GU_Standard;
    reponse.Entete.IdentUtilisateur = 5;
    reponse.Entete.IdentEtendu = 7;
    reponse.Entete.CleSession.Definir(TypeChaineCourte60(kCleDescendant));
    reponse.Enveloppe = QByteArray(72, '\0');
    return reponse.Ecrire();
}

TEST_F(Relais, AnIdentificationAnswerIsScoredAndADirectClientNeverGetsItsLoginBack) {
    // A direct client from address 30 mapped to inside ident 63, and a child announced through
    // another direct client, mapped to inside ident 65.
    const TExterieur direct = Relier(30, 63);
    const TExterieur enfant = Enfant(Relier(31, 64), 65);
    struct TCas {
        const char* Nom;
        TExterieur Client;
        quint8 Resultat;
        const char* LoginRecu;
        bool Scorer;
    };
    // A direct client, identified or not, gets its login blanked, and only the refusal (result 4)
    // scores its address. A child gets "LOGIN 5" back as sent.
    const TCas cas[] = {{"a direct client, identified", direct, 0, "", false},
                        {"a direct client, unknown", direct, 4, "", true},
                        {"a child, identified", enfant, 0, "LOGIN 5", false}};
    for (const TCas& k : cas) {
        SCOPED_TRACE(k.Nom);
        const quint32 avant = Points(30);
        DuServeur(k.Client.Interieur, CM_REPONDRE_IDENTIFICATION, ReponseIdentification(k.Resultat));
        const QList<TypeMessageTraite> recus = Recus(*k.Client.Socket, CM_REPONDRE_IDENTIFICATION);
        ASSERT_EQ(recus.size(), 1);
        EXPECT_EQ(recus[0].Infos.IdentConnexion, k.Client.Ident);
        // The blanked login keeps the body's length, so only the login's content differs from what
        // the data server sent.
        EXPECT_EQ(recus[0].Corps.size(), ReponseIdentification(k.Resultat).size());
        const TypeCorpsRepondreIdentification recue = TypeCorpsRepondreIdentification::Lire(recus[0].Corps);
        EXPECT_EQ(LoginCrypteEnChaine(recue.Entete.Login), QString::fromUtf8(k.LoginRecu));
        // Points on address 30 rise only in the direct, unknown case. The child's scoring is
        // covered in a later test.
        EXPECT_EQ(Points(30) > avant, k.Scorer && k.Client.Ident == direct.Ident);
    }
    // The row still records the login, user 5 and extended ident 7, even though the direct client
    // was sent a blank login.
    const TypeClientIP ligne = Ligne(direct.Ident);
    EXPECT_EQ(LoginCrypteEnChaine(ligne.Login), QStringLiteral("LOGIN 5"));
    EXPECT_EQ(ligne.IdentUtilisateur, 5u);
    EXPECT_EQ(ligne.IdentEtendu, 7u);
    // Short answers, and answers for no row, are dropped.
    DuServeur(63, CM_REPONDRE_IDENTIFICATION, ReponseIdentification(0).left(84));
    DuServeur(99, CM_REPONDRE_IDENTIFICATION, ReponseIdentification(0));
    EXPECT_TRUE(Pair.Lire(*direct.Socket).isEmpty());
}

TEST_F(Relais, AnAuthenticationAnswerHidesTheKeyFromDirectClientsAndEnciphersTheLink) {
    struct TCas {
        const char* Nom;
        bool EstEnfant;
        quint8 Resultat;
        bool Transmis;
        bool CleVisible;
        bool Chiffre;
    };
    // The key reaches the client unchanged only for a granted child. A direct client still gets a
    // 60-character key, but not this one. Result 3 is passed down, while result 4 is not passed at
    // all. Only a grant enciphers both directions of the row's stream.
    const TCas cas[] = {{"a direct client, granted", false, 0, true, false, true},
                        {"a child, granted", true, 0, true, true, true},
                        {"a direct client, wrong password", false, 3, true, false, false},
                        {"a child, wrong password", true, 3, true, false, false},
                        {"another refusal", false, 4, false, false, false}};
    quint8 dernier = 40;
    for (const TCas& k : cas) {
        SCOPED_TRACE(k.Nom);
        // Each case gets a fresh address, 41 to 45, with inside idents 111 to 115 and child idents
        // 211 to 215, so no case's points add to another's. For example, address 41 gives 70 + 41
        // = 111.
        const quint8 adresse = ++dernier;
        TExterieur c = Relier(adresse, 70 + adresse);
        if (k.EstEnfant) c = Enfant(c, 170 + adresse);
        // The flag is raised first so that a grant can be seen clearing it.
        ModifierLigne(c.Ident, [](TypeClientIP& client) { client.PointsBlackListageConnexionARecuperer = true; });
        const quint32 avant = Points(adresse);
        DuServeur(c.Interieur, CM_REPONDRE_AUTHENTIFICATION, ReponseAuthentification(k.Resultat));
        const QList<TypeMessageTraite> recus = Recus(*c.Socket, CM_REPONDRE_AUTHENTIFICATION);
        ASSERT_EQ(recus.size(), k.Transmis ? 1 : 0);
        if (k.Transmis) {
            const TypeCorpsRepondreAuthentification recue = TypeCorpsRepondreAuthentification::Lire(recus[0].Corps);
            const QString cle = recue.Entete.CleSession.Valeur().TexteBorne();
            EXPECT_EQ(cle.size(), 60);
            EXPECT_EQ(cle == kCleDescendant, k.CleVisible);
        }
        const TypeClientIP ligne = Ligne(c.Ident);
        EXPECT_EQ(ligne.InfosFluxDonnees.Format[0].Format, k.Chiffre ? FT_Chiffre : FT_Clair);
        EXPECT_EQ(ligne.InfosFluxDonnees.Format[1].Format, k.Chiffre ? FT_Chiffre : FT_Clair);
        if (k.Chiffre) {
            EXPECT_EQ(ligne.IdentUtilisateur, 5u);
            EXPECT_FALSE(ligne.PointsBlackListageConnexionARecuperer);
        }
        // A refusal costs points; a grant gives the connection's back.
        if (!k.EstEnfant) {
            // Only direct clients are checked here, since a child's refusals score the
            // intermediary and address pair instead.
            EXPECT_EQ(Points(adresse) > avant, k.Resultat != 0);
        }
    }
}

// A child's refusals cost the pair of its intermediary and the address
// announced for it (which may be another machine's): past the limit only
// that pair's new children are refused, never the intermediary's own link
// nor the announced address's own connections.
TEST_F(Relais, AChildsRefusalsAreScoredUnderThePairOfItsIntermediaryAndAnnouncedAddress) {
    TClassBlackListageClientServeur& b = Serveur->BlackListage();
    b.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotAdresse, 300);
    const TExterieur parent = Relier(45, 90);
    const TExterieur enfant = Enfant(parent, 91);
    // The child's announced address is test address 99, not the intermediary's 45.
    ASSERT_EQ(Ligne(enfant.Ident).Adresse.EnSockAddrIn().sin_addr.s_addr, AdresseEssai(99).sin_addr.s_addr);
    const quint32 avant = Points(45);
    DuServeur(enfant.Interieur, CM_REPONDRE_IDENTIFICATION, ReponseIdentification(4));
    // The refused identification (result 4) is scored under the pair of 99 and 45.
    const quint32 apresIdentification = Points(99, 45);
    EXPECT_GT(apresIdentification, 0u);
    DuServeur(enfant.Interieur, CM_REPONDRE_AUTHENTIFICATION, ReponseAuthentification(3));
    // The refused authentication takes the pair to the limit of 300, while address 45 and address
    // 99 alone stay unscored.
    EXPECT_GE(Points(99, 45), 300u);
    EXPECT_EQ(Points(45), avant);
    EXPECT_EQ(Points(99), 0u);
    // A new child from that address through that intermediary is not made;
    // another address through it is.
    const qint32 dernier = DernierIdent();
    // A second child from 99 through the same intermediary gets no ident, and no ident request
    // goes up to the data server. Address 98 gets both.
    AnnoncerEnfant(parent, 99);
    EXPECT_EQ(DernierIdent(), dernier);
    EXPECT_TRUE(Recus(*Donnees, CM_DEMANDER_IDENT_CONNEXION).isEmpty());
    AnnoncerEnfant(parent, 98);
    EXPECT_EQ(DernierIdent(), dernier + 1);
    EXPECT_EQ(Recus(*Donnees, CM_DEMANDER_IDENT_CONNEXION).size(), 1);
    // The intermediary's link and the announced address's own stay.
    Envoyer(*parent.Socket, parent.Ident, CM_KEEP_ALIVE);
    EXPECT_FALSE(parent.Socket->FermeParProprietaire);
    EXPECT_FALSE(Accepter(99)->FermeParProprietaire);
}

// Past its pair's limit, a child's further handshakes stop here: it is cut
// as a black-listed peer is, and the data server hears nothing of them; its
// sibling's still go up, and its intermediary's link stays.
TEST_F(Relais, AChildPastItsPairsLimitIsCutHereAndItsHandshakesNoLongerGoUp) {
    Serveur->BlackListage().SetLimiteBlackListage(TClassBlackListageClientServeur::SlotAdresse, 300);
    const TExterieur parent = Relier(46, 92);
    const TExterieur enfant = Enfant(parent, 93);
    AnnoncerEnfant(parent, 98);
    // The sibling is the child just announced from 98. The data server's ident message maps it to
    // inside ident 94.
    const TExterieur soeur{parent.Socket, DernierIdent(), 94};
    DuServeur(soeur.Interieur, CM_ENVOYER_IDENT_CONNEXION, IdentConnexion(soeur.Ident, soeur.Interieur));
    DuServeur(enfant.Interieur, CM_REPONDRE_AUTHENTIFICATION, ReponseAuthentification(3));
    // Drains what was already queued on both links, so the checks below see only what the refused
    // child's handshakes cause.
    Pair.Lire(*parent.Socket);
    Pair.Lire(*Donnees);
    for (const quint32 ordre : {CM_DEMANDER_IDENTIFICATION, CM_DEMANDER_AUTHENTIFICATION}) {
        SCOPED_TRACE(ordre);
        // Neither handshake order goes up. Each draws a disconnection for the child's ident, with
        // the black-listed address cause.
        Envoyer(*parent.Socket, enfant.Ident, ordre, QByteArray(104, 'x'));
        EXPECT_TRUE(Recus(*Donnees, ordre).isEmpty());
        const QList<TypeMessageTraite> coupes = Recus(*parent.Socket, CM_DECONNEXION);
        ASSERT_EQ(coupes.size(), 1);
        EXPECT_EQ(coupes[0].Infos.IdentConnexion, enfant.Ident);
        EXPECT_EQ(TypeCorpsDeconnexion::Lire(coupes[0].Corps).Cause, MDA_AdresseIpBlacklistee);
    }
    // The sibling's request still goes up, under its inside ident 94.
    Envoyer(*parent.Socket, soeur.Ident, CM_DEMANDER_IDENTIFICATION, QByteArray(73, 'i'));
    const QList<TypeMessageTraite> montes = Recus(*Donnees, CM_DEMANDER_IDENTIFICATION);
    ASSERT_EQ(montes.size(), 1);
    EXPECT_EQ(montes[0].Infos.IdentConnexion, soeur.Interieur);
    EXPECT_FALSE(parent.Socket->FermeParProprietaire);
}

TEST_F(Relais, RefusedPasswordsBlackListTheAddressUntilItsExitDelayHasPassed) {
    // The strictest level's figures: 300 points, 100 for each refused
    // authentication, out of the black-list ten minutes later.
    using S = TClassBlackListageClientServeur;
    TClassBlackListageClientServeur& b = Serveur->BlackListage();
    for (const auto slot : {S::SlotAdresse, S::SlotMachine}) {
        b.SetLimiteBlackListage(slot, 300);
        b.SetDelaiSortieBlackList(slot, std::chrono::minutes(10));
    }
    // Each refused authentication costs 100 points.
    b.DeclarerEvenement(QStringLiteral("Authentification"), true, true, 100, 2);
    // Read before the loop frees the socket it cut.
    const auto coupe = [&] {
        const bool ferme = Sockets.DernierServeur()->Accepter(AdresseEssai(60))->FermeParProprietaire;
        Executer();
        return ferme;
    };
    // Each round gives the last accepted socket's row inside ident 90 + i, then refuses its
    // authentication. The third refusal brings address 60 to 3 × 100 = 300, the limit, so the
    // fourth accept is cut.
    for (qint32 i = 0; i < 3; ++i) {
        ASSERT_FALSE(coupe()) << i;
        DuServeur(90 + i, CM_ENVOYER_IDENT_CONNEXION, IdentConnexion(DernierIdent(), 90 + i));
        DuServeur(90 + i, CM_REPONDRE_AUTHENTIFICATION, ReponseAuthentification(3));
    }
    EXPECT_TRUE(coupe());
    // Only address 60 is black-listed. Address 61 is still accepted.
    EXPECT_FALSE(Sockets.DernierServeur()->Accepter(AdresseEssai(61))->FermeParProprietaire);  // another address
    Executer();
    // Nine minutes in, the ten-minute exit delay has not passed, so address 60 is still cut.
    // Eleven minutes in, it has.
    Horloge.Avancer(9 * 60 * 1000);
    Executer();
    EXPECT_TRUE(coupe());
    Horloge.Avancer(2 * 60 * 1000);
    Executer();
    EXPECT_FALSE(coupe());
}

TEST_F(Relais, TheFrameAfterAGrantedAuthenticationIsEncipheredWithTheDataServersKey) {
    const TExterieur c = Relier(50, 80);
    DuServeur(80, CM_REPONDRE_AUTHENTIFICATION, ReponseAuthentification(0));
    ASSERT_EQ(Recus(*c.Socket, CM_REPONDRE_AUTHENTIFICATION).size(), 1);
    // Marks how many bytes the socket held before the login answer, so only the login answer's
    // frame is decoded.
    const qsizetype debut = c.Socket->Ecrits.size();
    TypeCorpsRepondreLogin login;
    login.Statut = AutoriseModif;
    DuServeur(80, CM_REPONDRE_LOGIN, login.Ecrire());
    THoteEssai hote;
    // The codec decodes with an enciphered input stream keyed with kCleDescendant. Decoding
    // succeeds only if the relay enciphered the login frame with that key.
    hote.FReception = EntreeFlux(FT_Chiffre, kCleDescendant);
    TCodecTrames codec(hote);
    // Every order definition is registered, so the codec can recognise the frame's order id.
    for (const TypeDefinitionOrdre& definition : DefinitionsOrdres())
        codec.EnregistrerOrdre(definition.OrdreID, hote.Traitement());
    TBufferDynamique tampon;
    tampon.Put(c.Socket->Ecrits.mid(debut));
    TypeContexteReception contexte;
    TypeMessageRecu message;
    ASSERT_TRUE(codec.DecoderTrame(tampon, contexte, hote.FReception, message));
    EXPECT_EQ(message.OrdreId, CM_REPONDRE_LOGIN);
    EXPECT_EQ(message.Corps.toByteArray(), login.Ecrire());
}

TEST_F(Relais, ALoginAnswerSetsTheRowAndTellsTheExclusiveMode) {
    const TExterieur c = Relier(51, 81);
    // With exclusive mode on in the relay's server half, the login answer is followed by a second
    // message telling the client about that mode.
    Serveur->TcpServeur().ModeExclusif = true;
    TypeCorpsRepondreLogin login;
    login.Statut = AutoriseConsult;
    login.Resultat = LoginOk;
    DuServeur(81, CM_REPONDRE_LOGIN, login.Ecrire());
    const QList<TypeMessageTraite> recus = Pair.Lire(*c.Socket);
    ASSERT_EQ(recus.size(), 2);
    EXPECT_EQ(recus[0].OrdreId, CM_REPONDRE_LOGIN);
    EXPECT_EQ(recus[0].Corps, login.Ecrire());
    EXPECT_EQ(recus[1].OrdreId, CM_MODE_EXCLUSIF_MODIFIE);
    EXPECT_EQ(Ligne(c.Ident).Statut, AutoriseConsult);
}

// The row names the user the data server granted, from the relay's copy of
// the user base; a refusal leaves it unnamed.
TEST_F(Relais, AGrantedLoginNamesItsUser) {
    const TExterieur c = Relier(51, 81);
    // The row's login is set by hand, as the identification answer would have set it.
    ModifierLigne(c.Ident, [](TypeClientIP& client) { client.Login = ChaineEnLoginCrypte(QStringLiteral("LOGIN 5")); });
    TypeCorpsRepondreLogin login;
    login.Statut = NonAutorise;
    login.Resultat = GroupeInconnu;
    DuServeur(81, CM_REPONDRE_LOGIN, login.Ecrire());
    // A refused login (unknown group) leaves the identity empty.
    EXPECT_EQ(Ligne(c.Ident).StrIdentiteClient, QString());
    login.Statut = AutoriseModif;
    login.Resultat = LoginOk;
    DuServeur(81, CM_REPONDRE_LOGIN, login.Ecrire());
    EXPECT_EQ(Ligne(c.Ident).StrIdentiteClient, QStringLiteral("Utilisateur 5"));
}

// Order replies go back to the client the inside ident maps to.
TEST_F(Relais, RepliesGoDownToTheMappedClientOnly) {
    const TExterieur c = Relier(52, 82);
    TypeCorpsRepondreOrdreReseau reponse;
    reponse.NomClasse = QStringLiteral("TOrdreEssai");
    const QByteArray ordre("octets");
    reponse.Ordre = ordre;
    DuServeur(82, CM_REPONDRE_OrdreReseau, reponse.Ecrire());
    const QList<TypeMessageTraite> recus = Recus(*c.Socket, CM_REPONDRE_OrdreReseau);
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(recus[0].Infos.IdentConnexion, c.Ident);
    EXPECT_EQ(recus[0].Corps, reponse.Ecrire());
    // To the relay itself: its pending orders (none here); for no row: dropped.
    DuServeur(kPropre, CM_REPONDRE_OrdreReseau, reponse.Ecrire());
    DuServeur(99, CM_REPONDRE_OrdreReseau, reponse.Ecrire());
    EXPECT_TRUE(Pair.Lire(*c.Socket).isEmpty());
    EXPECT_EQ(Client->ReponsesInattendues(), 1u);
}

// The data server's orders by destination: executed by the relay (a change
// of its copy of the user base), passed to outside clients, or both.
TEST_F(Relais, OrdersFromTheDataServerAreExecutedHerePassedDownOrBothByDestination) {
    const TExterieur a = Relier(53, 83);
    const TExterieur b = Relier(54, 84);
    Loguer(a);
    Loguer(b);
    // No outside ident equals an inside ident or kPropre, so the cases below that name b.Ident or
    // a.Ident as unmapped idents really match no inside mapping.
    ASSERT_TRUE(a.Ident != b.Interieur && b.Ident != a.Interieur && a.Ident != kPropre && b.Ident != kPropre);
    // Only a asked for the published base, so the published-base kind reaches a and not b.
    ModifierLigne(a.Ident, [](TypeClientIP& client) { client.GenreBaseDemandee = GBD_BasePubliee; });
    TXiUtilisateur& utilisateurs = Base.Service->Base().Utilisateurs();
    const quint32 numero = utilisateurs.NumeroDepuisIdent(5);
    struct TCas {
        const char* Nom;
        TypeGenreEchange Genre;
        qint32 Ident;
        bool Local;
        bool VersA, VersB;
    };
    // Local means the relay's copy is changed, and VersA and VersB mean the order is passed to a
    // or b. For example, GE_TousConnectesSauf naming 84, b's inside ident, runs here and goes to a
    // only. GE_TousLoguesSauf naming kPropre skips the relay but reaches both clients.
    const TCas cas[] = {
        {"the relay's own", GE_Unique, kPropre, true, false, false},
        {"a mapped client's", GE_Unique, 83, false, true, false},
        {"an unmapped ident's", GE_Unique, 99, false, false, false},
        {"all connected but a mapped client", GE_TousConnectesSauf, 84, true, true, false},
        {"all logged in but the relay", GE_TousLoguesSauf, kPropre, false, true, true},
        {"all logged in but an unmapped ident", GE_TousLoguesSauf, 99, true, true, true},
        {"all logged in", GE_TousLogues, 0, true, true, true},
        {"all connected", GE_TousConnectes, 0, true, true, true},
        {"all with the published base", GE_TousLoguesAvecBasePublieeDemandee, 0, true, true, false},
        // The plain kinds leave out the connection their ident names: the
        // mapped client, never the outside client whose own ident is equal.
        {"all logged in but a mapped client", GE_TousLogues, 84, true, true, false},
        {"all connected but a mapped client", GE_TousConnectes, 83, true, false, true},
        {"all logged in, an unmapped ident equal to an outside one", GE_TousLogues, b.Ident, true, true, true},
        {"all connected, an unmapped ident equal to an outside one", GE_TousConnectes, a.Ident, true, true, true},
        {"all with the published base, an unmapped ident equal to an outside one",
         GE_TousLoguesAvecBasePublieeDemandee, a.Ident, true, true, false},
        {"a datagram broadcast", GE_Diffusion, 0, false, false, false},
    };
    int tour = 0;
    for (const TCas& k : cas) {
        SCOPED_TRACE(k.Nom);
        TypeUtilisateur renomme = utilisateurs.Donnees(numero);
        // Each round gets its own name, "Renommé 1", "Renommé 2" and so on, so a change left over
        // from an earlier case cannot pass for this one.
        renomme.NomUtilisateur = QStringLiteral("Renommé %1").arg(++tour);
        const Possede<TOrdreModificationUtilisateur> changement(
            Creer<TOrdreModificationUtilisateur>(nullptr, GM_Modification, 5, renomme));
        const QByteArray octets = Ecrire(changement.get(), TFSModeRequete::Instance());
        TypeCorpsEnvoyerOrdreReseau corps;
        corps.Destination = {k.Ident, k.Genre};
        corps.NomClasse = QStringLiteral("TOrdreModificationUtilisateur");
        corps.IdentifiantInterlocuteur = 8;
        corps.Ordre = octets;
        // The kind is passed to the link as well as in the body.
        DuServeur(k.Ident, CM_ENVOYER_OrdreReseau, corps.Ecrire(), k.Genre);
        EXPECT_EQ(utilisateurs.Donnees(numero).NomUtilisateur == renomme.NomUtilisateur, k.Local);
        const QList<TypeMessageTraite> versA = Recus(*a.Socket, CM_ENVOYER_OrdreReseau);
        const QList<TypeMessageTraite> versB = Recus(*b.Socket, CM_ENVOYER_OrdreReseau);
        EXPECT_EQ(versA.size(), k.VersA ? 1 : 0);
        EXPECT_EQ(versB.size(), k.VersB ? 1 : 0);
        for (const TypeMessageTraite& m : versA + versB)
            EXPECT_EQ(TypeCorpsEnvoyerOrdreReseau::Lire(m.Corps).Ordre.toByteArray(), octets);
        // An order for one mapped client reaches it under its outside ident, 83 being rewritten to
        // a's.
        if (k.Genre == GE_Unique && k.VersA) {
            EXPECT_EQ(versA[0].Infos.IdentConnexion, a.Ident);
        }
    }
}

TEST_F(Relais, ServerMessagesReachTheMappedClientOrTheUsersTheyName) {
    const TExterieur a = Relier(55, 85);
    const TExterieur b = Relier(56, 86);
    const TExterieur c = Relier(57, 87);
    // Users a and c share "LOGIN 5", while b is "LOGIN 6".
    Loguer(a, QStringLiteral("LOGIN 5"));
    Loguer(b, QStringLiteral("LOGIN 6"));
    Loguer(c, QStringLiteral("LOGIN 5"));
    struct TCas {
        const char* Nom;
        qint32 Ident;
        qint32 Destinataire;
        const char* Utilisateur;
        bool VersA, VersB, VersC;
    };
    // A message for a mapped inside ident goes to that client whatever user it names. A message
    // for the relay with recipient 0, or one for all, goes to every client logged in as the named
    // user. A nonzero recipient addressed to the relay goes to no client.
    const TCas cas[] = {
        {"for a mapped client", 85, 0, "LOGIN 6", true, false, false},
        {"for an unmapped ident", 99, 0, "LOGIN 5", false, false, false},
        {"for the relay, to a user", kPropre, 0, "LOGIN 5", true, false, true},
        {"for all, to a user", 0, 0, "LOGIN 6", false, true, false},
        {"for the relay itself", kPropre, 12, "LOGIN 5", false, false, false},
    };
    for (const TCas& k : cas) {
        SCOPED_TRACE(k.Nom);
        TypeMessageStr message;
        message.Destinataire = k.Destinataire;
        message.UtilisateurDest = ChaineEnLoginCrypte(QString::fromUtf8(k.Utilisateur));
        message.Msg = TypeChaineCourte255Ansi(QStringLiteral("Bonjour"));
        DuServeur(k.Ident, CM_ENVOYER_MESSAGE, message.Ecrire());
        EXPECT_EQ(Recus(*a.Socket, CM_ENVOYER_MESSAGE).size(), k.VersA ? 1 : 0);
        EXPECT_EQ(Recus(*b.Socket, CM_ENVOYER_MESSAGE).size(), k.VersB ? 1 : 0);
        EXPECT_EQ(Recus(*c.Socket, CM_ENVOYER_MESSAGE).size(), k.VersC ? 1 : 0);
    }
}

TEST_F(Relais, ExclusiveModeAnswersAndChangesGoDownMapped) {
    const TExterieur a = Relier(58, 88);
    const TExterieur b = Relier(59, 89);
    for (const TExterieur& c : {a, b}) {
        Loguer(c);
        ModifierLigne(c.Ident, [](TypeClientIP& client) { client.GenreBaseDemandee = GBD_BasePubliee; });
    }
    TypeCorpsValeurModeExclusif valeur;
    valeur.Valeur = 1;
    for (quint32 ordre : {CM_REPONDRE_DEM_MODE_EXCLUSIF, CM_REPONDRE_LIB_MODE_EXCLUSIF}) {
        SCOPED_TRACE(ordre);
        // The answer for 88 reaches a under its outside ident, and the one for 99 is dropped, so b
        // gets nothing.
        DuServeur(88, ordre, valeur.Ecrire());
        DuServeur(99, ordre, valeur.Ecrire());
        const QList<TypeMessageTraite> recus = Recus(*a.Socket, ordre);
        ASSERT_EQ(recus.size(), 1);
        EXPECT_EQ(recus[0].Infos.IdentConnexion, a.Ident);
        EXPECT_EQ(recus[0].Corps, valeur.Ecrire());
        EXPECT_TRUE(Pair.Lire(*b.Socket).isEmpty());
    }

    // A client's mode, for an unmapped ident: nobody's changes.
    TypeCorpsModeExclusifModifie client;
    client.Genre = GP_Client;
    client.Valeur = true;
    DuServeur(99, CM_MODE_EXCLUSIF_MODIFIE, client.Ecrire());
    EXPECT_TRUE(Pair.Lire(*a.Socket).isEmpty());
    EXPECT_TRUE(Pair.Lire(*b.Socket).isEmpty());
    EXPECT_FALSE(Ligne(a.Ident).ModeExclusif);
    // A client's mode change applies to the mapped row only, and is passed down to that client.
    DuServeur(88, CM_MODE_EXCLUSIF_MODIFIE, client.Ecrire());
    EXPECT_TRUE(Ligne(a.Ident).ModeExclusif);
    EXPECT_FALSE(Ligne(b.Ident).ModeExclusif);
    EXPECT_EQ(Recus(*a.Socket, CM_MODE_EXCLUSIF_MODIFIE).size(), 1);

    // The server's mode, on a client's request.
    TypeCorpsModeExclusifModifie serveur;
    serveur.Genre = GP_Serveur;
    serveur.Valeur = true;
    serveur.Validation = true;
    serveur.Action = AE_ChangementManuelMode;
    // The requester is given by inside ident 89, which the relay stores as b's outside ident. Only
    // b is told.
    serveur.IdentDemandeur = 89;
    DuServeur(kPropre, CM_MODE_EXCLUSIF_MODIFIE, serveur.Ecrire());
    TCommunicationTcpServeur& tcp = Serveur->TcpServeur();
    EXPECT_TRUE(tcp.ModeExclusif);
    EXPECT_TRUE(tcp.ValidationModeExclusif);
    EXPECT_EQ(tcp.IdentDemandeurModeExclusif, b.Ident);
    EXPECT_EQ(Recus(*b.Socket, CM_MODE_EXCLUSIF_MODIFIE).size(), 1);

    TypeCorpsVerrouModeExclusifModifie verrou;
    verrou.Genre = GP_Serveur;
    verrou.Valeur = true;
    DuServeur(kPropre, CM_VERROU_MODE_EXCLUSIF_MODIFIE, verrou.Ecrire());
    EXPECT_TRUE(tcp.VerrouModeExclusif);
}

TEST_F(Relais, RequestsInProgressUserOrderAnswersAndBaseLoadsReachTheServerHalf) {
    const TExterieur c = Relier(60, 90);
    QStringList requetes;
    // The client half's owner hears of them first, then the server half.
    Client->TraiterDebutRequete = [&] { requetes << QStringLiteral("client début"); };
    Client->TraiterFinRequete = [&] { requetes << QStringLiteral("client fin"); };
    Serveur->SurDebutRequete = [&] { requetes << QStringLiteral("début"); };
    Serveur->SurFinRequete = [&] { requetes << QStringLiteral("fin"); };
    // The client half's callbacks run before the server half's, for the start and again for the
    // end.
    DuServeur(kPropre, CM_DEBUT_REQUETE);
    DuServeur(kPropre, CM_FIN_REQUETE);
    EXPECT_EQ(requetes, (QStringList{QStringLiteral("client début"), QStringLiteral("début"),
                                     QStringLiteral("client fin"), QStringLiteral("fin")}));
    // The relay makes no request of its own.
    Client->Tcp()->DebutRequeteTransport();
    EXPECT_FALSE(Client->TcpClient().DebutRequete());

    TypeCorpsRepondreOrdreUtil util;
    util.Code = 2;
    util.Valeur = 9;
    // Only the answer for 90 goes down, under c's outside ident. The ones for the relay and for 99
    // do not reach c.
    DuServeur(90, CM_REPONDRE_ORDRE_UTIL, util.Ecrire());
    DuServeur(kPropre, CM_REPONDRE_ORDRE_UTIL, util.Ecrire());
    DuServeur(99, CM_REPONDRE_ORDRE_UTIL, util.Ecrire());
    const QList<TypeMessageTraite> recus = Recus(*c.Socket, CM_REPONDRE_ORDRE_UTIL);
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(recus[0].Infos.IdentConnexion, c.Ident);
    EXPECT_EQ(recus[0].Corps, util.Ecrire());

    const Ref<IServeur> serveur(Serveur.get());
    // The load for 90 updates c's row, the one for 99 finds no row, and neither sends anything to
    // c.
    serveur->SignalerChargementBase(90, GBD_BasePubliee, QStringLiteral("Base publiée"));
    serveur->SignalerChargementBase(99, GBD_BasePubliee, QStringLiteral("Autre"));
    EXPECT_EQ(Ligne(c.Ident).GenreBaseDemandee, GBD_BasePubliee);
    EXPECT_EQ(Ligne(c.Ident).StrBaseDemandee, QStringLiteral("Base publiée"));
    EXPECT_TRUE(Pair.Lire(*c.Socket).isEmpty());
}

TEST_F(Relais, TheDataServerDisconnectsAClientOrTheRelayItself) {
    const TExterieur a = Relier(61, 91);
    const TExterieur b = Relier(62, 92);
    TypeCorpsDeconnexion deconnexion;
    deconnexion.Cause = MDA_AdresseIpInterdite;
    // Disconnecting 91 passes the cause to a only and leaves both relay halves running.
    // Disconnecting 99 matches nothing.
    DuServeur(91, CM_DECONNEXION, deconnexion.Ecrire());
    DuServeur(99, CM_DECONNEXION, deconnexion.Ecrire());
    const QList<TypeMessageTraite> recus = Recus(*a.Socket, CM_DECONNEXION);
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(TypeCorpsDeconnexion::Lire(recus[0].Corps).Cause, MDA_AdresseIpInterdite);
    EXPECT_TRUE(Pair.Lire(*b.Socket).isEmpty());
    EXPECT_TRUE(Client->TcpActif());
    EXPECT_TRUE(Serveur->TcpActif());

    deconnexion.Cause = MDA_Aucun;
    // Disconnecting the relay itself stops both halves. Each remaining client is told with the
    // server-stop cause, not the cause the data server sent.
    DuServeurSansLiberer(kPropre, CM_DECONNEXION, deconnexion.Ecrire());
    EXPECT_FALSE(Client->TcpActif());
    EXPECT_FALSE(Serveur->TcpActif());
    const QList<TypeMessageTraite> arret = Recus(*b.Socket, CM_DECONNEXION);
    ASSERT_EQ(arret.size(), 1);
    EXPECT_EQ(TypeCorpsDeconnexion::Lire(arret[0].Corps).Cause, MDA_ArretFonctionServeur);
}

TEST_F(Relais, LosingTheDataServerDisconnectsEveryOutsideClient) {
    const TExterieur a = Relier(63, 93);
    // The data server's end closes the link, and the relay stops both halves and tells each
    // outside client that the server stopped.
    Donnees->FermerParPair();
    EXPECT_FALSE(Client->TcpActif());
    EXPECT_FALSE(Serveur->TcpActif());
    const QList<TypeMessageTraite> recus = Recus(*a.Socket, CM_DECONNEXION);
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(TypeCorpsDeconnexion::Lire(recus[0].Corps).Cause, MDA_ArretFonctionServeur);
}

}  // namespace
