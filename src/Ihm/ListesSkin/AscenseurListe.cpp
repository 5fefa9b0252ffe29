/*
 * Scroll bars of a skinned list. A shared base wraps a THvbsSkinScrollBar and converts between the
 * list's pixel extent and bar values. The horizontal bar adds two labels beside it, and the
 * vertical bar adds optional action buttons and cumulation-level buttons. Values come from the
 * list through MettreAJourPlage and MettreAJourPosition; thumb drags go back through
 * SuivreCurseur, and arrows and pages through Defiler. FSuivi marks a thumb drag in progress and
 * is the state these paths share. Each change of children ends in Disposer, which places them from
 * the layout helpers' rectangles.
 */
#include "Ihm/ListesSkin/AscenseurListe.h"

#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/ListesSkin/DispositionListe.h"

#include <QResizeEvent>

namespace {

// Side in pixels of each level button.
constexpr int kCoteNiveau = 15;
// The index after the last level holds the button without cumulation.
constexpr int kNumeroSansCumul = THvAscenseurVListe::kNiveauxMax;

// One action button's image, group index, and whether every button of its group may be up at once.
struct TModeleBoutonListe {
    const char16_t* Image;
    int Groupe;
    bool PeutRemonter;
};

// Indexed by TBoutonListe.
constexpr TModeleBoutonListe kModelesBoutons[kNombreBoutonsListe] = {
    {u"ClefPourListe", 0, false},   {u"CrayonPourListe", 1, false}, {u"PoubellePourListe", 0, false},
    {u"DeployerPourListe", 2, true}, {u"BtnListeVide", 3, true},
};

constexpr const char16_t* kImagesNiveaux[THvAscenseurVListe::kNiveauxMax + 1] = {u"CumulLight", u"CumulClair", u"CumulMoyen",
                                                                  u"CumulFonce", u"CumulSombre", u"CumulSans"};

}  // namespace

// Base ------------------------------------------------------------------------

THvAscenseurListe::THvAscenseurListe(QWidget* parent, IListeDefilee& liste, Qt::Orientation sens)
    : QWidget(parent),
      FListe(liste),
      FSens(sens),
      FBarre(new THvbsSkinScrollBar(this, sens == Qt::Horizontal ? sbHorizontal : sbVertical)) {
    FBarre->setFocusPolicy(Qt::NoFocus);
    // A list that refuses scrolling blocks every bar move.
    FBarre->OnPeutDefiler = [this](int) { return FListe.DefilementAutorise(); };
    FBarre->OnMouseDown = [this](Qt::MouseButton bouton, QPoint point) {
        // The position at press time is kept for Defiler's end test.
        FPositionAppui = FBarre->Position();
        // Only the thumb follows the pointer; arrows and pages scroll the
        // list by its own steps.
        FSuivi = bouton == Qt::LeftButton && FBarre->Curseur().contains(point);
    };
    FBarre->OnMouseUp = [this](Qt::MouseButton, QPoint) {
        FSuivi = false;
        // On release, the bar goes back to the list's real position, which the drag set cell by
        // cell.
        MettreAJourPosition();
    };
    FBarre->OnChange = [this] { SuivreCurseur(); };
    FBarre->OnUpButtonClick = [this] { Defiler(kDefilerLigneArriere); };
    FBarre->OnDownButtonClick = [this] { Defiler(kDefilerLigneAvant); };
    FBarre->OnPageUp = [this] { Defiler(kDefilerPageArriere); };
    FBarre->OnPageDown = [this] { Defiler(kDefilerPageAvant); };
}

void THvAscenseurListe::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    Disposer();
}

void THvAscenseurListe::MettreAJourPlage() {
    // The corner is adjusted first so the values read a valid offset.
    FListe.AjusterCoinHautGauche();
    AppliquerValeurs();
}

void THvAscenseurListe::MettreAJourPosition() {
    // Ignored during a drag, so the thumb is not pulled away from the pointer.
    if (FSuivi) return;
    AppliquerValeurs();
}

void THvAscenseurListe::AppliquerValeurs() {
    FValeurs = ValeursBarre(TotalPixels(FListe.Axe(FSens)), FListe.PagePixels(FSens), FListe.DecalagePixels(FSens));
    const bool suivi = FSuivi;
    FSuivi = false;  // our own change is not the user's
    FBarre->SetParams(FValeurs.Min, FValeurs.Max, FValeurs.Page, FValeurs.Position);
    FSuivi = suivi;
    FBarre->setEnabled(FValeurs.Actif);
}

