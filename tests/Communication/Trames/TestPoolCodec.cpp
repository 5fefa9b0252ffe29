// The codec pool delivers on the calling thread, in order per key: a large
// frame's later small ones wait behind it while other keys go on.

#include "Communication/Trames/PoolCodec.h"

#include <QList>
#include <atomic>
#include <future>
#include <thread>
#include <gtest/gtest.h>

namespace {

TEST(PoolCodec, DeliversInOrderByKey) {
    for (const int travailleurs : {0, 3}) {
        SCOPED_TRACE(travailleurs);
        std::atomic<int> reveils{0};
        TPoolCodec pool(travailleurs, [&] { ++reveils; });
        std::promise<void> liberer;
        std::shared_future<void> libere = liberer.get_future().share();
        QList<QString> livrees;
        auto livrer = [&livrees](const char* nom) { return [&livrees, nom] { livrees.append(QString::fromLatin1(nom)); }; };
        // Key 1: a large frame whose work waits for the test, then two small ones.
        const bool bloque = travailleurs > 0;
        pool.Soumettre(1, [libere, bloque] { if (bloque) libere.wait(); }, livrer("grande"));
        pool.Soumettre(1, {}, livrer("petite 1"));
        pool.Soumettre(2, [] {}, livrer("autre lien"));
        pool.Soumettre(1, {}, livrer("petite 2"));
        EXPECT_TRUE(pool.EnAttente(1));
        EXPECT_EQ(pool.EnCours(), 4);
        if (bloque) {
            // Only the other link's work can be done: its frame alone leaves.
            while (!livrees.contains(QStringLiteral("autre lien"))) pool.Livrer();
            EXPECT_EQ(livrees, QList<QString>{QStringLiteral("autre lien")});
            liberer.set_value();
        }
        pool.Attendre();
        pool.Livrer();
        const QList<QString> lien1{QStringLiteral("grande"), QStringLiteral("petite 1"), QStringLiteral("petite 2")};
        QList<QString> ordre1;
        for (const QString& nom : livrees)
            if (nom != QStringLiteral("autre lien")) ordre1.append(nom);
        EXPECT_EQ(ordre1, lien1);
        EXPECT_EQ(livrees.size(), 4);
        EXPECT_FALSE(pool.EnAttente(1));
        EXPECT_EQ(pool.EnCours(), 0);
        EXPECT_GE(reveils.load(), 1);
        if (!bloque) liberer.set_value();
    }
}

// A work done behind one still running is told on the calling thread at
// once (what it holds then counts), its delivery keeps its turn.
TEST(PoolCodec, AJobDoneIsSignalledBeforeItsTurn) {
    TPoolCodec pool(2, [] {});
    std::promise<void> liberer;
    std::shared_future<void> libere = liberer.get_future().share();
    const std::thread::id principal = std::this_thread::get_id();
    QList<QString> evenements;
    auto noter = [&](const char* nom) {
        return [&evenements, principal, nom] {
            EXPECT_EQ(std::this_thread::get_id(), principal);
            evenements.append(QString::fromUtf8(nom));
        };
    };
    pool.Soumettre(1, [libere] { libere.wait(); }, noter("grande livrée"), noter("grande faite"));
    pool.Soumettre(1, [] {}, noter("petite livrée"), noter("petite faite"));
    while (!evenements.contains(QStringLiteral("petite faite"))) pool.Livrer();
    EXPECT_EQ(evenements, QList<QString>{QStringLiteral("petite faite")});
    liberer.set_value();
    pool.Attendre();
    pool.Livrer();
    EXPECT_EQ(evenements, (QList<QString>{QStringLiteral("petite faite"), QStringLiteral("grande faite"),
                                          QStringLiteral("grande livrée"), QStringLiteral("petite livrée")}));
}

TEST(PoolCodec, AForgottenLinkDeliversNothing) {
    TPoolCodec pool(0, [] {});
    int livrees = 0;
    pool.Soumettre(5, [] {}, [&] { ++livrees; });
    pool.Soumettre(5, {}, [&] { ++livrees; });
    pool.Oublier(5);
    EXPECT_EQ(pool.Livrer(), 0);
    EXPECT_EQ(livrees, 0);
    EXPECT_EQ(pool.EnCours(), 0);
}

}  // namespace
