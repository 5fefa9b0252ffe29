/*
 * Checks the array-backed transactional list, the sorted transactional set and a pointer
 * collection that exposes slot replacement. Fixed cases pin down rollback of each kind of change,
 * the folding of an inner commit into the outer level, the backup a Clear leaves inside a
 * transaction, capacity growth and the errors raised for bad ranks. A randomized run then drives
 * each collection and a plain vector side by side. The vector is paired with a stack of its
 * copies, one per open transaction, and both are compared after every step.
 */
#include "Objets/Collections/EnsembleTransactionnel.h"
#include "Objets/Collections/ListeTransactionnelle.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace {

// A collection of pointers whose slots are replaced in place.
class TListePointeurs : public TCollection_Transactionnelle<const void*> {
public:
    using TCollection_Transactionnelle::Remplacer;
};

// Appends in order; the tests call it before InitTrans, so the filled state is what the outermost
// rollback must return to.
void Remplir(TListe_Transactionnelle& liste, std::initializer_list<quint32> valeurs) {
    for (quint32 v : valeurs) liste.Append(v);
}

// Takes the action as a callable so each bad call can be written inline as a lambda; the action
// must raise EListError.
void ExpectErreurListe(const std::function<void()>& action) {
    EXPECT_THROW(action(), EListError);
}

TEST(CollectionTransactionnelle, RollbackUndoesInsertionsAndDeletions) {
    TListe_Transactionnelle liste;
    Remplir(liste, {1, 2, 3});
    liste.InitTrans();
    liste.Insert(0, 5);
    liste.Insert(2, 7);
    EXPECT_EQ(liste.Delete(0), 5u);
    // {1,7,2,3} moves its first value to rank 2 and becomes {7,2,1,3}; the rollback must undo the
    // move along with the insertions and deletion.
    liste.MovePos(0, 2);
    EXPECT_EQ(liste.Items(), (QList<quint32>{7, 2, 1, 3}));
    liste.Rollback();
    EXPECT_EQ(liste.Items(), (QList<quint32>{1, 2, 3}));
    EXPECT_EQ(liste.NbTransactions(), 0);
}

TEST(CollectionTransactionnelle, InnerCommitBelongsToTheOuterTransaction) {
    TListe_Transactionnelle liste;
    liste.InitTrans();
    liste.Append(1);
    liste.InitTrans();
    liste.Append(2);
    // The inner commit only closes one level: its change now belongs to the outer transaction, so
    // the outer rollback below removes both values.
    liste.Commit();
    EXPECT_EQ(liste.NbTransactions(), 1);
    EXPECT_EQ(liste.Items(), (QList<quint32>{1, 2}));
    liste.Rollback();
    EXPECT_EQ(liste.Count(), 0);

    liste.InitTrans();
    liste.Append(4);
    // At depth 0 a commit makes the change permanent, leaving no transaction open.
    liste.Commit();
    EXPECT_EQ(liste.NbTransactions(), 0);
    EXPECT_EQ(liste.Items(), (QList<quint32>{4}));
}

TEST(CollectionTransactionnelle, ClearingInsideTransactionsKeepsTheOldArray) {
    TListe_Transactionnelle liste;
    Remplir(liste, {9, 8, 7});
    liste.InitTrans();
    liste.Append(6);
    liste.Clear();
    // Inside a transaction Clear sets the array aside as the level's backup, so the capacity falls
    // to 0 instead of being kept as it is outside one.
    EXPECT_EQ(liste.Capacity(), 0);
    liste.InitTrans();
    liste.Append(3);
    liste.Rollback();
    // The inner rollback returns to the emptied state of the outer level, not to {9,8,7}.
    EXPECT_EQ(liste.Count(), 0);
    liste.Rollback();
    EXPECT_EQ(liste.Items(), (QList<quint32>{9, 8, 7}));
    EXPECT_EQ(liste.Capacity(), 4);  // the count when it was emptied
}

