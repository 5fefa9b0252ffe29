/*
 * Builds each transport exception's message from a translatable format when it is raised, and
 * keeps the raw inputs beside it, so handlers can read the port or the code without parsing the
 * text.
 */
#include "Communication/Adresses/ExceptionsReseau.h"

#include "Plateforme/Rtl/Format.h"

EConversionPortImpossible::EConversionPortImpossible(const QString& port)
    : EExceptionReseau(Format(Type_CommIp_RS_ErreurConversionPortTcp.Texte(), {port})), FPort(port) {}

EActivationImpossible::EActivationImpossible(const QString& port)
    : EExceptionReseau(Format(Type_CommIp_RS_ErreurActivationTcp.Texte(), {port})), FPort(port) {}

// The code goes in as a text such as "(42)" for the format's first %s, and the peer's address
// fills the second.
EErreurReseau::EErreurReseau(qint32 codeErreur, const QString& adrDistant)
    : EExceptionReseau(Format(Type_CommIp_RS_ErreurReseauFormat.Texte(),
                              {Format(QStringLiteral("(%d)"), {codeErreur}), adrDistant})),
      FCodeErreur(codeErreur),
      FAdrDistant(adrDistant) {}
