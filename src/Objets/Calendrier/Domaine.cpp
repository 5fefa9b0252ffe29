/*
 * Implements the week-set operations by reading the 8-byte record as a 64-bit integer with Bits,
 * working on masks, and writing the result back with DepuisBits. Every change goes through those
 * two. Helpers build bit ranges, write and read the run texts "[a..b,c]", and parse the
 * date-format letters used by ToStrDate. The registry classes compare, serialize and print the
 * set. TMethodesDomaine combines these with the calendar's week numbering to go between weeks,
 * dates and texts. Loops over runs work on a masked copy and remove each run they find until the
 * copy is empty.
 */
#include "Objets/Calendrier/Domaine.h"

#include "Objets/Calendrier/Calendrier.h"
#include "Objets/Noyau/MetaInfo.h"
#include "Objets/Serialisation/Formatter.h"
#include "Objets/Traces/Traceur.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

// n must lie in 0..63, since shifting a 64-bit value by 64 or more is undefined in C++. Callers
// keep n in that range by bounding it first.
constexpr quint64 Bit(qint64 n) { return quint64(1) << n; }

// The bits a..b, bounded to 0..63.
constexpr quint64 BitsIntervalle(qint64 a, qint64 b) {
    a = qMax<qint64>(a, 0);
    b = qMin<qint64>(b, 63);
    if (b < a) return 0;
    // b = 63 is handled apart because Bit(64) would shift out of range. For a = 3, b = 5: Bit(6) -
    // 1 = 0x3F, masked by ~0x07, gives 0x38, which is bits 3 to 5.
    const quint64 jusquA = b == 63 ? ~quint64(0) : Bit(b + 1) - 1;
    return jusquA & ~(Bit(a) - 1);
}

// Keeps only weeks 1 to 52, dropping bit 0, bits 53 and up, and byte 7.
quint64 Semaines(const TypeDomaine& domaine) { return domaine.Bits() & kMasqueSemainesDomaine; }

// "[a..b,c]": the runs of the elements de..a that `contient` holds.
template <class Contient, class Numero>
QString TexteSuites(Contient contient, qint32 de, qint32 a, Numero numero) {
    // For held elements 1, 2, 3 and 5 this gives "[1..3,5]", and "[]" when none is held.
    QStringList suites;
    for (qint32 i = de; i <= a; ++i) {
        if (!contient(i)) continue;
        qint32 fin = i;
        while (fin < a && contient(fin + 1)) ++fin;
        suites << (fin == i ? numero(i) : numero(i) + QStringLiteral("..") + numero(fin));
        // Jumps to the run's end. The loop's ++i then skips fin + 1, which is known to be absent
        // or past a.
        i = fin;
    }
    return u'[' + suites.join(u',') + u']';
}

// A decimal integer of digits only, that fits 32 bits; the sign when allowed.
bool LireEntier(const QString& texte, qint32& valeur, bool signe) {
    const bool negatif = signe && texte.startsWith(u'-');
    const QStringView chiffres = QStringView(texte).mid(negatif ? 1 : 0);
    // More than 10 digits cannot fit 32 bits. This limit also keeps n below 10^10, so the qint64
    // accumulation cannot overflow. No spaces or '+' are accepted, so "[1, 2]" fails at " 2".
    if (chiffres.isEmpty() || chiffres.size() > 10) return false;
    qint64 n = 0;
    for (QChar c : chiffres) {
        if (c < u'0' || c > u'9') return false;
        n = n * 10 + (c.unicode() - u'0');
    }
    if (negatif) n = -n;
    // "2147483648" has ten digits but fails here, while "-2147483648" passes.
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max()) return false;
    valeur = qint32(n);
    return true;
}

// Unsigned and within 1..52, so "0", "53" and "-1" are all rejected.
bool LireSemaine(const QString& texte, qint32& semaine) {
    return LireEntier(texte, semaine, false) && semaine >= kPremiereSemaineDomaine &&
           semaine <= kDerniereSemaineDomaine;
}

// The numbers of a run text; empty on any error. A range a..b passes from 53
// back to 1 when b < a; its ends are taken within 1..53, so that no range
// runs longer than 53 numbers.
QList<qint32> LireNombres(const QString& valeur) {
    const QString texte = valeur.trimmed();
    QList<qint32> nombres;
    if (texte.size() < 2 || !texte.startsWith(u'[') || !texte.endsWith(u']')) return nombres;
    const QString interieur = texte.mid(1, texte.size() - 2);
    if (interieur.isEmpty()) return nombres;
    for (const QString& element : interieur.split(u',')) {
        const qsizetype points = element.indexOf(QStringLiteral(".."));
        qint32 debut = 0, fin = 0;
        if (points < 0) {
            // One bad element empties the whole result. A lone number is kept as read, even when
            // negative or above 53.
            if (!LireEntier(element, debut, true)) return {};
            nombres.append(debut);
            continue;
        }
        if (!LireEntier(element.left(points), debut, true) || !LireEntier(element.mid(points + 2), fin, true))
            return {};
        // Range ends outside 1..53 are clamped rather than rejected, so "[0..60]" gives 1 to 53.
        debut = qBound(1, debut, 53);
        fin = qBound(1, fin, 53);
        // Wraps from 53 back to 1, so "[50..2]" gives 50, 51, 52, 53, 1, 2. Both ends lie in
        // 1..53, so fin is always reached within 53 steps.
        for (qint32 i = debut;; i = i == 53 ? 1 : i + 1) {
            nombres.append(i);
            if (i == fin) break;
        }
    }
    return nombres;
}

