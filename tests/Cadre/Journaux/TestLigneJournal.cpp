/*
 * Tests the line format of the HTML journal. EchapperChampJournal escapes one field for a
 * double-quoted script string. LigneEvenementJournal writes seven fields as one SCRIPT call on one
 * line. PageJournal is the header written before those lines.
 */
#include "Cadre/Journaux/LigneJournal.h"
#include "Cadre/Journaux/PageJournal.h"

#include <gtest/gtest.h>

namespace {

TEST(LigneJournal, EchappementDesChamps) {
    const struct {
        QString Texte;
        const char* Echappe;
    } cas[] = {
        {QStringLiteral("simple é"), "simple é"},
        {QStringLiteral("a\\b"), "a\\\\b"},
        {QStringLiteral("l1\r\nl2"), "l1\\nl2"},
        {QStringLiteral("\"x\" 'y'"), "\\\"x\\\" \\'y\\'"},
        {QStringLiteral("</SCRIPT><SCRIPT>alert(1)</SCRIPT>"),
         "\\u003C/SCRIPT\\u003E\\u003CSCRIPT\\u003Ealert(1)\\u003C/SCRIPT\\u003E"},
        {QStringLiteral("a&b"), "a\\u0026b"},
        {QStringLiteral("\n\r\t") + QChar(0) + QChar(0x7F), "\\u000A\\u000D\\u0009\\u0000\\u007F"},
        {QString(QChar(0x2028)) + QChar(0x2029), "\\u2028\\u2029"},
        {QString(QChar(0xD800)) + u'x' + QChar(0xDC00), "\\uD800x\\uDC00"},
        {QStringLiteral("😀"), "😀"},  // a whole pair stays
    };
    for (const auto& c : cas) EXPECT_EQ(EchapperChampJournal(c.Texte), QString::fromUtf8(c.Echappe)) << c.Echappe;
}

TEST(LigneJournal, UneLigneParEvenement) {
    const QString ligne =
        LigneEvenementJournal({QStringLiteral("12"), QStringLiteral("Sécurité"), QStringLiteral("Informations"),
                               QStringLiteral("Blacklistage"), QStringLiteral("a\r\nb"), QStringLiteral("25/04/2012"),
                               QStringLiteral("10:00:00:5")});
    // The seven fields go in the given order, each quoted and escaped, and the time passes as
    // given.
    EXPECT_EQ(ligne, QStringLiteral("<SCRIPT>AjouterEvenement (\"12\", \"Sécurité\", \"Informations\", "
                                    "\"Blacklistage\", \"a\\nb\", \"25/04/2012\", \"10:00:00:5\");</SCRIPT>"));
}

TEST(LigneJournal, PageDuJournal) {
    const QString& page = PageJournal();
    // The page opens with a byte order mark and holds no CR or LF, so it counts as one line of the
    // file.
    EXPECT_TRUE(page.startsWith(QChar(0xFEFF)));
    EXPECT_FALSE(page.contains(u'\n'));
    EXPECT_FALSE(page.contains(u'\r'));
    // Event lines follow it: the body stays open.
    EXPECT_FALSE(page.contains(QStringLiteral("</BODY>"), Qt::CaseInsensitive));
    EXPECT_FALSE(page.contains(QStringLiteral("</HTML>"), Qt::CaseInsensitive));
    // The function that each event line calls.
    EXPECT_TRUE(page.contains(QStringLiteral("function AjouterEvenement(")));
}

}  // namespace