TEST(CollectionTransactionnelle, SecondClearRollsBackToBeforeTheFirst) {
    TListe_Transactionnelle liste;
    Remplir(liste, {1, 2});
    liste.InitTrans();
    liste.Clear();
    liste.Append(5);
    // The second Clear in the same level keeps the first backup, so the rollback goes back past
    // both clears.
    liste.Clear();
    liste.Append(6);
    liste.Rollback();
    EXPECT_EQ(liste.Items(), (QList<quint32>{1, 2}));
}

TEST(CollectionTransactionnelle, NothingIsNotedAfterAFullBackup) {
    struct TListeSondee : TListe_Transactionnelle {
        // Reads the protected journal: the number of operations noted so far, or 0 while no
        // journal exists.
        qint32 Notes() const { return FJournal ? FJournal->NbOperations() : 0; }
    } liste;
    Remplir(liste, {1, 2});
    liste.InitTrans();
    liste.Append(3);
    liste.Clear();
    // The append and the clear give the two notes; every later change in this level is covered by
    // the backup and adds none.
    EXPECT_EQ(liste.Notes(), 2);
    for (quint32 v = 0; v < 100; ++v) liste.Append(v);
    liste.Delete(0);
    EXPECT_EQ(liste.Notes(), 2);
    // An inner transaction has no backup of its own: it notes its changes.
    liste.InitTrans();
    liste.Append(7);
    EXPECT_EQ(liste.Notes(), 3);
    liste.Commit();
    liste.Rollback();
    EXPECT_EQ(liste.Items(), (QList<quint32>{1, 2}));
}

TEST(CollectionTransactionnelle, InnerClearCommittedIntoOuterTransaction) {
    // The outer transaction takes over the inner backup when it has none, and
    // keeps its own when it has one.
    for (bool outerClears : {false, true}) {
        TListe_Transactionnelle liste;
        Remplir(liste, {1, 2, 3});
        liste.InitTrans();
        liste.Delete(1);
        if (outerClears) {
            liste.Clear();
            liste.Append(4);
        }
        liste.InitTrans();
        liste.Append(5);
        liste.Clear();
        liste.Append(6);
        liste.Commit();
        liste.Append(7);
        // The inner clear left {6}, and 7 is then appended at the outer level after the commit.
        EXPECT_EQ(liste.Items(), (QList<quint32>{6, 7}));
        liste.Rollback();
        // With or without its own clear, the outer rollback reaches back past the inner clear and
        // the outer delete to the original three values.
        EXPECT_EQ(liste.Items(), (QList<quint32>{1, 2, 3})) << outerClears;
    }
}

TEST(CollectionTransactionnelle, DestroyedWithOpenTransactionsReleasesItsBackups) {
    // The leak checker sees any backup array left behind.
    TListe_Transactionnelle liste;
    Remplir(liste, {1, 2, 3});
    liste.InitTrans();
    liste.Clear();
    liste.Append(4);
    liste.InitTrans();
    liste.Clear();
    liste.InitTrans();
    // Three levels are still open when liste goes out of scope, and two of them hold a backup from
    // Clear.
    liste.Append(5);
}

TEST(CollectionTransactionnelle, CapacityStartsAtTwentyAndGrowsByHalfPlusOne) {
    TListe_Transactionnelle liste;
    EXPECT_EQ(liste.Capacity(), 0);
    liste.Append(1);
    EXPECT_EQ(liste.Capacity(), 20);
    for (quint32 v = 2; v <= 20; ++v) liste.Append(v);
    EXPECT_EQ(liste.Capacity(), 20);
    liste.Append(21);
    // The 21st value grows the array from 20 to 20 + 20/2 + 1 = 31.
    EXPECT_EQ(liste.Capacity(), 31);
    liste.Clear();
    EXPECT_EQ(liste.Capacity(), 31);  // kept outside a transaction
}

