#pragma once
// The method classes of the values that typed parameters hold (the seven
// operations are described in Objets/Types/Methodes.h). Week sets have
// theirs in Objets/Calendrier (TMethodesDomaine).
//
// Doubles (Single, Real, TDateTime, TypeDuree) compare equal within the
// larger of 1e-12 and 1e-12 times the smaller magnitude; texts compare
// without case in French.

#include "Objets/Calendrier/Domaine.h"
#include "Objets/Calendrier/Duree.h"
#include "Objets/Noyau/MetaInfo.h"
#include "Objets/Serialisation/Formatter.h"
#include "Objets/Traces/Traceur.h"
#include "Objets/Types/Methodes.h"

// The five operations that each method class writes for its type (Vider and
// EstValeurNulle come from TMethodes<T> unless the class hides them).
#define ORVO_METHODES_VALEUR(T)                                                                                   \
    static Ref<IMetaInfo> DeclarerMetaInfo();                                                                     \
    static TypeResultatComparaison Comparer(T const& AValeur1, T const& AValeur2, qint32 AMode, TObject* AParam); \
    static QString Tracer(T const& AValeur, bool AComplet, TCustomTraceur* ATraceur);                             \
    static qint32 Serialiser(T const& AValeur, IFormatter* AFormateur, TCustomFormatSerialisation& AFormat);      \
    static qint32 Deserialiser(IFormatter* AFormateur, TCustomFormatSerialisation& AFormat, T& AValeur);

// "BOOLEAN": False before True.
class TMethodesBooleen : public TMethodes<bool> {
public:
    ORVO_METHODES_VALEUR(bool)
};

// "CARDINAL", also "LONGWORD", "LONGCARD", "UINT32".
class TMethodesCardinal : public TMethodes<quint32> {
public:
    ORVO_METHODES_VALEUR(quint32)
};

// "INTEGER", also "LONGINT".
class TMethodesInteger : public TMethodes<qint32> {
public:
    ORVO_METHODES_VALEUR(qint32)
};

// "INT64".
class TMethodesInt64 : public TMethodes<qint64> {
public:
    ORVO_METHODES_VALEUR(qint64)
};

// "SINGLE": written as a Double, narrowed on reading. NaN is null.
class TMethodesSingle : public TMethodes<float> {
public:
    ORVO_METHODES_VALEUR(float)
    static bool EstValeurNulle(const float& AValeur);
};

// "REAL", also "DOUBLE". NaN is null.
class TMethodesReal : public TMethodes<double> {
public:
    ORVO_METHODES_VALEUR(double)
    static bool EstValeurNulle(const double& AValeur);
};

// "TDateTime". NaN is null.
class TMethodesDateTime : public TMethodes<TDateTime> {
public:
    ORVO_METHODES_VALEUR(TDateTime)
    static bool EstValeurNulle(const TDateTime& AValeur);
};

// "TypeDuree": its days as a Double; always in ascending order, whatever
// the mode. NaN is null.
class TMethodesDuree : public TMethodes<TypeDuree> {
public:
    ORVO_METHODES_VALEUR(TypeDuree)
    static bool EstValeurNulle(const TypeDuree& AValeur);
};

// "STRING". The empty text is null.
class TMethodesString : public TMethodes<QString> {
public:
    ORVO_METHODES_VALEUR(QString)
    static bool EstValeurNulle(const QString& AValeur);
};

// "IINTERFACE", under the GUID of IInterface: written as the object's class
// name then its content. Compared by identity. Clearing releases the
// reference, whatever ALiberer says. Nil is null.
class TMethodesInterface : public TMethodes<Ref<IInterface>> {
public:
    ORVO_METHODES_VALEUR(Ref<IInterface>)
    static bool EstValeurNulle(const Ref<IInterface>& AValeur);
    // An object read that does not free itself at zero goes with its last
    // reference; one that is never counted (an exception) cannot be held by
    // reference and is refused with EInvalidCast.
};

// The class meta-information of TObject: written as the object's class name
// then its content; the object read is the caller's. Compared with
// TCustomComparable::ComparerObjets. Clearing frees the object when ALiberer.
// Nil is null.
class TMethodesObject : public TMethodes<TObject*> {
public:
    ORVO_METHODES_VALEUR(TObject*)
    static void Vider(TObject*& AValeur, bool ALiberer);
    static bool EstValeurNulle(TObject* const& AValeur);
};
