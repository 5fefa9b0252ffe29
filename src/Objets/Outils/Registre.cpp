/*
 * Reads and writes string values through an IRuche, turning the failing step the hive reports into
 * a message. Each public call picks a hive through RucheSysteme and goes through Ecrire or Lire,
 * which first clear the previous error.
 */
#include "Objets/Outils/Registre.h"

#include "Plateforme/Registre/RuchesSysteme.h"
#include "Plateforme/Rtl/Format.h"

namespace ObjRegistre {

void TRegistre::Echec(const QString& message) {
    fWasError = true;
    fErrorMessage = message;
}

void TRegistre::Ecrire(IRuche& ruche, const QString& Path, const QString& Key, const QString& Value) {
    fWasError = false;
    fErrorMessage.clear();
    const TResultatRegistre resultat = ruche.Ecrire(Path, Key, Value);
    // The result names the step that failed: creating the key, or setting the value after the key
    // exists.
    if (resultat.Echec == TResultatRegistre::TEtape::Cle)
        Echec(Format(QStringLiteral("CreateKey failed for path \"%s\""), {Path}));
    else if (resultat.Echec == TResultatRegistre::TEtape::Valeur)
        Echec(Format(QStringLiteral("RegSetValueEx failed for path \"%s\" key \"%s\""), {Path, Key}));
}

QString TRegistre::Lire(IRuche& ruche, const QString& Path, const QString& Key) {
    fWasError = false;
    fErrorMessage.clear();
    TValeurRegistre valeur;
    const TResultatRegistre resultat = ruche.Lire(Path, Key, valeur);
    // A key that cannot be opened gets its own message; every other failure below is reported as a
    // missing value.
    if (resultat.Echec == TResultatRegistre::TEtape::Cle) {
        Echec(Format(QStringLiteral("OpenKey failed for path \"%s\""), {Path}));
        return {};
    }
    // Only strings are read; so is a string that fits the reading buffer.
    const QString* texte = std::get_if<QString>(&valeur);
    // Example: 8191 characters make 16382 bytes and are read, while 8192 make 16384 and count as
    // not found. A value of another type or a failed read counts as not found too.
    if (!resultat.Ok() || !texte || texte->size() * 2 > kOctetsLusMax) {
        Echec(Format(QStringLiteral("Key \"%s\" not found in path \"%s\""), {Key, Path}));
        return {};
    }
    // The text ends at its first NUL character.
    const qsizetype nul = texte->indexOf(QChar(0));
    return nul < 0 ? *texte : texte->left(nul);
}

void TRegistre::EcrireClef(const QString& Path, const QString& Key, const QString& Value) {
    // The machine hive serves EcrireClef and LireClef, the user hive the two User methods.
    Ecrire(RucheSysteme(TypeRuche::Machine), Path, Key, Value);
}
QString TRegistre::LireClef(const QString& Path, const QString& Key) {
    return Lire(RucheSysteme(TypeRuche::Machine), Path, Key);
}
void TRegistre::EcrireUserClef(const QString& Path, const QString& Key, const QString& Value) {
    Ecrire(RucheSysteme(TypeRuche::Utilisateur), Path, Key, Value);
}
QString TRegistre::LireUserClef(const QString& Path, const QString& Key) {
    return Lire(RucheSysteme(TypeRuche::Utilisateur), Path, Key);
}

}  // namespace ObjRegistre
