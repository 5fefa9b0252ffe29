#include "Sondes.h"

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
