/*
 * Keeps the process-wide registry of interface declarations by GUID behind one mutex, so
 * registration and lookup may come from different threads. It stores pointers to the declarations,
 * not copies.
 */
#include "Donnees/Invocation/DeclarationInterface.h"

#include <QHash>
#include <QMutex>

namespace {

struct TRegistre {
    QMutex Verrou;
    QHash<TGUID, const TDeclarationInterface*> Declarations;
};

TRegistre& Registre() {
    // Created on first use, so a registration made during static initialisation finds it ready.
    static TRegistre registre;
    return registre;
}

}  // namespace

void TRegistreInterfacesInvocables::Enregistrer(const TDeclarationInterface& declaration) {
    TRegistre& registre = Registre();
    const QMutexLocker verrou(&registre.Verrou);
    registre.Declarations.insert(declaration.IID, &declaration);
}

const TDeclarationInterface* TRegistreInterfacesInvocables::Chercher(const TGUID& iid) {
    TRegistre& registre = Registre();
    const QMutexLocker verrou(&registre.Verrou);
    return registre.Declarations.value(iid);
}
