#pragma once
// The control panel's display tables, emptied and filled from each report:
// the saturations, newest first (the 20 newest at most, as the limiter keeps
// them), and the connected addresses in the four orders of the panel's sort
// columns. Plain containers of the report's rows, numbered from 1; no widget.

#include "Relais/ParametresSecurite/DecodageRapportSecurite.h"

#include <QHash>
#include <QList>

#include <array>

// The connected list's orders, one per sort column.
enum TOrdrePostesConnectes : int {
    opcHeure = 1,        // newest first, then address, then identifier
    opcAdresse = 2,      // address octet by octet, then identifier (case counts)
    opcEtat = 3,         // suspended first, then address, then identifier
    opcSuspensions = 4,  // most suspended first, then address, then identifier
};

class TSaturationsAffichees {
public:
    static constexpr qint32 kNombreMaxSaturations = 20;

    // The table emptied, then the newest of the saturations; equal ones keep
    // the report's order.
    void Remplir(const QList<TypePointeurAffichageDateHeureSaturation>& saturations);
    qint32 NombreArticles() const { return qint32(FSaturations.size()); }
    // Newest first: the number of a rank (from 1) is the rank itself; 0
    // outside.
    quint32 NumeroAuRang(qint32 rang) const { return rang >= 1 && rang <= NombreArticles() ? quint32(rang) : 0; }
    const TypePointeurAffichageDateHeureSaturation& Donnees(quint32 numero) const {
        return FSaturations[qsizetype(numero) - 1];
    }

private:
    QList<TypePointeurAffichageDateHeureSaturation> FSaturations;  // newest first
};

class TPostesConnectesAffiches {
public:
    // The table emptied, then the records; an address record whose address
    // has exactly one machine record besides is left out, so that the
    // address shows once, with its machine.
    void Remplir(const QList<TypePointeurAffichageIPPosteConnecte>& postes);
    qint32 NombreArticles() const { return qint32(FPostes.size()); }
    const TypePointeurAffichageIPPosteConnecte& Donnees(quint32 numero) const { return FPostes[qsizetype(numero) - 1]; }
    // The numbers in an order (1 to 4; any other: order 1); equal records
    // keep the report's order.
    const QList<quint32>& Ordre(qint32 ordre) const;
    // How many records share that record's address.
    quint32 NombreMemeAdresse(const TypePointeurAffichageIPPosteConnecte& poste) const;

private:
    QList<TypePointeurAffichageIPPosteConnecte> FPostes;  // in the report's order
    std::array<QList<quint32>, 4> FOrdres;                // by order, from opcHeure
    QHash<quint32, quint32> FNombreParAdresse;
};
