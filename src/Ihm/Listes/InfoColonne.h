/*
 * TInfoColonne holds a column's plain data and virtual hooks, which the list calls cell by cell;
 * every hook has a do-nothing default. Columns cannot be copied, so they are handled by pointer.
 * TInfoColonneCallbacks keeps one std::function per hook, set through its Set methods, and a hook
 * whose function is unset does nothing. With callbacks, editing is available only when Editable is
 * on and an edit procedure is set.
 */
#pragma once
// A named column of the string list: its name, width, title hint, and how
// its cells are drawn and edited. TInfoColonneCallbacks hands each to a
// function of the owner's.

#include "Ihm/Grille/TypesGrille.h"
#include "Ihm/Saisies/ControleDynamiqueSaisie.h"

#include <QRect>
#include <QString>

#include <functional>

class TZeBStringList;

class TInfoColonne {
public:
    TInfoColonne(const QString& nom, const QString& hintTitre, qint32 largeur);
    TInfoColonne(const QString& nom, const QString& hintTitre, qint32 largeurMM, qint32 largeur);
    virtual ~TInfoColonne() = default;
    TInfoColonne(const TInfoColonne&) = delete;
    TInfoColonne& operator=(const TInfoColonne&) = delete;

    TZeBStringList* ZebStringList = nullptr;  // set when registered
    // HintCelluleTitre returns this text unless a subclass overrides it.
    QString FDefaultHintCelluleTitre;
    QString Nom;  // compared exactly
    qint32 Largeur = 0;
    qint32 LargeurMM = 0;  // 0 once the user sized the column
    qint32 Numero = 0;     // from 1, in registration order
    bool Autorisee = true;
    // The base EditableAvecProcedureEdition returns this flag alone; the callback column also
    // requires an edit procedure.
    bool Editable = true;

    virtual QString HintCelluleTitre();
    virtual void DessinerCellule(qint32 colonne, qint32 ligne, TListZeBDrawState etat, QRect& rectangle);
    virtual void DessinerCelluleTitre(qint32 colonne, qint32 ligne, TListZeBDrawState etat, QRect& rectangle);
    virtual void DessinerCelluleCreation(qint32 colonne, qint32 ligne, TListZeBDrawState etat, QRect& rectangle);
    virtual void AppliquerProcedureEdition(qint32 colonne, qint32 ligne, TypeToucheDeValidation& toucheFinale,
                                           bool& continuerEdition);
    // The base returns Editable and ignores whether any edit procedure exists.
    virtual bool EditableAvecProcedureEdition();
};

using TZeBDrawCellProc =
    std::function<void(TZeBStringList* emetteur, qint32 colonne, qint32 ligne, QRect& rectangle, TListZeBDrawState etat)>;
using TZeBEditCellProc = std::function<void(TZeBStringList* emetteur, qint32 colonne, qint32 ligne,
                                            TypeToucheDeValidation& toucheFinale, bool& continuerEdition)>;

// A column whose drawing and editing are the owner's functions (free
// functions and bound methods alike).
class TInfoColonneCallbacks : public TInfoColonne {
public:
    using TInfoColonne::TInfoColonne;

    TZeBDrawCellProc ProcedureDrawCellTitre;
    TZeBDrawCellProc ProcedureDrawCellCreation;
    TZeBDrawCellProc ProcedureDrawCell;
    TZeBEditCellProc ProcedureEdition;

    void SetDrawCell(TZeBDrawCellProc procedure) { ProcedureDrawCell = std::move(procedure); }
    void SetDrawCellTitre(TZeBDrawCellProc procedure) { ProcedureDrawCellTitre = std::move(procedure); }
    void SetDrawCellCreation(TZeBDrawCellProc procedure) { ProcedureDrawCellCreation = std::move(procedure); }
    // Sets ProcedureEdition, the procedure AppliquerProcedureEdition runs, and not a drawing
    // function.
    void SetDrawCellEdition(TZeBEditCellProc procedure) { ProcedureEdition = std::move(procedure); }
    // True as soon as a non-empty std::function has been stored, whatever it targets.
    bool AvecProcedureEdition() const { return bool(ProcedureEdition); }

    void DessinerCellule(qint32 colonne, qint32 ligne, TListZeBDrawState etat, QRect& rectangle) override;
    void DessinerCelluleTitre(qint32 colonne, qint32 ligne, TListZeBDrawState etat, QRect& rectangle) override;
    void DessinerCelluleCreation(qint32 colonne, qint32 ligne, TListZeBDrawState etat, QRect& rectangle) override;
    void AppliquerProcedureEdition(qint32 colonne, qint32 ligne, TypeToucheDeValidation& toucheFinale,
                                   bool& continuerEdition) override;
    bool EditableAvecProcedureEdition() override { return Editable && AvecProcedureEdition(); }
};
