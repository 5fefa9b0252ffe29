/*
 * Checks TypeDomaine, a set of school weeks kept as eight little-endian bytes. Weeks 1 to 52 sit
 * in bits 1..52 of the first seven bytes, and a last byte (FEmpty) is kept apart; kDomaineVide and
 * kDomainePlein are the empty and full sets. The tests build sets with Semaines and Intervalle and
 * compare raw bytes through ExpectBits, so stray bits outside weeks 1..52 still show. They cover
 * run text in both directions, comparers, the registered binary serialiser, set operations,
 * fortnights, widening, building from dates and month ranks, and texts of date ranges.
 */
#include "Objets/Calendrier/Domaine.h"

#include "Objets/Serialisation/BinaryFormatter.h"
#include "Objets/Calendrier/Calendrier.h"
#include "Objets/Calendrier/DatesEssai.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Flux.h"

#include "Objets/OutilsFlux.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <initializer_list>
#include <limits>

namespace {

using M = TMethodesDomaine;

// Weeks are added one at a time, so weeks out of range reach AjouterSemaine's own handling.
TypeDomaine Semaines(std::initializer_list<int> semaines) {
    TypeDomaine domaine;
    for (int s : semaines) domaine.AjouterSemaine(s);
    return domaine;
}

// Bounds are passed as given, and AjouterIntervalle clips them to 1..52.
TypeDomaine Intervalle(int debut, int fin) {
    TypeDomaine domaine;
    domaine.AjouterIntervalle(debut, fin);
    return domaine;
}

// Compared by their bytes, so that weeks outside 1..52 count too.
void ExpectBits(const TypeDomaine& domaine, const TypeDomaine& attendu, const char* contexte = "") {
    // Run text shows only weeks 1..52, so two sets whose bytes differ may print alike in the
    // failure message.
    EXPECT_EQ(domaine.Bits(), attendu.Bits()) << contexte << ": " << qPrintable(DomaineVersChaine(domaine))
                                              << " instead of " << qPrintable(DomaineVersChaine(attendu));
}


// Writes the set through the serialiser registered for TypeDomaine at size 8 and returns the
// bytes. The serialiser returns the number of bytes moved, so any count other than 8 fails.
QByteArray Ecrire(TypeDomaine domaine) {
    auto f = NouveauFormatter();
    const TSerialiseur_ serialiseur = TInfosGlobalesSerialiseurs::GetInfo(TypeInfo<TypeDomaine>(), 8);
    EXPECT_EQ(serialiseur(mSerialise, &domaine, f.get()), 8);
    return Contenu(*f);
}

}  // namespace

// Weeks 1..52 are bits 1..52 of the 64-bit value, so the full set is 0x001FFFFFFFFFFFFE. Byte 0
// lacks bit 0 (0xFE), byte 6 holds weeks 48..52 (0x1F), and byte 7 stays zero.
TEST(Domaine, EightLittleEndianBytes) {
    EXPECT_EQ(kDomainePlein.Bits(), 0x001FFFFFFFFFFFFEull);
    const quint8 plein[8] = {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F, 0x00};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(kDomainePlein.FSemaines.FOctets[i], plein[i]) << i;
    EXPECT_EQ(kDomainePlein.FEmpty, 0);
    EXPECT_EQ(kDomaineVide.Bits(), 0u);
    EXPECT_EQ(Intervalle(1, 52).Bits(), kDomainePlein.Bits());

    // Week 9 is bit 9, which is bit 1 of byte 1, hence 0x02.
    const TypeDomaine neuf = Semaines({9});
    EXPECT_EQ(neuf.FSemaines.FOctets[1], 0x02);
    // DepuisBits copies all eight bytes, so the top byte lands in FEmpty. Equality still ignores
    // it, and 0x0F (bits 0..3) compares equal to weeks 1, 2 and 3.
    const TypeDomaine brut = TypeDomaine::DepuisBits(0xAB0000000000000Full);
    EXPECT_EQ(brut.FEmpty, 0xAB);
    EXPECT_EQ(brut.FSemaines.FOctets[0], 0x0F);
    // Byte 7 and bit 0 are no weeks.
    EXPECT_EQ(brut, Semaines({1, 2, 3}));
    // Building from the weekly part alone leaves FEmpty at zero.
    EXPECT_EQ(TypeDomaine(brut.FSemaines).FEmpty, 0);
}

