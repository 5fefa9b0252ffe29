// The list's paint: the border, the lines and cells zone by zone with the
// owner's cursor walk, the empty strips, the creation caption and the lines
// of a sizing or move.

#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Listes/CustomAbstractList.h"
#include "Ihm/Listes/TexteCellule.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

// Ends the owner's walk of a zone on every path: a cursor saved is
// restored even when a cell's drawing raised.
class TZeBCustomAbstractList::TGardeMarche {
public:
    explicit TGardeMarche(TZeBCustomAbstractList& liste) : FListe(liste) {}
    ~TGardeMarche() {
        // Runs only when Ligne started a walk that Terminer did not end, so on a normal exit
        // nothing is restored twice. The restore is wrapped in SansException because it can run
        // while an exception from a cell is already unwinding the zone.
        if (FSauve && FListe.SurRestaurerPointeurs) SansException([&] { FListe.SurRestaurerPointeurs(&FListe); });
    }
    void Ligne(qint32 colonne, qint32 ligne) {
        // The first data row of a zone saves the owner's pointers and moves to that row's first
        // column; each later row only advances. For rows 3, 4, 5 the calls are save, first(col,
        // 3), advance(col, 4), advance(col, 5).
        if (!FSauve) {
            FSauve = true;
            if (FListe.SurSauverPointeurs) FListe.SurSauverPointeurs(&FListe);
            if (FListe.SurAccederAuPremier) FListe.SurAccederAuPremier(&FListe, {colonne, ligne});
        } else if (FListe.SurAvancer) {
            FListe.SurAvancer(&FListe, {colonne, ligne});
        }
    }
    // The normal end: the restore may raise to the handler like any event.
    void Terminer() {
        if (!FSauve) return;
        // The flag is cleared before the restore, so if the restore raises, the destructor does
        // not restore again.
        FSauve = false;
        if (FListe.SurRestaurerPointeurs) FListe.SurRestaurerPointeurs(&FListe);
    }

private:
    TZeBCustomAbstractList& FListe;
    bool FSauve = false;
};

void TZeBCustomAbstractList::paintEvent(QPaintEvent* evenement) {
    QPainter painter(this);
    // The whole widget is filled with the empty-area colour first, so anything the border and
    // cells leave uncovered already shows it.
    painter.fillRect(rect(), CouleurQt(CouleurZoneVide()));
    if (FBorderStyle == bsSingle) {
        const QRect r = rect().adjusted(0, 0, -1, -1);
        // Two nested frames: the outer one is shadow on top and left and highlight on bottom and
        // right, the inner one is dark shadow and light one pixel in. Without Ctl3D all eight
        // lines use the window-frame colour.
        painter.setPen(CouleurQt(FCtl3D ? clBtnShadow : clWindowFrame));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(CouleurQt(FCtl3D ? clBtnHighlight : clWindowFrame));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        painter.setPen(CouleurQt(FCtl3D ? cl3DDkShadow : clWindowFrame));
        painter.drawLine(r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1));
        painter.drawLine(r.topLeft() + QPoint(1, 1), r.bottomLeft() + QPoint(1, -1));
        painter.setPen(CouleurQt(FCtl3D ? cl3DLight : clWindowFrame));
        painter.drawLine(r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1));
        painter.drawLine(r.topRight() + QPoint(-1, 1), r.bottomRight() + QPoint(-1, -1));
    }
    const QRect client = ClientRect();
    // Clipping and translating to the client rect let Peindre and the cell drawing work in client
    // coordinates. The dirty rect is moved the same way and cut to the client size: with the
    // client at (2,2) and a dirty rect (0,0,10,10), zone becomes (0,0,8,8).
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    const QRect zone = evenement->rect().translated(-client.topLeft()).intersected(QRect(QPoint(), client.size()));
    SansException([&] { Peindre(painter, zone); });
}

