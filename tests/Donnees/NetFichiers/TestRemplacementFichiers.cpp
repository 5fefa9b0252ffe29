// A save of two files made whole: a process killed at each of its write
// points leaves the two old files or the two new ones, once the next opening
// has finished or cleared what it left; a save still running is left alone.

#include "Donnees/NetFichiers/FichiersEssai.h"
#include "Donnees/NetFichiers/ProcessusEnfant.h"
#include "Donnees/NetFichiers/RemplacementFichiers.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RemplacementFichiers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDossier.isValid());
        Ecrire(Principal, "ancien principal");
        Ecrire(Second, "ancien second");
    }
    void TearDown() override { TFichierReseau::SetPointEcriture({}); }

    static void Ecrire(const QString& chemin, const QByteArray& octets) {
        QFile fichier(chemin);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fichier.write(octets);
    }

    // Both files saved with new contents, in one save.
    void Sauver() {
        TFichierReseau principal(Principal, GOF_LectureEcriture, {});
        TFichierReseau second(Second, GOF_LectureEcriture, {});
        TRemplacementFichiers remplacement(Principal);
        TMemoryStream a;
        a.WriteBuffer("nouveau principal", 17);
        TMemoryStream b;
        b.WriteBuffer("nouveau second", 14);
        remplacement.Preparer(principal, a);
        remplacement.Preparer(second, b);
        remplacement.Valider();
        EXPECT_EQ(LireOctets(Principal), QByteArray("nouveau principal"));
    }

    QTemporaryDir FDossier;
    QString Principal = FDossier.filePath(QStringLiteral("Base.essai"));
    QString Second = FDossier.filePath(QStringLiteral("Base.sal"));
};

TEST_F(RemplacementFichiers, CoupeeNImporteOuAnciensOuNouveaux) {
    qint32 points = 0;
    TFichierReseau::SetPointEcriture([&] { ++points; });
    Sauver();
    TFichierReseau::SetPointEcriture({});
    ASSERT_GT(points, 4);

    QSet<QByteArray> vus;
    for (qint32 arret = 1; arret <= points; ++arret) {
        SCOPED_TRACE(arret);
        Ecrire(Principal, "ancien principal");
        Ecrire(Second, "ancien second");
        TProcessusEnfant enfant([&](int) {
            qint32 compte = 0;
            TFichierReseau::SetPointEcriture([&] {
                if (++compte == arret) ::raise(SIGKILL);
            });
            Sauver();
            return 0;
        });
        EXPECT_EQ(enfant.Attendre(), -SIGKILL);
        {
            const TDescripteurFichier lecture = TRemplacementFichiers::Reprendre(Principal);
            EXPECT_TRUE(lecture.Valide());
        }
        const QByteArray etat = LireOctets(Principal) + " / " + LireOctets(Second);
        EXPECT_TRUE(etat == "ancien principal / ancien second" || etat == "nouveau principal / nouveau second")
            << etat.toStdString();
        vus << etat;
        EXPECT_EQ(Entrees(FDossier.path()), QStringList({"Base.essai", "Base.sal"}));
    }
    EXPECT_EQ(vus.size(), 2);
}

// What another save holds is not touched, and a list that is not whole is
// not followed; the new files of another base stay.
TEST_F(RemplacementFichiers, UnEnregistrementVivantEtLesFichiersDAutresBasesRestent) {
    const QString autre = FDossier.filePath(QStringLiteral("Autre.essai.{2E0F6C1A-52B8-4B0C-9C6B-0D6C2C1E3F4A}.tmp"));
    Ecrire(autre, "autre");
    {
        TFichierReseau principal(Principal, GOF_LectureEcriture, {});
        TRemplacementFichiers remplacement(Principal);
        TMemoryStream a;
        a.WriteBuffer("nouveau", 7);
        remplacement.Preparer(principal, a);
        const QStringList pendant = Entrees(FDossier.path());
        TypeAttenteOuverture sansAttente;
        sansAttente.Essais = 0;
        EXPECT_FALSE(TRemplacementFichiers::Reprendre(Principal, sansAttente).Valide());
        EXPECT_EQ(Entrees(FDossier.path()), pendant);
        EXPECT_THROW(TRemplacementFichiers(Principal, sansAttente), EWriteError);
    }
    EXPECT_EQ(LireOctets(Principal), QByteArray("ancien principal"));  // never validated

    // A list naming files elsewhere is not one this program wrote.
    Ecrire(TRemplacementFichiers::CheminListe(Principal), "REMPLACEMENT 1\n../x.{2E0F6C1A-52B8-4B0C-9C6B-0D6C2C1E3F4A}.tmp\t../x\n");
    EXPECT_TRUE(TRemplacementFichiers::Reprendre(Principal).Valide());
    EXPECT_EQ(Entrees(FDossier.path()), QStringList({"Autre.essai.{2E0F6C1A-52B8-4B0C-9C6B-0D6C2C1E3F4A}.tmp",
                                                      "Base.essai", "Base.sal"}));
}

}  // namespace
