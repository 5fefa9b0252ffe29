/*
 * Tests how the resource module is chosen from Config.lng text. Lines end in CRLF, and keys are
 * "Defaut", a language such as "fr", a language and country such as "it-IT", or empty.
 * ChercherModuleDeRessources returns the folder joined with the name from the first line that fits
 * the locale's candidates. With the presence check, it passes over lines whose file is absent,
 * unless CheminMiseAJour is given. It throws EConfigLngIncorrect when no line fits, and passes
 * over names that leave the folder.
 */
#include "Cadre/Traduction/ConfigLng.h"

#include "Cadre/FichiersEssai.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CasConfigLng {
    const char* nom;
    QString contenu;
    std::optional<QLocale> locale;
    bool verifPresence;
    QString attendu;  // the module's name; "!" when "Fichier Config.lng incorrect" is raised
};

class ConfigLng : public ::testing::Test {
protected:
    // Creates fr.rcc and it.rcc for the presence check. FRepertoire ends with a slash because the
    // expected result is FRepertoire plus the name.
    void SetUp() override {
        ASSERT_TRUE(FDossier.isValid());
        FRepertoire = FDossier.path() + u'/';
        EcrireFichier(FRepertoire + QStringLiteral("fr.rcc"));
        EcrireFichier(FRepertoire + QStringLiteral("it.rcc"));
    }
    QTemporaryDir FDossier;
    QString FRepertoire;
};

TEST_F(ConfigLng, ChoixDuModule) {
    const QLocale italien(QLocale::Italian, QLocale::Italy);
    const QLocale belge(QLocale::French, QLocale::Belgium);
    // Defaut fits any locale, so a Defaut line before a language line wins. Without a locale only
    // Defaut and the empty key fit, and keys are case-sensitive. A lone LF keeps "Commentaire" and
    // Defaut on one line, so nothing fits. The ".." line is passed over and the next line chosen,
    // while an absolute path or an empty name leaves nothing to choose. Empty text returns an
    // empty string without throwing.
    const CasConfigLng cas[] = {
        {"Defaut seul, au démarrage", "Defaut=fr.rcc\r\n", std::nullopt, true, "fr.rcc"},
        {"Defaut seul, pour une locale", "Defaut=fr.rcc", italien, true, "fr.rcc"},
        {"langue et pays d'abord", "it-IT=it.rcc\r\nDefaut=fr.rcc\r\n", italien, true, "it.rcc"},
        {"langue seule", "Defaut=fr.rcc\r\nfr=fr.rcc\r\n", belge, true, "fr.rcc"},
        {"la première ligne qui convient gagne", "Defaut=fr.rcc\r\nit=it.rcc\r\n", italien, true, "fr.rcc"},
        {"clés de langue seules au démarrage", "fr=fr.rcc\r\nit-IT=it.rcc\r\n", std::nullopt, true, "!"},
        {"clé vide au démarrage", "=it.rcc\r\nDefaut=fr.rcc\r\n", std::nullopt, true, "it.rcc"},
        {"casse des clés", "defaut=it.rcc\r\nDefaut=fr.rcc\r\n", std::nullopt, true, "fr.rcc"},
        {"fichier absent sauté", "Defaut=absent.rcc\r\nDefaut=fr.rcc\r\n", std::nullopt, true, "fr.rcc"},
        {"fichier absent sans vérification", "Defaut=absent.rcc\r\n", std::nullopt, false, "absent.rcc"},
        {"fichier absent, mis à jour", "Defaut=absent.rcc\r\nCheminMiseAJour=http://127.0.0.1/l/\r\n", std::nullopt,
         true, "absent.rcc"},
        {"module absent", "Defaut=absent.rcc\r\n", std::nullopt, true, "!"},
        {"LF seul ne sépare pas les lignes", "Commentaire\nDefaut=fr.rcc\r\n", std::nullopt, true, "!"},
        {"hors du dossier : ..", "Defaut=../fr.rcc\r\nDefaut=fr.rcc\r\n", std::nullopt, false, "fr.rcc"},
        {"hors du dossier : chemin absolu", "Defaut=/etc/passwd\r\n", std::nullopt, false, "!"},
        {"hors du dossier : sous-dossier puis ..", "Defaut=a/../../x.rcc\r\n", std::nullopt, false, "!"},
        {"nom vide", "Defaut=\r\n", std::nullopt, false, "!"},
        {"texte vide", "", std::nullopt, true, ""},
    };
    for (const CasConfigLng& c : cas) {
        SCOPED_TRACE(c.nom);
        const TypeCandidatsLocale candidats = CandidatsLocale(c.locale);
        if (c.attendu == u"!") {
            try {
                ChercherModuleDeRessources(c.contenu, candidats, c.verifPresence, FRepertoire);
                ADD_FAILURE() << "pas d'exception";
            } catch (const EConfigLngIncorrect& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Fichier Config.lng incorrect"));
            }
        } else {
            // An empty expectation means a null QString, not FRepertoire alone.
            EXPECT_EQ(ChercherModuleDeRessources(c.contenu, candidats, c.verifPresence, FRepertoire),
                      c.attendu.isEmpty() ? QString() : FRepertoire + c.attendu);
        }
    }
}

TEST(ConfigLngCles, CandidatsDUneLocale) {
    const TypeCandidatsLocale c = CandidatsLocale(QLocale(QLocale::French, QLocale::Belgium));
    EXPECT_EQ(c.Langue, QStringLiteral("fr"));
    // Language and country are joined with a hyphen, as the Config.lng keys are written.
    EXPECT_EQ(c.LangueEtPays, QStringLiteral("fr-BE"));
    // Without a locale both candidates are empty, which is why only Defaut and the empty key fit
    // at startup.
    EXPECT_TRUE(CandidatsLocale(std::nullopt).Langue.isEmpty());
}

TEST(ConfigLngCles, EmplacementDeMiseAJourEtMenuJamaisEnPremiereLigne) {
    const QString chemin = QStringLiteral("http://u:p@127.0.0.1:8080/langues/");
    // CheminMiseAJour and MenuChangementDeLangue are read only from lines after the first, and a
    // last line without CRLF still counts.
    EXPECT_EQ(CheminMiseAJourConfigLng("Defaut=fr.rcc\r\nCheminMiseAJour=" + chemin + "\r\nfr=fr.rcc"), chemin);
    EXPECT_EQ(CheminMiseAJourConfigLng("Defaut=fr.rcc\r\nCheminMiseAJour=" + chemin), chemin);
    EXPECT_TRUE(CheminMiseAJourConfigLng("CheminMiseAJour=" + chemin + "\r\nDefaut=fr.rcc").isEmpty());
    EXPECT_TRUE(MenuChangementDeLangueConfigLng("Defaut=fr.rcc\r\nMenuChangementDeLangue=Visible\r\n"));
    EXPECT_FALSE(MenuChangementDeLangueConfigLng("MenuChangementDeLangue=Visible\r\nDefaut=fr.rcc"));
    // Only the value Visible turns the menu on.
    EXPECT_FALSE(MenuChangementDeLangueConfigLng("Defaut=fr.rcc\r\nMenuChangementDeLangue=Cache"));
}

TEST(ConfigLngCles, TexteEnPageDeCodeAnsi) {
    // Bytes that are not valid UTF-8 are decoded in an ANSI code page, so the file name keeps its
    // accented letter.
    EXPECT_EQ(DecoderConfigLng(QByteArray("Defaut=fran\xE7" "ais.rcc")), QStringLiteral("Defaut=français.rcc"));
}

}  // namespace
