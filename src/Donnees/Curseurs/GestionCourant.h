#pragma once
// The cursor of a table: it walks the table through one of its indexes and
// keeps a window, a copy of the current article that callers read and edit
// in place before writing it back with the table's Modifier.
//
// Each operation sets the table's status and the thread's
// StatutDerniereOperationXi: 1 on an article (of the sought key, after a
// search), 2 on an article of another key than the window held, 0 on none.
// The walk used across the system:
//     courant.AccederAuPremier(index);
//     while (StatutDerniereOperationXi > 0) { ... courant.Contenu ...; courant.Avancer(index); }
// A search: fill the key fields of the window, then Chercher(index): 1 an
// article of that key, 2 the first of a greater key, 0 past the end.

#include "Donnees/Tables/StatutXi.h"
#include "Plateforme/Rtl/Objet.h"

#include <vector>

class TXiCourant;
class TIndexXi;
class TIndexComparaison_;

class TGestionCourant_ : public TObject {
    ORVO_CLASSE(TGestionCourant_, TObject)

public:
    // fenetre: a record of the table's type, which the typed cursor holds.
    TGestionCourant_(TXiCourant& table, void* fenetre) : FXi(table), FPointeurFenetre(fenetre) {}
    TGestionCourant_(const TGestionCourant_&) = delete;
    TGestionCourant_& operator=(const TGestionCourant_&) = delete;

    // On article n, forgetting the index: the window gets its record, or is
    // cleared when n names no article. True when an article was found.
    bool Acceder(quint32 numero);
    // On the article at that rank of the index, remembered for the status.
    bool AccederParRang(TIndexXi& index, qint32 rang);
    bool AccederAuPremier(TIndexXi& index);
    // The index's last rank: a filtered index holds fewer articles than its
    // table.
    bool AccederAuDernier(TIndexXi& index);
    // The rank after the current article's; from an article the index does
    // not hold (or none), the first rank.
    bool Avancer(TIndexXi& index);
    // The rank before the current article's; from an article the index does
    // not hold (or none), the last rank.
    bool Reculer(TIndexXi& index);
    // On the first article whose key is not below the window's (all key
    // fields); answers its rank.
    qint32 Chercher(TIndexComparaison_& index);

    // A stack of current numbers: Restaurer goes back to the last one saved
    // (forgetting the index); false, changing nothing, when none is left.
    void Sauver() { FPileSauvegarde.push_back(FNumeroArticleCourant); }
    bool Restaurer();

    // Creates an article from the window; it becomes current. Its number,
    // or 0 when a hook refused it.
    quint32 CreerEtAcceder();
    // Reads the current article again into the window, forgetting the index.
    bool AnnulerModifications() { return Acceder(FNumeroArticleCourant); }
    // With the table's cursor checks on (developer option): false when the
    // current article is gone or its fields differ from the window's. Always
    // true with the checks off.
    bool NonModifie() const;

    quint32 NumeroArticleCourant() const { return FNumeroArticleCourant; }
    TIndexXi* IndexCourant() const { return FIndexCourant; }
    void* PointeurFenetre() const { return FPointeurFenetre; }
    TXiCourant& Table() const { return FXi; }

private:
    friend class TXiCourant;  // keeps the cursor in step with its changes

    bool Placer(quint32 numero);
    void OublierIndex() { FIndexCourant = nullptr; }
    // On no article, window cleared; the status is left as it is.
    void Quitter();

    std::vector<quint32> FPileSauvegarde;
    TXiCourant& FXi;
    TIndexXi* FIndexCourant = nullptr;  // borrowed: indexes live as long as their table
    quint32 FNumeroArticleCourant = 0;
    void* FPointeurFenetre;
};

// The cursor of a table of records T; its window is Contenu.
template <class T>
class TGestionCourant : public TGestionCourant_ {
    ORVO_CLASSE(TGestionCourant, TGestionCourant_)

public:
    explicit TGestionCourant(TXiCourant& table) : TGestionCourant_(table, &Contenu) {}

    T Contenu{};
};
