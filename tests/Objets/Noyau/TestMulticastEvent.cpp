/*
 * Tests TMulticastEvent, an ordered list of TMethode handlers (an object paired with a member
 * function) that Invoquer calls in list order. The tests cover Add, Remove and IndexOf, nestable
 * Disable and Enable, and dispatch that copes with handlers which remove entries, add entries,
 * re-enter, throw, or free the event itself. The fixture holds one event, a journal string and
 * three named subscribers. Tirer clears the journal, fires the event once, and returns what the
 * handlers wrote. TMulticastEventsManager keeps one event per handler type.
 */
#include "Objets/Noyau/MulticastEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using TEvenementTexte = TMethode<QString*, int>;
using TEvenementSimple = TMethode<int>;

// Writes its name into the journal each time it is called.
struct Abonne {
    explicit Abonne(QChar nom = u'?') : Nom(nom) {}
    QChar Nom;
    void Noter(QString* journal, int) { journal->append(Nom); }
    // Writes the lower-case letter, so the journal shows whether the const handler ran rather than
    // Noter.
    void NoterConst(QString* journal, int) const { journal->append(Nom.toLower()); }
    void Autre(QString* journal, int) { journal->append(u'!'); }
};

// Adds nothing to Abonne; it only lets a handler be formed through a derived pointer.
struct Derive : Abonne {
    using Abonne::Abonne;
};

struct Fixture : ::testing::Test {
    TMulticastEvent<TEvenementTexte> Evenement;
    QString Journal;
    Abonne A{u'A'}, B{u'B'}, C{u'C'};

    QString Tirer() {
        Journal.clear();
        Evenement.Invoquer(&Journal, 0);
        return Journal;
    }
};

using MulticastEvent = Fixture;

// Remove takes out only the first matching entry and returns its index (0). The second A then sits
// at index 1, and a handler that is not present gives -1.
TEST_F(MulticastEvent, CallsInOrderWithDuplicatesAndRemovesFirstEntryOnly) {
    Evenement.Add(Methode(&A, &Abonne::Noter));
    Evenement.Add(Methode(&B, &Abonne::Noter));
    Evenement.Add(Methode(&A, &Abonne::Noter));
    EXPECT_EQ(Tirer(), "ABA");

    EXPECT_EQ(Evenement.Remove(Methode(&A, &Abonne::Noter)), 0);
    EXPECT_EQ(Tirer(), "BA");
    EXPECT_EQ(Evenement.IndexOf(Methode(&A, &Abonne::Noter)), 1);
    EXPECT_EQ(Evenement.Remove(Methode(&C, &Abonne::Noter)), -1);
    EXPECT_EQ(Evenement.IndexOf(Methode(&C, &Abonne::Noter)), -1);
}

// Handlers compare equal only when both the object and the member function match. The const method
// counts as a distinct handler, and an empty handler differs from any bound one.
TEST_F(MulticastEvent, HandlersAreEqualOnlyForSameObjectAndMethod) {
    const TEvenementTexte aNoter = Methode(&A, &Abonne::Noter);
    EXPECT_EQ(aNoter, TEvenementTexte(&A, &Abonne::Noter));
    EXPECT_NE(aNoter, Methode(&B, &Abonne::Noter));
    EXPECT_NE(aNoter, Methode(&A, &Abonne::Autre));
    EXPECT_NE(aNoter, Methode(&A, &Abonne::NoterConst));
    EXPECT_NE(aNoter, TEvenementTexte());

    // A method named through a derived object is the same handler.
    Derive d(u'D');
    Evenement.Add(Methode(&d, &Derive::Noter));
    // Both names designate the member declared in Abonne on the same object, so Remove finds the
    // entry at index 0 and the list is empty again.
    EXPECT_EQ(Evenement.Remove(Methode(static_cast<Abonne*>(&d), &Abonne::Noter)), 0);

    Evenement.Add(Methode(&A, &Abonne::NoterConst));
    EXPECT_EQ(Tirer(), "a");
}

