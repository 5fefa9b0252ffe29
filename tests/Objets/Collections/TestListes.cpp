/*
 * Tests of the cardinal and object lists. They cover growth steps, copies that share storage until
 * one of them changes, negative indexes with range errors, iterators that walk a snapshot, and
 * removal of every occurrence of a pointer. Contents are read through ToArray and, where it
 * matters, through a forward iterator.
 */
#include "Objets/Collections/Listes.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Gathers whatever a forward iterator yields, typed by what its Next returns, so an iteration can
// be compared with ToArray.
template <class L>
auto Elements(const L& liste) {
    QList<decltype(liste.GetIterateurFwd().Next())> resultat;
    for (auto it = liste.GetIterateurFwd(); it.HasNext();) resultat.append(it.Next());
    return resultat;
}

TEST(ListeCardinal, GrowsToEightThenByHalfAndKeepsCapacityOnVider) {
    TypeListeCardinal l;
    EXPECT_EQ(l.Capacite(), 0);
    for (quint32 v = 1; v <= 8; ++v) l.Ajouter(v);
    EXPECT_EQ(l.Capacite(), 8);
    l.Ajouter(9);
    // The ninth value grows the capacity by half: 8 + 4 = 12.
    EXPECT_EQ(l.Capacite(), 12);
    EXPECT_EQ(l.Count(), 9);
    EXPECT_EQ(l.ToArray(), (QList<quint32>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    l.Vider();
    EXPECT_EQ(l.Count(), 0);
    // Vider resets the count but keeps the capacity of 12.
    EXPECT_EQ(l.Capacite(), 12);
    EXPECT_TRUE(l.ToArray().isEmpty());
    EXPECT_FALSE(l.GetIterateurFwd().HasNext());
}

TEST(ListeCardinal, CopiesShareUntilOneChanges) {
    TypeListeCardinal original;
    for (quint32 v : {10u, 20u, 30u}) original.Ajouter(v);
    TypeListeCardinal copie = original;
    copie.Ajouter(40);  // room left: the shared array must still not be written
    EXPECT_EQ(original.ToArray(), (QList<quint32>{10, 20, 30}));
    EXPECT_EQ(copie.ToArray(), (QList<quint32>{10, 20, 30, 40}));

    // Vider followed by Ajouter writes index 0 of the original. The copy must already hold its own
    // array, or it would show 99 there.
    original.Vider();
    original.Ajouter(99);
    EXPECT_EQ(copie.ToArray(), (QList<quint32>{10, 20, 30, 40}));
}

TEST(ListeCardinal, GetItemNormalisesNegativeIndexesAndChecksRange) {
    TypeListeCardinal l;
    for (quint32 v : {5u, 6u, 7u}) l.Ajouter(v);
    EXPECT_EQ(l.GetItem(0), 5u);
    // A negative index counts from the end: with three values, -1 becomes 3 - 1 = 2, giving 7, and
    // -3 becomes 0, giving 5.
    EXPECT_EQ(l.GetItem(-1), 7u);
    EXPECT_EQ(l.GetItem(-3), 5u);
    EXPECT_EQ(l.NormaliserIndex(-1), 2);
    EXPECT_EQ(l.NormaliserIndex(1), 1);
    // 3 is one past the end, -4 still falls outside after adding 3, and 8 and -100 are far out.
    // Each one must raise ERangeError with this message.
    for (qint32 index : {3, -4, 8, -100}) {
        try {
            l.GetItem(index);
            ADD_FAILURE() << "no range error for " << index;
        } catch (const ERangeError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Erreur de vérification d'étendue"));
        }
    }
}

TEST(ListeCardinal, IteratorWalksASnapshot) {
    TypeListeCardinal l;
    l.Ajouter(1);
    l.Ajouter(2);
    auto it = l.GetIterateurFwd();
    l.Ajouter(3);
    l.Vider();
    l.Ajouter(42);  // overwrites index 0 of the list, not of the snapshot
    EXPECT_EQ(it.Next(), 1u);
    EXPECT_EQ(it.Next(), 2u);
    EXPECT_FALSE(it.HasNext());
    // Once the snapshot's two values are used up, Next raises rather than returning a default.
    EXPECT_THROW(it.Next(), ERangeError);
}

TEST(ListeObjet, AjouterAndAjouterTableauAppendInOrder) {
    TObject a, b, c;
    TypeListeObjet l;
    // Ajouter returns the index the new element took.
    EXPECT_EQ(l.Ajouter(&a), 0);
    EXPECT_EQ(l.Ajouter(&b), 1);
    l.AjouterTableau({&c, &a});
    EXPECT_EQ(l.ToArray(), (QList<TObject*>{&a, &b, &c, &a}));
    EXPECT_EQ(Elements(l), l.ToArray());
}

TEST(ListeObjet, SupprimerRemovesEveryOccurrenceKeepingOrder) {
    TObject a, b, c;
    TypeListeObjet l;
    l.AjouterTableau({&a, &b, &a, &c, &a, nullptr});
    const TypeListeObjet copie = l;
    auto it = l.GetIterateurFwd();

    // The return value counts the removals, here the three copies of &a. The rest keep their
    // order, and nullptr is treated as an ordinary element.
    EXPECT_EQ(l.Supprimer(&a), 3);
    EXPECT_EQ(l.ToArray(), (QList<TObject*>{&b, &c, nullptr}));
    EXPECT_EQ(l.Supprimer(&a), 0);
    EXPECT_EQ(l.Supprimer(nullptr), 1);
    EXPECT_EQ(l.ToArray(), (QList<TObject*>{&b, &c}));

    // Neither the copy nor an earlier iterator sees the removals.
    EXPECT_EQ(copie.Count(), 6);
    EXPECT_EQ(copie.ToArray(), (QList<TObject*>{&a, &b, &a, &c, &a, nullptr}));
    // The earlier iterator still starts at &a, the first element before the removals.
    EXPECT_EQ(it.Next(), &a);
}

}  // namespace
