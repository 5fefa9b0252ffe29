#pragma once
// The developer switches common to the products: a process-wide record,
// copied from its fixed defaults at the library's initialisation and not
// changed afterwards. Only the automatic update's switches are read here.

#include <QString>
#include <QtGlobal>

struct TypeOptionsMajAutoServiceWeb {
    bool actif = true;
    // The update request carries the element "Test" with "true".
    bool testserveurmaj = false;
    // The update uses urltest as its service address, after a warning box.
    bool urltestactive = false;
    QString urltest = QStringLiteral("http://127.0.0.1/majauto/test");
    // Milliseconds the update waits after starting the installer.
    quint32 timersleep = 0;
};

struct TypeOptionsCommunProduits {
    TypeOptionsMajAutoServiceWeb majautoserviceweb;
};

const TypeOptionsCommunProduits& OptionsCommunProduits();
void InitialiserOptionsCommunProduits();
