// The server's journal lines that outside peers cause, in the program's own
// journals.

#include "Cadre/Journaux/Journaux.h"
#include "Communication/Messages/CorpsIdentConnexion.h"

#include "EssaiTcp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using JournalServeur = EssaiServeur;

// Children refused past their intermediary's share cannot push the retained
// HTML journal out (1 MB and 10 backups): 50,000 refused announcements over
// more than eight minutes write one line a minute with the count, and the
// line written just before them is still there.
TEST_F(JournalServeur, FiftyThousandRefusedChildrenLeaveTheLineWrittenBeforeThem) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const Ref<TJournaux> journaux = CreerRef<TJournaux>(dossier.path(), Horloge);
    journaux->CreerJournalHTML();
    journaux->DeclarerCategorie(QStringLiteral("Sécurité"), QStringLiteral("Sécurité"), QString(), true, 1, 1);
    Journaux.Journaux->Suivants = journaux;
    const QString repere = QStringLiteral("Repère écrit avant les annonces");
    journaux->AjouterEvenement(QStringLiteral("Sécurité"), QStringLiteral("Informations"), repere, QString(), 1);

    BlackListage.SetLimiteNombreEnregistrementBlackList(8);  // one pair for one intermediary
    TSocketEssai* socket = Accepter(60);
    Loguer(1, GP_Razide);
    constexpr int kAnnonces = 50000, kParLot = 500;
    QByteArray lot;
    for (int i = 0; i <= kAnnonces; ++i) {
        TypeCorpsDemanderIdentConnexion demande;
        demande.IdentClient = i + 1;
        demande.AvecAdresse = true;
        demande.Adresse = TypeAdresseSocket::Depuis(AdresseSocket((10u << 24) + 1 + quint32(i), 50000));
        lot += Pair.Trame(1, CM_DEMANDER_IDENT_CONNEXION, demande.Ecrire());
        if ((i + 1) % kParLot != 0 && i != kAnnonces) continue;
        socket->Arriver(std::exchange(lot, QByteArray()));
        Executer();
        socket->Ecouler();
        socket->Ecrits.clear();
        Horloge.AvancerSecondes(5);
    }
    ASSERT_FALSE(socket->FermeParProprietaire);
    EXPECT_EQ(Serveur->ClientsConnectes().NombreArticles(), 2u);  // the first child alone

    const QStringList refus = Evenements().filter(QStringLiteral("refusée à cet intermédiaire"));
    EXPECT_GE(refus.size(), 8);
    EXPECT_LE(refus.size(), 10);
    QString retenu;
    for (const QFileInfo& fichier : QDir(dossier.filePath(QStringLiteral("JournalEvenements"))).entryInfoList(QDir::Files)) {
        QFile f(fichier.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        retenu += QString::fromUtf8(f.readAll());
    }
    EXPECT_TRUE(retenu.contains(repere));
    EXPECT_TRUE(retenu.contains(QStringLiteral("semblables non journalisées depuis la précédente")));
}

}  // namespace
