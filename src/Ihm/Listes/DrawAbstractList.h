/*
 * Each event is a plain std::function field that the owner assigns directly, and an empty field
 * turns the matching override into a no-op. Every event passes the list as a QWidget* sender.
 * OnSelectCell is the only event that answers back, through its bool reference. Clic and
 * DoubleClic are protected, so code outside the class hierarchy cannot fire OnClick or OnDblClick.
 */
#pragma once
// The list's published events over the core: the operations that only
// tell the owner something fire its events here.

#include "Ihm/Listes/CustomAbstractList.h"

class TZeBDrawAbstractList : public TZeBCustomAbstractList {
public:
    using TMovedEvent = std::function<void(QWidget* emetteur, qint32 de, qint32 vers)>;
    using TZeBDrawCellEvent =
        std::function<void(QWidget* emetteur, qint32 colonne, qint32 ligne, QRect& rectangle, TListZeBDrawState etat)>;
    using TSelectCellEvent = std::function<void(QWidget* emetteur, qint32 colonne, qint32 ligne, bool& peutSelectionner)>;
    using TTopLeftEvent = std::function<void(QWidget* emetteur, TListCoord ancien, TListCoord nouveau)>;
    using TNotifyEvent = std::function<void(QWidget* emetteur)>;

    using TZeBCustomAbstractList::TZeBCustomAbstractList;

    TMovedEvent OnColumnMoved, OnRowMoved;
    TZeBDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TNotifyEvent OnTopLeftChanged;
    // OnPreTopLeftChanged fires before the corner moves and gets the old and new corners;
    // OnTopLeftChanged fires after the move with no coordinates.
    TTopLeftEvent OnPreTopLeftChanged;
    TNotifyEvent OnRowCountChanged;
    TNotifyEvent OnClick, OnDblClick;

    void NombreLignesChange() override;
    void AvantChangementCoinHautGauche(TListCoord ancien, TListCoord nouveau) override;
    void ColonneDeplacee(qint32 de, qint32 vers) override;
    void LigneDeplacee(qint32 de, qint32 vers) override;
    void DessinerCelluleListe(qint32 colonne, qint32 ligne, TListZeBDrawState etat, QRect& rectangle) override;
    bool SelectionnerCellule(qint32 colonne, qint32 ligne) override;
    void CoinHautGaucheChange() override;

protected:
    void Clic() override;
    void DoubleClic() override;
};
