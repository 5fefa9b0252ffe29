#pragma once
// The failure of an encipherment: a failing cipher call carries OpenSSL's
// error code and text; a size that does not fit the operation carries code 0.

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QString>
#include <QtGlobal>

ORVO_CHAINE_RESSOURCE(Chiffrement, EchecChiffrement_XS, u"Échec de l'opération de chiffrement (0x%0:.8x) : %1:s")
ORVO_CHAINE_RESSOURCE(Chiffrement, EchecChiffrement, u"Échec de l'opération de chiffrement")

class EExceptionChiffrement : public Exception {
    ORVO_CLASSE(EExceptionChiffrement, Exception)
public:
    // Code 0: the plain message; otherwise the code and the system's text for it.
    explicit EExceptionChiffrement(quint32 code = 0, const QString& texteSysteme = {});
    quint32 Code() const { return FCode; }

    Exception* Cloner() const override { return new EExceptionChiffrement(*this); }
    [[noreturn]] void Relancer() const override { throw EExceptionChiffrement(*this); }

private:
    quint32 FCode = 0;
};

// Raises EExceptionChiffrement with the latest error of OpenSSL's queue for
// this thread (code 0 when the queue is empty), and empties the queue.
[[noreturn]] void LeverEchecChiffrement();
