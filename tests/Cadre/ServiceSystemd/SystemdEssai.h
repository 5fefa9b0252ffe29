#pragma once
// A unit folder, a secrets folder, a systemctl and a systemd-creds of the
// test's own, in place for its duration: the fake systemctl writes each
// call's arguments on a line of its log, and answers "is-active" with the
// state the test chose; the fake systemd-creds logs its arguments and puts
// kMarqueMachine before what it reads, or fails when the test says so.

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
        Creds = FDossier.filePath(QStringLiteral("systemd-creds"));
        JournalCreds = FDossier.filePath(QStringLiteral("creds.log"));
        EchecCreds = FDossier.filePath(QStringLiteral("creds-echec"));
        EcrireFichier(Creds, QStringLiteral("#!/bin/sh\necho \"$*\" >> '%1'\n"
                                            "if [ -f '%2' ]; then echo 'clé de la machine introuvable' >&2; exit 1; fi\n"
                                            "printf '%3'\ncat\n")
                                 .arg(JournalCreds, EchecCreds, QString::fromLatin1(kMarqueMachine))
                                 .toUtf8());
        QFile::setPermissions(Creds, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        for (const char* variable : kVariables) FAnciennes.append(qgetenv(variable));
        qputenv("ORVO_SYSTEMCTL", QFile::encodeName(commande));
        qputenv("ORVO_UNITES_SYSTEMD", QFile::encodeName(Unites));
        qputenv("ORVO_SECRETS_SYSTEMD", QFile::encodeName(Secrets));
        qputenv("ORVO_SYSTEMD_CREDS", QFile::encodeName(Creds));
    }
    ~TSystemdEssai() {
        for (qsizetype i = 0; i < FAnciennes.size(); ++i) Restaurer(kVariables[i], FAnciennes[i]);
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
    // The fake systemd-creds fails, or is missing (another command may be
    // named instead).
    void CredsEnEchec() { EcrireFichier(EchecCreds); }
    void CredsAbsent() { qputenv("ORVO_SYSTEMD_CREDS", QFile::encodeName(FDossier.filePath(QStringLiteral("absent")))); }
    // The secret as the service reads it once systemd has deciphered the
    // fake's file.
    static QByteArray SecretDechiffre(const QByteArray& fichier) {
        return fichier.startsWith(kMarqueMachine) ? fichier.mid(qsizetype(sizeof kMarqueMachine) - 1) : QByteArray();
    }

    static constexpr char kMarqueMachine[] = "CHIFFRE PAR LA MACHINE:";
    QString Unites;
    QString Secrets;
    QString Journal;
    QString Etat;
    QString Creds;
    QString JournalCreds;
    QString EchecCreds;

private:
    static void Restaurer(const char* variable, const QByteArray& valeur) {
        if (valeur.isNull()) qunsetenv(variable);
        else qputenv(variable, valeur);
    }

    static constexpr const char* kVariables[] = {"ORVO_SYSTEMCTL", "ORVO_UNITES_SYSTEMD", "ORVO_SECRETS_SYSTEMD",
                                                 "ORVO_SYSTEMD_CREDS"};
    QTemporaryDir FDossier;
    QList<QByteArray> FAnciennes;
};
