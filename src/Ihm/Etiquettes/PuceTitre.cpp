/*
 * Paints a section title off-screen: a bullet centred on the caption's bottom line, the caption,
 * an optional second picture and a rule, laid out left to right or mirrored. While VertAutoSize is
 * on, the height follows the contents and is recomputed when the bullet, the second picture or the
 * font changes. The bullet's size and picture come through virtual methods, which the skinned
 * title overrides to cut its bullet from the skin element "puce". It looks for that element before
 * each paint.
 */
#include "Ihm/Etiquettes/PuceTitre.h"

#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Dessin/DessinerObjet.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// The middle colour of the predefined set kJeuSouris. It gives the rule's first colour and the
// fill of the skinned title's fallback bullet.
TColor CouleurSouris() { return JeuxCouleursPredefinis()[kJeuSouris].CouleurMoyen1; }

}  // namespace

// The height is fixed at once because VertAutoSize starts on. Here the virtual size methods still
// resolve to this class and read the empty picture.
THvCustomPuceTitre::THvCustomPuceTitre(QWidget* parent)
    : QWidget(parent), FCouleurTrait(CouleurSouris()), FColor(clWindow) {
    setFont(PolicePoints(QStringLiteral("Arial"), 8));
    AjusterHauteur();
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
}

void THvCustomPuceTitre::SetCaption(const QString& libelle) {
    FCaption = libelle;
    update();
}

void THvCustomPuceTitre::SetVertAutoSize(bool automatique) {
    FVertAutoSize = automatique;
    AjusterHauteur();
    update();
}

void THvCustomPuceTitre::SetCouleurTrait(TColor couleur) {
    FCouleurTrait = couleur;
    update();
}

void THvCustomPuceTitre::SetLargeurTrait(int largeur) {
    FLargeurTrait = largeur;
    update();
}

void THvCustomPuceTitre::SetColor(TColor couleur) {
    FColor = couleur;
    update();
}

void THvCustomPuceTitre::SetTransparent(bool transparent) {
    FTransparent = transparent;
    update();
}

void THvCustomPuceTitre::SetPicture(const QImage& image) {
    FPicture = image;
    AjusterHauteur();
    update();
}

void THvCustomPuceTitre::SetSecondeImage(const std::optional<QImage>& image) {
    FSecondeImage = image;
    AjusterHauteur();
    update();
}

int THvCustomPuceTitre::LargeurPuce() { return FPicture.width(); }
int THvCustomPuceTitre::HauteurPuce() { return FPicture.height(); }
QImage THvCustomPuceTitre::GraphiquePuce() { return FPicture; }

// Example: a bullet 8 high, a 14-pixel line and a 16-pixel second picture give 16 + 3 = 19.
int THvCustomPuceTitre::HauteurAutomatique() {
    const int ligne = QFontMetrics(font()).height();
    const int seconde = FSecondeImage ? FSecondeImage->height() : 0;
    return std::max({HauteurPuce(), ligne, seconde}) + 3;
}

// The size methods are virtual and non-const, hence the cast. Example: a bullet 8 wide + 6, a
// caption 50 wide, a second picture 16 wide + 4, plus 40, gives 124.
QSize THvCustomPuceTitre::sizeHint() const {
    auto* moi = const_cast<THvCustomPuceTitre*>(this);
    const int seconde = FSecondeImage ? FSecondeImage->width() + 4 : 0;
    const int largeur = moi->LargeurPuce() + 6 + QFontMetrics(font()).horizontalAdvance(FCaption) + seconde + 40;
    return {largeur, FVertAutoSize ? moi->HauteurAutomatique() : height()};
}

// Turning VertAutoSize off lifts both bounds, so the height stays at its last value but is free to
// change.
void THvCustomPuceTitre::AjusterHauteur() {
    // Held as the fixed height, so that a resize or a layout keeps it.
    if (FVertAutoSize)
        setFixedHeight(HauteurAutomatique());
    else
        setMinimumHeight(0), setMaximumHeight(QWIDGETSIZE_MAX);
}

