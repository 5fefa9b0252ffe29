#pragma once
// THvSkinListe: the skinned list panel every table of the relay's windows
// stands on. A rounded panel that owns one TZeBStringList and surrounds it
// with a header for the sort cursors, a vertical bar (scroll bar, buttons,
// cumulation levels) and a horizontal bar (count labels, scroll bar), and a
// free text zone over the empty part of the list. Its bars are kept in step
// with the list in pixels; it re-publishes the list's events with itself as
// sender, adding what its parts must follow; its colours come from its
// skin data.

#include "Ihm/Listes/StringList.h"
#include "Ihm/ListesSkin/AscenseurListe.h"
#include "Ihm/ListesSkin/CurseurTri.h"
#include "Ihm/ListesSkin/InfosListe.h"
#include "Ihm/Panneaux/PanelArrondi.h"
#include "Ihm/Regions/Skinnable.h"

#include "Ihm/Couleurs/JeuxCouleurs.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class THvHint;
class THvSkinPopupMenu;

// The sort cursors whose column changed (bit 1 for cursor 1, bit 2 for 2).
using TTrisChanges = quint8;

// Where a drag over a control stands.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

class THvSkinListe : public THvCustomPanelArrondi,
                     public TAvecSkinnable,
                     private IListeDefilee,
                     private IPanneauTris {
public:
    using TTrisChangesEvent = std::function<void(QWidget* emetteur, TTrisChanges tris)>;
    using TSurAccederHintEvent =
        std::function<QString(QWidget* emetteur, qint32 colonne, qint32 ligne, QString& nomColonne, int& largeurSup)>;
    using TSurAutoriserHintEvent = std::function<bool(QWidget* emetteur, qint32 numeroLigne, const QString& nomColonne)>;
    using TNotifyEvent = std::function<void(QWidget* emetteur)>;
    // A drag over the panel or any of its parts; `accepte` starts true.
    using TDragOverEvent =
        std::function<void(QWidget* emetteur, QObject* source, int x, int y, TDragState etat, bool& accepte)>;
    using TDragDropEvent = std::function<void(QWidget* emetteur, QObject* source, int x, int y)>;

    explicit THvSkinListe(QWidget* parent = nullptr);
    ~THvSkinListe() override;

    TZeBStringList& Liste() { return *FListe; }
    const TZeBStringList& Liste() const { return *FListe; }

    // The list's events, told with the panel as sender (the editing
    // sequence's with the list).
    TZeBCustomAbstractList::TSelectEvent SurSauverPointeurs, SurRestaurerPointeurs, SurModification, SurSuppression,
        SurSelection, SurAfficherInfos, OnColWidthsChanged, OnRowHeightsChanged, OnMouseEnter, OnMouseLeave;
    TZeBCustomAbstractList::TRequeteEvent SurAccederAuPremier, SurAvancer, SurRequeteSelection,
        SurRequeteSuppression, SurRequeteDeplacement, SurRequeteModification, SurRequeteCreation;
    TZeBCustomAbstractList::TCreationEvent SurCreation;
    TZeBCustomAbstractList::TDeplacementEvent SurDeplacement;
    TZeBCustomAbstractList::TParseurEvent SurParseur;
    TZeBCustomAbstractList::TChaineEvent SurAccederInfoFantome, OnZeBHint;
    TZeBCustomAbstractList::TColorEvent SurAccederCouleursFantome;
    TZeBCustomAbstractList::TSizeEvent SurTailleColonneChangee;
    TZeBDrawAbstractList::TMovedEvent OnColumnMoved, OnRowMoved;
    TZeBDrawAbstractList::TZeBDrawCellEvent OnDrawCell;
    TZeBDrawAbstractList::TSelectCellEvent OnSelectCell;
    TZeBDrawAbstractList::TNotifyEvent OnTopLeftChanged, OnRowCountChanged, OnClick, OnDblClick;
    TZeBDrawAbstractList::TTopLeftEvent OnPreTopLeftChanged;
    TZeBStringList::TZeBContinuerEditionProc SurContinuerEdition;
    TZeBStringList::TZeBTerminerEditionProc SurTerminerEdition;
    TZeBStringList::TZeBTerminerCreationProc SurTerminerCreation;
    // The list's pointer, key-down and context-menu events (key presses,
    // key releases, entering and leaving are the panel's own).
    TZeBCustomAbstractList::TMouseEvent OnMouseDown, OnMouseMove, OnMouseUp;
    decltype(TZeBCustomAbstractList::OnContextPopup) OnContextPopup;
    decltype(TZeBCustomAbstractList::OnKeyDown) OnKeyDown;
    // Its own.
    TTrisChangesEvent SurTrierColonnes, SurInverserTri;
    TNotifyEvent OnBoutonCleClick, OnBoutonCrayonClick, OnBoutonPoubelleClick, OnBoutonDeploiementClick,
        OnBoutonStatClick, OnBoutonNiveauClick;
    TSurAccederHintEvent SurAccederHint;
    TSurAutoriserHintEvent SurAutoriserHint;
    // Drags over the panel and the parts it was made with, told as over the
    // panel: a source inside the panel is the panel; the point of a drag
    // over is in the panel's coordinates, that of a drop in the part's.
    // Without a handler a drag is refused.
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;

    // The bars shown: the panel's own (the list's stay hidden).
    TScrollStyle ScrollBars() const;
    void SetScrollBars(TScrollStyle barres);
    void SetColCount(qint32 valeur);
    void SetRowCount(qint32 valeur);
    void SetFixedRows(qint32 valeur);
    void SetZeBOptions(TZeBOptions options);
    void SetLibelleCreationCourt(const QString& libelle);
    void SetLibelleCreationLong(const QString& libelle);

    // Sort cursors (0 to 2; the header shows from 1).
    int NombreTris() const { return FNombreTris; }
    void SetNombreTris(int nombre);
    // Cursor 1 or 2, made on first use.
    TCurseurTri& CurseurTri(int numero);
    QString GetLibelleTri(int numero) const;
    void SetLibelleTri(int numero, const QString& nom);

    TInfosLibelle& LibelleExtraction() { return *FLibelleExtraction; }
    TInfosLibelle& LibelleSelection() { return *FLibelleSelection; }
    TInfosZoneLibre& LibelleZoneLibre() { return *FZoneLibre; }

    // The vertical bar's buttons and levels.
    void SetAvecBouton(TBoutonListe bouton, bool avec);
    bool AvecBouton(TBoutonListe bouton) const { return FBarreV->Bouton(bouton) != nullptr; }
    bool EstDeployee() const;
    void SetEstDeployee(bool valeur);
    bool EstStatistique() const;
    void SetEstStatistique(bool valeur);
    int NombreNiveaux() const { return FBarreV->NombreNiveaux(); }
    void SetNombreNiveaux(int nombre);
    int NiveauCourant() const { return FBarreV->NiveauCourant(); }
    void SetNiveauCourant(int niveau) { FBarreV->SetNiveauCourant(niveau); }
    bool AvecBoutonSansCumul() const { return FBarreV->AvecBoutonSansCumul(); }
    void SetAvecBoutonSansCumul(bool avec);
    THvAscenseurVListe& BarreVerticale() { return *FBarreV; }
    THvAscenseurHListe& BarreHorizontale() { return *FBarreH; }
    QWidget& EnTete() { return *FEnTete; }

    // Operations for owners, on the inner list.
    qint32 AjouterColonne(const QString& nom, qint32 largeur, TZeBDrawCellProc procTitre, TZeBDrawCellProc procCreation,
                          TZeBDrawCellProc procCellule, TZeBEditCellProc procEdition, const QString& hintTitre = {});
    // Hides a visible panel while its columns are rebuilt: the token shows it
    // again when released. Nil when nothing was hidden.
    void ViderColonnes(bool cacher, Ref<IRestaurationVisibilite>& jeton);
    void SetNombreLignes(qint32 nombreDonnees, qint32 mode, qint32 ligne);
    // The width the column must take for all columns to fill the panel.
    qint32 LargeurAjusteeColonne(qint32 numero) const;
    qint32 LargeurTotaleColonnes() const;
    // The context menu, made on first use and shown on selected rows, or
    // asked for from the keyboard; another menu (or none) may replace it.
    THvSkinPopupMenu& GetMenuContextuel();
    void SetMenuContextuel(THvSkinPopupMenu* menu);
    // False while an in-place input runs in the list.
    bool DefilementAutorise() const override;
    // The list's top-left cell pulled back within its last position.
    void AjusterCoinHautGauche() override;

    // The colour set of the skin of the panel that owns the list, Souris
    // otherwise; its CouleurLegere, $808080 otherwise.
    static TJeuxCouleurs JeuCouleursListe(const QWidget* liste);
    static TColor CouleurLegereListe(const QWidget* liste);

    // Hover hints of cells that do not show their whole text (off at
    // creation).
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool valeur) { FShowHint = valeur; }

    // Lays the parts out.
    void Disposer();

