/*
 * Reads the process's command line once from /proc/self/cmdline, where parameters are separated by
 * NUL, unless a test supplied its own list. ParamCount counts the parameters before "--" and keeps
 * the count in gNombreParametres. ParamStr, IemeParametreEst and ValeurParam are bounded by that
 * count, and ParamsDbg returns what follows the "--". Replacing the parameters resets the kept
 * count.
 */
#include "Cadre/LigneDeCommande/LigneDeCommande.h"

#include <QFile>

namespace {

qint32 gNombreParametres = -1;
std::optional<QStringList> gParametresEssai;

QStringList ParametresProcessus() {
    QFile fichier(QStringLiteral("/proc/self/cmdline"));
    if (!fichier.open(QIODevice::ReadOnly)) return {};
    QByteArray octets = fichier.readAll();
    // The file ends with a NUL after the last parameter. Dropping it keeps split from adding an
    // empty last parameter.
    if (octets.endsWith('\0')) octets.chop(1);
    QStringList parametres;
    for (const QByteArray& parametre : octets.split('\0')) parametres << QFile::decodeName(parametre);
    return parametres;
}

}  // namespace

QStringList TCmdLine::ParametresPlateforme() {
    if (gParametresEssai) return *gParametresEssai;
    // The process's parameters do not change: read once.
    static const QStringList processus = ParametresProcessus();
    return processus;
}

void TCmdLine::RemplacerParametresPlateforme(std::optional<QStringList> parametres) {
    gParametresEssai = std::move(parametres);
    Initialiser();
}

void TCmdLine::Initialiser() { gNombreParametres = -1; }

qint32 TCmdLine::ParamCount() {
    // Only a positive count is kept: -1 means not counted yet, and 0 is counted again at every
    // call.
    if (gNombreParametres > 0) return gNombreParametres;
    const QStringList parametres = ParametresPlateforme();
    qint32 nombre = 0;
    while (nombre + 1 < parametres.size() && parametres[nombre + 1] != QStringLiteral("--")) ++nombre;
    gNombreParametres = nombre;
    return nombre;
}

QString TCmdLine::ParamStr(qint32 position) {
    // Positions past the count, including the "--" and the debugging parameters, give an empty
    // string.
    if (position < 0 || position > ParamCount()) return {};
    const QStringList parametres = ParametresPlateforme();
    return position < parametres.size() ? parametres[position] : QString();
}

bool TCmdLine::IemeParametreEst(qint32 position, const QString& nom) {
    const QString parametre = ParamStr(position);
    return parametre == u'-' + nom || parametre == u'/' + nom;
}

bool TCmdLine::EstSwitch(QStringView parametre, QStringView nom) {
    return parametre.size() == nom.size() + 1 && (parametre.front() == u'-' || parametre.front() == u'/') &&
           parametre.mid(1).compare(nom, Qt::CaseInsensitive) == 0;
}

bool TCmdLine::SwitchParmi(const QStringList& parametres, QStringView nom) {
    for (qsizetype i = 1; i < parametres.size() && parametres[i] != u"--"; ++i)
        if (EstSwitch(parametres[i], nom)) return true;
    return false;
}

bool TCmdLine::ValeurParam(const QString& nom, QString& valeur) {
    const qint32 nombre = ParamCount();
    // Position 0, the program path, is searched too. A switch at the last counted position gives
    // an empty value, because ParamStr refuses count + 1.
    for (qint32 i = 0; i <= nombre; ++i) {
        if (IemeParametreEst(i, nom)) {
            valeur = ParamStr(i + 1);
            return true;
        }
    }
    return false;
}

QStringList TCmdLine::ParamsDbg() {
    const QStringList parametres = ParametresPlateforme();
    const qint32 nombre = ParamCount();
    // The platform counts its parameters without the program's path.
    qint32 reste = qint32(parametres.size()) - 1 - nombre;
    if (reste > 0) --reste;  // the "--" itself
    QStringList resultat;
    for (qint32 i = 0; i < reste; ++i) resultat << parametres[nombre + 2 + i];
    return resultat;
}
