/*
 * Tests reference counting and interface queries on TSonde probes, which count their destructions
 * in an int. The libererAZero flag decides who destroys: the last Release when it is set, the
 * owner's Free when it is not. A Free issued while references remain waits for the last one.
 * SetConteneur, or a container passed at construction, moves the counting onto the container. A
 * failing AvantDestruction hook runs once on every destruction path and its exception never
 * escapes.
 */
#include "Objets/Sondes.h"

#include <gtest/gtest.h>

namespace {

// A Ref<TSonde> and a Ref<ISonde> share one count (2), and the object goes when the last of them
// does.
TEST(ObjetInterfacable, FreeAtZeroDestroysOnLastRelease) {
    int detruits = 0;
    {
        Ref<TSonde> a = CreerRef<TSonde>(true, &detruits, 4);
        Ref<ISonde> b = a;
        EXPECT_EQ(a->RefCount(), 2);
        EXPECT_EQ(a->Valeur(), 4);
    }
    EXPECT_EQ(detruits, 1);
}

// When libererAZero is false, the count falling to 0 leaves the object alive; only Free destroys
// it.
TEST(ObjetInterfacable, NotFreedAtZeroLivesUntilItsOwnerFreesIt) {
    int detruits = 0;
    TSonde* objet = Creer<TSonde>(false, &detruits);
    { Ref<ISonde> r(objet); }
    EXPECT_EQ(detruits, 0);
    EXPECT_EQ(objet->RefCount(), 0);
    objet->Free();
    EXPECT_EQ(detruits, 1);
}

// Free on a still-referenced object only marks it; destruction comes with the reference's release.
TEST(ObjetInterfacable, OwnerFreeWaitsForTheLastReference) {
    int detruits = 0;
    Possede<TSonde> proprietaire(Creer<TSonde>(false, &detruits, 9));
    Ref<ISonde> reference(proprietaire.get());
    proprietaire.reset();  // the owner frees it while a reference remains
    EXPECT_EQ(detruits, 0);
    EXPECT_EQ(reference->Valeur(), 9);  // still whole
    reference.Vider();
    EXPECT_EQ(detruits, 1);
}

// A reference taken and dropped inside the constructor brings the count from 1 to 0 without
// freeing. Only the release after construction destroys the object.
TEST(ObjetInterfacable, ReleaseDuringConstructionNeverFrees) {
    int detruits = 0;
    struct TSelfRef : TSonde {
        explicit TSelfRef(int* d) : TSonde(true, d) { Ref<ISonde> moi(this); }  // count 1 then 0
    };
    Ref<ISonde> r = CreerRef<TSelfRef>(&detruits);
    EXPECT_EQ(detruits, 0);
    r.Vider();
    EXPECT_EQ(detruits, 1);
}

TEST(ObjetInterfacable, QueryAnswersOwnInterfacesOnly) {
    int detruits = 0;
    Ref<ISonde> sonde = CreerRef<TSonde>(true, &detruits);
    EXPECT_TRUE(Supports<IInterface>(sonde));
    EXPECT_TRUE(Supports<IAvecConteneur>(sonde));
    EXPECT_FALSE(Supports<IAutreSonde>(sonde));
    EXPECT_THROW(Caster<IAutreSonde>(sonde), EInvalidCast);
    EXPECT_FALSE(Caster<IAutreSonde>(static_cast<IInterface*>(nullptr)));

    Ref<IAutreSonde> autre = Supports<IAutreSonde>(CreerRef<TAutreSonde>(true, &detruits));
    ASSERT_TRUE(autre);
    EXPECT_EQ(Supports<ISonde>(autre)->Valeur(), 0);  // the parent's interfaces too
    // The out pointer is set to a non-null value first to show that a failed query clears it as
    // well as returning E_NOINTERFACE.
    void* obj = reinterpret_cast<void*>(1);
    EXPECT_EQ(autre->QueryInterface(TGUID{}, &obj), E_NOINTERFACE);
    EXPECT_EQ(obj, nullptr);
}

// SetConteneur moves the object's 3 references onto the container, which held 1: the object drops
// to 0 and the container rises to 4. When r1 to r3 go, the container is back to 1.
TEST(ObjetInterfacable, AttachingTransfersTheCountToTheContainer) {
    int detruitsConteneur = 0, detruitsObjet = 0;
    Ref<TSondeExtensible> conteneur = CreerRef<TSondeExtensible>(true, &detruitsConteneur);
    TSondeExtensible* cont = conteneur.get();
    TSonde* objet = Creer<TSonde>(true, &detruitsObjet);
    {
        Ref<ISonde> r1(objet), r2(objet), r3(objet);
        EXPECT_EQ(objet->RefCount(), 3);
        EXPECT_TRUE(objet->SetConteneur(static_cast<IAutreSonde*>(cont)));
        EXPECT_EQ(objet->RefCount(), 0);
        EXPECT_EQ(cont->RefCount(), 4);
        // Queries on the object now answer the container's interfaces.
        EXPECT_EQ(Supports<IAutreSonde>(r1)->AutreValeur(), 7);
        // Queries now answer the container's interfaces, and the container offers no ISonde here.
        EXPECT_FALSE(Supports<ISonde>(r1));
        EXPECT_FALSE(objet->SetConteneur(static_cast<IAutreSonde*>(cont)));  // never replaced
    }
    EXPECT_EQ(cont->RefCount(), 1);
    // The object is not an extension: its owner keeps a raw pointer and frees it.
    objet->Free();
    EXPECT_EQ(detruitsObjet, 1);
    conteneur.Vider();
    EXPECT_EQ(detruitsConteneur, 1);
}

// A container passed at construction receives every reference taken on the object: the container
// rises to 1 while the object stays at 0.
TEST(ObjetInterfacable, AggregatedFromTheStartCountsOnTheContainer) {
    int detruits = 0;
    Possede<TSondeExtensible> conteneur(Creer<TSondeExtensible>(false, &detruits));
    int detruitsObjet = 0;
    Possede<TSonde> objet(Creer<TSonde>(static_cast<IInterface*>(conteneur.get()), false, &detruitsObjet));
    {
        Ref<IAvecConteneur> r(objet.get());
        EXPECT_EQ(conteneur->RefCount(), 1);
        EXPECT_EQ(objet->RefCount(), 0);
    }
    EXPECT_EQ(conteneur->RefCount(), 0);
}

}  // namespace

