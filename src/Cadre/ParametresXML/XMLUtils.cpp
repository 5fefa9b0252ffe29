/*
 * Reads and writes settings in DOM trees through paths from a small XPath subset: child steps by
 * name, "." ignored, and an optional last step "text()" or "@name". Analyser turns a path into a
 * TChemin, and Chercher walks the tree depth first for the first node that fits, so the readers
 * get the first match only. The writers append elements under a parent. LireDocumentXML parses in
 * two passes: a streaming pass that refuses excessive nesting and document type declarations, then
 * QtXml. EstTexteXML tells whether a string holds only characters allowed in XML.
 */
#include "Cadre/ParametresXML/XMLUtils.h"

#include "Cadre/Formateurs/ConversionChaine.h"

#include "Plateforme/Rtl/Format.h"

#include <QDomDocument>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

bool NomValide(const QString& nom) {
    if (nom.isEmpty()) return false;
    for (const QChar c : nom)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.' || c == u':')) return false;
    // Letters, digits and "_", "-", "." or ":", with no digit, "-" or "." first: "a-2" passes,
    // "2a" and ".a" fail.
    return !nom[0].isDigit() && nom[0] != u'-' && nom[0] != u'.';
}

struct TChemin {
    QStringList Elements;  // the child steps, "." dropped
    enum class TFin { Noeud, Texte, Attribut } Fin = TFin::Noeud;
    QString Attribut;
};

// E.g. "./Options/@actif" gives the elements ["Options"], an attribute end and the attribute
// "actif". Both "/a" and "a//b" hold an empty step and throw.
TChemin Analyser(const QString& chemin) {
    TChemin resultat;
    const QStringList etapes = chemin.split(u'/');
    for (qsizetype i = 0; i < etapes.size(); ++i) {
        const QString& etape = etapes[i];
        const bool derniere = i == etapes.size() - 1;
        if (etape == QStringLiteral(".")) continue;
        // "text()" and "@name" are allowed only as the last step; anywhere else, they fail the
        // name test and throw.
        if (derniere && etape == QStringLiteral("text()")) {
            resultat.Fin = TChemin::TFin::Texte;
        } else if (derniere && etape.startsWith(u'@') && NomValide(etape.mid(1))) {
            resultat.Fin = TChemin::TFin::Attribut;
            resultat.Attribut = etape.mid(1);
        } else if (NomValide(etape)) {
            resultat.Elements << etape;
        } else {
            // "", "..", "//", "*", predicates, functions...
            throw EXMLChemin(Format(XMLUtils_RS_CheminNonPrisEnCharge_S.Texte(), {chemin}));
        }
    }
    return resultat;
}

QDomNode Fin(const QDomNode& noeud, const TChemin& chemin) {
    switch (chemin.Fin) {
        case TChemin::TFin::Noeud:
            return noeud;
        case TChemin::TFin::Attribut:
            // Only an element has attributes; on any other node the attribute end finds nothing.
            return noeud.isElement() ? noeud.attributes().namedItem(chemin.Attribut) : QDomNode();
        case TChemin::TFin::Texte:
            // Only elements have text children: an attribute's value is no child.
            if (!noeud.isElement()) return {};
            for (QDomNode enfant = noeud.firstChild(); !enfant.isNull(); enfant = enfant.nextSibling())
                if (enfant.isText() || enfant.isCDATASection()) return enfant;
            return {};
    }
    return {};
}

// Depth first in document order: the first node the remaining steps reach.
QDomNode Chercher(const QDomNode& noeud, const TChemin& chemin, qsizetype etape) {
    if (etape == chemin.Elements.size()) return Fin(noeud, chemin);
    // Each child with the step's name is tried in turn, so that a first "a" without a "b" under it
    // does not hide a later "a" that has one.
    for (QDomElement enfant = noeud.firstChildElement(chemin.Elements[etape]); !enfant.isNull();
         enfant = enfant.nextSiblingElement(chemin.Elements[etape])) {
        const QDomNode trouve = Chercher(enfant, chemin, etape + 1);
        if (!trouve.isNull()) return trouve;
    }
    return {};
}

}  // namespace

QDomNode SelectionnerNoeud(const QDomNode& noeud, const QString& chemin) {
    // The path is analysed before the null check, so a path outside the subset throws even on a
    // null node.
    const TChemin analyse = Analyser(chemin);
    return noeud.isNull() ? QDomNode() : Chercher(noeud, analyse, 0);
}

bool NoeudExiste(const QDomNode& noeud, const QString& chemin) { return !SelectionnerNoeud(noeud, chemin).isNull(); }

QString LireValeurNoeud(const QDomNode& noeud, const QString& chemin) {
    // A path that finds nothing gives the null node, whose value is empty.
    return SelectionnerNoeud(noeud, chemin).nodeValue();
}

QString LireTexteNoeud(const QDomNode& noeud) { return LireValeurNoeud(noeud, QStringLiteral("text()")); }

QString LireTexteAvecDefaut(const QDomNode& noeud, const QString& chemin, const QString& defaut) {
    const QDomNode selection = SelectionnerNoeud(noeud, chemin);
    // A node that is present but has no text child gives an empty string, not the default.
    return selection.isNull() ? defaut : LireTexteNoeud(selection);
}

qint32 LireEntierAvecDefaut(const QDomNode& noeud, const QString& chemin, qint32 defaut) {
    qint32 valeur = 0;
    // Both a missing node and text that is not an integer give the default.
    return TMethodesConversionChaine::TryStrToInt(LireTexteAvecDefaut(noeud, chemin, QString()), valeur) ? valeur
                                                                                                         : defaut;
}

