#pragma once
// The documents of the update web service: the request "DemandeUrlMaj" and
// the answer "MiseAJour", each carried as the text of one string in a SOAP
// envelope of the operation DemanderURLMiseAJour (TDemandeInfos.Demande,
// TReponseInfos.Reponse).

#include "Objets/Services/InterfaceMiseAJour.h"
#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QByteArray>
#include <QString>

inline constexpr char kCleMagiqueMaj[] = "Qm7Rk2Xp9Lw4Hs8Nd3Vf6Bt1Yc5Gj0Ze";
inline constexpr char kEspaceNomsInfosDynamiques[] = "urn:InfosDynamiques";
inline constexpr char kActionDemanderURLMiseAJour[] = "urn:InfosDynamiques-InfosDynamiquesPort#DemanderURLMiseAJour";

// A SOAP fault: the server's own message.
class EFauteSoap : public Exception {
    ORVO_EXCEPTION(EFauteSoap, Exception)
};
// An envelope that is not one.
class EEnveloppeSoap : public Exception {
    ORVO_EXCEPTION(EEnveloppeSoap, Exception)
};

struct TypeDemandeUrlMaj {
    QString Produit;
    QString Composant;
    QString Langue;
    TypeVersion Version;  // its first four numbers are sent
    bool Test = false;
};

QString DocumentDemandeUrlMaj(const TypeDemandeUrlMaj& demande);
QByteArray EnveloppeDemanderURLMiseAJour(const QString& demande);
// The Reponse text of the answer's envelope, read within the bounds of
// LireDocumentXML; raises EFauteSoap with the fault's text, EEnveloppeSoap
// for anything else.
QString LireEnveloppeReponse(const QByteArray& enveloppe);

// The offer of an answer document: empty (no number) when its root is not
// "MiseAJour"; false when the text is not a well-formed document within the
// bounds of LireDocumentXML (depth, no document type). Besides the
// documented children, "SHA256" gives the installer's digest.
bool LireDocumentMiseAJour(const QString& reponse, TypeOffreMiseAJour& offre);
