/*
 * Decodes the security parameters text into TypeParametresSecurite and produces the default text.
 * The text is split on ";" into fields that keep their rank and character position. After the
 * header is checked, each field is read by its key up to the first empty field. The first invalid
 * item stops decoding with an error naming that field. Address bounds are checked and normalised
 * through TIPAddress.
 */
#include "Relais/ParametresSecurite/TexteParametresSecurite.h"

#include "Communication/Adresses/AdresseIP.h"

#include "Plateforme/Rtl/Format.h"

namespace {

// Rank and position, both counted from 1, only serve the error message.
struct TChampSecurite {
    QString Texte;
    qint32 Rang = 0;       // 1 for the header
    qint32 Caractere = 0;  // its first character, from 1
};

// The value of a list or a program kind, by its value name.
std::optional<TypeParametreSecuriteClientServeur> ValeurNommee(const QString& nom) {
    const qsizetype valeur = TypeInfo<TypeParametreSecuriteClientServeur>()->NomsValeurs.indexOf(nom);
    // indexOf gives -1 for an unknown name. That, the value ParametreSecuriteClientServeur_Erreur
    // itself and anything below it are refused.
    if (valeur <= ParametreSecuriteClientServeur_Erreur) return std::nullopt;
    return TypeParametreSecuriteClientServeur(valeur);
}

std::optional<qint32> EntierDecimal(const QString& texte) {
    bool ok = false;
    const qint32 valeur = texte.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return valeur;
}

}  // namespace

std::optional<TypeParametresSecurite> TexteParametresSecurite::Decoder(const QString& texte, Ref<IResultat>& erreur) {
    erreur = nullptr;
    TypeParametresSecurite parametres;
    // The fields, each with its place in the text.
    QList<TChampSecurite> champs;
    qsizetype debut = 0;
    // For "version 1.0;NiveauSecurite:3;" the fields are "version 1.0" at rank 1, character 1, and
    // "NiveauSecurite:3" at rank 2, character 13. A final ";" adds no empty field, but ";;" inside
    // the text does.
    while (debut < texte.size()) {
        qsizetype fin = texte.indexOf(u';', debut);
        if (fin < 0) fin = texte.size();
        champs << TChampSecurite{texte.mid(debut, fin - debut), qint32(champs.size() + 1), qint32(debut + 1)};
        debut = fin + 1;
    }
    // Without the header, the result is empty and unrecognised with no error, so callers still
    // accept the text.
    if (champs.isEmpty() || champs.front().Texte != kEntete) return parametres;
    parametres.Reconnu = true;

    const auto refuser = [&](const TChampSecurite& champ, const QString& raison) {
        erreur = CreerRef<TErreur>(Format(TexteParametresSecurite_RS_ChampInvalide_DDSS.Texte(),
                                          {champ.Rang, champ.Caractere, champ.Texte, raison}));
        return std::nullopt;
    };
    // Reading stops at the first empty field: in "version 1.0;;NiveauSecurite:9" the invalid level
    // is never seen.
    for (qsizetype i = 1; i < champs.size() && !champs[i].Texte.isEmpty(); ++i) {
        const TChampSecurite& champ = champs[i];
        const QStringList parties = champ.Texte.split(u':');
        const QString& cle = parties.front();
        if (cle == QStringLiteral("NiveauSecurite")) {
            // Everything after the first ":" is taken as the number, so "NiveauSecurite:3:x" is
            // refused.
            const std::optional<qint32> niveau = EntierDecimal(champ.Texte.section(u':', 1));
            if (!niveau || *niveau < 1 || *niveau > 4) return refuser(champ, QStringLiteral("niveau de 1 à 4 attendu"));
            parametres.Niveau = niveau;
        } else if (cle == QStringLiteral("BOOLEAN")) {
            const QString nom = parties.value(1);
            std::optional<bool>* drapeau = nom == QStringLiteral("GererParInterdiction") ? &parametres.GererParInterdiction
                                           : nom == QStringLiteral("FiltrageDesApplications")
                                               ? &parametres.FiltrageDesApplications
                                               : nullptr;
            // An unknown flag name is skipped before its value is checked.
            if (!drapeau) continue;
            const QString valeur = parties.value(2);
            if (valeur != QStringLiteral("0") && valeur != QStringLiteral("1"))
                return refuser(champ, QStringLiteral("0 ou 1 attendu"));
            *drapeau = valeur == QStringLiteral("1");
        } else if (cle == QStringLiteral("IP")) {
            // Exactly five parts: key, start, end, list and kind.
            if (parties.size() != 5) return refuser(champ, QStringLiteral("quatre sous-champs attendus"));
            TypeParametresSecurite::TypeElementIP element;
            element.Debut = parties[1];
            element.Fin = parties[2];
            const std::optional<TypeParametreSecuriteClientServeur> liste = ValeurNommee(parties[3]);
            if (!liste) return refuser(champ, QStringLiteral("liste inconnue"));
            element.Liste = *liste;
            // Only both bounds empty makes a prohibition. With one bound empty, the element goes
            // to the range check and is refused there. A range's kind is never read.
            if (element.EstInterdiction()) {
                const std::optional<TypeParametreSecuriteClientServeur> genre = ValeurNommee(parties[4]);
                if (!genre) return refuser(champ, QStringLiteral("genre d'application inconnu"));
                element.Genre = *genre;
            } else {
                // Never a bound of 0.0.0.0 in place of one missing or mistyped.
                for (const QString& borne : {element.Debut, element.Fin})
                    if (!TIPAddress::Parse(borne))
                        return refuser(champ, QStringLiteral("adresse IP invalide « %1 »").arg(borne));
            }
            parametres.ElementsIP << element;
        }
    }
    // A repeated level or flag keeps the last value given; address elements accumulate.
    return parametres;
}

QString TexteParametresSecurite::ProduireTexteParDefaut(qint32 niveau, bool gererParInterdiction,
                                                        bool filtrageDesApplications) {
    // With level 3, true and false, this gives "version
    // 1.0;NiveauSecurite:3;BOOLEAN:GererParInterdiction:1;BOOLEAN:FiltrageDesApplications:0;".
    return kEntete + QStringLiteral(";NiveauSecurite:%1;BOOLEAN:GererParInterdiction:%2;"
                                    "BOOLEAN:FiltrageDesApplications:%3;")
                         .arg(niveau)
                         .arg(gererParInterdiction ? 1 : 0)
                         .arg(filtrageDesApplications ? 1 : 0);
}

std::optional<QString> TexteParametresSecurite::AdresseNormalisee(const QString& texte) {
    // Parsed and written back by TIPAddress, so any text it accepts comes out in TIPAddress's own
    // form.
    const std::optional<TIPAddress> adresse = TIPAddress::Parse(texte);
    if (!adresse) return std::nullopt;
    return adresse->ToString();
}
