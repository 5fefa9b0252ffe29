#pragma once
// The list of named columns: each grid column shows a registered column
// (TInfoColonne) in the display order; the list draws each cell through its
// column, merges title cells into groups, paints the creation row's
// pictures, and runs the creation and modification sequences that hand
// each cell to its column's edit procedure.
//
// Every registered column is displayed and every move keeps the
// registration order and the display order alike, so one order serves as
// both.

#include "Ihm/Images/Graphique.h"
#include "Ihm/Listes/InfoColonne.h"
#include "Ihm/Listes/DrawAbstractList.h"

#include "Objets/Collections/Associations.h"

#include <QCursor>

#include <memory>
#include <vector>

class TZeBStringList : public TZeBDrawAbstractList {
public:
    using TZeBContinuerEditionProc = std::function<void(TZeBStringList* emetteur, TListCoord cellule,
                                                        TypeToucheDeValidation toucheFinale, TListCoord& offsetSuivant)>;
    using TZeBTerminerEditionProc = std::function<void(TZeBStringList* emetteur)>;
    using TZeBTerminerCreationProc = std::function<bool(TZeBStringList* emetteur)>;

    explicit TZeBStringList(QWidget* parent = nullptr, IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme());
    ~TZeBStringList() override;

    TZeBContinuerEditionProc SurContinuerEdition;
    TZeBTerminerEditionProc SurTerminerEdition;
    TZeBTerminerCreationProc SurTerminerCreation;

    // A column whose functions are given; an empty or already registered
    // name is told in a message box, and the column is made all the same.
    static std::unique_ptr<TInfoColonneCallbacks> CreerInfoColonne(const QString& nom, qint32 largeur,
                                                                   TZeBDrawCellProc procTitre,
                                                                   TZeBDrawCellProc procCreation,
                                                                   TZeBDrawCellProc procCellule,
                                                                   TZeBEditCellProc procEdition,
                                                                   const QString& hintTitre, const TZeBStringList* liste);
    // Virtual operation 31: registers the column; its number.
    virtual qint32 AjouterInfoColonne(std::unique_ptr<TInfoColonne> colonne);
    qint32 AjouterColonne(const QString& nom, qint32 largeur, TZeBDrawCellProc procTitre, TZeBDrawCellProc procCreation,
                          TZeBDrawCellProc procCellule, TZeBEditCellProc procEdition, const QString& hintTitre = {});
    void ViderColonnes();
    void ReconstruireColonnes();

    qint32 NombreColonnes() const { return qint32(FColonnes.size()); }
    // By number (1..NombreColonnes), nil otherwise.
    TInfoColonne* Colonne(qint32 numero) const;
    // At a display position (from 1), nil otherwise.
    TInfoColonne* ColonneAffichee(qint32 position) const;
    qint32 NumeroColonne(const QString& nom) const;
    qint32 NumeroColonneAffichee(qint32 position) const;
    qint32 NumeroColonneOrdre(qint32 position) const { return NumeroColonneAffichee(position); }
    qint32 PositionColonne(qint32 numero) const;
    QString NomColonne(qint32 numero) const;
    QString NomColonneAffichee(qint32 position) const;
    bool EstAffichee(qint32 numero) const { return numero >= 1 && numero <= NombreColonnes(); }
    qint32 LargeurColonne(qint32 numero) const;
    void SetLargeurColonne(qint32 numero, qint32 largeur);
    qint32 LargeurColonneNommee(const QString& nom) const;
    void DeplacerColonne(qint32 numero, qint32 position);
    QString NomColonneEnX(qint32 x) const;
    qint32 XColonneNommee(const QString& nom) const;
    bool AvecHintTitre(qint32 position) const;
    QString TexteHintTitre(qint32 colonne, qint32 ligne);
    void SetGroupeCelluleTitre(const QString& nom, quint32 groupe, qint32 ligne);
    quint32 CelluleTitreFusionnee(const QString& nom, qint32 position, QRect& rectangle, qint32 ligne) const;

    // The creation-editing order: entry k (from 1) is the number of the
    // column edited k-th.
    const std::vector<qint32>& OrdreEdition() const { return FOrdreEdition; }
    void SetOrdreEdition(std::vector<qint32> ordre) { FOrdreEdition = std::move(ordre); }

    const QCursor& HintCursor() const { return FHintCursor; }
    void SetHintCursor(const QCursor& curseur) { FHintCursor = curseur; }
    const QCursor& NormalCursor() const { return FNormalCursor; }
    void SetNormalCursor(const QCursor& curseur) { FNormalCursor = curseur; }

    // The owning form or frame of a string list; nil for anything else.
    static QWidget* FicheProprietaire(const QObject* liste);

    // Virtual operation 30: runs the column's edit procedure on the cell.
    virtual void AppliquerEdition(TInfoColonne& colonne, qint32 col, qint32 row, TypeToucheDeValidation& toucheFinale,
                                  bool& continuerEdition);

    void ColonneDeplacee(qint32 de, qint32 vers) override;
    void LigneDeplacee(qint32 de, qint32 vers) override;
    void DessinerCelluleListe(qint32 colonne, qint32 ligne, TListZeBDrawState etat, QRect& rectangle) override;
    void LargeursColonnesChangees() override;
    void CelluleSuivante(TListCoord cellule, TypeToucheDeValidation toucheFinale, TListCoord& offset) override;
    // The next cell's offset without an owner's answer.
    TListCoord OffsetSuivantParDefaut(TypeToucheDeValidation toucheFinale) const;
    void TerminerEdition() override;
    bool TerminerCreation() override;

protected:
    int LargeurImageCreation(bool droite) const override;
    void EditerCreation(TListCoord cellule) override;
    void EditerModification(TListCoord cellule) override;
    QRect EtendueCelluleFixe(qint32 colonne, qint32 ligne, QRect cellule) const override;
    bool AvecHintCellule(TListCoord cellule) override;
    QString TexteHintCellule(TListCoord cellule) override { return TexteHintTitre(cellule.X, cellule.Y); }
    void CurseurIndice(bool indice) override { setCursor(indice ? FHintCursor : FNormalCursor); }

private:
    class TGardeSequence;
    const std::vector<TGraphique>& ImagesCreation() const;
    void DessinerImage(QPainter& painter, const TGraphique& image, const QRect& cellule, bool droite) const;
    void DessinerColonne(TInfoColonne& colonne, qint32 col, qint32 ligne, TListZeBDrawState etat, QRect& rectangle);
    // Runs one column's edit procedure with the input flags set and put
    // back on every path; false when the list went meanwhile.
    bool EditerCellule(TInfoColonne& colonne, TListCoord cellule, TypeToucheDeValidation& toucheFinale,
                       bool& continuerEdition, bool suspendreHints);
    qint32 ColonneEditableDepuis(qint32 colonne, qint32 pas) const;
    // The selection becomes the cell's row, the current cell moves there.
    void AllerALaCellule(TListCoord cellule);

    std::vector<std::unique_ptr<TInfoColonne>> FColonnes;  // by number - 1
    std::vector<TInfoColonne*> FOrdre;                     // display order
    std::vector<qint32> FOrdreEdition;
    bool FOrdreEditionExiste = false;
    std::unique_ptr<TAssociationStringCardinal> FGroupesTitres;
    mutable std::vector<TGraphique> FImagesCreation;
    mutable TCreateBitmap FImagesChargees = cbNone;
    bool FReconstruction = false;
    QCursor FHintCursor;
    QCursor FNormalCursor;
};
