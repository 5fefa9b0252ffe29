/*
 * Buffers network commands and sends them to the clients, one alone or grouped in
 * TNotificationsReseau batches, each executed asynchronously with the special authorisations.
 * Outside a treatment, each AjouterCommandesModif call is its own measuring period. Inside one,
 * CommencerTraitementReseau opens the period and TerminerTraitementReseau closes it. Each send
 * adds its elapsed monotonic time and its command count to counters, which are traced and then
 * zeroed at the period's end.
 */
#include "Donnees/Commandes/NotifiantReseau.h"

#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/Ordres/CommandeReseauComposee.h"
#include "Objets/Traces/TraceSimple.h"

#include <limits>

namespace {

// The party the notifications go to; nil when none is registered.
Ref<IInterlocuteur> InterlocuteurNotifications() {
    const Ref<IGestionnaireInterlocuteurs> gestionnaire = GetGestionnaireInterlocuteurs();
    // Nil when no manager is registered or it has no party under ident 1.
    return gestionnaire ? gestionnaire->Chercher(TNetNotifiantReseau::kIdentInterlocuteurNotifications) : nullptr;
}

}  // namespace

TNetNotifiantReseau::TNetNotifiantReseau(qint32 seuil, qint32 nbNotifications, qint32 autorisationsSpeciales,
                                         const IHorloge& horloge)
    : FAutorisationsSpeciales(autorisationsSpeciales), FHorloge(horloge) {
    SetSeuil(seuil);
    SetNbNotifications(nbNotifications);
}

void TNetNotifiantReseau::SetSeuil(qint32 valeur) {
    // Example: with threshold 10 and batch size 8, SetSeuil(5) lowers the batch size to 5.
    // SetSeuil(0) changes nothing.
    if (valeur <= 0) return;
    FSeuil = valeur;
    if (FNbNotifications > FSeuil) FNbNotifications = FSeuil;
}

void TNetNotifiantReseau::SetNbNotifications(qint32 valeur) {
    // A batch size above the threshold is rejected, not capped.
    if (valeur > 0 && valeur <= FSeuil) FNbNotifications = valeur;
}

void TNetNotifiantReseau::AjouterCommandesModif(std::vector<Possede<TCommandeReseau>> commandes) {
    // Outside a treatment, the counters start fresh for this call alone.
    if (!FTraitementReseauEnCours) Reinitialiser();
    for (Possede<TCommandeReseau>& commande : commandes) {
        if (!commande) continue;
        FBuffer.push_back(std::move(commande));
        // Example: with threshold 3 and batch size 2, the fourth queued command triggers
        // Envoyer(2). That sends three commands and leaves one queued.
        if (qint32(FBuffer.size()) > FSeuil) Envoyer(FNbNotifications);
    }
    if (!FTraitementReseauEnCours) {
        // Envoyer(0) empties the whole buffer into one notification.
        Envoyer(0);
        TracerEtReinitialiser();
    }
}

void TNetNotifiantReseau::CommencerTraitementReseau() {
    FTraitementReseauEnCours = true;
    Reinitialiser();
}

void TNetNotifiantReseau::TerminerTraitementReseau() {
    // The guard's destructor clears the flag, so the treatment ends even when sending or tracing
    // raises.
    struct TFin {
        TNetNotifiantReseau& Notifiant;
        ~TFin() { Notifiant.FTraitementReseauEnCours = false; }
    } fin{*this};
    Envoyer(0);
    TracerEtReinitialiser();
}

void TNetNotifiantReseau::Envoyer(qint32 n) {
    if (FBuffer.empty()) return;
    const qint64 debut = FHorloge.Monotone();
    // With n = 1 the command is executed itself, without a wrapping notification.
    if (n == 1) {
        Possede<TCommandeReseau> commande = std::move(FBuffer.front());
        FBuffer.pop_front();
        ++FNbModifications;
        // A command made without a party would go nowhere: it goes where
        // the batches go.
        if (!commande->GetInterlocuteur()) commande->SetInterlocuteur(InterlocuteurNotifications());
        commande->Executer(TComportementAsynchrone::Instance(), FAutorisationsSpeciales);
    } else {
        const Possede<TNotificationsReseau> notification(Creer<TNotificationsReseau>(InterlocuteurNotifications()));
        // reste counts down to 0 inclusive, so a batch takes n + 1 commands. With n = 0 it starts
        // at the largest qint64 and takes everything.
        for (qint64 reste = n == 0 ? std::numeric_limits<qint64>::max() : n; reste >= 0 && !FBuffer.empty();
             --reste) {
            notification->Ajouter(std::move(FBuffer.front()));
            FBuffer.pop_front();
            ++FNbModifications;
        }
        notification->Executer(TComportementAsynchrone::Instance(), FAutorisationsSpeciales);
    }
    // The elapsed time of this send is narrowed to quint32 and added to the period's total.
    FTempsNotification += quint32(FHorloge.Monotone() - debut);
}

void TNetNotifiantReseau::Reinitialiser() {
    FNbModifications = 0;
    FTempsNotification = 0;
}

void TNetNotifiantReseau::TracerEtReinitialiser() {
    TTraceSimple::FormatterEtTracer(QStringLiteral("LenteursImportZeB"),
                                    QStringLiteral("Temps passé à notifier les clients de %d modifications : %d ms"),
                                    {FNbModifications, FTempsNotification}, kNiveauTrace);
    Reinitialiser();
}
