#pragma once
// Week sets: the school weeks 1 to 52 that a setting applies to, in 8 bytes
// that records, files and the wire carry as they are. Week n is bit n of the
// little-endian 64-bit integer the 8 bytes make; bit 0 and bits 53 and up
// carry no week. Operations keep only weeks 1 to 52 unless said otherwise.
//
// The bytes are read and written by explicit little-endian code (Bits,
// DepuisBits), never by reinterpreting the record.

#include "Objets/Types/Methodes.h"
#include "Objets/Types/RegistresTypes.h"
#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/TypeInfo/DateTime.h"

#include <QString>
#include <cstddef>

ORVO_CHAINE_RESSOURCE(Domaine, Le, u"le")
ORVO_CHAINE_RESSOURCE(Domaine, Au, u"au")
ORVO_CHAINE_RESSOURCE(Domaine, Du, u"du")
ORVO_CHAINE_RESSOURCE(Domaine, EntreLe, u"entre le")
ORVO_CHAINE_RESSOURCE(Domaine, EtLe, u"et le")
ORVO_CHAINE_RESSOURCE(Domaine, Semaine, u"semaine")

ORVO_INTERVALLE(TypeIntervalleDomaineHebdomadaire, quint8, 1, 52)
ORVO_INTERVALLE(TypeIntervalleDomaineMensuel, quint8, 1, 13)

inline constexpr qint32 kPremiereSemaineDomaine = 1;
inline constexpr qint32 kDerniereSemaineDomaine = 52;
// Weeks 1 to 52.
inline constexpr quint64 kMasqueSemainesDomaine = 0x001FFFFFFFFFFFFEull;

// The set value proper: 7 bytes, week n = bit n mod 8 of byte n div 8.
struct TypeDomaineHebdomadaire {
    quint8 FOctets[7] = {};
};
static_assert(sizeof(TypeDomaineHebdomadaire) == 7 && alignof(TypeDomaineHebdomadaire) == 1);
ORVO_ENSEMBLE(TypeDomaineHebdomadaire, TypeInfo_TypeIntervalleDomaineHebdomadaire())

struct TypeDomaine {
    TypeDomaineHebdomadaire FSemaines;
    quint8 FEmpty = 0;  // not data

    constexpr TypeDomaine() = default;
    // Byte 7 set to 0.
    constexpr TypeDomaine(const TypeDomaineHebdomadaire& semaines) : FSemaines(semaines) {}

    // The 8 bytes as a little-endian integer, and back (all 64 bits, unmasked).
    constexpr quint64 Bits() const {
        quint64 bits = quint64(FEmpty) << 56;
        for (int i = 0; i < 7; ++i) bits |= quint64(FSemaines.FOctets[i]) << (8 * i);
        return bits;
    }
    static constexpr TypeDomaine DepuisBits(quint64 bits) {
        TypeDomaine domaine;
        for (int i = 0; i < 7; ++i) domaine.FSemaines.FOctets[i] = quint8(bits >> (8 * i));
        domaine.FEmpty = quint8(bits >> 56);
        return domaine;
    }

    // Equal when the two sets hold the same weeks 1 to 52.
    friend bool operator==(const TypeDomaine& a, const TypeDomaine& b) {
        return ((a.Bits() ^ b.Bits()) & kMasqueSemainesDomaine) == 0;
    }

    // Week 0 to 55 (not masked: weeks 53 to 55 may thus be set); others ignored.
    void AjouterSemaine(qint32 ASemaine);
    // Weeks a..b within 1..52; nothing when b < a.
    void AjouterIntervalle(qint32 ADebut, qint32 AFin);
    bool Contient(qint32 ASemaine) const;
    // Weeks 1..52 in the set (also its hash).
    qint32 NombreSemaines() const;
    bool EstVide() const { return NombreSemaines() == 0; }
    // The smallest week 1..55, 0 when none.
    qint32 PremiereSemaine() const;
    // The largest week 1..52, 0 when none.
    qint32 DerniereSemaine() const;
    // The first run of consecutive weeks 1..52; AEstContinu when the set is
    // exactly that run. 0, 0, false for an empty set.
    void PremiereSuite(qint32& ADebut, qint32& AFin, bool& AEstContinu) const;
};
static_assert(sizeof(TypeDomaine) == 8 && alignof(TypeDomaine) == 1);
static_assert(offsetof(TypeDomaine, FSemaines) == 0 && offsetof(TypeDomaine, FEmpty) == 7);

inline constexpr TypeDomaine kDomaineVide = TypeDomaine::DepuisBits(0);
inline constexpr TypeDomaine kDomainePlein = TypeDomaine::DepuisBits(kMasqueSemainesDomaine);