void TZeBCustomAbstractList::Peindre(QPainter& painter, const QRect& zoneClient) {
    // The info event runs before anything is drawn. The zones are fetched once and serve the
    // lines, the cells and the covered extent, and lines are drawn before cells so that cells
    // paint over them.
    if (SurAfficherInfos) SurAfficherInfos(this);
    const std::vector<TZoneGrille> zones = FGeometrie.Zones();
    for (const TZoneGrille& zone : zones) PeindreTraits(painter, zone);
    TCanevasListe canevas(painter);
    canevas.Police = font();
    // FCanevas points at a local canvas only for this paint; TFinCanevas resets it to null on
    // every exit, including an exception from a zone.
    FCanevas = &canevas;
    struct TFinCanevas {
        TCanevasListe*& c;
        ~TFinCanevas() { c = nullptr; }
    } finCanevas{FCanevas};
    for (const TZoneGrille& zone : zones) PeindreZone(canevas, zone, zoneClient);
    qint64 droite = 0, bas = 0;
    // droite and bas are the furthest right and bottom edges among zones that have columns or
    // rows. With droite 300, bas 200 and a 400×250 client, the right strip is (300,0,100,250) and
    // the bottom strip is (0,200,300,50), which keeps the corner from being filled twice.
    for (const TZoneGrille& zone : zones) {
        if (!zone.Colonnes.empty()) droite = std::max(droite, zone.Droite);
        if (!zone.Lignes.empty()) bas = std::max(bas, zone.Bas);
    }
    const QColor vide = CouleurQt(CouleurZoneVide());
    const int largeur = FGeometrie.LargeurClient(), hauteur = FGeometrie.HauteurClient();
    if (droite < largeur) painter.fillRect(QRect(int(droite), 0, largeur - int(droite), hauteur), vide);
    if (bas < hauteur) painter.fillRect(QRect(0, int(bas), int(std::min<qint64>(droite, largeur)), hauteur - int(bas)), vide);
    // The creation caption is drawn only with panel colours and the AvecCreation option, and never
    // while a creation is in progress.
    if (FCouleursPanneau && (FZeBOptions & AvecCreation) && FEtatInteraction != eiCreation)
        PeindreLibelleCreation(canevas);
    // The sizing or move line and the white cell come after every zone, so they lie on top of the
    // cells.
    PeindreTraitInteraction(painter);
    // A negative X means there is no white cell; an off-screen cell gives an empty rect and is
    // skipped.
    if (FCelluleBlanche.X >= 0) {
        const QRect r = CellRect(FCelluleBlanche.X, FCelluleBlanche.Y);
        if (!r.isEmpty()) painter.fillRect(r, QColor(255, 255, 255));
    }
}

void TZeBCustomAbstractList::PeindreTraits(QPainter& painter, const TZoneGrille& zone) {
    // A zone with fixed columns or fixed rows uses the fixed line options and colour, and any
    // other zone uses the data ones.
    const bool fixe = zone.ColonnesFixes || zone.LignesFixes;
    const TListOptions options = Options();
    const bool verticales = options & (fixe ? goFixedVertLine : goVertLine);
    const bool horizontales = options & (fixe ? goFixedHorzLine : goHorzLine);
    if (zone.Colonnes.empty() || zone.Lignes.empty()) return;
    TColor couleur = CouleurLignesFixes();
    // When the data colour is 0xC0C0C0, data lines use 0x808080 instead of CouleurLignesDonnees.
    if (!fixe) couleur = CouleurRGB(FColor) == 0xC0C0C0 ? 0x808080 : CouleurLignesDonnees();
    const QColor c = CouleurQt(couleur);
    const qint64 gauche = zone.X.front(), haut = zone.Y.front();
    const int tv = FGeometrie.TraitVertical(), th = FGeometrie.TraitHorizontal();
    if (verticales && tv > 0)
        for (size_t i = 0; i < zone.Colonnes.size(); ++i) {
            // Each vertical line sits at the column's right edge, so for X 10 and width 50 it is
            // drawn at x 60, tv pixels wide, from the zone top down to zone.Bas. Horizontal lines
            // follow the same rule for rows.
            const qint64 x = zone.X[i] + ColWidths(zone.Colonnes[i]);
            painter.fillRect(QRect(int(x), int(haut), tv, int(zone.Bas - haut)), c);
        }
    if (horizontales && th > 0)
        for (size_t i = 0; i < zone.Lignes.size(); ++i) {
            const qint64 y = zone.Y[i] + RowHeights(zone.Lignes[i]);
            painter.fillRect(QRect(int(gauche), int(y), int(zone.Droite - gauche), th), c);
        }
}

