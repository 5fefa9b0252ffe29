/*
 * Draws a flat button by cutting one frame out of a six-frame strip, chosen by the disabled, down,
 * hot and held flags, and writing the caption over it. State setters and mouse handlers change a
 * flag and call MettreAJourVignette, which rebuilds FVignette and repaints. SetTransparent and
 * SetTransparentColor only mark the frame stale, and paintEvent rebuilds it. A button going down
 * is sent to its siblings under the same parent through PrevenirGroupe and RecevoirGroupe, and
 * Click runs OnClick only after the group has been told.
 */
#include "Ihm/BoutonsImage/FlatBoutonImage.h"

#include "Ihm/BoutonsImage/BitmapTransparent.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Dessin/EcrireTexte.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Images/ChargementImage.h"

#include <QMouseEvent>
#include <QPainter>

THvFlatBoutonImage::THvFlatBoutonImage(QWidget* parent)
    : QWidget(parent), FPolice(PolicePoints(QStringLiteral("Tahoma"), 8)) {
    resize(20, 20);
}

THvFlatBoutonImage::~THvFlatBoutonImage() = default;

// The order of the tests sets priority: disabled beats everything, down beats held, and held beats
// hot. Disabled and down gives 1; down and hot gives 5; held and hot gives 2.
int THvFlatBoutonImage::NumeroVignette(bool desactive, bool enfonce, bool chaud, bool tenu) {
    if (desactive) return 1;
    if (enfonce) return chaud ? 5 : 3;
    if (tenu) return 2;
    if (chaud) return 4;
    return 0;
}

int THvFlatBoutonImage::NumeroVignetteCourante() const {
    return NumeroVignette(!isEnabled(), FEnfonce, FChaud, FTenu);
}

// The widget takes one frame's size, so a 120x20 strip makes it 20x20. FVignette is cleared first,
// so a dropped strip leaves nothing stale: MettreAJourVignette then returns without rebuilding.
void THvFlatBoutonImage::SetImage(const TGraphique* image) {
    if (image && !image->Vide()) {
        FBande = BitmapDeGraphique(*image, FTransparent, CouleurQt(FCouleurTransparente).rgb());
        resize(FBande.width() / kNombreVignettes, FBande.height());
        updateGeometry();
    } else {
        FBande = QImage();
    }
    FVignette = QImage();
    MettreAJourVignette();
}

void THvFlatBoutonImage::ChargerImagePng(const QString& nom) {
    const TGraphique image = ChargerImageRessource(TClasseGraphique::Png, nom);
    SetImage(&image);
}

void THvFlatBoutonImage::ChargerImageBmp(const QString& nom) {
    const TGraphique image = ChargerImageRessource(TClasseGraphique::Bitmap, nom);
    SetImage(&image);
}

void THvFlatBoutonImage::RafraichirImage() {
    // The stored strip is passed back as a plain bitmap, which BitmapDeGraphique only converts to
    // RGB32. The size and frame are recomputed without flattening it again.
    if (FBande.isNull()) return SetImage(nullptr);
    const TGraphique bande(TClasseGraphique::Bitmap, FBande);
    SetImage(&bande);
}

void THvFlatBoutonImage::SetDown(bool enfonce) {
    // Down only sticks for a grouped button; without a group, every call leaves the button up.
    // Going down tells the siblings, going up does not.
    if (FGroupIndex != 0 && enfonce) {
        if (FEnfonce) return;
        FEnfonce = true;
        MettreAJourVignette();
        PrevenirGroupe();
    } else if (FEnfonce) {
        FEnfonce = false;
        MettreAJourVignette();
    }
}

void THvFlatBoutonImage::SetTransparent(bool transparent) {
    if (transparent == FTransparent) return;
    FTransparent = transparent;
    // Only marks the frame stale; paintEvent rebuilds it with the new keying.
    FVignetteAJour = false;
    update();
}

void THvFlatBoutonImage::SetTransparentColor(TColor couleur) {
    FCouleurTransparente = couleur;
    FVignetteAJour = false;
    update();
}

void THvFlatBoutonImage::SetAllowAllUp(bool permis) {
    if (permis == FAllowAllUp) return;
    FAllowAllUp = permis;
    // Siblings copy the new value in RecevoirGroupe. Nothing is sent when GroupIndex is 0.
    PrevenirGroupe();
}

void THvFlatBoutonImage::SetCaption(const QString& texte) {
    if (texte == FCaption) return;
    FCaption = texte;
    MettreAJourVignette();
}

void THvFlatBoutonImage::SetFont(const QFont& police) {
    FPolice = police;
    MettreAJourVignette();
}

void THvFlatBoutonImage::SetCouleurPolice(TColor couleur) {
    FCouleurPolice = couleur;
    MettreAJourVignette();
}

