#pragma once
// The grid's geometry without any widget: counts and their rules, sizes,
// line widths from the options, the first scrolled cell shown, and every
// layout question answered from one computation (cells' rectangles, the
// cell under a point, the zones walked by the paint, the last top-left
// cell), plus the mapping between the top-left cell and the scroll bars
// (32767 steps, or pixels for a skinned bar), all in 64 bits.
//
// The client area is what the widget gives: its size inside the border and
// its own bars. Coordinates are the client area's.

#include "Ihm/Grille/AxeGrille.h"
#include "Ihm/Grille/TypesGrille.h"

#include <QRect>

#include <vector>

// One zone of the paint: its cells along each axis (indexes and starts).
struct TZoneGrille {
    qint32 PremiereColonne = 0;  // the zone's first column, even when none is shown
    std::vector<qint32> Colonnes;
    std::vector<qint64> X;
    std::vector<qint32> Lignes;
    std::vector<qint64> Y;
    qint64 Droite = 0;   // right edge of the zone's last column (line included)
    qint64 Bas = 0;      // lower edge of the zone's last row (line included)
    bool ColonnesFixes = true;  // fixed columns (left or right)
    bool LignesFixes = true;    // title rows
};

class TGeometrieGrille {
public:
    static constexpr qint32 kPositionsBarre = 32767;

    TGeometrieGrille();

    // Counts. The rules and errors of the grid's published counts; each
    // keeps the previous state when it raises.
    qint32 ColCount() const { return FColonnes.Nombre(); }
    qint32 RowCount() const { return FLignes.Nombre(); }
    qint32 FixedCols() const { return FColonnes.FixesAvant(); }
    qint32 RightFixedCols() const { return FColonnes.FixesApres(); }
    qint32 FixedRows() const { return FLignes.FixesAvant(); }
    void SetColCount(qint32 valeur);
    void SetRowCount(qint32 valeur);
    void SetFixedCols(qint32 valeur);
    void SetRightFixedCols(qint32 valeur);
    void SetFixedRows(qint32 valeur);
    // Inserts (nombre > 0) or removes rows or columns at the position.
    void ModifierLignesColonnes(qint32 position, qint32 nombre, bool lignes);

    // Sizes.
    qint32 DefaultColWidth() const { return FColonnes.TailleDefaut(); }
    qint32 DefaultRowHeight() const { return FLignes.TailleDefaut(); }
    qint32 DefaultMinColWidth() const { return FColonnes.TailleMin(); }
    void SetDefaultColWidth(qint32 valeur) { FColonnes.SetTailleDefaut(valeur); }
    void SetDefaultRowHeight(qint32 valeur) { FLignes.SetTailleDefaut(valeur); }
    void SetDefaultMinColWidth(qint32 valeur) { FColonnes.SetTailleMin(valeur); }
    qint32 ColWidth(qint32 colonne) const { return FColonnes.Taille(colonne); }
    qint32 RowHeight(qint32 ligne) const { return FLignes.Taille(ligne); }
    void SetColWidth(qint32 colonne, qint32 largeur);
    void SetRowHeight(qint32 ligne, qint32 hauteur);
    bool LargeursIndividuelles() const { return FColonnes.TaillesIndividuelles(); }
    bool HauteursIndividuelles() const { return FLignes.TaillesIndividuelles(); }

    // Lines: ListLineWidth counts across when a vertical line option is
    // set, down when a horizontal one is.
    qint32 ListLineWidth() const { return FLargeurTrait; }
    void SetListLineWidth(qint32 valeur);
    TListOptions Options() const { return FOptions; }
    void SetOptions(TListOptions options);
    qint32 TraitVertical() const { return FColonnes.Trait(); }
    qint32 TraitHorizontal() const { return FLignes.Trait(); }

    // The client area: its size, and whether the skinned panel owns the
    // list (it then hides the last vertical line past the edge).
    void SetClient(qint32 largeur, qint32 hauteur) { FLargeurClient = largeur, FHauteurClient = hauteur; }
    qint32 LargeurClient() const { return FLargeurClient; }
    qint32 HauteurClient() const { return FHauteurClient; }
    void SetCouleursPanneau(bool panneau) { FCouleursPanneau = panneau; }

    // The top-left scrolled cell shown.
    qint32 ColonneGauche() const { return FColonnes.Premier(); }
    qint32 LigneHaut() const { return FLignes.Premier(); }
    // Clamped between the first scrolled cell and the last top-left one.
    void SetColonneGauche(qint32 colonne);
    void SetLigneHaut(qint32 ligne);
    // Both back to the first scrolled cell.
    void ReinitialiserCoin();
    TListCoord DernierCoin() const;
    // The top-left cell clamped as the setters would.
    TListCoord CoinBorne(TListCoord coin) const;
    // The top-left cell that shows the cell: unchanged when it is shown
    // whole, else the nearest one that does (along each scrolled axis).
    TListCoord CoinPourMontrer(TListCoord cellule) const;

