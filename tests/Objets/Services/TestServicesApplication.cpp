/*
 * Checks the process-wide service registry: in what order active services run on each pass, how
 * adding, removing, stopping and run-once switch them, and when activation and error events are
 * raised. TServiceEssai appends its name to a shared journal on each run and can be given work to
 * do. Passe clears that journal, runs one kind of service and returns the names in run order. The
 * fixture subscribes an Ecouteur to both events in SetUp. In TearDown it removes every service it
 * made from the registry, then unsubscribes, so that no registration or handler outlives a test.
 */
#include "Objets/Services/EvenementsServices.h"
#include "Objets/Services/ServicesApplication.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using S = TServicesApplication;

// Writes its name into the journal at each run, then does what the test asks.
class TServiceEssai : public TServiceOrvo {
public:
    TServiceEssai(const QString& nom, QString* journal) : TServiceOrvo(nom, {}), FJournal(journal) {}

    std::function<Ref<IErreur>()> Travail;
    int Executions = 0;

protected:
    // Counts the run and logs the name before the work, so a run whose work raises still shows in
    // the journal.
    Ref<IErreur> Executer() override {
        ++Executions;
        FJournal->append(GetNom());
        // With no work set, the run returns no error.
        return Travail ? Travail() : Ref<IErreur>();
    }

private:
    QString* FJournal;
};

// What the process-wide events told.
struct Ecouteur {
    QStringList Activations;  // name, ":", 1 on or 0 off
    QStringList Erreurs;      // name, ":", message
    void SurActivation(IServiceOrvo* service) {
        Activations << service->GetNom() + (service->GetServiceActif() ? QStringLiteral(":1") : QStringLiteral(":0"));
    }
    void SurErreur(IServiceOrvo* service, IErreur* erreur) { Erreurs << service->GetNom() + u':' + erreur->GetMessage(); }
};

struct ServicesApplication : ::testing::Test {
    QString Journal;
    Ecouteur Ecoute;
    // The fixture owns the services; TearDown unregisters them before clearing the vector destroys
    // them.
    std::vector<Possede<TServiceEssai>> Services;

    static auto& Activation() { return TEvenementsServices::Gestionnaire().Event<TActivationServiceEvent>(); }
    static auto& Erreur() { return TEvenementsServices::Gestionnaire().Event<TErreurServiceEvent>(); }

    void SetUp() override {
        Activation().Add(Methode(&Ecoute, &Ecouteur::SurActivation));
        Erreur().Add(Methode(&Ecoute, &Ecouteur::SurErreur));
    }
    void TearDown() override {
        for (const auto& service : Services) S::Enlever(service.get());
        Services.clear();
        Activation().Remove(Methode(&Ecoute, &Ecouteur::SurActivation));
        Erreur().Remove(Methode(&Ecoute, &Ecouteur::SurErreur));
    }

    TServiceEssai& Nouveau(const char* nom) {
        Services.emplace_back(Creer<TServiceEssai>(QString::fromLatin1(nom), &Journal));
        return *Services.back();
    }
    TServiceEssai& Inscrit(const char* nom, S::TypeGenreService genre, S::TypePriorite priorite, bool actif = true) {
        TServiceEssai& service = Nouveau(nom);
        S::Ajouter(&service, genre, priorite, actif);
        return service;
    }
    QString Passe(S::TypeGenreService genre) {
        Journal.clear();
        S::Invoquer(genre);
        return Journal;
    }
};

// Only the invoked kind runs. Within it, PS_1 runs before PS_2 before PS_3, equal priorities run
// in registration order (b before f), and the inactive d is skipped: "bfca".
TEST_F(ServicesApplication, ActiveServicesRunByKindThenPriorityThenRegistration) {
    Inscrit("a", S::S_Defaut, S::PS_3);
    Inscrit("b", S::S_Defaut, S::PS_1);
    Inscrit("c", S::S_Defaut, S::PS_2);
    Inscrit("d", S::S_Defaut, S::PS_1, false);
    Inscrit("e", S::S_OnIdle, S::PS_1);
    Inscrit("f", S::S_Defaut, S::PS_1);
    EXPECT_EQ(Passe(S::S_Defaut), "bfca");
    EXPECT_EQ(Passe(S::S_OnIdle), "e");
}

TEST_F(ServicesApplication, AddingAgainMovesTheServiceAndRemovingLeavesItActive) {
    TServiceEssai& a = Nouveau("a");
    // The first add returns true. Adding again returns false and moves the service to the new kind
    // and priority.
    EXPECT_TRUE(S::Ajouter(&a, S::S_Defaut, S::PS_1, true));
    EXPECT_FALSE(S::Ajouter(&a, S::S_OnIdle, S::PS_2, false));
    // Other units may keep services of their own there (the verifiables).
    EXPECT_FALSE(S::Services(S::S_Defaut, S::PS_1).contains(Ref<IServiceOrvo>(&a)));
    EXPECT_EQ(S::Services(S::S_OnIdle, S::PS_2), QList<Ref<IServiceOrvo>>{Ref<IServiceOrvo>(&a)});

    EXPECT_TRUE(S::Enlever(&a));
    EXPECT_FALSE(S::Enlever(&a));
    EXPECT_TRUE(S::Services(S::S_OnIdle, S::PS_2).isEmpty());
    // Removing does not switch the service off; it stays active even though it was last added with
    // false.
    EXPECT_TRUE(a.GetServiceActif());
}