// AjouterSemaine drops 56 and -1 but stores any bit up to 55. Counting and comparing see only
// weeks 1..52, so this set counts no week and equals the empty set. Even so, PremiereSemaine
// reports 55 while DerniereSemaine reports 0.
TEST(Domaine, RecordOperations) {
    TypeDomaine d;
    d.AjouterSemaine(56);
    d.AjouterSemaine(-1);
    EXPECT_EQ(d.Bits(), 0u);
    d.AjouterSemaine(55);  // unmasked
    EXPECT_EQ(d.Bits(), 1ull << 55);
    EXPECT_EQ(d.NombreSemaines(), 0);
    EXPECT_EQ(d.PremiereSemaine(), 55);
    EXPECT_EQ(d.DerniereSemaine(), 0);
    EXPECT_NE(d, Semaines({3}));
    EXPECT_EQ(d, kDomaineVide);

    // AjouterIntervalle clips both ends to 1..52, even across the whole qint32 range, and adds
    // nothing when the start passes the end.
    ExpectBits(Intervalle(-5, 3), Semaines({1, 2, 3}));
    ExpectBits(Intervalle(50, 1000), Semaines({50, 51, 52}));
    ExpectBits(Intervalle(5, 4), kDomaineVide);
    ExpectBits(Intervalle(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()), kDomainePlein);

    const struct {
        TypeDomaine Domaine;
        int Nombre, Premiere, Derniere, DebutSuite, FinSuite;
        bool Continu;
    } cas[] = {
        {kDomaineVide, 0, 0, 0, 0, 0, false},
        {Semaines({7}), 1, 7, 7, 7, 7, true},
        {Semaines({1, 2, 3, 5}), 4, 1, 5, 1, 3, false},
        {Semaines({4, 5, 6}), 3, 4, 6, 4, 6, true},
        {kDomainePlein, 52, 1, 52, 1, 52, true},
        {Semaines({52, 53}), 1, 52, 52, 52, 52, true},
    };
    // PremiereSuite gives the first run of consecutive weeks and tells whether that run is the
    // whole set. For the empty set it gives 0, 0 and false. Week 53 is not counted, so {52,53} is
    // one continuous week. The outputs start from values that differ from the expected ones, which
    // proves each output is written.
    for (const auto& c : cas) {
        const QString nom = DomaineVersChaine(c.Domaine);
        EXPECT_EQ(c.Domaine.NombreSemaines(), c.Nombre) << qPrintable(nom);
        EXPECT_EQ(c.Domaine.PremiereSemaine(), c.Premiere) << qPrintable(nom);
        EXPECT_EQ(c.Domaine.DerniereSemaine(), c.Derniere) << qPrintable(nom);
        qint32 debut = -1, fin = -1;
        bool continu = !c.Continu;
        c.Domaine.PremiereSuite(debut, fin, continu);
        EXPECT_EQ(debut, c.DebutSuite) << qPrintable(nom);
        EXPECT_EQ(fin, c.FinSuite) << qPrintable(nom);
        EXPECT_EQ(continu, c.Continu) << qPrintable(nom);
        EXPECT_EQ(M::EstContinu(c.Domaine), c.Continu) << qPrintable(nom);
    }
}

// Weeks are listed in ascending order, and two or more consecutive weeks are joined with "..".
// Week 53 is shown, but bits 0 and 56..63 are not.
TEST(Domaine, RunText) {
    const struct {
        TypeDomaine Domaine;
        const char* Texte;
    } cas[] = {
        {kDomaineVide, "[]"},
        {Semaines({1, 2, 3, 5}), "[1..3,5]"},
        {Semaines({52, 1}), "[1,52]"},
        {Semaines({2, 3}), "[2..3]"},
        {Semaines({1, 3, 5}), "[1,3,5]"},
        {kDomainePlein, "[1..52]"},
        {Semaines({51, 52, 53}), "[51..53]"},  // week 53 can only come from AjouterSemaine
        {TypeDomaine::DepuisBits(0xFF00000000000001ull), "[]"},
    };
    for (const auto& c : cas) EXPECT_EQ(DomaineVersChaine(c.Domaine), QString::fromUtf8(c.Texte));
}

