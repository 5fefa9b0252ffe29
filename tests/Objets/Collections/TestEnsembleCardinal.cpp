/*
 * Checks a sorted set of unsigned 32-bit values: insertion without duplicates, growth of its
 * array, searches that return a position or an insertion point, ranks counted from the end, and
 * range errors that carry the standard message. It also checks that copies can be changed without
 * touching the original, that an iterator keeps the values it started with, and the capacity a
 * union leaves.
 */
#include "Objets/Collections/EnsembleCardinal.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Reads the values through the forward iterator rather than by rank.
QList<quint32> Elements(const TypeEnsembleCardinal& ensemble) {
    QList<quint32> resultat;
    for (auto it = ensemble.GetIterateurFwd(); it.HasNext();) resultat.append(it.Next());
    return resultat;
}

TypeEnsembleCardinal Ensemble(std::initializer_list<quint32> valeurs) {
    TypeEnsembleCardinal resultat;
    for (quint32 v : valeurs) resultat.Ajouter(v);
    return resultat;
}

// Checks both the type of the error and that its message is the shared range-error text.
void ExpectErreurEtendue(const std::function<void()>& action) {
    try {
        action();
        ADD_FAILURE() << "no range error";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.Message(), MessagesRtl::ErreurEtendue());
    }
}

TEST(EnsembleCardinal, AjouterKeepsOrderWithoutDuplicates) {
    TypeEnsembleCardinal e;
    EXPECT_EQ(e.Capacite(), 0);
    EXPECT_TRUE(e.Ajouter(5));
    // The first addition allocates 8 slots.
    EXPECT_EQ(e.Capacite(), 8);
    EXPECT_TRUE(e.Ajouter(3));
    EXPECT_TRUE(e.Ajouter(9));
    EXPECT_FALSE(e.Ajouter(3));
    EXPECT_EQ(Elements(e), (QList<quint32>{3, 5, 9}));
    EXPECT_TRUE(e.Ajouter(0xFFFFFFFFu));
    EXPECT_TRUE(e.Ajouter(0));
    EXPECT_EQ(Elements(e), (QList<quint32>{0, 3, 5, 9, 0xFFFFFFFFu}));
}

TEST(EnsembleCardinal, GrowsToEightThenByHalf) {
    TypeEnsembleCardinal e;
    for (quint32 v = 1; v <= 8; ++v) e.Ajouter(v * 10);
    EXPECT_EQ(e.Capacite(), 8);
    e.Ajouter(5);
    // Past 8 the array grows by half: 8 to 12, then 12 to 18 at the 13th value.
    EXPECT_EQ(e.Capacite(), 12);
    EXPECT_EQ(e.Count(), 9);
    for (quint32 v = 100; v < 104; ++v) e.Ajouter(v);
    EXPECT_EQ(e.Capacite(), 18);
}

TEST(EnsembleCardinal, ChercherGivesPositionOrInsertionPoint) {
    const TypeEnsembleCardinal e = Ensemble({10, 20, 30, 40});
    const struct {
        quint32 Valeur;
        qint32 Premier;
        bool Trouve;
        qint32 Position;
    } cas[] = {
        {10, 0, true, 0},   {40, 0, true, 3},  {5, 0, false, 0}, {25, 0, false, 2},
        {50, 0, false, 4},  {20, 2, false, 2}, {30, 2, true, 2}, {40, -1, true, 3},
        {10, -9, true, 0},  {10, 9, false, 4},
    };
    // A negative start is read as 0. A start past the value, as for 20 from rank 2, gives not
    // found at the start. A start past the end gives not found at Count, here 4.
    for (const auto& c : cas) {
        qint32 position = -7;
        EXPECT_EQ(e.ChercherDepuis(c.Valeur, position, c.Premier), c.Trouve) << c.Valeur << " " << c.Premier;
        EXPECT_EQ(position, c.Position) << c.Valeur << " " << c.Premier;
    }
    qint32 position = -7;
    EXPECT_FALSE(TypeEnsembleCardinal().Chercher(1, position));
    // The position is written even on an empty set, where it becomes 0.
    EXPECT_EQ(position, 0);
    EXPECT_TRUE(e.Contient(30));
    EXPECT_FALSE(e.Contient(31));
}

TEST(EnsembleCardinal, GetItemCountsNegativePositionsFromTheEnd) {
    const TypeEnsembleCardinal e = Ensemble({4, 8, 15});
    EXPECT_EQ(e.GetItem(0), 4u);
    EXPECT_EQ(e.GetItem(-1), 15u);
    EXPECT_EQ(e.GetItem(-3), 4u);
    // Ranks from -Count to Count - 1 are valid; 3, -4 and a very large rank all raise.
    for (qint32 position : {3, -4, 1 << 30})
        ExpectErreurEtendue([&] { e.GetItem(position); });
    ExpectErreurEtendue([] { TypeEnsembleCardinal().GetItem(0); });
}

