#pragma once
// Every test program starts by building one of these, before anything else:
// HOME, the XDG folders, both registry hives and the program folder then lie
// in a temporary folder removed at the end, so that no test reads or
// writes the settings of the user or of the machine it runs on.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

class TEnvironnementTests {
public:
    TEnvironnementTests() {
        if (!FDossier.isValid()) {
            std::fprintf(stderr, "no temporary folder for the tests' environment\n");
            std::exit(1);
        }
        Definir("HOME", "home");
        Definir("XDG_CONFIG_HOME", "home/.config");
        Definir("XDG_DATA_HOME", "home/.local/share");
        Definir("XDG_CACHE_HOME", "home/.cache");
        Definir("XDG_STATE_HOME", "home/.local/state");
        Definir("ORVO_REGISTRE_MACHINE", "machine");
        Definir("ORVO_REPERTOIRE_PROGRAMME", "programme");
        // Set by the developer's shell, it would take the user's hive out of
        // the temporary home.
        qunsetenv("ORVO_REGISTRE_UTILISATEUR");
        // systemd-creds' host key, which it makes on first use.
        qputenv("SYSTEMD_CREDENTIAL_SECRET", QFile::encodeName(FDossier.filePath(QStringLiteral("machine/credential.secret"))));
    }
    TEnvironnementTests(const TEnvironnementTests&) = delete;
    TEnvironnementTests& operator=(const TEnvironnementTests&) = delete;

private:
    void Definir(const char* variable, const char* relatif) {
        const QString chemin = FDossier.filePath(QString::fromLatin1(relatif));
        QDir().mkpath(chemin);
        qputenv(variable, QFile::encodeName(chemin));
    }

    QTemporaryDir FDossier;
};
