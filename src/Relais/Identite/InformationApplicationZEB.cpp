/*
 * Holds an application's version information and builds its titles. TInformationApplication keeps
 * the version, the product and the distribution's country code, and writes a version's name
 * followed by its numbers. TInformationApplicationZEB fixes the product and the version. It writes
 * titles as a year and dotted numbers, with a suffix for two country codes, and reads a dotted
 * text back into a version.
 */
#include "Relais/Identite/InformationApplicationZEB.h"

#include "Cadre/Utilitaires/PaysDistribution.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

#include <QStringList>

namespace {
const QString kZEB = QStringLiteral("ZEB");
const QString kAnneeZEB = QStringLiteral("2011");
}  // namespace

TInformationApplication::TInformationApplication(const QString& produit, const TypeVersion& version)
    : TObjetInterfacable(true), FVersion(version), FProduit(produit), FPays(CodePaysDistribution()) {}

QString TInformationApplication::TitreVersion(const TypeVersion& version, int nombre, const QString& supplement) {
    // A version without a name gives an empty title; the count of numbers is held between 0 and
    // the number of numbers the version has.
    if (version.NomApplication.isEmpty()) return {};
    QString texte = version.NomApplication + u' ';
    if (!supplement.isEmpty()) texte += supplement + u' ';
    return texte + TypeVersion::ToString(TypeVersion::Tronquer(version, qMin<int>(qMax(nombre, 0), version.Numeros.size())));
}

// AnneeDeVersion turns its first number, 20, into 2011, the year that kAnneeZEB writes in titles.
TypeVersion TInformationApplicationZEB::VersionZEB() { return TypeVersion::Creer({20, 0, 1, 11}, kZEB); }

TInformationApplicationZEB::TInformationApplicationZEB(const QString& nom, const QString& libelle, quint8 genre,
                                                       const QString& composant)
    : TInformationApplication(kZEB, VersionZEB()) {
    FNom = nom;
    FLibelle = libelle;
    FAnnee = kAnneeZEB;
    FNomEtAnnee = FNom + u' ' + FAnnee;
    FComposant = composant;
    FGenre = genre;
    FValeur = 2;
}

int TInformationApplicationZEB::AnneeDeVersion(int premierNumero) {
    // Example: 20 gives 2011 and 10 gives 2004.
    return premierNumero <= 16 ? premierNumero + 1994 : premierNumero + 1991;
}

QString TInformationApplicationZEB::TitreVersion(const TypeVersion& version, int nombre, const QString& supplement) {
    QString texte = supplement.isEmpty() ? kZEB : supplement;
    const TypeVersion gardee = TypeVersion::Tronquer(version, qMax(nombre, 1));
    texte += u' ' + QString::number(AnneeDeVersion(gardee.Numero(0)));
    if (nombre > 1) texte += QStringLiteral(" - ") + TypeVersion::ToString(gardee, QStringLiteral("."), 1);
    return texte;
}

TypeVersion TInformationApplicationZEB::GetVersionRazide() {
    TypeVersion version = FVersion;
    // A copy: FVersion keeps its name.
    version.NomApplication += QStringLiteral(" Razide");
    return version;
}

TypeVersion TInformationApplicationZEB::TexteVersVersion(const QString& texte) {
    QByteArray numeros;
    // Every piece must read as an integer, so an empty text or "1..2" raises EConvertError; each
    // number keeps only its low byte, so 300 becomes 44.
    const QStringList morceaux = (texte + u'.').split(u'.');
    // The final "." added leaves one empty piece at the end.
    for (qsizetype i = 0; i + 1 < morceaux.size(); ++i) {
        bool ok = false;
        const int numero = morceaux[i].toInt(&ok);
        if (!ok)
            throw EConvertError(Format(QStringLiteral("'%s' n'est pas une valeur entière correcte"), {morceaux[i]}));
        numeros.append(char(quint8(numero)));
    }
    return TypeVersion::Creer(numeros, kZEB);
}

QString TInformationApplicationZEB::Titre(const QString& debut, const TypeVersion& version, int nombre, quint8 pays) {
    QString texte = debut;
    // Only the codes 2 and 3 add a suffix.
    switch (pays) {
        case 2:
            texte += QStringLiteral(" - be");
            break;
        case 3:
            texte += QStringLiteral(" - ch");
            break;
        default:
            break;
    }
    // The year is always kAnneeZEB, not derived from the version; the numbers are cut to those the
    // version has.
    if (nombre >= 1) texte += u' ' + kAnneeZEB;
    if (nombre > 1)
        texte += QStringLiteral(" - ") +
                 TypeVersion::ToString(TypeVersion::Tronquer(version, qMin<int>(nombre, version.Numeros.size())),
                                       QStringLiteral("."), 1);
    return texte;
}

QString TInformationApplicationZEB::TitreAvecVersion(const TypeVersion& version, int nombre) {
    return Titre(version.NomApplication, version, nombre, GetPaysDistribution());
}

QString TInformationApplicationZEB::TitreApplication(bool avecLibelle, int nombre) {
    return Titre(avecLibelle ? FLibelle : FNom, FVersion, nombre, GetPaysDistribution());
}