void THvCustomPuceTitre::changeEvent(QEvent* evenement) {
    QWidget::changeEvent(evenement);
    if (evenement->type() == QEvent::FontChange) AjusterHauteur();
}

// AvantPeinture comes first so the skinned title has its element before any size is read; a widget
// with no area paints nothing.
void THvCustomPuceTitre::paintEvent(QPaintEvent*) {
    AvantPeinture();
    if (width() <= 0 || height() <= 0) return;
    // Drawn off-screen, then copied.
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        Dessiner(painter);
    }
    QPainter(this).drawImage(0, 0, image);
}

void THvCustomPuceTitre::Dessiner(QPainter& painter) {
    painter.setFont(font());
    const QFontMetrics metriques(font());
    const int w = width();
    const int h = height();
    const int ligne = metriques.height();
    const int largeurTexte = metriques.horizontalAdvance(FCaption);
    // y is the middle of the bottom line of text, where the bullet and the second picture are
    // centred.
    const int y = h - ligne / 2;
    const int lp = LargeurPuce();
    const int hp = HauteurPuce();
    const int seconde = FSecondeImage ? FSecondeImage->width() : 0;
    const bool miroir = layoutDirection() == Qt::RightToLeft;

    // Rectangles as (left, top, right, bottom), right and bottom past the edge.
    QRect puce, texte;
    int xSeconde = 0, traitDe = 0, traitA = 0;
    if (!miroir) {
        // Example, left to right, with a bullet 8 wide and a caption 50 wide: the bullet box is 14
        // wide, 6 of it gap. The caption then spans 14 to 63 and a 16-wide second picture starts
        // at 68. The rule runs from 86 to the right edge.
        puce = QRect(QPoint(0, y - hp / 2), QPoint(lp + 6 - 1, y + hp / 2 - 1));
        texte = QRect(puce.left() + puce.width(), h - ligne, largeurTexte, ligne);
        const int finTexte = texte.left() + texte.width();
        xSeconde = finTexte + 4;
        traitDe = (FSecondeImage ? xSeconde + seconde : finTexte) + 2;
        traitA = w;
    } else {
        // When mirrored, the bullet box leaves the last column free and the caption sits to its
        // left, clamped at 0. The second picture goes 4 further left, and the rule starts at 0.
        puce = QRect(QPoint(w - lp - 6, y - hp / 2), QPoint(w - 1 - 1, y + hp / 2 - 1));
        const int gaucheTexte = std::max(0, puce.left() - largeurTexte);
        texte = QRect(gaucheTexte, h - ligne, puce.left() - gaucheTexte, ligne);
        xSeconde = std::max(0, texte.left() - seconde - 4);
        traitDe = 0;
        traitA = FSecondeImage ? xSeconde - 2 : texte.left() - 5;
    }

    if (FTransparent)
        THvDessinerObjet::DoTrans(painter, *this, true);
    else
        painter.fillRect(rect(), CouleurQt(FColor));
    const QImage graphique = GraphiquePuce();
    if (!graphique.isNull()) painter.drawImage(puce.topLeft(), graphique);
    if (FSecondeImage)
        painter.drawImage(xSeconde, y - FSecondeImage->height() / 2, *FSecondeImage);
    // The rule is FLargeurTrait rows thick, with its bottom 3 pixels above the widget's bottom
    // edge. For example, h 20 and width 1 give row 16. It is skipped when no room is left.
    if (FLargeurTrait > 0 && traitA > traitDe)
        painter.fillRect(QRect(QPoint(traitDe, h - FLargeurTrait - 3), QPoint(traitA - 1, h - 3 - 1)),
                         CouleurQt(FCouleurTrait));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(texte, Qt::AlignBottom | Qt::TextSingleLine | Qt::AlignAbsolute | (miroir ? Qt::AlignRight : Qt::AlignLeft), FCaption);
}

