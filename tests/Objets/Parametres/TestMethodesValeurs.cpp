/*
 * Tests the static value operations of each parameter value type: comparison under a sort mode,
 * the null test, clearing, lookup of meta information by name, writing and reading through a
 * formatter, and tracing. Each TMethodes class is called directly with literal values, and the
 * expected results pin its conventions, such as mode 1 reversing most orders and NaN standing for
 * a null floating value. Two small test classes count their own destructions, so that the tests
 * can see whether clearing a value or reading an interface frees the object.
 */
#include "Objets/Parametres/Comparable.h"
#include "Objets/Parametres/MethodesValeurs.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Objets/Serialisation/ObjetSerialisable.h"

#include "Objets/OutilsFlux.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A quiet NaN, the value the null tests expect for Real, Single, TDateTime and TypeDuree.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Each case is evaluated when the table is built and checked in the loop, and the case name labels
// any failure. For Booleen, mode 0 ascends, mode 1 descends and mode 2 ascends like mode 0.
TEST(MethodesValeurs, ComparisonsFollowTheirTypeAndTheMode) {
    struct Cas {
        const char* Nom;
        TypeResultatComparaison Obtenu;
        TypeResultatComparaison Attendu;
    };
    // Int64EnDomaine(2) sets bit 1, which is week 1, and Int64EnDomaine(4) sets bit 2, which is
    // week 2. In ascending mode the set holding week 1 sorts after the set holding week 2.
    const TypeDomaine semaine1 = TMethodesDomaine::Int64EnDomaine(2), semaine2 = TMethodesDomaine::Int64EnDomaine(4);
    // Cardinal treats 0xFFFFFFFF as its largest value. Real counts a gap of 1e-13 as equal but a
    // gap of 1e-4 as smaller. Durations answer -1 for 1 against 2 even in mode 1.
    const Cas cas[] = {
        {"True, False ascending", TMethodesBooleen::Comparer(true, false, 0, nullptr), 1},
        {"True, False descending", TMethodesBooleen::Comparer(true, false, 1, nullptr), -1},
        {"other modes ascend", TMethodesBooleen::Comparer(true, false, 2, nullptr), 1},
        {"Cardinal unsigned", TMethodesCardinal::Comparer(0xFFFFFFFFu, 1, 0, nullptr), 1},
        {"Integer signed", TMethodesInteger::Comparer(-1, 1, 0, nullptr), -1},
        {"Int64 descending", TMethodesInt64::Comparer(2, 3, 1, nullptr), 1},
        {"texts ignore case", TMethodesString::Comparer(QStringLiteral("abc"), QStringLiteral("ABC"), 0, nullptr), 0},
        {"texts in French order", TMethodesString::Comparer(QStringLiteral("été"), QStringLiteral("Ete"), 0, nullptr),
         1},
        {"Real within tolerance", TMethodesReal::Comparer(1.0, 1.0 + 1e-13, 0, nullptr), 0},
        {"Real beyond tolerance", TMethodesReal::Comparer(1.0, 1.0001, 0, nullptr), -1},
        {"Single", TMethodesSingle::Comparer(2.5f, 1.5f, 0, nullptr), 1},
        {"TDateTime descending", TMethodesDateTime::Comparer(TDateTime(1), TDateTime(2), 1, nullptr), 1},
        {"durations ignore the mode", TMethodesDuree::Comparer(TypeDuree(1), TypeDuree(2), 1, nullptr), -1},
        {"week set {1} after {2}", TMethodesDomaine::Comparer(semaine1, semaine2, 0, nullptr), 1},
        {"week sets descending", TMethodesDomaine::Comparer(semaine1, semaine2, 1, nullptr), -1},
        {"week sets equal", TMethodesDomaine::Comparer(semaine1, semaine1, 0, nullptr), 0},
    };
    for (const Cas& c : cas) EXPECT_EQ(c.Obtenu, c.Attendu) << c.Nom;
}

