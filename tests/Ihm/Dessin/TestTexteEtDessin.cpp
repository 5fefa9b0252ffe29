// Measuring, shortening and painting helpers: the house-style button width,
// Truncate and TruncatePath, gradients placed at the painter's origin and
// never raising for a system colour, hatching, a parent's background.

#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Dessin/DessinerObjet.h"
#include "Ihm/Dessin/EcrireTexte.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/Dessin/RetaillageObjet.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPushButton>

namespace {

// A single 8-point Arial is built on the first call and shared by the truncation and drawing
// tests, so their measured widths agree.
const QFont& Police() {
    static const QFont police = PolicePoints(QStringLiteral("Arial"), 8);
    return police;
}

}  // namespace

TEST(RetaillageObjet, LargeurDesBoutonsSelonLaCharte) {
    const struct {
        int texte, bouton;
    } cas[] = {{20, 75}, {100, 130}, {0, 75}, {45, 75}, {46, 76}};
    // The button width is max(75, text + 30). From 0 to 45 pixels of text the 75 minimum applies;
    // 46 gives 76 and 100 gives 130.
    for (const auto& c : cas) EXPECT_EQ(THvRetaillageObjet::LargeurBoutonSelonCharte(c.texte), c.bouton) << c.texte;

    QPushButton bouton;
    const QString texte = QStringLiteral("Enregistrer les paramètres de sécurité");
    // With true, the button takes the 8-point Arial (11 pixels), a width from the house-style rule
    // and a fixed height of 26.
    THvRetaillageObjet::RetaillerBoutonPourTexte(bouton, texte, true);
    const int w = QFontMetrics(PolicePoints(QStringLiteral("Arial"), 8)).horizontalAdvance(texte);
    EXPECT_EQ(bouton.size(), QSize(std::max(75, w + 30), 26));
    EXPECT_EQ(bouton.font().pixelSize(), 11);
    THvRetaillageObjet::RetaillerBoutonPourTexte(bouton, QStringLiteral("OK"), false);
    // With false, the width is the bare text width in the button's own font, without the 75
    // minimum or the 30-pixel padding, while the height stays 26.
    EXPECT_EQ(bouton.width(), THvRetaillageObjet::LargeurTexteSelonPolice(bouton.font(), QStringLiteral("OK")));
    EXPECT_EQ(bouton.height(), 26);
}

TEST(RetaillageObjet, ComboALaLargeurDuTexteLePlusLarge) {
    QComboBox combo;
    combo.addItems({QStringLiteral("a"), QStringLiteral("une entrée plus longue"), QStringLiteral("b")});
    // With true, the combo gets a bold font and a height of 20. Its width is the widest entry's
    // advance plus 25, and "une entrée plus longue" is the widest of the three entries.
    THvRetaillageObjet::RetaillerComboFonctionContenu(combo, true);
    EXPECT_TRUE(combo.font().bold());
    EXPECT_EQ(combo.height(), 20);
    EXPECT_EQ(combo.width(), QFontMetrics(combo.font()).horizontalAdvance(QStringLiteral("une entrée plus longue")) + 25);
}

TEST(EcrireTexte, Truncate) {
    const QFontMetrics m(Police());
    const QString texte = QStringLiteral("Base des utilisateurs");
    const int largeur = m.horizontalAdvance(texte);
    const struct {
        QString texte;
        int taille;
        QString attendu;
    } cas[] = {
        {texte, 0, QString()},                                // no room: empty
        {texte, -5, QString()},
        {texte, largeur + 1, texte},                          // fits: unchanged
        {QString(), 10, QString()},
        {texte, 1, texte},                                    // nothing would be kept: unchanged
        {texte, m.horizontalAdvance(QStringLiteral("Base des…")) + 1, QStringLiteral("Base des…")},
    };
    // Truncate rewrites its argument in place. Room of zero or less empties the text. A text
    // narrower than the room is kept. Room too small to keep even one character before the
    // ellipsis leaves the text untouched. Room one pixel over the width of "Base des…" yields
    // exactly that.
    for (const auto& c : cas) {
        QString resultat = c.texte;
        THvEcrireTexte::Truncate(resultat, &m, c.taille, QStringLiteral("…"));
        EXPECT_EQ(resultat, c.attendu) << c.taille;
    }
    // A text exactly as wide as the room is shortened ("at least as wide").
    QString juste = texte;
    // Here the room equals the text's own width. The text counts as fitting only when it is
    // strictly narrower, so it is still shortened.
    THvEcrireTexte::Truncate(juste, &m, largeur, QStringLiteral("…"));
    EXPECT_NE(juste, texte);
    QString sansMetriques = texte;
    // With no metrics the text is unchanged even at zero room, whereas the same zero room with
    // metrics empties it. The null check therefore comes before the room rule.
    THvEcrireTexte::Truncate(sansMetriques, nullptr, 0, QStringLiteral("…"));
    EXPECT_EQ(sansMetriques, texte);
}