void THvAscenseurListe::SuivreCurseur() {
    if (!FSuivi) return;
    const int position = FBarre->Position();
    // With Max 100 and Page 20, position 81 is the last one reachable; aLaFin lets the list reach
    // its last cell.
    const bool aLaFin = position == FValeurs.Max - FValeurs.Page + 1;
    FListe.AllerA(FSens, CelluleAuPixel(FListe.Axe(FSens), PixelDePosition(FValeurs, position), aLaFin));
}

void THvAscenseurListe::Defiler(int code) {
    FSuivi = false;
    // The bar moved itself before telling: the test of its end takes where
    // it was when pressed.
    if (!FListe.DefilementAutorise() || FValeurs.Page >= FValeurs.Max) return;
    // Every code except a backward line step stops when the bar was at its end when pressed: Max
    // 100, Page 20 and a press at 81 give 81 + 19 = 100 ≥ 100.
    if (code != kDefilerLigneArriere && FPositionAppui + FValeurs.Page - 1 >= FValeurs.Max) return;
    FListe.Defiler(FSens, code);
    MettreAJourPosition();
}

// Horizontal bar -------------------------------------------------------------

THvAscenseurHListe::THvAscenseurHListe(QWidget* parent, IListeDefilee& liste)
    : THvAscenseurListe(parent, liste, Qt::Horizontal), FSelection(new QLabel(this)), FExtraction(new QLabel(this)) {
    // Plain centred text on a filled background.
    for (QLabel* label : {FSelection, FExtraction}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
    }
    // The starting widths; Disposer reads the labels' widths to place them.
    FSelection->resize(20, FSelection->height());
    FExtraction->resize(50, FExtraction->height());
}

bool THvAscenseurHListe::DoitEtreVisible() const {
    // Shown while any of its three parts is shown.
    return !Barre().isHidden() || !FSelection->isHidden() || !FExtraction->isHidden();
}

void THvAscenseurHListe::Disposer() {
    const TDispositionBarreHorizontale d = DisposerBarreHorizontale(
        size(), !FSelection->isHidden(), FSelection->width(), !FExtraction->isHidden(), FExtraction->width());
    FSelection->setGeometry(d.LibelleSelection);
    FExtraction->setGeometry(d.LibelleExtraction);
    Barre().setGeometry(d.Barre);
}

// Vertical bar ---------------------------------------------------------------

THvAscenseurVListe::THvAscenseurVListe(QWidget* parent, IListeDefilee& liste)
    : THvAscenseurListe(parent, liste, Qt::Vertical) {}

THvFlatBoutonImage* THvAscenseurVListe::CreerBouton(const QString& image, int taille) {
    auto* bouton = new THvFlatBoutonImage(this);
    bouton->ChargerImageBmp(image);
    // A size of 0 keeps the button's own size.
    if (taille > 0) bouton->resize(taille, taille);
    if (SurImageChargee) SurImageChargee(*bouton);
    bouton->show();
    return bouton;
}

void THvAscenseurVListe::SetAvecBouton(TBoutonListe numero, bool avec) {
    THvFlatBoutonImage*& bouton = FBoutons[numero];
    // Nothing happens when the button's presence already matches.
    if (avec == (bouton != nullptr)) return;
    if (avec) {
        const TModeleBoutonListe& modele = kModelesBoutons[numero];
        bouton = CreerBouton(QString::fromUtf16(modele.Image), 0);
        bouton->SetGroupIndex(modele.Groupe);
        bouton->SetAllowAllUp(modele.PeutRemonter);
        if (numero == blStat) {
            bouton->SetCaption(QStringLiteral("%"));
            bouton->SetFont(PolicePoints(QStringLiteral("arial"), 9, fsBold));
        }
        bouton->OnClick = [this, numero](QWidget*) {
            if (SurClicBouton) SurClicBouton(numero);
        };
    } else {
        // Deleted once control returns to the event loop, and hidden at once meanwhile.
        bouton->deleteLater();
        bouton->hide();
        bouton = nullptr;
    }
    Disposer();
}

