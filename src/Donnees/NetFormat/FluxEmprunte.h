#pragma once
// A received sized run (a 32-bit size, then its bytes) read where it lies:
// a whole base arrives as such runs, megabytes each, and copying them out of
// the received stream only to read them once costs a fresh buffer's page
// faults per copy. TFluxEmprunte reads the borrowed bytes; it cannot be
// written.

#include "Objets/Serialisation/BinaryFormatter.h"
#include "Objets/Serialisation/Formatter.h"
#include "Plateforme/Rtl/Flux.h"

#include <QByteArrayView>

class TFluxEmprunte : public TStream {
    ORVO_CLASSE(TFluxEmprunte, TStream)
public:
    // The bytes must outlive the stream and stay unchanged.
    TFluxEmprunte(const char* octets, qint64 taille) : FOctets(octets), FTaille(taille) {}

    qint64 Read(void* buffer, qint64 count) override;
    // Nothing is written: answers 0.
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() override { return FTaille; }
    // Raises EWriteError: the bytes are not the stream's own.
    void SetSize(qint64 taille) override;
    const char* LireEnPlace(qint64 count) override;

private:
    const char* FOctets;
    qint64 FTaille;
    qint64 FPosition = 0;
};

// The sized run at the position of the formatter's stream, as a stream over
// the bytes that stream keeps, the position moved past it. Nothing, and
// nothing moved, when that stream does not keep its bytes in memory or the
// run is not whole there: the caller then reads it through the formatter,
// which reports what is wrong. Valid until the formatter's stream is next
// written.
Possede<TFluxEmprunte> LireFluxEnPlace(IFormatter& formatter);

// A binary formatter (UTF-8 text, errors raised) reading received bytes,
// which must outlive it and stay unchanged. A large message is read where it
// lies, its pages made huge first (RegrouperPages): its copy would cost a
// fresh buffer's page faults. A small one is copied into the formatter's
// memory stream, whose inline reads pay for it.
Possede<TBinaryFormatter> FormatterSurOctetsRecus(QByteArrayView octets);
