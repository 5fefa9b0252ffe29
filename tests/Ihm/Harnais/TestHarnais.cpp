// The harness's capture, comparison with references and answer to modal
// windows, on temporary reference and artefact folders.

#include "HarnaisIhm/ApplicationEssai.h"
#include "HarnaisIhm/Modale.h"
#include "HarnaisIhm/References.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <chrono>

namespace {

// The colour Capturer leaves wherever a mask hides the widget.
constexpr QRgb kMagentaEssai = 0xFFFF00FF;

// A widget that fills itself with one colour.
class TAplat : public QWidget {
public:
    TAplat(QColor couleur, QWidget* parent = nullptr) : QWidget(parent), FCouleur(couleur) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), FCouleur); }

private:
    QColor FCouleur;
};

// Temporary reference and artefact folders for one test, and the writing
// switch as the test sets it.
class References : public ::testing::Test {
protected:
    // Points the harness at fresh folders and keeps the previous ones for TearDown. It also clears
    // ORVO_REFERENCES_ECRIRE, so that a value set in the environment cannot turn comparisons into
    // reference writes.
    void SetUp() override {
        ASSERT_TRUE(FDossier.isValid());
        FPrecedents = DefinirDossiersHarnais({FDossier.filePath(QStringLiteral("references")),
                                              FDossier.filePath(QStringLiteral("artefacts"))});
        FEcriture = qgetenv("ORVO_REFERENCES_ECRIRE");
        qunsetenv("ORVO_REFERENCES_ECRIRE");
    }
    // Puts the folders and the variable back as they were. A null saved value means the variable
    // was unset, while an empty but set value is restored as set.
    void TearDown() override {
        DefinirDossiersHarnais(FPrecedents);
        if (FEcriture.isNull())
            qunsetenv("ORVO_REFERENCES_ECRIRE");
        else
            qputenv("ORVO_REFERENCES_ECRIRE", FEcriture);
    }

    // Writing is switched on for this one comparison only, which stores the picture as the
    // reference and passes. Clearing it again makes the later comparisons really compare.
    void Ecrire(const QImage& image, const QString& nom) {
        qputenv("ORVO_REFERENCES_ECRIRE", "1");
        EXPECT_TRUE(ComparerAReference(image, nom, TComparaison::Exacte));
        qunsetenv("ORVO_REFERENCES_ECRIRE");
    }
    // Artefacts live at artefacts/<name>.<kind>.png, with kind being actual, reference or diff.
    bool Artefact(const QString& nom, const char* sorte) const {
        return QFile::exists(FDossier.filePath(QStringLiteral("artefacts/") + nom + u'.' + QLatin1String(sorte) +
                                               QStringLiteral(".png")));
    }

    static QImage Image(int l, int h, QRgb couleur) {
        QImage image(l, h, QImage::Format_RGB32);
        image.fill(couleur);
        return image;
    }

    QTemporaryDir FDossier;
    TDossiersHarnais FPrecedents;
    QByteArray FEcriture;
};

}  // namespace

TEST(Capture, LesMasquesLaissentLeMagenta) {
    TAplat fond(Qt::white);
    fond.resize(20, 10);
    fond.setMask(QRegion(0, 0, 10, 10));
    TAplat enfant(Qt::blue, &fond);
    enfant.setGeometry(2, 2, 6, 6);
    enfant.setMask(QRegion(0, 0, 3, 6));

    // The window's mask keeps its left 10 columns, and the blue child at 2,2 keeps its left 3. So
    // (3, 3) is child pixel 1,1 and shows blue, while (6, 3) is child pixel 4,1 and lets the white
    // parent show.
    const QImage image = Capturer(fond);
    ASSERT_EQ(image.size(), QSize(20, 10));
    EXPECT_EQ(image.pixel(15, 5), kMagentaEssai);       // outside the window's mask
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));  // inside it
    EXPECT_EQ(image.pixel(3, 3), qRgb(0, 0, 255));      // the child, inside its own mask
    EXPECT_EQ(image.pixel(6, 3), qRgb(255, 255, 255));  // outside the child's mask: its parent shows
}

TEST_F(References, UneReferenceManquanteEchoueEtLaissePhoto) {
    // A missing reference fails and leaves the actual picture among the artefacts. No reference is
    // written, since writing is off.
    const auto resultat = ComparerAReference(Image(4, 4, 0xFF102030), QStringLiteral("Dossier/absente"),
                                             TComparaison::Exacte);
    EXPECT_FALSE(resultat);
    EXPECT_NE(std::string(resultat.message()).find("missing reference"), std::string::npos);
    EXPECT_TRUE(Artefact(QStringLiteral("Dossier/absente"), "actual"));
    EXPECT_FALSE(QFile::exists(FDossier.filePath(QStringLiteral("references/Dossier/absente.png"))));
}

TEST_F(References, EcriteSurDemandePuisRetrouvee) {
    const QImage image = Image(5, 3, 0xFF405060);
    Ecrire(image, QStringLiteral("ecrite"));
    EXPECT_TRUE(QFile::exists(FDossier.filePath(QStringLiteral("references/ecrite.png"))));
    EXPECT_TRUE(ComparerAReference(image, QStringLiteral("ecrite"), TComparaison::Exacte));
    // A passing comparison leaves no artefact behind.
    EXPECT_FALSE(Artefact(QStringLiteral("ecrite"), "actual"));
}