bool LireBooleenAvecDefaut(const QDomNode& noeud, const QString& chemin, bool defaut) {
    const QString texte = LireTexteAvecDefaut(noeud, chemin, QString());
    if (texte.isEmpty()) return defaut;
    // Only "true", in any case, is true; any other text that is not empty, such as "1", is false.
    return texte.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

QDomElement AjouterElement(QDomNode parent, const QString& nom, const QString& valeur) {
    // The parent may be the document itself, which owns its new nodes directly.
    QDomDocument document = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    QDomElement element = document.createElement(nom);
    // An empty value adds no text node, and the element is written as <nom/>.
    if (!valeur.isEmpty()) element.appendChild(document.createTextNode(valeur));
    parent.appendChild(element);
    return element;
}

QDomElement AjouterElementBooleen(QDomNode parent, const QString& nom, bool valeur) {
    return AjouterElement(parent, nom, valeur ? QStringLiteral("true") : QStringLiteral("false"));
}

QDomElement AjouterElementEntier(QDomNode parent, const QString& nom, qint32 valeur) {
    return AjouterElement(parent, nom, QString::number(valeur));
}

ORVO_CHAINE_RESSOURCE(XMLUtils, FinPrematuree, u"fin prématurée du document")
ORVO_CHAINE_RESSOURCE(XMLUtils, MalForme, u"document XML mal formé")
ORVO_CHAINE_RESSOURCE(XMLUtils, ElementInattendu, u"élément inattendu")
ORVO_CHAINE_RESSOURCE(XMLUtils, TropDeNiveaux_D, u"plus de %d niveaux d'éléments imbriqués")
ORVO_CHAINE_RESSOURCE(XMLUtils, DeclarationType, u"déclaration de type de document")
ORVO_CHAINE_RESSOURCE(XMLUtils, Position_SDD, u"%s (ligne %d, colonne %d)")

namespace {

// The cause in French: Qt's own texts are English, and they end up inside
// French lines of the journals.
QString CauseLecture(const QXmlStreamReader& lecteur) {
    switch (lecteur.error()) {
        // The custom errors are the ones the streaming pass raises: too deep, or a type
        // declaration. Their French text is kept.
        case QXmlStreamReader::CustomError: return lecteur.errorString();
        case QXmlStreamReader::PrematureEndOfDocumentError: return XMLUtils_RS_FinPrematuree.Texte();
        case QXmlStreamReader::UnexpectedElementError: return XMLUtils_RS_ElementInattendu.Texte();
        default: return XMLUtils_RS_MalForme.Texte();
    }
}

// The streaming pass, then QtXml, over bytes (their declared encoding) or
// over text already decoded.
template <typename TContenu>
bool LireDocumentXMLBorne(const TContenu& contenu, QDomDocument& document, QString& erreur, bool espacesDeNoms) {
    QXmlStreamReader lecteur(contenu);
    lecteur.setNamespaceProcessing(espacesDeNoms);
    int profondeur = 0;
    while (!lecteur.atEnd()) {
        switch (lecteur.readNext()) {
            case QXmlStreamReader::StartElement:
                // The open elements are counted, and the first element nested beyond
                // kProfondeurXMLMax raises an error, which ends the loop.
                if (++profondeur > kProfondeurXMLMax)
                    lecteur.raiseError(Format(XMLUtils_RS_TropDeNiveaux_D.Texte(), {kProfondeurXMLMax}));
                break;
            case QXmlStreamReader::EndElement:
                --profondeur;
                break;
            case QXmlStreamReader::DTD:
                // A document type declaration is refused before QtXml ever parses the document.
                lecteur.raiseError(XMLUtils_RS_DeclarationType.Texte());
                break;
            default:
                break;
        }
    }
    int ligne = 0, colonne = 0;
    QString message;
    if (lecteur.hasError()) {
        message = CauseLecture(lecteur);
        ligne = int(lecteur.lineNumber());
        colonne = int(lecteur.columnNumber());
    } else {
        QDomDocument lu;
        QString messageQt;
        // QtXml fills the line and column when it fails.
        if (lu.setContent(contenu, espacesDeNoms, &messageQt, &ligne, &colonne)) {
            document = lu;
            return true;
        }
        // The streaming pass found it well formed: Qt's English text is left out.
        message = XMLUtils_RS_MalForme.Texte();
    }
    // Gives e.g. "fin prématurée du document (ligne 3, colonne 1)".
    erreur = Format(XMLUtils_RS_Position_SDD.Texte(), {message, ligne, colonne});
    return false;
}

}  // namespace

bool LireDocumentXML(const QByteArray& contenu, QDomDocument& document, QString& erreur, bool espacesDeNoms) {
    return LireDocumentXMLBorne(contenu, document, erreur, espacesDeNoms);
}

bool LireDocumentXML(const QString& texte, QDomDocument& document, QString& erreur, bool espacesDeNoms) {
    return LireDocumentXMLBorne(texte, document, erreur, espacesDeNoms);
}

bool EstTexteXML(const QString& texte) {
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = texte[i].unicode();
        // Below 0x20, only tab, line feed and carriage return are allowed.
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') return false;
        if (c == 0xFFFE || c == 0xFFFF) return false;
        // A high surrogate followed by a low surrogate is one character, and both are skipped
        // together; e.g. U+1F600 passes as the pair D83D DE00.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(texte[i + 1].unicode())) {
            ++i;
            continue;
        }
        // A surrogate left unpaired, such as D83D alone or at the end, makes the text invalid.
        if (QChar::isSurrogate(c)) return false;
    }
    return true;
}
