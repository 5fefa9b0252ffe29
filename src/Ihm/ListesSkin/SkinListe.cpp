/*
 * Builds a rounded panel around one TZeBStringList, adding a header that carries up to two sort
 * cursors, a vertical bar with buttons and levels, a horizontal bar with count labels, and a free
 * zone over the empty rows. Construire creates the parts, and RelayerEvenements wires each list
 * event to the panel's public event of the same name, so owners hear them with the panel as
 * sender. Events that change the layout also call Disposer and refresh the bars' ranges. Disposer
 * recomputes every part's geometry from the panel size, and it is the common step after any change
 * to the bars, buttons or sort count. Colours come from the skin data, falling back to the Olive
 * set, and button and cursor artwork is recoloured from Olive into the skin's set.
 */
#include "Ihm/ListesSkin/SkinListe.h"

#include "Ihm/BoutonsImage/BitmapTransparent.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Bulles/Hint.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Images/ChargementImage.h"
#include "Ihm/ListesSkin/DispositionListe.h"
#include "Ihm/Menus/MenuUtilitaires.h"
#include "Ihm/Menus/PopupMenu.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr TColor kBlanc = 0x00FFFFFF;
constexpr TColor kGrisSelection = 0x00595959;  // small white digits, antialiased, read on it at 4.5:1
constexpr TColor kMarineFantome = 0x00800000;

// Used as the source set when recolouring artwork, and as the panel's colours when no skin set
// applies.
const TJeuxCouleurs& JeuOlive() { return JeuxCouleursPredefinis()[kJeuOlive]; }

// Auto-fill is turned on because a plain QWidget does not paint its background from the palette
// without it.
void Colorer(QWidget& controle, TColor couleur) {
    QPalette palette = controle.palette();
    palette.setColor(QPalette::Window, CouleurQt(couleur));
    controle.setPalette(palette);
    controle.setAutoFillBackground(true);
}

// The list's event feeds the panel's of the same name, with the panel as
// sender; an unassigned panel event answers `defaut`.
template <class R, class... A>
void Relayer(QWidget* panneau, std::function<R(QWidget*, A...)>& liste,
             const std::function<R(QWidget*, A...)>& evenement, R defaut) {
    // The lambda holds a reference to the panel's std::function, not a copy, so a handler assigned
    // to the panel after wiring is still seen. The destructor deletes the list first, while the
    // panel's members still exist.
    liste = [panneau, &evenement, defaut](QWidget*, A... arguments) -> R {
        return evenement ? evenement(panneau, arguments...) : defaut;
    };
}

// Overload for events without a result: an unassigned panel event does nothing.
template <class... A>
void Relayer(QWidget* panneau, std::function<void(QWidget*, A...)>& liste,
             const std::function<void(QWidget*, A...)>& evenement) {
    liste = [panneau, &evenement](QWidget*, A... arguments) {
        if (evenement) evenement(panneau, arguments...);
    };
}

}  // namespace

// The skin hook is registered before the parts exist; in the shown path it runs through
// InitSiNecessaire in paintEvent, after Construire has built them.
THvSkinListe::THvSkinListe(QWidget* parent) : THvCustomPanelArrondi(parent), TAvecSkinnable(this) {
    SetOnInitialiseSkinData([this](THvbsSkinData* skin) { AppliquerSkin(skin); });
    Construire();
}

THvSkinListe::~THvSkinListe() {
    // The parts call back into the panel: they go while it is whole, the
    // list first (it ends a running input itself as it goes).
    FListe->removeEventFilter(this);
    // Nulling FListe makes Disposer, ActualiserZoneLibre and DefilementAutorise see no list if a
    // child's deletion calls back into the panel.
    delete FListe;
    FListe = nullptr;
    // The children are deleted from a copy, because each deletion removes that child from
    // children() while the loop runs.
    const QList<QObject*> enfants = children();
    for (QObject* enfant : enfants) delete enfant;
}

// Virtual factory: a subclass may return a derived list, and Construire releases it and parents it
// to the panel so that Qt ownership frees it.
std::unique_ptr<TZeBStringList> THvSkinListe::CreerListe() { return std::make_unique<TZeBStringList>(); }

void THvSkinListe::Construire() {
    FEnTete = new QWidget(this);
    FEnTete->installEventFilter(this);
    FEnTete->hide();
    FListe = CreerListe().release();
    FListe->setParent(this);
    // The list's own scroll bars stay off, because the panel's bars scroll it instead.
    FListe->SetScrollBars(ssNone);
    FListe->SetCouleursPanneau(true);
    FListe->SetCreateBitmap(cbNone);
    FListe->SetBorderStyle(bsNone);
    FListe->setFocusPolicy(Qt::ClickFocus);
    // The panel filters the list's events for hints, keyboard context menus and drags; mouse
    // tracking delivers MouseMove without a pressed button, which the cell hints need.
    FListe->installEventFilter(this);
    FListe->setMouseTracking(true);
    FListe->show();
    // Both bars take the panel twice: as their Qt parent and as the object they call back into.
    FBarreV = new THvAscenseurVListe(this, *this);
    FBarreH = new THvAscenseurHListe(this, *this);
    // A label change re-lays out the horizontal bar before the panel, because Disposer reads the
    // bar's visibility.
    FLibelleSelection = std::make_unique<TInfosLibelle>(FBarreH->LabelSelection(), [this] {
        FBarreH->Disposer();
        Disposer();
    });
    FLibelleExtraction = std::make_unique<TInfosLibelle>(FBarreH->LabelExtraction(), [this] {
        FBarreH->Disposer();
        Disposer();
    });
    FZoneLibre = new TInfosZoneLibre(this);
    FZoneLibre->SurChangement = [this] { ActualiserZoneLibre(); };
    FBarreV->SurClicBouton = [this](TBoutonListe bouton) { ClicBouton(bouton); };
    FBarreV->SurClicNiveau = [this] {
        if (OnBoutonNiveauClick) OnBoutonNiveauClick(this);
    };
    FBarreV->SurImageChargee = [this](THvFlatBoutonImage& bouton) { RecolorerImage(bouton); };
    FHint = new THvHint(this);

    // Only the bottom-right corner is rounded, with radius 8; MettreAJourCoin revises this each
    // time Disposer runs.
    SetCoinsArrondis(akBasDroit);
    SetRayonCourbure(8);
    // Olive colours apply until a skin arrives, and the creation row starts white.
    AppliquerCouleurs(JeuOlive());
    FListe->SetCreateColor(kBlanc);
    RelayerEvenements();
    // The first size fits the list's default grid: for example, 5 columns of 64 pixels and 5 rows
    // of 24 give 320 by 120.
    resize(FListe->ColCount() * FListe->DefaultColWidth(), FListe->RowCount() * FListe->DefaultRowHeight());
    Disposer();
    // Drag handling is hooked on last, once all the parts exist.
    AccrocherGlisser(*this);
}

