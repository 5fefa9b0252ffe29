#pragma once
// The owner-driven list: a grid that stores no rows. Its geometry lives in
// TGeometrieGrille; this widget paints it, asking its owner for each painted
// data row through a cursor walk (save, first, next..., restore), keeps the
// selected data rows, and answers the mouse, the keys, the wheel and its
// own two scroll bars (used only outside the skinned panel).
//
// Owner code runs from Qt's handlers: each handler runs it through
// SansException, so that nothing an owner raises crosses the event
// dispatch.

#include "Ihm/Grille/GeometrieGrille.h"
#include "Ihm/Listes/CanevasListe.h"
#include "Ihm/Saisies/ControleDynamiqueSaisie.h"

#include "Objets/Collections/EnsembleCardinal.h"
#include "Objets/Outils/Minuteurs.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QScrollBar;
class TFantome;

enum TCreateBitmap : quint8 { cbNone, cbIndicators, cbPlus, cbCustom };
enum TBorderStyle : quint8 { bsNone, bsSingle };
enum TScrollStyle : quint8 { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TEtatGrille : quint8 { egNormal, egTailleLigne, egTailleColonne, egDeplacementLigne, egDeplacementColonne };
enum TEtatInteraction : quint8 { eiAucun, eiCreation, eiModification, eiGlisserSuppression, eiGlisserDeplacement };

class TZeBCustomAbstractList : public QWidget {
public:
    // The owner's events; the sender is the list (or the panel that
    // re-publishes them).
    using TSelectEvent = std::function<void(QWidget* emetteur)>;
    using TRequeteEvent = std::function<bool(QWidget* emetteur, TListCoord cellule)>;
    using TCreationEvent = std::function<bool(QWidget* emetteur)>;
    using TDeplacementEvent =
        std::function<void(QWidget* emetteur, Qt::MouseButton bouton, Qt::KeyboardModifiers etat, int x, int y)>;
    using TParseurEvent = std::function<qint32(QWidget* emetteur, const QString& chaine)>;
    using TChaineEvent = std::function<QString(QWidget* emetteur, qint32 colonne, qint32 ligne)>;
    using TColorEvent = std::function<void(QWidget* emetteur, TColor& fond, TColor& forme)>;
    using TSizeEvent = std::function<void(QWidget* emetteur, qint32 numero)>;

    explicit TZeBCustomAbstractList(QWidget* parent = nullptr,
                                    IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme());
    ~TZeBCustomAbstractList() override;

    TSelectEvent SurSauverPointeurs;
    TRequeteEvent SurAccederAuPremier;
    TRequeteEvent SurAvancer;
    TSelectEvent SurRestaurerPointeurs;
    TRequeteEvent SurRequeteSelection, SurRequeteSuppression, SurRequeteDeplacement, SurRequeteModification,
        SurRequeteCreation;
    TCreationEvent SurCreation;
    TSelectEvent SurModification;
    TSelectEvent SurSuppression;
    TDeplacementEvent SurDeplacement;
    TSelectEvent SurSelection;
    TSelectEvent SurAfficherInfos;
    TParseurEvent SurParseur;
    TChaineEvent SurAccederInfoFantome;
    TColorEvent SurAccederCouleursFantome;
    TChaineEvent OnZeBHint;
    TSizeEvent SurTailleColonneChangee;
    TSelectEvent OnColWidthsChanged, OnRowHeightsChanged;
    TSelectEvent OnMouseEnter, OnMouseLeave;
    // The pointer's events, after the list's own handling (points in the
    // widget's coordinates); OnContextPopup first, and a menu it handled
    // is the only one.
    using TMouseEvent =
        std::function<void(QWidget* emetteur, Qt::MouseButtons boutons, Qt::KeyboardModifiers etat, int x, int y)>;
    TMouseEvent OnMouseDown, OnMouseMove, OnMouseUp;
    std::function<void(QWidget* emetteur, QPoint point, bool& traite)> OnContextPopup;
    // The keys, before the list's own handling: a key set to 0 or a text
    // emptied is dropped.
    std::function<void(QWidget* emetteur, int& touche, Qt::KeyboardModifiers etat)> OnKeyDown;
    std::function<void(QWidget* emetteur, QString& texte)> OnKeyPress;

    // The geometry, read-only for the panel and the editors.
    const TGeometrieGrille& Geometrie() const { return FGeometrie; }

