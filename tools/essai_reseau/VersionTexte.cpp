/*
 * Converts a TypeNetVersion to and from "A.B.C.D" text, and compares versions on their first three
 * numbers.
 */
#include "VersionTexte.h"

#include <QStringList>

QString TexteVersion(const TypeNetVersion& version) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(version.NoVersion)
        .arg(version.NoSousVersion)
        .arg(version.NoRelease)
        .arg(version.NoSousRelease);
}

bool LireVersion(const QString& texte, TypeNetVersion& version) {
    // split keeps empty parts, so "1..2.3" has four parts, and the empty one then fails toUInt.
    const QStringList parties = texte.split(QLatin1Char('.'));
    if (parties.size() != 4) return false;
    quint32 n[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        n[i] = parties[i].toUInt(&ok);
        if (!ok) return false;
    }
    // Fields are set only after all four numbers parse, so a failure leaves the version untouched.
    version.NoVersion = n[0];
    version.NoSousVersion = n[1];
    version.NoRelease = n[2];
    version.NoSousRelease = n[3];
    return true;
}

bool MemesTroisPremiers(const TypeNetVersion& a, const TypeNetVersion& b) {
    return a.NoVersion == b.NoVersion && a.NoSousVersion == b.NoSousVersion && a.NoRelease == b.NoRelease;
}
