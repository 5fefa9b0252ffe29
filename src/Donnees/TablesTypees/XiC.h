#pragma once
// A typed table that keeps a cursor, whose window is a T:
//     TGestionCourant<T>& courant = table.Courant();
//     courant.AccederAuPremier(*table.FIndexNom);
//     while (StatutDerniereOperationXi > 0) { ... courant.Contenu ...; courant.Avancer(*table.FIndexNom); }

#include "Donnees/TablesTypees/XiTypee.h"

template <class T>
class TXiC : public TXi<T> {
    ORVO_CLASSE(TXiC, TXi<T>)

public:
    explicit TXiC(const TypeOptionsDynamiques& options = OptionsDynamiques) : TXi<T>(options) {
        this->CreerGestionCourant();
    }
};