// The date of a day of a week, truncated.
qint32 JourDeSemaine(TDateTime premiereSemaine, qint32 semaine, qint32 jour) {
    // Week 1 starts at premiereSemaine, so day j of week s is 7(s - 1) + j days later. Day 2 of
    // week 3 is 16 days after it.
    return JourDate(double(premiereSemaine) + 7.0 * (double(semaine) - 1) + jour);
}

// What the date format asks for.
struct TFormatDomaine {
    QString Ouverture;  // opening word, or empty
    QString Fermeture;  // closing word, "-" for the dash, or empty
    // Set for "tiret" on a range. It stops ToStrDate from dropping the first date's month and
    // year.
    bool Tiret = false;
    // Counts of the letters j, d, m and y, which become the field lengths of the day name, day,
    // month and year.
    qint32 NbJ = 0, NbD = 0, NbM = 0, NbY = 0;
    bool AnneeSiDifferente = false;  // "fyy"

    // Letters are counted anywhere in the rest, so their order does not matter. "fyy" must start
    // the rest, and its two y letters also add 2 to NbY.
    void Compter(const QString& reste) {
        for (QChar c : reste) {
            if (c == u'j') ++NbJ;
            else if (c == u'd') ++NbD;
            else if (c == u'm') ++NbM;
            else if (c == u'y') ++NbY;
        }
        AnneeSiDifferente = reste.startsWith(QStringLiteral("fyy"));
    }

    // The platform's date format for these letter counts.
    static QString FormatDate(qint32 nbJ, qint32 nbD, qint32 nbM, qint32 nbY) {
        // Exactly two m letters give a numeric month with '/' separators; any other count gives
        // spaces.
        const QString separateur = nbM == 2 ? QStringLiteral("/") : QStringLiteral(" ");
        QString format = QString(nbJ, u'd') + u' ' + QString(nbD, u'd') + separateur + QString(nbM, u'm') +
                         separateur + QString(nbY, u'y');
        format = format.trimmed();
        // Counts 0, 2, 2, 0 give " dd/mm/", which is trimmed and then chopped to "dd/mm".
        if (format.endsWith(u'/')) format.chop(1);
        return format;
    }
};

TFormatDomaine AnalyserFormat(const QString& AFormatDate, bool unJour) {
    TFormatDomaine format;
    QString reste = AFormatDate.trimmed().toLower();
    // The connective is searched for anywhere in the text but removed from its start by a fixed
    // length. Four characters go when "du" is also present and two otherwise. A single day never
    // gets a closing word, and it opens with "le" instead of "du".
    if (reste.contains(QStringLiteral("au"))) {
        if (!unJour) format.Fermeture = Domaine_RS_Au.Texte();
        if (reste.contains(QStringLiteral("du"))) {
            format.Ouverture = unJour ? Domaine_RS_Le.Texte() : Domaine_RS_Du.Texte();
            reste.remove(0, 4);
        } else {
            reste.remove(0, 2);
        }
    } else if (reste.contains(QStringLiteral("entrele"))) {
        if (unJour) {
            format.Ouverture = Domaine_RS_Le.Texte();
        } else {
            format.Ouverture = Domaine_RS_EntreLe.Texte();
            format.Fermeture = Domaine_RS_EtLe.Texte();
        }
        reste.remove(0, 7);
    } else if (reste.contains(QStringLiteral("tiret"))) {
        // A single day given "tiret" gets neither the dash nor Tiret, but the word is still
        // removed.
        if (!unJour) {
            format.Tiret = true;
            format.Fermeture = QStringLiteral("-");
        }
        reste.remove(0, 5);
    }
    format.Compter(reste.trimmed());
    return format;
}

}  // namespace

// ---------------------------------------------------------------------------
// TypeDomaine

void TypeDomaine::AjouterSemaine(qint32 ASemaine) {
    // Bits 0 to 55 are the seven week bytes, so byte 7 is never touched. Weeks 53 to 55 can be set
    // here and are then ignored by the masked operations.
    if (ASemaine < 0 || ASemaine > 55) return;
    *this = DepuisBits(Bits() | Bit(ASemaine));
}