TEST(CollectionTransactionnelle, GrowCutsTheCountAsNotedDeletions) {
    TListe_Transactionnelle liste;
    Remplir(liste, {1, 2, 3, 4, 5});
    liste.InitTrans();
    // Shrinking below the count drops the tail values and the capacity with them; the dropped
    // values are noted as deletions so the rollback restores them.
    liste.Grow(2);
    EXPECT_EQ(liste.Items(), (QList<quint32>{1, 2}));
    EXPECT_EQ(liste.Capacity(), 2);
    liste.Grow(0);
    liste.Rollback();
    EXPECT_EQ(liste.Items(), (QList<quint32>{1, 2, 3, 4, 5}));
    // Outside a transaction a larger Grow only raises the capacity and leaves the count as it is.
    liste.Grow(50);
    EXPECT_EQ(liste.Capacity(), 50);
    EXPECT_EQ(liste.Count(), 5);
}

TEST(CollectionTransactionnelle, BadPositionsAndUnopenedTransactionsRaise) {
    TListe_Transactionnelle liste;
    ExpectErreurListe([&] { liste.Commit(); });
    ExpectErreurListe([&] { liste.Rollback(); });
    // The first insertion too: its note would undo at the wrong place.
    ExpectErreurListe([&] { liste.Insert(1, 9); });
    Remplir(liste, {1, 2, 3});
    liste.InitTrans();
    ExpectErreurListe([&] { liste.Insert(4, 9); });
    ExpectErreurListe([&] { liste.Insert(-1, 9); });
    ExpectErreurListe([&] { liste.Delete(3); });
    ExpectErreurListe([&] { liste.MovePos(0, 3); });
    ExpectErreurListe([&] { liste.MovePos(-1, 0); });
    // A negative length is refused like a bad rank.
    ExpectErreurListe([&] { liste.Grow(-1); });
    // A rank equal to Count is accepted and appends; the rollback then removes it.
    liste.Insert(3, 4);
    liste.Rollback();
    EXPECT_EQ(liste.Items(), (QList<quint32>{1, 2, 3}));
}

TEST(CollectionTransactionnelle, ListSearchesRemovesAndAssigns) {
    TListe_Transactionnelle liste;
    Remplir(liste, {4, 1, 4, 2, 4});
    EXPECT_TRUE(liste.Contains(2));
    EXPECT_FALSE(liste.Contains(3));
    liste.InitTrans();
    // RemoveAll returns how many values it removed, and 0 when the value is absent.
    EXPECT_EQ(liste.RemoveAll(4), 3);
    EXPECT_EQ(liste.RemoveAll(9), 0);
    EXPECT_EQ(liste.Items(), (QList<quint32>{1, 2}));
    const quint32 valeurs[] = {7, 7, 3};
    liste.Assign(valeurs);
    EXPECT_TRUE(liste.IsEqual(valeurs));
    EXPECT_EQ(liste.Capacity(), 23);
    // IsEqual compares lengths too, so the first two assigned values alone do not match.
    EXPECT_FALSE(liste.IsEqual(std::span<const quint32>(valeurs, 2)));
    liste.Rollback();
    EXPECT_EQ(liste.Items(), (QList<quint32>{4, 1, 4, 2, 4}));

    QList<quint32> vus;
    // Range-for iteration visits the values in the same order Items returns them.
    for (quint32 v : liste) vus.append(v);
    EXPECT_EQ(vus, liste.Items());
    EXPECT_FALSE(TListe_Transactionnelle().Contains(0));
}