// Each read starts from kDomainePlein to show that the target is cleared first. After an error it
// keeps the items completed before the error, as with [1,] and [1,2,x,4]. Only weeks 1..52 written
// as digits, with no spaces or signs, are accepted. Leading zeros are allowed, and a reversed
// range adds nothing.
TEST(Domaine, ReadingRunText) {
    const struct {
        const char* Texte;
        bool Lu;
        TypeDomaine Attendu;  // what the set holds afterwards
    } cas[] = {
        {"[1..3,5]", true, Semaines({1, 2, 3, 5})},
        {"[]", true, kDomaineVide},
        {"[52,1]", true, Semaines({1, 52})},
        {"[1..52]", true, kDomainePlein},
        {"[5..3]", true, kDomaineVide},  // accepted, adds nothing
        {"[5..3,7]", true, Semaines({7})},
        {"[3..3]", true, Semaines({3})},
        {"[01,007]", true, Semaines({1, 7})},
        {"[0]", false, kDomaineVide},
        {"[53]", false, kDomaineVide},
        {"1..3", false, kDomaineVide},
        {"[1;2]", false, kDomaineVide},
        {"[1..3", false, kDomaineVide},
        {"1..3]", false, kDomaineVide},
        {"[", false, kDomaineVide},
        {"]", false, kDomaineVide},
        {"", false, kDomaineVide},
        {"[,]", false, kDomaineVide},
        {"[1,]", false, Semaines({1})},
        {"[,1]", false, kDomaineVide},
        {"[1..]", false, kDomaineVide},
        {"[..3]", false, kDomaineVide},
        {"[1...3]", false, kDomaineVide},
        {"[1..3..5]", false, kDomaineVide},
        {"[1..53]", false, kDomaineVide},
        {"[0..3]", false, kDomaineVide},
        {"[ 1]", false, kDomaineVide},
        {"[1 ]", false, kDomaineVide},
        {"[-1]", false, kDomaineVide},
        {"[+1]", false, kDomaineVide},
        {"[a]", false, kDomaineVide},
        {"[99999999999999999999]", false, kDomaineVide},
        {"[1,2,x,4]", false, Semaines({1, 2})},
        {" [1]", false, kDomaineVide},
    };
    for (const auto& c : cas) {
        TypeDomaine lu = kDomainePlein;
        EXPECT_EQ(ChaineVersDomaine(QString::fromUtf8(c.Texte), lu), c.Lu) << c.Texte;
        ExpectBits(lu, c.Attendu, c.Texte);
    }

    // Every text written reads back as the same set.
    quint64 graine = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 200; ++i) {
        graine = graine * 6364136223846793005ull + 1442695040888963407ull;
        const TypeDomaine domaine = TypeDomaine::DepuisBits(graine & kMasqueSemainesDomaine);
        TypeDomaine relu;
        ASSERT_TRUE(ChaineVersDomaine(DomaineVersChaine(domaine), relu));
        ASSERT_EQ(relu.Bits(), domaine.Bits());
    }
}

// For ComparerDomaines, the highest week where the two sets differ decides, so {52} sorts after
// {1,2,3}. For ComparerDomainesCompat, the lowest differing week decides, and the set holding it
// sorts first.
TEST(Domaine, Comparers) {
    const TypeDomaine a = Semaines({1, 2, 3}), b = Semaines({52}), un = Semaines({1}), deux = Semaines({2});
    using C = TComparerDomaine;
    EXPECT_EQ(C::ComparerDomaines(&b, &a), 1);
    EXPECT_EQ(C::ComparerDomaines(&a, &b), -1);
    EXPECT_EQ(C::ComparerDomainesCompat(&un, &deux), -1);
    EXPECT_EQ(C::ComparerDomainesCompat(&deux, &un), 1);
    EXPECT_EQ(C::ComparerDomainesCompat(&b, &a), 1);  // week 1 is only in the second
    EXPECT_EQ(C::ComparerDomaines(&un, &deux), -1);
    // Outside weeks 1..52 nothing counts.
    const TypeDomaine bruit = TypeDomaine::DepuisBits(a.Bits() | 0xFFE0000000000001ull);
    EXPECT_EQ(C::ComparerDomaines(&a, &bruit), 0);
    EXPECT_EQ(C::ComparerDomainesCompat(&bruit, &a), 0);

    // PlusTardQue reads the raw bytes as a signed integer.
    EXPECT_TRUE(M::PlusTardQue(b, a));
    EXPECT_FALSE(M::PlusTardQue(a, a));
    // With the top bit set the value is negative, so it is not later than {1,2,3}; equal sets are
    // not later than each other either.
    EXPECT_FALSE(M::PlusTardQue(TypeDomaine::DepuisBits(0x8000000000000000ull), a));
}

