#pragma once
// A list of counted interfaces, each at most once, told apart by identity
// (the IInterface pointer). The data that a storage keeps for the services
// that hold interfaces.

#include "Plateforme/Rtl/Interface.h"
#include "Plateforme/Rtl/Objet.h"

#include <QList>

class TListeInterfaces : public TObject {
    ORVO_CLASSE(TListeInterfaces, TObject)

public:
    bool Contient(IInterface* interface) const;
    // Appends the interface; false, nothing changed, when it is there already.
    bool Ajouter(IInterface* interface);
    // False when it was not there.
    bool Enlever(IInterface* interface);
    qsizetype Count() const { return FElements.size(); }
    // A copy, in order: walking it is safe while the list changes.
    QList<Ref<IInterface>> Elements() const { return FElements; }

private:
    QList<Ref<IInterface>> FElements;
};
