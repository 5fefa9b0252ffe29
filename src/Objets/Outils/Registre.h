#pragma once
// String values of the registry's two hives (Plateforme/Registre). Nothing
// raises: each operation first clears the last error, and a failure sets
// WasError and ErrorMessage. Reading opens keys read-only, so values of a
// hive the process may not write are read all the same.
//
// The network layer and the application framework have registry classes of
// the same name: each lives in the namespace of its unit.

#include <QString>

class IRuche;

namespace ObjRegistre {

class TRegistre {
public:
    // Machine hive.
    void EcrireClef(const QString& Path, const QString& Key, const QString& Value);
    QString LireClef(const QString& Path, const QString& Key);
    // Current user's hive.
    void EcrireUserClef(const QString& Path, const QString& Key, const QString& Value);
    QString LireUserClef(const QString& Path, const QString& Key);

    bool WasError() const { return fWasError; }
    const QString& ErrorMessage() const { return fErrorMessage; }

    // A value longer than this many bytes (two per character) is not read.
    static constexpr qsizetype kOctetsLusMax = 16383;

private:
    void Ecrire(IRuche& ruche, const QString& Path, const QString& Key, const QString& Value);
    QString Lire(IRuche& ruche, const QString& Path, const QString& Key);
    void Echec(const QString& message);

    bool fWasError = false;
    QString fErrorMessage;
};

}  // namespace ObjRegistre
