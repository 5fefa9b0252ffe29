/*
 * Builds the text of systemd unit files for a service and for its group target, and reads values
 * back out of such text. TexteUniteService checks every value before producing any text and raises
 * EArgumentException on the first one refused. Unit names go through EstNomUniteValide. Other
 * values are refused if they hold a control character or end with a backslash. It then doubles "%"
 * in descriptions, and both "%" and "$" in the command line, so systemd takes them literally. On
 * the reading side, ValeurUnite and DescriptionUnite undo only the "%%" doubling of the
 * description.
 */
#include "Cadre/ServiceSystemd/UniteSystemd.h"

#include "Cadre/ServiceSystemd/SecretService.h"

#include "Plateforme/JournalSysteme/JournalSysteme.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

#include <QStringList>

namespace {

// The limit covers the suffix too, because VerifierNom checks "name.service" or "name.target" as a
// whole.
constexpr int kLongueurMaxNomUnite = 255;

void Refuser(const QString& valeur, const QString& nom) {
    // The value is shown through EchapperControles, so a refused control character appears escaped
    // in the message instead of breaking it.
    throw EArgumentException(
        Format(QStringLiteral("Valeur refusée pour le service (%s) : %s"), {nom, EchapperControles(valeur)}));
}

// A value ending with "\" would continue on the next line.
void VerifierValeur(const QString& valeur, const char16_t* nom) {
    RefuserControles(valeur, QString::fromUtf16(nom));
    // For example "/opt/bin\" is refused even though it holds no control character.
    if (valeur.endsWith(u'\\')) Refuser(valeur, QString::fromUtf16(nom));
}

void VerifierNom(const QString& nom, const QString& suffixe) {
    if (!EstNomUniteValide(nom + suffixe))
        throw EArgumentException(Format(QStringLiteral("Nom d'unité refusé : %s"), {nom + suffixe}));
}

// systemd expands "%" specifiers in descriptions, and "$" variables too in
// command lines.
QString PourcentsDoubles(QString valeur) { return valeur.replace(u'%', QStringLiteral("%%")); }
// Doubling each character is independent of the other, so "a%b$c" becomes "a%%b$$c" whichever runs
// first.
QString Specificateurs(const QString& valeur) { return PourcentsDoubles(valeur).replace(u'$', QStringLiteral("$$")); }

}  // namespace

void RefuserControles(const QString& valeur, const QString& nom) {
    // A value is refused exactly when EchapperControles would change it, so the rule is whatever
    // that function escapes.
    if (EchapperControles(valeur) != valeur) Refuser(valeur, nom);
}

QString GuillemetsSystemd(const QString& argument) {
    QString texte = argument;
    texte.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + texte + u'"';
}

bool EstNomUniteValide(const QString& nom) {
    // A leading dot is refused even though dots are allowed elsewhere, e.g. ".x.service" fails
    // while "x.y.service" passes.
    if (nom.isEmpty() || nom.size() > kLongueurMaxNomUnite || nom.startsWith(u'.')) return false;
    for (const QChar c : nom) {
        const char16_t u = c.unicode();
        const bool permis = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                            u == u':' || u == u'_' || u == u'.' || u == u'-';
        if (!permis) return false;
    }
    return true;
}

QString TexteUniteService(const TDefinitionUniteService& d) {
    VerifierNom(d.Identifiant, QStringLiteral(".service"));
    if (!d.Groupe.isEmpty()) VerifierNom(d.Groupe, QStringLiteral(".target"));
    VerifierValeur(d.Programme, u"programme");
    VerifierValeur(d.Parametres, u"paramètres");
    VerifierValeur(d.Titre, u"titre");
    VerifierValeur(d.Description, u"description");
    VerifierValeur(d.FichierSecret, u"secret");
    if (d.Programme.isEmpty()) throw EArgumentException(QStringLiteral("Chemin du programme vide"));
    QString parametres = d.Parametres;
    // The secret reference goes after the caller's parameters and before " -svc", quoted as a
    // single argument.
    if (!d.FichierSecret.isEmpty()) parametres += u' ' + GuillemetsSystemd(ReferenceSecretService());

    QStringList lignes{QStringLiteral("[Unit]"),
                       QStringLiteral("Description=") + PourcentsDoubles(QString::fromUtf16(kPrefixeServicesOrvo) + d.Titre)};
    if (!d.Description.isEmpty()) lignes << QStringLiteral("X-Descriptif=") + d.Description;
    if (!d.Groupe.isEmpty()) lignes << QStringLiteral("PartOf=") + d.Groupe + QStringLiteral(".target");
    lignes << QString() << QStringLiteral("[Service]") << QStringLiteral("Type=simple");
    lignes << QStringLiteral("LimitNOFILE=%1").arg(kLimiteDescripteursService);
    if (!d.FichierSecret.isEmpty())
        lignes << (d.SecretChiffreParLaMachine ? QStringLiteral("LoadCredentialEncrypted=") : QStringLiteral("LoadCredential=")) +
                      QString::fromUtf16(kNomSecretService) + u':' + PourcentsDoubles(d.FichierSecret);
    // The whole command line goes through Specificateurs, including the quoted path and the
    // caller's parameters, so a "%" or "$" in them reaches the program literally.
    lignes << QStringLiteral("ExecStart=") +
                  Specificateurs(GuillemetsSystemd(d.Programme) + u' ' + parametres + QStringLiteral(" -svc"))
           << QStringLiteral("Restart=on-failure") << QStringLiteral("RestartSec=60") << QString()
           << QStringLiteral("[Install]") << QStringLiteral("WantedBy=multi-user.target");
    // The service is also wanted by its group's target, so starting that target starts the
    // service.
    if (!d.Groupe.isEmpty()) lignes << QStringLiteral("WantedBy=") + d.Groupe + QStringLiteral(".target");
    // Lines are joined with LF and the text ends with one.
    return lignes.join(u'\n') + u'\n';
}

QString TexteUniteGroupe(const QString& groupe) {
    VerifierNom(groupe, QStringLiteral(".target"));
    return QStringLiteral("[Unit]\nDescription=") + PourcentsDoubles(QString::fromUtf16(kPrefixeServicesOrvo) + groupe) +
           QStringLiteral("\n\n[Install]\nWantedBy=multi-user.target\n");
}

QString DescriptionUnite(const QString& texte) {
    // The "Orvo - " prefix stays; for example "Orvo - 100%% sur" reads back as "Orvo - 100% sur".
    return ValeurUnite(texte, QStringLiteral("Description")).replace(QStringLiteral("%%"), QStringLiteral("%"));
}

QString ValeurUnite(const QString& texte, const QString& cle) {
    const QString debut = cle + u'=';
    for (const QStringView ligne : QStringView(texte).split(u'\n'))
        if (ligne.startsWith(debut)) return ligne.mid(debut.size()).toString();
    return {};
}
