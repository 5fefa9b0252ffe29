/*
 * Implements the title band: a wrapped caption, an optional picture on the left, and ten command
 * buttons plus any named buttons packed from the right edge. Disposer is the single layout pass,
 * run after each change of content or size; with VertAutoSize it can change the band's height and
 * report it through SurHauteurChange. Clicks go through CliquerBouton, which routes help to the
 * help service and otherwise fires the band's event for that button. The band follows the mouse
 * itself in SuivreSouris, sending Enter and Leave to its children and arming the two timers that
 * show and hide hint bubbles.
 */
#include "Ihm/Bandeaux/PanelTitre.h"

#include "Ihm/Activation/MonsieurFiche.h"
#include "Ihm/BoutonsImage/BitmapTransparent.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Dessin/DessinerObjet.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/Evenements/ProtectionEvenements.h"

#include <QEnterEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>

#include <algorithm>
#include <typeinfo>

namespace {

// The group of each command button (0: none); grouped buttons are on/off
// switches.
constexpr int kGroupesBoutons[kNombreBoutonsTitre] = {0, 5, 0, 0, 0, 1, 3, 2, 4, 1};

// The band's event of each command button (the help button's is OnAideClick,
// fired when the help service cannot show the page).
THvCustomPanelTitre::TEvenement THvCustomPanelTitre::* const kEvenementsBoutons[kNombreBoutonsTitre] = {
    &THvCustomPanelTitre::OnFermerClick,     &THvCustomPanelTitre::OnPleinEcranClick,
    &THvCustomPanelTitre::OnMaximiserClick,  &THvCustomPanelTitre::OnConfigurationClick,
    &THvCustomPanelTitre::OnAideClick,       &THvCustomPanelTitre::OnPunaiseClick,
    &THvCustomPanelTitre::OnContactClick,    &THvCustomPanelTitre::OnPhotoClick,
    &THvCustomPanelTitre::OnAssistantClick,  &THvCustomPanelTitre::OnBasculeCoursClick};

// Maximiser has two buttons, one per state. Each takes its own picture, and these two load as PNG
// while the other buttons load as BMP.
const QString kImageMaximiser = QStringLiteral("FenetreTailleMaximiser");
const QString kImagePersonnalisee = QStringLiteral("FenetreTaillePersonnalisee");

// Frees a button once the event it may be running is over; hidden at once,
// so that neither the layout nor the mouse finds it meanwhile.
void LibererBoutonTitre(THvFlatBoutonImage* bouton) {
    if (!bouton) return;
    bouton->hide();
    // Deleted once control returns to the event loop, so a click handler that removes its own
    // button can still return.
    bouton->deleteLater();
}

}  // namespace

THvCustomPanelTitre::THvCustomPanelTitre(QWidget* parent, IFabriqueMinuteurs& minuteurs)
    : THvCustomPanelArrondi(parent),
      TAvecTransmetteurActivation(this),
      FMinuteurs(minuteurs),
      FLibelle(new QLabel(this)) {
    SetColor(kCouleurDefaut);
    SetParentColor(false);
    FLibelle->setTextFormat(Qt::PlainText);
    FLibelle->setWordWrap(true);
    FLibelle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The band takes the label's clicks as its own.
    FLibelle->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetPolice(PolicePoints(QStringLiteral("Arial"), 8, fsBold));
    // The display timer runs AfficherBulle under SansException. The hide timer stops itself before
    // freeing the bubble, so it fires once per start.
    FMinuteurAffichage = FMinuteurs.CreerMinuteur([this] { SansException([this] { AfficherBulle(); }); });
    FMinuteurMasquage = FMinuteurs.CreerMinuteur([this] {
        FMinuteurMasquage->Arreter();
        LibererBulle();
    });
    // Laid out once so that the label has a width before any caption arrives.
    Disposer();
}

