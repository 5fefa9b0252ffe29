/*
 * Builds, cuts, prints and compares versions; comparisons go byte by byte through
 * ComparerTableauOctets, so the application's name never counts.
 */
#include "Objets/Outils/Version.h"

#include "Objets/Outils/Comparaisons.h"

#include <QStringList>

TypeVersion TypeVersion::Creer(const QByteArray& numeros, const QString& nomApplication) {
    return TypeVersion{numeros, nomApplication};
}

TypeVersion TypeVersion::Creer(std::initializer_list<quint8> numeros, const QString& nomApplication) {
    QByteArray octets;
    octets.reserve(qsizetype(numeros.size()));
    // Each number becomes one byte; Numero reads it back unsigned, so 200 stays 200.
    for (quint8 numero : numeros) octets.append(char(numero));
    return TypeVersion{octets, nomApplication};
}

TypeVersion TypeVersion::Tronquer(const TypeVersion& version, int n) {
    TypeVersion resultat = version;
    // Growing pads with zeros and a negative n gives no numbers: Tronquer of 1.2 with 4 is
    // 1.2.0.0.
    resultat.Numeros.resize(qMax(n, 0), '\0');
    return resultat;
}

QString TypeVersion::ToString(const TypeVersion& version, const QString& separateur, int debut) {
    QStringList numeros;
    for (qsizetype i = qMax(debut, 0); i < version.Numeros.size(); ++i)
        numeros.append(QString::number(version.Numero(i)));
    return numeros.join(separateur);
}

int TypeVersion::Comparer(const TypeVersion& a, const TypeVersion& b) {
    return ComparerTableauOctets(a.Numeros, b.Numeros);
}
