#pragma once
// The control panel's display tables, emptied and filled from each report:
// the saturations, newest first (the 20 newest at most, as the limiter keeps
// them), and the connected addresses in the four orders of the panel's sort
// columns. No widget.

#include "RelaisIhm/PanneauControle/DecodageRapportSecurite.h"

#include "Donnees/TablesTypees/XiTypee.h"

#include <QHash>

// The connected list's orders, one per sort column.
enum TOrdrePostesConnectes : int {
    opcHeure = 1,        // newest first, then address, then identifier
    opcAdresse = 2,      // address octet by octet, then identifier (case counts)
    opcEtat = 3,         // suspended first, then address, then identifier
    opcSuspensions = 4,  // most suspended first, then address, then identifier
};

class TXiPointeurAffichageDateHeureSaturation : public TXi<TypePointeurAffichageDateHeureSaturation> {
    ORVO_CLASSE(TXiPointeurAffichageDateHeureSaturation, TXi<TypePointeurAffichageDateHeureSaturation>)

public:
    static constexpr qint32 kNombreMaxSaturations = 20;

    TXiPointeurAffichageDateHeureSaturation();
    // The table emptied, then the newest of the saturations.
    void Remplir(const QList<TypePointeurAffichageDateHeureSaturation>& saturations);

    TIndexComparaison_* FParDate;  // owned by the table
};

class TXiPointeurAffichageIPPosteConnecte : public TXi<TypePointeurAffichageIPPosteConnecte> {
    ORVO_CLASSE(TXiPointeurAffichageIPPosteConnecte, TXi<TypePointeurAffichageIPPosteConnecte>)

public:
    TXiPointeurAffichageIPPosteConnecte();
    // The table emptied, then the records; an address record whose address
    // has exactly one machine record besides is left out, so that the
    // address shows once, with its machine.
    void Remplir(const QList<TypePointeurAffichageIPPosteConnecte>& postes);
    // The index of an order (1 to 4; any other: order 1).
    TIndexComparaison_& Index(qint32 ordre) const;
    // How many records share that record's address.
    quint32 NombreMemeAdresse(const TypePointeurAffichageIPPosteConnecte& poste) const;

    TIndexComparaison_* FParHeure;  // owned by the table, as the three below
    TIndexComparaison_* FParAdresse;
    TIndexComparaison_* FParEtat;
    TIndexComparaison_* FParSuspensions;

private:
    QHash<quint32, quint32> FNombreParAdresse;
};
