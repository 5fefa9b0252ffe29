// The controls' gallery: every sheet in a window of its own, or, with
// --png FOLDER, each sheet written as FOLDER/<sheet>.png on the offscreen
// platform (no display needed). Names given after the options keep only
// those sheets.
//
//   galerie [--png FOLDER] [SHEET...]

#include "Planche.h"

#include "Cadre/Cadre.h"
#include "Communication/Communication.h"
#include "Donnees/Donnees.h"
#include "Cadre/Application/Signalement.h"
#include "Ihm/Dessin/Capture.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Ihm.h"
#include "Objets/Objets.h"
#include "Relais/Relais.h"
#include "RelaisIhm/RelaisIhm.h"

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <list>

namespace {

struct TOptionsGalerie {
    QString DossierPng;  // empty: show the windows
    QStringList Noms;
    // Non-empty when parsing failed; main then prints it and returns 2 before building anything.
    QString Erreur;
};

// Any argument other than --png is taken as a sheet name. A repeated --png keeps the last folder.
// Example: "galerie --png out a b" gives DossierPng "out" and Noms [a, b].
TOptionsGalerie LireOptions(int argc, char** argv) {
    TOptionsGalerie options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--png") == 0) {
            if (i + 1 >= argc) {
                options.Erreur = QStringLiteral("--png attend un dossier");
                return options;
            }
            options.DossierPng = QString::fromLocal8Bit(argv[++i]);
        } else {
            options.Noms << QString::fromLocal8Bit(argv[i]);
        }
    }
    return options;
}

// Returns 2 so that callers can write "return Erreur(...)" as their exit code.
int Erreur(const QString& message) {
    std::fprintf(stderr, "galerie : %s\n", qUtf8Printable(message));
    return 2;
}

}  // namespace

// Builds the chosen sheets, then shows them or writes them.
int Executer(const TOptionsGalerie& options, QApplication& application) {
    std::vector<TypePlanche> planches;
    // Moves the chosen sheets out of the temporary list. No names means every sheet is kept.
    for (TypePlanche& planche : ToutesLesPlanches())
        if (options.Noms.isEmpty() || options.Noms.contains(planche.Nom)) planches.push_back(std::move(planche));
    // Unknown names are checked before anything is built, so a typo stops the run with no window
    // and no file.
    for (const QString& nom : options.Noms)
        if (std::none_of(planches.begin(), planches.end(), [&nom](const TypePlanche& p) { return p.Nom == nom; }))
            return Erreur(QStringLiteral("planche inconnue : %1").arg(nom));
    // mkpath also succeeds when the folder already exists.
    if (!options.DossierPng.isEmpty() && !QDir().mkpath(options.DossierPng))
        return Erreur(QStringLiteral("impossible de créer le dossier %1").arg(options.DossierPng));

    const TEnvironnementPlanches environnement(QCoreApplication::applicationDirPath());
    // Keeps the shown windows alive until the event loop returns.
    std::list<std::unique_ptr<QWidget>> fenetres;
    for (const TypePlanche& planche : planches) {
        std::unique_ptr<QWidget> feuille = planche.Construire(environnement.Contexte());
        feuille->setWindowTitle(planche.Nom);
        // The size is computed from the layout before the capture, so the PNG holds the whole
        // sheet.
        feuille->adjustSize();
        if (options.DossierPng.isEmpty()) {
            feuille->show();
            fenetres.push_back(std::move(feuille));
            continue;
        }
        const QString chemin = QDir(options.DossierPng).filePath(planche.Nom + QStringLiteral(".png"));
        // The first failed write stops the run; the files already written stay.
        if (!CapturerWidget(*feuille).save(chemin, "PNG")) return Erreur(QStringLiteral("impossible d'écrire %1").arg(chemin));
        std::printf("%s\n", qUtf8Printable(chemin));
    }
    // In PNG mode no window is kept, so it returns 0 without entering the event loop.
    return fenetres.empty() ? 0 : application.exec();
}

int main(int argc, char** argv) {
    const TOptionsGalerie options = LireOptions(argc, argv);
    if (!options.Erreur.isEmpty()) return Erreur(options.Erreur);
    // Must run before the application object exists, since the platform is chosen then. A platform
    // set by the user is kept.
    if (!options.DossierPng.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplicationIhm application(argc, argv);
    InitialiserObjets();
    InitialiserDonnees();
    InitialiserCommunication();
    InitialiserCadre();
    InitialiserRelais();
    InitialiserIhm();
    InitialiserRelaisIhm();
    int code = 2;
    try {
        code = Executer(options, application);
    } catch (...) {
        code = Erreur(MessageDException(std::current_exception()));
    }
    // Runs on both the normal path and the exception path.
    FinaliserObjets();
    return code;
}
