/*
 * Holds the process's two hives, each made on first use as an INI hive in a folder taken from
 * environment variables or a default, and lets tests swap either with RemplacerRuche.
 */
#include "Plateforme/Registre/RuchesSysteme.h"

#include "Plateforme/Registre/RucheIni.h"

#include <QDir>

namespace {

std::unique_ptr<IRuche>& Emplacement(TypeRuche ruche) {
    static std::unique_ptr<IRuche> utilisateur, machine;
    return ruche == TypeRuche::Utilisateur ? utilisateur : machine;
}

QString Variable(const char* nom) { return qEnvironmentVariable(nom); }

QString DossierRuche(TypeRuche ruche) {
    if (ruche == TypeRuche::Machine) {
        // A set, non-empty ORVO_REGISTRE_MACHINE replaces the fixed folder.
        const QString dossier = Variable("ORVO_REGISTRE_MACHINE");
        return dossier.isEmpty() ? QStringLiteral("/etc/halvorne") : dossier;
    }
    // Then XDG_CONFIG_HOME or the home's ".config", followed by "/halvorne", e.g.
    // "$HOME/.config/halvorne/registre.ini".
    QString dossier = Variable("ORVO_REGISTRE_UTILISATEUR");
    if (!dossier.isEmpty()) return dossier;
    dossier = Variable("XDG_CONFIG_HOME");
    if (dossier.isEmpty()) dossier = QDir::homePath() + QStringLiteral("/.config");
    return dossier + QStringLiteral("/halvorne");
}

}  // namespace

QString FichierRucheSysteme(TypeRuche ruche) {
    return QDir(DossierRuche(ruche)).absoluteFilePath(QStringLiteral("registre.ini"));
}

IRuche& RucheSysteme(TypeRuche ruche) {
    std::unique_ptr<IRuche>& emplacement = Emplacement(ruche);
    // A hive made here reads its file on every operation, so making it early reads nothing.
    if (!emplacement) emplacement = std::make_unique<TRucheIni>(FichierRucheSysteme(ruche));
    return *emplacement;
}

std::unique_ptr<IRuche> RemplacerRuche(TypeRuche ruche, std::unique_ptr<IRuche> remplacante) {
    // A null replacement makes the next RucheSysteme call build the file hive again.
    return std::exchange(Emplacement(ruche), std::move(remplacante));
}