    // Counts and sizes (rules and errors of TGeometrieGrille).
    qint32 ColCount() const { return FGeometrie.ColCount(); }
    qint32 RowCount() const { return FGeometrie.RowCount(); }
    qint32 FixedCols() const { return FGeometrie.FixedCols(); }
    qint32 RightFixedCols() const { return FGeometrie.RightFixedCols(); }
    qint32 FixedRows() const { return FGeometrie.FixedRows(); }
    void SetColCount(qint32 valeur);
    void SetRowCount(qint32 valeur);
    void SetFixedCols(qint32 valeur);
    void SetRightFixedCols(qint32 valeur);
    void SetFixedRows(qint32 valeur);
    qint32 DefaultColWidth() const { return FGeometrie.DefaultColWidth(); }
    qint32 DefaultRowHeight() const { return FGeometrie.DefaultRowHeight(); }
    qint32 DefaultMinColWidth() const { return FGeometrie.DefaultMinColWidth(); }
    void SetDefaultColWidth(qint32 valeur);
    void SetDefaultRowHeight(qint32 valeur);
    void SetDefaultMinColWidth(qint32 valeur);
    qint32 ColWidths(qint32 colonne) const { return FGeometrie.ColWidth(colonne); }
    qint32 RowHeights(qint32 ligne) const { return FGeometrie.RowHeight(ligne); }
    void SetColWidths(qint32 colonne, qint32 largeur);
    void SetRowHeights(qint32 ligne, qint32 hauteur);
    qint32 ListLineWidth() const { return FGeometrie.ListLineWidth(); }
    void SetListLineWidth(qint32 valeur);
    TListOptions Options() const { return FGeometrie.Options(); }
    void SetOptions(TListOptions options);
    TZeBOptions ZeBOptions() const { return FZeBOptions; }
    void SetZeBOptions(TZeBOptions options);
    qint32 VisibleColCount() const { return FGeometrie.VisibleColCount(); }
    qint32 VisibleRowCount() const { return FGeometrie.VisibleRowCount(); }

