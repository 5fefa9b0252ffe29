#pragma once
// Golden vectors written out field by field, as the layouts give them: each
// call appends one field in its wire form.

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <cstring>

class TOctetsFil {
public:
    TOctetsFil& U8(quint8 v) { FOctets.append(char(v)); return *this; }
    TOctetsFil& U16(quint16 v) { return Nombre(v); }
    TOctetsFil& U32(quint32 v) { return Nombre(v); }
    TOctetsFil& I32(qint32 v) { return Nombre(v); }
    TOctetsFil& F64(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        return Nombre(bits);
    }
    TOctetsFil& Zeros(qsizetype n) { FOctets.append(n, '\0'); return *this; }
    TOctetsFil& Octets(const QByteArray& octets) { FOctets.append(octets); return *this; }
    // Count byte, the Latin-1 characters, zeros up to the capacity.
    TOctetsFil& Ansi(int capacite, const QByteArray& texte) {
        U8(quint8(texte.size()));
        FOctets.append(texte);
        return Zeros(capacite - texte.size());
    }
    // Count word, the UTF-16 units, zeros up to the capacity.
    TOctetsFil& Large(int capacite, const QString& texte) {
        U16(quint16(texte.size()));
        for (QChar c : texte) U16(c.unicode());
        return Zeros(2 * (capacite - texte.size()));
    }

    operator QByteArray() const { return FOctets; }
    qsizetype size() const { return FOctets.size(); }

private:
    template <class N>
    TOctetsFil& Nombre(N v) {
        char octets[sizeof(N)];
        qToLittleEndian(v, octets);
        FOctets.append(octets, sizeof(N));
        return *this;
    }

    QByteArray FOctets;
};