// TypeDomaine is registered as an 8-byte record of two fields: the 7-byte weekly set and a field
// at offset 7. Its comparer, serialiser and text form are looked up by type and size, and that
// text form leaves out week 53.
TEST(Domaine, DeclaredToTheRegistries) {
    const PTypeInfo info = TypeInfo<TypeDomaine>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Kind, tkRecord);
    EXPECT_EQ(info->Taille, 8);
    ASSERT_EQ(info->Champs.size(), 2);
    EXPECT_EQ(info->Champs[0].Type, TypeInfo<TypeDomaineHebdomadaire>());
    EXPECT_EQ(info->Champs[1].Offset, 7);
    EXPECT_EQ(TypeInfo<TypeDomaineHebdomadaire>()->TailleEnsemble(), 7);
    EXPECT_EQ(TypeInfo<TypeDomaineMensuel>()->TailleEnsemble(), 2);

    EXPECT_EQ(TInfosGlobalesComparateurs::GetInfo(info, 8), &TComparerDomaine::ComparerDomaines);
    EXPECT_EQ(TInfosGlobalesSerialiseurs::GetInfo(info, 8), &TSerializerDomaine::SerialiserDomaine);
    const TClassStringReprDecl repr = TInfosGlobalesStringRepr::GetInfo(info, 8);
    ASSERT_EQ(repr, Decl<TStringReprDomaine>());
    const TypeDomaine d = Semaines({1, 2, 3, 5, 52, 53});
    EXPECT_EQ(repr->ToStringRepr(&d), QStringLiteral("[1,2,3,5,52]"));
    EXPECT_EQ(repr->ToStringRepr(&kDomaineVide), QStringLiteral("[]"));
}

// Weeks 1, 2, 3 and 5 are bits 1, 2, 3 and 5, which give 0x2E in byte 0. Week 52 is bit 52, which
// gives 0x10 in byte 6.
TEST(Domaine, GoldenBytesThroughTheBinaryFormatter) {
    const TypeDomaine d = Semaines({1, 2, 3, 5, 52});
    const QByteArray octets = Ecrire(d);
    EXPECT_EQ(octets, QByteArray::fromHex("2e00000000001000"));
    // The eight bytes as they are, byte 7 included.
    EXPECT_EQ(Ecrire(TypeDomaine::DepuisBits(0xAB00000000000002ull)), QByteArray::fromHex("02000000000000ab"));

    const TSerialiseur_ serialiseur = TInfosGlobalesSerialiseurs::GetInfo(TypeInfo<TypeDomaine>(), 8);
    TypeDomaine relu;
    // Reading back with mDeserialise over the written bytes also moves 8 bytes and restores the
    // same bits.
    EXPECT_EQ(serialiseur(mDeserialise, &relu, NouveauFormatter(octets, TModeErreur::Exception).get()), 8);
    EXPECT_EQ(relu.Bits(), d.Bits());

    // A truncated stream: an error, the set unchanged.
    TypeDomaine intact = Semaines({9});
    // After the short read, status mode returns -1 and exception mode throws EReadError. In both
    // cases the set keeps its week 9.
    EXPECT_EQ(serialiseur(mDeserialise, &intact, NouveauFormatter(octets.left(5), TModeErreur::Statut).get()), -1);
    ExpectBits(intact, Semaines({9}));
    EXPECT_THROW(serialiseur(mDeserialise, &intact, NouveauFormatter(octets.left(5), TModeErreur::Exception).get()), EReadError);
    ExpectBits(intact, Semaines({9}));
    // Any other mode moves nothing.
    EXPECT_EQ(serialiseur(TypeModeSerialisation(7), &intact, NouveauFormatter(octets, TModeErreur::Exception).get()), 0);
}