void THvSkinListe::RelayerEvenements() {
    TZeBStringList& l = *FListe;
    Relayer(this, l.SurSauverPointeurs, SurSauverPointeurs);
    Relayer(this, l.SurRestaurerPointeurs, SurRestaurerPointeurs);
    Relayer(this, l.SurModification, SurModification);
    Relayer(this, l.SurSuppression, SurSuppression);
    Relayer(this, l.SurSelection, SurSelection);
    Relayer(this, l.OnMouseLeave, OnMouseLeave);
    // Unhandled navigation requests answer true, and so do the request events in the next loop.
    for (auto [liste, panneau] : {std::pair(&l.SurAccederAuPremier, &SurAccederAuPremier),
                                  std::pair(&l.SurAvancer, &SurAvancer)})
        Relayer(this, *liste, *panneau, true);
    for (auto [liste, panneau] : {std::pair(&l.SurRequeteSelection, &SurRequeteSelection),
                                  std::pair(&l.SurRequeteSuppression, &SurRequeteSuppression),
                                  std::pair(&l.SurRequeteDeplacement, &SurRequeteDeplacement),
                                  std::pair(&l.SurRequeteModification, &SurRequeteModification),
                                  std::pair(&l.SurRequeteCreation, &SurRequeteCreation)})
        Relayer(this, *liste, *panneau, true);
    // When unhandled, creation answers false, SurParseur answers -1 and the two string events
    // answer an empty QString.
    Relayer(this, l.SurCreation, SurCreation, false);
    Relayer(this, l.SurDeplacement, SurDeplacement);
    Relayer(this, l.SurParseur, SurParseur, qint32(-1));
    Relayer(this, l.SurAccederInfoFantome, SurAccederInfoFantome, QString());
    Relayer(this, l.OnZeBHint, OnZeBHint, QString());
    Relayer(this, l.OnRowMoved, OnRowMoved);
    Relayer(this, l.OnDrawCell, OnDrawCell);
    Relayer(this, l.OnSelectCell, OnSelectCell);
    Relayer(this, l.OnPreTopLeftChanged, OnPreTopLeftChanged);
    Relayer(this, l.OnClick, OnClick);
    Relayer(this, l.OnDblClick, OnDblClick);
    Relayer(this, l.OnMouseDown, OnMouseDown);
    Relayer(this, l.OnMouseMove, OnMouseMove);
    Relayer(this, l.OnMouseUp, OnMouseUp);
    Relayer(this, l.OnContextPopup, OnContextPopup);
    Relayer(this, l.OnKeyDown, OnKeyDown);
    // The editing sequence's events keep the list as sender.
    l.SurContinuerEdition = [this](TZeBStringList* liste, TListCoord cellule, TypeToucheDeValidation touche,
                                   TListCoord& offset) {
        // Unanswered, the list's own next cell.
        if (SurContinuerEdition)
            SurContinuerEdition(liste, cellule, touche, offset);
        else
            offset = liste->OffsetSuivantParDefaut(touche);
    };
    l.SurTerminerEdition = [this](TZeBStringList* liste) {
        if (SurTerminerEdition) SurTerminerEdition(liste);
    };
    // Without a handler, ending a creation answers true.
    l.SurTerminerCreation = [this](TZeBStringList* liste) {
        return SurTerminerCreation ? SurTerminerCreation(liste) : true;
    };
    // What the panel's parts follow.
    l.OnColumnMoved = [this](QWidget*, qint32 de, qint32 vers) {
        // A moved column shifts the header positions, so Disposer, and through it the sort
        // cursors, runs before the owner hears.
        Disposer();
        if (OnColumnMoved) OnColumnMoved(this, de, vers);
    };
    l.OnColWidthsChanged = [this](QWidget*) {
        // A width change alters the horizontal extent in pixels, so the bar's range is recomputed.
        Disposer();
        FBarreH->MettreAJourPlage();
        if (OnColWidthsChanged) OnColWidthsChanged(this);
    };
    l.SurTailleColonneChangee = [this](QWidget*, qint32 numero) {
        Disposer();
        FBarreH->MettreAJourPlage();
        if (SurTailleColonneChangee) SurTailleColonneChangee(this, numero);
    };
    l.OnRowHeightsChanged = [this](QWidget*) {
        // A height change alters the vertical extent, so the vertical range is recomputed after
        // the layout.
        Disposer();
        FBarreV->MettreAJourPlage();
        if (OnRowHeightsChanged) OnRowHeightsChanged(this);
    };
    l.OnRowCountChanged = [this](QWidget*) {
        // A row count change refreshes only the vertical range and the empty zone below the last
        // row, not the layout.
        FBarreV->MettreAJourPlage();
        if (OnRowCountChanged) OnRowCountChanged(this);
        ActualiserZoneLibre();
    };
    l.OnTopLeftChanged = [this](QWidget*) {
        // On scrolling, the list repaints, Disposer moves the cursors under their scrolled
        // columns, and both bars take the new top-left.
        FListe->update();
        Disposer();
        FBarreV->MettreAJourPosition();
        FBarreH->MettreAJourPosition();
        if (OnTopLeftChanged) OnTopLeftChanged(this);
    };
    l.SurAfficherInfos = [this](QWidget*) {
        // Automatic count labels are refreshed before the owner hears.
        MettreAJourLibelles();
        if (SurAfficherInfos) SurAfficherInfos(this);
    };
    l.OnMouseEnter = [this](QWidget*) {
        if (OnMouseEnter) OnMouseEnter(this);
        // Entering the list clears the hint left from the last cell, so the next move shows a hint
        // again.
        OublierHint();
    };
    l.SurAccederCouleursFantome = [this](QWidget*, TColor& fond, TColor& forme) {
        if (SurAccederCouleursFantome) return SurAccederCouleursFantome(this, fond, forme);
        // The default colours are taken at the cursor position, converted from global coordinates
        // to the list's client coordinates.
        FListe->CouleursFantomeParDefaut(FListe->mapFromGlobal(QCursor::pos()) - FListe->ClientOrigine(), fond, forme);
        // One default background value is replaced by the list's selection colour.
        if (fond == kMarineFantome) fond = FListe->CouleurSelection();
    };
}

