/*
 * Exercises the XMLUtils helpers on a small fixed document. It covers a limited path syntax for
 * reaching children, text nodes and attributes, readers that fall back to a default for text,
 * integers and booleans, and helpers that append elements. It also checks the French, located
 * error messages of LireDocumentXML. Paths outside the supported forms are expected to throw
 * EXMLChemin rather than find nothing.
 */
#include "Cadre/ParametresXML/XMLUtils.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; a parse failure is
// reported, but the empty document is still returned.
QDomDocument Document(const char* texte) {
    QDomDocument document;
    EXPECT_TRUE(document.setContent(QByteArray(texte)));
    return document;
}

// Two A siblings let the tests tell a first match from a search across siblings; Entier has a
// leading space, Booleen is in upper case, and Cdata holds markup inside a CDATA section.
constexpr char kParametres[] =
    "<ROOT><Vide/><A><B>premier</B></A><A><B>second</B><C n=\"7\">12a</C></A>"
    "<Entier> 12</Entier><Booleen>TRUE</Booleen><Un>1</Un><Cdata><![CDATA[<x>]]></Cdata></ROOT>";

TEST(XMLUtils, CheminsDEnfants) {
    const QDomElement racine = Document(kParametres).documentElement();
    const struct {
        const char* Chemin;
        bool Existe;
        const char* Valeur;  // LireValeurNoeud
        const char* Texte;   // LireTexteAvecDefaut, default "défaut"
    } cas[] = {
        {"A/B", true, "", "premier"},  // the first in document order
        {"A/B/text()", true, "premier", ""},
        {"A/C", true, "", "12a"},  // found under the second A
        {"A/C/@n", true, "7", ""},
        {"A/C/@m", false, "", "défaut"},
        {"Vide", true, "", ""},
        {"Vide/text()", false, "", "défaut"},
        {"Absent", false, "", "défaut"},
        {"./A/./B", true, "", "premier"},
        {".", true, "", ""},
        {"Cdata", true, "", "<x>"},
    };
    // For each path, the existence check and the selected node must agree; LireValeurNoeud gives a
    // value only for text and attribute nodes, while LireTexteAvecDefaut gives an element's text,
    // or the default when nothing is found.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Chemin);
        const QString chemin = QString::fromLatin1(c.Chemin);
        EXPECT_EQ(NoeudExiste(racine, chemin), c.Existe);
        EXPECT_EQ(SelectionnerNoeud(racine, chemin).isNull(), !c.Existe);
        EXPECT_EQ(LireValeurNoeud(racine, chemin), QString::fromUtf8(c.Valeur));
        EXPECT_EQ(LireTexteAvecDefaut(racine, chemin, QStringLiteral("défaut")), QString::fromUtf8(c.Texte));
    }
    // LireTexteNoeud keeps the leading space, even though the integer reader accepts " 12" as 12.
    EXPECT_EQ(LireTexteNoeud(SelectionnerNoeud(racine, QStringLiteral("Entier"))), QStringLiteral(" 12"));
}

TEST(XMLUtils, CheminsRefuses) {
    const QDomElement racine = Document(kParametres).documentElement();
    // Each string uses syntax the helpers do not support: absolute, descendant or parent steps,
    // wildcards, predicates, unions, functions, steps after text() or an attribute, an empty
    // attribute name, a leading digit, or a space.
    for (const char* chemin :
         {"", "/ROOT", "A//B", "..", "A/*", "A[1]", "text()/A", "@n/A", "A/B|C", "count(A)", "A/@", "1A", "A/ B"}) {
        SCOPED_TRACE(chemin);
        EXPECT_THROW(NoeudExiste(racine, QString::fromLatin1(chemin)), EXMLChemin);
    }
    try {
        SelectionnerNoeud(racine, QStringLiteral("A//B"));
    } catch (const EXMLChemin& e) {
        // The message quotes the path exactly as it was given.
        EXPECT_EQ(e.Message(), QStringLiteral("Chemin XML non pris en charge : \"A//B\""));
    }
}

TEST(XMLUtils, EntiersEtBooleens) {
    const QDomElement racine = Document(kParametres).documentElement();
    const struct {
        const char* Chemin;
        qint32 Entier;
        bool Booleen;
    } cas[] = {
        {"Entier", 12, false}, {"A/C", -1, false}, {"Vide", -1, true},   {"Absent", -1, true},
        {"Booleen", -1, true}, {"Un", 1, false},   {"A/C/@n", -1, true},  // an attribute has no text child
    };
    // The default comes back only when there is no text, as with Vide, Absent and the attribute;
    // "12a" is not an integer, and text such as "1" or " 12" reads as boolean false, while "TRUE"
    // gives true.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Chemin);
        EXPECT_EQ(LireEntierAvecDefaut(racine, QString::fromLatin1(c.Chemin), -1), c.Entier);
        EXPECT_EQ(LireBooleenAvecDefaut(racine, QString::fromLatin1(c.Chemin), true), c.Booleen);
    }
}

TEST(XMLUtils, AjoutDElements) {
    QDomDocument document = Document("<ROOT/>");
    QDomElement racine = document.documentElement();
    // An empty value adds no text child, so the element is written as <Vide/>.
    const QDomElement vide = AjouterElement(racine, QStringLiteral("Vide"), QString());
    EXPECT_FALSE(vide.hasChildNodes());
    const QDomElement groupe = AjouterElement(racine, QStringLiteral("Groupe"), QStringLiteral("é<&>"));
    AjouterElementBooleen(groupe, QStringLiteral("Actif"), true);
    AjouterElementEntier(groupe, QStringLiteral("Port"), -49600);
    EXPECT_EQ(racine.lastChild().toElement().tagName(), QStringLiteral("Groupe"));
    EXPECT_EQ(LireTexteAvecDefaut(racine, QStringLiteral("Groupe"), QString()), QStringLiteral("é<&>"));
    EXPECT_TRUE(LireBooleenAvecDefaut(racine, QStringLiteral("Groupe/Actif"), false));
    EXPECT_EQ(LireEntierAvecDefaut(racine, QStringLiteral("Groupe/Port"), 0), -49600);
    // toString(-1) writes without indentation; < and & are escaped while > is left as it is, and
    // the boolean is stored as "true".
    EXPECT_EQ(document.toString(-1), QStringLiteral("<ROOT><Vide/><Groupe>é&lt;&amp;>"
                                                    "<Actif>true</Actif><Port>-49600</Port></Groupe></ROOT>"));
}

}  // namespace

// A refused document says why in French, with where: the text ends up in the
// journals' French lines.
TEST(XMLUtils, CausesDeRefusEnFrancais) {
    const struct {
        const char* Nom;
        QByteArray Contenu;
        const char* Erreur;
    } cas[] = {
        {"tronqué", "<?xml version=\"1.0\"?>\n<ROOT><A>1</A>", "fin prématurée du document (ligne 2, colonne 14)"},
        {"vide", "", "fin prématurée du document (ligne 1, colonne 0)"},
        {"mal formé", "<ROOT><A>1</B></ROOT>", "document XML mal formé (ligne 1, colonne 14)"},
        {"type de document", "<!DOCTYPE ROOT><ROOT/>", "déclaration de type de document (ligne 1, colonne 15)"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        QDomDocument document;
        QString erreur;
        EXPECT_FALSE(LireDocumentXML(c.Contenu, document, erreur));
        EXPECT_EQ(erreur.toStdString(), c.Erreur);
        // A failed read leaves the document null, so a caller never gets a partial tree.
        EXPECT_TRUE(document.isNull());
    }
}
