/*
 * Drives systemd for the program's services by writing unit files into the unit folder and running
 * systemctl. InstallerServiceNT builds a TDefinitionUniteService from the service and reuses a
 * group target already present under any case. It renders the unit texts, writes the secret file,
 * then the target and service units, and finally reloads systemd and enables the unit. Removal,
 * state and stop use the same folder and the same Systemctl helper. The listing reads each
 * *.service file's description and ExecStart line to pick out the program's services. Each wait on
 * systemctl is bounded to 30 seconds.
 */
#include "Cadre/ServiceSystemd/ServiceControlManager.h"

#include "Cadre/Journaux/EventLogger.h"
#include "Cadre/ServiceSystemd/SecretService.h"
#include "Cadre/ServiceSystemd/ServiceNTOrvo.h"
#include "Cadre/ServiceSystemd/UniteSystemd.h"
#include "Cadre/Utilitaires/Programme.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>

namespace {

constexpr int kDelaiSystemctlMs = 30000;

// An empty variable is treated like an unset one.
QString Environnement(const char* variable, const QString& defaut) {
    const QString valeur = qEnvironmentVariable(variable);
    return valeur.isEmpty() ? defaut : valeur;
}

QString CheminUnite(const QString& nomFichier) { return QDir(TServiceControlManager::DossierUnites()).filePath(nomFichier); }

// QSaveFile writes to a temporary file and replaces the unit only on commit, so systemd never
// reads half a unit; a short write cancels it and keeps the old file. The rights are then set to
// 0644, and the result of that call is not checked.
bool EcrireUnite(const QString& nomFichier, const QString& texte) {
    if (!QDir().mkpath(TServiceControlManager::DossierUnites())) return false;
    QSaveFile fichier(CheminUnite(nomFichier));
    if (!fichier.open(QIODevice::WriteOnly)) return false;
    const QByteArray octets = texte.toUtf8();
    if (fichier.write(octets) != octets.size()) {
        fichier.cancelWriting();
        return false;
    }
    if (!fichier.commit()) return false;
    QFile::setPermissions(CheminUnite(nomFichier),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return true;
}

// The file name of the group's target already there under another case,
// else the group's own.
QString FichierGroupe(const QString& groupe, bool& existe) {
    const QString nom = groupe + QStringLiteral(".target");
    // Only regular files are compared, and the first match in listing order wins. Example: for
    // group "orvo" with "Orvo.target" present, this gives "Orvo.target" with existe true, so no
    // second target differing only in case is written.
    for (const QString& present : QDir(TServiceControlManager::DossierUnites()).entryList(QDir::Files)) {
        if (present.compare(nom, Qt::CaseInsensitive) == 0) {
            existe = true;
            return present;
        }
    }
    existe = false;
    return nom;
}

QString TexteFichier(const QString& chemin) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) return {};
    // Reads at most 1 MiB; an unreadable file gives empty text.
    return QString::fromUtf8(fichier.read(1 << 20));
}

QString NomUnite(const QString& nom) { return nom + QStringLiteral(".service"); }

}  // namespace

QString TServiceControlManager::DossierUnites() {
    return Environnement("ORVO_UNITES_SYSTEMD", QStringLiteral("/etc/systemd/system"));
}

QString TServiceControlManager::CommandeSystemctl() {
    return Environnement("ORVO_SYSTEMCTL", QStringLiteral("systemctl"));
}

bool TServiceControlManager::Systemctl(const QStringList& arguments, QString* sortie) {
    QProcess processus;
    // systemctl's errors go straight to this process's standard error, so only standard output can
    // be returned. The result is false when it does not start, does not finish in time (it is then
    // killed), crashes or exits non-zero.
    processus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processus.start(CommandeSystemctl(), arguments);
    if (!processus.waitForStarted(kDelaiSystemctlMs)) return false;
    if (!processus.waitForFinished(kDelaiSystemctlMs)) {
        processus.kill();
        processus.waitForFinished(kDelaiSystemctlMs);
        return false;
    }
    if (sortie) *sortie = QString::fromUtf8(processus.readAllStandardOutput());
    return processus.exitStatus() == QProcess::NormalExit && processus.exitCode() == 0;
}

