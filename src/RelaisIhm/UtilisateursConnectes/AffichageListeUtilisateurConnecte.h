#pragma once
// The rows the connected-users list shows: one per peer of the relay's
// server component (TCP connections, UDP presences), children of a relay
// under their relay. The table is rebuilt whole at each refresh; a relay's
// children are hidden by clearing their Affiche flag, which takes them out
// of the display index until the next refresh.

#include "Communication/Ip/ClientsIp.h"
#include "Communication/Messages/GenresMessages.h"
#include "Donnees/Interlocuteurs/ChargementBase.h"
#include "Donnees/TablesTypees/XiTypee.h"

#include <QList>

struct TypeAffUtilisateurConnecte {
    qint32 IdentConnexion = 0;
    qint32 IdentConnexionParent = 0;  // itself for a direct connection
    bool Affiche = true;
    bool Deploye = true;  // a relay row's children are shown
    TypeDefinitionProtocole Protocole = TCP;
    TypeGenreProcess GenreClient = GP_Inconnu;
    TypeStatutConnection Statut = NonAutorise;
    QString Poste;
    QString StrIdentite;
    QString StrBase;
    TypeGenreBaseDemandee GenreBaseDemandee = GBD_Nul;
    quint8 GenreUtilisateur = 0;
    TDateTime HeureConnexion;  // 0: unknown
    qint32 TailleRecu = 0;     // bytes of the base already sent
    qint32 TailleTotale = 0;   // size of the base being sent
    bool ModeExclusif = false;
    bool ModeExclusifVerrouille = false;

    bool EstEnfant() const { return IdentConnexion != IdentConnexionParent; }
    bool EstLogue() const { return Statut < DemandeModif; }
};
ORVO_RECORD(TypeAffUtilisateurConnecte, ORVO_CHAMP(IdentConnexion), ORVO_CHAMP(IdentConnexionParent),
            ORVO_CHAMP(Affiche), ORVO_CHAMP(Deploye), ORVO_CHAMP(Protocole), ORVO_CHAMP(GenreClient),
            ORVO_CHAMP(Statut), ORVO_CHAMP(Poste), ORVO_CHAMP(StrIdentite), ORVO_CHAMP(StrBase),
            ORVO_CHAMP(GenreBaseDemandee), ORVO_CHAMP(GenreUtilisateur), ORVO_CHAMP(HeureConnexion),
            ORVO_CHAMP(TailleRecu), ORVO_CHAMP(TailleTotale), ORVO_CHAMP(ModeExclusif),
            ORVO_CHAMP(ModeExclusifVerrouille))

class TAffichageListeUtilisateurConnecte : public TXi<TypeAffUtilisateurConnecte> {
    ORVO_CLASSE(TAffichageListeUtilisateurConnecte, TXi<TypeAffUtilisateurConnecte>)

public:
    TAffichageListeUtilisateurConnecte();

    // Adds the row shown and expanded; its number.
    quint32 Ajouter(TypeAffUtilisateurConnecte ligne);
    // The row shown at that rank (from 1); false outside the rows shown.
    bool LireLigneAffichee(qint32 rang, quint32& numero, TypeAffUtilisateurConnecte& ligne);
    qint32 NombreLignesAffichees();
    // The connections that pass through that row's connection (none for a
    // UDP row), whether shown or not.
    QList<quint32> Enfants(quint32 numero);
    void SetDeploye(quint32 numero, bool valeur);
    void SetAffiche(quint32 numero, bool valeur);

    // The server-wide exclusive mode at the last fill.
    bool ModeExclusifServeur = false;

private:
    // Shown rows: TCP first, then by parent, ident, kind of user, identity.
    TIndexComparaison_* FAffichage;
    // Every row: TCP first, then by parent.
    TIndexComparaison_* FRecherche;
};
