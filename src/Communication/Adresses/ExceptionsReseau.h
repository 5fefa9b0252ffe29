#pragma once
// The transport exceptions, each with its message computed when raised.

#include "Communication/Adresses/TextesTransport.h"
#include "Plateforme/Rtl/Exceptions.h"

class EExceptionReseau : public Exception {
    ORVO_EXCEPTION(EExceptionReseau, Exception)
};

// The port text is neither a number nor a known service name.
class EConversionPortImpossible : public EExceptionReseau {
    ORVO_EXCEPTION(EConversionPortImpossible, EExceptionReseau)

public:
    explicit EConversionPortImpossible(const QString& port);
    const QString& Port() const { return FPort; }

private:
    QString FPort;
};

// The port cannot be opened: another program holds it.
class EActivationImpossible : public EExceptionReseau {
    ORVO_EXCEPTION(EActivationImpossible, EExceptionReseau)

public:
    explicit EActivationImpossible(const QString& port);
    const QString& Port() const { return FPort; }

private:
    QString FPort;
};

// Any other socket error, with the system's code and the peer's address.
class EErreurReseau : public EExceptionReseau {
    ORVO_EXCEPTION(EErreurReseau, EExceptionReseau)

public:
    EErreurReseau(qint32 codeErreur, const QString& adrDistant);
    qint32 CodeErreur() const { return FCodeErreur; }
    const QString& AdrDistant() const { return FAdrDistant; }

private:
    qint32 FCodeErreur = 0;
    QString FAdrDistant;
};