namespace {

// Clean-up that fails: it runs while the object is whole, drops a reference
// to itself, then raises.
class TSondeNettoyageEnEchec : public TSonde {
public:
    TSondeNettoyageEnEchec(bool libererAZero, int* detruits, int* nettoyes)
        : TSonde(libererAZero, detruits, 6), FNettoyes(nettoyes) {}

protected:
    // The reference taken and dropped inside the hook must not start a second destruction. The
    // hook adds the probe's value, 6, once and then raises.
    void AvantDestruction() override {
        { Ref<ISonde> moi(this); *FNettoyes += moi->Valeur(); }
        throw EAbort(QStringLiteral("pair injoignable"));
    }

private:
    int* FNettoyes;
};

// Whichever path destroys it, the object goes exactly once and the failure
// stays inside the object model.
TEST(ObjetInterfacable, FailingCleanUpRunsOnceBeforeDestructionAndIsSwallowed) {
    // Four ways of destroying the probe; each one must run the hook exactly once (nettoyes 6),
    // destroy once (detruits 1), and let nothing escape.
    const struct {
        const char* Chemin;
        bool LibererAZero;
        void (*Detruire)(TSonde* objet);
    } cas[] = {
        {"last release", true,
         [](TSonde* objet) {
             // The object is freed at zero, so the Release that returns 0 is the one that destroys
             // it.
             objet->AddRef();
             EXPECT_EQ(objet->Release(), 0);
         }},
        {"owner's Free", false, [](TSonde* objet) { objet->Free(); }},
        {"owner's Free, then last release", false,
         [](TSonde* objet) {
             Ref<ISonde> reference(objet);
             objet->Free();
             reference.Vider();
         }},
        {"container's destruction", true,
         [](TSonde* objet) {
             // The container owns the probe once it is attached as an extension, and the probe is
             // destroyed with the container when this lambda's scope ends.
             Possede<TSondeExtensible> conteneur(Creer<TSondeExtensible>(false, nullptr));
             ASSERT_TRUE(conteneur->AjouterExtension(ISonde::IID, objet));
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Chemin);
        int detruits = 0, nettoyes = 0;
        auto* objet = Creer<TSondeNettoyageEnEchec>(c.LibererAZero, &detruits, &nettoyes);
        EXPECT_NO_THROW(c.Detruire(objet));
        EXPECT_EQ(nettoyes, 6);
        EXPECT_EQ(detruits, 1);
    }
}

}  // namespace
