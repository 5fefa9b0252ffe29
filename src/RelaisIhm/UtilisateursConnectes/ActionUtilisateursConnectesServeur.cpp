/*
 * Feeds the connected-users frame from the server view and refreshes it after peer changes. The
 * view's events only arm a single-shot timer, and when the timer fires, the borrowed object's
 * Actualiser runs, which in turn calls Remplir to rebuild the table. The subscription is taken in
 * the constructor and dropped in the destructor, so the view never calls back into a destroyed
 * source.
 */
#include "RelaisIhm/UtilisateursConnectes/ActionUtilisateursConnectesServeur.h"

#include "RelaisIhm/UtilisateursConnectes/AffichageListeUtilisateurConnecte.h"

#include "Ihm/Evenements/ProtectionEvenements.h"

TActionUtilisateursConnectesServeur::TActionUtilisateursConnectesServeur(Ref<IVueServeurRazide> vue,
                                                                         bool connectesSeulement, int intervalleMs)
    : TObjetInterfacable(true), FVue(std::move(vue)), FConnectesSeulement(connectesSeulement) {
    // Single shot, and started only when idle. For example, with 250 ms and events at 0, 100 and
    // 200 ms, there is one refresh at 250 ms, and the next event arms a new one.
    FActualisation.setSingleShot(true);
    FActualisation.setInterval(intervalleMs);
    QObject::connect(&FActualisation, &QTimer::timeout, [this] { ActualiserObjet(); });
    // Without a view there is no subscription, and FAbonnement stays 0. The destructor then skips
    // Desabonner.
    if (FVue) FAbonnement = FVue->Abonner([this](TEvenementVueServeur& evenement) { ChangementServeur(evenement); });
}

TActionUtilisateursConnectesServeur::~TActionUtilisateursConnectesServeur() {
    if (FVue) FVue->Desabonner(FAbonnement);
}

void TActionUtilisateursConnectesServeur::SetObjetAActualiser(IActualisable* objet) {
    FObjetAActualiser = objet;
    // Stopping the timer means no refresh already asked for can reach an object that has just told
    // the source to forget it.
    if (!objet) FActualisation.stop();
}

void TActionUtilisateursConnectesServeur::ChangementServeur(const TEvenementVueServeur& evenement) {
    switch (evenement.Genre) {
        case TypeEvenementVueServeur::ClientsConnectes:
        case TypeEvenementVueServeur::ClientsPresents:
        case TypeEvenementVueServeur::ModeExclusif:
            // Raised by the server's module while it handles a peer: the
            // refresh comes later, from the event loop.
            if (FObjetAActualiser && !FActualisation.isActive()) FActualisation.start();
            break;
        default:
            break;
    }
}

void TActionUtilisateursConnectesServeur::ActualiserObjet() {
    // A failed refresh is shown, never thrown into the event loop.
    if (FObjetAActualiser) SansException([this] { FObjetAActualiser->Actualiser(); });
}

void TActionUtilisateursConnectesServeur::Remplir(TAffichageListeUtilisateurConnecte& table) {
    // The table is emptied and the exclusive flag cleared first, so with no view the list simply
    // shows nothing.
    table.Vider();
    table.ModeExclusifServeur = false;
    if (!FVue) return;
    // The view is asked for the presences too unless connectesSeulement was given.
    for (const TLigneUtilisateurConnecte& ligne : FVue->Utilisateurs(!FConnectesSeulement)) table.Ajouter(ligne);
    table.ModeExclusifServeur = FVue->ModeExclusif();
}

void TActionUtilisateursConnectesServeur::DeconnecterClient(qint32 ident) {
    if (FVue) FVue->DeconnecterUtilisateur(ident);
}
