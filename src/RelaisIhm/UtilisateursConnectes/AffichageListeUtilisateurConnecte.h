#pragma once
// The rows the connected-users list shows: one per peer the relay's door
// reads (TCP connections, UDP presences), children of a relay under their
// relay. The rows are rebuilt whole at each refresh; a relay's children are
// hidden by clearing their Affiche flag, which takes them out of the rows
// shown until the next refresh. A plain container: rows are numbered from 1
// in the order they were added.

#include "Relais/Interfaces/VueServeur.h"

#include <QHash>
#include <QList>

struct TypeAffUtilisateurConnecte : TLigneUtilisateurConnecte {
    bool Affiche = true;
    bool Deploye = true;  // a relay row's children are shown
};

class TAffichageListeUtilisateurConnecte {
public:
    void Vider();
    // Adds the row shown and expanded; its number.
    quint32 Ajouter(const TLigneUtilisateurConnecte& ligne);
    // False for a number that holds no row.
    bool Lire(quint32 numero, TypeAffUtilisateurConnecte& ligne) const;
    // The row shown at that rank (from 1); false outside the rows shown.
    bool LireLigneAffichee(qint32 rang, quint32& numero, TypeAffUtilisateurConnecte& ligne) const;
    qint32 NombreLignesAffichees() const;
    // The connections that pass through that row's connection (none for a
    // presence), whether shown or not, in the order they were added.
    QList<quint32> Enfants(quint32 numero) const;
    void SetDeploye(quint32 numero, bool valeur);
    void SetAffiche(quint32 numero, bool valeur);

    // The server-wide exclusive mode at the last fill.
    bool ModeExclusifServeur = false;

private:
    void Ordonner() const;

    QList<TypeAffUtilisateurConnecte> FLignes;  // number n at n - 1
    // Built on the first read after a change: the numbers shown (connections
    // first, then by parent, ident, kind of user, identity), and the
    // connections by their parent's ident.
    mutable bool FOrdonne = false;
    mutable QList<quint32> FAffichees;
    mutable QHash<qint32, QList<quint32>> FParParent;
};
