#pragma once
// Durations: a number of days in a double (1.0 = 24 hours). NaN and the two
// infinities are meaningful values, never errors.

#include "Objets/Types/RegistresTypes.h"
#include "Objets/Serialisation/Resultat.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QString>
#include <cmath>

ORVO_CHAINE_RESSOURCE(Duree, ChaineEnDureeImpossible_S, u"Impossible de convertir en durée la chaîne \"%s\".")

struct TypeDuree {
    double FValeur = 0;

    TypeDuree() = default;
    TypeDuree(double valeur) : FValeur(valeur) {}

    bool EstNan() const { return std::isnan(FValeur); }
    bool EstInfinie() const { return std::isinf(FValeur); }

    // The tolerant comparison of doubles (ComparerReelsAvecTolerance): -1, 0 or 1.
    qint32 Comparer(const TypeDuree& autre) const { return Comparer(autre.FValeur); }
    qint32 Comparer(double valeur) const;
    bool EgaleA(const TypeDuree& autre) const { return Comparer(autre) == 0; }
    bool EgaleA(double valeur) const { return Comparer(valeur) == 0; }
    bool SuperieureA(const TypeDuree& autre) const { return Comparer(autre) == 1; }
    bool SuperieureA(double valeur) const { return Comparer(valeur) == 1; }
};
static_assert(sizeof(TypeDuree) == 8);

class TComparerDuree : public TComparerDecl {
public:
    // The same comparison on the addresses of two durations.
    static qint32 ComparerDurees(const void* A, const void* B);
    TComparateur_ GetComparateur() const override { return &ComparerDurees; }
};

ORVO_RECORD(TypeDuree, ORVO_CHAMP(FValeur), DefaultComparer(Decl<TComparerDuree>()))

// The error of a text that is no duration.
class TErreurChaineEnDuree : public TErreur {
    ORVO_SERIALISABLE(TErreurChaineEnDuree, TErreur)

public:
    explicit TErreurChaineEnDuree(bool libererAZero = true) : TErreur(libererAZero) {}
    // The message names the text, followed by the detail when there is one.
    TErreurChaineEnDuree(const QString& AChaine, const QString& ADetail);
};

// Declares the unit's serialisable class.
void DeclarerDuree();

// Turns durations into text and back.
class TCustomFormateurDuree : public TObject {
    ORVO_CLASSE(TCustomFormateurDuree, TObject)

public:
    virtual QString DureeEnChaine(const TypeDuree& ADuree) const = 0;
    // Nil on success; otherwise the error, ADuree then being whatever the
    // formatter leaves (NaN for the debugging one).
    virtual Ref<TErreurChaineEnDuree> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const = 0;

    // ADefaut when the text cannot be converted.
    TypeDuree ChaineEnDureeDef(const QString& AChaine, const TypeDuree& ADefaut) const;
    // Raises Exception with the error's message when the text cannot be converted.
    TypeDuree ChaineEnDuree(const QString& AChaine) const;
};

// The debugging text: the number of days, then " soit" and the duration
// spelled out in days, hours, minutes, seconds and milliseconds. Reading
// takes the number before the first blank and ignores the rest.
class TFormateurDureePourDebogage : public TCustomFormateurDuree {
    ORVO_CLASSE(TFormateurDureePourDebogage, TCustomFormateurDuree)

public:
    QString DureeEnChaine(const TypeDuree& ADuree) const override;
    Ref<TErreurChaineEnDuree> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const override;
};
