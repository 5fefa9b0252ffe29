#pragma once
// The platform's exception classes. Every exception carries a message and its
// class reference, and can clone and raise itself again (results and network
// replies raise an exception that was built elsewhere).

#include "Plateforme/Rtl/Objet.h"

#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public TObject, public std::exception {
public:
    explicit Exception(const QString& message = {}) : FMessage(message) {}

    static TClass ClasseStatique() {
        static const TClasse classe{"Exception", TObject::ClasseStatique()};
        return &classe;
    }
    TClass ClassType() const override { return ClasseStatique(); }

    const QString& Message() const { return FMessage; }
    void SetMessage(const QString& message) {
        FMessage = message;
        FMessageUtf8.clear();
    }
    const char* what() const noexcept override;

    // A copy of the exception, of its own class, that the caller owns.
    virtual Exception* Cloner() const { return new Exception(*this); }
    // Raises a copy of the exception, of its own class.
    [[noreturn]] virtual void Relancer() const { throw *this; }

private:
    QString FMessage;
    mutable QByteArray FMessageUtf8;
};

// Declares an exception class: its class reference, the constructors of its
// parent, and its clone and re-raise.
#define ORVO_EXCEPTION(Nom, ParentClasse)                                 \
    ORVO_CLASSE(Nom, ParentClasse)                                        \
public:                                                                   \
    using ParentClasse::ParentClasse;                                     \
    Exception* Cloner() const override { return new Nom(*this); }         \
    [[noreturn]] void Relancer() const override { throw Nom(*this); }     \
                                                                          \
private:

class EAbort : public Exception {
    ORVO_EXCEPTION(EAbort, Exception)
};
class EConvertError : public Exception {
    ORVO_EXCEPTION(EConvertError, Exception)
};
class EIntError : public Exception {
    ORVO_EXCEPTION(EIntError, Exception)
};
class ERangeError : public EIntError {
    ORVO_EXCEPTION(ERangeError, EIntError)
};
class EDivByZero : public EIntError {
    ORVO_EXCEPTION(EDivByZero, EIntError)
};
class EMathError : public Exception {
    ORVO_EXCEPTION(EMathError, Exception)
};
class EOverflow : public EMathError {
    ORVO_EXCEPTION(EOverflow, EMathError)
};
class EUnderflow : public EMathError {
    ORVO_EXCEPTION(EUnderflow, EMathError)
};
class EInvalidCast : public Exception {
    ORVO_EXCEPTION(EInvalidCast, Exception)
};
class EAssertionFailed : public Exception {
    ORVO_EXCEPTION(EAssertionFailed, Exception)
};
class EListError : public Exception {
    ORVO_EXCEPTION(EListError, Exception)
};
class EArgumentException : public Exception {
    ORVO_EXCEPTION(EArgumentException, Exception)
};
class ENotSupportedException : public Exception {
    ORVO_EXCEPTION(ENotSupportedException, Exception)
};
class EStreamError : public Exception {
    ORVO_EXCEPTION(EStreamError, Exception)
};
class EReadError : public EStreamError {
    ORVO_EXCEPTION(EReadError, EStreamError)
};
class EWriteError : public EStreamError {
    ORVO_EXCEPTION(EWriteError, EStreamError)
};
class EFOpenError : public EStreamError {
    ORVO_EXCEPTION(EFOpenError, EStreamError)
};
class EFCreateError : public EStreamError {
    ORVO_EXCEPTION(EFCreateError, EStreamError)
};
class EResNotFound : public Exception {
    ORVO_EXCEPTION(EResNotFound, Exception)
};

// The platform's standard messages, French.
namespace MessagesRtl {
inline QString ErreurEtendue() { return QStringLiteral("Erreur de vérification d'étendue"); }
inline QString InterfaceNonSupportee() { return QStringLiteral("Interface non supportée"); }
inline QString TranstypageIncorrect() { return QStringLiteral("Transtypage incorrect"); }
inline QString DoublonsNonAutorises() { return QStringLiteral("Liste ne permet pas les doublons"); }
inline QString IndiceHorsLimites(qint64 indice) {
    return QStringLiteral("Indice de liste hors limites (%1)").arg(indice);
}
}  // namespace MessagesRtl
