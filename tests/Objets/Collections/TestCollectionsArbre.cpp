// The counted-tree list and set, checked against plain vectors over sizes
// that split and merge nodes on several levels, inside nested transactions.

#include "Objets/Collections/EnsembleArbreTransactionnel.h"
#include "Objets/Collections/ListeArbreTransactionnelle.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace {

QList<quint32> EnListe(const std::vector<quint32>& v) { return QList<quint32>(v.begin(), v.end()); }

// Every rank read one by one, forwards and backwards (the remembered leaf),
// and at random (the descent). A forward walk reads ahead: the next rank is
// always near, farther ones when they are, past the end never. Searches
// with read-ahead find what searches without it do, and tell only values of
// the list.
void VerifierLectures(const TListeArbre_Transactionnelle& liste, const std::vector<quint32>& modele,
                      std::mt19937& hasard) {
    ASSERT_EQ(liste.Count(), qint32(modele.size()));
    for (size_t i = 0; i < modele.size(); ++i) {
        ASSERT_EQ(liste.GetItemDirect(qint32(i)), modele[i]) << i;
        for (size_t avance : {1, 40, 100}) {
            const quint32 proche = liste.Proche(qint32(i + avance));
            if (i + avance >= modele.size()) {
                ASSERT_EQ(proche, 0u) << i;
            } else if (avance == 1 || proche != 0) {
                ASSERT_EQ(proche, modele[i + avance]) << i;
            }
        }
    }
    const std::set<quint32> valeurs(modele.begin(), modele.end());
    for (const size_t limite : {size_t(0), modele.size() / 3, modele.size()}) {
        bool etrangere = false;
        const qint32 rang = liste.PremierNonDessous(
            [limite](quint32, qint32 r) { return size_t(r) < limite; },
            [&](quint32 valeur, bool) { etrangere = etrangere || !valeurs.contains(valeur); });
        ASSERT_EQ(rang, qint32(limite));
        ASSERT_FALSE(etrangere) << limite;
    }
    for (size_t i = modele.size(); i-- > 0;) ASSERT_EQ(liste.GetItemDirect(qint32(i)), modele[i]) << i;
    for (int k = 0; k < 50 && !modele.empty(); ++k) {
        const size_t i = hasard() % modele.size();
        ASSERT_EQ(liste.GetItemDirect(qint32(i)), modele[i]) << i;
    }
    ASSERT_EQ(liste.Items(), EnListe(modele));
}

// Phases that grow the list to thousands of values, then shrink it, so that
// nodes split, merge and lend at every level; the changes of each phase sit
// in nested transactions, rolled back or committed.
TEST(ListeArbreTransactionnelle, ChangesAtRandomRanksMatchTheModelAcrossLevels) {
    std::mt19937 hasard(20261213);
    TListeArbre_Transactionnelle liste;
    std::vector<quint32> modele;
    std::vector<std::vector<quint32>> pile;
    const auto changer = [&](int croissance) {
        const unsigned tirage = hasard() % 100;
        const size_t n = modele.size();
        const quint32 valeur = hasard();
        if (tirage < unsigned(croissance) || n == 0) {
            const qint32 i = qint32(hasard() % (n + 1));
            liste.Insert(i, valeur);
            modele.insert(modele.begin() + i, valeur);
        } else if (tirage < 95) {
            const qint32 i = qint32(hasard() % n);
            ASSERT_EQ(liste.Delete(i), modele[size_t(i)]);
            modele.erase(modele.begin() + i);
        } else {
            const qint32 de = qint32(hasard() % n);
            const qint32 vers = qint32(hasard() % n);
            liste.MovePos(de, vers);
            const quint32 v = modele[size_t(de)];
            modele.erase(modele.begin() + de);
            modele.insert(modele.begin() + vers, v);
        }
    };
    for (int phase = 0; phase < 8; ++phase) {
        const int croissance = phase % 2 == 0 ? 85 : 10;  // grow, then shrink
        liste.InitTrans();
        pile.push_back(modele);
        for (int pas = 0; pas < 3000; ++pas) changer(croissance);
        liste.InitTrans();
        pile.push_back(modele);
        for (int pas = 0; pas < 3000; ++pas) changer(croissance);
        ASSERT_NO_FATAL_FAILURE(VerifierLectures(liste, modele, hasard)) << "phase " << phase;
        if (phase % 3 == 0) {
            liste.Rollback();
            modele = pile.back();
        } else {
            liste.Commit();
        }
        pile.pop_back();
        ASSERT_NO_FATAL_FAILURE(VerifierLectures(liste, modele, hasard)) << "phase " << phase;
        if (phase % 4 == 1) {
            liste.Rollback();
            modele = pile.back();
        } else {
            liste.Commit();
        }
        pile.pop_back();
        ASSERT_NO_FATAL_FAILURE(VerifierLectures(liste, modele, hasard)) << "phase " << phase;
    }
    EXPECT_EQ(liste.NbTransactions(), 0);
}