void TZeBCustomAbstractList::CouleursCellule(TCanevasListe& canevas, qint32 colonne, qint32 ligne, bool selectionnee,
                                             bool fixe) const {
    const bool creation = EstLigneCreation(ligne);
    canevas.Police = font();
    // Text takes the list's font colour only in non-fixed columns of data rows or of the creation
    // row; every other cell uses the fixed text colour.
    canevas.CouleurTexte =
        colonne >= FixedCols() && (ligne >= FixedRows() || creation) ? FCouleurPolice : CouleurTexteFixe();
    const bool defilee = colonne >= FixedCols() && colonne < ColCount() - RightFixedCols();
    // Selection colours apply only to columns between the left and right fixed columns. Selection
    // wins over the creation colours, and the creation colours win over the plain or fixed
    // background.
    if (selectionnee && defilee) {
        canevas.CouleurFond = CouleurSelection();
        canevas.CouleurTexte = clHighlightText;
    } else if (creation) {
        canevas.CouleurFond = FCreateColor;
        canevas.CouleurTexte = CouleurTexteCreation();
    } else {
        canevas.CouleurFond = fixe ? FFixedColor : FColor;
    }
}

void TZeBCustomAbstractList::PeindreZone(TCanevasListe& canevas, const TZoneGrille& zone, const QRect& zoneClient) {
    const bool fixe = zone.ColonnesFixes || zone.LignesFixes;
    const TListZeBDrawState etatZone = fixe ? TListZeBDrawState(gdFixed) : 0u;
    QPainter& painter = canevas.Painter();
    TGardeMarche marche(*this);
    for (size_t l = 0; l < zone.Lignes.size(); ++l) {
        const qint32 ligne = zone.Lignes[l];
        const bool donnee = ligne >= FixedRows();
        // Only data rows drive the owner's walk; fixed rows are drawn without moving its pointers.
        if (donnee) marche.Ligne(zone.PremiereColonne, ligne);
        const bool selectionnee =
            donnee && !(FZeBOptions & SansSelection) && FSelection.Contient(quint32(ligne - FixedRows() + 1));
        for (size_t c = 0; c < zone.Colonnes.size(); ++c) {
            const qint32 colonne = zone.Colonnes[c];
            QRect r(int(zone.X[c]), int(zone.Y[l]), ColWidths(colonne), RowHeights(ligne));
            // Cells outside the dirty area are skipped, but their row has already been walked, so
            // the owner's pointer stays in step with the rows.
            if (!r.intersects(zoneClient)) continue;
            const TListZeBDrawState etat = etatZone | (selectionnee ? TListZeBDrawState(gdSelected) : 0u);
            // save and restore keep any pen, brush or clip change made by DessinerCelluleListe
            // from reaching the next cell.
            painter.save();
            if (FDessinParDefaut) {
                CouleursCellule(canevas, colonne, ligne, selectionnee, fixe);
                canevas.Remplir(r);
            }
            // The colours are captured after the default fill and put back after the cell's
            // drawing, so a change made for one cell does not carry over to the next.
            const TColor fond = canevas.CouleurFond, texte = canevas.CouleurTexte;
            DessinerCelluleListe(colonne, ligne, etat, r);
            // Fixed cells other than the creation row get a highlight edge. The edge follows the
            // cell's full extent from EstendueCelluleFixe rather than the zone slot.
            if (FDessinParDefaut && FCtl3D && fixe && !EstLigneCreation(ligne)) {
                const QRect cellule = EtendueCelluleFixe(
                    colonne, ligne, QRect(int(zone.X[c]), int(zone.Y[l]), ColWidths(colonne), RowHeights(ligne)));
                painter.setPen(CouleurQt(clBtnHighlight));
                // With fixed vertical lines, or in the zone's first column, the cell gets a left
                // and a top edge. Otherwise only the top edge is drawn, starting one pixel further
                // left so it joins the previous cell's edge.
                if ((Options() & goFixedVertLine) || c == 0) {
                    painter.drawLine(cellule.topLeft(), cellule.bottomLeft());
                    painter.drawLine(cellule.topLeft(), cellule.topRight());
                } else {
                    painter.drawLine(cellule.topLeft() - QPoint(1, 0), cellule.topRight());
                }
            }
            painter.restore();
            canevas.CouleurFond = fond;
            canevas.CouleurTexte = texte;
        }
    }
    // Ending the walk here lets an exception from the restore reach the handler; the guard's
    // silent restore covers only the paths that leave through an exception.
    marche.Terminer();
}

