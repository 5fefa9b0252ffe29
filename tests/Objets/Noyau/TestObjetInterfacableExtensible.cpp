#include "Objets/Sondes.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjetInterfacableExtensible, ExtensionAnswersForItsContainerAndBack) {
    int detruitsConteneur = 0, detruitsExtension = 0;
    Ref<TSondeExtensible> conteneur = CreerRef<TSondeExtensible>(true, &detruitsConteneur);
    auto* extension = Creer<TSonde>(true, &detruitsExtension, 3);
    auto extensible = Supports<IInterfaceExtensible>(conteneur);
    ASSERT_TRUE(extensible);
    EXPECT_TRUE(extensible->AjouterExtension(ISonde::IID, extension));
    extensible.Vider();

    Ref<ISonde> sonde = Supports<ISonde>(conteneur);
    ASSERT_TRUE(sonde);
    EXPECT_EQ(sonde->Valeur(), 3);
    EXPECT_EQ(Supports<IAutreSonde>(sonde)->AutreValeur(), 7);  // back to the container
    EXPECT_EQ(conteneur->RefCount(), 2);

    sonde.Vider();
    EXPECT_EQ(detruitsExtension, 0);
    conteneur.Vider();  // the extension lives exactly as long as its container
    EXPECT_EQ(detruitsConteneur, 1);
    EXPECT_EQ(detruitsExtension, 1);
}

TEST(ObjetInterfacableExtensible, RefusedAdditionsStoreNothing) {
    int detruits = 0;
    Possede<TSondeExtensible> conteneur(Creer<TSondeExtensible>(false, &detruits));
    Ref<TSonde> premiere = CreerRef<TSonde>(true, &detruits, 1);
    Ref<TSonde> seconde = CreerRef<TSonde>(true, &detruits, 2);

    // The extension must answer the GUID.
    EXPECT_FALSE(conteneur->AjouterExtension(IAutreSonde::IID, seconde.get()));
    EXPECT_EQ(seconde.get()->Conteneur(), nullptr);

    EXPECT_TRUE(conteneur->AjouterExtension(ISonde::IID, premiere.get()));
    // The GUID is taken: the second is not attached.
    EXPECT_FALSE(conteneur->AjouterExtension(ISonde::IID, seconde.get()));
    EXPECT_EQ(seconde.get()->Conteneur(), nullptr);
    EXPECT_EQ(Supports<ISonde>(static_cast<IAutreSonde*>(conteneur.get()))->Valeur(), 1);

    // Already attached elsewhere: refused.
    Possede<TSondeExtensible> autre(Creer<TSondeExtensible>(false, &detruits));
    EXPECT_FALSE(autre->AjouterExtension(ISonde::IID, premiere.get()));

    premiere.Vider();
    seconde.Vider();
    EXPECT_EQ(detruits, 1);  // the second one; the first lives with its container
    // The container's count touched zero while its owner keeps it: the
    // extension is still there.
    EXPECT_EQ(conteneur->RefCount(), 0);
    EXPECT_EQ(Supports<ISonde>(static_cast<IAutreSonde*>(conteneur.get()))->Valeur(), 1);
    conteneur.reset();
    EXPECT_EQ(detruits, 3);
    autre.reset();
}

}  // namespace

namespace {

// The last reference goes through the extension: the forwarded release frees
// the container, which frees the extension while its own release still runs.
TEST(ObjetInterfacableExtensible, LastReleaseThroughTheExtensionFreesBoth) {
    int detruitsConteneur = 0, detruitsExtension = 0;
    Ref<TSondeExtensible> conteneur = CreerRef<TSondeExtensible>(true, &detruitsConteneur);
    ASSERT_TRUE(conteneur->AjouterExtension(ISonde::IID, Creer<TSonde>(true, &detruitsExtension, 3)));
    Ref<ISonde> sonde = Supports<ISonde>(conteneur);
    ASSERT_TRUE(sonde);
    conteneur.Vider();
    EXPECT_EQ(detruitsConteneur, 0);
    EXPECT_EQ(sonde->Valeur(), 3);
    sonde.Vider();
    EXPECT_EQ(detruitsConteneur, 1);
    EXPECT_EQ(detruitsExtension, 1);
}

// An object aggregated by SetConteneur (not an extension) frees itself when
// its container's count falls to zero through it, and so does the container.
TEST(ObjetInterfacableExtensible, AggregatedObjectAndContainerFreedByTheSameRelease) {
    int detruitsConteneur = 0, detruitsObjet = 0;
    Ref<TSondeExtensible> conteneur = CreerRef<TSondeExtensible>(true, &detruitsConteneur);
    Ref<TSonde> sonde = CreerRef<TSonde>(true, &detruitsObjet);
    ASSERT_TRUE(sonde->SetConteneur(static_cast<IAutreSonde*>(conteneur.get())));
    conteneur.Vider();
    sonde.Vider();
    EXPECT_EQ(detruitsConteneur, 1);
    EXPECT_EQ(detruitsObjet, 1);
}

}  // namespace

