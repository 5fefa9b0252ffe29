/*
 * Checks how the program folder is chosen. The ORVO_REPERTOIRE_PROGRAMME variable wins, and a
 * relative value is resolved against the current folder; without the variable, the executable's
 * folder is used. Each result ends with '/'. RepertoireApplication keeps its first result, while
 * CalculerRepertoireApplication recomputes on each call.
 */
#include "Objets/Outils/RepertoireApplication.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace {

TEST(RepertoireApplication, TheEnvironmentChoosesTheFolderElseTheExecutablesFolder) {
    // The tests' environment points the program folder at a temporary folder.
    const QByteArray variable = qgetenv("ORVO_REPERTOIRE_PROGRAMME");
    ASSERT_FALSE(variable.isEmpty());
    EXPECT_EQ(RepertoireApplication(), QFile::decodeName(variable) + u'/');

    qputenv("ORVO_REPERTOIRE_PROGRAMME", "relatif/dossier/");
    EXPECT_EQ(CalculerRepertoireApplication(), QDir::currentPath() + QStringLiteral("/relatif/dossier/"));

    qunsetenv("ORVO_REPERTOIRE_PROGRAMME");
    const QString executable = CalculerRepertoireApplication();
    EXPECT_TRUE(QFileInfo::exists(executable + QStringLiteral("test_Objets"))) << executable.toStdString();
    // Restored so later tests see the original environment.
    qputenv("ORVO_REPERTOIRE_PROGRAMME", variable);

    // Kept from the first call.
    EXPECT_EQ(RepertoireApplication(), QFile::decodeName(variable) + u'/');
}

}  // namespace