// Disable and Enable count: after two Disable calls, the event fires only after the second Enable.
TEST_F(MulticastEvent, DisableNests) {
    Evenement.Add(Methode(&A, &Abonne::Noter));
    Evenement.Disable();
    EXPECT_EQ(Tirer(), "");
    Evenement.Disable();
    Evenement.Enable();
    EXPECT_EQ(Tirer(), "");
    Evenement.Enable();
    EXPECT_EQ(Tirer(), "A");
}

// An empty handler stays in the list, where IndexOf finds it at 0, but dispatch skips it.
TEST_F(MulticastEvent, EmptyHandlerIsSkipped) {
    Evenement.Add(TEvenementTexte());
    Evenement.Add(Methode(&A, &Abonne::Noter));
    EXPECT_EQ(Tirer(), "A");
    EXPECT_EQ(Evenement.IndexOf(TEvenementTexte()), 0);
}

// Handlers that change the subscriptions of the event they are called by.
struct Perturbateur {
    // Its handlers act on the very event that calls them; Retirer removes Cible and then frees the
    // subscriber behind it.
    explicit Perturbateur(TMulticastEvent<TEvenementTexte>* evenement) : Evenement(evenement) {}
    TMulticastEvent<TEvenementTexte>* Evenement;
    TEvenementTexte Cible;
    std::unique_ptr<Abonne> Possede;  // freed with its removal, as subscribers do
    int Appels = 0;

    void Retirer(QString* journal, int) {
        ++Appels;
        journal->append(u'R');
        Evenement->Remove(Cible);
        Possede.reset();
    }
    void RetirerSoiMeme(QString* journal, int) {
        ++Appels;
        journal->append(u'S');
        Evenement->Remove(Methode(this, &Perturbateur::RetirerSoiMeme));
    }
    void AjouterEncore(QString* journal, int) {
        ++Appels;
        journal->append(u'+');
        Evenement->Add(Methode(this, &Perturbateur::AjouterEncore));
    }
    // Each level fires the whole list again, down to depth 2.
    void Relancer(QString* journal, int profondeur) {
        journal->append(u'(');
        if (profondeur < 2) Evenement->Invoquer(journal, profondeur + 1);
        journal->append(u')');
    }
};

// Removing the entry at index 0 during dispatch does not shift the loop past A, so the first
// dispatch writes "SAB". The second writes only "AB".
TEST_F(MulticastEvent, HandlerRemovingItselfDoesNotSkipTheNext) {
    Perturbateur p(&Evenement);
    Evenement.Add(Methode(&p, &Perturbateur::RetirerSoiMeme));
    Evenement.Add(Methode(&A, &Abonne::Noter));
    Evenement.Add(Methode(&B, &Abonne::Noter));
    EXPECT_EQ(Tirer(), "SAB");
    EXPECT_EQ(Tirer(), "AB");
    EXPECT_EQ(p.Appels, 1);
}

TEST_F(MulticastEvent, HandlerRemovedByAnotherIsNotCalled) {
    // The removed subscriber is freed at once: calling it would be a use after free.
    Perturbateur p(&Evenement);
    p.Possede = std::make_unique<Abonne>(u'X');
    p.Cible = Methode(p.Possede.get(), &Abonne::Noter);
    Evenement.Add(Methode(&A, &Abonne::Noter));
    Evenement.Add(Methode(&p, &Perturbateur::Retirer));
    Evenement.Add(p.Cible);
    Evenement.Add(Methode(&B, &Abonne::Noter));
    // R removes X before the loop reaches it, so X is never called and the list keeps A, R and B.
    EXPECT_EQ(Tirer(), "ARB");
    EXPECT_EQ(Evenement.Count(), 3);
}

// A handler added during dispatch waits for the next one. The first dispatch calls one handler and
// leaves two; the second calls both ("++"), and each adds one more, giving 4.
TEST_F(MulticastEvent, HandlerAddedDuringDispatchWaitsForTheNextOne) {
    Perturbateur p(&Evenement);
    Evenement.Add(Methode(&p, &Perturbateur::AjouterEncore));
    EXPECT_EQ(Tirer(), "+");
    EXPECT_EQ(Tirer(), "++");
    EXPECT_EQ(Evenement.Count(), 4);
}

