#pragma once
// The door of the windows over a server half (IVueServeurRazide): rows built
// from its tables at each read, its published events told as typed events,
// its commands as the administrator's. Nothing is kept but the subscribers.
// Owned by the server module; it goes before the server half it reads.

#include "Relais/Interfaces/AbonnesVue.h"
#include "Relais/Interfaces/VueServeur.h"

#include "Communication/ClientServeur/Serveur.h"
#include "Objets/Noyau/ObjetInterfacable.h"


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

// The row of a connection (`present` false) or of a presence.
TLigneUtilisateurConnecte LigneUtilisateur(const TypeClientIP& client, bool present);

class TVueServeurRazide : public TObjetInterfacable, public virtual IVueServeurRazide {
    ORVO_CLASSE(TVueServeurRazide, TObjetInterfacable)

public:
    // Owned by its creator; the server outlives it.
    explicit TVueServeurRazide(Ref<IServeur> serveur);
    ~TVueServeurRazide() override;

    QList<TLigneUtilisateurConnecte> Utilisateurs(bool presents) override;
    bool ModeExclusif() override;
    bool EstActif() override;
    QString PortUdpEnService() override;
    QString PortTcpEnService() override;
    void Arreter() override;
    void DeconnecterUtilisateur(qint32 identConnexion) override;
    void EffacerBlacklist() override;
    qint32 Abonner(TAbonneVueServeur abonne) override;
    void Desabonner(qint32 abonnement) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IVueServeurRazide>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    void Brancher(bool brancher);
    void SurEvenementServeur(TPublisher* publisher, const QStringList& chemin, void* argument);
    void Diffuser(TEvenementVueServeur& evenement);

    Ref<IServeur> FServeur;
    TAbonnesVue<TAbonneVueServeur> FAbonnes;
};
