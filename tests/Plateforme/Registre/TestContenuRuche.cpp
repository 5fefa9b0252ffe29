/*
 * Checks a text form of registry content: values of type sz, dword and multi_sz are written under
 * backslash-separated keys with Ecrire, Texte gives the text, Analyser reads text back, and
 * Valeur, CleExiste and Detruire query and edit. Keys and value names compare without case and
 * drop empty pieces. Each value line holds the name, an equals sign, a type tag, a colon and the
 * data, with awkward characters escaped by percent sequences so the text reads back to the same
 * content. Malformed text is refused.
 */
#include "Plateforme/Registre/ContenuRuche.h"

#include <gtest/gtest.h>

namespace {

// Reads the text back into a fresh content.
TContenuRuche Relu(const TContenuRuche& contenu) {
    TContenuRuche relu;
    // A refused parse fails the test and prints the text that was refused.
    EXPECT_TRUE(relu.Analyser(contenu.Texte())) << contenu.Texte().toStdString();
    return relu;
}

TEST(ContenuRuche, TextFormIsPinned) {
    TContenuRuche contenu;
    contenu.Ecrire(QStringLiteral("Software\\Halvorne\\Razide\\20.0\\Session"), QStringLiteral("NombreBasesMemorisees"),
                   QStringLiteral("5"));
    contenu.Ecrire(QStringLiteral("Software\\Halvorne\\Traces"), QStringLiteral("Reseau"), quint32(3));
    contenu.Ecrire(QStringLiteral("Software\\Halvorne\\Traces"), QStringLiteral("Groupes"),
                   QStringList{QStringLiteral("Base"), QStringLiteral("Réseau")});
    // Keys come out in order of first write, separated by a blank line, and a multi_sz list is
    // joined with commas; non-ASCII characters come out as UTF-8.
    EXPECT_EQ(contenu.Texte(), QByteArray("[Software\\Halvorne\\Razide\\20.0\\Session]\n"
                                          "NombreBasesMemorisees=sz:5\n"
                                          "\n"
                                          "[Software\\Halvorne\\Traces]\n"
                                          "Reseau=dword:3\n"
                                          "Groupes=multi_sz:Base,R\xC3\xA9seau\n"));
}

TEST(ContenuRuche, AwkwardNamesAndDataRoundTrip) {
    const struct {
        QString Cle, Nom;
        TValeurRegistre Valeur;
    } cas[] = {
        {QStringLiteral("A"), QString(), QStringLiteral("valeur par défaut")},
        {QStringLiteral("A"), QStringLiteral("a=b"), QStringLiteral("x=y:z")},
        {QStringLiteral("A"), QStringLiteral(" blancs "), QStringLiteral("  blancs  ")},
        {QStringLiteral("A"), QStringLiteral("[crochet]"), QStringLiteral("[pas une clé]")},
        {QStringLiteral("A"), QStringLiteral(";point-virgule"), QStringLiteral("; pas un commentaire")},
        {QStringLiteral("A"), QStringLiteral("#dièse"), QStringLiteral("100 %")},
        {QStringLiteral("A"), QStringLiteral("lignes"), QStringLiteral("une\nautre\r\n\tfin")},
        {QStringLiteral("A"), QStringLiteral("nul"), QString(QChar(0)) + QStringLiteral("après")},
        {QStringLiteral("A"), QStringLiteral("vide"), QString()},
        {QStringLiteral("A"), QStringLiteral("max"), quint32(0xFFFFFFFFu)},
        {QStringLiteral("A"), QStringLiteral("zéro"), quint32(0)},
        {QStringLiteral("A"), QStringLiteral("liste"),
         QStringList{QStringLiteral("a,b"), QString(), QStringLiteral("%c\n")}},
        {QStringLiteral("A"), QStringLiteral("liste vide"), QStringList()},
        {QStringLiteral("A"), QStringLiteral("un élément vide"), QStringList{QString()}},
        {QStringLiteral("A"), QStringLiteral("deux éléments vides"), QStringList{QString(), QString()}},
        {QStringLiteral("B]\\[C%"), QStringLiteral("n"), QStringLiteral("clé aux crochets")},
    };
    // The rows cover the empty default name, characters that are special in the text form, line
    // breaks, a NUL, an empty value, the dword limits, and lists that differ only in empty
    // elements.
    TContenuRuche contenu;
    for (const auto& c : cas) contenu.Ecrire(c.Cle, c.Nom, c.Valeur);
    // All rows go through one text, so each must come back exactly, and lists with zero, one or
    // two empty elements must stay distinct.
    const TContenuRuche relu = Relu(contenu);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom.toStdString());
        const TValeurRegistre* valeur = relu.Valeur(c.Cle, c.Nom);
        ASSERT_NE(valeur, nullptr);
        EXPECT_EQ(*valeur, c.Valeur);
    }
}

