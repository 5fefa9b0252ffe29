#pragma once
// An index gives the articles of a table an order. Ranks count from 1; 0
// means none.

#include "Donnees/Tables/HookXi.h"

#include <QList>

// A comparison of two records over their first nbChamps key fields (0: all):
// < 0, 0, > 0. The function and its data travel together.
struct TFonctionComparaison {
    qint32 (*Fonction)(const void* donnees, const void* article1, const void* article2, qint32 nbChamps) = nullptr;
    const void* Donnees = nullptr;

    qint32 operator()(const void* article1, const void* article2, qint32 nbChamps) const {
        return Fonction(Donnees, article1, article2, nbChamps);
    }
};

class TIndexXi : public THookXi {
    ORVO_CLASSE(TIndexXi, THookXi)

public:
    TIndexXi(TXi_& table, TFonctionComparaison comparaison) : THookXi(table), FComparaison(comparaison) {}

    Possede<TObject> InitTrans() override { return {}; }
    void SurVider() override { Vider(); }

    virtual void Vider() = 0;
    // Advances an iteration that changes of the table may have disturbed: the
    // rank goes up by one; when the old rank still holds the number, the
    // number becomes the one at the new rank; otherwise, when the number
    // still has a rank r and the new rank is at most r, it becomes the one
    // at r + 1. In every other case, and past the last rank, it becomes 0.
    virtual void Suivant(qint32& rang, quint32& numero) = 0;
    // 0 outside 1..NombreArticles.
    virtual quint32 NumeroAuRang(qint32 rang) = 0;
    // 0 when the number is not in the index.
    virtual qint32 RangDuNumero(quint32 numero) = 0;
    virtual QList<quint32> ListeNumeros() = 0;
    virtual qint32 NombreArticles() = 0;

    const TFonctionComparaison& Comparaison() const { return FComparaison; }

private:
    TFonctionComparaison FComparaison;
};