// Colours ---------------------------------------------------------------------

void THvSkinListe::AppliquerCouleurs(const TJeuxCouleurs& jeu) {
    // The panel body and the grid lines take CouleurMoyen1, the fixed cells, empty zone and header
    // take CouleurLight, and the data cells are white.
    SetColor(jeu.CouleurMoyen1);
    FListe->SetFixedColor(jeu.CouleurLight);
    FListe->SetCouleurTexteFixe(jeu.CouleurFoncee);
    FListe->SetColor(kBlanc);
    FListe->SetCouleurSelection(clHighlight);
    FListe->SetCouleurZoneVide(jeu.CouleurLight);
    FListe->SetCouleurLignesDonnees(jeu.CouleurMoyen1);
    FListe->SetCouleurLignesFixes(jeu.CouleurMoyen1);
    Colorer(*FBarreV, jeu.CouleurMoyen1);
    Colorer(*FBarreH, jeu.CouleurMoyen1);
    FLibelleExtraction->SetCouleurs(jeu.CouleurFoncee, kBlanc);
    // The selection label uses kGrisSelection on white, whatever the set.
    FLibelleSelection->SetCouleurs(kGrisSelection, kBlanc);
    Colorer(*FEnTete, jeu.CouleurLight);
    FZoneLibre->SetCouleurFond(jeu.CouleurLight);
    // The sort menu exists only with two cursors. It is recoloured here when present; otherwise
    // ConstruireMenuTri colours it when the menu is made.
    if (FMenuTri) {
        TParametresMenu& p = FMenuTri->Parametres();
        p.Color = p.BarColor = p.SelectedBorderColor = jeu.CouleurMoyen1;
        p.SelectedColor = jeu.CouleurFoncee;
    }
}

void THvSkinListe::AppliquerSkin(THvbsSkinData* skin) {
    // A null skin leaves the current colours in place.
    if (!skin) return;
    // Skin data without a colour set keep the artwork's own.
    AppliquerCouleurs(skin->SkinJeuxCouleurs().EstVide() ? JeuOlive() : skin->SkinJeuxCouleurs());
    // The creation colours come from virtual hooks that subclasses may override.
    FListe->SetCreateColor(CouleurCreation());
    FListe->SetCouleurTexteCreation(CouleurTexteCreationSkin());
    // Each existing button image is recoloured; a missing button returns null and is skipped.
    for (int i = 0; i < kNombreBoutonsListe; ++i)
        if (THvFlatBoutonImage* bouton = FBarreV->Bouton(TBoutonListe(i))) RecolorerImage(*bouton);
    // The levels run from 0 to kNiveauxMax inclusive.
    for (int i = 0; i <= THvAscenseurVListe::kNiveauxMax; ++i)
        if (THvFlatBoutonImage* bouton = FBarreV->BoutonNiveau(i)) RecolorerImage(*bouton);
    // A cursor not yet made gets its image from ImageCurseurTri when CurseurTri creates it.
    for (TCurseurTri* curseur : FCurseurs)
        if (curseur) curseur->SetImage(ImageCurseurTri());
    update();
}

// A button's strip, taken again from the module and recoloured from Olive
// into the skin's set when the panel has a skin.
void THvSkinListe::RecolorerImage(THvFlatBoutonImage& bouton) {
    THvbsSkinData* skin = GetHvSkinData();
    // Without a skin, or with no strip, the button keeps its image.
    if (!skin || bouton.Bande().isNull()) return;
    TGraphique image(TClasseGraphique::Bitmap, bouton.Bande().convertToFormat(QImage::Format_RGB32));
    skin->ChangerCouleursImages(image.Image(), JeuOlive(), std::nullopt, false);
    // The transparent colour is applied after recolouring, from kCouleurTransparenteArtwork.
    image.RendreTransparent(kCouleurTransparenteArtwork);
    bouton.SetImage(&image);
}

QImage THvSkinListe::ImageCurseurTri() const {
    TGraphique image = ChargerImageRessource(TClasseGraphique::Bitmap, QStringLiteral("TriCurseur"));
    // A missing resource gives a null QImage. Without a skin, the image is returned uncoloured,
    // with only its transparent colour removed.
    if (image.Vide()) return {};
    if (THvbsSkinData* skin = GetHvSkinData())
        skin->ChangerCouleursImages(image.Image(), JeuOlive(), std::nullopt, false);
    return SansCouleurTransparente(image.Image(), kCouleurTransparenteArtwork);
}