THvFlatBoutonImage* THvAscenseurVListe::BoutonNiveau(int numero) const {
    return numero >= 0 && numero <= kNiveauxMax ? FNiveaux[numero] : nullptr;
}

void THvAscenseurVListe::SetNombreNiveaux(int nombre) {
    // An out-of-range or unchanged count is ignored.
    if (nombre < 0 || nombre > kNiveauxMax || nombre == FNombreNiveaux) return;
    FNombreNiveaux = nombre;
    CreerNiveaux();
    // No levels gives current level 0; any other count gives 1.
    FNiveauCourant = nombre < 2 ? nombre : 1;
    Disposer();
}

bool THvAscenseurVListe::SetNiveauCourant(int niveau) {
    // Level 0 is allowed only with the button without cumulation. The return value tells whether
    // the level changed.
    if (niveau < 0 || niveau > FNombreNiveaux || niveau == FNiveauCourant || (niveau == 0 && !FAvecSansCumul))
        return false;
    FNiveauCourant = niveau;
    return true;
}

void THvAscenseurVListe::SetAvecBoutonSansCumul(bool avec) {
    // The button without cumulation needs at least one level.
    if (avec && FNombreNiveaux <= 0) return;
    if (avec == FAvecSansCumul) return;
    FAvecSansCumul = avec;
    CreerNiveaux();
    Disposer();
}

// The level buttons anew for the count, and the one without cumulation
// while there are levels.
void THvAscenseurVListe::CreerNiveaux() {
    // Old buttons are hidden and deleted later; their slots are cleared before rebuilding.
    for (THvFlatBoutonImage*& bouton : FNiveaux)
        if (bouton) {
            bouton->hide();
            bouton->deleteLater();
            bouton = nullptr;
        }
    for (int i = 0; i < FNombreNiveaux; ++i) {
        THvFlatBoutonImage* bouton = CreerBouton(QString::fromUtf16(kImagesNiveaux[i]), kCoteNiveau);
        // Button i shows N − i: with 3 levels, i = 0 shows 3 and i = 2 shows 1, and a click makes
        // that number the current level.
        bouton->SetCaption(QString::number(FNombreNiveaux - i));
        bouton->SetFont(PolicePoints(QStringLiteral("arial"), 8, fsBold));
        bouton->OnClick = [this, i](QWidget*) {
            FNiveauCourant = FNombreNiveaux - i;
            if (SurClicNiveau) SurClicNiveau();
        };
        FNiveaux[i] = bouton;
    }
    if (FNombreNiveaux > 0 && FAvecSansCumul) {
        THvFlatBoutonImage* bouton = CreerBouton(QString::fromUtf16(kImagesNiveaux[kNumeroSansCumul]), kCoteNiveau);
        bouton->OnClick = [this](QWidget*) {
            FNiveauCourant = 0;
            if (SurClicNiveau) SurClicNiveau();
        };
        FNiveaux[kNumeroSansCumul] = bouton;
    }
}

bool THvAscenseurVListe::DoitEtreVisible() const {
    // Shown while the bar, any level or any action button exists.
    if (!Barre().isHidden() || FNombreNiveaux > 0) return true;
    for (const THvFlatBoutonImage* bouton : FBoutons)
        if (bouton) return true;
    return false;
}

void THvAscenseurVListe::Disposer() {
    std::vector<THvFlatBoutonImage*> boutons;
    for (THvFlatBoutonImage* bouton : FBoutons)
        if (bouton) boutons.push_back(bouton);
    // From the top: the button without cumulation, then levels N - 1 to 0.
    std::vector<THvFlatBoutonImage*> niveaux;
    if (FNiveaux[kNumeroSansCumul]) niveaux.push_back(FNiveaux[kNumeroSansCumul]);
    for (int i = FNombreNiveaux - 1; i >= 0; --i)
        if (FNiveaux[i]) niveaux.push_back(FNiveaux[i]);
    // The layout helper receives only the counts and returns one rectangle per button, in list
    // order.
    const TDispositionBarreVerticale d = DisposerBarreVerticale(size(), int(boutons.size()), int(niveaux.size()));
    for (size_t i = 0; i < boutons.size(); ++i) boutons[i]->setGeometry(d.Boutons[i]);
    for (size_t i = 0; i < niveaux.size(); ++i) niveaux[i]->setGeometry(d.Niveaux[i]);
    Barre().setGeometry(d.Barre);
}