void THvFlatBoutonImage::Click() {
    // An ungrouped button always ends up. A grouped up button goes down, and a grouped down one
    // comes up only with AllowAllUp. The group is told even when nothing changed, which also
    // spreads AllowAllUp to it.
    if (FGroupIndex == 0)
        FEnfonce = false;
    else if (!FEnfonce)
        FEnfonce = true;
    else if (FAllowAllUp)
        FEnfonce = false;
    MettreAJourVignette();
    PrevenirGroupe();
    Declencher(OnClick);
}

void THvFlatBoutonImage::MettreAJourVignette() {
    // Without a strip there is no frame to cut and nothing to draw.
    if (FBande.isNull()) return;
    ConstruireVignette();
    update();
}

void THvFlatBoutonImage::ConstruireVignette() {
    FVignetteAJour = true;
    if (FBande.isNull()) {
        FVignette = QImage();
        return;
    }
    const int largeur = width();
    const int hauteur = height();
    // Frame N starts at x = N * width, so frame 4 of a 20-wide button starts at x 80. The cut uses
    // the widget's current size, not the size SetImage gave it.
    QImage vignette = FBande.copy(NumeroVignetteCourante() * largeur, 0, largeur, hauteur);
    // Keying is done before the caption is drawn, so caption pixels in the key colour are never
    // knocked out.
    if (FTransparent) vignette = SansCouleurTransparente(vignette, CouleurQt(FCouleurTransparente).rgb());
    if (!FCaption.isEmpty()) {
        QPainter peintre(&vignette);
        peintre.setFont(FPolice);
        peintre.setPen(CouleurQt(FCouleurPolice));
        THvEcrireTexte::AfficherChaineDansCanvas(peintre, QRect(0, 0, largeur, hauteur), FCaption, Qt::AlignCenter);
    }
    FVignette = std::move(vignette);
}

void THvFlatBoutonImage::PrevenirGroupe() {
    // Only the parent's direct children are walked; each sibling checks the group number itself.
    if (FGroupIndex == 0 || !parentWidget()) return;
    const QObjectList enfants = parentWidget()->children();
    for (QObject* enfant : enfants)
        if (auto* bouton = dynamic_cast<THvFlatBoutonImage*>(enfant); bouton && bouton != this)
            bouton->RecevoirGroupe(*this);
}

void THvFlatBoutonImage::RecevoirGroupe(const THvFlatBoutonImage& emetteur) {
    // Only a clash puts this button up; a sibling going up leaves it alone. AllowAllUp is copied
    // whether or not the states clashed.
    if (emetteur.FGroupIndex != FGroupIndex) return;
    if (FEnfonce && emetteur.FEnfonce) {
        FEnfonce = false;
        MettreAJourVignette();
    }
    FAllowAllUp = emetteur.FAllowAllUp;
}

void THvFlatBoutonImage::Declencher(const TEvenement& evenement) {
    // A null handler is skipped; the handler gets this button as sender.
    if (evenement) SansException([&] { evenement(this); });
}

void THvFlatBoutonImage::paintEvent(QPaintEvent*) {
    // Rebuilds lazily after SetTransparent or SetTransparentColor marked the frame stale.
    if (!FVignetteAJour) ConstruireVignette();
    if (FVignette.isNull()) return;
    QPainter(this).drawImage(0, 0, FVignette);
}

void THvFlatBoutonImage::enterEvent(QEnterEvent*) {
    FChaud = true;
    MettreAJourVignette();
    Declencher(OnMouseEnter);
}

void THvFlatBoutonImage::leaveEvent(QEvent*) {
    FChaud = false;
    MettreAJourVignette();
    Declencher(OnMouseLeave);
}

void THvFlatBoutonImage::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) return;
    // Only an enabled button that is up becomes held, so pressing a down button shows no held
    // frame. Hot is cleared while it is held.
    if (isEnabled() && !FEnfonce) {
        FTenu = true;
        FChaud = false;
        MettreAJourVignette();
    }
}

void THvFlatBoutonImage::mouseReleaseEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) return;
    // The click below does not depend on FTenu: releasing over a down button also clicks it, and
    // AllowAllUp may then put it up. FTenu is only read to restore the hot look.
    const bool tenu = FTenu;
    const bool dessus = rect().contains(evenement->position().toPoint());
    FTenu = false;
    if (tenu) {
        // Let go, the button is hot again while the mouse stays over it: it
        // then looks as when put down by its owner under the mouse.
        FChaud = dessus;
        MettreAJourVignette();
    }
    // The platform's click: a release over the button that was pressed on it.
    if (isEnabled() && dessus) SansException([this] { Click(); });
}

void THvFlatBoutonImage::changeEvent(QEvent* evenement) {
    // Disabled selects frame 1 whatever the other flags are, so an enable change needs a rebuild.
    if (evenement->type() == QEvent::EnabledChange) MettreAJourVignette();
    QWidget::changeEvent(evenement);
}