// RendreContinu fills every gap between the first and last week, and the empty set stays empty.
TEST(Domaine, SetOperations) {
    TypeDomaine d = Semaines({3, 9});
    M::RendreContinu(d);
    ExpectBits(d, Intervalle(3, 9));
    d = kDomaineVide;
    M::RendreContinu(d);
    ExpectBits(d, kDomaineVide);

    // SupprimerLesSemaines removes an inclusive range clipped to 1..52 and does nothing for a
    // reversed range.
    d = Intervalle(1, 10);
    M::SupprimerLesSemaines(d, 4, 6);
    ExpectBits(d, Semaines({1, 2, 3, 7, 8, 9, 10}));
    M::SupprimerLesSemaines(d, 9, 8);
    ExpectBits(d, Semaines({1, 2, 3, 7, 8, 9, 10}));
    M::SupprimerLesSemaines(d, -100, 2);
    ExpectBits(d, Semaines({3, 7, 8, 9, 10}));

    // InverserLesSemaines flips the second set's weeks in the first. As week 53 shows, bits
    // outside 1..52 are dropped.
    d = Semaines({1, 2, 53});
    M::InverserLesSemaines(d, Semaines({2, 3}));
    ExpectBits(d, Semaines({1, 3}));

    const struct {
        TypeDomaine Domaine;
        int Semaine, Rang;
    } rangs[] = {
        {Semaines({1, 3}), 3, 2}, {Semaines({1}), 3, 2},       {Semaines({1, 3}), 1, 1},
        {kDomaineVide, 52, 52},   {Semaines({5}), 60, 59},     {Semaines({5}), 0, 0},
        {kDomainePlein, 52, 52},  {Semaines({5}), std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::max() - 1},
    };
    // Weeks outside 1..52, up to qint32's maximum, are accepted without error or overflow.
    for (const auto& r : rangs)
        EXPECT_EQ(M::RangSemaine(r.Domaine, r.Semaine), r.Rang) << qPrintable(DomaineVersChaine(r.Domaine)) << ' '
                                                               << r.Semaine;

    // PremieresSemaines keeps the lowest n weeks. An n beyond the count keeps them all, and a
    // negative n keeps none.
    ExpectBits(M::PremieresSemaines(Semaines({2, 4, 6, 8}), 3), Semaines({2, 4, 6}));
    ExpectBits(M::PremieresSemaines(Semaines({2, 4}), 10), Semaines({2, 4}));
    ExpectBits(M::PremieresSemaines(Semaines({2, 4}), -1), kDomaineVide);

    // DomaineEnInt64 returns the raw bits, with weeks 1 and 52 as bits 1 and 52. Int64EnDomaine
    // stores all 64 bits back, so -1 sets every byte.
    EXPECT_EQ(M::DomaineEnInt64(Semaines({1, 52})), 0x0010000000000002ll);
    ExpectBits(M::Int64EnDomaine(-1), TypeDomaine::DepuisBits(~0ull));

    // ToStringWithoutBracket writes 52 characters, one per week from 1 to 52. CreerDepuisString
    // reads 'x' as a set week just as it reads '1', and a string of 51 characters gives the empty
    // set.
    const QString binaire = M::ToStringWithoutBracket(Semaines({1, 3, 52}));
    EXPECT_EQ(binaire, QStringLiteral("101") + QString(48, u'0') + u'1');
    ExpectBits(M::CreerDepuisString(binaire), Semaines({1, 3, 52}));
    ExpectBits(M::CreerDepuisString(QString(52, u'x')), kDomainePlein);
    ExpectBits(M::CreerDepuisString(QString(51, u'1')), kDomaineVide);

    // TraceDebug prints a byte set of any given length, numbering bit n of the whole array as n
    // from 0. Here 0x03 in byte 0 gives 0..1, 0x00 gives nothing, and 0x81 in byte 2 gives 16 and
    // 23.
    const quint8 ensemble[3] = {0x03, 0x00, 0x81};
    EXPECT_EQ(M::TraceDebug(ensemble, 3), QStringLiteral("[0..1,16,23]"));
    EXPECT_EQ(M::TraceDebug(ensemble, 0), QStringLiteral("[]"));

    // Months 1..13 are kept in two bytes, and month 14 is dropped. The cardinal form shifts down
    // by one bit, so month 1 is bit 0 and month 13 is bit 12 (0x1001). Reading all ones back sets
    // only months 1..13, which are bits 1..13 of the bytes (0xFE, 0x3F).
    TypeDomaineMensuel mois;
    mois.Ajouter(1);
    mois.Ajouter(13);
    mois.Ajouter(14);
    EXPECT_EQ(M::TypeDomaineMensuelToCardinal(mois), 0x1001u);
    const TypeDomaineMensuel relu = M::CardinalToTypeDomaineMensuel(0xFFFFFFFF);
    EXPECT_TRUE(relu.Contient(1) && relu.Contient(13));
    EXPECT_FALSE(relu.Contient(0) || relu.Contient(14));
    EXPECT_EQ(relu.FOctets[0], 0xFE);
    EXPECT_EQ(relu.FOctets[1], 0x3F);
}

