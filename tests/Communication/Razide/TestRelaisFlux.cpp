// Large replies from the data server go down to their client as a stream,
// off the event loop: the frames after one for the same client wait behind
// it, other clients' go on, and one that fails gives nothing. Large orders
// go up the same way, checked as any order and sent as the direct road
// sends them.

#include "EssaiRelais.h"

#include "Communication/Chiffrement/InfosFluxDonnees.h"
#include "Communication/Trames/TranscodeurFlux.h"

#include <utility>

namespace {

using RelaisFlux = EssaiRelais;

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

// The messages of that order written to a socket from `debut` on, read
// with the largest bodies allowed (under that reception entry).
QList<TypeMessageTraite> LusFlux(TSocketEssai& socket, quint32 ordreId = CM_REPONDRE_OrdreReseau,
                                 qsizetype debut = 0, const TypeEntreeFluxDonnees& reception = {}) {
    THoteEssai hote;
    hote.FReception = reception;
    TCodecTrames codec(hote);
    codec.EnregistrerOrdre(ordreId, hote.Traitement());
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
    const TExterieur a = Relier(54, 84);
    const TExterieur b = Relier(55, 85);
    Loguer(a);
    Loguer(b);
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

TEST_F(RelaisFlux, ALargeOrderThatFailsGivesNothingAndTheNextOneGoes) {
    const TExterieur a = Relier(56, 86);
    Loguer(a);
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

// What the relay refuses of an order it refuses of a large one, and answers
// it alike: before login (on a link enciphered by then), or by its owner.
TEST_F(RelaisFlux, ALargeOrderRefusedHereNeverGoesUp) {
    const QString cle = QStringLiteral("cle de session");
    TypeInfosFluxDonnees chiffre;
    ChiffrerInfosFluxDonnees(chiffre, cle);
    const TypeEntreeFluxDonnees entree = chiffre.Format[TypeInfosFluxDonnees::kReception];
    const struct {
        const char* Nom;
        bool Logue;
        bool Autorise;
    } cas[] = {
        {"before login", false, true},
        {"refused by the owner", true, false},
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
        ASSERT_EQ(reponses.size(), 1);
        EXPECT_TRUE(QString::fromUtf8(TypeCorpsRepondreOrdreReseau::Lire(reponses[0].Corps).Ordre.toByteArray())
                        .contains(" Réponse forcée sur requete non autorisée"));
        EXPECT_EQ(Client->Tcp()->FluxEnCours(), 0);
    }
}

}  // namespace
