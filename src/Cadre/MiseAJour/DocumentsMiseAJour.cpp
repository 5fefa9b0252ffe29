/*
 * Builds and reads the XML exchanged with the update service. DocumentDemandeUrlMaj writes the
 * request as an unindented document. EnveloppeDemanderURLMiseAJour places that text, as element
 * content, in a SOAP call, so the serializer escapes its markup instead of nesting it.
 * LireEnveloppeReponse takes the answer's envelope apart, raising on a fault or a malformed
 * envelope. It returns the inner text, which LireDocumentMiseAJour then turns into an offer.
 */
#include "Cadre/MiseAJour/DocumentsMiseAJour.h"

#include "Cadre/ParametresXML/XMLUtils.h"

#include <QDomDocument>

namespace {

const QString kSoapEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// Missing numbers are sent as 0: a version of two numbers, 1 and 2, is sent as 1, 2, 0, 0.
QString Numero(const TypeVersion& v, int i) { return QString::number(i < v.Numeros.size() ? v.Numero(i) : 0); }

// The first descendant element of that local name, in document order.
QDomElement Descendant(const QDomElement& racine, const QString& nom) {
    // Depth first: each child's subtree is searched before its next sibling, which yields the
    // first match in document order.
    for (QDomElement e = racine.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // An element built or read without namespaces has an empty local name, so its tag name is
        // compared instead.
        if (e.localName() == nom || (e.localName().isEmpty() && e.tagName() == nom)) return e;
        if (const QDomElement d = Descendant(e, nom); !d.isNull()) return d;
    }
    return {};
}

}  // namespace

QString DocumentDemandeUrlMaj(const TypeDemandeUrlMaj& demande) {
    QDomDocument document;
    QDomElement racine = document.createElement(QStringLiteral("DemandeUrlMaj"));
    document.appendChild(racine);
    AjouterElement(racine, QStringLiteral("Produit"), demande.Produit);
    AjouterElement(racine, QStringLiteral("Composant"), demande.Composant);
    // The language is always sent in lower case.
    AjouterElement(racine, QStringLiteral("Langue"), demande.Langue.toLower());
    const char* noms[] = {"Version", "SousVersion", "Release", "SousRelease"};
    for (int i = 0; i < 4; ++i) AjouterElement(racine, QString::fromLatin1(noms[i]), Numero(demande.Version, i));
    AjouterElement(racine, QStringLiteral("MagicKey"), QString::fromLatin1(kCleMagiqueMaj));
    if (demande.Test) AjouterElement(racine, QStringLiteral("Test"), QStringLiteral("true"));
    // An indent of -1 writes the document with no line breaks or indentation.
    return document.toString(-1);
}

QByteArray EnveloppeDemanderURLMiseAJour(const QString& demande) {
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement enveloppe = document.createElementNS(kSoapEnv, QStringLiteral("SOAP-ENV:Envelope"));
    document.appendChild(enveloppe);
    QDomElement corps = document.createElementNS(kSoapEnv, QStringLiteral("SOAP-ENV:Body"));
    enveloppe.appendChild(corps);
    QDomElement operation = document.createElementNS(QString::fromLatin1(kEspaceNomsInfosDynamiques),
                                                     QStringLiteral("NS1:DemanderURLMiseAJour"));
    corps.appendChild(operation);
    // The operation's parameter is an element "Demande" that wraps a second "Demande" carrying the
    // request text.
    QDomElement parametre = AjouterElement(operation, QStringLiteral("Demande"), {});
    AjouterElement(parametre, QStringLiteral("Demande"), demande);
    return document.toByteArray(-1);
}

QString LireEnveloppeReponse(const QByteArray& enveloppe) {
    QDomDocument document;
    QString erreur;
    if (!LireDocumentXML(enveloppe, document, erreur, true))
        throw EEnveloppeSoap(QStringLiteral("Enveloppe SOAP illisible : ") + erreur);
    const QDomElement racine = document.documentElement();
    const QDomElement corps = Descendant(racine, QStringLiteral("Body"));
    // The root is checked after the Body search, but either failure raises the same exception. The
    // namespace must be the SOAP envelope's exactly.
    if (racine.localName() != u"Envelope" || racine.namespaceURI() != kSoapEnv || corps.isNull())
        throw EEnveloppeSoap(QStringLiteral("Enveloppe SOAP illisible"));
    const QDomElement faute = Descendant(corps, QStringLiteral("Fault"));
    // A fault without "faultstring" raises with an empty message, since a null element's text is
    // empty.
    if (!faute.isNull()) throw EFauteSoap(Descendant(faute, QStringLiteral("faultstring")).text());
    const QDomElement reponse = Descendant(corps, QStringLiteral("Reponse"));
    if (reponse.isNull()) throw EEnveloppeSoap(QStringLiteral("Réponse SOAP sans Reponse"));
    return reponse.text();
}

bool LireDocumentMiseAJour(const QString& reponse, TypeOffreMiseAJour& offre) {
    // The offer is reset first, so both a false return and a foreign root leave it empty.
    offre = {};
    QDomDocument document;
    QString erreur;
    if (!LireDocumentXML(reponse, document, erreur)) return false;
    const QDomElement racine = document.documentElement();
    // A well-formed document with another root means no update: true, with an empty offer.
    if (racine.tagName() != u"MiseAJour") return true;
    offre.UrlDetail = LireTexteAvecDefaut(racine, QStringLiteral("URLDetailMAJ"), {});
    offre.Url = LireTexteAvecDefaut(racine, QStringLiteral("URL"), {});
    offre.VersionCommerciale = LireTexteAvecDefaut(racine, QStringLiteral("VersionCommerciale"), {});
    offre.Date = LireTexteAvecDefaut(racine, QStringLiteral("DateMAJ"), {});
    offre.Sha256 = LireTexteAvecDefaut(racine, QStringLiteral("SHA256"), {}).trimmed();
    QByteArray numeros;
    for (const char* nom : {"Version", "SousVersion", "Release", "SousRelease"})
        numeros.append(char(quint8(LireEntierAvecDefaut(racine, QString::fromLatin1(nom), 0))));
    offre.Version = TypeVersion::Creer(numeros, {});
    return true;
}