// A value counts as null only when it is missing: a null QString, a NaN floating value, a null
// reference, or a week set with no week from 1 to 52. Zero, false and a single space are real
// values.
TEST(MethodesValeurs, NullValues) {
    EXPECT_FALSE(TMethodesCardinal::EstValeurNulle(0));
    EXPECT_FALSE(TMethodesBooleen::EstValeurNulle(false));
    EXPECT_TRUE(TMethodesString::EstValeurNulle(QString()));
    EXPECT_FALSE(TMethodesString::EstValeurNulle(QStringLiteral(" ")));
    EXPECT_TRUE(TMethodesReal::EstValeurNulle(kNan));
    EXPECT_FALSE(TMethodesReal::EstValeurNulle(0.0));
    EXPECT_TRUE(TMethodesSingle::EstValeurNulle(float(kNan)));
    EXPECT_TRUE(TMethodesDateTime::EstValeurNulle(TDateTime(kNan)));
    EXPECT_TRUE(TMethodesDuree::EstValeurNulle(TypeDuree(kNan)));
    EXPECT_TRUE(TMethodesInterface::EstValeurNulle(Ref<IInterface>()));
    EXPECT_TRUE(TMethodesObject::EstValeurNulle(nullptr));
    // Only weeks 1 to 52 count.
    EXPECT_TRUE(TMethodesDomaine::EstValeurNulle(TMethodesDomaine::Int64EnDomaine(1 | (qint64(1) << 53))));
    // Bit 1 is week 1, so this set is not null. The set above has only bits 0 and 53, which both
    // lie outside the weeks.
    EXPECT_FALSE(TMethodesDomaine::EstValeurNulle(TMethodesDomaine::Int64EnDomaine(2)));

    qint32 entier = 5;
    TMethodesInteger::Vider(entier, true);
    EXPECT_EQ(entier, 0);
    TypeDomaine domaine = kDomainePlein;
    TMethodesDomaine::Vider(domaine, false);
    EXPECT_TRUE(domaine.EstVide());
}

// Counts each of its destructions in the int it was given, so a test can tell whether a Vider call
// destroyed it.
class TCompte : public TObjetInterfacable {
    ORVO_CLASSE(TCompte, TObjetInterfacable)

public:
    TCompte(bool libererAZero, int* detruits) : TObjetInterfacable(libererAZero), FDetruits(detruits) {}
    ~TCompte() override { ++*FDetruits; }

private:
    int* FDetruits;
};

TEST(MethodesValeurs, ClearingAnObjectFreesItOnlyWhenAsked) {
    int detruits = 0;
    Possede<TCompte> garde(Creer<TCompte>(false, &detruits));
    TObject* valeur = garde.get();
    // With false, Vider only nulls the pointer, and garde keeps the object alive.
    TMethodesObject::Vider(valeur, false);
    EXPECT_EQ(valeur, nullptr);
    EXPECT_EQ(detruits, 0);

    // Ownership leaves garde first, so the object that Vider frees with true is not freed a second
    // time when garde goes.
    valeur = garde.release();
    TMethodesObject::Vider(valeur, true);
    EXPECT_EQ(valeur, nullptr);
    EXPECT_EQ(detruits, 1);

    // The object is built to be freed at zero references. The Ref holds its only reference, so
    // releasing it destroys the object and brings the count to 2.
    Ref<IInterface> reference(static_cast<IInterface*>(Creer<TCompte>(true, &detruits)));
    TMethodesInterface::Vider(reference, false);  // released whatever the flag
    EXPECT_EQ(detruits, 2);
}

// CompareTo ignores the other object and returns a fixed answer, passed through ResultatSelonMode.
// With -1 the tests expect -1 in mode 0 and 1 in mode 1.
class TComparableEssai : public TCustomComparable {
    ORVO_CLASSE(TComparableEssai, TCustomComparable)

public:
    explicit TComparableEssai(TypeResultatComparaison reponse) : TCustomComparable(false), FReponse(reponse) {}
    TypeResultatComparaison CompareTo(TObject*, qint32 AMode) override { return ResultatSelonMode(FReponse, AMode); }

private:
    TypeResultatComparaison FReponse;
};

TEST(MethodesValeurs, ObjectsCompareThemselvesOrByAddress) {
    Possede<TComparableEssai> avant(Creer<TComparableEssai>(-1));
    TObject autre;
    EXPECT_EQ(TMethodesObject::Comparer(avant.get(), &autre, 0, nullptr), -1);
    EXPECT_EQ(TMethodesObject::Comparer(avant.get(), &autre, 1, nullptr), 1);
    // Only the second is comparable: its answer, negated.
    EXPECT_EQ(TMethodesObject::Comparer(&autre, avant.get(), 0, nullptr), 1);
    // Neither plain object is comparable, so their addresses decide. objets[0] has the lower
    // address, which gives -1 ascending and 1 descending. Two nulls compare equal.
    TObject objets[2];
    EXPECT_EQ(TMethodesObject::Comparer(&objets[0], &objets[1], 0, nullptr), -1);
    EXPECT_EQ(TMethodesObject::Comparer(&objets[0], &objets[1], 1, nullptr), 1);
    EXPECT_EQ(TMethodesObject::Comparer(nullptr, nullptr, 0, nullptr), 0);
}