TEST(CollectionTransactionnelle, ReplacedSlotComesBackOnRollback) {
    int a = 0, b = 0, c = 0;
    TListePointeurs liste;
    liste.InsererA(0, &a);
    liste.InsererA(1, nullptr);
    liste.InitTrans();
    // Remplacer returns the value the slot held before, here the stored nullptr.
    EXPECT_EQ(liste.Remplacer(1, &b), nullptr);
    liste.InitTrans();
    EXPECT_EQ(liste.Remplacer(0, &c), &a);
    liste.Commit();
    EXPECT_EQ(liste.Items(), (QList<const void*>{&c, &b}));
    liste.Rollback();
    // The inner replacement was committed into the outer level, so one rollback restores both
    // slots, nullptr included.
    EXPECT_EQ(liste.Items(), (QList<const void*>{&a, nullptr}));
}

TEST(EnsembleTransactionnel, KeepsUnsignedOrderWithoutDuplicates) {
    TEnsemble_Transactionnel e;
    for (quint32 v : {5u, 0xFFFFFFFFu, 0u, 0x80000000u, 5u}) e.Add(v);
    // 0x80000000 sorts after 5 and 0xFFFFFFFF last, so values are ordered as unsigned, and the
    // repeated 5 was not added.
    EXPECT_EQ(e.Items(), (QList<quint32>{0, 5, 0x80000000u, 0xFFFFFFFFu}));
    EXPECT_FALSE(e.Add(5));
    EXPECT_EQ(e.Count(), 4);
    EXPECT_EQ(e.Find(0x80000000u), 2);
    EXPECT_TRUE(e.Contains(0xFFFFFFFFu));
    // An absent value gives -(Count + 1), here -5 for four values, wherever it would fall; on the
    // empty set that is -1.
    for (quint32 absent : {1u, 4u, 6u, 0xFFFFFFFEu}) EXPECT_EQ(e.Find(absent), -5) << absent;
    EXPECT_EQ(TEnsemble_Transactionnel().Find(3), -1);
    EXPECT_TRUE(e.Remove(5));
    EXPECT_FALSE(e.Remove(5));
    EXPECT_EQ(e.Items(), (QList<quint32>{0, 0x80000000u, 0xFFFFFFFFu}));
}

TEST(EnsembleTransactionnel, AssignSortedSkipsRepeatsAndRefusesDisorder) {
    TEnsemble_Transactionnel e;
    const quint32 repetes[] = {1, 1, 2};
    e.AssignSorted(repetes);
    EXPECT_EQ(e.Items(), (QList<quint32>{1, 2}));
    EXPECT_EQ(e.Capacity(), 23);

    e.InitTrans();
    const quint32 desordre[] = {2, 1};
    try {
        e.AssignSorted(desordre);
        ADD_FAILURE() << "no range error";
    } catch (const ERangeError& erreur) {
        EXPECT_EQ(erreur.Message(), "Liste non triée en argument de TEnsemble_Transactionnel.AssignSorted");
    }
    // The refused assignment has already emptied the set; only the rollback brings {1, 2} back.
    EXPECT_EQ(e.Count(), 0);
    e.Rollback();
    EXPECT_EQ(e.Items(), (QList<quint32>{1, 2}));
}

// Random changes and nested transactions, checked step by step against a
// plain vector and a stack of its copies.
template <class T>
class TModele {
public:
    // The model's current values; each change is applied here and to the collection in the same
    // way.
    std::vector<T> Contenu;

    void Ouvrir() { FPile.push_back(Contenu); }
    void Valider() { FPile.pop_back(); }
    // Restores the copy taken when the innermost level opened, as a rollback does.
    void Annuler() {
        Contenu = FPile.back();
        FPile.pop_back();
    }
    int Profondeur() const { return int(FPile.size()); }

private:
    // One copy per open transaction, innermost last; its size is the depth checked against
    // NbTransactions.
    std::vector<std::vector<T>> FPile;
};

