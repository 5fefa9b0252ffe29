#pragma once
// Parameter bases: named groups of typed parameters that belong to a
// record-table base, whose changes that base's publisher announces on the
// paths
//     "PARAMBASE", class name [, operation's word [, parameter name]]
// (the operation only when it is not cNotifGenerique, the name only with an
// operation). A subscriber of cNotifGenerique without a name hears every
// event of that class of parameter base; with an operation, that operation
// for every parameter; with an operation and a name, that parameter only.

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Parametres/DictionnaireParametres.h"
#include "Objets/Publication/PublisherStd.h"

// What the network base offers a parameter base that it keeps on disk.
struct IPersistanceParametresBase : virtual IInterface {
    ORVO_GUID("{3687E391-72A0-466A-B749-50A70439AAAD}")
    // Before the set changes: the open transactions back it up.
    virtual void AvantModification() = 0;
    // A change of the set: its operation and parameters, passed on to the base.
    virtual void Modification(qint32 AOperation, TDictionnaireParametres& AParametres) = 0;
    // True when no journal records the change.
    virtual bool ModificationSansJournal() = 0;
    virtual bool EstCopie() = 0;
    virtual QString GetNomFichier() = 0;
    virtual bool EstChargee() = 0;
};

class TParametresBase : public TObjetInterfacable {
    ORVO_CLASSE(TParametresBase, TObjetInterfacable)

public:
    // The record-table base that keeps a parameter base owns it.
    explicit TParametresBase(bool libererAZero = false) : TObjetInterfacable(libererAZero) {}

    // Set by the network base while it keeps the set on disk, nil otherwise;
    // borrowed.
    IPersistanceParametresBase* GetPersistance() const { return FPersistance; }
    void SetPersistance(IPersistanceParametresBase* persistance) { FPersistance = persistance; }

    // Declares the classes of the parameters that a parameter base holds
    // (Booleen, Integer, Cardinal, String, Real, DateTime, Int64, Domaine),
    // through the one list of every parameter class.
    static void DeclarerClassesParametres();

    // Applies a parameter-modification command received by the network base.
    virtual void AppliquerModification(qint32 AOperation, TDictionnaireParametres& AParametres) = 0;

private:
    IPersistanceParametresBase* FPersistance = nullptr;
};

// Its subclasses answer NotificationsBloquees, which the parameter-base
// events do not consult.
class TPublisherParametresBase : public TPublisherStd {
    ORVO_CLASSE(TPublisherParametresBase, TPublisherStd)

public:
    // The path of an event of the parameter bases of that class.
    static QStringList EvenementParametreBase(TClass classeParametreBase, TypeOperation AOperation,
                                              const QString& ANomParametre);
    void NotifierParametreBase(const TParametresBase& AParametreBase, TypeOperation AOperation,
                               const QString& ANomParametre, void* AArg);
    // Abonner or Desabonner on the event's path, with its result.
    bool GestionAbonnementParametreBase(bool AAbonner, const TypeCallbackNotification& ACallback,
                                        TClass classeParametreBase, const QString& ANomParametre,
                                        TypeOperation AOperation);
};
