#pragma once
// The address lists of the black-listing: single addresses and ranges, each
// in a list (a kind of TypeParametreSecuriteClientServeur), and application
// prohibitions (a kind of peer program that may not come from a list).
//
// A pre-filter answers most questions without a walk: for each list, each
// position and each octet value, whether some entry of the list may hold that
// octet there. For a range it marks, at the positions where both bounds
// agree, that octet; at the first position where they differ, every value
// between the two; at the positions after it, every value, since the octets
// there run through all values inside the range (192.168.0.250 to
// 192.168.1.5 holds 192.168.0.251). The pre-filter may only skip work: it
// never refuses an address that the exact check admits.

#include "Communication/ControleAcces/ParametreSecurite.h"
#include "Donnees/TablesTypees/XiTypee.h"

#include <array>

// One entry. A single address: Debut and Fin, Interdiction 1. A range: its
// last address (Fin, Interdiction 0) and its first address (Debut,
// Interdiction 1, NumeroFinIntervalle = the last entry's number). An
// application prohibition: address 0.0.0.0, neither Debut nor Fin,
// Privilege = the list, Interdiction = the forbidden kind of program.
struct TypeBlackListageCSPrivilegeIP {
    quint32 IP_1 = 0;
    quint32 IP_2 = 0;
    quint32 IP_3 = 0;
    quint32 IP_4 = 0;
    bool Debut = false;
    bool Fin = false;
    quint32 NumeroFinIntervalle = 0;
    quint32 Privilege = 0;
    quint32 Interdiction = 0;
};
ORVO_RECORD(TypeBlackListageCSPrivilegeIP, ORVO_CHAMP(IP_1), ORVO_CHAMP(IP_2), ORVO_CHAMP(IP_3), ORVO_CHAMP(IP_4),
            ORVO_CHAMP(Debut), ORVO_CHAMP(Fin), ORVO_CHAMP(NumeroFinIntervalle), ORVO_CHAMP(Privilege),
            ORVO_CHAMP(Interdiction))

class TXiBlackListageCSPrivilegeIP : public TXi<TypeBlackListageCSPrivilegeIP> {
    ORVO_CLASSE(TXiBlackListageCSPrivilegeIP, TXi<TypeBlackListageCSPrivilegeIP>)

public:
    TXiBlackListageCSPrivilegeIP();

    // (Privilege, Interdiction, Debut, address), non-unique.
    TIndexComparaison_* FParPrivilege;  // owned by the table
};

// Four octets in text order.
using TypeOctetsIP = std::array<quint8, 4>;

class TPrivilegesIP {
public:
    TPrivilegesIP();

    void AjouterAdresse(const TypeOctetsIP& adresse, quint32 liste);
    // Bounds in either order, both included.
    void AjouterPlage(const TypeOctetsIP& debut, const TypeOctetsIP& fin, quint32 liste);
    void AjouterInterdictionApplication(quint32 liste, quint32 genreInterdit);
    // Every entry and the pre-filter.
    void Effacer();

    // Whether some entry of the list may hold the address.
    bool PreFiltre(const TypeOctetsIP& adresse, quint32 liste) const;
    // Whether an entry of the list holds the address.
    bool VerifierPrivilegeExact(const TypeOctetsIP& adresse, quint32 liste);
    bool Contient(const TypeOctetsIP& adresse, quint32 liste) {
        return PreFiltre(adresse, liste) && VerifierPrivilegeExact(adresse, liste);
    }
    // The lists from which that kind of program may not come.
    QList<quint32> ListesInterdites(quint32 genreInterdit) const;

    const TXiBlackListageCSPrivilegeIP& Table() const { return FTable; }

private:
    void Marquer(int position, int de, int a, quint32 liste);

    // [position 0..3][octet][list]
    std::array<std::array<std::array<bool, kNombreParametresSecurite>, 256>, 4> FTableHashCodingIP{};
    TXiBlackListageCSPrivilegeIP FTable;
};
