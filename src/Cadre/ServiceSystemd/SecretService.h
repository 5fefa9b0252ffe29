#pragma once
// The service's secret (its enciphered password) kept out of every place a
// local user can read: the installer writes it into a file only root reads
// (mode 0600 from its creation, renamed into place), the unit hands it to
// the service as a systemd credential, and the command line holds only a
// reference to it ("@secret"), never the secret itself. At start the service
// reads it from $CREDENTIALS_DIRECTORY, which systemd fills for it alone.
//
// The password's own encipherment uses a key every installation shares, so
// the file is enciphered again by systemd-creds under the machine's key (its
// host key, and its TPM where there is one) and handed over with
// "LoadCredentialEncrypted=": a copy is useless on another machine. systemd
// deciphers it before the service reads it. Without systemd-creds the file
// keeps the password's own encipherment ("LoadCredential="), and the journal
// says so.

#include "Plateforme/Rtl/ChaineRessource.h"

#include <QByteArray>
#include <QString>

ORVO_CHAINE_RESSOURCE(SecretService, SecretIllisible_S, u"secret du service « %s » illisible : %s")
ORVO_CHAINE_RESSOURCE(SecretService, SecretSansCleMachine_S,
                      u"Secret du service « %s » écrit sans la clé de la machine (systemd-creds : %s) : un autre "
                      u"ordinateur peut le lire ; il reste lisible par root seul.")

// The credential's name in the unit, and its reference on the command line.
inline constexpr char16_t kNomSecretService[] = u"secret";
QString ReferenceSecretService();

// The folder of the secrets' files: /etc/credstore, or $ORVO_SECRETS_SYSTEMD.
QString DossierSecrets();
// The file of the service's secret: "<identifier>.secret" in that folder.
QString FichierSecret(const QString& identifiant);

// The systemd-creds command: $ORVO_SYSTEMD_CREDS, else "systemd-creds" found
// on PATH; empty when there is none.
QString CommandeSystemdCreds();

// The secret enciphered by systemd-creds under this machine's key, named as
// the unit's credential (kNomSecretService). Empty, with the reason, when the
// command is missing, fails or does not answer in time.
QByteArray ChiffrerSecretPourLaMachine(const QByteArray& clair, QString& raison);

// Writes the bytes into a new file of mode 0600 in the same folder (made
// with mode 0700 when missing), then renames it into place: no reader ever
// sees the file partly written or with wider rights. False on any failure,
// nothing left behind.
bool EcrireSecret(const QString& chemin, const QByteArray& octets);

// A parameter of the service's command line: a reference ("@name") is
// replaced by the credential of that name, the others are kept. Raises
// Exception when the credential cannot be read.
QString ResoudreParametreSecret(const QString& parametre);
