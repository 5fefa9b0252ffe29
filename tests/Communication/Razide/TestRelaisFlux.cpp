// Large replies from the data server go down to their client as a stream,
// off the event loop: the frames after one for the same client wait behind
// it, other clients' go on, and one that fails gives nothing.

#include "EssaiRelais.h"

#include "Communication/Trames/TranscodeurFlux.h"

namespace {

using RelaisFlux = EssaiRelais;

// A reply carrying an order of that many bytes, as compressible as a reply.
QByteArray ReponseFlux(qsizetype taille) {
    QByteArray octets(taille, Qt::Uninitialized);
    quint32 x = 7;
    for (qsizetype i = 0; i < taille; ++i) {
        x = x * 1103515245u + 12345u;
        octets[i] = i % 8 < 2 ? char(x >> 24) : "semaine"[i % 8 - 1];
    }
    TypeCorpsRepondreOrdreReseau reponse;
    reponse.NomClasse = QStringLiteral("TOrdreEssai");
    reponse.Ordre = octets;
    return reponse.Ecrire();
}

// The messages written to a socket, read with the largest bodies allowed.
QList<TypeMessageTraite> LusFlux(TSocketEssai& socket) {
    THoteEssai hote;
    TCodecTrames codec(hote);
    codec.EnregistrerOrdre(CM_REPONDRE_OrdreReseau, hote.Traitement());
    const Ref<TBufferDynamique> tampon = CreerRef<TBufferDynamique>();
    tampon->Put(socket.Ecrits);
    TypeContexteReception contexte;
    contexte.TailleMaxCorps = kTailleMaxTrame;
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

}  // namespace
