/*
 * Tests a publisher that routes word paths through a tree of nodes. A subscriber attaches a
 * callback to a path prefix or to the root, and a notification walks from the deepest existing
 * node of its path up to the root, giving each subscriber the words left after its node. The
 * fixture's TAbonne objects append "name: rest" to one shared journal, so tests compare who was
 * called, in what order and with which rest. Later tests change subscriptions inside callbacks and
 * read NombreNoeuds to show when emptied nodes are removed: at once outside a notification, and at
 * the end of the outermost one during it.
 */
#include "Objets/Publication/Publisher.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Writes "name: rest of the path" in a shared journal, then does its action.
struct TAbonne {
    QString Nom;
    QStringList* Journal;
    std::function<void(TPublisher&)> Action;

    // When not null, the fourth argument is an int counter bumped once per call, so a test can
    // count deliveries. Action runs after the journal line is written, so any subscription change
    // it makes happens in the middle of the walk.
    void Recevoir(TPublisher* publisher, const QStringList& mots, void* arg) {
        Journal->append(Nom + QStringLiteral(": ") + mots.join(u'/'));
        if (arg) ++*static_cast<int*>(arg);
        if (Action) Action(*publisher);
    }
    // Binds this object with Recevoir. Callbacks of two TAbonne objects differ even though the
    // method is the same, which is what lets a second object subscribe to a node the first already
    // holds.
    TypeCallbackNotification Callback() { return TypeCallbackNotification(this, &TAbonne::Recevoir); }
};

class Publisher : public ::testing::Test {
protected:
    TAbonne& Abonne(const QString& nom, std::function<void(TPublisher&)> action = {}) {
        // Each subscriber lives behind a unique_ptr so its address stays fixed while the vector
        // grows: callbacks keep that pointer, and tests keep the returned reference.
        FAbonnes.push_back(std::make_unique<TAbonne>(TAbonne{nom, &FJournal, std::move(action)}));
        return *FAbonnes.back();
    }
    // The journal of one notification.
    QStringList Notifier(const QStringList& chemin) {
        // Cleared first, so the result holds only the lines of this one notification.
        FJournal.clear();
        FPublisher.Notifier(chemin, nullptr);
        return FJournal;
    }

    QStringList FJournal;
    std::vector<std::unique_ptr<TAbonne>> FAbonnes;
    // Declared last, so destroyed first: members go in reverse order, and the publisher is gone
    // before the subscribers its callbacks point to.
    TPublisher FPublisher;
};

TEST_F(Publisher, EachPrefixHearsTheRestOfThePathDeepestFirst) {
    ASSERT_TRUE(FPublisher.AbonnerATout(Abonne("tout").Callback()));
    ASSERT_TRUE(FPublisher.Abonner({"API"}, Abonne("api").Callback()));
    ASSERT_TRUE(FPublisher.Abonner({"API", "T"}, Abonne("table").Callback()));
    ASSERT_TRUE(FPublisher.Abonner({"API", "U"}, Abonne("autre").Callback()));
    // API/T is the deepest node on the path, so "table" hears ApresModification/12, then API hears
    // T/ApresModification/12, then the root hears the whole path. "autre" at API/U is off the path
    // and stays silent.
    EXPECT_EQ(Notifier({"API", "T", "ApresModification", "12"}),
              (QStringList{"table: ApresModification/12", "api: T/ApresModification/12",
                           "tout: API/T/ApresModification/12"}));
    // No HEBDO node exists, so only the root hears it, with the full path.
    EXPECT_EQ(Notifier({"HEBDO"}), (QStringList{"tout: HEBDO"}));

    int arg = 0;
    FPublisher.Notifier({"API", "T"}, &arg);
    // table, api and tout lie on API/T's prefixes and each bumps the counter once: 3.
    EXPECT_EQ(arg, 3);
}

TEST_F(Publisher, OneSubscriptionPerCallbackAndNode) {
    TAbonne& a = Abonne("a");
    EXPECT_TRUE(FPublisher.Abonner({"API"}, a.Callback()));
    // Same object, same method, same node: refused with false rather than added twice.
    EXPECT_FALSE(FPublisher.Abonner({"API"}, a.Callback()));
    EXPECT_TRUE(FPublisher.Abonner({"API"}, Abonne("b").Callback()));  // same method, another object
    EXPECT_TRUE(FPublisher.Abonner({"API", "T"}, a.Callback()));       // another node
    // Within one node, subscribers are called in subscription order, and an empty rest shows as
    // "a: ". The API/T subscription of a lies below the path and is not called.
    EXPECT_EQ(Notifier({"API"}), (QStringList{"a: ", "b: "}));
}

