/*
 * Implements the labels of the horizontal bar, the free zone and the visibility token. A label
 * calls back its bar's layout only when its width or visibility really changes. The free zone
 * tells the panel when its caption or visibility change. The panel then calls Actualiser, which
 * alone decides whether the zone shows and where.
 */
#include "Ihm/ListesSkin/InfosListe.h"

#include "Ihm/Dessin/Polices.h"
#include "Ihm/Saisies/ControleDynamiqueSaisie.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

// Label of the bar ----------------------------------------------------------

TInfosLibelle::TInfosLibelle(QLabel& label, std::function<void()> disposer)
    : FLabel(label), FDisposer(std::move(disposer)) {}

int TInfosLibelle::LargeurTexte() const { return QFontMetrics(FLabel.font()).horizontalAdvance(FLabel.text()); }

void TInfosLibelle::Redimensionner(int largeur) {
    // Unchanged widths skip the new layout, so repeated captions cost nothing.
    if (largeur == FLabel.width()) return;
    FLabel.resize(largeur, FLabel.height());
    if (FDisposer) FDisposer();
}

void TInfosLibelle::SetCaption(const QString& texte) {
    FLabel.setText(texte);
    // A caption 40 pixels wide makes the label 50 wide here. Turning Autosize on with that caption
    // makes it 40 wide.
    if (FAutosize) Redimensionner(LargeurTexte() + 10);
}

void TInfosLibelle::SetWidth(int largeur) {
    if (!FAutosize) Redimensionner(largeur);
}

void TInfosLibelle::SetVisible(bool visible) {
    // Compared with the label's own state, so the bar is laid out again only on a real change.
    if (visible == Visible()) return;
    FLabel.setVisible(visible);
    if (FDisposer) FDisposer();
}

void TInfosLibelle::SetAutosize(bool valeur) {
    FAutosize = valeur;
    if (valeur) Redimensionner(LargeurTexte());
}

void TInfosLibelle::SetCouleurs(TColor fond, TColor texte) {
    QPalette palette = FLabel.palette();
    palette.setColor(QPalette::Window, CouleurQt(fond));
    palette.setColor(QPalette::WindowText, CouleurQt(texte));
    FLabel.setPalette(palette);
}

// Free zone -----------------------------------------------------------------

TInfosZoneLibre::TInfosZoneLibre(QWidget* parent) : QWidget(parent), FLabel(new QLabel(this)) {
    // Plain text with wrapping, so a long caption breaks over lines within the zone.
    FLabel->setTextFormat(Qt::PlainText);
    FLabel->setWordWrap(true);
    FLabel->setAlignment(Qt::AlignCenter);
    FLabel->setFont(PolicePoints(QStringLiteral("Arial"), 9, fsBold));
    QPalette palette = FLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    FLabel->setPalette(palette);
    // The label covers all of the zone but a 2-pixel border, so presses on it are watched through
    // this filter.
    FLabel->installEventFilter(this);
    // Starts hidden; only Actualiser shows it.
    hide();
}

void TInfosZoneLibre::SetCaption(const QString& texte) {
    FLabel->setText(texte);
    if (SurChangement) SurChangement();
}

void TInfosZoneLibre::SetVisible(bool visible) {
    FVisible = visible;
    if (SurChangement) SurChangement();
}

void TInfosZoneLibre::SetCouleurFond(TColor couleur) {
    FCouleurFond = couleur;
    update();
}

void TInfosZoneLibre::Actualiser(bool peutMontrer, const QRect& zoneVide) {
    // Hidden first, so each early return below leaves the zone hidden.
    hide();
    const QString texte = FLabel->text();
    if (!FVisible || !peutMontrer || texte.isEmpty()) return;
    const int hauteurTexte = QFontMetrics(FLabel->font()).boundingRect(texte).height();
    // Measured on one line: text 15 high needs a zone at least 19 high.
    if (zoneVide.height() < hauteurTexte + 4) return;
    setGeometry(zoneVide);
    // The label is inset 2 pixels each side, leaving the filled background as a border.
    FLabel->setGeometry(rect().adjusted(2, 2, -2, -2));
    show();
    // Raised so it stays over the list it covers.
    raise();
}

void TInfosZoneLibre::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.fillRect(rect(), CouleurQt(FCouleurFond));
}

// A press on the zone ends a running in-place input, validating it.
void TInfosZoneLibre::mousePressEvent(QMouseEvent* evenement) {
    TerminerSaisieEnCours(false);
    QWidget::mousePressEvent(evenement);
}

bool TInfosZoneLibre::eventFilter(QObject* objet, QEvent* evenement) {
    // The press still goes on to the label after the input is ended.
    if (objet == FLabel && evenement->type() == QEvent::MouseButtonPress) TerminerSaisieEnCours(false);
    return QWidget::eventFilter(objet, evenement);
}

// Token ---------------------------------------------------------------------

TRestaurationVisibilite::~TRestaurationVisibilite() {
    // The QPointer is null once the panel is destroyed, so a token released after it shows
    // nothing.
    if (FControle) FControle->show();
}