TJeuxCouleurs THvSkinListe::JeuCouleursListe(const QWidget* liste) {
    const auto* chaines = dynamic_cast<const TZeBCustomAbstractList*>(liste);
    const auto* panneau = liste ? dynamic_cast<const THvSkinListe*>(liste->parentWidget()) : nullptr;
    // The skin's set applies only when the widget is a list that uses panel colours and its parent
    // is a panel with skin data. Every other case, null included, gives the Souris set.
    if (chaines && chaines->CouleursPanneau() && panneau)
        if (THvbsSkinData* skin = panneau->GetHvSkinData()) return skin->SkinJeuxCouleurs();
    return JeuxCouleursPredefinis()[kJeuSouris];
}

TColor THvSkinListe::CouleurLegereListe(const QWidget* liste) {
    const auto* panneau = liste ? dynamic_cast<const THvSkinListe*>(liste->parentWidget()) : nullptr;
    // This requires a parent panel with skin data. JeuCouleursListe may still return the Souris
    // set when the list does not use panel colours, and its CouleurLegere is used.
    if (panneau && panneau->GetHvSkinData()) return JeuCouleursListe(liste).CouleurLegere;
    return 0x00808080;
}

// Layout ----------------------------------------------------------------------

TScrollStyle THvSkinListe::ScrollBars() const {
    // isHidden reflects only an explicit hide of the scroll bar itself, so the answer holds even
    // while Disposer hides the whole bar.
    const bool v = !FBarreV->Barre().isHidden();
    const bool h = !FBarreH->Barre().isHidden();
    return v && h ? ssBoth : v ? ssVertical : h ? ssHorizontal : ssNone;
}

void THvSkinListe::SetScrollBars(TScrollStyle barres) {
    // Only the scroll-bar widgets inside the bars are shown or hidden; Disposer then decides each
    // bar's own visibility.
    FBarreV->Barre().setVisible(barres == ssVertical || barres == ssBoth);
    FBarreH->Barre().setVisible(barres == ssHorizontal || barres == ssBoth);
    Disposer();
}

void THvSkinListe::MettreAJourCoin() {
    // With both bars, the corner between them is rounded; with one bar or none, no corner is.
    const bool deux = FBarreV->DoitEtreVisible() && FBarreH->DoitEtreVisible();
    SetCoinsArrondis(deux ? akBasDroit : 0);
}

void THvSkinListe::Disposer() {
    // Returns early before FListe exists and after the destructor nulls it, because callbacks may
    // reach this method then.
    if (!FListe) return;
    const bool verticale = FBarreV->DoitEtreVisible();
    const bool horizontale = FBarreH->DoitEtreVisible();
    // DisposerListe returns every part's rectangle for the panel size; the header takes space only
    // when at least one sort cursor exists.
    const TDispositionListe d = DisposerListe(size(), FNombreTris > 0, verticale, horizontale);
    FEnTete->setVisible(FNombreTris > 0);
    FEnTete->setGeometry(d.EnTete);
    FBarreV->setVisible(verticale);
    FBarreV->setGeometry(d.BarreVerticale);
    FBarreH->setVisible(horizontale);
    FBarreH->setGeometry(d.BarreHorizontale);
    FListe->setGeometry(d.Liste);
    // The corner, the free zone and the cursors all depend on the new geometry, so they are
    // updated after it.
    MettreAJourCoin();
    ActualiserZoneLibre();
    ActualiserCurseursTri();
}

void THvSkinListe::MettreAJourPlages() {
    FBarreV->MettreAJourPlage();
    FBarreH->MettreAJourPlage();
}

void THvSkinListe::resizeEvent(QResizeEvent* evenement) {
    THvCustomPanelArrondi::resizeEvent(evenement);
    SansException([&] {
        // The layout comes before the ranges, because the ranges read the list's new size.
        Disposer();
        MettreAJourPlages();
    });
}

void THvSkinListe::paintEvent(QPaintEvent* evenement) {
    // The skin is initialised, if needed, before painting, so the first frame already carries its
    // colours.
    Skinnable().InitSiNecessaire();
    THvCustomPanelArrondi::paintEvent(evenement);
}

void THvSkinListe::SetColCount(qint32 valeur) {
    FListe->SetColCount(valeur);
    // A change in column count alters the horizontal extent, so the range follows.
    FBarreH->MettreAJourPlage();
}

void THvSkinListe::SetRowCount(qint32 valeur) { FListe->SetRowCount(valeur); }
void THvSkinListe::SetFixedRows(qint32 valeur) { FListe->SetFixedRows(valeur); }
void THvSkinListe::SetZeBOptions(TZeBOptions options) { FListe->SetZeBOptions(options); }

void THvSkinListe::SetLibelleCreationCourt(const QString& libelle) {
    // Both labels are always set together, so the other one is read back from the list to keep it.
    FListe->SetLibellesCreation(libelle, FListe->LibelleCreationLong());
}

void THvSkinListe::SetLibelleCreationLong(const QString& libelle) {
    FListe->SetLibellesCreation(FListe->LibelleCreationCourt(), libelle);
}

// Bars in pixels --------------------------------------------------------------

TAxePixels THvSkinListe::Axe(Qt::Orientation sens) const {
    // Describes an axis for pixel sums: the fixed count, the total count, the line thickness, the
    // size for each index, and whether the sizes are uniform. The size lambdas capture the
    // geometry by reference, so the result is valid only while that geometry lives.
    const TGeometrieGrille& g = FListe->Geometrie();
    if (sens == Qt::Vertical)
        return {g.FixedRows(), g.RowCount(), g.TraitHorizontal(), [&g](qint64 i) { return g.RowHeight(qint32(i)); },
                !g.HauteursIndividuelles()};
    return {g.FixedCols(), g.ColCount(), g.TraitVertical(), [&g](qint64 i) { return g.ColWidth(qint32(i)); },
            !g.LargeursIndividuelles()};
}

