/*
 * Tests the loaders of translation tables. ChargerChaines reads <chaine cle="..."> elements, and
 * AnalyserDRC reads #define ids and a STRINGTABLE block into a TTableTraductions under a module.
 * ExtraireValeurDRC reads one quoted value and moves a position past it. Keys are compared without
 * regard to case, and the first occurrence of a key wins. Entities and backslash escapes are
 * decoded, and line ends become CRLF. Malformed input is dropped rather than reported.
 */
#include "Cadre/Traduction/AnalyseChaines.h"

#include <gtest/gtest.h>

namespace {

TEST(AnalyseChaines, ChainesPremiereOccurrenceEntitesEtFinsDeLigne) {
    TTableTraductions table;
    ChargerChaines(QStringLiteral("<chaines>\r\n"
                                  "<chaine cle=\"U_RS_A\">Premier &amp; &#233;l&lt;u&gt;</chaine>\r\n"
                                  "<chaine cle=\"u_rs_a\">Second</chaine>\n"
                                  "<chaine cle=\"U_RS_&quot;B\">ligne 1\nligne 2\rligne 3\r\nfin</chaine>"),
                   table);
    // The second key differs from the first only in case, so it is ignored and the table keeps two
    // articles.
    ASSERT_EQ(table.NombreArticles(), 2);
    EXPECT_EQ(table.ChercherTraduction(QStringLiteral("U_RS_A"))->FValeur, QStringLiteral("Premier & él<u>"));
    // LF, CR and CRLF inside a value all come out as CRLF.
    EXPECT_EQ(table.ChercherTraduction(QStringLiteral("U_RS_\"B"))->FValeur,
              QStringLiteral("ligne 1\r\nligne 2\r\nligne 3\r\nfin"));
}

TEST(AnalyseChaines, ChainesIncompletesOuEntitesInvalides) {
    const struct {
        const char* nom;
        QString texte;
        qsizetype nombre;
    } cas[] = {
        {"sans </chaine>", "<chaine cle=\"A\">a</chaine><chaine cle=\"B\">b", 1},
        {"sans \">", "<chaine cle=\"A\">a</chaine><chaine cle=\"B>b</chaine>", 1},
        {"entité inconnue", "<chaine cle=\"A\">&zz;</chaine><chaine cle=\"B\">b</chaine>", 1},
        {"entité non terminée", "<chaine cle=\"A\">&amp</chaine><chaine cle=\"B\">b</chaine>", 1},
        {"rien", "", 0},
    };
    // Each text holds one faulty element among two, and only one article results. Empty text gives
    // none.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TTableTraductions table;
        ChargerChaines(c.texte, table);
        EXPECT_EQ(table.NombreArticles(), c.nombre);
    }
}

// There are five ids but four table lines. U_RS_SansId has a non-numeric id and no table line, and
// U_RS_Courte shows that short ids are accepted.
const QString kDrc = QStringLiteral(
    "/* commentaire */\r\n"
    "#define U_RS_Connue 65535\r\n"
    "#define U_RS_Inconnue 65534\r\n"
    "#define U_RS_Echappee 65533\r\n"
    "#define U_RS_Courte 12\r\n"
    "#define U_RS_SansId x\r\n"
    "STRINGTABLE\r\nBEGIN\r\n"
    "\tU_RS_Connue,\t\"texte du code\"\r\n"
    "\tU_RS_Inconnue,\t\"texte du programme\"\r\n"
    "\tU_RS_Echappee,\t\"dit \\\"oui\\\"\\r\\nfin \\\\ \\x\"\r\n"
    "\tU_RS_Courte,\t\"courte\"\r\n"
    "END\r\n");

TEST(AnalyseChaines, DrcDonneIdsEtTextesDuProgramme) {
    TTableTraductions table;
    table.CreerTraduction(QStringLiteral("u_rs_connue"), 0, QStringLiteral("traduction"), 0);
    AnalyserDRC(kDrc, table, kModuleProgramme);
    // Known: keeps its translation, takes the id; matched without regard to case.
    const TTraduction* connue = table.ChercherTraduction(65535, kModuleProgramme);
    ASSERT_NE(connue, nullptr);
    EXPECT_EQ(connue->FValeur, QStringLiteral("traduction"));
    EXPECT_EQ(table.ChercherTraduction(65534, kModuleProgramme)->FValeur, QStringLiteral("texte du programme"));
    EXPECT_EQ(table.ChercherTraduction(65533, kModuleProgramme)->FValeur, QStringLiteral("dit \"oui\"\r\nfin \\ x"));
    EXPECT_EQ(table.ChercherTraduction(12, kModuleProgramme)->FValeur, QStringLiteral("courte"));
    EXPECT_EQ(table.ChercherTraduction(QStringLiteral("U_RS_SansId")), nullptr);
    // Four articles: three new, plus the one created beforehand, which took its id from the file.
    EXPECT_EQ(table.NombreArticles(), 4);
}

TEST(AnalyseChaines, ModificationDUnIdOublieLAncienneCle) {
    TTableTraductions table;
    ASSERT_TRUE(table.CreerTraduction(QStringLiteral("A"), 7, QStringLiteral("a"), 2));
    // The key "a" matches "A" without regard to case, so the creation is refused.
    EXPECT_FALSE(table.CreerTraduction(QStringLiteral("a"), 8, QStringLiteral("b"), 2));
    table.ModifierTraduction(*table.ChercherTraduction(QStringLiteral("A")), 9, 2);
    EXPECT_EQ(table.ChercherTraduction(7, 2), nullptr);
    // After the change of id the article is found under 9 only; the lookup by 7 is gone.
    EXPECT_EQ(table.ChercherTraduction(9, 2)->FValeur, QStringLiteral("a"));
}

TEST(AnalyseChaines, DrcTronqueOuLigneNonFermee) {
    qsizetype position = 0;
    EXPECT_TRUE(ExtraireValeurDRC(QStringLiteral("A"), QStringLiteral("\tA,\t\"non fermée"), position).isEmpty());
    // An unclosed quote gives an empty value and leaves the position unchanged.
    EXPECT_EQ(position, 0);
    TTableTraductions table;
    AnalyserDRC(QStringLiteral("#define A"), table, kModuleProgramme);
    AnalyserDRC(QStringLiteral("#define A 1"), table, kModuleProgramme);
    // A #define with no id, or with an id but no table line, adds nothing.
    EXPECT_EQ(table.NombreArticles(), 0);
}

}  // namespace
