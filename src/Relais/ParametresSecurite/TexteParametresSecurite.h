#pragma once
// The security parameters text, fields separated by ";":
//
//   version 1.0;NiveauSecurite:3;BOOLEAN:GererParInterdiction:1;
//   BOOLEAN:FiltrageDesApplications:0;IP:a:b:<list>:<kind>;IP:::<list>:<kind>;
//
// The fields after the header are read up to the first empty one; keys
// other than "NiveauSecurite", "BOOLEAN" and "IP", and flags of other names,
// are ignored. A text whose first field is not "version 1.0" carries no
// parameters. The whole text is decoded before anything is applied: an item
// that cannot be what it says (a level that is not 1 to 4, a flag that is
// not 0 or 1, a bound that is not an address, a list or a program kind that
// has no name) refuses the text, with the item's position.

#include "Communication/ControleAcces/ParametreSecurite.h"

#include "Objets/Serialisation/Resultat.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QList>
#include <QString>

#include <optional>

ORVO_CHAINE_RESSOURCE(TexteParametresSecurite, ChampInvalide_DDSS,
                      u"Paramètres de sécurité refusés : champ %d (caractère %d) « %s » : %s")
ORVO_CHAINE_RESSOURCE(TexteParametresSecurite, TexteStockeRefuse, u"Paramètres de sécurité enregistrés refusés")

struct TypeParametresSecurite {
    // An address range of a list (both bounds present), or, without bounds,
    // the prohibition of a kind of program from a list.
    struct TypeElementIP {
        QString Debut;
        QString Fin;
        TypeParametreSecuriteClientServeur Liste = ParametreSecuriteClientServeur_Erreur;
        TypeParametreSecuriteClientServeur Genre = ParametreSecuriteClientServeur_Erreur;
        bool EstInterdiction() const { return Debut.isEmpty() && Fin.isEmpty(); }
    };

    // The first field was "version 1.0".
    bool Reconnu = false;
    // The last of each, when the text gives it.
    std::optional<qint32> Niveau;
    std::optional<bool> GererParInterdiction;
    std::optional<bool> FiltrageDesApplications;
    QList<TypeElementIP> ElementsIP;  // in the text's order
};

namespace TexteParametresSecurite {
inline const QString kEntete = QStringLiteral("version 1.0");

// The decoded text, or the error naming the first invalid item.
std::optional<TypeParametresSecurite> Decoder(const QString& texte, Ref<IResultat>& erreur);
// "version 1.0;NiveauSecurite:<niveau>;BOOLEAN:GererParInterdiction:<0|1>;BOOLEAN:FiltrageDesApplications:<0|1>;"
QString ProduireTexteParDefaut(qint32 niveau, bool gererParInterdiction, bool filtrageDesApplications);
// An address bound as the text writes it (dotted, each octet in decimal);
// nothing when the text is not an address.
std::optional<QString> AdresseNormalisee(const QString& texte);
}  // namespace TexteParametresSecurite
