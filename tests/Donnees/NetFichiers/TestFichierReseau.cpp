// The open physical file: its sharing modes, the bounded retry, safe
// re-creation, whole rewrites and appends that fail part-way.

#include "Donnees/NetFichiers/FichiersEssai.h"
#include "Donnees/NetFichiers/FichierReseau.h"
#include "Donnees/NetFichiers/ProcessusEnfant.h"

#include <QTemporaryDir>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder holding base.essai with the seven bytes "contenu".
// Openings therefore find an existing file unless a test removes it first.
class FichierReseau : public ::testing::Test {
protected:
    void SetUp() override {
        // If the temporary folder could not be made, Chemin would point nowhere, so the test stops
        // here before any opening is tried.
        ASSERT_TRUE(FDossier.isValid());
        Chemin = FDossier.filePath(QStringLiteral("base.essai"));
        QFile fichier(Chemin);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        // The seven bytes "contenu" are the content that AjoutCoupeALaFinPrecedente expects to get
        // back after a failed append.
        fichier.write("contenu");
    }

    // The constructor opens the file, so a refusal shows up here as an exception such as
    // EFichierVerrouille or EFCreateError, not as a status. The tests replace the empty option
    // braces with three or four booleans.
    Possede<TFichierReseau> Ouvrir(TypeModeOuvertureFichier mode, TypeOptionsOuverture options = {},
                                   TypeAttenteOuverture attente = {}) {
        return Possede<TFichierReseau>(new TFichierReseau(Chemin, mode, options, attente));
    }

    QTemporaryDir FDossier;
    QString Chemin;
};

// The order of this list matches the indexing of kAdmis, so kModes[i] picks the row and kModes[j]
// the column.
const TypeModeOuvertureFichier kModes[] = {GOF_Aucun, GOF_LectureSeule, GOF_LectureEcriture,
                                           GOF_LectureEcritureExclusive, GOF_LectureSeuleExclusive};
// Which second opening each first one lets in, as sharing modes say: kAdmis[premier][second].
const bool kAdmis[5][5] = {
    {true, true, false, false, true},    // GOF_Aucun
    {true, true, true, false, true},     // GOF_LectureSeule
    {false, true, false, false, false},  // GOF_LectureEcriture
    {false, false, false, false, false}, // GOF_LectureEcritureExclusive
    {true, true, false, false, true},    // GOF_LectureSeuleExclusive
};

// Every ordered pair of modes is tried in one process. The first opening is held while the second
// is attempted, and a second opening that succeeds is dropped at once. Each pair therefore starts
// with only the first opening holding the file.
TEST_F(FichierReseau, ModesDePartage) {
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            SCOPED_TRACE(testing::Message() << "premier " << i << ", second " << j);
            // premier lives for one inner iteration only. Releasing it at the end of the loop body
            // lets the next pair start on a file nobody holds.
            Possede<TFichierReseau> premier = Ouvrir(kModes[i]);
            bool ouvert = true;
            try {
                // The returned temporary is destroyed at the end of this statement, which releases
                // an admitted second opening before the next pair.
                Ouvrir(kModes[j]);
            } catch (const EFichierVerrouille&) {
                ouvert = false;
            }
            // Worked example: with i = 2 (GOF_LectureEcriture) and j = 1 (GOF_LectureSeule),
            // kAdmis[2][1] is true, so a reader joins a writer. With j = 2 the answer is false, so
            // a second writer is refused.
            EXPECT_EQ(ouvert, kAdmis[i][j]);
        }
}

// The modes hold between processes after saves, whoever made them: the
// holder itself, a writer it lets in, or a process before it.
TEST_F(FichierReseau, ModesDePartageEntreProcessusApresDesEnregistrements) {
    // 0 saved, 1 refused by a lock, 2 any other failure.
    const auto essayer = [this](TypeModeOuvertureFichier mode, qint32 enregistrements) {
        // The child is a forked copy of the parent's memory, so the references to mode and
        // enregistrements stay valid there. The locks are therefore checked between two processes,
        // not within one.
        TProcessusEnfant enfant([&](int) {
            try {
                Possede<TFichierReseau> fichier = Ouvrir(mode);
                for (qint32 i = 0; i < enregistrements; ++i) {
                    TMemoryStream contenu;
                    contenu.WriteBuffer("enfant", 6);
                    // Each Remplacer rewrites the whole file while the opening is held. Saving
                    // twice checks that the opening's locks carry over to the file that replaced
                    // the old one.
                    fichier->Remplacer(contenu);
                }
                return 0;
            } catch (const EFichierVerrouille&) {
                return 1;
            } catch (...) {
                return 2;
            }
        });
        // The child's exit code is the verdict: 0, 1 or 2 as set above. A child killed by its
        // alarm gives a negative signal number, which matches none of the expected values.
        return enfant.Attendre();
    };
    const auto remplacer = [](TFichierReseau& fichier) {
        TMemoryStream contenu;
        contenu.WriteBuffer("parent", 6);
        fichier.Remplacer(contenu);
    };
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            SCOPED_TRACE(testing::Message() << "premier " << i << ", second " << j);
            // Before each pair, a child writer saves twice and exits, so the file on disk was last
            // made by another process. This must succeed because nothing holds the file at that
            // point.
            ASSERT_EQ(essayer(GOF_LectureEcriture, 2), 0);
            Possede<TFichierReseau> premier = Ouvrir(kModes[i]);
            // If the first opening writes, it saves twice itself. If it is a non-writing opening
            // that lets a writer in (kAdmis[i][2]), a child saves twice under it. Any other first
            // opening saves nothing.
            if (kModes[i] == GOF_LectureEcriture || kModes[i] == GOF_LectureEcritureExclusive) {
                remplacer(*premier);
                remplacer(*premier);
            } else if (kAdmis[i][2]) {
                EXPECT_EQ(essayer(GOF_LectureEcriture, 2), 0);
            }
            // With zero saves the child only opens the file. For example, row 3 (exclusive
            // read-write) refuses every j, so the child returns 1 throughout that row.
            EXPECT_EQ(essayer(kModes[j], 0), kAdmis[i][j] ? 0 : 1);
        }
}

