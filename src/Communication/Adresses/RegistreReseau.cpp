/*
 * Reads one 32-bit number from the machine hive and records any failure on the reader instead of
 * raising; the network trace level is read through it.
 */
#include "Communication/Adresses/RegistreReseau.h"

#include "Plateforme/Registre/RuchesSysteme.h"
#include "Plateforme/Rtl/Format.h"

namespace ComRegistre {

qint32 TRegistre::LireDWord(const QString& nom, qint32 ADefaut, TypeVue) {
    FWasError = false;
    FErrorMessage.clear();
    TValeurRegistre valeur;
    const TResultatRegistre resultat = RucheSysteme(TypeRuche::Machine).Lire(Racine, nom, valeur);
    // Only a failure to open the key carries the system's error code in its message.
    if (resultat.Echec == TResultatRegistre::TEtape::Cle) {
        FWasError = true;
        FErrorMessage = Format(QStringLiteral("Échec à l'ouverture de la clé de registre \"%s\". Erreur #%d"),
                               {Racine, resultat.Code});
        return ADefaut;
    }
    // A value stored with another type, such as a string, counts as missing: get_if gives null and
    // the default is returned, with the not-found message.
    const quint32* nombre = std::get_if<quint32>(&valeur);
    if (!resultat.Ok() || !nombre) {
        FWasError = true;
        FErrorMessage = Format(QStringLiteral("Key \"%s\" not found in path \"%s\""), {nom, Racine});
        return ADefaut;
    }
    return qint32(*nombre);
}

}  // namespace ComRegistre

qint32 LireNiveauTraceReseau() {
    ComRegistre::TRegistre registre;
    registre.Racine = QStringLiteral("Software\\Halvorne\\Traces");
    return registre.LireDWord(QStringLiteral("Reseau"), 0);
}
