/*
 * Reads the text of Config.lng: it picks the module file for a locale and finds the update
 * location and the language-menu flag. Lines are split on CR LF only. The special keys are matched
 * only after a CR LF.
 */
#include "Cadre/Traduction/ConfigLng.h"

#include "Plateforme/Rtl/Ansi.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kFinLigne = QStringLiteral("\r\n");
}  // namespace

TypeCandidatsLocale CandidatsLocale(const std::optional<QLocale>& locale) {
    if (!locale) return {};
    const QString langue = QLocale::languageToCode(locale->language(), QLocale::ISO639Part1);
    // For example, French in France gives the candidates "fr" and "fr-FR".
    return {langue, langue + u'-' + QLocale::territoryToCode(locale->territory())};
}

QString DecoderConfigLng(const QByteArray& octets) { return AnsiVersTexte(octets); }

QString CheminMiseAJourConfigLng(const QString& contenu) {
    const QString cle = kFinLigne + QStringLiteral("CheminMiseAJour=");
    const qsizetype p = contenu.indexOf(cle);
    if (p < 0) return {};
    const qsizetype debut = p + cle.size();
    const qsizetype fin = contenu.indexOf(kFinLigne, debut);
    // With no CR LF after it, the value runs to the end of the text.
    return contenu.mid(debut, fin < 0 ? -1 : fin - debut);
}

bool MenuChangementDeLangueConfigLng(const QString& contenu) {
    return contenu.contains(kFinLigne + QStringLiteral("MenuChangementDeLangue=Visible"));
}

bool NomModuleDansLeDossier(const QString& nom) {
    if (nom.isEmpty() || QDir::isAbsolutePath(nom) || nom.startsWith(u'\\')) return false;
    const QStringList pas = QString(nom).replace(u'\\', u'/').split(u'/');
    // Both separators are treated alike, so "..\x.lng" and "a/../x.lng" are both refused.
    return !pas.contains(QStringLiteral(".."));
}

QString ChercherModuleDeRessources(const QString& contenu, const TypeCandidatsLocale& candidats,
                                   bool avecVerifPresence, const QString& repertoire) {
    if (contenu.isEmpty()) return {};
    // With an update location, the file check is waived, since the module will be fetched first.
    const bool miseAJour = !CheminMiseAJourConfigLng(contenu).isEmpty();
    qsizetype debut = 0;
    while (debut < contenu.size()) {
        qsizetype fin = contenu.indexOf(kFinLigne, debut);
        if (fin < 0) fin = contenu.size();
        // The key stops at the first "=" of the line, e.g. "fr=Francais.lng" gives key "fr". A
        // line without "=" is skipped.
        const qsizetype egal = contenu.indexOf(u'=', debut);
        if (egal >= 0 && egal < fin) {
            const QString cle = contenu.mid(debut, egal - debut);
            const QString nom = contenu.mid(egal + 1, fin - egal - 1);
            // Without a locale both candidates are empty, so a line with an empty key matches as
            // well as "Defaut".
            if ((cle == candidats.LangueEtPays || cle == candidats.Langue || cle == u"Defaut") &&
                NomModuleDansLeDossier(nom)) {
                const QString chemin = repertoire + nom;
                // When the file check fails, the search goes on with later lines rather than
                // stopping.
                if (!avecVerifPresence || miseAJour || QFileInfo(chemin).isFile()) return chemin;
            }
        }
        debut = fin + kFinLigne.size();
    }
    // Reaching the end with no winning line raises, whereas an empty text gave an empty result
    // above.
    throw EConfigLngIncorrect(ChangementDeLangue_RS_ConfigLngIncorrect.Texte());
}
