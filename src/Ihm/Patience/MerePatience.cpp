/*
 * Base of the wait windows. Initialiser, called from a derived constructor, builds the labels and
 * asks the derived class for the gauges and the button through the Creer hooks. It then sets
 * visibility, copies the values into the gauge, and sizes and lays out the window through
 * Disposer. Values change through SetValeur, Avancer or the bounds, can count down, and can have
 * their refreshes throttled on the timers' monotonic clock. Showing disables the other windows
 * through FDesactivees, and hiding enables them again.
 */
#include "Ihm/Patience/MerePatience.h"

#include "Ihm/Dessin/Polices.h"
#include "Ihm/Dialogues/DeplacementFenetre.h"
#include "Ihm/Images/ChargementImage.h"

#include "Plateforme/Rtl/ChaineRessource.h"

#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

ORVO_CHAINE_RESSOURCE(HvMerePatience, VeuillezPatienter, u"Veuillez patienter.")

namespace {

// Plain text, so a text containing markup characters shows as typed.
QLabel* EtiquettePatience(QWidget* parent) {
    auto* etiquette = new QLabel(parent);
    etiquette->setTextFormat(Qt::PlainText);
    return etiquette;
}

// Uses isHidden rather than isVisible, so parts already count before the window itself is shown,
// as when Initialiser sizes it.
bool Montre(const QWidget* w) { return w && !w->isHidden(); }

}  // namespace

THvMerePatience::THvMerePatience(QWidget* parent, IFabriqueMinuteurs& minuteurs)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint), FMinuteurs(minuteurs) {
    // A press anywhere drags the window.
    (new TDeplacementFenetre(this))->Suivre(this);
}

THvMerePatience::~THvMerePatience() = default;

// Run first by Initialiser, so a derived class can set its margins before the window is sized.
void THvMerePatience::CreerRegion() {}

void THvMerePatience::Initialiser(const QString& texte, quint8 options) {
    CreerRegion();
    setFont(PolicePoints(QStringLiteral("Arial"), 9));
    FInterrompu = false;
    FValeurMin = 0;
    FValeurMax = 100;
    FOptions = options;
    // A count down starts at the maximum: setting the maximum again would
    // be ignored as unchanged.
    FValeur = Decompte() ? FValeurMax : 0;

    FTexte = EtiquettePatience(this);
    FTexte->setText(texte);
    FInfo = EtiquettePatience(this);
    FPatientez = EtiquettePatience(this);
    FPatientez->setText(HvMerePatience_RS_VeuillezPatienter.Texte());
    FJauge = CreerJauge();
    FJaugeInfinie = CreerJaugeInfinie();
    FLogo = new QLabel(this);
    FLogo->setScaledContents(true);
    const TGraphique logo = ChargerImageRessource(TClasseGraphique::Png, QStringLiteral("LogoOrvoFairePatienter"));
    // A missing logo leaves its place empty: the window still shows.
    if (logo.Image().width() > 2) FLogo->setPixmap(QPixmap::fromImage(logo.Image()));
    FBouton = CreerBouton();

    // Visibility comes first because TailleAjustee counts only shown parts; Ajuster comes last,
    // once the gauge holds its values.
    MettreAJourVisibilite();
    Rafraichir();
    Ajuster();
}

void THvMerePatience::MettreAJourVisibilite() {
    const bool infinie = FOptions & kOptionJaugeInfinie;
    FJaugeInfinie->setVisible(infinie);
    FJauge->setVisible(!infinie);
    FInfo->setVisible(FOptions & kOptionInformation);
    FBouton->setVisible(FOptions & kOptionBouton);
}

