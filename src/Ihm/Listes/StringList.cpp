/*
 * Keeps a string list's named columns in two vectors. FColonnes owns each column at index number −
 * 1, and FOrdre points to the same columns in display order, so a column has a fixed number but a
 * position that can change. Every change of order or width ends in ReconstruireColonnes, which
 * pushes the column count and widths to the grid; the grid's own move and resize notifications
 * flow back into FOrdre and the columns. Drawing hands each cell to its column by row kind
 * (creation, title, body). Title merging reads group numbers stored per title row and column name.
 */
#include "Ihm/Listes/StringList.h"

#include "Donnees/Tables/ExceptionsXi.h"
#include "Ihm/CurseursSouris/CurseursNommes.h"
#include "Ihm/Images/ChargementImage.h"
#include "Objets/Services/BoitesMessage.h"

#include <QBitmap>
#include <QPixmap>

#include <algorithm>

namespace {

// Key of a title cell's group, with the row first so one name on different title rows stays apart:
// row 1 and "Prix" give "1##Prix".
QString CleGroupe(qint32 ligne, const QString& nom) { return QStringLiteral("%1##%2").arg(ligne).arg(nom); }

}  // namespace

// The normal cursor is the widget's cursor at construction, which CurseurIndice puts back once a
// hint ends.
TZeBStringList::TZeBStringList(QWidget* parent, IFabriqueMinuteurs& minuteurs)
    : TZeBDrawAbstractList(parent, minuteurs), FHintCursor(Curseur(2)), FNormalCursor(cursor()) {}

TZeBStringList::~TZeBStringList() = default;

std::unique_ptr<TInfoColonneCallbacks> TZeBStringList::CreerInfoColonne(
    const QString& nom, qint32 largeur, TZeBDrawCellProc procTitre, TZeBDrawCellProc procCreation,
    TZeBDrawCellProc procCellule, TZeBEditCellProc procEdition, const QString& hintTitre, const TZeBStringList* liste) {
    // These warnings do not stop creation: a duplicate name still gets a column, and NumeroColonne
    // later finds only the first column with that name.
    if (nom.isEmpty())
        AfficherMessageSimple(QStringLiteral("ATTENTION : impossible de gérer une colonne nommée '' "));
    else if (liste && liste->NumeroColonne(nom) > 0)
        AfficherMessageSimple(QStringLiteral("ATTENTION : la colonne nommée '") + nom + QStringLiteral("' existe déjà "));
    auto colonne = std::make_unique<TInfoColonneCallbacks>(nom, hintTitre, largeur);
    colonne->SetDrawCellTitre(std::move(procTitre));
    colonne->SetDrawCellCreation(std::move(procCreation));
    colonne->SetDrawCell(std::move(procCellule));
    colonne->SetDrawCellEdition(std::move(procEdition));
    return colonne;
}

qint32 TZeBStringList::AjouterInfoColonne(std::unique_ptr<TInfoColonne> colonne) {
    // A null column returns -1 and leaves the list untouched.
    if (!colonne) return -1;
    // Numbers run from 1 in registration order, so the k-th column added gets k, matching its
    // index k − 1 in FColonnes.
    colonne->Numero = NombreColonnes() + 1;
    colonne->ZebStringList = this;
    // A new column is shown last and edited last in the creation order.
    FOrdre.push_back(colonne.get());
    FOrdreEdition.push_back(colonne->Numero);
    FOrdreEditionExiste = true;
    FColonnes.push_back(std::move(colonne));
    // Runs after the column joins FOrdre, because the grid is sized from FOrdre.
    ReconstruireColonnes();
    // Any right-fixed columns are reset after each addition.
    SetRightFixedCols(0);
    // The count after the push, which equals the new column's number.
    return NombreColonnes();
}

qint32 TZeBStringList::AjouterColonne(const QString& nom, qint32 largeur, TZeBDrawCellProc procTitre,
                                      TZeBDrawCellProc procCreation, TZeBDrawCellProc procCellule,
                                      TZeBEditCellProc procEdition, const QString& hintTitre) {
    // Passing this lets CreerInfoColonne check the name against this list's columns.
    return AjouterInfoColonne(CreerInfoColonne(nom, largeur, std::move(procTitre), std::move(procCreation),
                                               std::move(procCellule), std::move(procEdition), hintTitre, this));
}