// Names match regardless of case, and the aliases LONGWORD and UINT32 both lead to the Cardinal
// type. Each expected entry is checked non-null first, so an undeclared type fails with its name.
TEST(MethodesValeurs, TypesAreFoundByTheirNamesAndAliases) {
    struct Cas {
        const char* Nom;
        Ref<IMetaInfo> Attendu;
    };
    const Cas cas[] = {
        {"boolean", TMethodesBooleen::DeclarerMetaInfo()}, {"LONGWORD", TMethodesCardinal::DeclarerMetaInfo()},
        {"UINT32", TMethodesCardinal::DeclarerMetaInfo()}, {"LONGINT", TMethodesInteger::DeclarerMetaInfo()},
        {"Int64", TMethodesInt64::DeclarerMetaInfo()},     {"SINGLE", TMethodesSingle::DeclarerMetaInfo()},
        {"DOUBLE", TMethodesReal::DeclarerMetaInfo()},     {"TDATETIME", TMethodesDateTime::DeclarerMetaInfo()},
        {"TypeDuree", TMethodesDuree::DeclarerMetaInfo()}, {"TYPEDOMAINE", TMethodesDomaine::DeclarerMetaInfo()},
        {"string", TMethodesString::DeclarerMetaInfo()},   {"IInterface", TMethodesInterface::DeclarerMetaInfo()},
        {"TObject", TMethodesObject::DeclarerMetaInfo()},
    };
    for (const Cas& c : cas) {
        ASSERT_TRUE(c.Attendu) << c.Nom;
        EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom(QString::fromLatin1(c.Nom)), c.Attendu) << c.Nom;
    }
    // The Integer type is registered under a fixed GUID. TObject's meta information is the same
    // one the registry keeps for the TObject class.
    EXPECT_EQ(TSingletonMetaInfo::GetGuidMetaInfo(TMethodesInteger::DeclarerMetaInfo().get()),
              TGUID::Depuis("{E1964C5D-A1DE-4C43-B074-B4E5071FCDA2}"));
    EXPECT_EQ(TMethodesObject::DeclarerMetaInfo(), TSingletonMetaInfo::GetMetaInfoClasse(TObject::ClasseStatique()));
    // Declaring again finds the same.
    EXPECT_EQ(TMethodesString::DeclarerMetaInfo(), TMethodesString::DeclarerMetaInfo());
}

TEST(MethodesValeurs, WrittenAndReadWithTheirTypedOperations) {
    auto formatter = NouveauFormatter();
    TCustomFormatSerialisation& format = TFSComplet::Instance();
    TMethodesSingle::Serialiser(1.5f, formatter.get(), format);
    TMethodesDuree::Serialiser(TypeDuree(0.25), formatter.get(), format);
    TMethodesDomaine::Serialiser(TMethodesDomaine::Int64EnDomaine(10), formatter.get(), format);
    TMethodesString::Serialiser(QStringLiteral("é"), formatter.get(), format);
    // Single and TypeDuree are both written as 8-byte doubles. The week set is written as its
    // 8-byte Int64, 10 for weeks 1 and 3. The text is written as its UTF-8 byte count, 2, followed
    // by the two bytes of é.
    EXPECT_EQ(Contenu(*formatter), Hexa("000000000000f83f"
                                        "000000000000d03f"
                                        "0a00000000000000"
                                        "02000000c3a9"));

    formatter->GetStream()->SetPosition(0);
    float simple = 0;
    TypeDuree duree;
    TypeDomaine domaine;
    QString texte;
    // Each read returns 8, the size its value took on the stream, even for the Single, which was
    // widened on writing.
    EXPECT_EQ(TMethodesSingle::Deserialiser(formatter.get(), format, simple), 8);
    EXPECT_EQ(TMethodesDuree::Deserialiser(formatter.get(), format, duree), 8);
    EXPECT_EQ(TMethodesDomaine::Deserialiser(formatter.get(), format, domaine), 8);
    TMethodesString::Deserialiser(formatter.get(), format, texte);
    EXPECT_EQ(simple, 1.5f);
    EXPECT_EQ(duree.FValeur, 0.25);
    EXPECT_TRUE(domaine.Contient(1) && domaine.Contient(3));
    EXPECT_EQ(domaine.NombreSemaines(), 2);
    EXPECT_EQ(texte, QStringLiteral("é"));
}