TEST(Domaine, Fortnights) {
    const struct {
        TypeDomaine Domaine;
        int Debut, Fin;
        bool Quinzaine;
    } cas[] = {
        {kDomaineVide, 0, 0, false},
        {Semaines({3, 4, 6}), 3, 4, false},
        {Semaines({3}), 3, 3, false},
        {Semaines({3, 5}), 3, 5, true},
        {Semaines({3, 5, 7, 9, 12}), 3, 9, true},
        {Semaines({3, 5, 7, 8}), 3, 5, true},  // 7 starts a longer run
        {Semaines({3, 6}), 3, 3, false},
        {Semaines({50, 52}), 50, 52, true},
    };
    // EstEnQuinzaine looks from the first week for a run of weeks two apart. When at least two
    // such weeks follow each other, it sets the flag and gives the run's ends. Otherwise it gives
    // the first run of consecutive weeks and false.
    for (const auto& c : cas) {
        qint32 debut = -1, fin = -1;
        bool quinzaine = !c.Quinzaine;
        M::EstEnQuinzaine(c.Domaine, debut, fin, quinzaine);
        EXPECT_EQ(debut, c.Debut) << qPrintable(DomaineVersChaine(c.Domaine));
        EXPECT_EQ(fin, c.Fin) << qPrintable(DomaineVersChaine(c.Domaine));
        EXPECT_EQ(quinzaine, c.Quinzaine) << qPrintable(DomaineVersChaine(c.Domaine));
    }

    // Each fortnightly run gets its gap weeks filled, so 1,3,5 becomes 1..5 and 20,22 becomes
    // 20..22. Week 10 and the group 30,31,33 stay unchanged.
    TypeDomaine d = Semaines({1, 3, 5, 10, 20, 22, 30, 31, 33});
    M::RemplirLesSemainesEnQuinzaine(d);
    ExpectBits(d, Semaines({1, 2, 3, 4, 5, 10, 20, 21, 22, 30, 31, 33}));
}

// Etendre widens each run by the first count at its start and the second count at its end, clipped
// to 1..52. It returns whether the set changed. With both counts at 0, or with an empty set, it
// returns false and copies the input.
TEST(Domaine, Widening) {
    TypeDomaine etendu;
    EXPECT_TRUE(M::Etendre(Semaines({5, 6, 20}), 2, 1, etendu));
    ExpectBits(etendu, Semaines({3, 4, 5, 6, 7, 18, 19, 20, 21}));
    EXPECT_TRUE(M::Etendre(Semaines({2, 51}), 5, 5, etendu));
    ExpectBits(etendu, Semaines({1, 2, 3, 4, 5, 6, 7, 46, 47, 48, 49, 50, 51, 52}));
    EXPECT_TRUE(M::Etendre(Semaines({5, 8}), 0, 2, etendu));  // the widened runs join
    ExpectBits(etendu, Intervalle(5, 10));
    EXPECT_FALSE(M::Etendre(Semaines({5, 8}), 0, 0, etendu));
    ExpectBits(etendu, Semaines({5, 8}));
    EXPECT_FALSE(M::Etendre(kDomaineVide, 3, 3, etendu));
    ExpectBits(etendu, kDomaineVide);

    // Negative counts shrink the runs; the loop still ends.
    EXPECT_TRUE(M::Etendre(Semaines({1, 2, 3, 10, 11, 12, 13}), -1, -1, etendu));
    // Each run loses one week at each end, so 1..3 keeps 2 and 10..13 keeps 11..12. A run shorter
    // than the shrink disappears.
    ExpectBits(etendu, Semaines({2, 11, 12}));
    EXPECT_TRUE(M::Etendre(Semaines({1, 2, 3, 10}), -5, -5, etendu));
    ExpectBits(etendu, kDomaineVide);
}

// CreerDepuisDate gives the date's school week from kRentree. With Remplir set it gives every week
// from 1 up to that week, and the date's own week is included only when Comprise is set. A date
// before the start gives nothing. 3 September 2012 falls in week 53, which is dropped when alone
// but fills the whole year under Remplir.
TEST(Domaine, FromDates) {
    const struct {
        TDateTime Date;
        bool Remplir, Comprise;
        TypeDomaine Attendu;
    } cas[] = {
        {D(2011, 9, 20), false, true, Semaines({3})},
        {D(2011, 9, 20), true, true, Intervalle(1, 3)},
        {D(2011, 9, 20), true, false, Intervalle(1, 2)},
        {D(2011, 9, 4), true, true, kDomaineVide},
        {D(2012, 9, 3), true, true, kDomainePlein},  // week 53
        {D(2012, 9, 3), false, true, kDomaineVide},
        {D(2011, 9, 5), true, false, kDomaineVide},
    };
    for (const auto& c : cas)
        ExpectBits(M::CreerDepuisDate(c.Date, kRentree, c.Remplir, c.Comprise), c.Attendu,
                   qPrintable(DateEnChaine(c.Date)));

    // CreerDepuisDates takes the two dates in either order and gives every week between them. When
    // either date falls outside weeks 1..52, the result is empty.
    ExpectBits(M::CreerDepuisDates(D(2011, 9, 20), D(2011, 10, 5), kRentree), Intervalle(3, 5));
    ExpectBits(M::CreerDepuisDates(D(2011, 10, 5), D(2011, 9, 20), kRentree), Intervalle(3, 5));
    ExpectBits(M::CreerDepuisDates(D(2011, 9, 1), D(2011, 10, 5), kRentree), kDomaineVide);
    ExpectBits(M::CreerDepuisDates(D(2011, 9, 20), D(2012, 9, 3), kRentree), kDomaineVide);

    // SemainesDuMois gives the weeks touched by a month rank. Rank 13 reaches only week 52 here,
    // and ranks 0 and 14 give nothing.
    ExpectBits(M::SemainesDuMois(1, kRentree), Intervalle(1, 4));
    ExpectBits(M::SemainesDuMois(13, kRentree), Semaines({52}));
    ExpectBits(M::SemainesDuMois(0, kRentree), kDomaineVide);
    ExpectBits(M::SemainesDuMois(14, kRentree), kDomaineVide);
}