// "[1..3,5]": the runs of the weeks 1 to 53, a run of one week as its number;
// "[]" for the empty set.
QString DomaineVersChaine(const TypeDomaine& ADomaine);
// Reads that form, week numbers 1 to 52; false on any syntax error, the set
// then holding what was read before it. A range whose end is below its start
// adds nothing.
bool ChaineVersDomaine(const QString& AChaine, TypeDomaine& ADomaine);

class TComparerDomaine : public TComparerDecl {
public:
    // The masked sets as unsigned 64-bit integers: the highest differing week decides.
    static qint32 ComparerDomaines(const void* A, const void* B);
    // The lowest week present in one set only decides: -1 when it is in A.
    static qint32 ComparerDomainesCompat(const void* A, const void* B);
    TComparateur_ GetComparateur() const override { return &ComparerDomaines; }
};

class TSerializerDomaine : public TSerializerDecl {
public:
    // The 8 bytes as an Int64; a failed read leaves the set as it was.
    static qint32 SerialiserDomaine(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* AFormatter);
    TSerialiseur_ GetSerialiseur() const override { return &SerialiserDomaine; }
};

class TStringReprDomaine : public TStringReprDecl {
public:
    // The generic text of the set value: "[1,2,3,5]".
    QString ToStringRepr(const void* AContenu) const override;
};

ORVO_RECORD(TypeDomaine, ORVO_CHAMP(FSemaines), ORVO_CHAMP(FEmpty), DefaultComparer(Decl<TComparerDomaine>()),
            DefaultSerializer(Decl<TSerializerDomaine>()), DefaultStringRepr(Decl<TStringReprDomaine>()))

// Months 1 to 13 counted from a first month; month n = bit n.
struct TypeDomaineMensuel {
    quint8 FOctets[2] = {};

    bool Contient(qint32 AMois) const;
    // Months outside 1..13 are ignored.
    void Ajouter(qint32 AMois);
};
static_assert(sizeof(TypeDomaineMensuel) == 2);
ORVO_ENSEMBLE(TypeDomaineMensuel, TypeInfo_TypeIntervalleDomaineMensuel())

struct IMetaInfo;
struct IFormatter;
class TCustomFormatSerialisation;
class TCustomTraceur;

// The operations on week sets. Dates are the platform's date-time values; a
// value that is no date (NaN, infinite, beyond year 9999) raises EConvertError.
// Also the method class of week-set values (Objets/Types/Methodes.h).
class TMethodesDomaine : public TMethodes<TypeDomaine> {
public:
    // ---- the seven operations of a method class
    // "TypeDomaine".
    static Ref<IMetaInfo> DeclarerMetaInfo();
    // The empty set.
    static void Vider(TypeDomaine& AValeur, bool ALiberer);
    // No week from 1 to 52 (the other bits are ignored).
    static bool EstValeurNulle(const TypeDomaine& AValeur);
    // The 8 bytes as signed Int64 values, compared with the mode, then
    // negated: the set that reads as the larger Int64 comes first.
    static TypeResultatComparaison Comparer(const TypeDomaine& AValeur1, const TypeDomaine& AValeur2, qint32 AMode,
                                            TObject* AParam);
    // "Valeur": the run text of the set.
    static QString Tracer(const TypeDomaine& AValeur, bool AComplet, TCustomTraceur* ATraceur);
    // The 8 bytes as an Int64.
    static qint32 Serialiser(const TypeDomaine& AValeur, IFormatter* AFormateur, TCustomFormatSerialisation& AFormat);
    static qint32 Deserialiser(IFormatter* AFormateur, TCustomFormatSerialisation& AFormat, TypeDomaine& AValeur);

    // ---- week sets
    // One run of consecutive weeks (false when empty).
    static bool EstContinu(const TypeDomaine& ADomaine);
    // Every week from the first to the last.
    static void RendreContinu(TypeDomaine& ADomaine);
    // Fills the gaps of every fortnightly pattern (w, w + 2, w + 4, ...).
    static void RemplirLesSemainesEnQuinzaine(TypeDomaine& ADomaine);
    // Removes weeks ADebut..AFin; nothing when AFin < ADebut.
    static void SupprimerLesSemaines(TypeDomaine& ADomaine, qint32 ADebut, qint32 AFin);
    // The set becomes (set XOR AMasque) within weeks 1 to 52.
    static void InverserLesSemaines(TypeDomaine& ADomaine, const TypeDomaine& AMasque);
    // ASemaine in the set: the number of weeks 1..ASemaine in the set;
    // otherwise the number of weeks 1..ASemaine not in it.
    static qint32 RangSemaine(const TypeDomaine& ADomaine, qint32 ASemaine);
    // The 8 bytes of each, read as a signed Int64, compared.
    static bool PlusTardQue(const TypeDomaine& ADomaine1, const TypeDomaine& ADomaine2);
    static TypeDomaine PremieresSemaines(const TypeDomaine& ADomaine, qint32 ANombreSemaines);
    // Each run widened by the counts of weeks before and after (within 1..52);
    // true when the result differs from the set.
    static bool Etendre(const TypeDomaine& ADomaine, qint32 ANombreSemainesAvant, qint32 ANombreSemainesApres,
                        TypeDomaine& ADomaineEtendu);
    // A first run of single weeks two apart (w, w + 2, ...): its first and
    // last week and true; otherwise the first run and false.
    static void EstEnQuinzaine(const TypeDomaine& ADomaine, qint32& ADebut, qint32& AFin, bool& AEstEnQuinzaine);

