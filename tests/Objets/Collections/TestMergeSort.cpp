/*
 * Tests of TMergeSort on 8-byte elements that carry their original position, so equality with
 * std::stable_sort also proves the sort is stable. Sort takes the array and the index of its last
 * element. SortRange takes the array's last index, an exclusive end and a start. A void* context
 * is passed through to the comparison, which uses it here to count calls or to draw random
 * answers. Further tests check argument errors, comparison counts on runs, the minimum run length,
 * and comparisons that are inconsistent or not transitive.
 */
#include "Objets/Collections/Listes.h"
#include "Objets/Outils/Comparaisons.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// An 8-byte element: the sort key and the element's original position, which
// shows whether equal keys kept their order.
struct Element {
    quint32 Cle;
    quint32 Ordre;
    // The defaulted equality compares Ordre as well, so two equal keys that swapped places fail
    // the test.
    bool operator==(const Element&) const = default;
};

// Passed as the context to count how many comparisons a sort makes.
struct Compteur {
    qint64 Appels = 0;
};

int ComparerCles(void* contexte, const Element& x, const Element& y) {
    // A null context just skips the counting.
    if (contexte) ++static_cast<Compteur*>(contexte)->Appels;
    return x.Cle < y.Cle ? -1 : (x.Cle > y.Cle ? 1 : 0);
}

using Tri = TMergeSort<Element>;

std::vector<Element> Elements(const std::vector<quint32>& cles) {
    std::vector<Element> resultat;
    // Ordre is the element's index in the input, so after a stable sort equal keys must still have
    // ascending Ordre.
    for (quint32 i = 0; i < cles.size(); ++i) resultat.push_back({cles[i], i});
    return resultat;
}

// Key patterns that reach every path: insertion only, natural runs,
// descending runs, galloping over long interleaved blocks, many duplicates.
std::vector<quint32> Cles(const std::string& motif, int n, std::mt19937& alea) {
    std::vector<quint32> cles(n);
    for (int i = 0; i < n; ++i) {
        // With "presque", about one position in 50 gets a random key and the rest stay ascending.
        if (motif == "aleatoire") cles[i] = alea();
        else if (motif == "doublons") cles[i] = alea() % 7;
        else if (motif == "croissant") cles[i] = i / 3;
        else if (motif == "decroissant") cles[i] = n - i / 3;
        else if (motif == "scie") cles[i] = i % 97;
        else if (motif == "blocs") cles[i] = (i / 500) % 2 ? i - 500 : i;  // long interleaving runs
        else if (motif == "presque") cles[i] = alea() % 50 == 0 ? alea() % n : i;
        else cles[i] = (i % 2 ? n - i : i) / 4;  // zigzag
    }
    return cles;
}

TEST(MergeSort, MatchesAReferenceStableSort) {
    std::mt19937 alea(20240611);
    for (const char* motif : {"aleatoire", "doublons", "croissant", "decroissant", "scie", "blocs", "presque",
                              "zigzag"}) {
        // The sizes sit around 32 and around powers of two. 0 and 1 need no work at all.
        for (int n : {0, 1, 2, 3, 10, 31, 32, 33, 64, 100, 257, 1000, 4097, 10000, 65536}) {
            const auto depart = Elements(Cles(motif, n, alea));
            auto attendu = depart;
            std::stable_sort(attendu.begin(), attendu.end(),
                             [](const Element& x, const Element& y) { return x.Cle < y.Cle; });
            auto trie = depart;
            // The second argument is the last index, so n = 0 passes -1.
            Tri::Sort(trie.data(), qint32(n) - 1, ComparerCles, nullptr);
            ASSERT_EQ(trie, attendu) << motif << " " << n;
        }
    }
}

TEST(MergeSort, SortRangeTouchesOnlyItsRange) {
    std::mt19937 alea(7);
    for (int n : {20, 5000}) {
        auto tableau = Elements(Cles("doublons", n + 20, alea));
        const auto depart = tableau;
        // The end is n + 10 (exclusive) and the start is 10, so only the n middle elements are
        // sorted. The ten elements on each side must stay as they were.
        Tri::SortRange(tableau.data(), qint32(tableau.size()) - 1, ComparerCles, nullptr, n + 10, 10);
        auto attendu = depart;
        std::stable_sort(attendu.begin() + 10, attendu.begin() + 10 + n,
                         [](const Element& x, const Element& y) { return x.Cle < y.Cle; });
        EXPECT_EQ(tableau, attendu) << n;
    }
}

TEST(MergeSort, LengthsBelowTwoDoNothing) {
    Element un{5, 0};
    Compteur compteur;
    // A null array of length 0, a single element, and SortRange from 1 to 1 (an empty range) all
    // make no comparison. The two-element array keeps its order.
    Tri::Sort(nullptr, -1, ComparerCles, &compteur);
    Tri::Sort(&un, 0, ComparerCles, &compteur);
    Element deux[2] = {{2, 0}, {1, 1}};
    Tri::SortRange(deux, 1, ComparerCles, &compteur, 1, 1);
    EXPECT_EQ(compteur.Appels, 0);
    EXPECT_EQ(deux[0].Cle, 2u);
}