bool TServiceControlManager::InstallerServiceNT(const TServiceNTOrvo& service, QString* erreur) {
    // Refused while this process itself runs as a service.
    if (service.EstLance()) return false;
    TDefinitionUniteService definition{service.Identifiant(), CheminProgramme(),
                                       service.ParametresLigneDeCommande(), service.Titre(),
                                       service.Description(), service.NomGroupe(),
                                       service.Secret().isEmpty() ? QString() : FichierSecret(service.Identifiant())};
    bool groupeExiste = true;
    QString fichierGroupe;
    if (!definition.Groupe.isEmpty()) {
        fichierGroupe = FichierGroupe(definition.Groupe, groupeExiste);
        // Removes the 7 characters of ".target", so "Orvo.target" gives "Orvo" and the unit names
        // the existing file in its own case.
        definition.Groupe = fichierGroupe.chopped(int(QStringLiteral(".target").size()));
    }
    QString texte;
    QString texteGroupe;
    // Both texts are rendered before anything is written, so a value the unit cannot hold raises
    // here with no file changed.
    try {
        texte = TexteUniteService(definition);
        if (!groupeExiste) texteGroupe = TexteUniteGroupe(definition.Groupe);
    } catch (const Exception& e) {
        if (erreur) *erreur = e.Message();
        return false;
    }
    if (!definition.FichierSecret.isEmpty()) {
        QByteArray secret = service.Secret().toUtf8();
        QString raison;
        const QByteArray chiffre = ChiffrerSecretPourLaMachine(secret, raison);
        definition.SecretChiffreParLaMachine = !chiffre.isEmpty();
        // The unit text is rendered again because it depends on SecretChiffreParLaMachine. Without
        // systemd-creds, the secret is written as the service holds it, and a warning goes to the
        // journal.
        if (definition.SecretChiffreParLaMachine) {
            secret = chiffre;
            texte = TexteUniteService(definition);
        } else {
            const QString texteJournal =
                Format(SecretService_RS_SecretSansCleMachine_S.Texte(), {definition.Identifiant, raison});
            TEventLogger(TEventLogger::SourceProgramme()).EcrireMessageAvertissement(texteJournal, 0, 0);
        }
        // The secret file is written before any unit that refers to it.
        if (!EcrireSecret(definition.FichierSecret, secret)) return false;
    }
    if (!groupeExiste && !EcrireUnite(fichierGroupe, texteGroupe)) return false;
    if (!EcrireUnite(NomUnite(definition.Identifiant), texte)) return false;
    // The reload comes first, so systemd knows the new unit file when it is asked to enable it.
    return Systemctl({QStringLiteral("daemon-reload")}) &&
           Systemctl({QStringLiteral("enable"), NomUnite(definition.Identifiant)});
}

bool TServiceControlManager::DesinstallerServiceNT(const QString& nom) {
    // Only the removal of the unit file decides the result. The disable and reload results are
    // ignored, and the secret file is removed whether or not it exists.
    if (!EstNomUniteValide(NomUnite(nom)) || !QFile::exists(CheminUnite(NomUnite(nom)))) return false;
    Systemctl({QStringLiteral("disable"), NomUnite(nom)});
    if (!QFile::remove(CheminUnite(NomUnite(nom)))) return false;
    QFile::remove(FichierSecret(nom));
    Systemctl({QStringLiteral("daemon-reload")});
    return true;
}