void TZeBCustomAbstractList::PeindreLibelleCreation(TCanevasListe& canevas) {
    // The caption occupies the last fixed row, across from column 0 when there are fixed columns,
    // or from the first scrolling column shown otherwise.
    const qint32 ligne = FixedRows() - 1;
    const QRect rangee = CellRect(std::max(ColonneGauche(), FixedCols()), ligne);
    const QRect premiere = FixedCols() > 0 ? CellRect(0, ligne) : rangee;
    if (premiere.isEmpty()) return;
    const TDispositionAxe dc = FGeometrie.DispositionColonnes();
    // The caption's last column is the last right-fixed column if there are any, or else the last
    // visible column. Only when that is the grid's last column does the caption stop at its edge;
    // otherwise it reaches the client's right side.
    const qint32 derniere = dc.NombreApres > 0 ? dc.PremierApres + dc.NombreApres - 1 : dc.DernierVisible;
    int droite = FGeometrie.LargeurClient() - 1;
    const bool derniereDeLaGrille = derniere == ColCount() - 1;
    if (derniereDeLaGrille) {
        const QRect r = CellRect(derniere, ligne);
        if (!r.isEmpty()) droite = r.right();
    }
    QRect r(0, premiere.top(), droite + 1, premiere.height());
    // A left gap is kept for the creation image only while the list is scrolled to column 0; a
    // right gap is kept only with indicators and when the grid's last column is shown.
    if (FCreateBitmap != cbNone && ColonneGauche() == 0) r.setLeft(r.left() + LargeurImageCreation(false) + 2);
    if (FCreateBitmap == cbIndicators && derniereDeLaGrille) r.setRight(r.right() - LargeurImageCreation(true) - 2);
    if (FLibelleCreationCourt.isEmpty() && FLibelleCreationLong.isEmpty()) return;
    canevas.Police = font();
    canevas.Police.setBold(true);
    canevas.CouleurTexte = CouleurTexteCreation();
    canevas.CouleurFond = FCreateColor;
    const QString longue = QStringLiteral("< %1 >").arg(FLibelleCreationLong);
    // The long caption, framed as "< … >", is used only when it is strictly narrower than the
    // caption rect; otherwise the short caption is used in the same frame.
    const bool longueTient =
        !FLibelleCreationLong.isEmpty() && QFontMetrics(canevas.Police).horizontalAdvance(longue) < r.width();
    const QString texte = longueTient ? longue : QStringLiteral("< %1 >").arg(FLibelleCreationCourt);
    DessinerTexteAvecMarges(canevas, r, 3, 2, texte, DT_LEFT);
}

// These base versions give no creation image width and no cell hints, so TexteHintCellule is empty
// and the title ghost never opens unless they are overridden.
int TZeBCustomAbstractList::LargeurImageCreation(bool) const { return 0; }
bool TZeBCustomAbstractList::AvecHintCellule(TListCoord) { return false; }
QString TZeBCustomAbstractList::TexteHintCellule(TListCoord) { return {}; }

// The sizing line (dotted, 1 pixel, across the grid) and the move line
// (dotted, 5 pixels, on the side of the target away from the start).
void TZeBCustomAbstractList::PeindreTraitInteraction(QPainter& painter) {
    // Nothing is drawn outside a sizing or move; FPositionTrait holds a pixel position while
    // sizing and a target index while moving.
    if (FEtatGrille == egNormal) return;
    const int largeur = FGeometrie.LargeurClient(), hauteur = FGeometrie.HauteurClient();
    QPen stylo(QColor(0, 0, 0));
    stylo.setStyle(Qt::DotLine);
    if (FEtatGrille == egTailleColonne || FEtatGrille == egTailleLigne) {
        stylo.setWidth(1);
        painter.setPen(stylo);
        if (FEtatGrille == egTailleColonne)
            painter.drawLine(FPositionTrait, 0, FPositionTrait, hauteur);
        else
            painter.drawLine(0, FPositionTrait, largeur, FPositionTrait);
        return;
    }
    const bool colonne = FEtatGrille == egDeplacementColonne;
    const qint64 debut = colonne ? FGeometrie.DebutColonne(FPositionTrait) : FGeometrie.DebutLigne(FPositionTrait);
    // A move target that is not displayed draws no line.
    if (debut == kNonAffichee) return;
    const int taille = colonne ? ColWidths(FPositionTrait) : RowHeights(FPositionTrait);
    // The line goes on the far edge of the target when moving forward and on its near edge
    // otherwise. With source 2, a target at 100 of width 40 draws at 140 if the target is 5, and
    // at 100 if the target is 1.
    const int position = int(FPositionTrait > FIndiceTaille ? debut + taille : debut);
    stylo.setWidth(5);
    painter.setPen(stylo);
    if (colonne)
        painter.drawLine(position, 0, position, hauteur);
    else
        painter.drawLine(0, position, largeur, position);
}