TEST(EcrireTexte, TruncatePath) {
    const QFontMetrics m(Police());
    // juste(t) gives one pixel more than t's width, so t fits strictly and is itself the expected
    // result.
    const auto juste = [&](const QString& t) { return m.horizontalAdvance(t) + 1; };
    const QString chemin = QStringLiteral("C:\\Program Files\\Dossier\\Sous\\fichier.txt");
    const QString reseau = QStringLiteral("\\\\serveur\\partage\\Dossier\\Sous\\fichier.txt");
    const struct {
        QString chemin;
        int taille;
        QString attendu;
    } cas[] = {
        {chemin, juste(chemin), chemin},                                      // fits
        {QStringLiteral("C:\\fichier-au-nom-long.txt"), 5, QStringLiteral("C:\\fichier-au-nom-long.txt")},
        {QStringLiteral("C:\\a\\b.txt"), 5, QStringLiteral("C:\\a\\b.txt")},   // too short around the backslashes
        {QStringLiteral("sans-barre"), 5, QStringLiteral("sans-barre")},
        // The end of the folder before the last two names becomes "...".
        {chemin, juste(QStringLiteral("C:\\Program Files\\Doss...\\Sous\\fichier.txt")),
         QStringLiteral("C:\\Program Files\\Doss...\\Sous\\fichier.txt")},
        // Then more of it, never the drive.
        {chemin, juste(QStringLiteral("C:\\...\\Sous\\fichier.txt")), QStringLiteral("C:\\...\\Sous\\fichier.txt")},
        // Then the names after the "...", until nothing is left.
        {chemin, juste(QStringLiteral("C:\\...fichier.txt")), QStringLiteral("C:\\...fichier.txt")},
        {chemin, 1, QStringLiteral("C:\\...")},
        // A network path keeps its server and share.
        {reseau, juste(QStringLiteral("\\\\serveur\\...\\Sous\\fichier.txt")),
         QStringLiteral("\\\\serveur\\...\\Sous\\fichier.txt")},
    };
    // Shortening proceeds in stages. First the tail of the folder before the last two names
    // becomes "...". Then the rest of that folder chain goes, never the drive. Then the names
    // after the "..." go, down to "C:\..." at a room of 1. Paths with too few separators are
    // returned whole.
    for (const auto& c : cas) EXPECT_EQ(THvEcrireTexte::TruncatePath(c.chemin, &m, c.taille), c.attendu) << c.taille;
    // Without metrics the path comes back unchanged.
    EXPECT_EQ(THvEcrireTexte::TruncatePath(chemin, nullptr, 1), chemin);
}

TEST(EcrireTexte, EperluettesEtCentrageTropLarge) {
    // Each "&" is doubled, so the three ampersands in "A&B && C" become six.
    EXPECT_EQ(THvEcrireTexte::DoublerEperluette(QStringLiteral("A&B && C")), QStringLiteral("A&&B &&&& C"));

    // Centred but too wide: drawn from 3 pixels in, "&" as a character.
    QImage image(60, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(Police());
        painter.setPen(Qt::black);
        // "&Enregistrer tout" in 8-point Arial is wider than the 60-pixel image, so the centring
        // is dropped and drawing starts from the left.
        THvEcrireTexte::AfficherChaineDansCanvas(painter, image.rect(), QStringLiteral("&Enregistrer tout"),
                                                 Qt::AlignHCenter | Qt::AlignVCenter);
    }
    // The loop scans columns left to right and stops at the first column holding any pixel darker
    // than mid-gray.
    int premiereColonne = -1;
    for (int x = 0; x < image.width() && premiereColonne < 0; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                premiereColonne = x;
                break;
            }
    // The range 3 to 4 allows for the first glyph's left bearing after the 3-pixel inset.
    EXPECT_GE(premiereColonne, 3);
    EXPECT_LE(premiereColonne, 4);
}

