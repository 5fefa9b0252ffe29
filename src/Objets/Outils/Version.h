#pragma once
// A version: its numbers, most significant first, and the application's name.
// Comparisons look at the numbers only, one by one; a version that is a
// proper prefix of another is the smaller (1.2 < 1.2.0).

#include <QByteArray>
#include <QString>

#include <initializer_list>

struct TypeVersion {
    QByteArray Numeros;  // each byte an unsigned number (see Numero)
    QString NomApplication;

    static TypeVersion Creer(const QByteArray& numeros, const QString& nomApplication);
    static TypeVersion Creer(std::initializer_list<quint8> numeros, const QString& nomApplication);

    // The number at that position, unsigned (the bytes of a QByteArray are char).
    quint8 Numero(qsizetype position) const { return quint8(Numeros.at(position)); }

    // A copy with exactly n numbers: the first n, zeros added when it had fewer.
    static TypeVersion Tronquer(const TypeVersion& version, int n);
    // Major, minor and release without the build: what bases compare.
    static TypeVersion TroisPremiers(const TypeVersion& version) { return Tronquer(version, 3); }
    // The numbers from the start position on, in decimal, joined by the
    // separator; empty when the start is at or past the end.
    static QString ToString(const TypeVersion& version, const QString& separateur = QStringLiteral("."),
                            int debut = 0);
    // -1, 0 or 1, from the numbers.
    static int Comparer(const TypeVersion& a, const TypeVersion& b);

    friend bool operator==(const TypeVersion& a, const TypeVersion& b) { return Comparer(a, b) == 0; }
    friend bool operator!=(const TypeVersion& a, const TypeVersion& b) { return Comparer(a, b) != 0; }
    friend bool operator<(const TypeVersion& a, const TypeVersion& b) { return Comparer(a, b) < 0; }
    friend bool operator<=(const TypeVersion& a, const TypeVersion& b) { return Comparer(a, b) <= 0; }
    friend bool operator>(const TypeVersion& a, const TypeVersion& b) { return Comparer(a, b) > 0; }
    friend bool operator>=(const TypeVersion& a, const TypeVersion& b) { return Comparer(a, b) >= 0; }
};