qint64 THvSkinListe::PagePixels(Qt::Orientation sens) const {
    const TGeometrieGrille& g = FListe->Geometrie();
    TAxePixels fixes = Axe(sens);
    // Premier is set to 0 so that EtenduePixels measures from index 0 up to the old fixed count,
    // which is the fixed part.
    const qint64 fin = fixes.Premier;
    fixes.Premier = 0;
    const qint64 client = sens == Qt::Vertical ? g.HauteurClient() : g.LargeurClient();
    // The page is the client size less the fixed rows or columns, clamped to 0 when the fixed part
    // is larger than the client area.
    return std::max<qint64>(0, client - EtenduePixels(fixes, fin));
}

qint64 THvSkinListe::DecalagePixels(Qt::Orientation sens) const {
    // The offset is the extent from the first scrollable cell to the current top row or left
    // column.
    return EtenduePixels(Axe(sens), sens == Qt::Vertical ? FListe->LigneHaut() : FListe->ColonneGauche());
}

void THvSkinListe::AllerA(Qt::Orientation sens, qint64 cellule) {
    if (sens == Qt::Vertical)
        FListe->SetLigneHaut(qint32(cellule));
    else
        FListe->SetColonneGauche(qint32(cellule));
}

void THvSkinListe::Defiler(Qt::Orientation sens, int code) {
    // Scrolling is ignored while an in-place input runs.
    if (!DefilementAutorise()) return;
    const bool verticale = sens == Qt::Vertical;
    // A page is the visible count, at least 1: with 12 visible rows and the top at row 30, a page
    // forward goes to 42 and a line back goes to 29.
    const qint32 page = std::max(verticale ? FListe->VisibleRowCount() : FListe->VisibleColCount(), 1);
    const qint32 pas = code == kDefilerLigneArriere || code == kDefilerLigneAvant ? 1 : page;
    const qint32 signe = code == kDefilerLigneAvant || code == kDefilerPageAvant ? 1 : -1;
    // The sum is widened to qint64 before the step is added.
    AllerA(sens, qint64(verticale ? FListe->LigneHaut() : FListe->ColonneGauche()) + signe * pas);
}

// A null FListe counts as allowed.
bool THvSkinListe::DefilementAutorise() const { return !FListe || !FListe->SaisieEnCours(); }

void THvSkinListe::AjusterCoinHautGauche() { FListe->DeplacerCoinHautGauche(FListe->ColonneGauche(), FListe->LigneHaut()); }

// Labels, free zone, hints -----------------------------------------------------

void THvSkinListe::MettreAJourLibelles() {
    // The extraction count excludes the fixed rows: a RowCount of 11 with 1 fixed row shows 10.
    if (FLibelleExtraction->Automatique())
        FLibelleExtraction->SetCaption(QString::number(FListe->RowCount() - FListe->FixedRows()));
    if (FLibelleSelection->Automatique())
        FLibelleSelection->SetCaption(QString::number(FListe->NombreLignesSelectionnees()));
}

void THvSkinListe::ActualiserZoneLibre() {
    // Either part may be missing during construction or teardown.
    if (!FListe || !FZoneLibre) return;
    // The empty area below the last row, from the list's own size (its
    // geometry may not have heard of a resize yet).
    const TAxePixels lignes = Axe(Qt::Vertical);
    TAxePixels titres = lignes;
    titres.Premier = 0;
    // The titles measure from 0 to the fixed count, and the data from the top visible row to the
    // last row; their sum is the y just below the last drawn row.
    const qint64 hauteurTitres = EtenduePixels(titres, lignes.Premier);
    TAxePixels donnees = lignes;
    donnees.Premier = FListe->LigneHaut();
    const qint64 bas = hauteurTitres + EtenduePixels(donnees, lignes.Nombre);
    const QRect client = FListe->rect();
    const int trait = FListe->Geometrie().TraitVertical();
    // The zone starts below the last row, or at the client bottom when the rows overflow, and
    // takes what remains: a client height of 200 and a bottom of 150 give a zone at y 150 that is
    // 50 high, or 0 high when nothing remains.
    const QRect zoneVide(trait, int(std::min<qint64>(bas, client.height())), client.width() - trait,
                         int(std::max<qint64>(0, client.height() - bas)));
    // The flag is true only when the list is scrolled to its first data row, and the rectangle is
    // moved into panel coordinates.
    FZoneLibre->Actualiser(FListe->LigneHaut() == FListe->FixedRows(), zoneVide.translated(FListe->pos()));
}

void THvSkinListe::OublierHint() {
    FListe->setToolTip({});
    FHint->hide();
    // Resetting to {-1, -1} makes the next cell always count as new.
    FDernierHint = {-1, -1};
}

void THvSkinListe::GererHintCellule(const QPoint& point) {
    const TListCoord cellule = FListe->CelluleSousPoint(point.x(), point.y());
    // Both values are 1-based: column X 0 becomes 1, and with 1 fixed row, Y 1 becomes data row 1.
    const qint32 position = cellule.X + 1;
    const qint32 donnee = cellule.Y - FListe->FixedRows() + 1;
    // Hints are cleared when they are off, outside any column, or on a fixed row.
    if (!FShowHint || cellule.X < 0 || donnee <= 0) return OublierHint();
    // Moving within the same cell keeps the current hint without recomputing it.
    if (FDernierHint == TListCoord{position, donnee}) return;
    QString nom = FListe->NomColonneAffichee(position);
    int largeurSup = 0;
    // The owner gives the cell's text; without it the list's own hint shows.
    if (SurAccederHint) FListe->setToolTip(SurAccederHint(this, position, donnee, nom, largeurSup));
    const QString texte = FListe->toolTip();
    const bool autorise = SurAutoriserHint && SurAutoriserHint(this, donnee, nom);
    // Unless the owner allows it, a hint shows only when the text plus largeurSup is wider than
    // the column less 4 pixels: a 100-pixel column hides a 90-pixel text (96 >= 90) but shows a
    // 100-pixel one.
    if (texte.isEmpty() ||
        (!autorise && FListe->LargeurColonneNommee(nom) - 4 >= QFontMetrics(FHint->font()).horizontalAdvance(texte) + largeurSup))
        return OublierHint();
    const QPoint ecran = QCursor::pos();
    // The hint is shown 20 pixels below the cursor, at most 400 wide.
    FHint->ActivateHint(FHint->CalcHintRect(400, texte).translated(ecran + QPoint(0, 20)), texte);
    FDernierHint = {position, donnee};
}

