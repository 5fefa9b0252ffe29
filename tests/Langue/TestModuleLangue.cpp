// The tests run in their order: first without any module beside the
// program, then with the module and "Config.lng" that the build makes.

#include "Cadre/Traduction/AnalyseChaines.h"
#include "Cadre/Traduction/DictionnaireTraductions.h"
#include "Objets/Outils/RepertoireApplication.h"
#include "Plateforme/Rtl/Ansi.h"

#include "Restauration.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

const QString kDossierModule = QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE);
const QString kRefus = QStringLiteral("Installation incorrecte : impossible de charger le module de ressources.");

bool Copier(const QString& nom, const QString& dossier) {
    QFile::remove(dossier + nom);
    return QFile::copy(kDossierModule + u'/' + nom, dossier + nom);
}

// The relay started with the given program folder and no display; its exit
// code and error output.
std::pair<int, QString> LancerRelais(const QString& dossier) {
    QProcess relais;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVO_REPERTOIRE_PROGRAMME"), dossier);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    relais.setProcessEnvironment(env);
    relais.start(QStringLiteral(ORVO_PROGRAMME_RELAIS), {});
    if (!relais.waitForFinished(60000)) {
        relais.kill();
        relais.waitForFinished(5000);
        return {-1, {}};
    }
    return {relais.exitCode(), QString::fromUtf8(relais.readAllStandardError()).trimmed()};
}

TEST(ModuleLangue, DemarrageRefuseSansModule) {
    // In a test process started afresh: a module that a test loaded stays
    // loaded in this one, so a repeated run would find it.
    const TValeurEnPlace<std::string> style(::testing::GTEST_FLAG(death_test_style), "threadsafe");
    EXPECT_EXIT(
        {
            try {
                VerifierModuleDeRessources();
            } catch (const EInstallationIncorrecte& e) {
                std::_Exit(e.Message() == kRefus ? 0 : 2);
            }
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "");

    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString programme = dossier.filePath(QStringLiteral("programme")) + u'/';
    ASSERT_TRUE(QDir().mkpath(programme));
    EXPECT_EQ(LancerRelais(programme), std::make_pair(1, kRefus));
    // A "Config.lng" naming a module outside the folder is refused all the same.
    QFile config(programme + QStringLiteral("Config.lng"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("Defaut=../fr.rcc\r\n");
    config.close();
    ASSERT_TRUE(Copier(QStringLiteral("fr.rcc"), dossier.path() + u'/'));
    EXPECT_EQ(LancerRelais(programme), std::make_pair(1, kRefus));

    ASSERT_TRUE(Copier(QStringLiteral("fr.rcc"), programme));
    ASSERT_TRUE(Copier(QStringLiteral("Config.lng"), programme));
    // Accepted: started without parameters and without display, the relay
    // then says that its window mode needs one.
    const std::pair<int, QString> lance = LancerRelais(programme);
    EXPECT_EQ(lance.first, 2);
    EXPECT_TRUE(lance.second.contains(QStringLiteral("mode fenêtré"))) << lance.second.toStdString();
}

TEST(ModuleLangue, ChaqueChaineDuProgrammeATexte) {
    ASSERT_TRUE(Copier(QStringLiteral("fr.rcc"), RepertoireApplication()));
    ASSERT_TRUE(Copier(QStringLiteral("Config.lng"), RepertoireApplication()));
    TChangementDeLangue::Reinitialiser();
    ASSERT_NE(TChangementDeLangue::ModuleDuProgramme(), kModuleProgramme);
    EXPECT_NO_THROW(VerifierModuleDeRessources());

    const Ref<IDictionnaireTraductions> dictionnaire = TSingletonDictionnaireTraductions::GetDictionnaire();
    ASSERT_TRUE(dictionnaire);
    const QString drc = AnsiVersTexte(LireRessourceProgramme(QStringLiteral("DRC")));
    const QRegularExpression define(QStringLiteral("^#define (\\S+) (\\d{5})\r$"),
                                    QRegularExpression::MultilineOption);
    int nombre = 0;
    for (auto it = define.globalMatch(drc); it.hasNext(); ++nombre) {
        const auto m = it.next();
        SCOPED_TRACE(m.captured(1).toStdString());
        EXPECT_FALSE(dictionnaire->Traduire(m.captured(1)).isEmpty());
        EXPECT_EQ(dictionnaire->TraduireRessource(m.captured(2).toInt(), kModuleProgramme),
                  dictionnaire->Traduire(m.captured(1)));
    }
    EXPECT_GT(nombre, 0);
    // The program's lookups go through the dictionary.
    EXPECT_EQ(DictionnaireTraductions_RS_InstallationIncorrecte.Texte(), kRefus);
    EXPECT_EQ(ChangementDeLangue_RS_LocaleModuleDeRessources.Texte(), QStringLiteral("1036"));
}

}  // namespace