TEST(Domaine, RunTextWithNumberings) {
    const struct {
        const char* Texte;
        bool Calendaire;
        TypeDomaine Attendu;
    } cas[] = {
        {"[1..3,5]", false, Semaines({1, 2, 3, 5})},
        {" [1..3,5] ", false, Semaines({1, 2, 3, 5})},
        {"[50..3]", false, Semaines({50, 51, 52, 1, 2, 3})},  // passing 53 back to 1
        {"[0,53,60,-4,7]", false, Semaines({7})},
        {"[1,x]", false, kDomaineVide},  // any error empties the list
        {"[99999999999]", false, kDomaineVide},
        {"1..3", false, kDomaineVide},
        {"[]", false, kDomaineVide},
        {"[36..37]", true, Semaines({1, 2})},  // ISO weeks of 2011
        {"[1]", true, Semaines({18})},        // week 1 of 2012
        {"[35]", true, Semaines({52})},       // before the first date's week: the next year
        {"[53]", true, kDomaineVide},         // 2011 has no week 53
        {"[52..2]", true, Semaines({17, 18, 19})},  // 53 skipped
    };
    // Unlike ChaineVersDomaine, CreerDepuisStrDomaine trims spaces, skips numbers outside 1..52,
    // lets a range wrap from 52 back to 1, and returns the empty set on any error. With Calendaire
    // set, the numbers are ISO weeks of dates from kRentree: ISO weeks 36 and 37 are school weeks
    // 1 and 2, and ISO week 1 is school week 18. Numbers below the start's ISO week are read in
    // the following year.
    for (const auto& c : cas)
        ExpectBits(M::CreerDepuisStrDomaine(QString::fromUtf8(c.Texte), c.Calendaire, kRentree), c.Attendu, c.Texte);

    // ToStrDomaine writes run text, and Calendaire turns school weeks into ISO weeks.
    // ToStrSemaineDomaine writes a continuous set as a French phrase.
    EXPECT_EQ(M::ToStrDomaine(Semaines({1, 2, 5}), false, kRentree), QStringLiteral("[1..2,5]"));
    EXPECT_EQ(M::ToStrDomaine(Semaines({1, 2, 5}), true, kRentree), QStringLiteral("[36..37,40]"));
    EXPECT_EQ(M::ToStrSemaineDomaine(Intervalle(1, 3), kRentree, false), QStringLiteral("semaine 1 - 3"));
    EXPECT_EQ(M::ToStrSemaineDomaine(Intervalle(1, 3), kRentree, true), QStringLiteral("semaine 36 - 38"));
    EXPECT_EQ(M::ToStrSemaineDomaine(Semaines({18}), kRentree, true), QStringLiteral("semaine 1"));
}

TEST(Domaine, RangeBoundsAreClampedSoReadingEndsAtOnce) {
    const char* textes[] = {"[2000000000..3]", "[100..1]", "[1..2147483647]", "[-2147483648..2147483647]",
                            "[2147483647..-2147483648]"};
    // Huge or reversed bounds are clipped. With the plain numbering, [2000000000..3] reads as
    // 1..3, and [100..1] and [2147483647..-2147483648] read as week 1 alone. The calendar
    // numbering is only timed, not checked.
    const TypeDomaine attendus[] = {Intervalle(1, 3), Semaines({1}), kDomainePlein, kDomainePlein, Semaines({1})};
    QElapsedTimer chrono;
    chrono.start();
    for (int i = 0; i < 5; ++i) {
        for (bool calendaire : {false, true}) {
            const TypeDomaine d = M::CreerDepuisStrDomaine(QString::fromUtf8(textes[i]), calendaire, kRentree);
            if (!calendaire) ExpectBits(d, attendus[i], textes[i]);
        }
    }
    // All ten reads must finish within two seconds, which bounds any loop over the range.
    EXPECT_LT(chrono.elapsed(), 2000);
}