void TZeBStringList::ViderColonnes() {
    // FOrdre is cleared before FColonnes destroys the columns, so it never holds dangling
    // pointers. Title groups go as well, because their keys name columns.
    FOrdre.clear();
    FColonnes.clear();
    if (FGroupesTitres) FGroupesTitres->Vider();
    update();
}

void TZeBStringList::ReconstruireColonnes() {
    // FReconstruction stays true while widths go to the grid, so LargeursColonnesChangees does not
    // copy them back into the columns. The guard's destructor clears it even if a call throws.
    FReconstruction = true;
    struct TFinReconstruction {
        bool& drapeau;
        ~TFinReconstruction() { drapeau = false; }
    } fin{FReconstruction};
    // Repaints are held off until the count and every width are set, then one update follows.
    setUpdatesEnabled(false);
    SetColCount(qint32(FOrdre.size()));
    for (qint32 i = 0; i < qint32(FOrdre.size()); ++i)
        SetColWidths(i, std::max(FOrdre[size_t(i)]->Largeur, DefaultMinColWidth()));
    setUpdatesEnabled(true);
    update();
}

TInfoColonne* TZeBStringList::Colonne(qint32 numero) const {
    return numero >= 1 && numero <= NombreColonnes() ? FColonnes[size_t(numero - 1)].get() : nullptr;
}

TInfoColonne* TZeBStringList::ColonneAffichee(qint32 position) const {
    return position >= 1 && position <= qint32(FOrdre.size()) ? FOrdre[size_t(position - 1)] : nullptr;
}

// Linear search in registration order; the first match wins and an unknown name gives -1.
qint32 TZeBStringList::NumeroColonne(const QString& nom) const {
    for (const auto& colonne : FColonnes)
        if (colonne->Nom == nom) return colonne->Numero;
    return -1;
}

qint32 TZeBStringList::NumeroColonneAffichee(qint32 position) const {
    const TInfoColonne* colonne = ColonneAffichee(position);
    return colonne ? colonne->Numero : -1;
}

qint32 TZeBStringList::PositionColonne(qint32 numero) const {
    // Colonne gives null for an unknown number, and FOrdre holds no null, so an unknown number
    // yields -1.
    const auto it = std::find(FOrdre.begin(), FOrdre.end(), Colonne(numero));
    return it == FOrdre.end() ? -1 : qint32(it - FOrdre.begin()) + 1;
}

QString TZeBStringList::NomColonne(qint32 numero) const {
    const TInfoColonne* colonne = Colonne(numero);
    return colonne ? colonne->Nom : QString();
}

QString TZeBStringList::NomColonneAffichee(qint32 position) const {
    const TInfoColonne* colonne = ColonneAffichee(position);
    return colonne ? colonne->Nom : QString();
}

qint32 TZeBStringList::LargeurColonne(qint32 numero) const {
    if (const TInfoColonne* colonne = Colonne(numero)) return colonne->Largeur;
    // Without a registered column, falls back to the grid width at index numero − 1, then to
    // DefaultColWidth; numero 0 gives DefaultColWidth.
    return numero - 1 >= 0 && numero - 1 < ColCount() ? ColWidths(numero - 1) : DefaultColWidth();
}

void TZeBStringList::SetLargeurColonne(qint32 numero, qint32 largeur) {
    if (TInfoColonne* colonne = Colonne(numero)) {
        // An unchanged width returns early and avoids a rebuild.
        if (colonne->Largeur == largeur) return;
        colonne->Largeur = largeur;
        ReconstruireColonnes();
    } else if (numero - 1 >= 0 && numero - 1 < ColCount()) {
        SetColWidths(numero - 1, largeur);
    }
}

qint32 TZeBStringList::LargeurColonneNommee(const QString& nom) const {
    const qint32 numero = NumeroColonne(nom);
    // An unknown name yields the first grid column's width, not -1.
    return numero > 0 ? LargeurColonne(numero) : ColWidths(0);
}