namespace {

struct ITroisiemeSonde : virtual IInterface {
    ORVO_GUID("{C4A1D2E3-5B6F-4A70-8192-A3B4C5D6E7F8}")
};

// An extension that, while it is destroyed, asks its container for the other
// extension (which the container may have destroyed already).
class TSondeCurieuse : public TObjetInterfacable, public virtual ITroisiemeSonde {
public:
    TSondeCurieuse(int* detruits, int* trouves) : TObjetInterfacable(true), FDetruits(detruits), FTrouves(trouves) {}
    ~TSondeCurieuse() override {
        ++*FDetruits;
        if (Ref<ISonde> autre = Supports<ISonde>(static_cast<ITroisiemeSonde*>(this))) *FTrouves += autre->Valeur();
    }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<ITroisiemeSonde>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    int* FDetruits;
    int* FTrouves;
};

TEST(ObjetInterfacableExtensible, QueriesDuringTheContainersDestructionFindNoFreedExtension) {
    int detruits = 0, trouves = 0;
    Ref<TSondeExtensible> conteneur = CreerRef<TSondeExtensible>(true, &detruits);
    // ISonde's GUID sorts before ITroisiemeSonde's: it goes first.
    ASSERT_TRUE(conteneur->AjouterExtension(ISonde::IID, Creer<TSonde>(true, &detruits, 5)));
    ASSERT_TRUE(conteneur->AjouterExtension(ITroisiemeSonde::IID, Creer<TSondeCurieuse>(&detruits, &trouves)));
    conteneur.Vider();
    EXPECT_EQ(detruits, 3);
    EXPECT_EQ(trouves, 0);
}

// Extensions that do not free at zero belong to their creator; the container
// must never be reached through one once it is gone, and one freed by its
// creator while attached stays until its container goes.
TEST(ObjetInterfacableExtensible, OwnedExtensionsAndTheirContainerInEitherOrder) {
    int detruits = 0;
    {
        Possede<TSonde> extension(Creer<TSonde>(false, &detruits, 4));
        Possede<TSondeExtensible> conteneur(Creer<TSondeExtensible>(false, &detruits));
        ASSERT_TRUE(conteneur->AjouterExtension(ISonde::IID, extension.get()));
        conteneur.reset();
        EXPECT_EQ(detruits, 1);
        EXPECT_EQ(extension->Conteneur(), nullptr);
        EXPECT_FALSE(Supports<IAutreSonde>(static_cast<ISonde*>(extension.get())));
    }
    EXPECT_EQ(detruits, 2);

    detruits = 0;
    Possede<TSondeExtensible> conteneur(Creer<TSondeExtensible>(false, &detruits));
    ASSERT_TRUE(conteneur->AjouterExtension(ISonde::IID, Creer<TSonde>(false, &detruits, 4)));
    {
        Ref<ISonde> sonde = Supports<ISonde>(static_cast<IAutreSonde*>(conteneur.get()));
        dynamic_cast<TSonde*>(sonde.get())->Free();
        EXPECT_EQ(detruits, 0);
    }
    EXPECT_EQ(Supports<ISonde>(static_cast<IAutreSonde*>(conteneur.get()))->Valeur(), 4);
    conteneur.reset();
    EXPECT_EQ(detruits, 2);
}

// Once its container is gone, an owned extension is an ordinary owned object:
// freed by its owner while referenced, it goes with its last reference.
TEST(ObjetInterfacableExtensible, DetachedOwnedExtensionFreedWhileReferencedGoesWithItsLastReference) {
    int detruits = 0;
    auto* extension = Creer<TSonde>(false, &detruits, 4);
    {
        Possede<TSondeExtensible> conteneur(Creer<TSondeExtensible>(false, nullptr));
        ASSERT_TRUE(conteneur->AjouterExtension(ISonde::IID, extension));
    }
    Ref<ISonde> sonde(extension);
    extension->Free();
    EXPECT_EQ(detruits, 0);
    EXPECT_EQ(sonde->Valeur(), 4);
    sonde.Vider();
    EXPECT_EQ(detruits, 1);
}

}  // namespace

namespace {

// Factories are handed over freshly created, unreferenced: one refused, for
// whatever reason, is freed (nobody else can), and the counts stay balanced.
TEST(ObjetInterfacableExtensible, RefusedFreshExtensionsAreFreed) {
    int detruits = 0;
    Ref<TSondeExtensible> conteneur = CreerRef<TSondeExtensible>(true, &detruits);
    ASSERT_TRUE(conteneur->AjouterExtension(ISonde::IID, Creer<TSonde>(true, &detruits, 1)));
    EXPECT_EQ(conteneur->RefCount(), 1);
    const struct {
        const char* cas;
        TGUID guid;
    } cas[] = {{"interface non supportée", IAutreSonde::IID}, {"GUID déjà pris", ISonde::IID}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        detruits = 0;
        EXPECT_FALSE(conteneur->AjouterExtension(c.guid, Creer<TSonde>(true, &detruits, 2)));
        EXPECT_EQ(detruits, 1);
        EXPECT_EQ(conteneur->RefCount(), 1);
    }
    EXPECT_EQ(Supports<ISonde>(conteneur)->Valeur(), 1);
}

}  // namespace