// Each of the 6000 steps opens a level 8% of the time, commits 5% and rolls back 5%, and otherwise
// applies a change. At depth 6 a draw below 8 falls to the commit branch; at depth 0 draws 8 to 17
// fall through to a change.
template <class TColl, class T, class FChangement>
void ComparerAuModele(std::uint32_t graine, FChangement changer) {
    std::mt19937 hasard(graine);
    TColl collection;
    TModele<T> modele;
    for (int pas = 0; pas < 6000; ++pas) {
        const unsigned tirage = hasard() % 100;
        if (tirage < 8 && modele.Profondeur() < 6) {
            collection.InitTrans();
            modele.Ouvrir();
        } else if (tirage < 13 && modele.Profondeur() > 0) {
            collection.Commit();
            modele.Valider();
        } else if (tirage < 18 && modele.Profondeur() > 0) {
            collection.Rollback();
            modele.Annuler();
        } else {
            changer(hasard, collection, modele.Contenu);
        }
        ASSERT_EQ(collection.NbTransactions(), modele.Profondeur()) << "graine " << graine << " pas " << pas;
        ASSERT_EQ(collection.Items(), QList<T>(modele.Contenu.begin(), modele.Contenu.end()))
            << "graine " << graine << " pas " << pas;
    }
    // Rolls back every level still open, so the final check compares the state before any
    // transaction with the model's.
    while (modele.Profondeur() > 0) {
        collection.Rollback();
        modele.Annuler();
    }
    EXPECT_EQ(collection.Items(), QList<T>(modele.Contenu.begin(), modele.Contenu.end()));
}

// Draws a rank in [0, n]. Callers pass n - 1 to draw an existing rank, and only once they know n >
// 0.
qint32 Position(std::mt19937& hasard, size_t n) { return qint32(hasard() % (n + 1)); }

void ChangerListe(std::mt19937& hasard, TListe_Transactionnelle& liste, std::vector<quint32>& modele) {
    // Values stay below 25 so repeats are common and RemoveAll often removes several.
    const quint32 valeur = hasard() % 25;
    const size_t n = modele.size();
    switch (hasard() % 20) {
        case 0:
            if (hasard() % 3 == 0) {  // emptying is rarer than the rest
                liste.Clear();
                modele.clear();
            }
            break;
        case 1: {
            std::vector<quint32> valeurs(hasard() % 30);
            for (quint32& v : valeurs) v = hasard() % 25;
            liste.Assign(valeurs);
            modele = valeurs;
            break;
        }
        case 2: {
            // Draws a length around n: less by up to n/4, more by up to 7; for n = 20 that gives
            // 15 to 27.
            const qint32 longueur = n == 0 ? 0 : qint32(n - hasard() % (n / 4 + 1) + hasard() % 8);
            liste.Grow(longueur);
            // A longer Grow changes only the capacity, so the model shrinks only when the length
            // is below n.
            if (size_t(longueur) < n) modele.resize(size_t(longueur));
            break;
        }
        case 3:
            EXPECT_EQ(liste.RemoveAll(valeur), qint32(std::count(modele.begin(), modele.end(), valeur)));
            std::erase(modele, valeur);
            break;
        case 4:
        case 5:
        case 6:
            if (n == 0) break;
            {
                const qint32 i = Position(hasard, n - 1);
                EXPECT_EQ(liste.Delete(i), modele[size_t(i)]);
                modele.erase(modele.begin() + i);
            }
            break;
        case 7:
        case 8:
            if (n == 0) break;
            {
                const qint32 de = Position(hasard, n - 1);
                const qint32 vers = Position(hasard, n - 1);
                liste.MovePos(de, vers);
                const quint32 v = modele[size_t(de)];
                modele.erase(modele.begin() + de);
                modele.insert(modele.begin() + vers, v);
            }
            break;
        case 9:
        case 10:
        case 11:
            liste.Append(valeur);
            modele.push_back(valeur);
            break;
        default: {
            const qint32 i = Position(hasard, n);
            liste.Insert(i, valeur);
            modele.insert(modele.begin() + i, valeur);
        }
    }
}

