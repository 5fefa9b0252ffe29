#pragma once
// The typed parameters, one class per value type; each holds a value of its
// type (GetValeur, SetValeur) and writes it as its method class does:
//
// | class              | value           | written as                              |
// |--------------------|-----------------|-----------------------------------------|
// | TParametreBooleen  | bool            | Boolean, 1 byte                         |
// | TParametreCardinal | quint32         | Cardinal, 4 bytes                       |
// | TParametreInteger  | qint32          | Integer, 4 bytes                        |
// | TParametreInt64    | qint64          | Int64, 8 bytes                          |
// | TParametreSingle   | float           | Double, 8 bytes                         |
// | TParametreReal     | double          | Double, 8 bytes                         |
// | TParametreDateTime | TDateTime       | DateTime, 8 bytes                       |
// | TParametreDuree    | TypeDuree       | Double, 8 bytes (its days)              |
// | TParametreDomaine  | TypeDomaine     | Int64, 8 bytes (the set's 8 bytes)      |
// | TParametreString   | QString         | String                                  |
// | TParametreInterface| Ref<IInterface> | WriteInterface (class name, content)    |
// | TParametreObject   | TObject*        | WriteObject (class name, content)       |
//
// Each travels under its class name (TPARAMETREBOOLEEN, ...) and is created
// again by its factory on reading.

#include "Objets/Calendrier/Domaine.h"
#include "Objets/Parametres/MethodesValeurs.h"
#include "Objets/Parametres/Parametre.h"

#include <QStringList>

#define ORVO_PARAMETRE(Nom, Type, Methodes)          \
    class Nom : public TParametre_<Type, Methodes> { \
        ORVO_SERIALISABLE(Nom, TCustomParametre)     \
                                                     \
    public:                                          \
        using TParametre_::TParametre_;              \
    };

ORVO_PARAMETRE(TParametreBooleen, bool, TMethodesBooleen)
ORVO_PARAMETRE(TParametreCardinal, quint32, TMethodesCardinal)
ORVO_PARAMETRE(TParametreInteger, qint32, TMethodesInteger)
ORVO_PARAMETRE(TParametreInt64, qint64, TMethodesInt64)
ORVO_PARAMETRE(TParametreSingle, float, TMethodesSingle)
ORVO_PARAMETRE(TParametreReal, double, TMethodesReal)
ORVO_PARAMETRE(TParametreDateTime, TDateTime, TMethodesDateTime)
ORVO_PARAMETRE(TParametreDuree, TypeDuree, TMethodesDuree)
ORVO_PARAMETRE(TParametreDomaine, TypeDomaine, TMethodesDomaine)
ORVO_PARAMETRE(TParametreString, QString, TMethodesString)
ORVO_PARAMETRE(TParametreInterface, Ref<IInterface>, TMethodesInterface)
ORVO_PARAMETRE(TParametreObject, TObject*, TMethodesObject)

#undef ORVO_PARAMETRE

// Declares every parameter class (its factories and the link with its value
// type), so that a process reads them before it writes any.
void DeclarerParametres();
// Their names on the wire (asking declares nothing).
QStringList NomsClassesParametres();