TEST_F(ServicesApplication, AServiceRunOnceIsSwitchedOffAfterItsRun) {
    TServiceEssai& a = Nouveau("a");
    a.SetInvoquerUneSeuleFois(true);
    S::Ajouter(&a, S::S_OnIdle, S::PS_1, true);
    // After one run the service switches itself off, so the second pass runs nothing. The events
    // show it turned on when added and off after its run.
    EXPECT_EQ(Passe(S::S_OnIdle), "a");
    EXPECT_EQ(Passe(S::S_OnIdle), "");
    EXPECT_FALSE(a.GetServiceActif());
    EXPECT_EQ(Ecoute.Activations, (QStringList{"a:1", "a:0"}));
}

TEST_F(ServicesApplication, ACallFromItsOwnWorkReturnsNilAtOnce) {
    TServiceEssai& a = Nouveau("a");
    a.Travail = [&] {
        // A call made from inside its own run returns null at once, without a second execution.
        EXPECT_FALSE(a.Invoquer());
        return Ref<IErreur>(CreerRef<TErreur>("dehors"));
    };
    const Ref<IErreur> erreur = a.Invoquer();
    ASSERT_TRUE(erreur);
    EXPECT_EQ(erreur->GetMessage(), "dehors");
    EXPECT_EQ(a.Executions, 1);
    // The error returned by the outer run is also reported through the process-wide error event.
    EXPECT_EQ(Ecoute.Erreurs, QStringList{"a:dehors"});
}

TEST_F(ServicesApplication, AServiceThatRaisesEndsThePassAndRunsAgainOnTheNext) {
    TServiceEssai& a = Inscrit("a", S::S_Defaut, S::PS_1);
    Inscrit("b", S::S_Defaut, S::PS_1);
    Inscrit("c", S::S_Defaut, S::PS_2);
    a.Travail = [&]() -> Ref<IErreur> {
        if (a.Executions == 1) throw EAbort(QStringLiteral("panne"));
        return {};
    };
    Journal.clear();
    // The exception ends the pass after a, so b and c do not run, and a is left active.
    EXPECT_THROW(S::Invoquer(S::S_Defaut), EAbort);
    EXPECT_EQ(Journal, "a");
    EXPECT_TRUE(a.GetServiceActif());
    // On the next pass a runs again and the others follow in their order, c last at PS_2.
    EXPECT_EQ(Passe(S::S_Defaut), "abc");
}

TEST_F(ServicesApplication, ServicesTakenOutDuringAPassAreSkippedAndThoseAddedWait) {
    TServiceEssai& a = Inscrit("a", S::S_Defaut, S::PS_1);
    Inscrit("b", S::S_Defaut, S::PS_1);
    TServiceEssai& c = Inscrit("c", S::S_Defaut, S::PS_1);
    TServiceEssai& d = Nouveau("d");
    d.SetServiceActif(true);
    a.Travail = [&] {
        // c is removed during the pass and skipped. d joins the same priority but only runs from
        // the next pass, after b in registration order.
        S::Enlever(&c);
        S::Ajouter(&d, S::S_Defaut, S::PS_1, false);
        return Ref<IErreur>();
    };
    EXPECT_EQ(Passe(S::S_Defaut), "ab");
    EXPECT_EQ(Passe(S::S_Defaut), "abd");
}

TEST_F(ServicesApplication, ActivationEventsFollowChangesOnly) {
    TServiceEssai& a = Inscrit("a", S::S_Defaut, S::PS_2);
    TServiceEssai& e = Inscrit("e", S::S_OnIdle, S::PS_3);
    // Switching on a service that is already active raises no event.
    a.SetServiceActif(true);
    S::Arreter();
    EXPECT_FALSE(a.GetServiceActif());
    EXPECT_FALSE(e.GetServiceActif());
    // The second stop finds every service off and raises no events.
    S::Arreter();

    // An active service is switched off by its destruction.
    TServiceEssai& x = Nouveau("x");
    x.SetServiceActif(true);
    // Destroying the active x switches it off, which adds the final "x:0" event; x was never
    // registered.
    Services.pop_back();
    EXPECT_EQ(Ecoute.Activations, (QStringList{"a:1", "e:1", "a:0", "e:0", "x:1", "x:0"}));
}

}  // namespace