// Between refused attempts the opening calls attente.Patienter with a pause of 100 ms, then tries
// again.
TEST_F(FichierReseau, AttenteBorneeJusquALaFermetureDuPremier) {
    Possede<TFichierReseau> premier = Ouvrir(GOF_LectureEcritureExclusive);
    qint32 pauses = 0;
    TypeAttenteOuverture attente;
    attente.Essais = 5;
    attente.Patienter = [&](qint32 pauseMs) {
        EXPECT_EQ(pauseMs, 100);
        // Releasing the holder during the third pause lets the attempt after it succeed, so
        // exactly three pauses are counted.
        if (++pauses == 3) premier.reset();
    };
    // The third option is set here, together with attente, just as in the refused case below.
    Possede<TFichierReseau> second = Ouvrir(GOF_LectureEcritureExclusive, {false, false, true}, attente);
    EXPECT_EQ(pauses, 3);
    EXPECT_EQ(second->Mode(), GOF_LectureEcritureExclusive);

    // Held for good: refused after the attempts given, no more.
    pauses = 0;
    attente.Patienter = [&](qint32) { ++pauses; };
    // second now holds the file exclusively, so every attempt is refused. The number of pauses
    // equals Essais (5), and then EFichierVerrouille is raised.
    EXPECT_THROW(Ouvrir(GOF_LectureEcriture, {false, false, true}, attente), EFichierVerrouille);
    EXPECT_EQ(pauses, 5);
}

TEST_F(FichierReseau, AbsentSansCreationRefuse) {
    // With the file removed and the creation option not set, a read-write opening raises
    // EFCreateError, whose message carries the path.
    QFile::remove(Chemin);
    try {
        Ouvrir(GOF_LectureEcriture);
        FAIL();
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Impossible de créer le fichier %1").arg(Chemin));
    }
    // With the first option set, the missing file is created empty, so its size is 0.
    Possede<TFichierReseau> cree = Ouvrir(GOF_LectureEcriture, {true, false, false});
    EXPECT_EQ(cree->Flux().Size(), 0);
}