THvCustomPanelTitre::~THvCustomPanelTitre() {
    // Both timers are stopped before the band goes, so neither fires into a band being destroyed.
    FMinuteurAffichage->Arreter();
    FMinuteurMasquage->Arreter();
}

QString THvCustomPanelTitre::Caption() const { return FLibelle->text(); }

void THvCustomPanelTitre::SetCaption(const QString& texte) {
    FLibelle->setText(texte);
    Disposer();
}

void THvCustomPanelTitre::SetImage(const TGraphique& image) {
    FImage = image.Copie();
    ConstruireControleImage();
    Disposer();
}

void THvCustomPanelTitre::SetImageTransparentColor(TColor couleur) {
    FImageTransparentColor = couleur;
    ConstruireControleImage();
    Disposer();
}

void THvCustomPanelTitre::ConstruireControleImage() {
    // An empty picture removes its control; the next Disposer then gives the label back the left
    // margin.
    if (FImage.Vide()) {
        delete FControleImage;
        FControleImage = nullptr;
        return;
    }
    if (!FControleImage) {
        FControleImage = new QLabel(this);
        FControleImage->setAttribute(Qt::WA_TransparentForMouseEvents);
        FControleImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        FControleImage->show();
    }
    // The transparent colour is taken out of the bitmap, so the band's background shows through
    // the picture.
    const QRgb transparente = CouleurQt(FImageTransparentColor).rgb();
    FControleImage->setPixmap(
        QPixmap::fromImage(SansCouleurTransparente(BitmapDeGraphique(FImage, true, transparente), transparente)));
    FControleImage->resize(kCoteBouton, kCoteBouton);
}

QString THvCustomPanelTitre::NomImage(TBoutonTitre bouton) {
    switch (bouton) {
        case TBoutonTitre::Fermer: return QStringLiteral("CroixPourFermetureFenetre");
        case TBoutonTitre::PleinEcran: return QStringLiteral("PleinEcranPourBandeauTitre");
        case TBoutonTitre::Maximiser: return kImageMaximiser;
        case TBoutonTitre::Configuration: return QStringLiteral("OutilsPourBandeauTitre");
        case TBoutonTitre::Aide: return QStringLiteral("MonsieurFiche");
        case TBoutonTitre::Punaise: return QStringLiteral("PunaisePourBandeauTitre");
        case TBoutonTitre::Contact: return QStringLiteral("ContactPourBandeauTitre");
        case TBoutonTitre::Photo: return QStringLiteral("PhotoPourBandeauTitre");
        case TBoutonTitre::Assistant: return QStringLiteral("AssistantSaisieAppreciation");
        // BasculeCours has no picture name, so ChargerImageBouton loads nothing for it.
        case TBoutonTitre::BasculeCours: return {};
    }
    return {};
}

void THvCustomPanelTitre::ChargerImageBouton(TBoutonTitre bouton) {
    THvFlatBoutonImage* b = BoutonTitre(bouton);
    if (!b) return;
    if (bouton == TBoutonTitre::Maximiser) {
        // Both maximise pictures are loaded, the custom-size one into the second button.
        b->ChargerImagePng(kImageMaximiser);
        if (FBoutonPersonnalise) FBoutonPersonnalise->ChargerImagePng(kImagePersonnalisee);
    } else if (const QString nom = NomImage(bouton); !nom.isEmpty()) {
        b->ChargerImageBmp(nom);
    }
}

THvFlatBoutonImage* THvCustomPanelTitre::CreerBouton(TBoutonTitre bouton) {
    auto* b = new THvFlatBoutonImage(this);
    b->SetTransparent(true);
    b->resize(kCoteBouton, kCoteBouton);
    // A non-zero group makes the button an on/off switch sharing its group number with the others
    // of that number; AllowAllUp lets every button of the group be up.
    if (const int groupe = kGroupesBoutons[Indice(bouton)]; groupe != 0) {
        b->SetGroupIndex(groupe);
        b->SetAllowAllUp(true);
    }
    // The lambda captures the button's kind rather than its pointer, so CliquerBouton looks up the
    // button present at click time.
    b->OnClick = [this, bouton](QWidget*) { CliquerBouton(bouton); };
    b->show();
    return b;
}