void TZeBStringList::DeplacerColonne(qint32 numero, qint32 position) {
    TInfoColonne* colonne = Colonne(numero);
    // Position counts from 1; position 0 does nothing.
    if (position == 0 || !colonne) return;
    FOrdre.erase(std::find(FOrdre.begin(), FOrdre.end(), colonne));
    // Clamped after removal: in a 4-column list, position 9 gives index min(8, 3) = 3, the end,
    // and a negative position gives the front.
    const qint32 index = std::clamp(position - 1, 0, qint32(FOrdre.size()));
    FOrdre.insert(FOrdre.begin() + index, colonne);
    ReconstruireColonnes();
}

QString TZeBStringList::NomColonneEnX(qint32 x) const {
    // Adds each grid width plus the vertical line until the sum reaches x. A single border counts
    // 2 pixels first. With widths 50 and 60 and a 1-pixel line: x = 40 reaches 53, the first
    // column; x = 80 reaches 114, the second. Past the last column, the last displayed name is
    // returned.
    if (x < 0 || ColCount() == 0) return {};
    qint32 somme = 0;
    if (BorderStyle() == bsSingle) {
        if (x < 2) return NomColonneAffichee(1);
        somme = 2;
    }
    for (qint32 i = 0; i < ColCount(); ++i) {
        somme += ColWidths(i) + Geometrie().TraitVertical();
        if (somme >= x) return NomColonneAffichee(i + 1);
    }
    return NomColonneAffichee(qint32(FOrdre.size()));
}

qint32 TZeBStringList::XColonneNommee(const QString& nom) const {
    // The left edge of the named column, starting at 3 pixels with a single border and 1
    // otherwise. An absent name gives the x past the last column walked.
    qint32 x = BorderStyle() == bsSingle ? 3 : 1;
    for (qint32 i = 0; i < qint32(FOrdre.size()) && i < ColCount(); ++i) {
        if (FOrdre[size_t(i)]->Nom == nom) return x;
        x += ColWidths(i) + Geometrie().TraitVertical();
    }
    return x;
}

bool TZeBStringList::AvecHintTitre(qint32 position) const {
    TInfoColonne* colonne = ColonneAffichee(position);
    // A hint of spaces only counts as none.
    return colonne && !colonne->HintCelluleTitre().trimmed().isEmpty();
}

QString TZeBStringList::TexteHintTitre(qint32 colonne, qint32 ligne) {
    // colonne is a 0-based grid index while AvecHintTitre takes a 1-based position, hence + 1. The
    // owner's OnZeBHint answer wins, and the column's title hint fills in only when that answer is
    // empty.
    QString texte = OnZeBHint ? OnZeBHint(this, colonne, ligne) : QString();
    if (texte.isEmpty() && AvecHintTitre(colonne + 1)) texte = ColonneAffichee(colonne + 1)->HintCelluleTitre();
    return texte;
}

bool TZeBStringList::AvecHintCellule(TListCoord cellule) {
    // The column's own hint is tested first, so OnZeBHint is called only when the column has none.
    return AvecHintTitre(cellule.X + 1) || (OnZeBHint && !OnZeBHint(this, cellule.X, cellule.Y).isEmpty());
}

void TZeBStringList::SetGroupeCelluleTitre(const QString& nom, quint32 groupe, qint32 ligne) {
    // Created on the first group set. CelluleTitreFusionnee reads group 0 as no group.
    if (!FGroupesTitres) FGroupesTitres = std::make_unique<TAssociationStringCardinal>();
    FGroupesTitres->SetValeur(CleGroupe(ligne, nom), groupe);
}