TEST_F(References, UnEcartLaisseLesTroisImages) {
    QImage image = Image(10, 10, 0xFF808080);
    Ecrire(image, QStringLiteral("ecart"));
    // One channel off by one is enough to fail an exact comparison. The diff marks that pixel in
    // pure red and leaves the others non-red.
    image.setPixel(3, 4, 0xFF818080);
    EXPECT_FALSE(ComparerAReference(image, QStringLiteral("ecart"), TComparaison::Exacte));
    for (const char* sorte : {"actual", "reference", "diff"}) EXPECT_TRUE(Artefact(QStringLiteral("ecart"), sorte));
    QImage diff(FDossier.filePath(QStringLiteral("artefacts/ecart.diff.png")));
    EXPECT_EQ(diff.pixel(3, 4), 0xFFFF0000u);
    EXPECT_NE(diff.pixel(0, 0), 0xFFFF0000u);
    // The same picture compared again passes and takes its artefacts away.
    image.setPixel(3, 4, 0xFF808080);
    EXPECT_TRUE(ComparerAReference(image, QStringLiteral("ecart"), TComparaison::Exacte));
    EXPECT_FALSE(Artefact(QStringLiteral("ecart"), "diff"));
}

TEST_F(References, ToleranceDuModeTolerant) {
    // 20 x 20 = 400 pixels: 2 may lie beyond the channel tolerance.
    const QImage reference = Image(20, 20, 0xFF808080);
    Ecrire(reference, QStringLiteral("tolerance"));
    const auto avec = [&](int pixels, int ecart) {
        QImage image = reference;
        // Pixels are changed row by row from 0,0, with only the red channel moved, by ecart.
        for (int i = 0; i < pixels; ++i) image.setPixel(i % 20, i / 20, qRgb(0x80 + ecart, 0x80, 0x80));
        return ComparerAReference(image, QStringLiteral("tolerance"), TComparaison::Tolerante);
    };
    // All 400 pixels just within kToleranceCanal pass, while one step more fails. Apart from that,
    // at most 2 of the 400 pixels may differ by any amount.
    EXPECT_TRUE(avec(400, kToleranceCanal));
    EXPECT_FALSE(avec(400, kToleranceCanal + 1));
    EXPECT_TRUE(avec(2, 100));
    EXPECT_FALSE(avec(3, 100));
    const auto exacte = [&](int ecart) {
        QImage image = reference;
        image.setPixel(0, 0, qRgb(0x80 + ecart, 0x80, 0x80));
        return ComparerAReference(image, QStringLiteral("tolerance"), TComparaison::Exacte);
    };
    // Exact mode allows no difference, not even 1 in one channel.
    EXPECT_TRUE(exacte(0));
    EXPECT_FALSE(exacte(1));
}

TEST_F(References, UneAutreTailleEchoueToujours) {
    Ecrire(Image(8, 8, 0xFF000000), QStringLiteral("taille"));
    // A different size fails even in tolerant mode, and still leaves a diff.
    EXPECT_FALSE(ComparerAReference(Image(8, 9, 0xFF000000), QStringLiteral("taille"), TComparaison::Tolerante));
    EXPECT_TRUE(Artefact(QStringLiteral("taille"), "diff"));
}

TEST_F(References, NomsRefuses) {
    // Empty names, parent steps, doubled, leading or trailing slashes and spaces are all refused,
    // with nothing written to the artefacts folder.
    for (const char* nom : {"", "../dehors", "a//b", "/absolu", "espace nom", "fin/"})
        EXPECT_FALSE(ComparerAReference(Image(1, 1, 0xFF000000), QString::fromLatin1(nom), TComparaison::Exacte))
            << nom;
    EXPECT_TRUE(QDir(FDossier.filePath(QStringLiteral("artefacts"))).isEmpty());
}

TEST(Modale, LaReponseFermeLaFenetre) {
    int resultat = -1;
    QString titreVu;
    // The first function opens a modal loop, and the second is handed that modal window. Clicking
    // its OK button accepts it, so exec returns.
    EXPECT_TRUE(RepondreAModale(
        [&] {
            QDialog dialogue;
            dialogue.setWindowTitle(QStringLiteral("Question"));
            auto* ok = new QPushButton(QStringLiteral("OK"), &dialogue);
            QObject::connect(ok, &QPushButton::clicked, &dialogue, &QDialog::accept);
            resultat = dialogue.exec();
        },
        [&](QWidget& modale) {
            titreVu = modale.windowTitle();
            modale.findChild<QPushButton*>()->click();
        }));
    EXPECT_EQ(resultat, QDialog::Accepted);
    EXPECT_EQ(titreVu, QStringLiteral("Question"));
}

TEST(Modale, LeChienDeGardeFermeUneFenetreSansReponse) {
    int resultat = -1;
    const auto echec = RepondreAModale(
        [&] {
            QDialog dialogue;
            resultat = dialogue.exec();
        },
        [](QWidget&) {}, std::chrono::milliseconds(50));
    EXPECT_FALSE(echec);
    EXPECT_NE(std::string(echec.message()).find("watchdog"), std::string::npos);
    EXPECT_EQ(resultat, QDialog::Rejected);
}

TEST(Modale, AucuneFenetreOuUneReponseQuiLeve) {
    // Opening no modal window is a failure too. An answer that throws fails with its message, and
    // the window is still closed as rejected.
    EXPECT_FALSE(RepondreAModale([] {}, [](QWidget&) {}));
    int resultat = -1;
    const auto echec = RepondreAModale(
        [&] {
            QDialog dialogue;
            resultat = dialogue.exec();
        },
        [](QWidget&) { throw std::runtime_error("bouton introuvable"); });
    EXPECT_FALSE(echec);
    EXPECT_NE(std::string(echec.message()).find("bouton introuvable"), std::string::npos);
    EXPECT_EQ(resultat, QDialog::Rejected);
}
