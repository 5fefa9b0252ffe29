#pragma once
// The main window's controls that have no accessor of their own, by their
// role, typed, for its tests: the designer names are written here only.

#include "RelaisIhm/EcranPrincipal/EcranPrincipalRazide.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <QLabel>

class TControlesEcranPrincipal {
public:
    explicit TControlesEcranPrincipal(TEcranPrincipalRazide& ecran) : FEcran(ecran) {}

    // The data server's base name in the status band.
    QLabel& NomBase() const { return Enfant<QLabel>("LabelNomBase"); }

private:
    template <class T>
    T& Enfant(const char* nom) const {
        T* controle = FEcran.findChild<T*>(QString::fromLatin1(nom));
        if (!controle) throw Exception(QStringLiteral("pas de contrôle %1").arg(QString::fromLatin1(nom)));
        return *controle;
    }

    TEcranPrincipalRazide& FEcran;
};
