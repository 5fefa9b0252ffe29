#pragma once
// The classes whose meta-information a service proxy declares once its
// method table is built: the parameter serialisers hand it the class of every
// class-typed parameter they meet. Each class is listed once.

#include "Objets/Noyau/ObjetInterfacable.h"

#include <QList>

class TInfosADeclarer : public TObjetInterfacable {
    ORVO_CLASSE(TInfosADeclarer, TObjetInterfacable)

public:
    // Not freed at zero: its proxy owns it.
    TInfosADeclarer() : TObjetInterfacable(false) {}

    // Appends the class unless it is listed already; nil is ignored.
    void Ajouter(TClass classe) {
        if (classe && !FClasses.contains(classe)) FClasses.append(classe);
    }
    const QList<TClass>& Classes() const { return FClasses; }

private:
    QList<TClass> FClasses;
};
