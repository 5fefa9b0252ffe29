#pragma once
// The call frame of a remote service call, as C++ holds it.
//
// A method's description places each parameter at an offset of the 32-bit
// call frame, and that offset travels on the wire. C++ has no such frame:
// each argument lives in a variable of its own C++ type. TCadreAppel gives,
// for each parameter description of the method, that variable's address and
// type. Whether the 32-bit frame held the value or its address (mode bit 2)
// makes no difference here: the frame always gives the value's address. A
// result returned in a register is one more argument: the caller's result
// variable.
//
// Calling side: the proxy places its arguments (and its result variable),
// then the descriptions copy values out of the frame and back into it.
// Serving side: the descriptions place their containers' values
// (SetPointeurValeur), and the method is called with the values found there.

#include "Plateforme/TypeInfo/TypeInfo.h"

#include "Plateforme/Rtl/ChaineRessource.h"

#include <QList>

ORVO_CHAINE_RESSOURCE(CadreAppel, ArgumentAbsent_S, u"Le cadre d'appel n'a pas d'argument pour le paramètre %s.")

class TInfoParametreServiceInvocable;

// One argument: the address of its value and the value's C++ type (for an
// open array, the element type).
struct TArgumentAppel {
    const TInfoParametreServiceInvocable* Parametre = nullptr;
    void* Adresse = nullptr;
    PTypeInfo Type = nullptr;
};

// An open-array argument: its elements and their count less one.
struct TypeTableauOuvert {
    void* PtrValeurs = nullptr;
    qint32 TailleMoinsUn = -1;
};

class TCadreAppel {
public:
    // Sets, or replaces, the parameter's argument.
    void Placer(const TInfoParametreServiceInvocable& parametre, void* adresse, PTypeInfo type);
    template <class T>
    void Placer(const TInfoParametreServiceInvocable& parametre, T& variable) {
        Placer(parametre, &variable, TypeInfo<T>());
    }
    // Raises CadreAppel_RS_ArgumentAbsent_S when the parameter has none.
    const TArgumentAppel& Argument(const TInfoParametreServiceInvocable& parametre) const;
    qint32 Nombre() const { return qint32(FArguments.size()); }

private:
    QList<TArgumentAppel> FArguments;
};