    // From the school week of ADate.
    static TypeDomaine CreerDepuisDate(TDateTime ADate, TDateTime APremiereDate, bool AOnRemplit, bool ADateComprise);
    // The school weeks from one date's week to the other's, in either order;
    // empty when either is outside 1..52.
    static TypeDomaine CreerDepuisDates(TDateTime ADateDebut, TDateTime ADateFin, TDateTime APremiereDate);

    // The run text of a set of up to 255 elements (ATaille bytes, at most 32).
    static QString TraceDebug(const void* AEnsemble, qint32 ATaille);
    // 52 characters, "1" or "0" for weeks 1 to 52.
    static QString ToStringWithoutBracket(const TypeDomaine& ADomaine);
    // Week i is in the set when character i is not "0"; empty under 52 characters.
    static TypeDomaine CreerDepuisString(const QString& AValeur);
    // The run text, school weeks or (ACalendaire) ISO weeks of the year.
    static TypeDomaine CreerDepuisStrDomaine(const QString& AValeur, bool ACalendaire, TDateTime APremiereDate);
    static QString ToStrDomaine(const TypeDomaine& ADomaine, bool ACalendaire, TDateTime APremiereDate);
    // "semaine 3" or "semaine 3 - 7".
    static QString ToStrSemaineDomaine(const TypeDomaine& ADomaine, TDateTime APremiereDate,
                                       bool AAvecSemainesCalendaires);

    // The set as French date text, from the day AIndJourSemDeb of its first
    // week to the day AIndJourSemFin of its last (0 = the week's first day),
    // within ADateMin..ADateMax. AFormatDate: an optional connective ("du au",
    // "au", "entre le", "tiret") then letters j (day name), d, m and y, or
    // "fyy" (the year only when the two years differ). "?" for an empty set.
    static QString ToStrDate(const TypeDomaine& ADomaine, TDateTime ADateDebutPremiereSemaine, TDateTime ADateMin,
                             TDateTime ADateMax, qint32 AIndJourSemDeb, qint32 AIndJourSemFin,
                             const QString& AFormatDate);
    // Only the first date, after "le" when the format starts with "le".
    static QString ToStrDatePremiereSemaine(const TypeDomaine& ADomaine, TDateTime ADateDebutPremiereSemaine,
                                            TDateTime ADateMin, qint32 AIndJourSemDeb, const QString& AFormatDate);
    // ToStrDate of each run, joined by " " + ASeparateur + " " (" " without one).
    static QString ToStrDatesAvecSeparateur(const TypeDomaine& ADomaine, TDateTime ADateDebutPremiereSemaine,
                                            TDateTime ADateMin, TDateTime ADateMax, qint32 AIndJourSemDeb,
                                            qint32 AIndJourSemFin, const QString& AFormatDate,
                                            const QString& ASeparateur);
    static QString ToStrDates(const TypeDomaine& ADomaine, TDateTime ADateDebutPremiereSemaine, TDateTime ADateMin,
                              TDateTime ADateMax, qint32 AIndJourSemDeb, qint32 AIndJourSemFin,
                              const QString& AFormatDate);

    static qint64 DomaineEnInt64(const TypeDomaine& ADomaine) { return qint64(ADomaine.Bits()); }
    static TypeDomaine Int64EnDomaine(qint64 AValeur) { return TypeDomaine::DepuisBits(quint64(AValeur)); }
    // Month n <-> bit n - 1 (months 1 to 13).
    static quint32 TypeDomaineMensuelToCardinal(const TypeDomaineMensuel& ADomaine);
    static TypeDomaineMensuel CardinalToTypeDomaineMensuel(quint32 AValeur);
    // The school weeks of the AMois-th month from APremiereDate's (1..13),
    // limited to 52; empty for another rank.
    static TypeDomaine SemainesDuMois(qint32 AMois, TDateTime APremiereDate);
};
