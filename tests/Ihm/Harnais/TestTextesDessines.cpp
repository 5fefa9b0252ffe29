// The readability tables' walker: it finds the texts a window draws, those
// painted through a control's own picture included, and reads their ink and
// background from the pixels as drawn; it tells disabled ones and leaves out
// a covered one; a dark line or mark in a pale text's box is not its ink.

#include "HarnaisIhm/TextesDessines.h"

#include "HarnaisIhm/Contraste.h"
#include "Ihm/Cases/CustomCBRB.h"
#include "Ihm/Dessin/Polices.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

void ColorerEssaiTextes(QWidget& w, QPalette::ColorRole role, const QColor& couleur) {
    QPalette palette = w.palette();
    palette.setColor(role, couleur);
    w.setPalette(palette);
}

QLabel* EtiquetteEssaiTextes(QWidget& fenetre, const QString& texte, QPoint position) {
    auto* etiquette = new QLabel(texte, &fenetre);
    etiquette->move(position);
    etiquette->adjustSize();
    return etiquette;
}

// A pale text on white with a black line drawn after it: across the whole
// control through the text's middle (a grid line), or down the ink box's
// first column beside the glyphs (a frame's edge).
class TTexteBarre : public QWidget {
public:
    static constexpr QRgb kPale = 0xFFC8C8C8;
    TTexteBarre(QWidget* parent, bool traversante) : QWidget(parent), FTraversante(traversante) {
        setFont(PolicePoints(QStringLiteral("Arial"), 10));
        resize(120, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const QPointF origine(12, 26);
        p.setPen(QColor::fromRgb(kPale));
        p.drawText(origine, Texte());
        const QRect encre = QFontMetricsF(font()).tightBoundingRect(Texte()).translated(origine).toAlignedRect();
        p.setPen(Qt::black);
        if (FTraversante)
            p.drawLine(0, encre.center().y(), width() - 1, encre.center().y());
        else
            p.drawLine(encre.left() - 1, encre.top(), encre.left() - 1, encre.bottom());
    }

public:
    QString Texte() const { return FTraversante ? QStringLiteral("Grille") : QStringLiteral("Cadre"); }

private:
    bool FTraversante;
};

const TTexteDessine* TrouverTexteDessine(const QList<TTexteDessine>& textes, const QString& texte) {
    for (const TTexteDessine& t : textes)
        if (t.Texte == texte) return &t;
    return nullptr;
}

}  // namespace

TEST(TextesDessines, PairesActifsInactifsEtCouverts) {
    QWidget fenetre;
    fenetre.resize(300, 200);
    fenetre.setAutoFillBackground(true);
    ColorerEssaiTextes(fenetre, QPalette::Window, QColor(0xFA, 0xF2, 0xFF));
    ColorerEssaiTextes(*EtiquetteEssaiTextes(fenetre, QStringLiteral("Pâle"), {10, 10}), QPalette::WindowText,
                       QColor(0xEC, 0xD8, 0xF9));
    EtiquetteEssaiTextes(fenetre, QStringLiteral("Grisé"), {10, 40})->setEnabled(false);
    auto* cache = EtiquetteEssaiTextes(fenetre, QStringLiteral("Caché"), {10, 70});
    auto* dessus = new QWidget(&fenetre);
    dessus->setGeometry(cache->geometry().adjusted(-2, -2, 2, 2));
    dessus->setAutoFillBackground(true);
    // Small white digits on a mid grey: antialiasing draws them short of the
    // pen, and that is what is read.
    auto* chiffres = EtiquetteEssaiTextes(fenetre, QStringLiteral("0"), {200, 10});
    chiffres->setFont(PolicePoints(QStringLiteral("Arial"), 8));
    chiffres->setAutoFillBackground(true);
    ColorerEssaiTextes(*chiffres, QPalette::Window, QColor(0x76, 0x76, 0x76));
    ColorerEssaiTextes(*chiffres, QPalette::WindowText, Qt::white);
    auto* caseACocher = new THvCustomCheckBox(&fenetre);
    caseACocher->SetCaption(QStringLiteral("Coché"));
    caseACocher->SetCouleurPolice(0x00FF0000);  // blue
    caseACocher->setGeometry(10, 110, 150, 20);
    fenetre.show();

    const QList<TTexteDessine> textes = TextesDessines(fenetre);
    const TTexteDessine* pale = TrouverTexteDessine(textes, QStringLiteral("Pâle"));
    ASSERT_NE(pale, nullptr);
    EXPECT_EQ(pale->Couleur, QColor(0xEC, 0xD8, 0xF9));
    EXPECT_EQ(pale->Stylo, QColor(0xEC, 0xD8, 0xF9));
    EXPECT_EQ(pale->Fond, QColor(0xFA, 0xF2, 0xFF));
    EXPECT_NEAR(pale->Rapport, 1.22, 0.01);
    EXPECT_LE(pale->Rapport, RapportContraste(pale->Stylo, pale->Fond) + 0.01);
    EXPECT_TRUE(pale->Actif);
    const TTexteDessine* grise = TrouverTexteDessine(textes, QStringLiteral("Grisé"));
    ASSERT_NE(grise, nullptr);
    EXPECT_FALSE(grise->Actif);
    EXPECT_EQ(TrouverTexteDessine(textes, QStringLiteral("Caché")), nullptr);
    const TTexteDessine* zero = TrouverTexteDessine(textes, QStringLiteral("0"));
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->Fond, QColor(0x76, 0x76, 0x76));
    EXPECT_NEAR(RapportContraste(zero->Stylo, zero->Fond), 4.54, 0.01);
    EXPECT_LT(zero->Rapport, 4.5) << DecrireTexte(*zero).toStdString();
    const TTexteDessine* coche = TrouverTexteDessine(textes, QStringLiteral("Coché"));
    ASSERT_NE(coche, nullptr);
    // Drawn into the box's own picture: the ink read is antialiased, the pen
    // is the one given.
    EXPECT_EQ(coche->Stylo, QColor(0, 0, 0xFF));
    EXPECT_EQ(coche->Fond, QColor(0xFA, 0xF2, 0xFF));
    EXPECT_GT(coche->Rapport, 0.9 * RapportContraste(coche->Stylo, coche->Fond));
}

TEST(TextesDessines, UnTraitDansLaBoiteNEstPasLEncre) {
    for (const bool traversante : {true, false}) {
        QWidget fenetre;
        fenetre.resize(200, 60);
        const auto* controle = new TTexteBarre(&fenetre, traversante);
        fenetre.show();
        SCOPED_TRACE(controle->Texte().toStdString());
        const QList<TTexteDessine> textes = TextesDessines(fenetre);
        const TTexteDessine* texte = TrouverTexteDessine(textes, controle->Texte());
        ASSERT_NE(texte, nullptr);
        EXPECT_EQ(texte->Fond, QColor(Qt::white));
        EXPECT_EQ(texte->Couleur, QColor::fromRgb(TTexteBarre::kPale)) << DecrireTexte(*texte).toStdString();
        EXPECT_LT(texte->Rapport, 2.0);
    }
}