    // Look.
    TColor Color() const { return FColor; }
    void SetColor(TColor couleur) { FColor = couleur, update(); }
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor couleur) { FFixedColor = couleur, update(); }
    TColor CreateColor() const { return FCreateColor; }
    void SetCreateColor(TColor couleur) { FCreateColor = couleur, update(); }
    TColor CouleurPolice() const { return FCouleurPolice; }
    void SetCouleurPolice(TColor couleur) { FCouleurPolice = couleur, update(); }
    TCreateBitmap CreateBitmap() const { return FCreateBitmap; }
    void SetCreateBitmap(TCreateBitmap images) { FCreateBitmap = images, update(); }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle style);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle barres);
    bool DefaulTZeBDrawing() const { return FDessinParDefaut; }
    void SetDefaulTZeBDrawing(bool valeur) { FDessinParDefaut = valeur, update(); }
    bool Editable() const { return FEditable; }
    void SetEditable(bool valeur) { FEditable = valeur; }
    bool ShowZeBHint() const { return FShowZeBHint; }
    void SetShowZeBHint(bool valeur) { FShowZeBHint = valeur; }
    bool ShowZebLigne() const { return FShowZebLigne; }
    void SetShowZebLigne(bool valeur) { FShowZebLigne = valeur; }
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool valeur) { FCtl3D = valeur, update(); }

    // The panel's colours: they count only while CouleursPanneau is set.
    bool CouleursPanneau() const { return FCouleursPanneau; }
    void SetCouleursPanneau(bool valeur);
    TColor CouleurSelection() const { return FCouleursPanneau ? FCouleurSelection : clHighlight; }
    TColor CouleurZoneVide() const { return FCouleursPanneau ? FCouleurZoneVide : FColor; }
    TColor CouleurLignesDonnees() const { return FCouleursPanneau ? FCouleurLignesDonnees : 0xC0C0C0; }
    TColor CouleurLignesFixes() const { return FCouleursPanneau ? FCouleurLignesFixes : 0x000000; }
    TColor CouleurTexteFixe() const { return FCouleursPanneau ? FCouleurTexteFixe : FCouleurPolice; }
    TColor CouleurTexteCreation() const { return FCouleursPanneau ? FCouleurTexteCreation : FCouleurPolice; }
    void SetCouleurSelection(TColor c) { SetCouleurPanneau(FCouleurSelection, c); }
    void SetCouleurZoneVide(TColor c) { SetCouleurPanneau(FCouleurZoneVide, c); }
    void SetCouleurLignesDonnees(TColor c) { SetCouleurPanneau(FCouleurLignesDonnees, c); }
    void SetCouleurLignesFixes(TColor c) { SetCouleurPanneau(FCouleurLignesFixes, c); }
    void SetCouleurTexteFixe(TColor c) { SetCouleurPanneau(FCouleurTexteFixe, c); }
    void SetCouleurTexteCreation(TColor c) { SetCouleurPanneau(FCouleurTexteCreation, c); }
    const QString& LibelleCreationCourt() const { return FLibelleCreationCourt; }
    const QString& LibelleCreationLong() const { return FLibelleCreationLong; }
    void SetLibellesCreation(const QString& court, const QString& long_);

    // State.
    TListCoord CelluleCourante() const { return FCourante; }
    TListCoord Ancre() const { return FAncre; }
    qint32 ColonneGauche() const { return FGeometrie.ColonneGauche(); }
    qint32 LigneHaut() const { return FGeometrie.LigneHaut(); }
    TEtatGrille EtatGrille() const { return FEtatGrille; }
    TEtatInteraction EtatInteraction() const { return FEtatInteraction; }
    bool SaisieEnCours() const { return FSaisieEnCours; }
    const QString& TexteRecherche() const { return FTexteRecherche; }
    const TypeEnsembleCardinal& EnsembleSelection() const { return FSelection; }
    QWidget* FicheProprietaire() const { return FFicheProprietaire; }
    bool GlissementEnCours() const { return FGlissementEnCours; }
    bool FantomeTitreOuvert() const { return FFantomeTitreOuvert; }
    // The ghost shown now (drag or title), nil when none.
    TFantome* Fantome() const;

    // Cells, in client coordinates (the client area starts inside the
    // border: ClientOrigine()).
    QRect CellRect(qint32 colonne, qint32 ligne) const { return FGeometrie.CellRect(colonne, ligne); }
    TListCoord MouseToCell(int x, int y) const { return FGeometrie.CelluleSousPoint(x, y); }
    TListCoord CelluleSousPoint(int x, int y) const { return FGeometrie.CelluleSousPoint(x, y); }
    QPoint ClientOrigine() const;
    QRect ClientRect() const;
    // A cell's rectangle in the widget's coordinates (for editors placed on it).
    QRect RectangleCellule(qint32 colonne, qint32 ligne) const;

    // Selection (data-row numbers, from 1).
    void SelectionnerLigne(TListCoord cellule);
    void ChangerSelection(const TypeEnsembleCardinal& ensemble);
    quint32 LigneSelectionnee(qint32 n) const;
    void AjouterLigneSelection(quint32 numero);
    qint32 NombreLignesSelectionnees() const { return FSelection.Count(); }
    bool EstSelectionnee(quint32 numero) const { return FSelection.Contient(numero); }
    void ViderSelection() { FSelection.Vider(); }
    void RendreSelectionVisible();

    // The data rows; selected rows past them leave the selection.
    void SetNombreLignes(qint32 nombreDonnees, qint32 mode, qint32 ligne);

    // Navigation.
    void DefinirCelluleCourante(qint32 colonne, qint32 ligne, bool deplacerAncre);
    void RendreVisible(TListCoord cellule);
    void DeplacerCoinHautGauche(qint32 colonne, qint32 ligne);
    void SetColonneGauche(qint32 colonne) { DeplacerCoinHautGauche(colonne, LigneHaut()); }
    void SetLigneHaut(qint32 ligne) { DeplacerCoinHautGauche(ColonneGauche(), ligne); }
    void Reinitialiser();
    void ViderTexteRecherche() { FTexteRecherche.clear(); }
    void Rafraichir();
    void InvaliderCellule(qint32 colonne, qint32 ligne);
    void InvaliderLigne(qint32 ligne);
    void InvaliderRectangle(const QRect& cellules);

    // The popup menu shown on a selected row (not owned).
    void SetPopupMenu(QMenu* menu) { FPopupMenu = menu; }
    QMenu* PopupMenu() const { return FPopupMenu; }

    // The clock of the type-ahead window (the machine's by default).
    void SetHorloge(const IHorloge& horloge) { FHorloge = &horloge; }

    // The list's own bars (children; hidden inside the skinned panel).
    QScrollBar* BarreHorizontale() const { return FBarreH; }
    QScrollBar* BarreVerticale() const { return FBarreV; }

    // The 31 operations, in slot order.
    virtual bool AvecEdition();
    virtual void NombreLignesChange() = 0;
    virtual bool DeclencherCreation();
    virtual void DeclencherModification();
    virtual void DeclencherSuppression();
    virtual void DeclencherDeplacement(Qt::MouseButton bouton, Qt::KeyboardModifiers etat, int x, int y);
    virtual bool RequeteSuppression(TListCoord cellule);
    virtual bool RequeteDeplacement(TListCoord cellule);
    virtual bool RequeteSelection(TListCoord cellule);
    virtual bool RequeteCreation(TListCoord cellule);
    virtual bool RequeteModification(TListCoord cellule);
    virtual void AvantChangementCoinHautGauche(TListCoord ancien, TListCoord nouveau);
    virtual void CelluleSuivante(TListCoord cellule, TypeToucheDeValidation toucheFinale, TListCoord& offset) = 0;
    virtual void TerminerEdition() = 0;
    virtual bool TerminerCreation() = 0;
    virtual void ModifierLignesColonnes(qint32 position, qint32 nombre, bool lignes);
    virtual bool AccepterToucheEdition(int touche);
    virtual bool AccepterTouche(int touche, Qt::KeyboardModifiers etat);
    virtual bool AutoriserEdition();
    virtual qint32 ValeurEdition();
    virtual void ColonneDeplacee(qint32 de, qint32 vers) = 0;
    virtual void LigneDeplacee(qint32 de, qint32 vers);
    virtual void DessinerCelluleListe(qint32 colonne, qint32 ligne, TListZeBDrawState etat, QRect& rectangle) = 0;
    virtual bool SelectionnerCellule(qint32 colonne, qint32 ligne);
    virtual void TailleChangee(qint32 ancienColCount, qint32 ancienRowCount);
    virtual void CoinHautGaucheChange();
    virtual void DefilementAutomatique(quint32 directions);
    virtual void LargeursColonnesChangees();
    virtual void HauteursLignesChangees();
    // The column types are the string list's (virtual operations 30 and 31
    // are declared there).

    // The canvas of the running paint (nil outside it).
    TCanevasListe* Canvas() const { return FCanevas; }

    // Ghost and input hooks for the mouse and the editing sequences.
    void CreerFantomeGlissement();
    void CreerFantomeTitre();
    void CouleursFantomeParDefaut(const QPoint& pointClient, TColor& fond, TColor& forme) const;
    void DemarrerGlissement();
    void SuspendreHints(bool suspendre);
    // Fills the cell white before its in-place input.
    void BlanchirCellule(TListCoord cellule);

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void wheelEvent(QWheelEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void focusInEvent(QFocusEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;
    void enterEvent(QEnterEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;
    bool focusNextPrevChild(bool suivant) override;

    // Hooks of TZeBDrawAbstractList for its events.
    virtual void Clic() {}
    virtual void DoubleClic() {}
    // Creation pictures of the creation row (the string list's).
    virtual int LargeurImageCreation(bool droite) const;
    // Edit sequences (the string list's).
    virtual void EditerCreation(TListCoord cellule) = 0;
    virtual void EditerModification(TListCoord cellule) = 0;
    // The area a fixed cell's 3D edge goes round: the cell, or the whole
    // title it belongs to when titles are merged.
    virtual QRect EtendueCelluleFixe(qint32 /*colonne*/, qint32 /*ligne*/, QRect cellule) const { return cellule; }
    // Whether the cell is a title cell with a hint (the string list's).
    virtual bool AvecHintCellule(TListCoord cellule);
    virtual QString TexteHintCellule(TListCoord cellule);
    // The cursor over a title cell with a hint, or back to the normal one.
    virtual void CurseurIndice(bool indice);

    void SetEtatInteraction(TEtatInteraction etat) { FEtatInteraction = etat; }
    void SetSaisieEnCours(bool valeur) { FSaisieEnCours = valeur; }
    void MettreOption(TListOptions retirer, TListOptions ajouter);
    // SurSelection then SurAfficherInfos.
    void SignalerSelection();
    bool EstLigneCreation(qint32 ligne) const {
        return (FZeBOptions & AvecCreation) && ligne == FixedRows() - 1;
    }
    // The point of a widget event in client coordinates.
    QPoint VersClient(const QPoint& point) const { return point - ClientOrigine(); }
    // Colours chosen for a cell by the default drawing.
    void CouleursCellule(TCanevasListe& canevas, qint32 colonne, qint32 ligne, bool selectionnee, bool fixe) const;

    TListCoord FCelluleBlanche{-1, -1};

private:
    class TGardeMarche;
    void Peindre(QPainter& painter, const QRect& zoneClient);
    void PeindreTraits(QPainter& painter, const TZoneGrille& zone);
    void PeindreZone(TCanevasListe& canevas, const TZoneGrille& zone, const QRect& zoneClient);
    void PeindreLibelleCreation(TCanevasListe& canevas);
    void PeindreTraitInteraction(QPainter& painter);
    void SetCouleurPanneau(TColor& champ, TColor couleur) {
        champ = couleur;
        if (FCouleursPanneau) update();
    }
    // Changes the geometry, then runs what follows the change and repaints.
    template <class F>
    void ChangerGeometrie(F&& changement, void (TZeBCustomAbstractList::*apres)()) {
        changement(FGeometrie);
        (this->*apres)();
        update();
    }
    void ApresChangementFixes();
    void MettreClientAJour();
    void MettreBarresAJour();
    void ActionBarre(bool verticale, int action);
    void DefilerColonneUnique(int action);
    void AppliquerCoin(TListCoord coin);
    void ApresChangementNombres(qint32 ancienColCount, qint32 ancienRowCount);
    // Keyboard, type-ahead.
    void ToucheEnfoncee(int touche, Qt::KeyboardModifiers etat);
    void CaractereFrappe(const QString& texte, bool retourArriere);
    qint32 LigneReference() const;
    void SelectionnerParClavier(qint32 ligne);
    void FinNavigation(TListCoord coin, TListCoord courante, bool deplacerAncre);
    // Mouse.
    void Presser(QMouseEvent* evenement, bool double_);
    // True when the press started modification editing, which tells the
    // double click itself.
    bool PresserBouton(QMouseEvent* evenement, bool double_);
    void PresserDonnee(TListCoord cellule, Qt::KeyboardModifiers etat);
    void Deplacer(QMouseEvent* evenement);
    void Relacher(QMouseEvent* evenement);
    bool TestTaille(const QPoint& point, bool appliquer);
    void PlacerFantomeTitre(TListCoord cellule);
    void FermerFantome();
    void ArmerMinuteurGlissement(qint64 intervalle, const QPoint& pointEcran, TListCoord cellule);
    void ArreterMinuteurGlissement();
    void SuivreGlissement(const QPoint& pointClient, const QPoint& pointEcran);
    void ColorerFantomeGlissement(const QPoint& pointClient, const QPoint& pointEcran);

    TGeometrieGrille FGeometrie;
    IFabriqueMinuteurs& FMinuteurs;
    const IHorloge* FHorloge;
    TZeBOptions FZeBOptions = AvecMultiSelec;
    TColor FColor = clWindow;
    TColor FFixedColor = clBtnFace;
    TColor FCreateColor = 0xFFFF80;
    TColor FCouleurPolice = clWindowText;
    TCreateBitmap FCreateBitmap = cbIndicators;
    TBorderStyle FBorderStyle = bsSingle;
    TScrollStyle FScrollBars = ssBoth;
    bool FDessinParDefaut = true;
    bool FEditable = true;
    bool FShowZeBHint = false;
    bool FShowZebLigne = false;
    bool FCtl3D = true;
    bool FCouleursPanneau = false;
    TColor FCouleurSelection = clHighlight;
    TColor FCouleurZoneVide = clWindow;
    TColor FCouleurLignesDonnees = 0xC0C0C0;
    TColor FCouleurLignesFixes = 0x000000;
    TColor FCouleurTexteFixe = clWindowText;
    TColor FCouleurTexteCreation = clWindowText;
    QString FLibelleCreationCourt, FLibelleCreationLong;

    TListCoord FCourante{1, 1};
    TListCoord FAncre{1, 1};
    TypeEnsembleCardinal FSelection;
    QString FTexteRecherche;
    qint64 FInstantDerniereTouche = 0;
    TEtatGrille FEtatGrille = egNormal;
    TEtatInteraction FEtatInteraction = eiAucun;
    bool FSaisieEnCours = false;
    QPointer<QWidget> FFicheProprietaire;
    TCanevasListe* FCanevas = nullptr;

    QScrollBar* FBarreH = nullptr;
    QScrollBar* FBarreV = nullptr;
    bool FMiseAJourBarres = false;

    // Sizing and moving by the mouse.
    qint32 FIndiceTaille = 0;    // the column or row sized or moved
    qint32 FPositionTrait = 0;   // the sizing line's position, or the move's target
    qint32 FDecalageTaille = 0;  // pointer to boundary at the press
    // Drag and ghosts.
    std::unique_ptr<IMinuteur> FMinuteurGlissement;
    QPoint FPointPression;        // screen coordinates
    TListCoord FCellulePression{-1, -1};
    TListCoord FCelluleFantome{-1, -1};
    bool FGlissementEnCours = false;
    bool FFantomeTitreOuvert = false;
    bool FHintsSuspendus = false;
    bool FShowHintSauve = false;
    QString FHintSauve;
    QPointer<QMenu> FPopupMenu;
    // The ghost is a child of the list (freed with it at the latest).
    QPointer<QWidget> FFantome;
};
