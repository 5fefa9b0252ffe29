#pragma once
// A unit folder, a secrets folder and a systemctl of the test's own, in
// place for its duration: the fake systemctl writes each call's arguments on a line of its
// log, and answers "is-active" with the state the test chose.

#include "Cadre/FichiersEssai.h"

#include <QTemporaryDir>

class TSystemdEssai {
public:
    TSystemdEssai() {
        Unites = FDossier.filePath(QStringLiteral("unites"));
        QDir().mkpath(Unites);
        Secrets = FDossier.filePath(QStringLiteral("secrets"));  // made by the installer
        Journal = FDossier.filePath(QStringLiteral("appels.log"));
        Etat = FDossier.filePath(QStringLiteral("etat"));
        const QString commande = FDossier.filePath(QStringLiteral("systemctl"));
        EcrireFichier(commande, QStringLiteral("#!/bin/sh\necho \"$*\" >> '%1'\n"
                                               "if [ \"$1\" = is-active ]; then cat '%2' 2>/dev/null; fi\n"
                                               "exit 0\n")
                                    .arg(Journal, Etat)
                                    .toUtf8());
        QFile::setPermissions(commande, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        FAncienneCommande = qgetenv("ORVO_SYSTEMCTL");
        FAnciennesUnites = qgetenv("ORVO_UNITES_SYSTEMD");
        FAnciensSecrets = qgetenv("ORVO_SECRETS_SYSTEMD");
        qputenv("ORVO_SYSTEMCTL", QFile::encodeName(commande));
        qputenv("ORVO_UNITES_SYSTEMD", QFile::encodeName(Unites));
        qputenv("ORVO_SECRETS_SYSTEMD", QFile::encodeName(Secrets));
    }
    ~TSystemdEssai() {
        Restaurer("ORVO_SYSTEMCTL", FAncienneCommande);
        Restaurer("ORVO_UNITES_SYSTEMD", FAnciennesUnites);
        Restaurer("ORVO_SECRETS_SYSTEMD", FAnciensSecrets);
    }
    TSystemdEssai(const TSystemdEssai&) = delete;
    TSystemdEssai& operator=(const TSystemdEssai&) = delete;

    // The calls so far, one per line, and forgets them.
    QStringList Appels() {
        const QStringList appels = QString::fromUtf8(LireFichier(Journal)).split(u'\n', Qt::SkipEmptyParts);
        QFile::remove(Journal);
        return appels;
    }
    void DefinirEtat(const QByteArray& etat) { EcrireFichier(Etat, etat + '\n'); }
    QString Unite(const QString& nom) const { return QDir(Unites).filePath(nom); }

    QString Unites;
    QString Secrets;
    QString Journal;
    QString Etat;

private:
    static void Restaurer(const char* variable, const QByteArray& valeur) {
        if (valeur.isNull()) qunsetenv(variable);
        else qputenv(variable, valeur);
    }

    QTemporaryDir FDossier;
    QByteArray FAncienneCommande;
    QByteArray FAnciennesUnites;
    QByteArray FAnciensSecrets;
};
