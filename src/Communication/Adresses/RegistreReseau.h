#pragma once
// The machine hive's numbers as the network layer reads them, and the level
// of the network trace taken from it. Nothing raises: each read first clears
// the last error, and a failure records it and answers the default.
//
// The hive is opened read-only, so any process reads the trace level; the
// registry's 32- and 64-bit views are one hive here.

#include <QString>

namespace ComRegistre {

class TRegistre {
public:
    enum TypeVue { VueDefaut, Vue32, Vue64 };

    // The key path under the machine hive.
    QString Racine;

    // The 32-bit number `nom` of the key Racine; ADefaut when the key or a
    // number of that name is missing.
    qint32 LireDWord(const QString& nom, qint32 ADefaut, TypeVue vue = VueDefaut);

    bool WasError() const { return FWasError; }
    const QString& ErrorMessage() const { return FErrorMessage; }

private:
    bool FWasError = false;
    QString FErrorMessage;
};

}  // namespace ComRegistre

// The activation level of the trace "Reseau": the number "Reseau" of the key
// "Software\Halvorne\Traces" of the machine hive, 0 when missing.
qint32 LireNiveauTraceReseau();
