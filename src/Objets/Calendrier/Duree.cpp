/*
 * Gives durations, held as a number of days in a double, a tolerant comparison and a text form for
 * debugging. TypeDuree::Comparer and TComparerDuree both go through ComparerReelsAvecTolerance;
 * the latter works on the raw addresses of two durations. The debugging formatter writes the %g
 * number followed by a breakdown from days down to milliseconds. It reads back only that leading
 * number, or one of three exact words for NaN and the infinities. ChaineEnDuree and
 * ChaineEnDureeDef sit on the virtual TryChaineEnDuree and turn its error into an exception or a
 * default.
 */
#include "Objets/Calendrier/Duree.h"

#include "Objets/Outils/Comparaisons.h"
#include "Plateforme/Rtl/Format.h"

#include <QLocale>
#include <QRegularExpression>
#include <bit>
#include <cstring>
#include <limits>

namespace {

// A number as the platform reads it with "." as decimal separator: sign,
// digits with an optional fraction, optional exponent; nothing else (no
// blanks, no "inf"/"nan", no overflow).
bool LireNombre(const QString& texte, double& valeur) {
    // Checked before conversion so that only this plain syntax passes: "1.", ".5" and "-2e3"
    // match, while " 1", "1,5" or "0x1" do not.
    static const QRegularExpression syntaxe(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    if (!syntaxe.match(texte).hasMatch()) return false;
    bool ok = false;
    const double lu = QLocale::c().toDouble(texte, &ok);
    // The syntax still allows exponents too large for a double, such as "1e999"; those fail here
    // instead of becoming an infinity.
    if (!ok || !std::isfinite(lu)) return false;
    valeur = lu;
    return true;
}

struct TUnite {
    double Facteur;
    const char16_t* Singulier;
    const char16_t* Pluriel;
};

// Each factor turns what remains of the previous unit into this one: days stay days, then ×24
// gives hours, ×60 minutes, ×60 seconds and ×1000 milliseconds.
constexpr TUnite kUnites[] = {
    {1, u"jour", u"jours"},
    {24, u"heure", u"heures"},
    {60, u"minute", u"minutes"},
    {60, u"seconde", u"secondes"},
    {1000, u"milli-seconde", u"milli-secondes"},
};

}  // namespace

qint32 TypeDuree::Comparer(double valeur) const { return ComparerReelsAvecTolerance(FValeur, valeur); }

qint32 TComparerDuree::ComparerDurees(const void* A, const void* B) {
    // Copied: a duration inside a packed record may be unaligned.
    double a, b;
    std::memcpy(&a, A, sizeof a);
    std::memcpy(&b, B, sizeof b);
    return ComparerReelsAvecTolerance(a, b);
}

TErreurChaineEnDuree::TErreurChaineEnDuree(const QString& AChaine, const QString& ADetail)
    : TErreur(Format(Duree_RS_ChaineEnDureeImpossible_S.Texte(), {AChaine}) +
              (ADetail.isEmpty() ? QString() : u' ' + ADetail)) {}

void DeclarerDuree() {
    TracerMessageModule(QStringLiteral("Initialisation du module Duree."));
    TErreurChaineEnDuree::DeclarerMetaInfoClasse();
}

TypeDuree TCustomFormateurDuree::ChaineEnDureeDef(const QString& AChaine, const TypeDuree& ADefaut) const {
    TypeDuree duree;
    if (TryChaineEnDuree(AChaine, duree)) return ADefaut;
    return duree;
}

TypeDuree TCustomFormateurDuree::ChaineEnDuree(const QString& AChaine) const {
    TypeDuree duree;
    if (const Ref<TErreurChaineEnDuree> erreur = TryChaineEnDuree(AChaine, duree)) throw Exception(erreur->GetMessage());
    return duree;
}

QString TFormateurDureePourDebogage::DureeEnChaine(const TypeDuree& ADuree) const {
    if (ADuree.EstNan()) return QStringLiteral("NAN");
    if (ADuree.EstInfinie()) return ADuree.FValeur > 0 ? QStringLiteral("+ infini") : QStringLiteral("- infini");
    if (ADuree.EgaleA(0.0)) return QStringLiteral("0");

    double x = ADuree.FValeur;
    QString texte = Format(QStringLiteral("%g"), {x}) + QStringLiteral(" soit");
    if (x < 0) {
        texte += QStringLiteral("- ");
        x = -x;
    }
    for (const TUnite& unite : kUnites) {
        // For 1.5 days: 1.5 gives 1 jour with 0.5 left, ×24 gives 12 heures with 0 left, and the
        // remaining units are skipped as zero, ending in "soit 1 jour 12 heures".
        x *= unite.Facteur;
        // Truncated as a double: a huge duration has more whole days than an
        // integer holds.
        const double n = std::trunc(x);
        if (n == 1)
            texte += QStringLiteral(" 1 ") + QString::fromUtf16(unite.Singulier);
        else if (n != 0)
            texte += u' ' + QString::number(n, 'f', 0) + u' ' + QString::fromUtf16(unite.Pluriel);
        x -= n;
    }
    return texte;
}

Ref<TErreurChaineEnDuree> TFormateurDureePourDebogage::TryChaineEnDuree(const QString& AChaine,
                                                                        TypeDuree& ADuree) const {
    if (AChaine == u"NAN") {
        ADuree.FValeur = std::bit_cast<double>(quint64(0xFFF8000000000000));
        return {};
    }
    if (AChaine == u"+ infini") {
        ADuree.FValeur = std::numeric_limits<double>::infinity();
        return {};
    }
    if (AChaine == u"- infini") {
        ADuree.FValeur = -std::numeric_limits<double>::infinity();
        return {};
    }
    const qsizetype blanc = AChaine.indexOf(u' ');
    double valeur = 0;
    // Only the number before the first blank is read, so text written by DureeEnChaine reads back
    // as its leading number; an empty text fails the syntax check.
    if (LireNombre(blanc < 0 ? AChaine : AChaine.left(blanc), valeur)) {
        ADuree.FValeur = valeur;
        return {};
    }
    ADuree.FValeur = std::bit_cast<double>(quint64(0xFFF8000000000000));
    return CreerRef<TErreurChaineEnDuree>(AChaine, QString());
}
