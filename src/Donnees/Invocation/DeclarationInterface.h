#pragma once
// What C++ declares of a remotely invocable interface, once, next to it
// (InterfaceInvocable.h builds it from the methods themselves): its GUID and
// name, each method's name, result type and parameters with the mode each is
// declared with, the executor that calls the method on a local service with
// the values of a call frame, and the maker of the generated interface that
// turns calls into frames for a proxy. The registry finds a declaration by
// GUID: a proxy read from a peer binds to the local declaration of its
// service, when there is one.

#include "Objets/ParametresInvocation/CadreAppel.h"
#include "Objets/ParametresInvocation/InfoParametre.h"

#include "Plateforme/Rtl/Guid.h"

#include <QList>

// The modes a parameter is declared with: by value, var, const, out.
enum TypeModeDeclare : quint8 { MD_Valeur, MD_Var, MD_Const, MD_Out };

struct TDeclarationParametre {
    QString Nom;
    PTypeInfo Type = nullptr;  // of an open array: its elements'
    bool TableauOuvert = false;
    TypeModeDeclare Mode = MD_Valeur;
};

// Calls the method on the service (which must offer the interface) with
// the values the frame gives for the descriptions; the result, when there
// is one, goes to the first description's value.
using TExecuteurMethode = void (*)(IInterface& service, TCadreAppel& cadre,
                                   const TListeInfoParametresServiceInvocable& parametres);

// A method with no executor holds the place of a peer's method that this
// side neither calls nor serves (its name is empty): the numbers after it
// stay those of the peer's interface.
struct TDeclarationMethode {
    QString Nom;
    PTypeInfo TypeResultat = nullptr;  // nullptr: no result
    QList<TDeclarationParametre> Parametres;
    TExecuteurMethode Executer = nullptr;
};

class TConcentrateurServiceInvocable;
class TProxyGeneriqueServiceInvocable;

struct TDeclarationInterface {
    TGUID IID;
    QString Nom;
    QList<TDeclarationMethode> Methodes;  // numbered from 3, after IInterface's three
    // The generated interface of a proxy of the service (aggregated in it).
    Possede<TConcentrateurServiceInvocable> (*CreerConcentrateur)(TProxyGeneriqueServiceInvocable& proxy) = nullptr;
};

class TRegistreInterfacesInvocables {
public:
    // The declaration lives as long as the process; a second one under the
    // same GUID replaces the first.
    static void Enregistrer(const TDeclarationInterface& declaration);
    // nullptr when none is registered.
    static const TDeclarationInterface* Chercher(const TGUID& iid);
};
