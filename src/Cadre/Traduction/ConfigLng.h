#pragma once
// "Config.lng", the file beside the program that names its language modules:
// lines "key=value" separated by CR LF, in the ANSI code page. The keys are a
// locale ("fr-FR"), a language alone ("fr") or "Defaut"; the value is the
// module's file, inside the program's folder. "CheminMiseAJour=" gives the
// URL of the folder that modules are refreshed from, and
// "MenuChangementDeLangue=Visible" allows a language menu: both are found
// after a CR LF, so never on the first line.

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QLocale>
#include <QString>
#include <optional>

ORVO_CHAINE_RESSOURCE(ChangementDeLangue, ConfigLngIncorrect, u"Fichier Config.lng incorrect")

class EConfigLngIncorrect : public Exception {
    ORVO_EXCEPTION(EConfigLngIncorrect, Exception)
};

// The keys a locale matches: its language ("fr") and its language and
// country ("fr-FR"); both empty without a locale (at start), when only
// "Defaut" (or an empty key) matches.
struct TypeCandidatsLocale {
    QString Langue;
    QString LangueEtPays;
};
TypeCandidatsLocale CandidatsLocale(const std::optional<QLocale>& locale);

// The text of "Config.lng" from its bytes.
QString DecoderConfigLng(const QByteArray& octets);

// The update location: the text after the first CR LF + "CheminMiseAJour="
// up to the next CR LF or the end; empty when there is none.
QString CheminMiseAJourConfigLng(const QString& contenu);
bool MenuChangementDeLangueConfigLng(const QString& contenu);

// A module name stays inside the program's folder: not empty, not absolute,
// no ".." step.
bool NomModuleDansLeDossier(const QString& nom);

// The full path of the module for the candidates: the first line, in file
// order, whose key is one of them or "Defaut" and whose value names a file
// inside the folder (`repertoire`, with its final "/"). With
// avecVerifPresence, the line wins only when the file exists or the text
// gives an update location (the file will be fetched). Empty for an empty
// text; raises EConfigLngIncorrect when no line wins.
QString ChercherModuleDeRessources(const QString& contenu, const TypeCandidatsLocale& candidats,
                                   bool avecVerifPresence, const QString& repertoire);
