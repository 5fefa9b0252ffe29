// Large replies from the data server go down to their client as a stream,
// off the event loop: the frames after one for the same client wait behind
// it, other clients' go on, and one that fails gives nothing. Large orders
// go up the same way, checked as any order and sent as the direct road
// sends them.

#include "EssaiRelais.h"
#include "MesureTas.h"

#include "Communication/Chiffrement/InfosFluxDonnees.h"
#include "Communication/Trames/TranscodeurFlux.h"

#include <QRandomGenerator>

#include <utility>

namespace {

using RelaisFlux = EssaiRelais;

// A client linked through the relay and logged in.
EssaiRelais::TExterieur Logue(EssaiRelais& essai, quint8 dernier, qint32 interieur) {
    const EssaiRelais::TExterieur client = essai.Relier(dernier, interieur);
    essai.Loguer(client);
    return client;
}

// An order's bytes, as compressible as an order's.
QByteArray OctetsOrdre(qsizetype taille) {
    QByteArray octets(taille, Qt::Uninitialized);
    quint32 x = 7;
    for (qsizetype i = 0; i < taille; ++i) {
        x = x * 1103515245u + 12345u;
        octets[i] = i % 8 < 2 ? char(x >> 24) : "semaine"[i % 8 - 1];
    }
    return octets;
}

// A reply carrying an order of that many bytes.
QByteArray ReponseFlux(qsizetype taille) {
    const QByteArray octets = OctetsOrdre(taille);
    TypeCorpsRepondreOrdreReseau reponse;
    reponse.NomClasse = QStringLiteral("TOrdreEssai");
    reponse.Ordre = octets;
    return reponse.Ecrire();
}

// A request whose order has that many bytes: an empty class name and not
// synchronous in its first bytes, for a party of the data server.
QByteArray RequeteVolumineuse(qsizetype taille, const QString& classe = QStringLiteral("TOrdreEcho")) {
    QByteArray octets = OctetsOrdre(taille);
    octets.replace(0, qMin<qsizetype>(taille, 8), QByteArray(qMin<qsizetype>(taille, 8), '\0'));
    TypeCorpsEnvoyerOrdreReseau corps;
    corps.NomClasse = classe;
    corps.AutorisationsSpeciales = 3;
    corps.IdentifiantInterlocuteur = 8;
    corps.Ordre = octets;
    return corps.Ecrire();
}

// The messages of that order (0: of any) written to a socket from `debut`
// on, read with the largest bodies allowed (under that reception entry).
QList<TypeMessageTraite> LusFlux(TSocketEssai& socket, quint32 ordreId = CM_REPONDRE_OrdreReseau,
                                 qsizetype debut = 0, const TypeEntreeFluxDonnees& reception = {}) {
    THoteEssai hote;
    hote.FReception = reception;
    TCodecTrames codec(hote);
    for (const TypeDefinitionOrdre& ordre : DefinitionsOrdres())
        if (ordreId == 0 || ordre.OrdreID == ordreId) codec.EnregistrerOrdre(ordre.OrdreID, hote.Traitement());
    const Ref<TBufferDynamique> tampon = CreerRef<TBufferDynamique>();
    tampon->Put(socket.Ecrits.mid(debut));
    TypeContexteReception contexte;
    contexte.TailleMaxCorps = kTailleMaxTrame;
    contexte.Reception = reception;
    codec.TraiterDonneesRecues(*tampon, contexte);
    EXPECT_TRUE(hote.FRaisons.isEmpty());
    return hote.FMessages;
}

TEST_F(RelaisFlux, ALargeReplyGoesDownInItsTurnAndOthersGoOn) {
    const TExterieur a = Relier(52, 82);
    const TExterieur b = Relier(53, 83);
    a.Socket->Ecrits.clear();
    b.Socket->Ecrits.clear();
    const QByteArray grande = ReponseFlux(3 * TTranscodeurFlux::kSeuil);
    const QByteArray petite = ReponseFlux(6);
    // In one read: a large reply for a, a small one for a, one for b.
    Donnees->Arriver(Pair.Trame(82, CM_REPONDRE_OrdreReseau, grande) + Pair.Trame(82, CM_REPONDRE_OrdreReseau, petite) +
                     Pair.Trame(83, CM_REPONDRE_OrdreReseau, petite));
    // One pass reads a bounded share past a frame under way: the rest comes
    // in the passes after it.
    for (int passe = 0; passe < 1000 && b.Socket->Ecrits.isEmpty(); ++passe) Client->Tcp()->TraiterReceptionsPostees();
    // Before the pool delivers: b is served, a's small reply waits.
    ASSERT_EQ(LusFlux(*b.Socket).size(), 1);
    EXPECT_TRUE(a.Socket->Ecrits.isEmpty());
    EXPECT_EQ(Serveur->Tcp()->FluxEnCours(), 2);
    Executer();
    const QList<TypeMessageTraite> recus = LusFlux(*a.Socket);
    ASSERT_EQ(recus.size(), 2);
    EXPECT_EQ(recus[0].Infos.IdentConnexion, a.Ident);
    EXPECT_TRUE(recus[0].Corps == grande);
    EXPECT_EQ(recus[1].Corps, petite);
    EXPECT_EQ(Serveur->Tcp()->FluxEnCours(), 0);
}

TEST_F(RelaisFlux, ALargeReplyThatFailsGivesNothingAndTheNextOneGoes) {
    const TExterieur a = Relier(52, 82);
    a.Socket->Ecrits.clear();
    const QByteArray grande = ReponseFlux(2 * TTranscodeurFlux::kSeuil);
    QByteArray fautive = Pair.Trame(82, CM_REPONDRE_OrdreReseau, grande);
    fautive[fautive.size() - 2] = char(fautive[fautive.size() - 2] ^ 0x10);  // its checksum
    const QByteArray petite = ReponseFlux(6);
    Donnees->Arriver(fautive + Pair.Trame(82, CM_REPONDRE_OrdreReseau, petite));
    Executer();
    const QList<TypeMessageTraite> recus = LusFlux(*a.Socket);
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(recus[0].Corps, petite);
}

// The orders one client sent, as the data server reads them.
QList<TypeMessageTraite> De(const QList<TypeMessageTraite>& messages, qint32 interieur) {
    QList<TypeMessageTraite> siens;
    for (const TypeMessageTraite& m : messages)
        if (m.Infos.IdentConnexion == interieur) siens.append(m);
    return siens;
}

TEST_F(RelaisFlux, ALargeOrderGoesUpAsTheDirectRoadSendsItInItsTurn) {
    const TExterieur a = Logue(*this, 54, 84);
    const TExterieur b = Logue(*this, 55, 85);
    // A short stream announcing a large body, a frame beyond the threshold.
    const QByteArray bombe = RequeteVolumineuse(3 * TTranscodeurFlux::kSeuil);
    QByteArray grande = RequeteVolumineuse(2 * TTranscodeurFlux::kSeuil);
    for (qsizetype i = 300; i < grande.size(); i += 3) grande[i] = char(i * 2654435761u >> 24);
    const QByteArray petite = RequeteVolumineuse(6);
    QList<TypeMessageTraite> montes[2];
    const TCommunicationTcp::TSurOrdreReseauEnFlux enFlux = Serveur->TcpServeur().SurOrdreReseauEnFlux;
    for (const bool flux : {false, true}) {
        SCOPED_TRACE(flux ? "as a stream" : "decoded whole");
        Serveur->TcpServeur().SurOrdreReseauEnFlux = flux ? enFlux : nullptr;
        const qsizetype debut = Donnees->Ecrits.size();
        a.Socket->Arriver(Pair.Trame(0, CM_ENVOYER_OrdreReseau, bombe) + Pair.Trame(0, CM_ENVOYER_OrdreReseau, grande) +
                          Pair.Trame(0, CM_ENVOYER_OrdreReseau, petite));
        if (flux) {
            // Read and passed on, a's orders wait behind the first on the
            // data server's link until the pool delivers it.
            for (int passe = 0; passe < 1000 && Client->Tcp()->FluxEnCours() < 3; ++passe)
                Serveur->Tcp()->TraiterReceptionsPostees();
            EXPECT_EQ(Client->Tcp()->FluxEnCours(), 3);
            EXPECT_TRUE(LusFlux(*Donnees, CM_ENVOYER_OrdreReseau, debut).isEmpty());
        }
        b.Socket->Arriver(Pair.Trame(0, CM_ENVOYER_OrdreReseau, petite));
        Executer();
        montes[flux] = LusFlux(*Donnees, CM_ENVOYER_OrdreReseau, debut);
    }
    EXPECT_EQ(Client->Tcp()->FluxEnCours(), 0);
    ASSERT_EQ(montes[1].size(), 4);
    // Each client's orders in their order, byte for byte as the direct road
    // sends them: the body's head names the inside destination.
    for (const TExterieur& c : {a, b}) {
        const QList<TypeMessageTraite> direct = De(montes[0], c.Interieur);
        const QList<TypeMessageTraite> flux = De(montes[1], c.Interieur);
        ASSERT_EQ(flux.size(), direct.size());
        for (qsizetype i = 0; i < flux.size(); ++i) {
            EXPECT_EQ(flux[i].Infos.Genre, direct[i].Infos.Genre);
            EXPECT_TRUE(flux[i].Corps == direct[i].Corps) << i;
        }
    }
    const TypeCorpsEnvoyerOrdreReseau monte = TypeCorpsEnvoyerOrdreReseau::Lire(De(montes[1], a.Interieur)[0].Corps);
    EXPECT_EQ(monte.Destination.IdentConnexion, a.Interieur);
    EXPECT_TRUE(monte.Ordre == TypeCorpsEnvoyerOrdreReseau::Lire(bombe).Ordre);
}

// On the one link up, a client's frames wait only behind its own large
// order: another client's order leaves while it is transcoded, the
// client's own next order and its disconnection after it.
TEST_F(RelaisFlux, OnlyTheClientsOwnFramesWaitBehindItsLargeOrder) {
    const TExterieur a = Logue(*this, 57, 87);
    const TExterieur b = Logue(*this, 58, 88);
    const QByteArray bombe = RequeteVolumineuse(3 * TTranscodeurFlux::kSeuil);
    const QByteArray petite = RequeteVolumineuse(6);
    const qsizetype debut = Donnees->Ecrits.size();
    a.Socket->Arriver(Pair.Trame(0, CM_ENVOYER_OrdreReseau, bombe) + Pair.Trame(0, CM_ENVOYER_OrdreReseau, petite));
    for (int passe = 0; passe < 1000 && Client->Tcp()->FluxEnCours() < 2; ++passe)
        Serveur->Tcp()->TraiterReceptionsPostees();
    ASSERT_EQ(Client->Tcp()->FluxEnCours(), 2);
    // The pool holds a's large order (its delivery waits for the timers):
    // b's order, and the relay's own ident request for a new client, leave
    // at once; a's close waits.
    b.Socket->Arriver(Pair.Trame(0, CM_ENVOYER_OrdreReseau, petite));
    Serveur->Tcp()->TraiterReceptionsPostees();
    Sockets.DernierServeur()->Accepter(AdresseEssai(59));
    a.Socket->FermerParPair();
    const QList<TypeMessageTraite> avant = LusFlux(*Donnees, 0, debut);
    ASSERT_EQ(avant.size(), 2);
    EXPECT_EQ(avant[0].Infos.IdentConnexion, b.Interieur);
    EXPECT_EQ(TypeCorpsEnvoyerOrdreReseau::Lire(avant[0].Corps).Ordre.size(), 6);
    EXPECT_EQ(avant[1].OrdreId, CM_DEMANDER_IDENT_CONNEXION);
    EXPECT_EQ(avant[1].Infos.IdentConnexion, kPropre);
    EXPECT_EQ(Client->Tcp()->FluxEnCours(), 3);
    Executer();
    const QList<TypeMessageTraite> apres = LusFlux(*Donnees, 0, debut).mid(avant.size());
    QList<quint32> ordresA;
    for (const TypeMessageTraite& m : De(apres, a.Interieur)) ordresA.append(m.OrdreId);
    EXPECT_EQ(ordresA, (QList<quint32>{CM_ENVOYER_OrdreReseau, CM_ENVOYER_OrdreReseau, CM_DECONNEXION}));
    EXPECT_TRUE(TypeCorpsEnvoyerOrdreReseau::Lire(De(apres, a.Interieur)[0].Corps).Ordre ==
                TypeCorpsEnvoyerOrdreReseau::Lire(bombe).Ordre);
    EXPECT_EQ(Client->Tcp()->FluxEnCours(), 0);
}

// Frames held by the pool count in the relay's budget under the links they
// were read from, until delivered or their link goes: links sending large
// frames one after the other stop being read instead of piling them up in
// the pool, while a user is served.
TEST_F(RelaisFlux, FramesInTranscodingCountInTheBudgetUntilDeliveredOrTheirLinkGoes) {
    TBudgetMemoire& budget = *Serveur->TcpServeur().Budget();
    budget.DefinirBorne(2 * 1024 * 1024);
    // Bytes that hardly deflate: the frame is as large on the wire.
    QByteArray requete = RequeteVolumineuse(TTranscodeurFlux::kSeuil + 64 * 1024);
    QRandomGenerator graine(45);
    for (qsizetype i = 300; i < requete.size(); ++i) requete[i] = char(graine.generate());
    const QByteArray grande = Pair.Trame(0, CM_ENVOYER_OrdreReseau, requete);
    ASSERT_GE(grande.size(), TTranscodeurFlux::kSeuil);
    const QByteArray petite = Pair.Trame(0, CM_ENVOYER_OrdreReseau, RequeteVolumineuse(6));
    constexpr int kParLien = 4;
    quint8 dernier = 100;
    for (const bool partent : {false, true}) {
        SCOPED_TRACE(partent ? "the links go" : "the frames are delivered");
        std::vector<TExterieur> lourds;
        for (int i = 0; i < 3; ++i) {
            ++dernier;
            lourds.push_back(Logue(*this, dernier, 100 + dernier));
        }
        ++dernier;
        const TExterieur utilisateur = Logue(*this, dernier, 100 + dernier);
        const qsizetype debut = Donnees->Ecrits.size();
        const qint64 totalAvant = budget.Total();
        qint64 lourdsAvant = 0;
        for (const TExterieur& l : lourds) lourdsAvant += budget.Detenus(l.Ident);
        for (const TExterieur& l : lourds) l.Socket->Arriver(grande.repeated(kParLien));
        // Passes without the pool's deliveries: what it holds is bounded.
        for (int passe = 0; passe < 200; ++passe) {
            Serveur->Tcp()->TraiterReceptionsPostees();
            Sockets.Livrer();
        }
        const qint64 enPool = Client->Tcp()->FluxEnCours();
        EXPECT_GT(enPool, 0);
        EXPECT_LT(enPool, 3 * kParLien);
        EXPECT_LE(enPool * grande.size(), budget.Borne());
        EXPECT_GE(budget.Total(), enPool * (grande.size() - kTailleEnteteTrame));
        // A user's small order goes up at once.
        utilisateur.Socket->Arriver(petite);
        Serveur->Tcp()->TraiterReceptionsPostees();
        EXPECT_EQ(De(LusFlux(*Donnees, 0, debut), utilisateur.Interieur).size(), 1);
        if (partent) {
            for (const TExterieur& l : lourds) l.Socket->FermerParPair();
            EXPECT_EQ(budget.Total(), totalAvant - lourdsAvant);
            EXPECT_GT(Client->Tcp()->FluxEnCours(), 0);
            Executer();
        } else {
            for (int i = 0; i < 100 && Client->Tcp()->FluxEnCours() + Serveur->Tcp()->FluxEnCours() > 0; ++i)
                Executer();
            const QList<TypeMessageTraite> montes = LusFlux(*Donnees, 0, debut);
            for (const TExterieur& l : lourds) EXPECT_EQ(De(montes, l.Interieur).size(), kParLien);
        }
        // What the links held before, their replies unread, and nothing more.
        EXPECT_EQ(Client->Tcp()->FluxEnCours(), 0);
        EXPECT_EQ(budget.Total(), totalAvant - (partent ? lourdsAvant : 0));
        EXPECT_LE(budget.TotalMax(), budget.Borne());
    }
}

TEST_F(RelaisFlux, ALargeOrderThatFailsGivesNothingAndTheNextOneGoes) {
    const TExterieur a = Logue(*this, 56, 86);
    QByteArray fautive = Pair.Trame(0, CM_ENVOYER_OrdreReseau, RequeteVolumineuse(3 * TTranscodeurFlux::kSeuil));
    fautive[fautive.size() - 2] = char(fautive[fautive.size() - 2] ^ 0x10);  // its checksum
    const QByteArray petite = RequeteVolumineuse(6);
    const qsizetype debut = Donnees->Ecrits.size();
    a.Socket->Arriver(fautive + Pair.Trame(0, CM_ENVOYER_OrdreReseau, petite));
    Executer();
    const QList<TypeMessageTraite> montes = LusFlux(*Donnees, CM_ENVOYER_OrdreReseau, debut);
    ASSERT_EQ(montes.size(), 1);
    EXPECT_EQ(TypeCorpsEnvoyerOrdreReseau::Lire(montes[0].Corps).Ordre.size(), 6);
}

// What the relay refuses of an order it refuses of a large one: before
// login (on a link enciphered by then) on its size alone, scored as
// malformed; refused by its owner, answered as any order.
TEST_F(RelaisFlux, ALargeOrderRefusedHereNeverGoesUp) {
    const QString cle = QStringLiteral("cle de session");
    TypeInfosFluxDonnees chiffre;
    ChiffrerInfosFluxDonnees(chiffre, cle);
    const TypeEntreeFluxDonnees entree = chiffre.Format[TypeInfosFluxDonnees::kReception];
    const struct {
        const char* Nom;
        bool Logue;
        bool Autorise;
        bool Repondu;
    } cas[] = {
        {"before login", false, true, false},
        {"refused by the owner", true, false, true},
    };
    quint8 dernier = 60;
    for (const auto& k : cas) {
        SCOPED_TRACE(k.Nom);
        ++dernier;
        const TExterieur c = Relier(dernier, 90 + dernier);
        ModifierLigne(c.Ident, [&](TypeClientIP& ligne) { ChiffrerInfosFluxDonnees(ligne.InfosFluxDonnees, cle); });
        if (k.Logue) Loguer(c);
        Serveur->SurTraitementOrdreReseauAutorise = [&k](qint32, const QString&, qint32, qint32) { return k.Autorise; };
        const qsizetype debut = Donnees->Ecrits.size();
        const qsizetype repondus = c.Socket->Ecrits.size();
        const QByteArray trame = Pair.Trame(0, CM_ENVOYER_OrdreReseau, RequeteVolumineuse(3 * TTranscodeurFlux::kSeuil));
        THoteEssai hote;
        TCodecTrames codec(hote);
        c.Socket->Arriver(codec.ChiffrerTrame(trame, entree).toByteArray());
        Executer();
        EXPECT_TRUE(LusFlux(*Donnees, CM_ENVOYER_OrdreReseau, debut).isEmpty());
        const QList<TypeMessageTraite> reponses = LusFlux(*c.Socket, CM_REPONDRE_OrdreReseau, repondus, entree);
        EXPECT_EQ(Points(dernier) >= 100, !k.Repondu) << Points(dernier);
        EXPECT_EQ(Client->Tcp()->FluxEnCours(), 0);
        ASSERT_EQ(reponses.size(), k.Repondu ? 1 : 0);
        if (k.Repondu) {
            EXPECT_TRUE(QString::fromUtf8(TypeCorpsRepondreOrdreReseau::Lire(reponses[0].Corps).Ordre.toByteArray())
                                .contains(" Réponse forcée sur requete non autorisée"));
        }
    }
}

// A large frame of a logged-in client that does not go up as a stream (an
// order whose first bytes do not tell whether it awaits its reply, whose
// body's head is wrong, that the owner refuses or that is for all; a reply
// nothing here waits for) ends as on the direct road, never inflated whole:
// what the relay holds is the frame as it came, whatever its body announces.
TEST_F(RelaisFlux, ALargeFrameNotPassedOnEndsAsOnTheDirectRoadWithoutBeingInflatedWhole) {
    constexpr qsizetype kBombe = 8 * 1024 * 1024;
    const auto requete = [](char octet) {
        TypeCorpsEnvoyerOrdreReseau corps;
        corps.NomClasse = QStringLiteral("TOrdreEcho");
        corps.IdentifiantInterlocuteur = 8;
        const QByteArray ordre(kBombe, octet);
        corps.Ordre = ordre;
        return corps.Ecrire();
    };
    // A body whose head counts one byte more than the order has.
    QByteArray malCompte = requete('\0');
    const qsizetype champ = qsizetype(offsetof(TypeEnteteEnvoyerOrdreReseau, TailleOrdre));
    malCompte[champ] = char(malCompte[champ] + 1);
    TypeCorpsRepondreOrdreReseau reponse;
    reponse.NomClasse = QStringLiteral("TOrdreEcho");
    const QByteArray zeros(kBombe, '\0');
    reponse.Ordre = zeros;
    const struct {
        const char* Nom;
        quint32 OrdreId;
        QByteArray Corps;
        TypeGenreEchange Genre;
        bool Autorise;
        bool Monte;
        bool Repondu;
        bool Malforme;
    } cas[] = {
        // Its class name's length reads as more than the frame holds.
        {"its first bytes do not tell", CM_ENVOYER_OrdreReseau, requete('\xff'), GE_Unique, true, true, false, false},
        {"its body's head is wrong", CM_ENVOYER_OrdreReseau, malCompte, GE_Unique, true, false, false, true},
        {"refused by the owner", CM_ENVOYER_OrdreReseau, requete('\0'), GE_Unique, false, false, true, false},
        {"for all", CM_ENVOYER_OrdreReseau, requete('\0'), GE_Diffusion, true, false, false, false},
        {"a reply", CM_REPONDRE_OrdreReseau, reponse.Ecrire(), GE_Unique, true, false, false, false},
    };
    TCommunicationTcp& tcp = Serveur->TcpServeur();
    const TCommunicationTcp::TSurOrdreReseauEnFlux enFlux = tcp.SurOrdreReseauEnFlux;
    const TCommunicationTcp::TSurReponseVolumineuse reponseEnFlux = tcp.SurReponseVolumineuse;
    quint8 dernier = 70;
    for (const auto& k : cas) {
        SCOPED_TRACE(k.Nom);
        QList<TypeMessageTraite> montes[2];
        quint64 inattendues[2] = {};
        for (const bool flux : {false, true}) {
            SCOPED_TRACE(flux ? "offered as a stream" : "decoded whole");
            ++dernier;
            const TExterieur c = Logue(*this, dernier, 90 + dernier);
            tcp.SurOrdreReseauEnFlux = flux ? enFlux : nullptr;
            tcp.SurReponseVolumineuse = flux ? reponseEnFlux : nullptr;
            Serveur->SurTraitementOrdreReseauAutorise = [&k](qint32, const QString&, qint32, qint32) {
                return k.Autorise;
            };
            const qsizetype debut = Donnees->Ecrits.size();
            const qsizetype repondus = c.Socket->Ecrits.size();
            const QByteArray trame = Pair.Trame(0, k.OrdreId, k.Corps, k.Genre);
            ASSERT_LT(trame.size(), kBombe / 64);
            const quint64 avant = Serveur->ReponsesInattendues();
            const TMesureTas mesure;
            c.Socket->Arriver(trame);
            Executer();
            inattendues[flux] = Serveur->ReponsesInattendues() - avant;
            if (flux && TMesureTas::PicConnu()) {
                EXPECT_LT(mesure.Pic(), 4 * 1024 * 1024);
            }
            montes[flux] = LusFlux(*Donnees, 0, debut);
            EXPECT_EQ(montes[flux].size(), k.Monte ? 1 : 0);
            EXPECT_EQ(LusFlux(*c.Socket, CM_REPONDRE_OrdreReseau, repondus).size(), k.Repondu ? 1 : 0);
            EXPECT_EQ(Points(dernier) >= 100, k.Malforme) << Points(dernier);
            EXPECT_EQ(Client->Tcp()->FluxEnCours(), 0);
        }
        EXPECT_EQ(inattendues[1], inattendues[0]);
        if (k.Monte && montes[0].size() == 1 && montes[1].size() == 1) {
            EXPECT_TRUE(TypeCorpsEnvoyerOrdreReseau::Lire(montes[1][0].Corps).Ordre ==
                        TypeCorpsEnvoyerOrdreReseau::Lire(montes[0][0].Corps).Ordre);
        }
    }
    Serveur->SurTraitementOrdreReseauAutorise = nullptr;
}

}  // namespace