TEST_F(MulticastEvent, NestedDispatch) {
    Perturbateur p(&Evenement);
    Evenement.Add(Methode(&p, &Perturbateur::Relancer));
    Evenement.Add(Methode(&A, &Abonne::Noter));
    Journal.clear();
    Evenement.Invoquer(&Journal, 0);
    // Depth 2 writes "()" then A runs; depth 1 closes and A runs again; depth 0 closes and A runs
    // a third time: "((()A)A)A".
    EXPECT_EQ(Journal, "((()A)A)A");
}

struct Lanceur {
    void Lancer(int) { throw std::runtime_error("handler"); }
};

// The exception leaves Invoquer unchanged, so the handler before the thrower ran once and the one
// after it never ran.
TEST(MulticastEventException, LeavesTheDispatchAndReachesTheCaller) {
    TMulticastEvent<TEvenementSimple> evenement;
    struct Compteur {
        int Appels = 0;
        void Compter(int) { ++Appels; }
    } avant, apres;
    Lanceur lanceur;
    evenement.Add(Methode(&avant, &Compteur::Compter));
    evenement.Add(Methode(&lanceur, &Lanceur::Lancer));
    evenement.Add(Methode(&apres, &Compteur::Compter));
    EXPECT_THROW(evenement.Invoquer(1), std::runtime_error);
    EXPECT_EQ(avant.Appels, 1);
    EXPECT_EQ(apres.Appels, 0);
}

// Event<T> hands out the same event every time for a given handler type, and a different event for
// a different type.
TEST(MulticastEventsManager, OneEventPerHandlerType) {
    TMulticastEventsManager gestionnaire;
    TMulticastEvent<TEvenementTexte>& texte = gestionnaire.Event<TEvenementTexte>();
    EXPECT_EQ(&texte, &gestionnaire.Event<TEvenementTexte>());
    TMulticastEvent<TEvenementSimple>& simple = gestionnaire.Event<TEvenementSimple>();
    // The two events have different types, so only their addresses can be compared, through void*.
    EXPECT_NE(static_cast<void*>(&simple), static_cast<void*>(&texte));

    // Handler types declared apart are two events even with the same arguments.
    struct TNotificationA : TMethode<> {
        using TMethode::TMethode;
    };
    struct TNotificationB : TMethode<> {
        using TMethode::TMethode;
    };
    struct Compteur {
        int Appels = 0;
        void Compter() { ++Appels; }
    } compteur;
    gestionnaire.Event<TNotificationA>().Add(Methode(&compteur, &Compteur::Compter));
    gestionnaire.Event<TNotificationB>().Invoquer();
    EXPECT_EQ(compteur.Appels, 0);
    gestionnaire.Event<TNotificationA>().Invoquer();
    EXPECT_EQ(compteur.Appels, 1);
    EXPECT_EQ(gestionnaire.Event<TNotificationA>().IndexOf(TNotificationA(&compteur, &Compteur::Compter)), 0);

    Abonne a(u'A');
    // The reference taken earlier still designates the manager's event, so adding through it is
    // seen by Event<TEvenementTexte>().
    texte.Add(Methode(&a, &Abonne::Noter));
    QString journal;
    gestionnaire.Event<TEvenementTexte>().Invoquer(&journal, 0);
    EXPECT_EQ(journal, "A");
}

// A handler may free the publisher that owns the event (a connection closed
// by its own "closed" event): the dispatch stops there, touching nothing of it.
TEST(MulticastEventDestruction, EventFreedByAHandlerEndsTheDispatch) {
    struct Proprietaire {
        std::unique_ptr<TMulticastEvent<TEvenementSimple>> Evenement =
            std::make_unique<TMulticastEvent<TEvenementSimple>>();
        int Appels = 0;
        void Fermer(int) {
            ++Appels;
            Evenement.reset();
        }
        void Compter(int) { ++Appels; }
    } proprietaire;
    TMulticastEvent<TEvenementSimple>* evenement = proprietaire.Evenement.get();
    evenement->Add(Methode(&proprietaire, &decltype(proprietaire)::Fermer));
    evenement->Add(Methode(&proprietaire, &decltype(proprietaire)::Compter));
    // Fermer destroys the event in the middle of dispatch, so Compter never runs and Appels stays
    // 1.
    evenement->Invoquer(0);
    EXPECT_EQ(proprietaire.Appels, 1);
}

}  // namespace