quint32 TZeBStringList::CelluleTitreFusionnee(const QString& nom, qint32 position, QRect& rectangle,
                                              qint32 ligne) const {
    // Widens the rectangle over neighbouring displayed columns that share the cell's nonzero group
    // on the same title row, and returns that group. With positions 2, 3 and 4 in group 5,
    // position 3's left edge moves back by grid width index 1 plus the line, and its right edge
    // moves forward by width index 3 plus the line. An ungrouped cell whose column has no group on
    // any title row spans all title rows vertically instead, and 0 is returned.
    if (!FGroupesTitres) return 0;
    const quint32 groupe = FGroupesTitres->GetValeur(CleGroupe(ligne, nom));
    const qint32 trait = Geometrie().TraitVertical();
    if (groupe != 0) {
        for (qint32 p = position - 1; p >= 1 && FGroupesTitres->GetValeur(CleGroupe(ligne, NomColonneAffichee(p))) == groupe; --p)
            rectangle.setLeft(rectangle.left() - ColWidths(p - 1) - trait);
        for (qint32 p = position + 1; p <= ColCount() && FGroupesTitres->GetValeur(CleGroupe(ligne, NomColonneAffichee(p))) == groupe; ++p)
            rectangle.setRight(rectangle.right() + ColWidths(p - 1) + trait);
        return groupe;
    }
    // With AvecCreation, the last fixed row is left out of the title rows.
    const qint32 dernierTitre = FixedRows() - 1 - ((ZeBOptions() & AvecCreation) ? 1 : 0);
    for (qint32 l = 0; l <= dernierTitre; ++l)
        if (FGroupesTitres->GetValeur(CleGroupe(l, nom)) != 0) return 0;
    const qint32 traitH = Geometrie().TraitHorizontal();
    for (qint32 l = 0; l < ligne; ++l) rectangle.setTop(rectangle.top() - RowHeights(l) - traitH);
    for (qint32 l = ligne + 1; l <= dernierTitre; ++l) rectangle.setBottom(rectangle.bottom() + RowHeights(l) + traitH);
    return 0;
}

QRect TZeBStringList::EtendueCelluleFixe(qint32 colonne, qint32 ligne, QRect cellule) const {
    const qint32 dernierTitre = FixedRows() - 1 - ((ZeBOptions() & AvecCreation) ? 1 : 0);
    // Only title cells of existing grid columns are extended; other cells keep their rectangle.
    if (colonne < 0 || colonne >= ColCount() || ligne > dernierTitre) return cellule;
    CelluleTitreFusionnee(NomColonneAffichee(colonne + 1), colonne + 1, cellule, ligne);
    return cellule;
}

QWidget* TZeBStringList::FicheProprietaire(const QObject* liste) {
    const auto* chaines = dynamic_cast<const TZeBStringList*>(liste);
    // The qualified call is needed because this static of the same name hides the base member.
    return chaines ? chaines->TZeBCustomAbstractList::FicheProprietaire() : nullptr;
}

void TZeBStringList::AppliquerEdition(TInfoColonne& colonne, qint32 col, qint32 row,
                                      TypeToucheDeValidation& toucheFinale, bool& continuerEdition) {
    colonne.AppliquerProcedureEdition(col, row, toucheFinale, continuerEdition);
}

void TZeBStringList::ColonneDeplacee(qint32 de, qint32 vers) {
    // de and vers are 0-based grid indices. FOrdre follows the grid's move so that the grid index
    // keeps matching the display position. Out-of-range indices leave FOrdre as it is, but the
    // base is still told.
    if (de >= 0 && de < qint32(FOrdre.size()) && vers >= 0 && vers < qint32(FOrdre.size())) {
        TInfoColonne* colonne = FOrdre[size_t(de)];
        FOrdre.erase(FOrdre.begin() + de);
        FOrdre.insert(FOrdre.begin() + vers, colonne);
    }
    update();
    TZeBDrawAbstractList::ColonneDeplacee(de, vers);
}

void TZeBStringList::LigneDeplacee(qint32 de, qint32 vers) { TZeBDrawAbstractList::LigneDeplacee(de, vers); }

void TZeBStringList::LargeursColonnesChangees() {
    // Copies widths the user dragged back into the columns, clears LargeurMM and reports each
    // column's number to SurTailleColonneChangee; skipped during a rebuild.
    if (!FReconstruction) {
        for (qint32 i = 0; i < ColCount() && i < qint32(FOrdre.size()); ++i) {
            TInfoColonne* colonne = FOrdre[size_t(i)];
            if (ColWidths(i) == colonne->Largeur) continue;
            colonne->Largeur = ColWidths(i);
            colonne->LargeurMM = 0;
            if (SurTailleColonneChangee) SurTailleColonneChangee(this, colonne->Numero);
        }
    }
    TZeBDrawAbstractList::LargeursColonnesChangees();
}

// ---- Drawing -------------------------------------------------------------