void THvCustomPanelTitre::SetBouton(TBoutonTitre bouton, bool present) {
    QPointer<THvFlatBoutonImage>& place = FBoutons[Indice(bouton)];
    // Already in the requested state: nothing changes.
    if (present == (place != nullptr)) return;
    if (!present) {
        LibererBoutonTitre(place);
        place = nullptr;
        // Maximiser's second button goes with it.
        if (bouton == TBoutonTitre::Maximiser) {
            LibererBoutonTitre(FBoutonPersonnalise);
            FBoutonPersonnalise = nullptr;
        }
        Disposer();
        return;
    }
    // If building fails, whatever was made is deleted, the band is laid out again and the
    // exception is rethrown, leaving the band without that button.
    try {
        place = CreerBouton(bouton);
        if (bouton == TBoutonTitre::Maximiser) FBoutonPersonnalise = CreerBouton(bouton);
        ChargerImageBouton(bouton);
        // Starts in the maximise state: the first button shown and the custom-size one hidden.
        if (bouton == TBoutonTitre::Maximiser) AfficherBoutonMaximiser(true);
        // Applies a hint that was set before the button existed.
        if (bouton == TBoutonTitre::Aide) SetHintBoutonAide(FHintBoutonAide);
        if (bouton == TBoutonTitre::BasculeCours) {
            place->SetShowHint(true);
            // Down means the course selection is hidden.
            place->SetDown(!FAfficherCoursSelection);
        }
    } catch (...) {
        // Deleted at once: these buttons were just made in this call.
        delete place.data();
        place = nullptr;
        delete FBoutonPersonnalise.data();
        FBoutonPersonnalise = nullptr;
        Disposer();
        throw;
    }
    Disposer();
}

bool THvCustomPanelTitre::BoutonConfigurationEnabled() const {
    const THvFlatBoutonImage* b = BoutonTitre(TBoutonTitre::Configuration);
    return b && b->isEnabled();
}

void THvCustomPanelTitre::SetBoutonConfigurationEnabled(bool actif) {
    if (THvFlatBoutonImage* b = BoutonTitre(TBoutonTitre::Configuration)) b->setEnabled(actif);
}

void THvCustomPanelTitre::AfficherBoutonMaximiser(bool maximiser) {
    THvFlatBoutonImage* b = BoutonTitre(TBoutonTitre::Maximiser);
    // Both buttons are needed; without Maximiser there is nothing to switch.
    if (!b || !FBoutonPersonnalise) return;
    b->setVisible(maximiser);
    FBoutonPersonnalise->setVisible(!maximiser);
}

void THvCustomPanelTitre::SetAfficherCoursSelection(bool afficher) {
    FAfficherCoursSelection = afficher;
    // The toggle is up while the course selection shows.
    if (THvFlatBoutonImage* b = BoutonTitre(TBoutonTitre::BasculeCours)) b->SetDown(!afficher);
    Disposer();
}

void THvCustomPanelTitre::SetIdentifiantAide(const QString& identifiant) {
    FIdentifiantAide = identifiant;
    QString titre;
    // The hint is the page's title from the help service. It stays empty without an identifier or
    // a service, which hides the hint.
    if (!identifiant.isEmpty())
        if (const Ref<IMonsieurFiche> service = GetMonsieurFiche()) titre = service->LireTitreAide(identifiant);
    SetHintBoutonAide(titre);
}

void THvCustomPanelTitre::SetHintBoutonAide(const QString& hint) {
    FHintBoutonAide = hint;
    if (THvFlatBoutonImage* b = BoutonTitre(TBoutonTitre::Aide)) {
        b->SetHint(hint);
        // An empty hint is not shown at all.
        b->SetShowHint(!hint.isEmpty());
    }
}

