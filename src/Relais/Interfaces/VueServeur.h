#pragma once
// The relay's listening side as its windows see it: the peers as plain rows,
// built at each read from the server half's tables (nothing is kept), the
// server's events typed, and the commands the windows issue. Served by the
// server module (TVueServeurRazide), over the events the server half already
// publishes. The windows name nothing of the transport: they read and act
// through this door only.

#include "Communication/Messages/GenresMessages.h"
#include "Plateforme/Rtl/Interface.h"
#include "Plateforme/TypeInfo/DateTime.h"

#include <QList>
#include <QString>

#include <functional>

// The kind of base a peer asked for.
enum TypeBaseDemandeeVue : quint8 { BDV_Publiee, BDV_AnneePrecedente, BDV_Archive, BDV_Sauvegarde };

// One peer of the server half: a TCP connection, or a UDP presence.
struct TLigneUtilisateurConnecte {
    qint32 IdentConnexion = 0;
    qint32 IdentConnexionParent = 0;  // itself for a direct connection
    bool Present = false;             // a UDP presence, not a TCP connection
    TypeGenreProcess GenreClient = GP_Inconnu;
    TypeStatutConnection Statut = NonAutorise;
    // The machine as shown: host name or address, " : " and port; for a
    // connection through a relay, only what comes before the first ":".
    QString Poste;
    QString Adresse;  // dotted, the address the peer announced
    quint16 Port = 0;
    QString StrIdentite;
    QString StrBase;
    TypeBaseDemandeeVue GenreBaseDemandee = BDV_Publiee;
    quint8 GenreUtilisateur = 0;
    TDateTime HeureConnexion;  // 0: unknown
    qint32 TailleRecu = 0;     // bytes of the base already sent
    qint32 TailleTotale = 0;   // size of the base being sent
    bool ModeExclusif = false;
    bool ModeExclusifVerrouille = false;

    bool EstEnfant() const { return IdentConnexion != IdentConnexionParent; }
    bool EstLogue() const { return Statut < DemandeModif; }
};

enum class TypeEvenementVueServeur : quint8 {
    ClientsConnectes,  // a connection came, went or changed
    ClientsPresents,   // a presence came or went
    ModeExclusif,      // the exclusive mode or its lock changed
    Activation,        // put in or out of service: Actif
    DemandeArret,      // about to stop: a subscriber may refuse (Permis = false)
};

struct TEvenementVueServeur {
    TypeEvenementVueServeur Genre = TypeEvenementVueServeur::ClientsConnectes;
    bool Actif = false;
    // DemandeArret: still allowed; a subscriber that refuses clears it, and
    // the next ones see it cleared.
    bool Permis = true;
};

using TAbonneVueServeur = std::function<void(TEvenementVueServeur& evenement)>;

struct IVueServeurRazide : virtual IInterface {
    ORVO_GUID("{3E8F5A21-7C64-4B0D-9E12-A5D7C3B86F40}")

    // The connections, each time read from the server half; then, with
    // `presents`, the presences.
    virtual QList<TLigneUtilisateurConnecte> Utilisateurs(bool presents) = 0;
    virtual bool ModeExclusif() = 0;
    virtual bool EstActif() = 0;
    // The ports listened on; empty for a transport that does not listen.
    virtual QString PortUdpEnService() = 0;
    virtual QString PortTcpEnService() = 0;

    // Stops both transports as the administrator (subscribers are asked first).
    virtual void Arreter() = 0;
    // Ends that connection as the administrator.
    virtual void DeconnecterUtilisateur(qint32 identConnexion) = 0;
    // Lets every suspended address and machine in again.
    virtual void EffacerBlacklist() = 0;

    // Events go to subscribers in order of subscription; the number returned
    // unsubscribes. A subscriber may unsubscribe, itself included, while
    // it is told.
    virtual qint32 Abonner(TAbonneVueServeur abonne) = 0;
    virtual void Desabonner(qint32 abonnement) = 0;
};
