#pragma once
// The system's "ANSI code page", fixed to Windows-1252 whatever the
// environment's locale: single-byte texts stored in records and files are in
// it. A character it cannot hold becomes "?" (one "?" per code point, also for
// a surrogate pair). The five bytes that Windows-1252 leaves undefined (81, 8D,
// 8F, 90, 9D) stand for the control characters of the same number, so every
// byte survives a round trip.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

// The character of one byte.
QChar AnsiVersCaractere(quint8 octet);
// The byte of one UTF-16 code unit; '?' when the code page has none.
quint8 CaractereVersAnsi(QChar caractere);

QString AnsiVersTexte(QByteArrayView octets);
QByteArray TexteVersAnsi(const QString& texte);
