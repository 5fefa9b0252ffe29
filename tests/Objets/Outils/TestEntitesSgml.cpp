/*
 * Tests the entity tables. TEntitesSgml and TEntitesXml encode single characters and swap named
 * and numeric references in both directions, and DecoderEntitesXml decodes whole texts. Malformed
 * references raise EConvertError with a message that gives the entity, the text and the one-based
 * position of its '&'.
 */
#include "Objets/Outils/EntitesSgml.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

QString T(const char16_t* s) { return QString::fromUtf16(s); }

TEST(EntitesSgml, EntityOfACharacter) {
    const TEntitesSgml sgml;
    const TEntitesXml xml;
    EXPECT_EQ(sgml.EntiteDuCaractere(u'&'), QStringLiteral("&amp;"));
    EXPECT_EQ(sgml.EntiteDuCaractere(u'"'), QStringLiteral("&quot;"));
    // SGML has no name for the apostrophe and writes its decimal code, while XML names it.
    // Characters without a name get their decimal code.
    EXPECT_EQ(sgml.EntiteDuCaractere(u'\''), QStringLiteral("&#39;"));
    EXPECT_EQ(xml.EntiteDuCaractere(u'\''), QStringLiteral("&apos;"));
    EXPECT_EQ(xml.EntiteDuCaractere(u'é'), QStringLiteral("&#233;"));
}

TEST(EntitesSgml, NamesToCodesAndBack) {
    const TEntitesXml xml;
    const TEntitesSgml sgml;
    EXPECT_EQ(xml.RemplacerNomsEntitesParCodes(QStringLiteral("a &lt; b &amp;&#233;&apos;;")),
              QStringLiteral("a &#60; b &#38;&#233;&#39;;"));
    // Leading zeros are accepted (&#0062; becomes &gt;), and codes that have no name stay numeric.
    EXPECT_EQ(xml.RemplacerCodesEntitesParNoms(QStringLiteral("x&#38;&#233;&#39;&#0062;y")),
              QStringLiteral("x&amp;&#233;&apos;&gt;y"));
    // The SGML table keeps &#39; because it has no name for that character.
    EXPECT_EQ(sgml.RemplacerCodesEntitesParNoms(QStringLiteral("&#39;")), QStringLiteral("&#39;"));
    EXPECT_EQ(xml.RemplacerNomsEntitesParCodes(QString()), QString());
    // In this direction a '&' that starts no reference is left alone, whereas the names-to-codes
    // direction raises on it.
    EXPECT_EQ(xml.RemplacerCodesEntitesParNoms(QStringLiteral("a & b")), QStringLiteral("a & b"));
}

TEST(EntitesSgml, MalformedEntitiesRaiseWithTextAndPosition) {
    const TEntitesXml xml;
    // Names are case-sensitive, so &AMP; is unknown. Numeric references must be decimal, non-empty
    // and non-negative, and a code as large as 70000 fails.
    const struct {
        bool NomsVersCodes;
        const char16_t* Texte;
        const char16_t* Message;
    } cas[] = {
        {true, u"x &nbsp; y", u"L'entité '&nbsp;' est inconnue"},
        {true, u"x &AMP;", u"L'entité '&AMP;' est inconnue"},
        {true, u"x &#70000;", u"L'entité '&#70000;' est invalide, chaîne 'x &#70000;', position 3"},
        {true, u"&#x41;", u"L'entité '&#x41;' est invalide, chaîne '&#x41;', position 1"},
        {true, u"&#;", u"L'entité '&#;' est invalide, chaîne '&#;', position 1"},
        {true, u"a & b", u"Une entité n'est pas terminée dans la chaîne 'a & b' à la position 3"},
        {false, u"ab&#12", u"Une entité n'est pas terminée dans la chaîne 'ab&#12' à la position 3"},
        {false, u"&#-1;", u"L'entité '&#-1;' est invalide, chaîne '&#-1;', position 1"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(T(c.Texte).toStdString());
        try {
            c.NomsVersCodes ? xml.RemplacerNomsEntitesParCodes(T(c.Texte))
                            : xml.RemplacerCodesEntitesParNoms(T(c.Texte));
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), T(c.Message));
        }
    }
}

TEST(EntitesSgml, Decoding) {
    const TEntitesXml xml;
    // &amp;amp; is decoded once, giving &amp;. With GarderAscii, ASCII references stay as written
    // except &#38;, which becomes its name, and the other references are decoded. &#0; and
    // &#65535; yield those exact code units.
    const struct {
        QString Texte;
        bool GarderAscii;
        QString Attendu;
    } cas[] = {
        {T(u"&lt;a&gt; &amp;amp; &#233;&#8364;"), false, T(u"<a> &amp; é€")},
        {T(u"&amp; &#233; &#65; &#38;"), true, T(u"&amp; é &#65; &amp;")},
        {T(u"&#65;&#0;&#65535;"), false, QStringLiteral("A") + QChar(0) + QChar(0xFFFF)},
        {T(u"sans entité"), true, T(u"sans entité")},
        {QString(), false, QString()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Texte.toStdString());
        EXPECT_EQ(DecoderEntitesXml(c.Texte, xml, c.GarderAscii), c.Attendu);
    }
    EXPECT_THROW(DecoderEntitesXml(QStringLiteral("&nbsp;"), xml), EConvertError);
}

TEST(EntitesSgml, EncodingEveryCharacterThenDecodingGivesTheTextBack) {
    const TEntitesXml xml;
    const QString texte = T(u"<a href=\"x\">l'été & co</a> \u20AC\U0001D11E");
    QString code;
    // Each UTF-16 unit is encoded on its own, so the two surrogates of U+1D11E become two
    // references that decoding joins again.
    for (QChar c : texte) code += xml.EntiteDuCaractere(c);
    EXPECT_EQ(DecoderEntitesXml(code, xml), texte);
    // Keeping ASCII gives back the names of the table and the other ASCII references.
    EXPECT_EQ(DecoderEntitesXml(code, xml, true).left(24), QStringLiteral("&lt;&#97;&#32;&#104;&#11"));
}

}  // namespace