bool THvSkinListe::eventFilter(QObject* objet, QEvent* evenement) {
    // Drag routing runs first and consumes the events it handles.
    if (RouterGlissement(objet, evenement)) return true;
    // The panel shows the list's hint itself, where the cell asks for it.
    if (objet == FListe && evenement->type() == QEvent::ToolTip) return true;
    // Menus asked for from the keyboard are shown by the panel; mouse ones are left to the list.
    if (objet == FListe && evenement->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(evenement)->reason() != QContextMenuEvent::Mouse) {
        SansException([&] { MenuAuClavier(*static_cast<QContextMenuEvent*>(evenement)); });
        return true;
    }
    if (objet == FListe && evenement->type() == QEvent::MouseMove)
        SansException([&] {
            // The mouse position is made relative to the list's client origin before the cell is
            // looked up.
            GererHintCellule(static_cast<QMouseEvent*>(evenement)->position().toPoint() - FListe->ClientOrigine());
        });
    else if (objet == FEnTete && evenement->type() == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton)
        SansException([&] { ClicEnTete(int(static_cast<QMouseEvent*>(evenement)->position().x())); });
    return THvCustomPanelArrondi::eventFilter(objet, evenement);
}

// Buttons and levels ------------------------------------------------------------

void THvSkinListe::SetAvecBouton(TBoutonListe bouton, bool avec) {
    // Adding or removing a button can change the vertical bar, so the panel is laid out again.
    FBarreV->SetAvecBouton(bouton, avec);
    Disposer();
}

bool THvSkinListe::EstDeployee() const {
    const THvFlatBoutonImage* bouton = FBarreV->Bouton(blDeploiement);
    // The state lives in the button's down state; without the button the answer is false, and the
    // setter does nothing.
    return bouton && bouton->Down();
}

void THvSkinListe::SetEstDeployee(bool valeur) {
    if (THvFlatBoutonImage* bouton = FBarreV->Bouton(blDeploiement)) bouton->SetDown(valeur);
}

bool THvSkinListe::EstStatistique() const {
    const THvFlatBoutonImage* bouton = FBarreV->Bouton(blStat);
    return bouton && bouton->Down();
}

void THvSkinListe::SetEstStatistique(bool valeur) {
    if (THvFlatBoutonImage* bouton = FBarreV->Bouton(blStat)) bouton->SetDown(valeur);
}

void THvSkinListe::SetNombreNiveaux(int nombre) {
    FBarreV->SetNombreNiveaux(nombre);
    // The level count can change the vertical bar, so the panel is laid out again.
    Disposer();
}

void THvSkinListe::SetAvecBoutonSansCumul(bool avec) {
    FBarreV->SetAvecBoutonSansCumul(avec);
    Disposer();
}

void THvSkinListe::ClicBouton(TBoutonListe bouton) {
    switch (bouton) {
        case blCle:
            if (OnBoutonCleClick) OnBoutonCleClick(this);
            break;
        case blCrayon:
            // A running input is only ended.
            if (!TerminerSaisieEnCours(false) && OnBoutonCrayonClick) OnBoutonCrayonClick(this);
            // The pencil never stays down after a click.
            if (THvFlatBoutonImage* crayon = FBarreV->Bouton(blCrayon)) crayon->SetDown(false);
            break;
        case blPoubelle:
            if (OnBoutonPoubelleClick) OnBoutonPoubelleClick(this);
            break;
        case blDeploiement:
            // Deploying ends any running input first, whatever its result.
            TerminerSaisieEnCours(false);
            if (OnBoutonDeploiementClick) OnBoutonDeploiementClick(this);
            break;
        case blStat:
            if (OnBoutonStatClick) OnBoutonStatClick(this);
            break;
        default: break;
    }
}

// Sort cursors -------------------------------------------------------------------

TCurseurTri& THvSkinListe::CurseurTri(int numero) {
    // Cursor 2 uses slot 1; any other number uses slot 0 and is made as cursor 1.
    TCurseurTri*& curseur = FCurseurs[numero == 2 ? 1 : 0];
    if (!curseur) {
        curseur = new TCurseurTri(FEnTete, *this, numero == 2 ? 2 : 1);
        curseur->SetImage(ImageCurseurTri());
    }
    return *curseur;
}

void THvSkinListe::SetNombreTris(int nombre) {
    // The count is clamped to 0..2: 5 becomes 2, and -1 becomes 0.
    nombre = std::clamp(nombre, 0, 2);
    if (nombre != FNombreTris) {
        FNombreTris = nombre;
        // Cursors up to the count are made if needed and shown; the others, if made, are hidden
        // but keep their column.
        for (int i = 1; i <= 2; ++i) {
            if (i <= nombre)
                CurseurTri(i).show();
            else if (FCurseurs[i - 1])
                FCurseurs[i - 1]->hide();
        }
        Disposer();
    }
    // The menu is rebuilt even when the count is unchanged.
    ConstruireMenuTri();
}

void THvSkinListe::ConstruireMenuTri() {
    if (FMenuTri) {
        // deleteLater defers the old menu's destruction to the event loop.
        FMenuTri->deleteLater();
        FMenuTri = nullptr;
    }
    // A menu exists only with two cursors. It offers one action per cursor, and each action places
    // that cursor on the last clicked header column.
    if (FNombreTris < 2) return;
    FMenuTri = new THvSkinPopupMenu(FEnTete);
    FMenuTri->Parametres().BarWidth = 10;
    const TJeuxCouleurs jeu = GetHvSkinData() ? GetHvSkinData()->SkinJeuxCouleurs() : JeuOlive();
    TParametresMenu& p = FMenuTri->Parametres();
    p.Color = p.BarColor = p.SelectedBorderColor = jeu.CouleurMoyen1;
    p.SelectedColor = jeu.CouleurFoncee;
    for (int i = 1; i <= FNombreTris; ++i) {
        QAction* item = FMenuTri->addAction(QStringLiteral("Trier"));
        TMenuUtilitaires::SurClic(*item, [this, i] {
            // FTriForce makes the placement notify even when the column does not change.
            FTriForce = true;
            SetLibelleTri(i, FColonneClic);
            FTriForce = false;
        });
    }
}

