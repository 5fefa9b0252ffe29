#pragma once
// The unit files that install the program as a systemd service: the service
// itself and the target that stands for its group. Values are checked before
// anything is written: a name that is not a unit name, or a value holding a
// control character (a line break would add lines of its own to the unit), is refused.

#include <QString>

struct TDefinitionUniteService {
    QString Identifiant;  // the unit's name without ".service"
    QString Programme;    // the program's full path
    QString Parametres;   // extra command-line text, put as it is between the path and " -svc"
    QString Titre;        // shown after "Orvo - "
    QString Description;
    QString Groupe;       // the target's name without ".target"; empty: none
    // The file holding the service's secret, handed to it as the credential
    // kNomSecretService and referred to after the parameters; empty: none.
    QString FichierSecret;
    // The file is enciphered under the machine's key (systemd-creds): systemd
    // deciphers it before handing it over.
    bool SecretChiffreParLaMachine = false;
};

// The descriptors the service may hold: a relay holds one per client.
inline constexpr int kLimiteDescripteursService = 65536;

inline constexpr char16_t kPrefixeServicesOrvo[] = u"Orvo - ";

// One argument of a systemd command line: between double quotes, with "\"
// and the double quote escaped.
QString GuillemetsSystemd(const QString& argument);

// A unit name: letters, digits, ":", "_", "." and "-", not empty, at most 255
// characters with its suffix.
bool EstNomUniteValide(const QString& nom);

// Raises EArgumentException naming the value when it holds a control
// character (a line break, an escape...): the installer's options and the
// unit's values never carry one.
void RefuserControles(const QString& valeur, const QString& nom);

// Raises EArgumentException naming what is refused.
QString TexteUniteService(const TDefinitionUniteService& definition);
QString TexteUniteGroupe(const QString& groupe);

// The description as systemd shows it (the display name of the service).
QString DescriptionUnite(const QString& texte);
// The value of the first line "cle=..." of a unit's text; empty when none.
QString ValeurUnite(const QString& texte, const QString& cle);