TEST(ListeArbreTransactionnelle, ClearAndAssignInsideTransactionsComeBack) {
    std::vector<quint32> grand(5000);
    for (size_t i = 0; i < grand.size(); ++i) grand[i] = quint32(i * 7);
    TListeArbre_Transactionnelle liste;
    liste.Assign(grand);
    liste.InitTrans();
    liste.Delete(10);
    liste.Clear();
    liste.Append(1);
    liste.InitTrans();
    const quint32 autre[] = {5, 6};
    liste.Assign(autre);
    EXPECT_EQ(liste.Items(), (QList<quint32>{5, 6}));
    liste.Commit();
    liste.Clear();  // the level has its backup already: nothing more noted
    liste.Rollback();
    EXPECT_EQ(liste.Items(), EnListe(grand));

    // An assigned tree takes changes at every rank like a grown one.
    for (qint32 i = 0; i < 3000; ++i) {
        const qint32 rang = (i * 31) % liste.Count();
        EXPECT_EQ(liste.Delete(rang), grand[size_t(rang)]);
        grand.erase(grand.begin() + rang);
    }
    EXPECT_EQ(liste.Items(), EnListe(grand));
    TListeArbre_Transactionnelle vide;
    vide.InitTrans();
    vide.Clear();
    vide.Append(3);
    vide.Rollback();
    EXPECT_EQ(vide.Count(), 0);
}

TEST(ListeArbreTransactionnelle, BadPositionsAndUnopenedTransactionsRaise) {
    TListeArbre_Transactionnelle liste;
    EXPECT_THROW(liste.Commit(), EListError);
    EXPECT_THROW(liste.Rollback(), EListError);
    EXPECT_THROW(liste.Insert(1, 9), EListError);
    for (quint32 v : {1u, 2u, 3u}) liste.Append(v);
    liste.InitTrans();
    EXPECT_THROW(liste.Insert(4, 9), EListError);
    EXPECT_THROW(liste.Insert(-1, 9), EListError);
    EXPECT_THROW(liste.Delete(3), EListError);
    EXPECT_THROW(liste.MovePos(0, 3), EListError);
    EXPECT_THROW(liste.MovePos(-1, 0), EListError);
    liste.Insert(3, 4);
    liste.Rollback();
    EXPECT_EQ(liste.Items(), (QList<quint32>{1, 2, 3}));
}

// The set over a range large enough for a tree of several levels; values
// near both ends of the unsigned range.
TEST(EnsembleArbreTransactionnel, AddsRemovesAndFindsLikeASortedVector) {
    std::mt19937 hasard(7);
    TEnsembleArbre_Transactionnel ensemble;
    std::vector<quint32> modele;
    ensemble.InitTrans();
    for (int pas = 0; pas < 40000; ++pas) {
        const quint32 valeur = hasard() % 2 ? hasard() % 6000 : 0xFFFFFFFFu - hasard() % 6000;
        const auto place = std::lower_bound(modele.begin(), modele.end(), valeur);
        const bool present = place != modele.end() && *place == valeur;
        const qint32 position = qint32(place - modele.begin());
        switch (hasard() % 4) {
            case 0:
                ASSERT_EQ(ensemble.Remove(valeur), present);
                if (present) modele.erase(place);
                break;
            case 1:
                ASSERT_EQ(ensemble.Find(valeur), present ? position : -qint32(modele.size() + 1));
                ASSERT_EQ(ensemble.NombreAuDessous(valeur), position);
                break;
            default:
                ASSERT_EQ(ensemble.Add(valeur), !present);
                if (!present) modele.insert(place, valeur);
        }
    }
    EXPECT_EQ(ensemble.Items(), EnListe(modele));
    EXPECT_GT(modele.size(), 5000u);
    ensemble.Rollback();
    EXPECT_EQ(ensemble.Count(), 0);
}

TEST(EnsembleArbreTransactionnel, AssignSortedSkipsRepeatsAndRefusesDisorder) {
    TEnsembleArbre_Transactionnel e;
    const quint32 repetes[] = {1, 1, 2};
    e.AssignSorted(repetes);
    EXPECT_EQ(e.Items(), (QList<quint32>{1, 2}));
    e.InitTrans();
    const quint32 desordre[] = {2, 1};
    EXPECT_THROW(e.AssignSorted(desordre), ERangeError);
    EXPECT_EQ(e.Count(), 0);
    e.Rollback();
    EXPECT_EQ(e.Items(), (QList<quint32>{1, 2}));
}

}  // namespace