TEST(ContenuRuche, KeysAndNamesIgnoreCaseAndEmptyPieces) {
    TContenuRuche contenu;
    // Leading, trailing and doubled backslashes are dropped, so both writes reach the same key and
    // name.
    contenu.Ecrire(QStringLiteral("\\Software\\\\Halvorne\\"), QStringLiteral("Nom"), QStringLiteral("1"));
    contenu.Ecrire(QStringLiteral("SOFTWARE\\halvorne"), QStringLiteral("NOM"), QStringLiteral("2"));

    const TValeurRegistre* valeur = contenu.Valeur(QStringLiteral("software\\HALVORNE"), QStringLiteral("nom"));
    ASSERT_NE(valeur, nullptr);
    // The later write's data is kept.
    EXPECT_EQ(*valeur, TValeurRegistre(QStringLiteral("2")));
    // One key, one value, spelled as first written.
    EXPECT_EQ(contenu.Texte(), QByteArray("[Software\\Halvorne]\nNom=sz:2\n"));

    // The empty key is the root and exists here.
    EXPECT_TRUE(contenu.CleExiste(QString()));
    EXPECT_TRUE(contenu.CleExiste(QStringLiteral("software")));
    // A key matches whole pieces only, so a prefix of a piece does not.
    EXPECT_FALSE(contenu.CleExiste(QStringLiteral("Soft")));
    EXPECT_FALSE(contenu.CleExiste(QStringLiteral("Software\\Halvorne\\Autre")));
    // Software exists as a parent key but holds no value of its own.
    EXPECT_EQ(contenu.Valeur(QStringLiteral("Software"), QStringLiteral("Nom")), nullptr);
}

TEST(ContenuRuche, DeletingAKeyTakesItsSubtreeOnly) {
    TContenuRuche contenu;
    for (const char* cle : {"A\\B", "A\\B\\C", "A\\BC", "A"})
        contenu.Ecrire(QString::fromLatin1(cle), QStringLiteral("v"), quint32(1));
    // Deleting matches without case and takes A\B with A\B\C; A\BC only shares a prefix and stays,
    // as does the parent A.
    EXPECT_TRUE(contenu.Detruire(QStringLiteral("a\\b")));
    EXPECT_FALSE(contenu.CleExiste(QStringLiteral("A\\B")));
    EXPECT_FALSE(contenu.CleExiste(QStringLiteral("A\\B\\C")));
    EXPECT_TRUE(contenu.CleExiste(QStringLiteral("A\\BC")));
    EXPECT_NE(contenu.Valeur(QStringLiteral("A"), QStringLiteral("v")), nullptr);
    // A second delete finds nothing and returns false.
    EXPECT_FALSE(contenu.Detruire(QStringLiteral("A\\B")));
}

TEST(ContenuRuche, HandEditedTextIsRead) {
    TContenuRuche contenu;
    // Comment lines start with ; or #, CRLF ends lines, and blanks around the brackets, the equals
    // sign and the dword number are trimmed, while sz data keeps the blanks after its colon. A
    // second section spelled in another case is the same key, and its later line wins.
    ASSERT_TRUE(contenu.Analyser("; comment\r\n"
                                 "# another\r\n"
                                 "\r\n"
                                 "  [Software\\Halvorne\\Traces]  \r\n"
                                 "Reseau = dword: 4 \r\n"
                                 "Texte =  sz:  garde ses blancs\r\n"
                                 "[software\\halvorne\\traces]\n"
                                 "Reseau=dword:5\n"));
    // Five, from the later section.
    EXPECT_EQ(*contenu.Valeur(QStringLiteral("Software\\Halvorne\\Traces"), QStringLiteral("Reseau")),
              TValeurRegistre(quint32(5)));
    EXPECT_EQ(*contenu.Valeur(QStringLiteral("Software\\Halvorne\\Traces"), QStringLiteral("Texte")),
              TValeurRegistre(QStringLiteral("  garde ses blancs")));
}

TEST(ContenuRuche, MalformedTextIsRefusedAndChangesNothing) {
    // Each text breaks one rule: data before any key, a line without an equals sign, a missing or
    // unknown type, a dword that is not a decimal fitting 32 bits, a broken percent escape,
    // invalid UTF-8 either raw or escaped, and an unclosed bracket.
    const char* cas[] = {
        "Nom=sz:avant toute clé\n",
        "[A]\nsans egal\n",
        "[A]\nNom=sans type\n",
        "[A]\nNom=binaire:00\n",
        "[A]\nNom=dword:12a\n",
        "[A]\nNom=dword:4294967296\n",
        "[A]\nNom=dword:\n",
        "[A]\nNom=dword:-1\n",
        "[A]\nNom=sz:%G1\n",
        "[A]\nNom=sz:fin%4\n",
        "[A]\nNom=multi_sz:a,%\n",
        "[A]\nNom=multi_sz:%,\n",
        "[A]\nNom=sz:\xC3\x28\n",
        "[A]\nNom=sz:%C3%28\n",
        "[A\nNom=sz:x\n",
    };
    for (const char* texte : cas) {
        SCOPED_TRACE(texte);
        TContenuRuche contenu;
        // The guard value written first must survive each refused parse.
        contenu.Ecrire(QStringLiteral("Garde"), QStringLiteral("v"), quint32(7));
        EXPECT_FALSE(contenu.Analyser(QByteArray(texte)));
        EXPECT_NE(contenu.Valeur(QStringLiteral("Garde"), QStringLiteral("v")), nullptr);
    }
}

}  // namespace
