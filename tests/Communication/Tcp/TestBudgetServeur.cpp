#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Objets/Serialisation/BinaryFormatter.h"

#include "EssaiTcp.h"

#include <QRandomGenerator>

#include <map>

namespace {

using BudgetServeur = EssaiServeur;

constexpr qint64 kBorne = 1024 * 1024;
constexpr qsizetype kTailleReponse = 16 * 1024;

// An awaited order of `taille` bytes, as a client sends it.
QByteArray OrdreAttendu(qsizetype taille = 0) {
    const Possede<TBinaryFormatter> ecriture(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception));
    ecriture->WriteString(QStringLiteral("TOrdreEssai"));
    ecriture->WriteBoolean(true);
    QByteArray ordre = static_cast<TMemoryStream*>(ecriture->GetStream())->Bytes();
    // Bytes that do not compress: the frame is as large on the wire.
    QRandomGenerator graine(45);
    for (qsizetype i = 0; i < taille; i += 4) {
        const quint32 mot = graine.generate();
        ordre.append(reinterpret_cast<const char*>(&mot), qMin<qsizetype>(4, taille - i));
    }
    TypeCorpsEnvoyerOrdreReseau corps;
    corps.Destination = {0, GE_Unique};
    corps.NomClasse = QStringLiteral("TOrdre");
    corps.Ordre = ordre;
    return corps.Ecrire();
}

// Announced sizes, slow senders and clients that do not read, together,
// against a budget of 1 MiB, while one user is served: the budget's own
// count never passes its bound, and nothing is lost once they let go.
TEST_F(BudgetServeur, AnnouncedSizesSlowSendersAndNonReadingClientsKeepTheServerUnderItsBudgetWhileAUserIsServed) {
    TBudgetMemoire& budget = *Serveur->Budget();
    budget.DefinirBorne(kBorne);
    Serveur->SurTraitementOrdreReseauAutorise = [](qint32, const QString&, qint32, qint32) { return true; };
    std::map<qint32, int> servis;
    Serveur->SurOrdreReseau = [&](TCommunicationIp&, const sockaddr_in&, const TypeCorpsEnvoyerOrdreReseau& requete) {
        const TypeInfosEchange& infos = requete.Destination;
        ++servis[infos.IdentConnexion];
        Serveur->RepondreOrdreReseau(Serveur->DestinationUnique(infos.IdentConnexion), QStringLiteral("TOrdreEssai"),
                                     QByteArray(kTailleReponse, 'r'));
    };
    std::vector<TSocketEssai*> liens;
    const auto accepter = [&] {
        TSocketEssai* socket = Accepter(quint8(liens.size() + 1));
        liens.push_back(socket);
        Loguer(qint32(liens.size()), GP_Client);
        return socket;
    };
    const QByteArray petit = Pair.Trame(0, CM_ENVOYER_OrdreReseau, OrdreAttendu());

    // Three links announce frames twice the budget and send most of them.
    const QByteArray gros = Pair.Trame(0, CM_ENVOYER_OrdreReseau, OrdreAttendu(2 * kBorne));
    std::vector<TSocketEssai*> annonceurs;
    for (int i = 0; i < 3; ++i) {
        annonceurs.push_back(accepter());
        annonceurs.back()->Arriver(gros.first(gros.size() * 3 / 4));
    }
    // Twenty links send a frame a few bytes at a time.
    std::vector<TSocketEssai*> lents;
    for (int i = 0; i < 20; ++i) lents.push_back(accepter());
    // Five links ask for replies they never read.
    std::vector<TSocketEssai*> muets;
    for (int i = 0; i < 5; ++i) {
        muets.push_back(accepter());
        muets.back()->Capacite = 0;
        QByteArray lot;
        for (int j = 0; j < 40; ++j) lot += petit;
        muets.back()->Arriver(lot);
    }
    Executer();

    TSocketEssai* utilisateur = accepter();
    const qint32 identUtilisateur = qint32(liens.size());
    const int tours = 20;
    for (int tour = 0; tour < tours; ++tour) {
        for (TSocketEssai* lent : lents) lent->Arriver(petit.mid(tour * 3, 3));
        utilisateur->Arriver(petit);
        Executer();
        utilisateur->Ecouler();
        Executer();
        ASSERT_LE(budget.TotalMax(), budget.Borne());
    }
    EXPECT_EQ(servis[identUtilisateur], tours);
    EXPECT_EQ(Pair.Lire(*utilisateur).size(), tours);
    // The pressure was real: the announcers' sockets stopped reading.
    EXPECT_GT(budget.TotalMax(), budget.MarqueHaute());
    int retenus = 0;
    for (TSocketEssai* annonceur : annonceurs) retenus += annonceur->LectureSuspendue();
    EXPECT_GT(retenus, 0);

    // The announcers go, the silent ones read at last: everything is served.
    for (TSocketEssai* annonceur : annonceurs) annonceur->FermerParPair();
    for (int i = 0; i < 200; ++i) {
        for (TSocketEssai* muet : muets) {
            muet->Capacite = std::numeric_limits<qint64>::max();
            muet->Ecouler();
        }
        Executer();
    }
    for (TSocketEssai* muet : muets) {
        EXPECT_FALSE(muet->FermeParProprietaire);
        EXPECT_EQ(muet->OctetsEnAttente(), 0);
        EXPECT_EQ(Pair.Lire(*muet).size(), 40);
    }
    EXPECT_LE(budget.TotalMax(), budget.Borne());
}

}  // namespace