QString THvSkinListe::GetLibelleTri(int numero) const {
    // A number out of range, or a cursor not yet made, gives an empty name.
    if (numero < 1 || numero > 2 || !FCurseurs[numero - 1]) return {};
    return FListe->NomColonne(FCurseurs[numero - 1]->Colonne());
}

void THvSkinListe::SetLibelleTri(int numero, const QString& nom) {
    if (numero < 1 || numero > 2) return;
    TCurseurTri& curseur = CurseurTri(numero);
    // A cursor that already had a column clears the change mask first, so only the changes from
    // this move are reported.
    if (curseur.Colonne() > 0) FTrisChanges = 0;
    SetColonneCurseur(curseur, FListe->NumeroColonne(nom));
}

void THvSkinListe::SetColonneCurseur(TCurseurTri& curseur, int colonne) {
    // Numbers outside 1..NombreColonnes are ignored.
    if (colonne < 1 || colonne > FListe->NombreColonnes()) return;
    if (colonne == curseur.Exclue() || !FListe->EstAffichee(colonne)) {
        // The nearest displayed column that is not excluded: back, then on.
        const int position = FListe->PositionColonne(colonne);
        int trouvee = 0;
        // For example, at position 4 with position 3 not displayed and position 2 displayed, the
        // column at position 2 is chosen. The search goes forward up to ColCount only when nothing
        // suitable lies before.
        for (int p = position - 1; p >= 1 && !trouvee; --p) {
            const int n = FListe->NumeroColonneOrdre(p);
            if (n > 0 && n != curseur.Exclue() && FListe->EstAffichee(n)) trouvee = n;
        }
        for (int p = position + 1; p <= FListe->ColCount() && !trouvee; ++p) {
            const int n = FListe->NumeroColonneOrdre(p);
            if (n > 0 && n != curseur.Exclue() && FListe->EstAffichee(n)) trouvee = n;
        }
        // With no candidate, the cursor stays where it was.
        if (!trouvee) return;
        colonne = trouvee;
    }
    const int ancienne = curseur.Colonne();
    curseur.SetColonneSimple(colonne);
    // The cursor is placed even when its column is unchanged, so it follows layout changes.
    curseur.Placer();
    // An unchanged column notifies only when the move is forced.
    if (!FTriForce && colonne == ancienne) return;
    // Cursor 1 sets the value 1 and cursor 2 sets the value 2.
    FTrisChanges |= TTrisChanges(1u << (curseur.Numero() - 1));
    NotifierTri(curseur, FTriForce, colonne, ancienne);
}

void THvSkinListe::NotifierTri(TCurseurTri& curseur, bool force, int nouvelle, int ancienne) {
    // Nothing is told when there are no cursors, or for cursor 2 while only one cursor is shown.
    if (FNombreTris == 0 || (curseur.Numero() == 2 && FNombreTris == 1)) return;
    const bool meme = !force && nouvelle == ancienne;
    bool complet;
    if (FNombreTris == 2) {
        TCurseurTri& autre = CurseurTri(curseur.Numero() == 1 ? 2 : 1);
        // With two cursors, the sort is complete only when both have a column.
        complet = curseur.Colonne() > 0 && autre.Colonne() > 0;
        // When both now sit on one column, the other cursor takes the moved one's previous column.
        // For example, cursor 1 moving from column 2 onto column 5, where cursor 2 was, sends
        // cursor 2 to column 2, with column 5 excluded while it moves.
        if (autre.Colonne() == curseur.Colonne() && ancienne > 0) {
            // The other cursor takes the moved one's previous column, and
            // tells the sort itself.
            autre.SetExclue(curseur.Colonne());
            SetColonneCurseur(autre, ancienne);
            autre.SetExclue(0);
            // The other cursor's own SetColonneCurseur notifies, so this call stops unless the
            // move was an unforced one to the same column.
            if (!meme) return;
        }
    } else {
        complet = CurseurTri(1).Colonne() > 0;
    }
    // An incomplete pair, with only one cursor placed, does not sort.
    if (!complet && !meme) return;
    // The owner gets the mask of cursors changed since the last reset, and the list then brings
    // its selection into view.
    if (SurTrierColonnes) SurTrierColonnes(this, FTrisChanges);
    update();
    FListe->RendreSelectionVisible();
}

void THvSkinListe::ActualiserCurseursTri() {
    if (FNombreTris == 0) return;
    if (FNombreTris == 2) {
        // Each cursor excludes the other's column while it is revalidated, so the two never land
        // on one column; the exclusions are cleared at the end.
        CurseurTri(1).SetExclue(CurseurTri(2).Colonne());
        CurseurTri(2).SetExclue(CurseurTri(1).Colonne());
    }
    for (int i = 1; i <= FNombreTris; ++i) {
        TCurseurTri& curseur = CurseurTri(i);
        // Re-applying the same column revalidates it: a column no longer displayed moves to the
        // nearest displayed one.
        if (curseur.Colonne() > 0) SetColonneCurseur(curseur, curseur.Colonne());
        // The cursor height follows the header, 2 pixels less, never negative.
        curseur.setFixedHeight(std::max(FEnTete->height() - 2, 0));
        curseur.Placer();
    }
    for (TCurseurTri* curseur : FCurseurs)
        if (curseur) curseur->SetExclue(0);
}

