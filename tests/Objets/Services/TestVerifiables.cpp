/*
 * Tests a singleton service front and the verifiables service. The test front TFrontEssai creates
 * its TServiceListe lazily through GetService(creer), and the fixture resets it after each test so
 * that every test starts with none. The Verifiables fixture subscribes to the verification-error
 * event, registers test verifiables through TSingletonVerifiables and unregisters them on
 * teardown. Invoquer asks the objects registered on the calling thread to verify themselves,
 * chains their errors under one root, and signals that root.
 */
#include "Objets/Services/EvenementsServices.h"
#include "Objets/Services/ServicesApplication.h"
#include "Objets/Services/Verifiables.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The front of a service of the tests, created at most once per test.
class TServiceListe : public TServiceInterfaces {
public:
    using TServiceInterfaces::TServiceInterfaces;

protected:
    // Returns no error, since the tests only use the list behaviour of the base service.
    Ref<IErreur> Executer() override { return {}; }
};

struct TFrontEssai : TSingletonServiceInterfaces<TFrontEssai> {
    static inline Possede<TServiceListe> Service;
    // With creer false this returns an empty reference while no service exists, which lets
    // questions and switching off leave nothing created.
    static Ref<IServiceOrvo> GetService(bool creer) {
        // Created at most once; later calls hand out the same service.
        if (creer && !Service) Service.reset(Creer<TServiceListe>(QStringLiteral("essai")));
        return Ref<IServiceOrvo>(Service.get());
    }
};

struct FrontService : ::testing::Test {
    // Resetting the static service makes the next test start without one.
    void TearDown() override { TFrontEssai::Service.reset(); }
};

TEST_F(FrontService, QuestionsAndSwitchingOffCreateNothing) {
    const Ref<IInterface> objet(CreerRef<TErreur>("x"));
    // Questions asked before any service exists answer false, and the check after switching off
    // shows none of these calls built the service.
    EXPECT_FALSE(TFrontEssai::Enlever(objet.get()));
    EXPECT_FALSE(TFrontEssai::GetServiceActif());
    EXPECT_FALSE(TFrontEssai::GetInvoquerUneSeuleFois());
    TFrontEssai::SetServiceActif(false);
    TFrontEssai::SetInvoquerUneSeuleFois(false);
    EXPECT_FALSE(TFrontEssai::Service);

    // Switching on is the first call here that creates the service.
    TFrontEssai::SetServiceActif(true);
    ASSERT_TRUE(TFrontEssai::Service);
    EXPECT_TRUE(TFrontEssai::GetServiceActif());
    EXPECT_EQ(TFrontEssai::GetNom(), "essai");
    EXPECT_TRUE(TFrontEssai::Ajouter(objet.get()));
    // The same object cannot be added twice.
    EXPECT_FALSE(TFrontEssai::Ajouter(objet.get()));
    EXPECT_TRUE(TFrontEssai::Enlever(objet.get()));
}

// Answers the error it was given, or nil.
class TVerifiableEssai : public TObjetInterfacable, public virtual IVerifiable {
    ORVO_CLASSE(TVerifiableEssai, TObjetInterfacable)

public:
    explicit TVerifiableEssai(const QString& erreur = {}) : TObjetInterfacable(true), FErreur(erreur) {}
    int Verifications = 0;
    Ref<IInterface> Verifier(IInterface* contexte) override {
        // Invoquer is expected to pass no context.
        EXPECT_EQ(contexte, nullptr);
        ++Verifications;
        // Returns a new TErreur with the given text, or an empty reference when built without one.
        return FErreur.isEmpty() ? Ref<IInterface>() : Ref<IInterface>(CreerRef<TErreur>(FErreur));
    }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IVerifiable>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    QString FErreur;
};

struct Verifiables : ::testing::Test {
    QList<Ref<IErreur>> Signalees;
    // Holds each signalled error so a test can compare the list with what Invoquer returned.
    void SurErreur(IErreur* erreur) { Signalees << Ref<IErreur>(erreur); }
    QList<Ref<IInterface>> Inscrits;

