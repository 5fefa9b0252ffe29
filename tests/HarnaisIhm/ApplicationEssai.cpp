/*
 * Prepares the platform of the window tests. Both harness files must exist, or the program stops.
 * The environment is then pointed at the fonts and screen files and cleared of the variables that
 * scale or theme Qt. After that the application object is created and the Fusion style is set. The
 * folders for references and artefacts live in one global that the constructor sets and that the
 * harness's own tests swap out and restore.
 */
#include "HarnaisIhm/ApplicationEssai.h"

#include "Ihm/Evenements/ProtectionEvenements.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QFont>

#include <cstdio>
#include <cstdlib>

namespace {

TDossiersHarnais gDossiersHarnais;

void ExigerFichierHarnais(const char* chemin) {
    // A missing file ends the whole program, since no window test can run without it.
    if (QFile::exists(QString::fromLocal8Bit(chemin))) return;
    std::fprintf(stderr, "the window tests' %s is missing: configure the build again\n", chemin);
    std::exit(1);
}

}  // namespace

TApplicationIhmEssai::TApplicationIhmEssai(int& argc, char** argv, const TDossiersHarnais& dossiers) {
    gDossiersHarnais = dossiers;
    ExigerFichierHarnais(ORVO_HARNAIS_POLICES);
    ExigerFichierHarnais(ORVO_HARNAIS_ECRAN);
    // Read once, when the first font is asked for: set before the application.
    qputenv("FONTCONFIG_FILE", ORVO_HARNAIS_POLICES);
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + ORVO_HARNAIS_ECRAN);
    // Left set, these would let the developer's desktop change sizes, fonts or look.
    for (const char* variable : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                                 "QT_USE_PHYSICAL_DPI", "QT_FONT_DPI", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE",
                                 "QT_QPA_FONTDIR"})
        qunsetenv(variable);
    // The window mode's application object, with its safety net.
    FApplication = std::make_unique<TApplicationIhm>(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
}

TApplicationIhmEssai::~TApplicationIhmEssai() = default;

const TDossiersHarnais& DossiersHarnais() { return gDossiersHarnais; }

TDossiersHarnais DefinirDossiersHarnais(const TDossiersHarnais& dossiers) {
    // The previous folders go back to the caller so that it can restore them afterwards.
    TDossiersHarnais precedents = gDossiersHarnais;
    gDossiersHarnais = dossiers;
    return precedents;
}
