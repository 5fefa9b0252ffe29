#pragma once
// A sorted set of strings, in ordinal order, without duplicates.

#include <QString>
#include <QStringList>

struct TypeEnsembleString {
    QStringList FItems;  // sorted

    // False when the string is already there.
    bool Ajouter(const QString& chaine);
    bool Contient(const QString& chaine) const;
    qint32 Count() const { return qint32(FItems.size()); }
};