void TypeDomaine::AjouterIntervalle(qint32 ADebut, qint32 AFin) {
    // The ends are clamped to 1..52 before the mask is built. "[0..60]" thus adds weeks 1 to 52,
    // and a crossed range adds nothing.
    const quint64 ajout = BitsIntervalle(qMax(ADebut, kPremiereSemaineDomaine), qMin(AFin, kDerniereSemaineDomaine));
    if (ajout) *this = DepuisBits(Bits() | ajout);
}

bool TypeDomaine::Contient(qint32 ASemaine) const {
    // The range test comes first, so Bit never gets a shift out of range.
    return ASemaine >= kPremiereSemaineDomaine && ASemaine <= kDerniereSemaineDomaine && (Bits() & Bit(ASemaine));
}

qint32 TypeDomaine::NombreSemaines() const { return std::popcount(Semaines(*this)); }

qint32 TypeDomaine::PremiereSemaine() const {
    // Masks 1..55 rather than 1..52, so weeks 53 to 55 count here. countr_zero gives the index of
    // the lowest set bit.
    const quint64 semaines = Bits() & BitsIntervalle(1, 55);
    return semaines ? std::countr_zero(semaines) : 0;
}

qint32 TypeDomaine::DerniereSemaine() const {
    const quint64 semaines = Semaines(*this);
    // 63 minus the leading zeros is the index of the highest set bit: weeks {3, 9} give 9.
    return semaines ? 63 - std::countl_zero(semaines) : 0;
}

void TypeDomaine::PremiereSuite(qint32& ADebut, qint32& AFin, bool& AEstContinu) const {
    const quint64 semaines = Semaines(*this);
    if (!semaines) {
        ADebut = AFin = 0;
        AEstContinu = false;
        return;
    }
    // The run grows while the next bit is set. Continuity compares the whole masked set with that
    // run's mask. {2,3,4} gives 2, 4, true, and {2,3,7} gives 2, 3, false.
    ADebut = std::countr_zero(semaines);
    AFin = ADebut;
    while (semaines & Bit(AFin + 1)) ++AFin;  // bit 53 is never set here
    AEstContinu = semaines == BitsIntervalle(ADebut, AFin);
}

// ---------------------------------------------------------------------------
// Text forms

QString DomaineVersChaine(const TypeDomaine& ADomaine) {
    const quint64 bits = ADomaine.Bits();
    return TexteSuites([bits](qint32 i) { return (bits & Bit(i)) != 0; }, 1, 53,
                       [](qint32 i) { return QString::number(i); });
}

