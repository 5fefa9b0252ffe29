#pragma once
// The connected-users list's data source over the relay's server component:
// it fills the list's table from the connected and present clients and
// refreshes the list on the server's events that change them. A login stirs
// several events, and a thousand clients may arrive in a few seconds on the
// thread that also relays every order: the events are gathered, one refresh
// at most per interval, the first one interval after the event that asked.

#include "RelaisIhm/UtilisateursConnectes/ActionAffichageUtilisateurConnecte.h"

#include "Communication/ClientServeur/Serveur.h"
#include "Objets/Noyau/ObjetInterfacable.h"

#include <QTimer>

// The machine text of a peer: its host name and port, else its address and
// port; for a connection through a relay, only what comes before the first
// ":".
QString PosteClient(const TypeClientIP& client);

// The base transfer of a peer, as its file-emission bytes hold it: the size
// being sent, then the bytes already sent (two little-endian 32-bit numbers).
struct TypeInfosFichierEmis {
    qint32 Taille = 0;
    qint32 NbRecu = 0;
};
static_assert(sizeof(TypeInfosFichierEmis) == 8 && offsetof(TypeInfosFichierEmis, NbRecu) == 4);
ORVO_RECORD(TypeInfosFichierEmis, ORVO_CHAMP(Taille), ORVO_CHAMP(NbRecu))

TypeInfosFichierEmis InfosFichierEmis(const TypeClientIP& client);

class TActionUtilisateursConnectesServeur : public TObjetInterfacable,
                                            public virtual IActionAffichageUtilisateurConnecte {
    ORVO_CLASSE(TActionUtilisateursConnectesServeur, TObjetInterfacable)

public:
    static constexpr int kIntervalleActualisationMs = 250;

    // connectesSeulement: the present (UDP) clients are left out.
    // intervalleMs: the least time between two refreshes on events.
    TActionUtilisateursConnectesServeur(Ref<IServeur> serveur, bool connectesSeulement,
                                        int intervalleMs = kIntervalleActualisationMs);
    ~TActionUtilisateursConnectesServeur() override;

    void Remplir(TAffichageListeUtilisateurConnecte& table) override;
    void DeconnecterClient(qint32 ident, TypeModeDeconnexionApplicatif cause) override;
    void SetObjetAActualiser(IActualisable* objet) override;
    qint32 GetIdentConnexionPropre() override { return 0; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IActionAffichageUtilisateurConnecte>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    void Abonner(bool abonner);
    void ChangementServeur(TPublisher* publisher, const QStringList& chemin, void* argument);
    void ActualiserObjet();

    Ref<IServeur> FServeur;
    bool FConnectesSeulement;
    IActualisable* FObjetAActualiser = nullptr;  // borrowed
    QTimer FActualisation;                       // runs while a refresh is asked
};