// Header x (scrolled as the list) to the list's unscrolled x, and back.
QString THvSkinListe::NomColonneEnTete(int x) const {
    // The header scrolls with the list, so a header x plus the horizontal offset is an unscrolled
    // list x: x 30 with 200 pixels scrolled looks up x 230.
    const qint64 decale = DecalagePixels(Qt::Horizontal);
    return FListe->NomColonneEnX(qint32(x + decale));
}

int THvSkinListe::XColonneEnTete(int numero) const {
    const QString nom = FListe->NomColonne(numero);
    const qint64 x = FListe->XColonneNommee(nom) - DecalagePixels(Qt::Horizontal);
    // An unnamed column, or one scrolled out to the left or past the header's width, gives -1.
    if (nom.isEmpty() || x < 0 || x > FEnTete->width()) return -1;
    return int(x);
}

int THvSkinListe::LargeurColonneTri(int numero) const { return FListe->LargeurColonne(numero); }

void THvSkinListe::ClicEnTete(int x) {
    // The clicked column is kept because the two-cursor menu's actions read it later.
    FColonneClic = NomColonneEnTete(x);
    if (FNombreTris == 1) {
        FTriForce = true;
        // With one cursor the click sorts at once, and it is forced so that a click on the current
        // column sorts again.
        SetLibelleTri(1, FColonneClic);
        FTriForce = false;
    } else if (FNombreTris == 2 && FMenuTri) {
        const QPoint ecran = FEnTete->mapToGlobal(QPoint(x, FEnTete->height()));
        // With two cursors, the menu opens just below the click point so that a cursor can be
        // chosen.
        FMenuTri->Popup(ecran.x(), ecran.y());
    }
}

void THvSkinListe::CurseurLache(TCurseurTri& curseur, int x) {
    // A dropped cursor goes to the column under x, forced so it notifies even on its own column,
    // and is then placed again.
    FTriForce = true;
    SetLibelleTri(curseur.Numero(), NomColonneEnTete(x));
    FTriForce = false;
    curseur.Placer();
}

void THvSkinListe::CurseurDoubleClic(TCurseurTri& curseur) {
    // A double click reports this cursor alone and forces a sort on its unchanged column.
    FTrisChanges = TTrisChanges(1u << (curseur.Numero() - 1));
    NotifierTri(curseur, true, curseur.Colonne(), curseur.Colonne());
}

// Operations for owners ----------------------------------------------------------

qint32 THvSkinListe::AjouterColonne(const QString& nom, qint32 largeur, TZeBDrawCellProc procTitre,
                                    TZeBDrawCellProc procCreation, TZeBDrawCellProc procCellule,
                                    TZeBEditCellProc procEdition, const QString& hintTitre) {
    const qint32 numero = FListe->AjouterColonne(nom, largeur, std::move(procTitre), std::move(procCreation),
                                                 std::move(procCellule), std::move(procEdition), hintTitre);
    // A new column widens the horizontal extent, so the range follows.
    FBarreH->MettreAJourPlage();
    return numero;
}

void THvSkinListe::ViderColonnes(bool cacher, Ref<IRestaurationVisibilite>& jeton) {
    // The token is reset first, so it stays null unless this call hides the panel.
    jeton = nullptr;
    if (cacher && isVisible()) {
        jeton = CreerRef<TRestaurationVisibilite>(*this);
        hide();
    }
    FListe->ViderColonnes();
}

void THvSkinListe::SetNombreLignes(qint32 nombreDonnees, qint32 mode, qint32 ligne) {
    FListe->SetNombreLignes(nombreDonnees, mode, ligne);
}

qint32 THvSkinListe::LargeurTotaleColonnes() const {
    const TGeometrieGrille& g = FListe->Geometrie();
    // The total starts at 1 and adds every column's width and the lines between columns (none
    // after the last), then the vertical bar's width or 1 when it is hidden, and 4 for a single
    // border. For example, 3 columns of 50 with 1-pixel lines give 1 + 150 + 2 = 153, plus a
    // 16-pixel bar for 169.
    qint64 total = 1;
    for (qint32 i = 0; i < g.ColCount(); ++i) total += g.ColWidth(i) + (i + 1 < g.ColCount() ? g.TraitVertical() : 0);
    total += FBarreV->isHidden() ? 1 : FBarreV->width();
    if (FListe->BorderStyle() == bsSingle) total += 4;
    return qint32(total);
}

qint32 THvSkinListe::LargeurAjusteeColonne(qint32 numero) const {
    // The column grows by the spare width: a 400-pixel panel, a total of 369 and a 50-pixel column
    // give 81. A result below the column's width means the columns already overflow.
    return width() + FListe->LargeurColonne(numero) - LargeurTotaleColonnes();
}

THvSkinPopupMenu& THvSkinListe::GetMenuContextuel() {
    if (!FMenuContextuel) {
        // The menu is made with the panel as its pop-up component and handed to the list, so the
        // list's own menus use it.
        FMenuContextuel = new THvSkinPopupMenu(this);
        FMenuContextuel->SetPopupComponent(this);
        FListe->SetPopupMenu(FMenuContextuel);
    }
    return *FMenuContextuel;
}

void THvSkinListe::SetMenuContextuel(THvSkinPopupMenu* menu) {
    // The menu stays as its owner made it (its pop-up component included).
    FMenuContextuel = menu;
    // FMenuContextuel is a QPointer, so a menu its owner deletes reads as null and MenuAuClavier
    // shows nothing.
    FListe->SetPopupMenu(menu);
}

// The list shows no menu asked for from the keyboard; the panel's shows,
// unless the owner handled it.
void THvSkinListe::MenuAuClavier(QContextMenuEvent& evenement) {
    bool traite = false;
    // traite starts false; a handler that sets it to true suppresses the panel's menu.
    if (OnContextPopup) OnContextPopup(this, evenement.pos(), traite);
    if (!traite && FMenuContextuel) FMenuContextuel->popup(evenement.globalPos());
}