// Unsubscribing touches the path's own node only.
TEST_F(Publisher, DesabonnerRemovesTheExactSubscription) {
    TAbonne& api = Abonne("api");
    TAbonne& racine = Abonne("racine");
    FPublisher.Abonner({"API"}, api.Callback());
    FPublisher.AbonnerATout(racine.Callback());
    const struct {
        const char* Nom;
        QStringList Chemin;
        TAbonne* Abonne;
    } refuses[] = {
        {"plus profond, inexistant", {"API", "T", "X"}, &api},
        {"premier mot inexistant", {"HEBDO"}, &racine},
        {"autre abonné au nœud", {"API"}, &racine},
        {"racine, abonné ailleurs", {}, &api},
    };
    // Each refused case returns false and leaves the tree as it was, which the next notification
    // confirms.
    for (const auto& c : refuses) EXPECT_FALSE(FPublisher.Desabonner(c.Chemin, c.Abonne->Callback())) << c.Nom;
    EXPECT_EQ(Notifier({"API", "T"}), (QStringList{"api: T", "racine: API/T"}));

    EXPECT_TRUE(FPublisher.Desabonner({"API"}, api.Callback()));
    // The API node lost its only subscription and had no child, so it is removed at once. The one
    // node left is the root, which NombreNoeuds counts.
    EXPECT_EQ(FPublisher.NombreNoeuds(), 1);
    EXPECT_TRUE(FPublisher.Desabonner({}, racine.Callback()));
    EXPECT_TRUE(Notifier({"API"}).isEmpty());
}

TEST_F(Publisher, ADeactivatedPrefixSilencesItsPathsUntilReactivated) {
    TAbonne& api = Abonne("api");
    FPublisher.AbonnerATout(Abonne("tout").Callback());
    FPublisher.Abonner({"API", "T"}, api.Callback());
    FPublisher.ActivationEvenement({"API"}, false);
    // Deactivations are counted: these two need two reactivations below.
    FPublisher.ActivationEvenement({"API"}, false);
    // A deactivated prefix also silences the root's hearing of those paths, not only its own
    // subscribers.
    EXPECT_TRUE(Notifier({"API", "T", "1"}).isEmpty());
    EXPECT_TRUE(Notifier({"API"}).isEmpty());
    EXPECT_EQ(Notifier({"HEBDO"}), (QStringList{"tout: HEBDO"}));

    // The deactivation outlives every subscription under it.
    FPublisher.Desabonner({"API", "T"}, api.Callback());
    // Root and API remain: API/T went with its last subscriber, but API stays because its
    // deactivation count is not zero.
    EXPECT_EQ(FPublisher.NombreNoeuds(), 2);
    FPublisher.ActivationEvenement({"API"}, true);
    // One reactivation out of two: still silent.
    EXPECT_TRUE(Notifier({"API"}).isEmpty());
    FPublisher.ActivationEvenement({"API"}, true);
    EXPECT_EQ(Notifier({"API"}), (QStringList{"tout: API"}));
    // Fully reactivated and without subscribers, API is removed, and only the root remains.
    EXPECT_EQ(FPublisher.NombreNoeuds(), 1);

    // The root too.
    FPublisher.ActivationEvenement({}, false);
    EXPECT_TRUE(Notifier({"HEBDO"}).isEmpty());
}

TEST_F(Publisher, ViderAbonnesKeepsTheNodes) {
    FPublisher.Abonner({"API", "T"}, Abonne("a").Callback());
    FPublisher.AbonnerATout(Abonne("b").Callback());
    // Removes every subscription yet keeps all three nodes (root, API, API/T), as the count below
    // shows.
    FPublisher.ViderAbonnes();
    EXPECT_TRUE(Notifier({"API", "T"}).isEmpty());
    EXPECT_EQ(FPublisher.NombreNoeuds(), 3);
}

// ---- changes during a notification (the walk's nodes must stay valid)

TEST_F(Publisher, ASubscriberThatUnsubscribesItselfEmptiesItsNodeSafely) {
    TAbonne& seul = Abonne("seul");
    // The subscriber removes its own subscription while being called, emptying the deepest node of
    // the walk.
    seul.Action = [&seul](TPublisher& p) { p.Desabonner({"API", "T", "1"}, seul.Callback()); };
    FPublisher.Abonner({"API", "T", "1"}, seul.Callback());
    FPublisher.Abonner({"API"}, Abonne("api").Callback());
    // Root, API, API/T and API/T/1.
    EXPECT_EQ(FPublisher.NombreNoeuds(), 4);
    EXPECT_EQ(Notifier({"API", "T", "1"}), (QStringList{"seul: ", "api: T/1"}));
    // After the walk, API/T/1 and then API/T, left with neither subscriber nor child, are removed;
    // root and API remain.
    EXPECT_EQ(FPublisher.NombreNoeuds(), 2);
    EXPECT_EQ(Notifier({"API", "T", "1"}), (QStringList{"api: T/1"}));
}

