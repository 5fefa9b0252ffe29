#pragma once
// Byte helpers shared by the serialisation tests.

#include "Objets/Serialisation/BinaryFormatter.h"
#include "Plateforme/Rtl/Flux.h"

#include <QByteArray>
#include <QtEndian>

// Both error modes, for the cases that hold in each.
constexpr TModeErreur kModesErreur[] = {TModeErreur::Exception, TModeErreur::Statut};

inline QByteArray Hexa(const char* texte) { return QByteArray::fromHex(texte); }

inline QByteArray Entier32(qint32 valeur) {
    QByteArray octets(4, Qt::Uninitialized);
    qToLittleEndian(valeur, octets.data());
    return octets;
}

// A text as the binary format writes it: its byte count, then its bytes.
inline QByteArray TexteBinaire(const QByteArray& utf8) { return Entier32(qint32(utf8.size())) + utf8; }

// A UTF-8 formatter of class F over its own memory stream holding `contenu`,
// positioned at its start.
template <class F = TBinaryFormatter>
Possede<F> NouveauFormatter(const QByteArray& contenu = {}, TModeErreur mode = TModeErreur::Exception) {
    Possede<F> formatter(Creer<F>(TEncoding::Utf8, mode));
    formatter->GetStream()->Write(contenu.constData(), contenu.size());
    formatter->GetStream()->SetPosition(0);
    return formatter;
}

// Everything written on a formatter's own memory stream.
inline QByteArray Contenu(IFormatter& formatter) { return static_cast<TMemoryStream*>(formatter.GetStream())->Bytes(); }
