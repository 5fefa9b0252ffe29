#pragma once
// The association list from Cardinal keys to strings: a string per key,
// kept in key order and, when asked for (AvecLookupInverse), in (string,
// key) order too; an absent key reads as the empty string, and storing the
// empty string removes the key. Its iterators walk either order forwards or
// backwards: TIterateurMapping gives the associations, TIterateurMappingClef
// the keys.

#include "Objets/Collections/Associations.h"

#include <utility>

class TMappingCardinalString : public TAssociation_<quint32, QString> {
    ORVO_CLASSE(TMappingCardinalString, TObjetInterfacable)

public:
    explicit TMappingCardinalString(bool avecLookupInverse = false)
        : TAssociation_(QString(), false, avecLookupInverse) {}

    bool AvecLookupInverse() const { return IndexParValeur(); }
};

// The mapping is borrowed and left unchanged while the walk lasts. The value
// order is walked only when the mapping keeps it (else nothing is walked).
class TIterateurMapping {
public:
    explicit TIterateurMapping(const TMappingCardinalString& mapping, bool enAvant = true, bool ordreValeurs = false)
        : FMapping(mapping),
          FOrdreValeurs(ordreValeurs),
          FPas(enAvant ? 1 : -1),
          FRang(enAvant ? 0 : mapping.GetNombreCles() - 1) {}

    bool HasNext() const {
        quint32 cle;
        QString valeur;
        return FMapping.EntreeAuRang(FRang, FOrdreValeurs, cle, valeur);
    }
    // The next association; past the end raises ERangeError.
    std::pair<quint32, QString> Next();

private:
    const TMappingCardinalString& FMapping;
    bool FOrdreValeurs;
    qint32 FPas;
    qint32 FRang;
};

class TIterateurMappingClef {
public:
    explicit TIterateurMappingClef(const TMappingCardinalString& mapping, bool enAvant = true,
                                   bool ordreValeurs = false)
        : FAssociations(mapping, enAvant, ordreValeurs) {}

    bool HasNext() const { return FAssociations.HasNext(); }
    // The next key; past the end raises ERangeError.
    quint32 Next() { return FAssociations.Next().first; }

private:
    TIterateurMapping FAssociations;
};