// Skin data initialisation calls InitialiserSkin. The height is adjusted again because the base
// constructor could only use the base size methods.
THvSkinPuceTitre::THvSkinPuceTitre(QWidget* parent) : THvCustomPuceTitre(parent), TAvecSkinnable(this) {
    SetOnInitialiseSkinData([this](THvbsSkinData* skinData) { InitialiserSkin(skinData); });
    AjusterHauteur();
}

// Once the element is found, its index is kept. Without loaded skin data the index stays -1 and
// the search runs again at the next call. The first element named "puce" wins, and an image index
// out of range leaves no skin picture.
void THvSkinPuceTitre::ChercherElement() {
    if (FIndexElement >= 0) return;
    THvbsSkinData* skin = GetHvSkinData();
    if (!skin || !skin->SkinCharge()) return;
    const auto& elements = skin->Elements();
    for (int i = 0; i < elements.size(); ++i) {
        if (elements[i].Nom != QStringLiteral("puce")) continue;
        FIndexElement = i;
        FSource = elements[i].Zone(QStringLiteral("normal"));
        FCouleurTransparente = 0x00FF00FF;  // the skin's pictures: magenta stands for transparent
        const qint32 image = elements[i].Image;
        FImageSkin = image >= 0 && image < skin->Images().size() ? skin->Images()[image] : QImage();
        return;
    }
}

void THvSkinPuceTitre::AvantPeinture() {
    Skinnable().InitSiNecessaire();
    ChercherElement();
}

int THvSkinPuceTitre::LargeurPuce() {
    ChercherElement();
    return FIndexElement < 0 ? kTaillePuceSansElement : FSource.width();
}

int THvSkinPuceTitre::HauteurPuce() {
    ChercherElement();
    return FIndexElement < 0 ? kTaillePuceSansElement : FSource.height();
}

// The picture is rebuilt on each call and kept in FPicture. Without a usable skin picture it is a
// filled ellipse in CouleurSouris. Otherwise each source pixel is copied opaque, except those
// matching FCouleurTransparente, which stay transparent; when that colour is 0, every pixel is
// copied.
QImage THvSkinPuceTitre::GraphiquePuce() {
    ChercherElement();
    QImage puce(LargeurPuce(), HauteurPuce(), QImage::Format_ARGB32_Premultiplied);
    if (puce.isNull()) return puce;
    puce.fill(Qt::transparent);
    if (FIndexElement < 0 || FImageSkin.isNull() || FSource.isEmpty()) {
        QPainter painter(&puce);
        painter.setPen(Qt::NoPen);
        painter.setBrush(CouleurQt(CouleurSouris()));
        painter.drawEllipse(QRect(0, 0, puce.height() - 1, puce.width() - 1));
    } else {
        const QImage source = FImageSkin.copy(FSource).convertToFormat(QImage::Format_ARGB32);
        const QRgb transparente = CouleurQt(FCouleurTransparente).rgb();
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                const QRgb pixel = source.pixel(x, y);
                if (FCouleurTransparente == 0 || (pixel | 0xFF000000) != transparente) puce.setPixel(x, y, pixel | 0xFF000000);
            }
    }
    FPicture = puce;
    return puce;
}

void THvSkinPuceTitre::InitialiserSkin(THvbsSkinData* skinData) {
    // Resetting the index makes the search run against the new skin data.
    FIndexElement = -1;
    ChercherElement();
    SetColor(skinData->SkinJeuxCouleurs().CouleurLight);
    SetCouleurTrait(skinData->SkinJeuxCouleurs().CouleurMoyen1);
    // Font 2 and its colour apply only with GetUseSkinFont, and the font is assigned only when it
    // differs from the current one.
    if (GetUseSkinFont()) {
        const TPoliceCouleur& police = skinData->GetPolice(2);
        if (police.Police != font()) setFont(police.Police);
        if (police.Couleur) {
            QPalette palette = this->palette();
            palette.setColor(QPalette::WindowText, CouleurQt(*police.Couleur));
            setPalette(palette);
        }
    }
    AjusterHauteur();
    update();
}
