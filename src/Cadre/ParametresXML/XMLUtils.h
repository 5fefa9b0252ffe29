#pragma once
// Reading and writing the elements of the settings file (and of the update
// documents) over QtXml. Paths are the small part of XPath this system
// uses, evaluated from the given node: child element steps separated by "/"
// ("ParametresConnexionServeur/PortTCP"), "." for the node itself, and as
// the last step "text()" (the first text child) or "@name" (an attribute).
// Any other path raises EXMLChemin: it is a mistake of the caller, never of
// the file.

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QString>

ORVO_CHAINE_RESSOURCE(XMLUtils, CheminNonPrisEnCharge_S, u"Chemin XML non pris en charge : \"%s\"")

class EXMLChemin : public Exception {
    ORVO_EXCEPTION(EXMLChemin, Exception)
};

// Elements nested deeper than this are no document of this system (the
// settings file nests five); QDomDocument recurses once per level.
inline constexpr int kProfondeurXMLMax = 64;

// Parses a document read from outside, bounded: a streaming pass first
// refuses a nesting deeper than kProfondeurXMLMax and any document type
// declaration (its entities would be expanded, and not written back), so the
// recursive parser only sees what it can take. False with the reason (and
// its line and column) when the bytes are not such a document. With
// espacesDeNoms, elements and attributes carry their namespace URI and
// local name. The text form reads text already decoded (its declaration's
// encoding is then ignored).
bool LireDocumentXML(const QByteArray& contenu, QDomDocument& document, QString& erreur, bool espacesDeNoms = false);
bool LireDocumentXML(const QString& texte, QDomDocument& document, QString& erreur, bool espacesDeNoms = false);

// Whether XML 1.0 can carry the text in an element: no control character
// but tab, line feed and carriage return, no U+FFFE or U+FFFF, no lone
// surrogate.
bool EstTexteXML(const QString& texte);

// The first node the path selects, in document order; a null node when none.
QDomNode SelectionnerNoeud(const QDomNode& noeud, const QString& chemin);
bool NoeudExiste(const QDomNode& noeud, const QString& chemin);
// The node value of the selected node (a text's or an attribute's value; an
// element has none); empty when none is selected.
QString LireValeurNoeud(const QDomNode& noeud, const QString& chemin);
// LireValeurNoeud with "text()".
QString LireTexteNoeud(const QDomNode& noeud);
// The selected node's text (empty when it has none); the default when the
// path selects nothing.
QString LireTexteAvecDefaut(const QDomNode& noeud, const QString& chemin, const QString& defaut);
// The text as a 32-bit integer by the platform's conversion (blanks in
// front allowed); the default when missing, empty or not a number.
qint32 LireEntierAvecDefaut(const QDomNode& noeud, const QString& chemin, qint32 defaut);
// The default when missing or empty; else whether the text is "true" in any case.
bool LireBooleenAvecDefaut(const QDomNode& noeud, const QString& chemin, bool defaut);

// A new last child of the parent, with a text child when the value is not empty.
QDomElement AjouterElement(QDomNode parent, const QString& nom, const QString& valeur);
QDomElement AjouterElementBooleen(QDomNode parent, const QString& nom, bool valeur);
QDomElement AjouterElementEntier(QDomNode parent, const QString& nom, qint32 valeur);