TEST_F(FichierReseau, RecreationSansCopieLaissee) {
    {
        // With the first two options set, the existing "contenu" is replaced by an empty file when
        // it is opened. The listing afterwards shows that no other file is left beside it.
        Possede<TFichierReseau> fichier = Ouvrir(GOF_LectureEcriture, {true, true, false});
        EXPECT_EQ(fichier->Flux().Size(), 0);
    }
    EXPECT_EQ(Entrees(FDossier.path()), QStringList{QStringLiteral("base.essai")});

    // A file held by another opening is not taken from it: its content stays.
    QFile fichier(Chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("ancien");
    fichier.close();
    // This read-only opening is held while the re-creating exclusive opening is refused. The file
    // keeps "ancien", and the folder gains no file.
    Possede<TFichierReseau> autre = Ouvrir(GOF_LectureSeule);
    EXPECT_THROW(Ouvrir(GOF_LectureEcritureExclusive, {true, true, false}), EFichierVerrouille);
    EXPECT_EQ(LireOctets(Chemin), QByteArray("ancien"));
    EXPECT_EQ(Entrees(FDossier.path()), QStringList{QStringLiteral("base.essai")});
}

// Remplacer takes the whole stream as the new content. Either all of it lands, or the previous
// content stays.
TEST_F(FichierReseau, RemplacementEntierOuRien) {
    Possede<TFichierReseau> fichier = Ouvrir(GOF_LectureEcriture);
    TMemoryStream nouveau;
    nouveau.WriteBuffer("nouveau contenu", 15);
    fichier->Remplacer(nouveau);
    // The 15 bytes read back exactly, and the opening stays valid on the new file.
    EXPECT_EQ(LireOctets(Chemin), QByteArray("nouveau contenu"));
    EXPECT_TRUE(fichier->EstValide());
    // The new file keeps the opening's locks.
    EXPECT_THROW(Ouvrir(GOF_Aucun), EFichierVerrouille);

    TMemoryStream tropGrand;
    const QByteArray octets(4096, 'x');
    tropGrand.WriteBuffer(octets.constData(), octets.size());
    {
        // A limit of 1024 bytes, below the 4096 to write, makes the write fail as on a full disk.
        // The limit is lifted at the end of this block so later steps write normally.
        const TLimiteTailleFichiers limite(1024);
        EXPECT_THROW(fichier->Remplacer(tropGrand), EWriteError);
    }
    // After the failure the previous 15 bytes are still there, no extra file remains in the
    // folder, and the opening is still valid.
    EXPECT_EQ(LireOctets(Chemin), QByteArray("nouveau contenu"));
    EXPECT_EQ(Entrees(FDossier.path()), QStringList{QStringLiteral("base.essai")});
    EXPECT_TRUE(fichier->EstValide());

    // A read-only opening rewrites nothing.
    Possede<TFichierReseau> lecteur = Ouvrir(GOF_LectureSeule);
    // A read-only opening refuses a rewrite with EWriteError.
    EXPECT_THROW(lecteur->Remplacer(nouveau), EWriteError);
}

// A save keeps the mode of the file it replaces; a file made private is
// its owner's alone, and so is its lock file.
TEST_F(FichierReseau, LesDroitsDuFichierSuiventSesEnregistrements) {
    // Reads the permission bits through stat, masked with 07777. A failed stat gives mode_t(-1),
    // so a missing file never matches an expected mode.
    const auto droits = [](const QString& chemin) {
        struct stat info {};
        return ::stat(QFile::encodeName(chemin).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
    };
    // For each mode set on the file, a Remplacer through an opening and the static EcrireAtomique
    // must both leave that mode unchanged.
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0604), mode_t(0664)}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(QFile::encodeName(Chemin).constData(), mode), 0);
        Possede<TFichierReseau> fichier = Ouvrir(GOF_LectureEcriture);
        TMemoryStream contenu;
        contenu.WriteBuffer("suite", 5);
        fichier->Remplacer(contenu);
        EXPECT_EQ(droits(Chemin), mode);
        TFichierReseau::EcrireAtomique(Chemin, contenu);
        EXPECT_EQ(droits(Chemin), mode);
    }

    const QString prive = FDossier.filePath(QStringLiteral("prive.essai"));
    // The fourth option makes a new file private: both the file and its lock file at CheminVerrou
    // get 0600.
    Possede<TFichierReseau> cree(new TFichierReseau(prive, GOF_LectureEcriture, {true, false, false, true}));
    EXPECT_EQ(droits(prive), mode_t(0600));
    EXPECT_EQ(droits(TFichierReseau::CheminVerrou(prive)), mode_t(0600));
    TMemoryStream contenu;
    contenu.WriteBuffer("secret", 6);
    const QString copie = FDossier.filePath(QStringLiteral("copie.essai"));
    // With true as the third argument, EcrireAtomique gives the new file the private mode 0600 as
    // well.
    TFichierReseau::EcrireAtomique(copie, contenu, true);
    EXPECT_EQ(droits(copie), mode_t(0600));
}

TEST_F(FichierReseau, AjoutCoupeALaFinPrecedente) {
    Possede<TFichierReseau> fichier = Ouvrir(GOF_LectureEcriture);
    TMemoryStream ajout;
    const QByteArray octets(200, 'y');
    ajout.WriteBuffer(octets.constData(), octets.size());
    {
        // The file has 7 bytes and the append adds 200, against a limit of 100. The append cannot
        // finish, raises EWriteError, and the file must read "contenu" again, with no partial
        // tail.
        const TLimiteTailleFichiers limite(100);
        EXPECT_THROW(fichier->Ajouter(ajout), EWriteError);
    }
    EXPECT_EQ(LireOctets(Chemin), QByteArray("contenu"));
    // Once the limit is lifted, the same append goes through whole, giving the 7 bytes followed by
    // the 200.
    fichier->Ajouter(ajout);
    EXPECT_EQ(LireOctets(Chemin), QByteArray("contenu") + octets);
}

// EstValide follows the file on disk: once the file is removed behind the opening, it reports
// false.
TEST_F(FichierReseau, FichierRemplaceParAilleursInvalide) {
    Possede<TFichierReseau> fichier = Ouvrir(GOF_LectureSeule);
    EXPECT_TRUE(fichier->EstValide());
    QFile::remove(Chemin);
    EXPECT_FALSE(fichier->EstValide());
}

}  // namespace
