#pragma once
// The table that may keep a cursor (TGestionCourant_) and keeps it in step
// with its own changes. When it has one, every Creer, Modifier and Supprimer
// also leaves the table's status in the thread's StatutDerniereOperationXi,
// as the cursor's own operations do.
//
// The typed tables derive from it; those that keep a cursor (TXiC, the
// client-server tables) give it at construction.

#include "Donnees/Curseurs/GestionCourant.h"
#include "Donnees/Tables/Xi.h"

class TXiCourant : public TXi_ {
    ORVO_CLASSE(TXiCourant, TXi_)

public:
    explicit TXiCourant(const TDescripteurArticle& descripteur,
                        const TypeOptionsDynamiques& options = OptionsDynamiques)
        : TXi_(descripteur, options) {}

    // The cursor forgets its index.
    quint32 Creer(const void* donnees) override;
    // The cursor forgets its index; when n is current and the record is not
    // the window itself, the window gets the record too.
    bool Modifier(quint32 numero, const void* donnees) override;
    // Deleting the current article leaves the cursor on none.
    bool Supprimer(quint32 numero) override;
    // The cursor forgets its index and reads its article again.
    void Rollback() override;
    // The cursor is left on no article.
    void Vider() override;

    // nullptr for a table that keeps none.
    TGestionCourant_* GestionCourant() const { return FGestionCourant.get(); }

protected:
    // At construction, by the tables that keep a cursor.
    void AttacherGestionCourant(Possede<TGestionCourant_> gestion) { FGestionCourant = std::move(gestion); }

private:
    friend class TGestionCourant_;

    // The table's status, and the thread's when the table has a cursor.
    void PublierStatut(qint32 statut);
    void PublierStatut() { PublierStatut(Statut()); }

    Possede<TGestionCourant_> FGestionCourant;
};