TEST(EnsembleCardinal, Removals) {
    TypeEnsembleCardinal e = Ensemble({1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(e.Supprimer(3));
    EXPECT_FALSE(e.Supprimer(3));
    // SupprimerA returns the value it removed, and -1 names the last one.
    EXPECT_EQ(e.SupprimerA(-1), 6u);
    EXPECT_EQ(e.SupprimerA(0), 1u);
    EXPECT_EQ(Elements(e), (QList<quint32>{2, 4, 5}));
    // The second argument is a count: two values from rank 1. Below, (2, 2) on three values runs
    // past the end and raises.
    e.SupprimerPlage(1, 2);
    EXPECT_EQ(Elements(e), (QList<quint32>{2}));
    e.SupprimerPlage(0, 0);
    EXPECT_EQ(e.Count(), 1);
    EXPECT_EQ(e.Capacite(), 8);
}

TEST(EnsembleCardinal, LowLevelMovesRejectPositionsOutsideTheSet) {
    TypeEnsembleCardinal e = Ensemble({1, 2, 3});
    ExpectErreurEtendue([&] { e.SupprimerA(3); });
    ExpectErreurEtendue([&] { e.SupprimerA(-4); });
    ExpectErreurEtendue([&] { e.SupprimerPlage(2, 2); });
    ExpectErreurEtendue([&] { e.SupprimerPlage(0, -1); });
    ExpectErreurEtendue([&] { e.InsererA(4, 9); });
    ExpectErreurEtendue([&] { e.InsererA(-4, 9); });
    EXPECT_EQ(Elements(e), (QList<quint32>{1, 2, 3}));
    // A rank equal to Count is accepted for insertion.
    e.InsererA(3, 9);
    e.InsererA(0, 0);
    EXPECT_EQ(Elements(e), (QList<quint32>{0, 1, 2, 3, 9}));
}

TEST(EnsembleCardinal, ViderKeepsCapacityReinitialiserReleasesIt) {
    TypeEnsembleCardinal e = Ensemble({1, 2, 3});
    e.Vider();
    EXPECT_EQ(e.Count(), 0);
    EXPECT_EQ(e.Capacite(), 8);
    EXPECT_FALSE(e.Contient(1));
    EXPECT_TRUE(e.Ajouter(2));
    EXPECT_EQ(Elements(e), (QList<quint32>{2}));
    // Unlike Vider, Reinitialiser releases the array, and the next addition allocates 8 slots
    // again.
    e.Reinitialiser();
    EXPECT_EQ(e.Count(), 0);
    EXPECT_EQ(e.Capacite(), 0);
    EXPECT_TRUE(e.Ajouter(7));
    EXPECT_EQ(e.Capacite(), 8);
}

TEST(EnsembleCardinal, CopiesAreIndependent) {
    const TypeEnsembleCardinal original = Ensemble({1, 5, 9});
    const auto modifications = {
        +[](TypeEnsembleCardinal& e) { e.Ajouter(7); },       // room left in the array
        +[](TypeEnsembleCardinal& e) { e.Supprimer(5); },
        +[](TypeEnsembleCardinal& e) { e.SupprimerPlage(0, 3); },
        +[](TypeEnsembleCardinal& e) { e.InsererA(0, 0); },
        +[](TypeEnsembleCardinal& e) { e.Vider(); e.Ajouter(3); },
        +[](TypeEnsembleCardinal& e) { e.Reinitialiser(); },
    };
    for (auto modifier : modifications) {
        TypeEnsembleCardinal copie = original;
        modifier(copie);
        EXPECT_EQ(Elements(original), (QList<quint32>{1, 5, 9}));
    }

    // A full array that grows, then a copy of the copy.
    TypeEnsembleCardinal plein;
    for (quint32 v = 0; v < 8; ++v) plein.Ajouter(v);
    TypeEnsembleCardinal copie = plein;
    copie.Ajouter(100);
    TypeEnsembleCardinal copie2 = copie;
    copie2.SupprimerA(-1);
    EXPECT_EQ(plein.Count(), 8);
    EXPECT_EQ(copie.GetItem(-1), 100u);
    EXPECT_EQ(copie2.GetItem(-1), 7u);

    // RendreUnique leaves the values as they were.
    copie.RendreUnique();
    EXPECT_EQ(Elements(copie), Elements(Ensemble({0, 1, 2, 3, 4, 5, 6, 7, 100})));
}

TEST(EnsembleCardinal, IteratorWalksASnapshot) {
    TypeEnsembleCardinal e = Ensemble({1, 2, 3});
    auto it = e.GetIterateurFwd();
    e.Supprimer(2);
    e.Ajouter(0);
    QList<quint32> vus;
    while (it.HasNext()) vus.append(it.Next());
    EXPECT_EQ(vus, (QList<quint32>{1, 2, 3}));
    // Calling Next past the last value raises the range error.
    ExpectErreurEtendue([&] { it.Next(); });
    EXPECT_FALSE(TypeEnsembleCardinal().GetIterateurFwd().HasNext());
}

TEST(EnsembleCardinal, Union) {
    const struct {
        TypeEnsembleCardinal A, B;
        QList<quint32> Attendu;
    } cas[] = {
        {Ensemble({1, 4, 7}), Ensemble({2, 4, 8}), {1, 2, 4, 7, 8}},
        {Ensemble({1, 2}), Ensemble({}), {1, 2}},
        {Ensemble({}), Ensemble({5}), {5}},
        {Ensemble({}), Ensemble({}), {}},
        {Ensemble({3, 0xFFFFFFFFu}), Ensemble({3, 0xFFFFFFFFu}), {3, 0xFFFFFFFFu}},
    };
    for (const auto& c : cas) {
        const TypeEnsembleCardinal u = TypeEnsembleCardinal::Union(c.A, c.B);
        EXPECT_EQ(Elements(u), c.Attendu);
        // The union's capacity is the sum of both counts even when values repeat: 4 slots for the
        // two values of the last case.
        EXPECT_EQ(u.Capacite(), c.A.Count() + c.B.Count());
    }
    // A full union grows on the next addition.
    TypeEnsembleCardinal u = TypeEnsembleCardinal::Union(Ensemble({1}), Ensemble({2}));
    u.Ajouter(3);
    // A full array of 2 grows straight to 8, not by half.
    EXPECT_EQ(u.Capacite(), 8);
    EXPECT_EQ(Elements(u), (QList<quint32>{1, 2, 3}));
}

}  // namespace