void THvCustomPanelTitre::SetVertAutoSize(bool automatique) {
    FVertAutoSize = automatique;
    Disposer();
}

void THvCustomPanelTitre::SetAlignment(Qt::Alignment alignement) {
    // Only the horizontal part is kept; the label stays top-aligned in its own rectangle, and
    // Disposer places it vertically.
    FLibelle->setAlignment((alignement & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
}

void THvCustomPanelTitre::SetVerticalAlignment(TAlignementVertical alignement) {
    FAlignementVertical = alignement;
    Disposer();
}

void THvCustomPanelTitre::SetDegrade(bool degrade) {
    FDegrade = degrade;
    update();
}

void THvCustomPanelTitre::SetCouleurDebutDegrade(TColor couleur) {
    FCouleurDebutDegrade = couleur;
    update();
}

void THvCustomPanelTitre::SetCouleurFinDegrade(TColor couleur) {
    FCouleurFinDegrade = couleur;
    update();
}

void THvCustomPanelTitre::SetCouleurPolice(TColor couleur) {
    FCouleurPolice = couleur;
    QPalette palette = FLibelle->palette();
    palette.setColor(QPalette::WindowText, CouleurQt(couleur));
    FLibelle->setPalette(palette);
}

void THvCustomPanelTitre::SetPolice(const QFont& police) {
    setFont(police);
    FLibelle->setFont(police);
    SetCouleurPolice(FCouleurPolice);
    Disposer();
}

THvFlatBoutonImage* THvCustomPanelTitre::AjouterBouton(int position, const QString& nom) {
    auto* b = new THvFlatBoutonImage(this);
    b->show();
    const auto taille = qsizetype(FBoutonsNommes.size());
    // A negative position or one past the end appends: with 3 named buttons, position 7 inserts at
    // 3.
    const auto ou = position < 0 || position > taille ? taille : position;
    FBoutonsNommes.insert(FBoutonsNommes.begin() + ou, {nom, b});
    Disposer();
    return b;
}

void THvCustomPanelTitre::SupprimerBouton(const QString& nom) {
    const auto it = std::find_if(FBoutonsNommes.begin(), FBoutonsNommes.end(),
                                 [&](const auto& entree) { return entree.first == nom; });
    // Unknown name: nothing happens. Otherwise only the first entry with that name is removed.
    if (it == FBoutonsNommes.end()) return;
    LibererBoutonTitre(it->second);
    FBoutonsNommes.erase(it);
}

THvFlatBoutonImage* THvCustomPanelTitre::BoutonNomme(const QString& nom) const {
    for (const auto& [n, b] : FBoutonsNommes)
        if (n == nom) return b;
    return nullptr;
}

QStringList THvCustomPanelTitre::NomsBoutons() const {
    QStringList noms;
    for (const auto& entree : FBoutonsNommes) noms << entree.first;
    return noms;
}

void THvCustomPanelTitre::CliquerBouton(TBoutonTitre bouton) {
    // The event fires only while the button is there.
    if (!BoutonTitre(bouton)) return;
    // Help with an identifier and an available service goes to the service, and OnAideClick is not
    // fired. Without either, the click falls through to the event.
    if (bouton == TBoutonTitre::Aide && !FIdentifiantAide.isEmpty())
        if (const Ref<IMonsieurFiche> service = GetMonsieurFiche()) {
            service->AfficherAide(FIdentifiantAide);
            return;
        }
    // The toggle switches the course selection before its event, so the handler sees the new
    // state.
    if (bouton == TBoutonTitre::BasculeCours) SetAfficherCoursSelection(!FAfficherCoursSelection);
    // The member pointer picks this button's event from kEvenementsBoutons; an unset event is
    // skipped.
    if (const TEvenement& evenement = this->*kEvenementsBoutons[Indice(bouton)]) evenement(this);
}

void THvCustomPanelTitre::Disposer() {
    // The height it sets comes back as a resize: laid out once.
    if (FEnDisposition) return;
    const QScopedValueRollback garde(FEnDisposition, true);
    // Buttons pack leftwards from the right edge, kPasBouton apart; x ends at the left edge of the
    // last slot taken.
    int x = width();
    auto placer = [&](QWidget* b) {
        // Absent or hidden buttons take no slot.
        if (!b || b->isHidden()) return;
        b->setGeometry(x - kPasBouton, b->y(), kCoteBouton, kCoteBouton);
        x -= kPasBouton;
    };
    for (int i = 0; i < kNombreBoutonsTitre; ++i) {
        THvFlatBoutonImage* b = FBoutons[i];
        // Maximiser's slot holds whichever of its two buttons is shown.
        if (i == Indice(TBoutonTitre::Maximiser) && b && b->isHidden()) b = FBoutonPersonnalise;
        placer(b);
    }
    // Named buttons follow in list order, to the left of the command buttons.
    for (const auto& entree : FBoutonsNommes) placer(entree.second);

    // b is where the label's left margin starts: 0, or just past the picture placed 8 pixels in.
    int b = 0;
    if (FControleImage) {
        FControleImage->setGeometry(8, FControleImage->y(), kCoteBouton, kCoteBouton);
        b = 8 + kCoteBouton;
    }
    // The label spans from b + 8 to x - 8, with an 8-pixel margin on each side and a width never
    // below 0.
    const int largeurLibelle = std::max(0, x - b - 8);
    FLibelle->setFixedWidth(largeurLibelle);
    // heightForWidth gives the wrapped text's height at that width; a negative answer becomes 0.
    const int hauteurLibelle = std::max(FLibelle->heightForWidth(largeurLibelle), 0);
    FLibelle->setGeometry(b + 8, FLibelle->y(), largeurLibelle, hauteurLibelle);

    if (FVertAutoSize) {
        const int ancienne = height();
        // Height follows the label plus 8 pixels, never below kHauteurMin. The resize re-enters
        // through resizeEvent, which the guard stops, and this pass continues with the new height.
        const int nouvelle = std::max(kHauteurMin, hauteurLibelle + 8);
        if (nouvelle != ancienne) {
            resize(width(), nouvelle);
            updateGeometry();
            // Reported only when the height actually changed, with the old and the new value.
            if (SurHauteurChange) SurHauteurChange(this, ancienne, nouvelle);
        }
    }

    const int h = height();
    int hautLibelle = 0, hautBoutons = 0;
    // Top and Bottom use fixed offsets clamped into the band: label 4 and buttons 2 from the top,
    // or label 4 and buttons 20 from the bottom. Centre centres each within the height.
    switch (FAlignementVertical) {
        case TAlignementVertical::Haut:
            hautLibelle = std::min(h, 4);
            hautBoutons = std::min(h, 2);
            break;
        case TAlignementVertical::Bas:
            hautLibelle = std::max(0, h - hauteurLibelle - 4);
            hautBoutons = std::max(0, h - 20);
            break;
        case TAlignementVertical::Centre:
            hautLibelle = (h - hauteurLibelle) / 2;
            hautBoutons = (h - kCoteBouton) / 2;
            break;
    }
    FLibelle->move(FLibelle->x(), hautLibelle);
    // Every child widget except the label, the picture included, gets the buttons' top; child
    // windows are skipped.
    for (QObject* objet : children())
        if (auto* w = qobject_cast<QWidget*>(objet); w && !w->isWindow() && w != FLibelle) w->move(w->x(), hautBoutons);
    update();
}

QWidget* THvCustomPanelTitre::ControleSousSouris(int x, int y) const {
    QWidget* w = childAt(x, y);
    while (w && w->parentWidget() != this) w = w->parentWidget();
    return w;
}

bool THvCustomPanelTitre::SuivreSouris(int x, int y) {
    FDernierPoint = QPoint(x, y);
    QWidget* controle = ControleSousSouris(x, y);
    // Same control as before: no Enter or Leave is sent, and a pending bubble keeps its timer.
    if (controle == FControleSuivi) return false;
    // Exact type match: subclasses of the flat button do not count. The result tells the caller
    // whether a plain flat button was left or entered.
    auto boutonSimple = [](const QWidget* w) { return w && typeid(*w) == typeid(THvFlatBoutonImage); };
    bool resultat = boutonSimple(FControleSuivi) || boutonSimple(controle);
    if (QWidget* quitte = FControleSuivi) {
        QEvent sortie(QEvent::Leave);
        QApplication::sendEvent(quitte, &sortie);
    }
    FMinuteurAffichage->Arreter();
    FMinuteurMasquage->Arreter();
    // Moving to another control cancels any bubble, shown or pending.
    LibererBulle();
    FControleSuivi = controle;
    if (controle) {
        const QPointF local = controle->mapFrom(this, QPointF(x, y));
        QEnterEvent entree(local, local, controle->mapToGlobal(local));
        QApplication::sendEvent(controle, &entree);
        // If the mouse stays on a control for kPauseBulleMs, AfficherBulle runs.
        FMinuteurAffichage->Demarrer(kPauseBulleMs);
    }
    return resultat;
}

void THvCustomPanelTitre::AfficherBulle() {
    FMinuteurAffichage->Arreter();
    // Uses the last point, so the bubble belongs to whatever is under the mouse when the timer
    // fires.
    auto* bouton = dynamic_cast<THvFlatBoutonImage*>(ControleSousSouris(FDernierPoint.x(), FDernierPoint.y()));
    if (!bouton || !bouton->isVisible() || !bouton->ShowHint() || bouton->Hint().isEmpty()) return;
    // The hide timer starts with the bubble, so the bubble lasts at most kMasquageBulleMs.
    FMinuteurMasquage->Demarrer(kMasquageBulleMs);
    LibererBulle();
    auto* bulle = new THvHintBulle(bouton);
    bulle->SetCouleur(clInfoBk);
    FBulle = bulle;
    const QRect rectangle =
        bulle->CalcHintRect(kLargeurBulleMax, bouton->Hint()).translated(mapToGlobal(FDernierPoint));
    auto donnees = std::make_unique<THvHintData>();
    // The data points at the band's bubble properties and is handed over to the bubble.
    donnees->FProprietes = &FProprietesBulle;
    donnees->FHintControl = bouton;
    bulle->ActivateHintData(rectangle, bouton->Hint(), std::move(donnees));
}

void THvCustomPanelTitre::LibererBulle() {
    if (THvHintBulle* bulle = FBulle) {
        bulle->hide();
        // Hidden now and freed once control returns to the event loop.
        bulle->deleteLater();
    }
    FBulle = nullptr;
}

void THvCustomPanelTitre::paintEvent(QPaintEvent* evenement) {
    // The panel applies its outline and fills its colour; the gradient, when
    // on, is the band's background over it.
    THvCustomPanelArrondi::paintEvent(evenement);
    if (FDegrade) {
        QPainter peintre(this);
        THvDessinerObjet::DrawGradient(peintre, rect(), {FCouleurDebutDegrade, FCouleurFinDegrade}, true);
    }
}

void THvCustomPanelTitre::resizeEvent(QResizeEvent* evenement) {
    THvCustomPanelArrondi::resizeEvent(evenement);
    Disposer();
}

void THvCustomPanelTitre::changeEvent(QEvent* evenement) {
    THvCustomPanelArrondi::changeEvent(evenement);
    // Children follow the band's enabled state.
    if (evenement->type() == QEvent::EnabledChange) MAJActivationDesDescandants(isEnabled());
}

THvPanelTitre::THvPanelTitre(QWidget* parent, IFabriqueMinuteurs& minuteurs)
    : THvCustomPanelTitre(parent, minuteurs) {}