TEST(DessinerObjet, DegradeALOrigineDuContexte) {
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    {
        QPainter painter(&image);
        // 0x000000FF is red and 0x00FF0000 is blue in TColor order. The gradient fills 100 × 20
        // pixels starting at the painter's (0,0), not at the rectangle's (10,10), so columns 100
        // and beyond and row 20 stay magenta.
        THvDessinerObjet::DrawGradient(painter, QRect(10, 10, 100, 20), {0x000000FF, 0x00FF0000}, true);
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(0, 19), QColor(255, 0, 0));
    // Across 100 columns each channel moves about 2.55 per pixel. At x = 50 that gives 128 red and
    // 127 blue; at x = 99 it gives 3 red and 252 blue.
    EXPECT_EQ(image.pixelColor(50, 10), QColor(128, 0, 127));
    EXPECT_EQ(image.pixelColor(99, 0), QColor(3, 0, 252));
    EXPECT_EQ(image.pixelColor(100, 0), QColor(Qt::magenta));
    EXPECT_EQ(image.pixelColor(0, 20), QColor(Qt::magenta));

    // Three colours, vertical: vertices at 0, 10 and 20; system colours
    // resolved from the table, never refused.
    image.fill(Qt::magenta);
    {
        QPainter painter(&image);
        // The gradient runs down 20 rows through clBtnFace (0xF0F0F0) at row 0, black at row 10
        // and white at row 20. Row 19 is 9 × 25.5 = 229.5, which the test expects as 229.
        THvDessinerObjet::DrawGradient(painter, QRect(0, 0, 4, 20), {clBtnFace, 0x00000000, clWindow}, false);
    }
    EXPECT_EQ(image.pixelColor(0, 0), CouleurQt(clBtnFace));
    EXPECT_EQ(image.pixelColor(3, 10), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(3, 19), QColor(229, 229, 229));
    // The rectangle is 4 pixels wide, so column 4 is left alone.
    EXPECT_EQ(image.pixelColor(4, 0), QColor(Qt::magenta));
}

TEST(DessinerObjet, Hachures) {
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    // With 2 and 1 each row shows runs of two black pixels and one skipped pixel, a period of 3.
    // Each row shifts one pixel to the right, which gives diagonal stripes. Column 0, column 7 and
    // row 3 lie outside the rectangle and stay white.
    THvDessinerObjet::DessinerHachures(image, QRect(1, 0, 6, 3), 2, 1, 0x00000000);
    QStringList lignes;
    for (int y = 0; y < image.height(); ++y) {
        QString ligne;
        for (int x = 0; x < image.width(); ++x) ligne += image.pixelColor(x, y) == Qt::black ? u'#' : u'.';
        lignes << ligne;
    }
    EXPECT_EQ(lignes, QStringList({".#.##.#.", ".##.##..", "..##.##.", "........"}));
    // No painted run: nothing.
    QImage vide(4, 4, QImage::Format_RGB32);
    vide.fill(Qt::white);
    // With zero for both lengths nothing is drawn.
    THvDessinerObjet::DessinerHachures(vide, vide.rect(), 0, 0, 0);
    EXPECT_EQ(vide.pixelColor(0, 0), QColor(Qt::white));
}

namespace {

// The parent paints its top 10 rows blue, while its palette's window colour is green.
class TParentPeint : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(0, 0, width(), 10, Qt::blue);
    }
};

}  // namespace

TEST(DessinerObjet, FondDuParentSousLeControle) {
    TParentPeint parent;
    parent.resize(100, 50);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::green);
    parent.setPalette(palette);
    QWidget controle(&parent);
    controle.setGeometry(20, 5, 30, 20);
    // The control sits at parent y = 5, so image row 0 is parent row 5 and image row 10 is parent
    // row 15. Only with painting on does the blue band from the parent's paintEvent show at row 0;
    // otherwise only the green palette fill appears.
    for (bool peindre : {false, true}) {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        {
            QPainter painter(&image);
            THvDessinerObjet::DoTrans(painter, controle, peindre);
        }
        EXPECT_EQ(image.pixelColor(0, 10), QColor(Qt::green)) << peindre;
        EXPECT_EQ(image.pixelColor(0, 0), peindre ? QColor(Qt::blue) : QColor(Qt::green));
        EXPECT_EQ(image.pixelColor(29, 19), QColor(Qt::green));
    }
    // No parent: nothing.
    QWidget seul;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    // A widget with no parent leaves the image untouched.
    THvDessinerObjet::DoTrans(painter, seul, true);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::magenta));
}