    static auto& Evenement() { return TEvenementsServices::Gestionnaire().Event<TErreurVerificationEvent>(); }
    // Subscribing in SetUp and unsubscribing in TearDown with the same Methode keeps one test's
    // handler from receiving another test's errors.
    void SetUp() override { Evenement().Add(Methode(this, &Verifiables::SurErreur)); }
    void TearDown() override {
        // Objects a test already removed are just refused here, as the Enlever checks in the tests
        // show.
        for (const Ref<IInterface>& inscrit : Inscrits) TSingletonVerifiables::Enlever(inscrit.get());
        Evenement().Remove(Methode(this, &Verifiables::SurErreur));
    }
    Ref<TVerifiableEssai> Inscrire(const QString& erreur = {}) {
        const Ref<TVerifiableEssai> verifiable = CreerRef<TVerifiableEssai>(erreur);
        // A new verifiable is not yet registered, so it must be accepted.
        EXPECT_TRUE(TSingletonVerifiables::Ajouter(verifiable.get()));
        Inscrits << Ref<IInterface>(verifiable);
        return verifiable;
    }
};

TEST_F(Verifiables, TheServiceIsADefaultFirstPriorityServiceSwitchedOff) {
    const Ref<IServiceOrvo> service = TSingletonVerifiables::GetService(true);
    ASSERT_TRUE(service);
    EXPECT_EQ(TSingletonVerifiables::GetService(true), service);
    EXPECT_EQ(service->GetNom(), "TSingletonVerifiables");
    // The service exists but starts switched off.
    EXPECT_FALSE(service->GetServiceActif());
    EXPECT_TRUE(TServicesApplication::Services(TServicesApplication::S_Defaut, TServicesApplication::PS_1)
                    .contains(service));
}

TEST_F(Verifiables, OnlyVerifiableObjectsAreAccepted) {
    // A TErreur does not answer IVerifiable, so it is refused.
    EXPECT_FALSE(TSingletonVerifiables::Ajouter(CreerRef<TErreur>("pas vérifiable").get()));
    const Ref<TVerifiableEssai> verifiable = Inscrire();
    EXPECT_FALSE(TSingletonVerifiables::Ajouter(verifiable.get()));
    EXPECT_TRUE(TSingletonVerifiables::Enlever(verifiable.get()));
    EXPECT_FALSE(TSingletonVerifiables::Enlever(verifiable.get()));
}

TEST_F(Verifiables, ErrorsAreChainedUnderOneRootAndSignalled) {
    const Ref<TVerifiableEssai> bon = Inscrire();
    const Ref<TVerifiableEssai> a = Inscrire(QStringLiteral("a"));
    const Ref<TVerifiableEssai> b = Inscrire(QStringLiteral("b"));

    const Ref<IErreur> erreur = TSingletonVerifiables::Invoquer();
    ASSERT_TRUE(erreur);
    // The root carries the service's name, and its children follow registration order: a, then b.
    // The verifiable without an error adds no child.
    EXPECT_EQ(erreur->GetMessage(), "TServiceVerifiables.Verifier");
    QStringList messages;
    for (const Ref<IResultat>& enfant : erreur->GetResultats()) messages << enfant->GetMessage();
    EXPECT_EQ(messages, (QStringList{"a", "b"}));
    // Exactly one signal, carrying the same root that Invoquer returned.
    EXPECT_EQ(Signalees, QList<Ref<IErreur>>{erreur});
    // Each registered object is verified once per Invoquer.
    EXPECT_EQ(bon->Verifications, 1);

    // All well: nothing is signalled.
    TSingletonVerifiables::Enlever(a.get());
    TSingletonVerifiables::Enlever(b.get());
    // With no errors left, Invoquer returns an empty reference and sends no new signal.
    EXPECT_FALSE(TSingletonVerifiables::Invoquer());
    EXPECT_EQ(Signalees.size(), 1);
}

TEST_F(Verifiables, EachThreadChecksItsOwnObjects) {
    const Ref<TVerifiableEssai> ici = Inscrire();
    const Ref<TVerifiableEssai> ailleurs = CreerRef<TVerifiableEssai>(QStringLiteral("ailleurs"));
    std::thread([&] {
        // Registered and removed on the other thread only, so the main thread's list never holds
        // it: its Enlever fails and its Invoquer never calls it.
        EXPECT_TRUE(TSingletonVerifiables::Ajouter(ailleurs.get()));
        EXPECT_TRUE(TSingletonVerifiables::Enlever(ailleurs.get()));
    }).join();
    EXPECT_FALSE(TSingletonVerifiables::Enlever(ailleurs.get()));
    EXPECT_FALSE(TSingletonVerifiables::Invoquer());
    EXPECT_EQ(ici->Verifications, 1);
    EXPECT_EQ(ailleurs->Verifications, 0);
}

}  // namespace
