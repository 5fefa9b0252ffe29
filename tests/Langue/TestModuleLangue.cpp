// The tests run in their order: first without any module beside the
// program, then with the module and "Config.lng" that the build makes.

#include "Cadre/Traduction/AnalyseChaines.h"
#include "Cadre/Traduction/DictionnaireTraductions.h"
#include "Objets/Outils/RepertoireApplication.h"
#include "Plateforme/Rtl/Ansi.h"

#include "Restauration.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

const QString kDossierModule = QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE);
const QString kRefus = QStringLiteral("Installation incorrecte : impossible de charger le module de ressources.");

// Each string of the module loaded by the program: its identifier and number.
QList<std::pair<QString, int>> ChainesDuModule() {
    const QString drc = AnsiVersTexte(LireRessourceProgramme(QStringLiteral("DRC")));
    const QRegularExpression define(QStringLiteral("^#define (\\S+) (\\d{5})\r$"),
                                    QRegularExpression::MultilineOption);
    QList<std::pair<QString, int>> chaines;
    for (auto it = define.globalMatch(drc); it.hasNext();) {
        const auto m = it.next();
        chaines.append({m.captured(1), m.captured(2).toInt()});
    }
    return chaines;
}

bool Copier(const QString& nom, const QString& dossier) {
    QFile::remove(dossier + nom);
    return QFile::copy(kDossierModule + u'/' + nom, dossier + nom);
}

// The module beside the test program, loaded as the program's.
bool InstallerModule() {
    if (!Copier(QStringLiteral("fr.rcc"), RepertoireApplication()) ||
        !Copier(QStringLiteral("Config.lng"), RepertoireApplication()))
        return false;
    TChangementDeLangue::Reinitialiser();
    return TChangementDeLangue::ModuleDuProgramme() != kModuleProgramme;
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
    ASSERT_TRUE(InstallerModule());
    EXPECT_NO_THROW(VerifierModuleDeRessources());

    const Ref<IDictionnaireTraductions> dictionnaire = TSingletonDictionnaireTraductions::GetDictionnaire();
    ASSERT_TRUE(dictionnaire);
    const QList<std::pair<QString, int>> chaines = ChainesDuModule();
    for (const auto& [identifiant, numero] : chaines) {
        SCOPED_TRACE(identifiant.toStdString());
        EXPECT_FALSE(dictionnaire->Traduire(identifiant).isEmpty());
        EXPECT_EQ(dictionnaire->TraduireRessource(numero, kModuleProgramme), dictionnaire->Traduire(identifiant));
    }
    EXPECT_FALSE(chaines.isEmpty());
    // The program's lookups go through the dictionary.
    EXPECT_EQ(DictionnaireTraductions_RS_InstallationIncorrecte.Texte(), kRefus);
    EXPECT_EQ(ChangementDeLangue_RS_LocaleModuleDeRessources.Texte(), QStringLiteral("1036"));
}

// The relay installs a systemd unit: no text that speaks of its service
// names another system's.
TEST(ModuleLangue, LesTextesDuServiceDisentServiceSysteme) {
    ASSERT_TRUE(InstallerModule());
    const Ref<IDictionnaireTraductions> dictionnaire = TSingletonDictionnaireTraductions::GetDictionnaire();
    ASSERT_TRUE(dictionnaire);
    for (const auto& chaine : ChainesDuModule()) {
        const QString texte = dictionnaire->Traduire(chaine.first);
        if (texte.contains(QStringLiteral("service"), Qt::CaseInsensitive)) {
            EXPECT_FALSE(texte.contains(QStringLiteral("Windows"))) << chaine.first.toStdString() << ": "
                                                                    << texte.toStdString();
        }
    }
    for (const char* identifiant : {"EcranPrincipal_RS_CreerService", "ServiceControlManager_RS_CommandeMenuCreerServiceNT"})
        EXPECT_EQ(dictionnaire->Traduire(QString::fromLatin1(identifiant)),
                  QStringLiteral("Créer le service système associé"));
    for (const char* identifiant :
         {"EcranPrincipal_RS_SupprimerService", "ServiceControlManager_RS_CommandeMenuSupprimerServiceNT"})
        EXPECT_EQ(dictionnaire->Traduire(QString::fromLatin1(identifiant)),
                  QStringLiteral("Supprimer le service système associé"));
}

}  // namespace
