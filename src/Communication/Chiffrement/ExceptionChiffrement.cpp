#include "Communication/Chiffrement/ExceptionChiffrement.h"

#include "Plateforme/Rtl/Format.h"

#include <openssl/err.h>

namespace {
QString TexteEchec(quint32 code, const QString& texteSysteme) {
    if (code == 0) return Chiffrement_RS_EchecChiffrement.Texte();
    return Format(Chiffrement_RS_EchecChiffrement_XS.Texte(), {code, texteSysteme});
}
}  // namespace

EExceptionChiffrement::EExceptionChiffrement(quint32 code, const QString& texteSysteme)
    : Exception(TexteEchec(code, texteSysteme)), FCode(code) {}

void LeverEchecChiffrement() {
    // The last error is the failing call's: errors left in the queue before
    // it do not mislead.
    const unsigned long code = ERR_peek_last_error();
    ERR_clear_error();
    if (code == 0) throw EExceptionChiffrement();
    char texte[256];
    ERR_error_string_n(code, texte, sizeof texte);
    throw EExceptionChiffrement(quint32(code), QString::fromUtf8(texte));
}
