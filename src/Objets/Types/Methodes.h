#pragma once
// Per-type value methods. Each value type that a typed parameter can hold has
// a method class: class operations only, never instantiated, that clear,
// test, compare, trace, write and read values of the type and name its
// meta-information. Every method class offers these seven operations (T the
// value type):
//     static Ref<IMetaInfo> DeclarerMetaInfo();
//     static void Vider(T& AValeur, bool ALiberer);
//     static bool EstValeurNulle(const T& AValeur);
//     static TypeResultatComparaison Comparer(const T& AValeur1, const T& AValeur2, qint32 AMode, TObject* AParam);
//     static QString Tracer(const T& AValeur, bool AComplet, TCustomTraceur* ATraceur);
//     static qint32 Serialiser(const T& AValeur, IFormatter* AFormateur, TCustomFormatSerialisation& AFormat);
//     static qint32 Deserialiser(IFormatter* AFormateur, TCustomFormatSerialisation& AFormat, T& AValeur);
// Serialiser and Deserialiser answer the formatter's result; Deserialiser
// stores the value only when the read succeeded. Users take the method class
// as a template parameter, so that a subclass hiding one operation is used
// with it. The family is in Objets/Parametres; the week sets' is
// TMethodesDomaine.

#include "Objets/Noyau/ClasseFinalisable.h"

#include <QtGlobal>

// -1: the first value comes before the second, 0: equal, 1: after. The type
// allows -2 and 2, which no comparison gives.
using TypeResultatComparaison = qint8;

// AMode 1 is descending order; any other mode ascending.
constexpr TypeResultatComparaison ResultatSelonMode(qint32 AResultat, qint32 AMode) {
    const qint32 r = AResultat < 0 ? -1 : (AResultat > 0 ? 1 : 0);
    return TypeResultatComparaison(AMode == 1 ? -r : r);
}

// Two values of a type with operator< in the mode's order.
template <class T>
constexpr TypeResultatComparaison ComparerSelonMode(const T& AValeur1, const T& AValeur2, qint32 AMode) {
    return ResultatSelonMode(AValeur1 < AValeur2 ? -1 : (AValeur2 < AValeur1 ? 1 : 0), AMode);
}

class TCustomMethodes : public TClasseNonInstanciable {};

// Clears to the type's zero value; no value counts as null.
template <class T>
class TMethodes : public TCustomMethodes {
public:
    using TypeValeur = T;

    static void Vider(T& AValeur, bool /*ALiberer*/) { AValeur = T(); }
    static bool EstValeurNulle(const T& /*AValeur*/) { return false; }
};
