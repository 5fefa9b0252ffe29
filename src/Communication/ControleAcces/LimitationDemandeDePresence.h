#pragma once
// The limiter of presence requests: the UDP side of a server asks it about
// every datagram before anything else, and drops the datagrams it refuses.
//
// Datagrams are counted per whole second of the monotonic clock: the first
// one of a second is not counted, the counted ones up to the maximum are
// handled, and the one beyond the maximum is still handled but starts a
// limitation; the datagrams that follow are refused until more than the
// limitation's delay (whole seconds) has passed. Each limitation is kept as a
// saturation event dated in local time; the 20 most recent stay.
//
// Main thread only.

#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Donnees/TablesTypees/XiTypee.h"
#include "Objets/Outils/Horloge.h"

#include <QString>

struct TypeEvenementLimitationDemandeDePresence {
    TDateTime HeureEvenement;  // local date and time at which the limitation began
    quint64 Ordre = 0;         // rank of the limitation since the limiter's creation
};
ORVO_RECORD(TypeEvenementLimitationDemandeDePresence, ORVO_CHAMP(HeureEvenement), ORVO_CHAMP(Ordre))

// Newest first. By rank, not by date: a change of the machine's time must not
// reorder them, nor make two share a key.
class TXiEvenementLimitationDemandeDePresence : public TXi<TypeEvenementLimitationDemandeDePresence> {
    ORVO_CLASSE(TXiEvenementLimitationDemandeDePresence, TXi<TypeEvenementLimitationDemandeDePresence>)

public:
    TXiEvenementLimitationDemandeDePresence();

    TIndexComparaison_* FParHeure;  // owned by the table
};

class TClassLimitationDemandeDePresence : public TObject {
    ORVO_CLASSE(TClassLimitationDemandeDePresence, TObject)

public:
    static constexpr qint32 kNombreEvenementsGardes = 20;

    // The clock is borrowed: it outlives the limiter.
    explicit TClassLimitationDemandeDePresence(const IHorloge& horloge = HorlogeSysteme());

    // Whether the datagram just received may be handled.
    bool AutoriserSignalerPresence();

    // Each saturation, newest first, as "dd/mm/yyyy hh:mm:ss;"; empty when none.
    QString ProduireChainePourAffichageEvenementLimitationDemandeDePresence();
    // The table of the connection report; empty when there was no saturation.
    QString ProduireChainePourAffichageHTMLEvenementLimitationDemandeDePresence();

    // Set by the security parameters from the level.
    quint32 NombreSignalerPresenceParSecondeMaximum() const { return FNombreSignalerPresenceParSecondeMaximum; }
    void SetNombreSignalerPresenceParSecondeMaximum(quint32 nombre) {
        FNombreSignalerPresenceParSecondeMaximum = nombre;
    }
    quint32 DelaiLimitationPourLesDemandesDePresenceEnSecondes() const {
        return FDelaiLimitationPourLesDemandesDePresenceEnSecondes;
    }
    void SetDelaiLimitationPourLesDemandesDePresenceEnSecondes(quint32 secondes) {
        FDelaiLimitationPourLesDemandesDePresenceEnSecondes = secondes;
    }

    bool SignalerPresenceEnLimitation() const { return FSignalerPresenceEnLimitation; }
    const TXiEvenementLimitationDemandeDePresence& TableEvenements() const {
        return FTableEvenementLimitationDemandeDePresence;
    }

private:
    // The saturation events, newest first.
    QList<TypeEvenementLimitationDemandeDePresence> Evenements();
    void EnregistrerSaturation();

    const IHorloge& FHorloge;
    quint32 FNombreSignalerPresenceParSecondeMaximum = 5;
    quint32 FDelaiLimitationPourLesDemandesDePresenceEnSecondes = 10;
    quint32 FNombreSignalerPresenceDansSecondeCourante = 0;
    qint64 FSecondeCourantePourSignalerPresence = -1;  // whole monotonic second; -1 before the first datagram
    bool FSignalerPresenceEnLimitation = false;
    qint64 FSecondeDebutLimitation = 0;  // whole monotonic second at which the limitation began
    quint64 FNombreLimitations = 0;
    TXiEvenementLimitationDemandeDePresence FTableEvenementLimitationDemandeDePresence;
};
