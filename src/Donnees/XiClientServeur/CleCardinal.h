#pragma once
// Cardinal fields of records (idents, and the article numbers or idents that
// references hold), and the scratch record that searches an index for one.

#include "Donnees/Tables/Xi.h"
#include "Objets/Types/InfosChamps.h"

#include <cstring>

inline quint32 LireCardinal(const void* donnees, const TInfoChamp& champ) {
    quint32 valeur;
    std::memcpy(&valeur, static_cast<const char*>(donnees) + champ.FOffset, sizeof valeur);
    return valeur;
}

inline void EcrireCardinal(void* donnees, const TInfoChamp& champ, quint32 valeur) {
    std::memcpy(static_cast<char*>(donnees) + champ.FOffset, &valeur, sizeof valeur);
}

inline bool EstCardinal(const TInfoChamp* champ) { return champ && champ->FTypeInfo == TypeInfo<quint32>(); }

// A blank record of the table holding the value in the field, given back to
// the table's scratch allocator at the end of the scope.
class TCleCardinal {
public:
    TCleCardinal(TXi_& table, const TInfoChamp& champ, quint32 valeur)
        : FTable(table), FDonnees(table.PrendreTampon()) {
        EcrireCardinal(FDonnees, champ, valeur);
    }
    ~TCleCardinal() { FTable.RendreTampon(FDonnees); }
    TCleCardinal(const TCleCardinal&) = delete;
    TCleCardinal& operator=(const TCleCardinal&) = delete;

    const void* Donnees() const { return FDonnees; }

private:
    TXi_& FTable;
    void* FDonnees;
};