bool ChaineVersDomaine(const QString& AChaine, TypeDomaine& ADomaine) {
    // Emptied first, so after a failure the set holds only what was added before the bad element.
    ADomaine = kDomaineVide;
    if (AChaine.size() < 2 || !AChaine.startsWith(u'[') || !AChaine.endsWith(u']')) return false;
    const QString interieur = AChaine.mid(1, AChaine.size() - 2);
    // "[]" is a valid empty set. "[,]" splits into two empty elements, and each fails LireEntier.
    // Elements are not trimmed here.
    if (interieur.isEmpty()) return true;
    for (const QString& element : interieur.split(u',')) {
        const qsizetype points = element.indexOf(QStringLiteral(".."));
        qint32 debut = 0, fin = 0;
        if (points < 0) {
            if (!LireSemaine(element, debut)) return false;
            ADomaine.AjouterSemaine(debut);
        } else {
            if (!LireSemaine(element.left(points), debut) || !LireSemaine(element.mid(points + 2), fin)) return false;
            // A crossed range such as "[5..3]" is accepted and adds nothing, unlike the
            // wrap-around of LireNombres.
            ADomaine.AjouterIntervalle(debut, fin);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Declarations to the type registries

qint32 TComparerDomaine::ComparerDomaines(const void* A, const void* B) {
    // Compared as unsigned values after masking, so week 52 alone outweighs all lower weeks
    // together.
    const quint64 a = Semaines(*static_cast<const TypeDomaine*>(A));
    const quint64 b = Semaines(*static_cast<const TypeDomaine*>(B));
    return a < b ? -1 : (a > b ? 1 : 0);
}

qint32 TComparerDomaine::ComparerDomainesCompat(const void* A, const void* B) {
    const quint64 a = Semaines(*static_cast<const TypeDomaine*>(A));
    // XOR leaves the weeks held by only one of the sets, and the lowest of them decides. For A
    // {2,5} and B {3}, they first differ at week 2, which A holds, so the result is -1.
    const quint64 difference = a ^ Semaines(*static_cast<const TypeDomaine*>(B));
    if (!difference) return 0;
    return (a & Bit(std::countr_zero(difference))) ? -1 : 1;
}

qint32 TSerializerDomaine::SerialiserDomaine(TypeModeSerialisation AMode, void* AContenu,
                                             IFormatterTypesSimples* AFormatter) {
    auto* domaine = static_cast<TypeDomaine*>(AContenu);
    switch (AMode) {
    // Writes all 8 bytes as the signed reading of Bits, with byte 7 and stray bits included.
    case mSerialise: return AFormatter->WriteInt64(qint64(domaine->Bits()));
    case mDeserialise: {
        qint64 valeur = 0;
        const qint32 resultat = AFormatter->ReadInt64(valeur);
        // Only a non-negative result from the formatter counts as a successful read.
        if (resultat >= 0) *domaine = TypeDomaine::DepuisBits(quint64(valeur));
        return resultat;
    }
    }
    // Any other mode writes nothing and returns 0.
    return 0;
}

QString TStringReprDomaine::ToStringRepr(const void* AContenu) const {
    const quint64 bits = static_cast<const TypeDomaine*>(AContenu)->Bits();
    QStringList semaines;
    // Lists each week 1..52 on its own, without runs, unlike DomaineVersChaine.
    for (qint32 i = kPremiereSemaineDomaine; i <= kDerniereSemaineDomaine; ++i)
        if (bits & Bit(i)) semaines << QString::number(i);
    return u'[' + semaines.join(u',') + u']';
}

// ---------------------------------------------------------------------------
// TypeDomaineMensuel

bool TypeDomaineMensuel::Contient(qint32 AMois) const {
    // Month n is bit n mod 8 of byte n / 8, so month 13 is bit 5 of byte 1. Bit 0 of byte 0 never
    // holds a month.
    return AMois >= 1 && AMois <= 13 && (FOctets[AMois / 8] & (1u << (AMois % 8)));
}

void TypeDomaineMensuel::Ajouter(qint32 AMois) {
    if (AMois >= 1 && AMois <= 13) FOctets[AMois / 8] |= quint8(1u << (AMois % 8));
}

// ---------------------------------------------------------------------------
// TMethodesDomaine, method class

Ref<IMetaInfo> TMethodesDomaine::DeclarerMetaInfo() {
    return TSingletonMetaInfo::GetMetaInfo(TGUID::Depuis("{B4FD8BFA-4CC8-44D2-94F4-409DEE7B6160}"),
                                           QStringLiteral("TypeDomaine"));
}

void TMethodesDomaine::Vider(TypeDomaine& AValeur, bool) { AValeur = kDomaineVide; }

bool TMethodesDomaine::EstValeurNulle(const TypeDomaine& AValeur) { return AValeur.EstVide(); }

TypeResultatComparaison TMethodesDomaine::Comparer(const TypeDomaine& AValeur1, const TypeDomaine& AValeur2,
                                                   qint32 AMode, TObject*) {
    // Unlike ComparerDomaines, this compares all 64 bits, byte 7 included, as signed values.
    return TypeResultatComparaison(-ComparerSelonMode(qint64(AValeur1.Bits()), qint64(AValeur2.Bits()), AMode));
}

QString TMethodesDomaine::Tracer(const TypeDomaine& AValeur, bool, TCustomTraceur* ATraceur) {
    return TracerDonnee(ATraceur, QStringLiteral("TypeDomaine"), DomaineVersChaine(AValeur));
}

qint32 TMethodesDomaine::Serialiser(const TypeDomaine& AValeur, IFormatter* AFormateur, TCustomFormatSerialisation&) {
    // Uses the same 8-byte Int64 form as TSerializerDomaine.
    return AFormateur->WriteInt64(DomaineEnInt64(AValeur));
}

qint32 TMethodesDomaine::Deserialiser(IFormatter* AFormateur, TCustomFormatSerialisation&, TypeDomaine& AValeur) {
    qint64 valeur = 0;
    const qint32 n = AFormateur->ReadInt64(valeur);
    // A failed read, shown by a negative result, leaves AValeur unchanged.
    if (n >= 0) AValeur = Int64EnDomaine(valeur);
    return n;
}

// ---------------------------------------------------------------------------
// TMethodesDomaine, week sets

bool TMethodesDomaine::EstContinu(const TypeDomaine& ADomaine) {
    qint32 debut = 0, fin = 0;
    bool continu = false;
    // PremiereSuite reports false for an empty set.
    ADomaine.PremiereSuite(debut, fin, continu);
    return continu;
}

void TMethodesDomaine::RendreContinu(TypeDomaine& ADomaine) {
    const quint64 semaines = Semaines(ADomaine);
    // Fills from the lowest to the highest masked week, so {3,7,9} becomes 3..9. Bits outside
    // weeks 1..52 are cleared as well.
    ADomaine = semaines ? TypeDomaine::DepuisBits(
                              BitsIntervalle(std::countr_zero(semaines), 63 - std::countl_zero(semaines)))
                        : kDomaineVide;
}

void TMethodesDomaine::RemplirLesSemainesEnQuinzaine(TypeDomaine& ADomaine) {
    // Runs on a masked copy, so each chain found can be removed while ADomaine gains the filled
    // ranges. {2,4,6,9} gains 3 and 5: the chain 2..6 is filled, then 9 alone is removed without
    // change.
    TypeDomaine copie = TypeDomaine::DepuisBits(Semaines(ADomaine));
    while (!copie.EstVide()) {
        qint32 debut = 0, fin = 0;
        bool quinzaine = false;
        EstEnQuinzaine(copie, debut, fin, quinzaine);
        if (quinzaine) ADomaine.AjouterIntervalle(debut, fin);
        // Either the chain or the first run: never empty, so the copy shrinks.
        SupprimerLesSemaines(copie, debut, fin);
    }
    // The final mask drops any bits outside weeks 1..52.
    ADomaine = TypeDomaine::DepuisBits(Semaines(ADomaine));
}

void TMethodesDomaine::SupprimerLesSemaines(TypeDomaine& ADomaine, qint32 ADebut, qint32 AFin) {
    if (AFin < ADebut) return;
    // The result is masked, so any bits outside weeks 1..52 are cleared too. BitsIntervalle clamps
    // the range, so any ends are accepted.
    ADomaine = TypeDomaine::DepuisBits(Semaines(ADomaine) & ~BitsIntervalle(ADebut, AFin));
}

void TMethodesDomaine::InverserLesSemaines(TypeDomaine& ADomaine, const TypeDomaine& AMasque) {
    // With {1,2} and the mask {2,3}, the result is {1,3}.
    ADomaine = TypeDomaine::DepuisBits((ADomaine.Bits() ^ AMasque.Bits()) & kMasqueSemainesDomaine);
}

qint32 TMethodesDomaine::RangSemaine(const TypeDomaine& ADomaine, qint32 ASemaine) {
    if (ASemaine < 1) return 0;
    // Counts the weeks present among 1..min(ASemaine, 52). For the set {2,4}, week 4 gives 2, and
    // week 5, which is absent, gives 5 - 2 = 3.
    const qint32 presentes =
        std::popcount(Semaines(ADomaine) & BitsIntervalle(1, qMin(ASemaine, kDerniereSemaineDomaine)));
    return ADomaine.Contient(ASemaine) ? presentes : ASemaine - presentes;
}

bool TMethodesDomaine::PlusTardQue(const TypeDomaine& ADomaine1, const TypeDomaine& ADomaine2) {
    // A signed, unmasked comparison: the highest differing bit decides, but byte 7's top bit makes
    // a value negative.
    return qint64(ADomaine1.Bits()) > qint64(ADomaine2.Bits());
}

TypeDomaine TMethodesDomaine::PremieresSemaines(const TypeDomaine& ADomaine, qint32 ANombreSemaines) {
    quint64 reste = Semaines(ADomaine);
    quint64 premieres = 0;
    for (qint32 n = 0; n < ANombreSemaines && reste; ++n) {
        // x & (~x + 1) isolates the lowest set bit: 0b10100 gives 0b00100. A count of zero or less
        // gives an empty set.
        const quint64 plusBasse = reste & (~reste + 1);
        premieres |= plusBasse;
        reste &= ~plusBasse;
    }
    return TypeDomaine::DepuisBits(premieres);
}

bool TMethodesDomaine::Etendre(const TypeDomaine& ADomaine, qint32 ANombreSemainesAvant,
                               qint32 ANombreSemainesApres, TypeDomaine& ADomaineEtendu) {
    // Runs are taken in order from a masked copy. Weeks already covered by a widened run also
    // leave the copy. With 5 weeks after, {3, 8} widens 3..3 to 3..8, and week 8 is never widened
    // again.
    ADomaineEtendu = kDomaineVide;
    TypeDomaine copie = TypeDomaine::DepuisBits(Semaines(ADomaine));
    while (!copie.EstVide()) {
        qint32 debut = 0, fin = 0;
        bool derniere = false;
        copie.PremiereSuite(debut, fin, derniere);
        // The bounds are computed in 64 bits so large counts cannot overflow. The start is clamped
        // to 1..53 and the end to 0..52, and a crossed pair adds nothing. Run 3..5 with 5 weeks
        // before and 2 after gives 1..7.
        const qint64 debutEtendu = qint64(debut) - ANombreSemainesAvant;
        const qint64 finEtendue = qint64(fin) + ANombreSemainesApres;
        ADomaineEtendu.AjouterIntervalle(qint32(debutEtendu >= 1 ? qMin<qint64>(debutEtendu, 53) : 1),
                                         qint32(std::clamp<qint64>(finEtendue, 0, kDerniereSemaineDomaine)));
        // The run itself goes too: with negative counts the widened run may
        // not cover it, and the loop would never end.
        copie = TypeDomaine::DepuisBits(Semaines(copie) & ~Semaines(ADomaineEtendu) & ~BitsIntervalle(debut, fin));
        // If the remaining copy was continuous, that run was the last one.
        if (derniere) break;
    }
    // Equality compares weeks 1..52 only.
    return ADomaineEtendu != ADomaine;
}

void TMethodesDomaine::EstEnQuinzaine(const TypeDomaine& ADomaine, qint32& ADebut, qint32& AFin,
                                      bool& AEstEnQuinzaine) {
    bool continu = false;
    ADomaine.PremiereSuite(ADebut, AFin, continu);
    AEstEnQuinzaine = false;
    // Returns false when the set is empty or when its first run holds more than one week.
    if (ADebut == 0 || AFin > ADebut) return;
    // A single week: follow the chain of single weeks two apart.
    const quint64 semaines = Semaines(ADomaine);
    auto seule = [semaines](qint32 w) {
        // A chain week must be present and its next week absent. Since w is at most 52, Bit(w + 1)
        // stays in range.
        return w <= kDerniereSemaineDomaine && (semaines & Bit(w)) && !(semaines & Bit(w + 1));
    };
    // For {2,4,6,7}, week 4 is single but week 6 is followed by 7, so the result is 2..4 and true.
    while (seule(AFin + 2)) {
        AFin += 2;
        AEstEnQuinzaine = true;
    }
}

TypeDomaine TMethodesDomaine::CreerDepuisDate(TDateTime ADate, TDateTime APremiereDate, bool AOnRemplit,
                                              bool ADateComprise) {
    const qint32 semaine = TMethodesCalendrier::NumeroSemaine(ADate, APremiereDate, false);
    TypeDomaine domaine;
    // A date before week 1 gives the empty set, and a date past week 52 gives the full or empty
    // set.
    if (semaine <= 0) return domaine;
    if (semaine > kDerniereSemaineDomaine) return AOnRemplit ? kDomainePlein : domaine;
    if (!AOnRemplit) domaine.AjouterSemaine(semaine);
    else domaine.AjouterIntervalle(1, ADateComprise ? semaine : semaine - 1);
    return domaine;
}

TypeDomaine TMethodesDomaine::CreerDepuisDates(TDateTime ADateDebut, TDateTime ADateFin, TDateTime APremiereDate) {
    qint32 debut = TMethodesCalendrier::NumeroSemaine(ADateDebut, APremiereDate, false);
    qint32 fin = TMethodesCalendrier::NumeroSemaine(ADateFin, APremiereDate, false);
    if (fin < debut) std::swap(debut, fin);
    TypeDomaine domaine;
    // Both ends must lie in 1..52 after ordering. If one is outside, the result is empty rather
    // than clamped.
    if (debut >= kPremiereSemaineDomaine && fin <= kDerniereSemaineDomaine) domaine.AjouterIntervalle(debut, fin);
    return domaine;
}

QString TMethodesDomaine::TraceDebug(const void* AEnsemble, qint32 ATaille) {
    const auto* octets = static_cast<const quint8*>(AEnsemble);
    // Reads at most 32 bytes, so elements 0 to 255. Element 0 is included here, and a size of 0
    // gives "[]".
    const qint32 taille = qBound(0, ATaille, 32);
    return TexteSuites([octets](qint32 i) { return (octets[i / 8] & (1u << (i % 8))) != 0; }, 0, 8 * taille - 1,
                       [](qint32 i) { return QString::number(i); });
}

QString TMethodesDomaine::ToStringWithoutBracket(const TypeDomaine& ADomaine) {
    QString texte(kDerniereSemaineDomaine, u'0');
    for (qint32 i = kPremiereSemaineDomaine; i <= kDerniereSemaineDomaine; ++i)
        if (ADomaine.Contient(i)) texte[i - 1] = u'1';
    return texte;
}

TypeDomaine TMethodesDomaine::CreerDepuisString(const QString& AValeur) {
    TypeDomaine domaine;
    // Characters past the 52nd are ignored. Any character other than '0', a space included, sets
    // the week.
    if (AValeur.size() < kDerniereSemaineDomaine) return domaine;
    for (qint32 i = kPremiereSemaineDomaine; i <= kDerniereSemaineDomaine; ++i)
        if (AValeur[i - 1] != u'0') domaine.AjouterSemaine(i);
    return domaine;
}

TypeDomaine TMethodesDomaine::CreerDepuisStrDomaine(const QString& AValeur, bool ACalendaire,
                                                    TDateTime APremiereDate) {
    TypeDomaine domaine;
    const QList<qint32> nombres = LireNombres(AValeur);
    if (!ACalendaire) {
        // Plain numbers outside 1..52 are dropped.
        for (qint32 n : nombres)
            if (n >= kPremiereSemaineDomaine && n <= kDerniereSemaineDomaine) domaine.AjouterSemaine(n);
        return domaine;
    }
    if (nombres.isEmpty()) return domaine;
    // A number below APremiereDate's ISO week belongs to the next year. When the first date falls
    // in ISO week 36, 2 means week 2 of the next year and 40 means week 40 of the same year.
    const qint32 annee = DateVersQDate(APremiereDate).year();
    const qint32 semainePremiere = TMethodesCalendrier::NumeroSemaine(APremiereDate, APremiereDate, true);
    for (qint32 n : nombres) {
        TDateTime lundi;
        // Numbers that TryLundiSemaineIso rejects are skipped.
        if (!TryLundiSemaineIso(n < semainePremiere ? annee + 1 : annee, n, lundi)) continue;
        // The Monday's school week, or empty when it falls outside 1..52.
        const qint32 semaine = CreerDepuisDates(lundi, lundi, APremiereDate).PremiereSemaine();
        if (semaine >= kPremiereSemaineDomaine) domaine.AjouterSemaine(semaine);
    }
    return domaine;
}

QString TMethodesDomaine::ToStrDomaine(const TypeDomaine& ADomaine, bool ACalendaire, TDateTime APremiereDate) {
    const quint64 bits = ADomaine.Bits();
    // Gives the same runs as DomaineVersChaine, with each number written through
    // NumeroSemaineEnChaine.
    return TexteSuites([bits](qint32 i) { return (bits & Bit(i)) != 0; }, 1, 53, [&](qint32 i) {
        return TMethodesCalendrier::NumeroSemaineEnChaine(i, APremiereDate, ACalendaire);
    });
}

QString TMethodesDomaine::ToStrSemaineDomaine(const TypeDomaine& ADomaine, TDateTime APremiereDate,
                                              bool AAvecSemainesCalendaires) {
    const qint32 premiere = ADomaine.PremiereSemaine();
    const qint32 derniere = ADomaine.DerniereSemaine();
    QString texte = Domaine_RS_Semaine.Texte() + u' ' +
                    TMethodesCalendrier::NumeroSemaineEnChaine(premiere, APremiereDate, AAvecSemainesCalendaires);
    // Only the first and last weeks are shown; gaps between them are not.
    if (derniere != premiere)
        texte += QStringLiteral(" - ") +
                 TMethodesCalendrier::NumeroSemaineEnChaine(derniere, APremiereDate, AAvecSemainesCalendaires);
    return texte;
}

QString TMethodesDomaine::ToStrDate(const TypeDomaine& ADomaine, TDateTime ADateDebutPremiereSemaine,
                                    TDateTime ADateMin, TDateTime ADateMax, qint32 AIndJourSemDeb,
                                    qint32 AIndJourSemFin, const QString& AFormatDate) {
    if (ADomaine.EstVide()) return QStringLiteral("?");
    const qint32 premiere = ADomaine.PremiereSemaine();
    const qint32 derniere = ADomaine.DerniereSemaine();
    // The first day is the chosen weekday of the first week but not before ADateMin; the last day
    // is likewise not after ADateMax.
    const qint32 jourPremier =
        qMax(JourDeSemaine(ADateDebutPremiereSemaine, premiere, AIndJourSemDeb), JourDate(ADateMin));
    const qint32 jourDernier =
        qMin(JourDeSemaine(ADateDebutPremiereSemaine, derniere, AIndJourSemFin), JourDate(ADateMax));
    // A single day is shown only from and to the same weekday of a single week; then only
    // jourPremier is used.
    const bool unJour = premiere == derniere && AIndJourSemDeb == AIndJourSemFin;
    const TFormatDomaine format = AnalyserFormat(AFormatDate, unJour);

    QString premierTexte, dernierTexte;
    if (unJour) {
        premierTexte = FormaterDate(TFormatDomaine::FormatDate(format.NbJ, format.NbD, format.NbM, format.NbY),
                                    double(jourPremier));
    } else {
        const QDate datePremiere = DateVersQDate(double(jourPremier));
        const QDate dateDerniere = DateVersQDate(double(jourDernier));
        const bool memeAnnee = datePremiere.year() == dateDerniere.year();
        // With "fyy", the last date shows a two-digit year only when the two years differ.
        const qint32 nbYDernier = format.AnneeSiDifferente ? (memeAnnee ? 0 : 2) : format.NbY;
        dernierTexte = FormaterDate(TFormatDomaine::FormatDate(format.NbJ, format.NbD, format.NbM, nbYDernier),
                                    double(jourDernier));
        qint32 nbMPremier = format.NbM, nbYPremier = format.NbY;
        // Without a dash, a textual month (more than two m letters) in the same year drops the
        // first date's year. It also drops that date's month when both dates are in the same
        // month, leaving only its day.
        if (!format.Tiret && memeAnnee && format.NbM > 2) {
            nbYPremier = 0;
            if (datePremiere.month() == dateDerniere.month()) nbMPremier = 0;
        }
        premierTexte = FormaterDate(TFormatDomaine::FormatDate(format.NbJ, format.NbD, nbMPremier, nbYPremier),
                                    double(jourPremier));
    }

    QString texte;
    if (!format.Ouverture.isEmpty()) texte = format.Ouverture + u' ';
    texte += premierTexte;
    if (!format.Fermeture.isEmpty()) texte += u' ' + format.Fermeture + u' ';
    texte += dernierTexte;
    // The trim removes the spaces left by empty parts.
    return texte.trimmed();
}

QString TMethodesDomaine::ToStrDatePremiereSemaine(const TypeDomaine& ADomaine, TDateTime ADateDebutPremiereSemaine,
                                                   TDateTime ADateMin, qint32 AIndJourSemDeb,
                                                   const QString& AFormatDate) {
    if (ADomaine.EstVide()) return QStringLiteral("?");
    const qint32 jour =
        qMax(JourDeSemaine(ADateDebutPremiereSemaine, ADomaine.PremiereSemaine(), AIndJourSemDeb), JourDate(ADateMin));
    QString reste = AFormatDate.trimmed().toLower();
    QString texte;
    // Only a leading "le" is taken as a connective. The rest is counted for letters as it is.
    if (reste.startsWith(QStringLiteral("le"))) {
        texte = Domaine_RS_Le.Texte() + u' ';
        reste.remove(0, 2);
    }
    TFormatDomaine format;
    format.Compter(reste.trimmed());
    texte += FormaterDate(TFormatDomaine::FormatDate(format.NbJ, format.NbD, format.NbM, format.NbY), double(jour));
    return texte.trimmed();
}

QString TMethodesDomaine::ToStrDatesAvecSeparateur(const TypeDomaine& ADomaine, TDateTime ADateDebutPremiereSemaine,
                                                   TDateTime ADateMin, TDateTime ADateMax, qint32 AIndJourSemDeb,
                                                   qint32 AIndJourSemFin, const QString& AFormatDate,
                                                   const QString& ASeparateur) {
    // An empty separator joins the texts with one space.
    const QString jonction = ASeparateur.isEmpty() ? QStringLiteral(" ") : u' ' + ASeparateur + u' ';
    QStringList textes;
    // Each run becomes a set of its own and is shown by ToStrDate, so {1,2,5} gives two texts.
    TypeDomaine reste = TypeDomaine::DepuisBits(Semaines(ADomaine));
    while (!reste.EstVide()) {
        qint32 debut = 0, fin = 0;
        bool continu = false;
        reste.PremiereSuite(debut, fin, continu);
        TypeDomaine suite;
        suite.AjouterIntervalle(debut, fin);
        textes << ToStrDate(suite, ADateDebutPremiereSemaine, ADateMin, ADateMax, AIndJourSemDeb, AIndJourSemFin,
                            AFormatDate);
        SupprimerLesSemaines(reste, debut, fin);
    }
    return textes.join(jonction);
}

QString TMethodesDomaine::ToStrDates(const TypeDomaine& ADomaine, TDateTime ADateDebutPremiereSemaine,
                                     TDateTime ADateMin, TDateTime ADateMax, qint32 AIndJourSemDeb,
                                     qint32 AIndJourSemFin, const QString& AFormatDate) {
    return ToStrDatesAvecSeparateur(ADomaine, ADateDebutPremiereSemaine, ADateMin, ADateMax, AIndJourSemDeb,
                                    AIndJourSemFin, AFormatDate, QString());
}

quint32 TMethodesDomaine::TypeDomaineMensuelToCardinal(const TypeDomaineMensuel& ADomaine) {
    const quint32 bits = quint32(ADomaine.FOctets[0]) | (quint32(ADomaine.FOctets[1]) << 8);
    // Month n sits at bit n of the two bytes. The shift moves it to bit n - 1, and 0x1FFF keeps 13
    // months: month 1 gives 1 and month 13 gives 0x1000.
    return (bits >> 1) & 0x1FFF;
}

TypeDomaineMensuel TMethodesDomaine::CardinalToTypeDomaineMensuel(quint32 AValeur) {
    // Bits above the 13th are dropped before the shift back.
    const quint32 bits = (AValeur & 0x1FFF) << 1;
    TypeDomaineMensuel domaine;
    domaine.FOctets[0] = quint8(bits);
    domaine.FOctets[1] = quint8(bits >> 8);
    return domaine;
}

TypeDomaine TMethodesDomaine::SemainesDuMois(qint32 AMois, TDateTime APremiereDate) {
    TypeDomaine domaine;
    if (AMois < 1 || AMois > 13) return domaine;
    qint32 debut = 0, fin = 0;
    // The calendar gives the month's first and last school weeks. AjouterIntervalle clamps them to
    // 1..52 and adds nothing when they cross.
    TMethodesCalendrier::CalculerSemainesDuMoisNumero(AMois, APremiereDate, debut, fin, true);
    domaine.AjouterIntervalle(debut, fin);
    return domaine;
}