TEST_F(Publisher, AnUnsubscribedSubscriberIsNotCalledAnyMore) {
    TAbonne& b = Abonne("b");
    TAbonne& parent = Abonne("parent");
    TAbonne& a = Abonne("a", [&](TPublisher& p) {
        p.Desabonner({"API", "T"}, b.Callback());
        p.Desabonner({"API"}, parent.Callback());
    });
    FPublisher.Abonner({"API", "T"}, a.Callback());
    FPublisher.Abonner({"API", "T"}, b.Callback());
    FPublisher.Abonner({"API"}, parent.Callback());
    FPublisher.AbonnerATout(Abonne("tout").Callback());
    // During the walk, a removed b from its own node and parent from an ancestor. Neither is
    // called afterward in that walk, while tout still is.
    EXPECT_EQ(Notifier({"API", "T"}), (QStringList{"a: ", "tout: API/T"}));
    // Root, API, and API/T, which still holds a.
    EXPECT_EQ(FPublisher.NombreNoeuds(), 3);
}

TEST_F(Publisher, ASubscriptionMadeDuringANotificationWaitsForTheNext) {
    TAbonne& tard = Abonne("tard");
    FPublisher.Abonner({"API"}, Abonne("a", [&](TPublisher& p) { p.Abonner({"API"}, tard.Callback()); }).Callback());
    // The subscription added by a's callback is not called in the walk that made it, only in the
    // next one.
    EXPECT_EQ(Notifier({"API"}), QStringList{"a: "});
    EXPECT_EQ(Notifier({"API"}), (QStringList{"a: ", "tard: "}));
}

// A notification inside a notification: the nodes emptied by the inner one
// go only when the outer one ends.
TEST_F(Publisher, NestedNotificationsDeferTheCleanUpToTheOuterEnd) {
    TAbonne& interne = Abonne("interne");
    interne.Action = [&](TPublisher& p) { p.Desabonner({"HEBDO", "X"}, interne.Callback()); };
    TAbonne& externe = Abonne("externe");
    externe.Action = [&](TPublisher& p) {
        p.Notifier({"HEBDO", "X"}, nullptr);
        // Inside the outer notification, HEBDO/X is empty but still counted: root, API, API/T,
        // HEBDO and HEBDO/X.
        EXPECT_EQ(p.NombreNoeuds(), 5);
        p.Desabonner({"API", "T"}, externe.Callback());
    };
    FPublisher.Abonner({"API", "T"}, externe.Callback());
    FPublisher.Abonner({"HEBDO", "X"}, interne.Callback());
    FPublisher.Abonner({"API"}, Abonne("api").Callback());
    EXPECT_EQ(Notifier({"API", "T"}), (QStringList{"externe: ", "interne: ", "api: T"}));
    // When the outer walk ends, API/T, HEBDO/X and HEBDO are removed; root and API remain.
    EXPECT_EQ(FPublisher.NombreNoeuds(), 2);
}

TEST_F(Publisher, ACallbackThatRaisesEndsTheWalkAndLeavesThePublisherSound) {
    TAbonne& leve = Abonne("lève");
    leve.Action = [&](TPublisher& p) {
        p.Desabonner({"API", "T"}, leve.Callback());
        throw Exception(QStringLiteral("échec"));
    };
    FPublisher.Abonner({"API", "T"}, leve.Callback());
    FPublisher.Abonner({"API"}, Abonne("api").Callback());
    EXPECT_THROW(FPublisher.Notifier({"API", "T"}, nullptr), Exception);
    // Clean-up still ran despite the throw: API/T is gone, and root and API remain.
    EXPECT_EQ(FPublisher.NombreNoeuds(), 2);
    EXPECT_EQ(Notifier({"API", "T"}), QStringList{"api: T"});
    // The last subscriber created is "api".
    EXPECT_TRUE(FPublisher.Desabonner({"API"}, FAbonnes.back()->Callback()));
    EXPECT_EQ(FPublisher.NombreNoeuds(), 1);  // clean-up is immediate again
}

TEST(HashMot, LengthAndTheLastThreeCodeUnits) {
    // The high byte holds the length and the low three bytes the last three code units, last one
    // lowest. "API" gives 3<<24 plus 'I' in byte 0, 'P' in byte 1 and 'A' in byte 2. An empty
    // string gives 0.
    EXPECT_EQ(TPublisher::HashMot(QString()), 0);
    EXPECT_EQ(TPublisher::HashMot(QStringLiteral("A")), (1 << 24) + 0x41);
    EXPECT_EQ(TPublisher::HashMot(QStringLiteral("API")), (3 << 24) + 0x49 + (0x50 << 8) + (0x41 << 16));
    // Only the last three units count, so "xAPI" differs from "API" in the length byte alone.
    EXPECT_EQ(TPublisher::HashMot(QStringLiteral("xAPI")), (4 << 24) + 0x49 + (0x50 << 8) + (0x41 << 16));
}

}  // namespace