const std::vector<TGraphique>& TZeBStringList::ImagesCreation() const {
    // Cached per CreateBitmap value, so a changed mode reloads the images on the next call.
    if (FImagesChargees == CreateBitmap()) return FImagesCreation;
    FImagesCreation.clear();
    QStringList noms;
    if (CreateBitmap() == cbIndicators) noms = {QStringLiteral("CREATIONGAUCHE"), QStringLiteral("CREATIONDROITE")};
    if (CreateBitmap() == cbPlus) noms = {QStringLiteral("CREATIONPLUS")};
    QSize taille;
    for (const QString& nom : noms) {
        TGraphique image = ChargerImageRessource(TClasseGraphique::Bitmap, nom);
        // Every image takes the first one's size: a first image of 16×16 makes the second scale to
        // 16×16.
        if (taille.isEmpty()) taille = image.Image().size();
        if (image.Image().size() != taille) image.SetImage(image.Image().scaled(taille));
        // Pixels of this colour become transparent.
        image.RendreTransparent(qRgb(0xC0, 0xC0, 0xC0));
        FImagesCreation.push_back(std::move(image));
    }
    FImagesChargees = CreateBitmap();
    return FImagesCreation;
}

int TZeBStringList::LargeurImageCreation(bool droite) const {
    const std::vector<TGraphique>& images = ImagesCreation();
    // A right image exists only with cbIndicators; otherwise the width is 0.
    const size_t i = droite ? 1 : 0;
    return i < images.size() ? images[i].Image().width() : 0;
}

void TZeBStringList::DessinerImage(QPainter& painter, const TGraphique& image, const QRect& cellule,
                                   bool droite) const {
    QPixmap pixmap = QPixmap::fromImage(image.Image());
    if (image.Transparent())
        pixmap.setMask(QBitmap::fromImage(image.Image().createMaskFromColor(image.CouleurTransparente())));
    // One pixel inside the cell's left or right edge, centred vertically. With a cell from 0 to 99
    // and a 16-pixel image on the right, x = 99 + 1 − 16 − 1 = 83.
    const int x = droite ? cellule.right() + 1 - pixmap.width() - 1 : cellule.left() + 1;
    painter.drawPixmap(x, cellule.top() + (cellule.height() - pixmap.height()) / 2, pixmap);
}

void TZeBStringList::DessinerColonne(TInfoColonne& colonne, qint32 col, qint32 ligne, TListZeBDrawState etat,
                                     QRect& rectangle) {
    if (EstLigneCreation(ligne)) {
        // The column draws into a rectangle narrowed by the picture widths plus 2. The pictures
        // are then drawn over the full rectangle.
        QRect etroit = rectangle;
        if (CreateBitmap() != cbNone) {
            if (col == 0) etroit.setLeft(etroit.left() + LargeurImageCreation(false) + 2);
            if (CreateBitmap() == cbIndicators && col == ColCount() - 1)
                etroit.setRight(etroit.right() - LargeurImageCreation(true) - 2);
        }
        colonne.DessinerCelluleCreation(col, ligne, etat, etroit);
        const std::vector<TGraphique>& images = ImagesCreation();
        if (!Canvas()) return;
        if (col == 0 && !images.empty()) DessinerImage(Canvas()->Painter(), images[0], rectangle, false);
        if (CreateBitmap() == cbIndicators && images.size() > 1 && col == ColCount() - RightFixedCols() - 1)
            DessinerImage(Canvas()->Painter(), images[1], rectangle, true);
    } else if (ligne < FixedRows()) {
        colonne.DessinerCelluleTitre(col, ligne, etat, rectangle);
    } else {
        colonne.DessinerCellule(col, ligne, etat, rectangle);
    }
}

void TZeBStringList::DessinerCelluleListe(qint32 colonne, qint32 ligne, TListZeBDrawState etat, QRect& rectangle) {
    // colonne indexes FOrdre. The base drawing still runs after the column, except when the
    // column's record is missing.
    if (colonne >= 0 && colonne < NombreColonnes()) {
        try {
            DessinerColonne(*FOrdre[size_t(colonne)], colonne, ligne, etat, rectangle);
        } catch (const EExceptionArticleInexistant&) {
            // The owner's record is gone: an empty cell.
            if (Canvas()) Canvas()->Remplir(rectangle);
            return;
        }
    }
    TZeBDrawAbstractList::DessinerCelluleListe(colonne, ligne, etat, rectangle);
}