QSize THvMerePatience::TailleAjustee() const {
    FTexte->adjustSize();
    FInfo->adjustSize();
    FPatientez->adjustSize();
    // Worked example: a text 15 high, one shown gauge 16 high, "Veuillez patienter." 15 high and a
    // button 25 high give 15 + 20 + 25 + 4 = 64, which is raised to kHauteurMin 80.
    int h = FTexte->height();
    for (const QWidget* w : std::initializer_list<const QWidget*>{FInfo, FJaugeInfinie, FJauge})
        if (Montre(w)) h += 4 + w->height();
    const int bas = std::max(FPatientez->height(), Montre(FBouton) ? FBouton->height() : 0);
    h += bas + 4;
    const int w = std::max({FTexte->width(), FInfo->width(),
                            FPatientez->width() + (Montre(FBouton) ? FBouton->width() + 4 : 0)});
    // The width adds h + 4 to leave room for the square logo at the left; a 200 px text gives 268,
    // which is raised to 400.
    return {std::max(kLargeurMin, w + h + 4), std::max(kHauteurMin, h)};
}

void THvMerePatience::Ajuster() {
    const QSize client = TailleAjustee();
    const QMargins marges = contentsMargins();
    resize(client.width() + marges.left() + marges.right(), client.height() + marges.top() + marges.bottom());
    // Called here even when the size stays the same, as when a new text fits the old size.
    Disposer();
}

void THvMerePatience::SetTexte(const QString& texte) {
    FTexte->setText(texte);
    Ajuster();
    // repaint paints at once, without waiting for an event loop the caller may be holding up.
    if (isVisible()) repaint();
}

void THvMerePatience::SetTexteInfoProgression(const QString& texte) {
    FInfo->setText(texte);
    Ajuster();
    if (isVisible()) repaint();
}

void THvMerePatience::Rafraichir() {
    FDernierRafraichissement = FMinuteurs.Horloge().Monotone();
    FRafraichi = true;
    RafraichirJauge();
}

void THvMerePatience::RafraichirSiPermis() {
    // Throttling applies only with the option set and after a first refresh. If the last refresh
    // was at 1000 ms, a value set at 1300 ms is not shown and one set at 1500 ms is; a skipped
    // value waits for the next call that gets through.
    if ((FOptions & kOptionRafraichissementLimite) && FRafraichi &&
        FMinuteurs.Horloge().Monotone() - FDernierRafraichissement < kIntervalleRafraichissementMs)
        return;
    Rafraichir();
}

void THvMerePatience::SetValeur(quint32 valeur) {
    if (valeur == FValeur) return;
    FValeur = valeur;
    RafraichirSiPermis();
}

void THvMerePatience::SetValeurMin(quint32 valeur) {
    FValeurMin = valeur;
    // When counting up, the value restarts at the new minimum; this refresh is never throttled.
    if (!Decompte()) FValeur = valeur;
    Rafraichir();
}

void THvMerePatience::SetValeurMax(quint32 valeur) {
    if (valeur == FValeurMax) return;
    FValeurMax = valeur;
    if (Decompte()) FValeur = valeur;
    Rafraichir();
}

void THvMerePatience::Avancer(quint32 pas) {
    qint64 valeur = FValeur;
    // Counting down subtracts at most the value itself, so the unsigned value cannot wrap; the
    // 64-bit sum cannot overflow when counting up. Example: counting up from 95 by 10 within
    // 0..100 clamps to 100.
    valeur = Decompte() ? valeur - std::min<qint64>(pas, valeur) : valeur + pas;
    valeur = std::max<qint64>(FValeurMin, std::min<qint64>(valeur, FValeurMax));
    FValeur = quint32(valeur);
    RafraichirSiPermis();
}

void THvMerePatience::SetOptions(quint8 options) {
    FOptions = options;
    MettreAJourVisibilite();
    Ajuster();
    if (isVisible()) repaint();
}

void THvMerePatience::Afficher() {
    show();
    raise();
    repaint();
}

void THvMerePatience::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    FDesactivees.Desactiver(this);
}

void THvMerePatience::hideEvent(QHideEvent* evenement) {
    FDesactivees.Reactiver();
    QWidget::hideEvent(evenement);
}

void THvMerePatience::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    Disposer();
}

void THvMerePatience::keyPressEvent(QKeyEvent* evenement) {
    if (evenement->key() == Qt::Key_Escape) {
        // Closing hides the window, and its hideEvent enables the others again; the interrupt flag
        // is not set.
        close();
        return;
    }
    QWidget::keyPressEvent(evenement);
}