protected:
    virtual std::unique_ptr<TZeBStringList> CreerListe();
    virtual TColor CouleurCreation() const { return 0x00FFFFFF; }
    virtual TColor CouleurTexteCreationSkin() const { return FListe->CouleurTexteCreation(); }

    void resizeEvent(QResizeEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void Construire();
    void RelayerEvenements();
    void AppliquerCouleurs(const TJeuxCouleurs& jeu);
    void AppliquerSkin(THvbsSkinData* skin);
    void RecolorerImage(THvFlatBoutonImage& bouton);
    QImage ImageCurseurTri() const;
    void MettreAJourLibelles();
    void ActualiserZoneLibre();
    void MettreAJourCoin();
    void MettreAJourPlages();
    void GererHintCellule(const QPoint& point);
    void OublierHint();
    void MenuAuClavier(QContextMenuEvent& evenement);
    // Drag routing (GlissementListe.cpp).
    void AccrocherGlisser(QWidget& controle);
    bool RouterGlissement(QObject* objet, QEvent* evenement);
    QObject* SourceGlissement(QObject* source);
    void ClicBouton(TBoutonListe bouton);
    void ClicEnTete(int x);

    // Sort cursors.
    void ConstruireMenuTri();
    void ActualiserCurseursTri();
    void SetColonneCurseur(TCurseurTri& curseur, int colonne);
    void NotifierTri(TCurseurTri& curseur, bool force, int nouvelle, int ancienne);
    // The column under an x of the header (its name), unscrolled.
    QString NomColonneEnTete(int x) const;

    // IListeDefilee
    TAxePixels Axe(Qt::Orientation sens) const override;
    qint64 PagePixels(Qt::Orientation sens) const override;
    qint64 DecalagePixels(Qt::Orientation sens) const override;
    void AllerA(Qt::Orientation sens, qint64 cellule) override;
    void Defiler(Qt::Orientation sens, int code) override;
    // IPanneauTris
    int XColonneEnTete(int numero) const override;
    int LargeurColonneTri(int numero) const override;
    bool AvecDefilementHorizontal() const override { return !FBarreH->Barre().isHidden(); }
    void DefilerColonne(int code) override { Defiler(Qt::Horizontal, code); }
    void CurseurLache(TCurseurTri& curseur, int x) override;
    void CurseurDoubleClic(TCurseurTri& curseur) override;

    QWidget* FEnTete = nullptr;
    TZeBStringList* FListe = nullptr;  // a child, freed with the panel
    THvAscenseurVListe* FBarreV = nullptr;
    THvAscenseurHListe* FBarreH = nullptr;
    std::unique_ptr<TInfosLibelle> FLibelleExtraction;
    std::unique_ptr<TInfosLibelle> FLibelleSelection;
    TInfosZoneLibre* FZoneLibre = nullptr;
    std::array<TCurseurTri*, 2> FCurseurs{};
    THvSkinPopupMenu* FMenuTri = nullptr;
    QPointer<THvSkinPopupMenu> FMenuContextuel;
    THvHint* FHint = nullptr;

    int FNombreTris = 0;
    TTrisChanges FTrisChanges = 0;
    bool FTriForce = false;
    QString FColonneClic;
    TListCoord FDernierHint{-1, -1};
    bool FShowHint = false;
};