void ChangerEnsemble(std::mt19937& hasard, TEnsemble_Transactionnel& ensemble, std::vector<quint32>& modele) {
    // Values around both ends of the unsigned range.
    const quint32 valeur = hasard() % 2 ? hasard() % 40 : 0xFFFFFFFFu - hasard() % 40;
    const auto place = std::lower_bound(modele.begin(), modele.end(), valeur);
    const bool present = place != modele.end() && *place == valeur;
    switch (hasard() % 12) {
        case 0:
            if (hasard() % 3 == 0) {
                ensemble.Clear();
                modele.clear();
            }
            break;
        case 1: {
            std::vector<quint32> valeurs(hasard() % 30);
            for (quint32& v : valeurs) v = hasard() % 60;
            std::sort(valeurs.begin(), valeurs.end());
            ensemble.AssignSorted(valeurs);
            // AssignSorted is given the sorted values with repeats; the model drops them, since
            // the set keeps one of each.
            valeurs.erase(std::unique(valeurs.begin(), valeurs.end()), valeurs.end());
            modele = valeurs;
            break;
        }
        case 2:
        case 3:
        case 4:
            EXPECT_EQ(ensemble.Remove(valeur), present);
            if (present) modele.erase(place);
            break;
        case 5:
            EXPECT_EQ(ensemble.Find(valeur), present ? qint32(place - modele.begin()) : -qint32(modele.size() + 1));
            EXPECT_EQ(ensemble.Contains(valeur), present);
            break;
        default:
            EXPECT_EQ(ensemble.Add(valeur), !present);
            if (!present) modele.insert(place, valeur);
    }
}

// Forty distinct addresses to store as pointer values; only their addresses are used.
const int kCibles[40] = {};

void ChangerPointeurs(std::mt19937& hasard, TListePointeurs& liste, std::vector<const void*>& modele) {
    // One value in eight is nullptr, so null slots are stored, replaced and moved too.
    const void* valeur = hasard() % 8 == 0 ? nullptr : &kCibles[hasard() % 40];
    const size_t n = modele.size();
    // An empty list always takes the insertion case, so the n - 1 ranks below are drawn only when
    // n > 0.
    switch (n == 0 ? 9 : hasard() % 10) {
        case 0:
            if (hasard() % 3 == 0) {
                liste.Clear();
                modele.clear();
            }
            break;
        case 1:
        case 2: {
            const qint32 i = Position(hasard, n - 1);
            EXPECT_EQ(liste.Remplacer(i, valeur), modele[size_t(i)]);
            modele[size_t(i)] = valeur;
            break;
        }
        case 3:
        case 4: {
            const qint32 i = Position(hasard, n - 1);
            EXPECT_EQ(liste.Delete(i), modele[size_t(i)]);
            modele.erase(modele.begin() + i);
            break;
        }
        case 5: {
            const qint32 de = Position(hasard, n - 1);
            const qint32 vers = Position(hasard, n - 1);
            liste.DeplacerA(de, vers);
            const void* v = modele[size_t(de)];
            modele.erase(modele.begin() + de);
            modele.insert(modele.begin() + vers, v);
            break;
        }
        default: {
            const qint32 i = Position(hasard, n);
            liste.InsererA(i, valeur);
            modele.insert(modele.begin() + i, valeur);
        }
    }
}

TEST(CollectionsTransactionnellesModele, RandomChangesAndNestedTransactionsMatchTheModel) {
    // Each seed runs all three collections, each with its own generator seeded alike.
    for (std::uint32_t graine : {1u, 2u, 3u, 20240611u}) {
        ComparerAuModele<TListe_Transactionnelle, quint32>(graine, ChangerListe);
        ComparerAuModele<TEnsemble_Transactionnel, quint32>(graine, ChangerEnsemble);
        ComparerAuModele<TListePointeurs, const void*>(graine, ChangerPointeurs);
    }
}

}  // namespace