    TDispositionAxe DispositionColonnes() const { return FColonnes.Disposer(LargeurUtile()); }
    TDispositionAxe DispositionLignes() const { return FLignes.Disposer(FHauteurClient); }
    qint64 LargeurUtile() const { return qint64(FLargeurClient) + (FCouleursPanneau ? TraitVertical() : 0); }

    // Where a column or row starts, kNonAffichee when it is not shown.
    qint64 DebutColonne(qint32 colonne) const { return FColonnes.Debut(DispositionColonnes(), colonne); }
    qint64 DebutLigne(qint32 ligne) const { return FLignes.Debut(DispositionLignes(), ligne); }
    // A column's or row's own size goes with it when it moves.
    void DeplacerTaille(qint32 de, qint32 vers, bool lignes) { (lignes ? FLignes : FColonnes).Deplacer(de, vers); }

    // The cell's rectangle, empty when it is not shown.
    QRect CellRect(qint32 colonne, qint32 ligne) const;
    // The cell under the point, (-1, -1) when either coordinate finds none.
    TListCoord CelluleSousPoint(qint32 x, qint32 y) const;
    // Scrolled columns and rows fully shown from the top-left cell.
    qint32 VisibleColCount() const;
    qint32 VisibleRowCount() const;
    // The last row fully shown (LigneHaut - 1 when none).
    qint32 DerniereLigneComplete() const { return DispositionLignes().DernierComplet; }

    // The zones in painting order: left fixed × titles, scrolled × titles,
    // left fixed × data, scrolled × data, then right fixed × titles and
    // × data while right fixed columns exist.
    std::vector<TZoneGrille> Zones() const;

    // A single column scrolls by pixels, from 0 to its width less the
    // client area's (the offset counts only while ColCount is 1).
    qint32 DecalageColonneUnique() const { return qint32(FColonnes.Decalage()); }
    qint32 DecalageColonneUniqueMax() const;
    void SetDecalageColonneUnique(qint32 pixels);

    // The scroll bars in 32767 steps: the position of the top-left cell, and
    // the cell of a thumb position.
    qint32 PositionBarreHorizontale() const { return PositionBarre(FColonnes); }
    qint32 PositionBarreVerticale() const { return PositionBarre(FLignes); }
    qint32 ColonneDePosition(qint32 position) const { return PremierDePosition(FColonnes, DernierCoin().X, position); }
    qint32 LigneDePosition(qint32 position) const { return PremierDePosition(FLignes, DernierCoin().Y, position); }
    bool DefilementHorizontalPossible() const { return DernierCoin().X > FColonnes.PremierDefilable(); }
    bool DefilementVerticalPossible() const { return DernierCoin().Y > FLignes.PremierDefilable(); }

    // The same in pixels, for a bar that scrolls by pixels: the length of
    // every scrolled row (or column), the part shown at once, and the
    // offset of the top-left one.
    qint64 EtendueVerticalePixels() const;
    qint64 PageVerticalePixels() const;
    qint64 DecalageVerticalPixels() const;
    qint64 EtendueHorizontalePixels() const;
    qint64 PageHorizontalePixels() const;
    qint64 DecalageHorizontalPixels() const;
    // The top row (or left column) whose offset is the nearest at or below
    // these pixels.
    qint32 LigneDePixels(qint64 pixels) const { return PremierDePixels(FLignes, pixels); }
    qint32 ColonneDePixels(qint64 pixels) const { return PremierDePixels(FColonnes, pixels); }

private:
    static qint32 PositionBarre(const TAxeGrille& axe, qint32 dernier);
    qint32 PositionBarre(const TAxeGrille& axe) const {
        return PositionBarre(axe, &axe == &FColonnes ? DernierCoin().X : DernierCoin().Y);
    }
    static qint32 PremierDePosition(const TAxeGrille& axe, qint32 dernier, qint32 position);
    static qint32 PremierDePixels(const TAxeGrille& axe, qint64 pixels);
    void VerifierNombre(qint32 valeur) const;
    void MettreTraitsAJour();
    void Borner();

    TAxeGrille FColonnes{5, 1, 64};
    TAxeGrille FLignes{5, 1, 24};
    qint32 FLargeurTrait = 1;
    TListOptions FOptions = kOptionsListeDefaut;
    qint32 FLargeurClient = 0;
    qint32 FHauteurClient = 0;
    bool FCouleursPanneau = false;
};
