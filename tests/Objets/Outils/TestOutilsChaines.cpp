/*
 * Checks the string helpers: line-break conversion, cutting a string at its first separator, ASCII
 * digit and membership tests, and capping a name at 64 characters.
 */
#include "Objets/Outils/OutilsChaines.h"

#include <gtest/gtest.h>

namespace {

TEST(OutilsChaines, LineBreaks) {
    // \r, \n and \r\n each count as one break. "\n\r" counts as two, so d is followed by an empty
    // line, and the trailing "\r\r" is also two breaks.
    const QString texte = QStringLiteral("a\rb\nc\r\nd\n\re\r\r");
    // Mode 0 writes CRLF, mode 1 LF and mode 2 CR; modes 3 and -1 return the text unchanged.
    const struct {
        int Mode;
        QString Attendu;
    } cas[] = {
        {0, QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\ne\r\n\r\n")},
        {1, QStringLiteral("a\nb\nc\nd\n\ne\n\n")},
        {2, QStringLiteral("a\rb\rc\rd\r\re\r\r")},
        {3, texte},
        {-1, texte},
    };
    for (const auto& c : cas) EXPECT_EQ(ConvertirFinsDeLigne(texte, c.Mode), c.Attendu) << "mode " << c.Mode;
    EXPECT_EQ(ConvertirFinsDeLigne(QString(), 0), QString());
}

TEST(OutilsChaines, CuttingAtASeparator) {
    const struct {
        QString Chaine, Separateur, Partie, Reste;
    } cas[] = {
        {QStringLiteral("a,b,c"), QStringLiteral(","), QStringLiteral("a"), QStringLiteral("b,c")},
        {QStringLiteral("abc"), QStringLiteral(","), QStringLiteral("abc"), QString()},
        {QString(), QStringLiteral(","), QString(), QString()},
        {QStringLiteral(",x"), QStringLiteral(","), QString(), QStringLiteral("x")},
        {QStringLiteral("x,"), QStringLiteral(","), QStringLiteral("x"), QString()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Chaine.toStdString());
        // partie starts as "?" so each row proves it is overwritten, even when the result is
        // empty. Without the separator the whole string goes to partie and the remainder is empty.
        QString chaine = c.Chaine, partie = QStringLiteral("?");
        ExtraireAvantSeparateur(chaine, c.Separateur[0], partie);
        EXPECT_EQ(partie, c.Partie);
        EXPECT_EQ(chaine, c.Reste);
    }

    const struct {
        QString Chaine, Separateur, Partie, Reste;
    } casChaine[] = {
        {QStringLiteral("a::b::c"), QStringLiteral("::"), QStringLiteral("a"), QStringLiteral("b::c")},
        {QStringLiteral("a:b"), QStringLiteral("::"), QStringLiteral("a:b"), QString()},
        {QStringLiteral("ab"), QString(), QStringLiteral("ab"), QString()},
    };
    for (const auto& c : casChaine) {
        SCOPED_TRACE(c.Chaine.toStdString());
        QString chaine = c.Chaine, partie;
        // A multi-character separator must match whole, so "a:b" is not cut at "::". An empty
        // separator leaves the string uncut.
        ExtraireAvantSeparateurChaine(chaine, c.Separateur, partie);
        EXPECT_EQ(partie, c.Partie);
        EXPECT_EQ(chaine, c.Reste);
    }
}

TEST(OutilsChaines, CharacterTests) {
    for (QChar c : QStringLiteral("0123456789")) EXPECT_TRUE(EstChiffre(c));
    // Only the ASCII digits count. The neighbours '/' and ':' are rejected, as are Arabic-Indic
    // three and superscript two.
    for (QChar c : QStringLiteral("/:a٣²")) EXPECT_FALSE(EstChiffre(c)) << int(c.unicode());
    EXPECT_TRUE(CaractereDansChaine(u'b', QStringLiteral("abc")));
    // The search is case-sensitive and finds nothing in an empty string.
    EXPECT_FALSE(CaractereDansChaine(u'B', QStringLiteral("abc")));
    EXPECT_FALSE(CaractereDansChaine(u'a', QString()));
}

TEST(OutilsChaines, ANameIsCutAt64Characters) {
    const QString n64(64, u'n');
    EXPECT_EQ(NomBorne(QString()), QString());
    EXPECT_EQ(NomBorne(n64), n64);
    // Up to 64 characters pass unchanged. Longer names keep their first 64 characters followed by
    // an ellipsis.
    EXPECT_EQ(NomBorne(n64 + u'x'), n64 + u'…');
}

}  // namespace
