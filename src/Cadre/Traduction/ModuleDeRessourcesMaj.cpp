// The refresh of a language module from its update location. The file is
// replaced only by a download whose MD5 matches the ".md5" companion (its
// blanks and line break trimmed): a mismatch, a companion missing or
// malformed, or a download cut short keeps the current file and is
// journalled. The new file is written beside the old one and renamed over
// it, so a module is never half-written.

#include "Cadre/Http/ClientHttp.h"
#include "Cadre/Journaux/JournalTelechargements.h"
#include "Cadre/Traduction/ModuleDeRessources.h"
#include "Objets/Cryptographie/Hachage.h"
#include "Objets/Traces/Traceur.h"
#include "Plateforme/Rtl/Ansi.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

ORVO_CHAINE_RESSOURCE(ModuleDeRessources, MiseAJourDepuis_SS, u"Mise à jour de %s depuis %s")
ORVO_CHAINE_RESSOURCE(ModuleDeRessources, Md5Ok_S, u"%s MD5 OK, pas de MAJ")
ORVO_CHAINE_RESSOURCE(ModuleDeRessources, Md5Invalide_S, u"%s MD5 invalide, mise à jour nécessaire")
ORVO_CHAINE_RESSOURCE(ModuleDeRessources, AJour_S, u"%s est à jour")
ORVO_CHAINE_RESSOURCE(ModuleDeRessources, EchecMiseAJour_S, u"Échec de la mise à jour de %s")
ORVO_CHAINE_RESSOURCE(ModuleDeRessources, CompagnonIllisible, u"Empreinte MD5 absente ou illisible")
ORVO_CHAINE_RESSOURCE(ModuleDeRessources, EmpreinteDifferente_SS,
                      u"Le fichier reçu ne correspond pas à son empreinte MD5 (reçu %s, attendu %s)")
ORVO_CHAINE_RESSOURCE(ModuleDeRessources, EcritureImpossible, u"Le fichier reçu n'a pas pu être écrit")

namespace {

// The companion's 32 hexadecimal digits, blanks and line breaks around them
// trimmed; empty when it holds anything else.
QString LireCompagnon(const TypeReponseHttp& reponse) {
    if (reponse.Statut != u"200") return {};
    const QString texte = AnsiVersTexte(reponse.Corps).trimmed();
    static const QRegularExpression md5(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return md5.match(texte).hasMatch() ? texte.toUpper() : QString();
}

QString Md5(const QByteArray& octets) { return EmpreinteEnHexa(MD5Tampon(octets.constData(), octets.size())); }

}  // namespace

bool TModuleDeRessources::MettreAJour(const QString& cheminMiseAJour) {
    const QString nom = QFileInfo(FNomFichier).fileName();
    const QString adresse = cheminMiseAJour + nom;
    Tracer(Format(ModuleDeRessources_RS_MiseAJourDepuis_SS.Texte(), {FNomFichier, adresse}));
    const auto refuser = [&](const QString& raison) {
        Tracer(Format(ModuleDeRessources_RS_EchecMiseAJour_S.Texte(), {FNomFichier}));
        JournaliserRefusTelechargement(Format(ModuleDeRessources_RS_EchecMiseAJour_S.Texte(), {FNomFichier}),
                                       adresse + QStringLiteral(" : ") + raison);
        return false;
    };

    try {
        const QString attendu =
            LireCompagnon(EnvoyerRequeteHttp(adresse + QStringLiteral(".md5"), QStringLiteral("GET")));
        if (attendu.isEmpty()) return refuser(ModuleDeRessources_RS_CompagnonIllisible.Texte());

        QFile local(FNomFichier);
        if (local.open(QIODevice::ReadOnly) && Md5(local.readAll()) == attendu) {
            Tracer(Format(ModuleDeRessources_RS_Md5Ok_S.Texte(), {FNomFichier}));
            return true;
        }
        local.close();
        Tracer(Format(ModuleDeRessources_RS_Md5Invalide_S.Texte(), {FNomFichier}));

        const TypeReponseHttp module = EnvoyerRequeteHttp(adresse, QStringLiteral("GET"));
        if (module.Statut != u"200") return refuser(QStringLiteral("HTTP ") + module.Statut);
        const QString recu = Md5(module.Corps);
        if (recu != attendu)
            return refuser(Format(ModuleDeRessources_RS_EmpreinteDifferente_SS.Texte(), {recu, attendu}));
        QSaveFile fichier(FNomFichier);
        if (!fichier.open(QIODevice::WriteOnly) || fichier.write(module.Corps) != module.Corps.size() ||
            !fichier.commit())
            return refuser(ModuleDeRessources_RS_EcritureImpossible.Texte());
    } catch (const Exception& e) {
        refuser(e.Message());
        throw;
    }
    Tracer(Format(ModuleDeRessources_RS_AJour_S.Texte(), {FNomFichier}));
    return true;
}
