#pragma once
// An environment variable set (or, null, removed) for a scope's duration,
// put back as it was afterwards.

#include <QByteArray>
#include <QtGlobal>

class TVariable {
public:
    TVariable(const char* nom, const QByteArray& valeur) : FNom(nom), FAncienne(qgetenv(nom)) {
        if (valeur.isNull()) qunsetenv(nom);
        else qputenv(nom, valeur);
    }
    ~TVariable() {
        if (FAncienne.isNull()) qunsetenv(FNom);
        else qputenv(FNom, FAncienne);
    }
    TVariable(const TVariable&) = delete;
    TVariable& operator=(const TVariable&) = delete;

private:
    const char* FNom;
    QByteArray FAncienne;
};
