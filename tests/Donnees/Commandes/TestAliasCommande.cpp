/*
 * Tests the link between a command class's meta-information and the meta-information of its short
 * name. They cover lookups in both directions, repeated and conflicting declarations, the link
 * that neither side keeps alive, and the registry of mutual links by GUID that carries it. The
 * suite declares the test commands once before its tests.
 */
#include "Donnees/Commandes/AliasCommande.h"

#include "Donnees/Commandes/CommandesEssai.h"

#include <gtest/gtest.h>

using namespace essai_commandes;

namespace {

// Claims the short name of TCommandeEssaiVide.
class TCommandeEssaiIntruse : public TCommandeModification {
    ORVO_SERIALISABLE(TCommandeEssaiIntruse, TCommandeModification)

public:
    using TCommandeModification::TCommandeModification;
    // Returns the same alias meta-information as TCommandeEssaiVide, so declaring this class must
    // clash.
    static Ref<IMetaInfo> MetaInfoAlias() { return TCommandeEssaiVide::MetaInfoAlias(); }
};

class AliasCommande : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DeclarerCommandesEssai(); }
};

Ref<IMetaInfo> Classe(TClass classe) { return TSingletonMetaInfo::GetMetaInfoClasse(classe); }

TEST_F(AliasCommande, UneClasseEtSonNomCourtSeRejoignent) {
    const Ref<IMetaInfo> classe = Classe(TCommandeEssaiValeur::ClasseStatique());
    const Ref<IMetaInfo> alias = TCommandeEssaiValeur::MetaInfoAlias();
    EXPECT_EQ(alias->GetNom(), QStringLiteral("XN"));
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("XN")), alias);
    // AliasOuMetaInfo goes from a linked class to its alias, MetaInfoDeAlias from the alias back
    // to the class.
    EXPECT_EQ(AliasOuMetaInfo(classe.get()), alias);
    EXPECT_EQ(MetaInfoDeAlias(alias), classe);
    // Anything else stays as it is.
    const Ref<IMetaInfo> autre = Classe(TCommandeModification::ClasseStatique());
    EXPECT_EQ(AliasOuMetaInfo(autre.get()), autre);
    EXPECT_EQ(MetaInfoDeAlias(autre), autre);
    // A null meta-information gives null in both directions.
    EXPECT_EQ(AliasOuMetaInfo(nullptr), nullptr);
    EXPECT_EQ(MetaInfoDeAlias(nullptr), nullptr);
}

TEST_F(AliasCommande, DeclarerDeuxFoisUneClasseDeCommandeLaRelieUneFois) {
    const Ref<IMetaInfo> classe = Classe(TCommandeEssaiVide::ClasseStatique());
    // The link objects taken before a second declaration must be the same ones after it, so
    // declaring again adds no second link.
    const Ref<IAvecAliasCommande> avant = Supports<IAvecAliasCommande>(classe);
    const Ref<IAliasCommande> aliasAvant = Supports<IAliasCommande>(TCommandeEssaiVide::MetaInfoAlias());
    DeclarerCommandeModification<TCommandeEssaiVide>();
    EXPECT_EQ(Supports<IAvecAliasCommande>(classe), avant);
    EXPECT_EQ(Supports<IAliasCommande>(TCommandeEssaiVide::MetaInfoAlias()), aliasAvant);
    EXPECT_EQ(MetaInfoDeAlias(TCommandeEssaiVide::MetaInfoAlias()), classe);
}

// Two classes under one short name would both read back as the first.
TEST_F(AliasCommande, UnNomCourtPrisParUneAutreClasseEstRefuse) {
    try {
        DeclarerCommandeModification<TCommandeEssaiIntruse>();
        ADD_FAILURE() << "rien n'a été levé";
    } catch (const Exception& e) {
        // The message names the short name and, in upper case, the class already holding it.
        EXPECT_EQ(e.Message().toStdString(), "L'alias de commande XV désigne déjà la classe TCOMMANDEESSAIVIDE.");
    }
    // After the refusal the intruding class has no alias link, and the short name still leads to
    // the first class.
    EXPECT_FALSE(Supports<IAvecAliasCommande>(Classe(TCommandeEssaiIntruse::ClasseStatique())));
    EXPECT_EQ(MetaInfoDeAlias(TCommandeEssaiVide::MetaInfoAlias()), Classe(TCommandeEssaiVide::ClasseStatique()));
}

// Neither side counts the other; when one goes, the other no longer leads to it.
TEST_F(AliasCommande, QuandUnCotePartLAutreNeMeneNullePart) {
    // Made here rather than taken from the registry, so the test alone holds references to both
    // sides.
    Ref<IMetaInfo> classe(Creer<TMetaInfo>(TGUID::Depuis("{AABCA8DD-3630-47D9-828F-A06D74231C2B}"), true,
                                           QStringLiteral("Classe")));
    Ref<IMetaInfo> alias(Creer<TMetaInfo>(TGUID::Depuis("{97EB544A-9B92-42CE-BFE3-FD75F2277C6D}"), true,
                                          QStringLiteral("CL")));
    LierAliasCommande(classe.get(), alias);
    EXPECT_EQ(AliasOuMetaInfo(classe.get()), alias);
    // Dropping the last reference to the alias frees it; the class then resolves to itself and its
    // link reports no alias.
    alias = nullptr;
    EXPECT_EQ(AliasOuMetaInfo(classe.get()), classe);
    EXPECT_EQ(Supports<IAvecAliasCommande>(classe)->GetMetaInfoAlias(), nullptr);
}

TEST_F(AliasCommande, LeRegistreDonneUnLienParGuidEtVitAutantQuEux) {
    // The two IIDs serve only as distinct GUID keys.
    const TGUID a = IAvecAliasCommande::IID;
    const TGUID b = IAliasCommande::IID;
    Ref<TReferencementMutuelDInterfaces> referencement = CreerRef<TReferencementMutuelDInterfaces>();
    Ref<ILienInterfaces> lienA = referencement->Lien(a);
    Ref<ILienInterfaces> lienB = referencement->Lien(b);
    // Asking twice for the same GUID gives the same link, so two GUIDs make two links.
    EXPECT_EQ(referencement->Lien(a), lienA);
    EXPECT_EQ(referencement->GetNombreLiens(), 2);

    const Possede<TNetDonneeEssai> x(Creer<TNetDonneeEssai>(QStringLiteral("x")));
    lienA->SetInterface(static_cast<INetDonneeCommandee*>(x.get()));
    // The interface set through one link is seen from another link of the registry under that
    // GUID, and clearing it from there clears it for the first too.
    EXPECT_EQ(lienB->InterfaceDe(a), lienA->GetInterface());
    lienB->SetInterfaceDe(a, nullptr);
    EXPECT_EQ(lienA->GetInterface(), nullptr);
    EXPECT_EQ(lienA->InterfaceDe(TGUID{}), nullptr);  // no link under that GUID

    TReferencementMutuelDInterfaces* brut = referencement.get();
    // Each link holds a reference to the registry, so the registry outlives the test's own
    // reference. Releasing lienA removes its link, leaving one link and one reference, that of
    // lienB.
    referencement = nullptr;  // the links keep it
    lienA = nullptr;
    EXPECT_EQ(brut->GetNombreLiens(), 1);
    EXPECT_EQ(brut->RefCount(), 1);
    lienB = nullptr;  // the last link frees it (the sanitizers see to the rest)
}

}  // namespace
