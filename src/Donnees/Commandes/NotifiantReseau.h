#pragma once
// The change notifier of a served base: it queues the commands the base
// hands it and sends them to the clients in batches, each batch one
// TNotificationsReseau executed asynchronously for the party registered
// under ident 1 in the interlocutor manager, so that a long run of changes
// does not cost one message per change.
//
// Outside a network treatment every call sends what it queued at once, in
// one batch. Inside one, commands accumulate; whenever more than the
// threshold are queued, the oldest go: one alone when the batch size is 1,
// else batch size + 1 in one notification; the end of the treatment sends
// the rest. The time spent sending is measured over each call (or
// treatment) and traced in the "LenteursImportZeB" trace.

#include "Donnees/Ordres/OrdreReseau.h"

#include "Objets/Outils/Horloge.h"

#include <deque>
#include <vector>

class TNetNotifiantReseau : public TObject {
    ORVO_CLASSE(TNetNotifiantReseau, TObject)

public:
    static constexpr qint32 kIdentInterlocuteurNotifications = 1;
    static constexpr int kNiveauTrace = 1;

    // The threshold and the batch size go through their setters, in that
    // order; the special authorisations go with every execution. The time
    // spent is measured on the clock's monotonic side.
    TNetNotifiantReseau(qint32 seuil, qint32 nbNotifications, qint32 autorisationsSpeciales,
                        const IHorloge& horloge = HorlogeSysteme());
    TNetNotifiantReseau(const TNetNotifiantReseau&) = delete;
    TNetNotifiantReseau& operator=(const TNetNotifiantReseau&) = delete;

    qint32 GetSeuil() const { return FSeuil; }
    qint32 GetNbNotifications() const { return FNbNotifications; }
    // Ignored unless positive; lowers the batch size to it when above.
    void SetSeuil(qint32 valeur);
    // Ignored unless positive and not above the threshold.
    void SetNbNotifications(qint32 valeur);

    // Queues the commands, which the notifier owns until it has sent them;
    // nils are skipped. The results of the executions are dropped.
    void AjouterCommandesModif(std::vector<Possede<TCommandeReseau>> commandes);
    void CommencerTraitementReseau();
    // Sends the rest and ends the treatment, also when sending raises.
    void TerminerTraitementReseau();

    qint32 NombreEnAttente() const { return qint32(FBuffer.size()); }
    bool TraitementReseauEnCours() const { return FTraitementReseauEnCours; }
    // The counters of the measuring period under way.
    quint32 NbModifications() const { return FNbModifications; }
    quint32 TempsNotification() const { return FTempsNotification; }

private:
    // n = 1: the oldest command alone; otherwise up to n + 1 (n = 0: all)
    // in one notification.
    void Envoyer(qint32 n);
    void Reinitialiser();
    void TracerEtReinitialiser();

    qint32 FAutorisationsSpeciales;
    std::deque<Possede<TCommandeReseau>> FBuffer;
    qint32 FSeuil = 0;
    qint32 FNbNotifications = 0;
    bool FTraitementReseauEnCours = false;
    quint32 FNbModifications = 0;
    quint32 FTempsNotification = 0;
    const IHorloge& FHorloge;
};