TypeEtatServiceNT TServiceControlManager::EtatDuServiceNT(const QString& nom) {
    // Any text but the four below gives ESN_Arrete, including "inactive", "failed" and the empty
    // output of a systemctl that failed to run. ESN_Suspension and ESN_Suspendu are never returned
    // here.
    if (!EstNomUniteValide(NomUnite(nom)) || !QFile::exists(CheminUnite(NomUnite(nom)))) return ESN_NonInstalle;
    QString sortie;
    // is-active answers non-zero for every state but "active": its text counts.
    Systemctl({QStringLiteral("is-active"), NomUnite(nom)}, &sortie);
    const QString etat = sortie.trimmed();
    if (etat == QStringLiteral("active")) return ESN_Demarre;
    if (etat == QStringLiteral("activating")) return ESN_Demarrage;
    if (etat == QStringLiteral("deactivating")) return ESN_Arret;
    if (etat == QStringLiteral("reloading")) return ESN_Redemarrage;
    return ESN_Arrete;
}

bool TServiceControlManager::StopperServiceNT(const QString& nom) {
    return EstNomUniteValide(NomUnite(nom)) && Systemctl({QStringLiteral("stop"), NomUnite(nom)});
}

bool TServiceControlManager::ChercherServicesOrvo(QStringList& noms, QStringList& titres, const QString& programme,
                                                  const QString& critere) {
    const QString prefixe = QString::fromUtf16(kPrefixeServicesOrvo);
    const QString programmeMinuscule = programme.toLower();
    bool trouve = false;
    const QDir dossier(DossierUnites());
    // Files are visited in name order, so both lists come out sorted by unit file name.
    for (const QString& fichier : dossier.entryList({QStringLiteral("*.service")}, QDir::Files, QDir::Name)) {
        const QString texte = TexteFichier(dossier.filePath(fichier));
        const QString titre = DescriptionUnite(texte);
        // The prefix and the criterion are compared with case.
        if (!titre.startsWith(prefixe) || (!critere.isEmpty() && !titre.contains(critere))) continue;
        if (!programme.isEmpty()) {
            const QString ligne = ValeurUnite(texte, QStringLiteral("ExecStart")).toLower();
            // This is a prefix test on the lowercased line: program "/usr/bin/orvo" matches
            // ExecStart "\"/USR/BIN/ORVO\" -x", and also "/usr/bin/orvo2".
            if (!ligne.startsWith(programmeMinuscule) && !ligne.startsWith(u'"' + programmeMinuscule)) continue;
        }
        noms << fichier.chopped(int(QStringLiteral(".service").size()));
        titres << titre;
        trouve = true;
    }
    return trouve;
}

bool TServiceControlManager::IlExisteUnServiceOrvo(const QString& critere, const QString& programme) {
    QStringList noms;
    QStringList titres;
    return ChercherServicesOrvo(noms, titres, programme, critere);
}

void TServiceControlManager::DesinstallerServicesOrvo(const QString& critere, QString& rapport) {
    // Indexed by the TypeEtatServiceNT value: entry 0 is for a removed (not installed) service,
    // and entries 1 to 7 follow the enum in order.
    static constexpr const TChaineRessource* kTextes[] = {
        &ServiceControlManager_RS_NTServiceEstSupprime,   &ServiceControlManager_RS_NTServiceEstArrete,
        &ServiceControlManager_RS_NTServiceDemarre,       &ServiceControlManager_RS_NTServiceSArrete,
        &ServiceControlManager_RS_NTServiceEstDemarre,    &ServiceControlManager_RS_NTServiceReDemarre,
        &ServiceControlManager_RS_NTServiceVaEtreSuspendu, &ServiceControlManager_RS_NTServiceEstSuspendu};
    rapport.clear();
    QStringList noms;
    QStringList titres;
    ChercherServicesOrvo(noms, titres, {}, critere);
    for (qsizetype i = 0; i < noms.size(); ++i) {
        // The uninstall result is ignored. The state is read afterwards, so the line reports what
        // actually became of each service.
        DesinstallerServiceNT(noms[i]);
        const QString ligne = Format(kTextes[EtatDuServiceNT(noms[i])]->Texte(), {titres[i]});
        // CRLF goes only between lines, never after the last one.
        if (!rapport.isEmpty()) rapport += QStringLiteral("\r\n");
        rapport += ligne;
    }
}
