#pragma once
// The declared security events and the score records of the black-listing.

#include "Donnees/TablesTypees/XiTypee.h"
#include "Plateforme/TypeInfo/DateTime.h"

#include <QString>

struct TypeBlackListageCSEvenement {
    QString NomEvenement;
    bool Machine = false;  // scores the address-and-machine record
    bool Ip = false;       // scores the address record
    quint32 Malus = 0;     // points added on failure
    quint32 Bonus = 0;     // points taken off on success
};
ORVO_RECORD(TypeBlackListageCSEvenement, ORVO_CHAMP(NomEvenement), ORVO_CHAMP(Machine), ORVO_CHAMP(Ip),
            ORVO_CHAMP(Malus), ORVO_CHAMP(Bonus))

// Unique by name, compared without regard to case.
class TXiBlackListageCSEvenement : public TXi<TypeBlackListageCSEvenement> {
    ORVO_CLASSE(TXiBlackListageCSEvenement, TXi<TypeBlackListageCSEvenement>)

public:
    TXiBlackListageCSEvenement();
    // The event's number, 0 when it is not declared.
    quint32 Chercher(const QString& nom);

    TIndexComparaison_* FParNom;  // owned by the table
};

// The score of an address (no machine identifier), of an address and a
// machine, or of an address an intermediary announced for its children
// (Intermediaire: that intermediary's own address). The local date is shown
// and told to peers; delays are measured on the monotonic instant.
struct TypeBlackListageCSIP {
    quint32 IP_1 = 0;
    quint32 IP_2 = 0;
    quint32 IP_3 = 0;
    quint32 IP_4 = 0;
    QString IdentifiantMachine;
    quint32 Intermediaire = 0;  // host order; 0: the peer's own record
    bool EnBlacklist = false;
    quint32 PointBlackList = 0;
    quint32 NombreEntreeEnBlackList = 0;
    TDateTime DateDeDernierEvenement;    // local date and time of the last scored event or of the exit
    qint64 InstantDernierEvenement = 0;  // the same moment on the monotonic clock, in ms
    quint64 OrdreDernierEvenement = 0;   // rank of that moment among every record's: the order of their ages
};
ORVO_RECORD(TypeBlackListageCSIP, ORVO_CHAMP(IP_1), ORVO_CHAMP(IP_2), ORVO_CHAMP(IP_3), ORVO_CHAMP(IP_4),
            ORVO_CHAMP(IdentifiantMachine), ORVO_CHAMP(Intermediaire), ORVO_CHAMP(EnBlacklist),
            ORVO_CHAMP(PointBlackList), ORVO_CHAMP(NombreEntreeEnBlackList), ORVO_CHAMP(DateDeDernierEvenement),
            ORVO_CHAMP(InstantDernierEvenement), ORVO_CHAMP(OrdreDernierEvenement))

class TXiBlackListageCSIP : public TXi<TypeBlackListageCSIP> {
    ORVO_CLASSE(TXiBlackListageCSIP, TXi<TypeBlackListageCSIP>)

public:
    TXiBlackListageCSIP();
    // The record of that address, identifier (compared with regard to case)
    // and intermediary, 0 when none.
    quint32 Chercher(const TypeBlackListageCSIP& cle);
    // The records of children's pairs: all of them, or those of one
    // intermediary (host order). Counted in the index, never by a walk.
    quint32 NombrePaires() { return quint32(FParIntermediaire->NombreArticles()); }
    quint32 NombrePaires(quint32 intermediaire);

    // Address, identifier, then intermediary, unique.
    TIndexComparaison_* FParAdresse;  // owned by the table
    // Oldest last event first, unique.
    TIndexComparaison_* FParDate;  // owned by the table
    // Pair records only, by intermediary.
    TIndexComparaison_* FParIntermediaire;  // owned by the table
};
