/*
 * Tests per-thread storage. GetDonnees gives each thread its own object, and repeated calls on
 * that thread return the same one. Nettoyer drops only the entries of threads that have ended. The
 * second test checks that two verifiables storages, or a storage made after another was destroyed,
 * never hand out one another's list.
 */
#include "Objets/Services/StockageParThread.h"
#include "Objets/Services/Verifiables.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

TEST(StockageParThread, EachThreadHasItsDataUntilItEnds) {
    TStockageInterfacesParThread stockage;
    TObject* const principale = stockage.GetDonnees();
    EXPECT_EQ(stockage.GetDonnees(), principale);

    // The two promises let the main thread read the other thread's object and then keep that
    // thread alive until cleanup has been tried once.
    std::promise<void> fin;
    std::promise<TObject*> donnees;
    std::thread autre([&] {
        TObject* const mienne = stockage.GetDonnees();
        EXPECT_EQ(stockage.GetDonnees(), mienne);
        donnees.set_value(mienne);
        fin.get_future().wait();
    });
    // Waiting on this future also ensures the second thread has made its entry, so the count of 2
    // holds.
    EXPECT_NE(donnees.get_future().get(), principale);
    EXPECT_EQ(stockage.NombreThreads(), 2);

    // A thread still running keeps its data.
    stockage.Nettoyer();
    EXPECT_EQ(stockage.NombreThreads(), 2);

    fin.set_value();
    autre.join();
    stockage.Nettoyer();
    EXPECT_EQ(stockage.NombreThreads(), 1);
    EXPECT_EQ(stockage.GetDonnees(), principale);
}

TEST(StockageParThread, TheVerifiablesCacheNeverMixesStorages) {
    TListeInterfaces* premiere = nullptr;
    {
        TStockageVerifiablesParThread a;
        TStockageVerifiablesParThread b;
        premiere = dynamic_cast<TListeInterfaces*>(a.GetDonnees());
        ASSERT_NE(premiere, nullptr);
        EXPECT_EQ(a.GetDonnees(), premiere);
        EXPECT_NE(b.GetDonnees(), premiere);
        EXPECT_EQ(a.GetDonnees(), premiere);

        TObject* autreThread = nullptr;
        // A short-lived thread still gets a list distinct from the main thread's.
        std::thread([&] { autreThread = a.GetDonnees(); }).join();
        EXPECT_NE(autreThread, premiere);
    }
    // A storage made after another was freed hands out its own list.
    TStockageVerifiablesParThread c;
    auto* liste = dynamic_cast<TListeInterfaces*>(c.GetDonnees());
    ASSERT_NE(liste, nullptr);
    // A count of 0 shows the new storage took none of the entries of a or b.
    EXPECT_EQ(liste->Count(), 0);
    EXPECT_EQ(c.NombreThreads(), 1);
}

}  // namespace