// Only 3 bytes are available, fewer than any of these 8-byte values needs. In Statut mode each
// read returns -1 instead of raising and leaves its variable as it was.
TEST(MethodesValeurs, AFailedReadLeavesTheValue) {
    auto formatter = NouveauFormatter(Hexa("010203"), TModeErreur::Statut);
    TCustomFormatSerialisation& format = TFSComplet::Instance();
    qint64 entier = 7;
    double reel = 2;
    float simple = 3;
    TypeDomaine domaine = kDomainePlein;
    EXPECT_EQ(TMethodesInt64::Deserialiser(formatter.get(), format, entier), -1);
    EXPECT_EQ(TMethodesReal::Deserialiser(formatter.get(), format, reel), -1);
    EXPECT_EQ(TMethodesSingle::Deserialiser(formatter.get(), format, simple), -1);
    EXPECT_EQ(TMethodesDomaine::Deserialiser(formatter.get(), format, domaine), -1);
    EXPECT_EQ(entier, 7);
    EXPECT_EQ(reel, 2);
    EXPECT_EQ(simple, 3);
    EXPECT_EQ(domaine, kDomainePlein);
}

TEST(MethodesValeurs, TracedAsADataParagraph) {
    TCustomTraceur traceur;
    // A trace is a paragraph: the type name in capitals, then "Valeur = " and the value on a line
    // indented by two spaces, every line ending in CRLF. Afterwards the tracer's indentation is
    // back to 0.
    EXPECT_EQ(TMethodesInteger::Tracer(-5, false, &traceur), QStringLiteral("INTEGER\r\n  Valeur = -5\r\n"));
    EXPECT_EQ(traceur.Indentation(), 0);
    EXPECT_TRUE(TMethodesBooleen::Tracer(true, false, &traceur).contains(QStringLiteral("Valeur = TRUE")));
    // 14 sets bits 1 to 3, so weeks 1 to 3 show as the range [1..3].
    EXPECT_TRUE(TMethodesDomaine::Tracer(TMethodesDomaine::Int64EnDomaine(14), false, &traceur)
                    .contains(QStringLiteral("Valeur = [1..3]")));
    // 2.5 is day 2 plus half a day, which traces as noon on 01/01/1900.
    EXPECT_TRUE(TMethodesDateTime::Tracer(TDateTime(2.5), false, &traceur)
                    .contains(QStringLiteral("Valeur = 01/01/1900 12:00:00")));

    TObject objet;
    const QString trace = TMethodesObject::Tracer(&objet, false, &traceur);
    // A plain TObject's value starts with "$", and its body is the line "Objet non traçable". A
    // null interface ends with NIL instead.
    EXPECT_TRUE(trace.startsWith(QStringLiteral("TOBJECT\r\n  Valeur = $")));
    EXPECT_TRUE(trace.endsWith(QStringLiteral("  Objet non traçable\r\n")));
    EXPECT_TRUE(TMethodesInterface::Tracer(nullptr, false, &traceur).endsWith(QStringLiteral("  NIL\r\n")));
    // No tracer, no text.
    EXPECT_TRUE(TMethodesString::Tracer(QStringLiteral("x"), false, nullptr).isEmpty());
}

// Declared by the test: a counted object that its factory makes owned.
int gLusDetruits = 0;
// Declared before the read, so that its uppercase class name alone lets the reader create it. Each
// destruction is counted in gLusDetruits.
class TObjetLu : public TObjetSerialisable {
    ORVO_SERIALISABLE(TObjetLu, TObjetSerialisable)

public:
    using TObjetSerialisable::TObjetSerialisable;
    ~TObjetLu() override { ++gLusDetruits; }
};

TEST(MethodesValeurs, AnInterfaceReadGoesWithItsLastReference) {
    TObjetLu::DeclarerMetaInfoClasse();
    // The stream holds only the class name, as a length-prefixed text, and that is enough to read
    // an object of this class.
    auto formatter = NouveauFormatter(TexteBinaire("TOBJETLU"));
    gLusDetruits = 0;
    Ref<IInterface> valeur;
    // The object read is held by the Ref alone, so it lives until Vider drops that last reference.
    TMethodesInterface::Deserialiser(formatter.get(), TFSComplet::Instance(), valeur);
    ASSERT_TRUE(valeur);
    EXPECT_EQ(gLusDetruits, 0);
    valeur.Vider();
    EXPECT_EQ(gLusDetruits, 1);
}

}  // namespace