// Each bad range must raise a plain Exception, not a subclass, with the given message, and leave
// the array untouched. For {7, 6}, start > end is checked before end > length.
TEST(MergeSort, BadRangesRaiseBeforeChangingAnything) {
    const struct {
        qint32 De;
        qint32 A;
        const char* Message;
    } cas[] = {
        {3, 2, "fromIndex > toIndex"},
        {-1, 2, "fromIndex < 0"},
        {-2, -1, "fromIndex < 0"},
        {0, 6, "toIndex > arrayLen"},
        {7, 6, "fromIndex > toIndex"},  // the first check wins
    };
    for (const auto& c : cas) {
        auto tableau = Elements({5, 4, 3, 2, 1});
        const auto depart = tableau;
        try {
            // The array has length 5, so its last index is 4. An end of 6 exceeds 5.
            Tri::SortRange(tableau.data(), 4, ComparerCles, nullptr, c.A, c.De);
            ADD_FAILURE() << "no error for " << c.De << ", " << c.A;
        } catch (const Exception& e) {
            EXPECT_EQ(e.ClassType(), Exception::ClasseStatique());
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.Message));
        }
        EXPECT_EQ(tableau, depart);
    }
}

// A strictly descending array is one run, found with n - 1 comparisons and reversed with none. The
// sorted result is again one run, so it costs n - 1 too: 99 calls each time for n = 100.
TEST(MergeSort, RunsCostOneComparisonPerElement) {
    for (int n : {100, 10000}) {
        std::vector<quint32> descendant(n);
        for (int i = 0; i < n; ++i) descendant[i] = n - i;
        auto tableau = Elements(descendant);
        Compteur compteur;
        Tri::Sort(tableau.data(), n - 1, ComparerCles, &compteur);
        EXPECT_EQ(compteur.Appels, n - 1);
        for (int i = 0; i < n; ++i) ASSERT_EQ(tableau[i].Cle, quint32(i + 1));

        compteur.Appels = 0;
        Tri::Sort(tableau.data(), n - 1, ComparerCles, &compteur);
        EXPECT_EQ(compteur.Appels, n - 1);
    }
}

TEST(MergeSort, MinRunLength) {
    const struct {
        qint32 N, MinRun;
    } cas[] = {{0, 0}, {31, 31}, {32, 16}, {33, 17}, {100, 25}, {1000, 32}, {1024, 16}, {2147483647, 32}};
    // Below 32 the length is kept as it is. Above that, the table agrees with halving until under
    // 32 and adding 1 if any dropped bit was set. 100 halves to 50 then 25, with no bit dropped,
    // giving 25. 33 halves to 16, dropping a 1, giving 17.
    for (const auto& c : cas) EXPECT_EQ(Tri::CalculerLongueurMinRun(c.N), c.MinRun) << c.N;
}

// A comparison that answers at random breaks every assumption of the merges:
// the sort may raise, but stays inside its range and keeps every element.
int ComparerAuHasard(void* contexte, const Element&, const Element&) {
    // Returns -1, 0 or 1 at random, whatever the elements are.
    return int((*static_cast<std::mt19937*>(contexte))() % 3) - 1;
}

TEST(MergeSort, InconsistentComparisonNeverLeavesTheRange) {
    int levees = 0;
    for (quint32 graine = 1; graine <= 40; ++graine) {
        std::mt19937 alea(graine);
        // Odd seeds sort 10000 elements and even seeds sort 700.
        const int n = graine % 2 ? 10000 : 700;
        // Guards on both sides of the sorted range.
        auto tableau = Elements(Cles("aleatoire", n + 8, alea));
        const auto depart = tableau;
        try {
            // Sorts [4, n + 4), leaving four guard elements on each side.
            Tri::SortRange(tableau.data(), qint32(tableau.size()) - 1, ComparerAuHasard, &alea, n + 4, 4);
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Comparison method violates its general contract!"));
            ++levees;
        }
        // The guards must be exactly as they were, even if the sort raised.
        for (int i : {0, 1, 2, 3, n + 4, n + 5, n + 6, n + 7}) ASSERT_EQ(tableau[i], depart[i]);
        // Sorting both copies by original position must give the same list, so every element is
        // still there exactly once.
        auto a = tableau, b = depart;
        const auto parOrdre = [](const Element& x, const Element& y) { return x.Ordre < y.Ordre; };
        std::sort(a.begin(), a.end(), parOrdre);
        std::sort(b.begin(), b.end(), parOrdre);
        ASSERT_EQ(a, b) << "not a permutation, seed " << graine;
    }
    // At least one of the 40 seeds must hit the contract check.
    EXPECT_GT(levees, 0);  // the contract check is reached
}

// The tolerant comparison of doubles is not transitive: no crash, no loss.
int ComparerAvecTolerance(void*, const double& x, const double& y) { return ComparerReelsAvecTolerance(x, y); }

TEST(MergeSort, TolerantDoublesKeepEveryValue) {
    std::mt19937 alea(3);
    std::vector<double> valeurs(20000);
    for (auto& v : valeurs) v = 1.0 + double(alea() % 1000) * 4e-13;  // chains of near-equal values
    auto trie = valeurs;
    try {
        TMergeSort<double>::Sort(trie.data(), qint32(trie.size()) - 1, ComparerAvecTolerance, nullptr);
    } catch (const Exception&) {
    }
    // Sorting both with the plain order of doubles checks that no value was lost or duplicated.
    std::sort(valeurs.begin(), valeurs.end());
    std::sort(trie.begin(), trie.end());
    EXPECT_EQ(trie, valeurs);
}

}  // namespace