TEST(Domaine, DateTexts) {
    const TDateTime debut = kRentree, min = 0, max = D(2100, 1, 1);
    const struct {
        TypeDomaine Domaine;
        int JourDebut, JourFin;
        const char* Format;
        const char* Attendu;
    } cas[] = {
        {Semaines({1}), 0, 4, "du au jjjj d mmmm yyyy", "du lundi 5 au vendredi 9 septembre 2011"},
        {Semaines({1}), 0, 0, "Du Au jjjj d mmmm yyyy", "le lundi 5 septembre 2011"},
        {Intervalle(1, 20), 0, 4, "entrele d mm yyyy", "entre le 5/09/2011 et le 20/01/2012"},
        {Semaines({2}), 1, 1, "entrele d mm yyyy", "le 13/09/2011"},
        {Intervalle(1, 20), 0, 4, "tiret dd/mm/yy", "05/09/11 - 20/01/12"},
        {Intervalle(1, 3), 0, 4, "tiret d mmmm yyyy", "5 septembre 2011 - 23 septembre 2011"},
        {Intervalle(1, 20), 0, 4, "au fyy d mmm", "5 sept. 11 au 20 janv. 12"},
        {Intervalle(1, 3), 0, 4, "au fyy d mmm", "5 au 23 sept."},
        {Intervalle(1, 5), 0, 4, "du au d mmmm yyyy", "du 5 septembre au 7 octobre 2011"},
        {Semaines({1}), 0, 4, "d mmmm", "59 septembre"},  // no connective: nothing between the dates
        {kDomaineVide, 0, 4, "du au d mmmm", "?"},
    };
    // ToStrDate covers the set from day JourDebut of its first week to day JourFin of its last
    // week, with 0 as the start weekday, kept within min and max. The format's first word picks
    // the connective (du/au, entrele, tiret or au), and a single date is written with le. With
    // du/au and au, the parts both dates share are written once at the end, while tiret writes
    // both dates in full. An empty set gives ?.
    for (const auto& c : cas)
        EXPECT_EQ(M::ToStrDate(c.Domaine, debut, min, max, c.JourDebut, c.JourFin, QString::fromUtf8(c.Format)),
                  QString::fromUtf8(c.Attendu))
            << c.Format;

    // The dates stay within the bounds.
    EXPECT_EQ(M::ToStrDate(Intervalle(1, 3), debut, D(2011, 9, 7), D(2011, 9, 20), 0, 4,
                           QStringLiteral("du au d mmmm yyyy")),
              QStringLiteral("du 7 au 20 septembre 2011"));

    // ToStrDatePremiereSemaine writes one date: the given day of the first week, where 1 is the
    // day after the start weekday. Here that is Tuesday 20 September in week 3. An empty set gives
    // ?.
    EXPECT_EQ(M::ToStrDatePremiereSemaine(Semaines({3, 5}), debut, min, 1, QStringLiteral("le jjjj d mmmm")),
              QStringLiteral("le mardi 20 septembre"));
    EXPECT_EQ(M::ToStrDatePremiereSemaine(Semaines({3, 5}), debut, min, 1, QStringLiteral("dd/mm/yyyy")),
              QStringLiteral("20/09/2011"));
    EXPECT_EQ(M::ToStrDatePremiereSemaine(kDomaineVide, debut, min, 1, QStringLiteral("dd/mm/yyyy")),
              QStringLiteral("?"));

    const TypeDomaine deuxSemaines = Semaines({1, 3});
    // Each run is written on its own; ToStrDatesAvecSeparateur joins the runs with the separator
    // word, and ToStrDates joins them with a space.
    EXPECT_EQ(M::ToStrDatesAvecSeparateur(deuxSemaines, debut, min, max, 0, 4, QStringLiteral("du au d mmmm"),
                                          QStringLiteral("et")),
              QStringLiteral("du 5 au 9 septembre et du 19 au 23 septembre"));
    EXPECT_EQ(M::ToStrDates(deuxSemaines, debut, min, max, 0, 4, QStringLiteral("du au d mmmm")),
              QStringLiteral("du 5 au 9 septembre du 19 au 23 septembre"));
}
