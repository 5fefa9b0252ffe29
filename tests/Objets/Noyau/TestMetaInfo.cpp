#include "Objets/Noyau/Instanciateur.h"
#include "Objets/Noyau/MetaInfo.h"
#include "Objets/Sondes.h"

#include <gtest/gtest.h>

namespace {

constexpr TGUID kInterface = TGUID::Depuis("{22222222-0000-0000-0000-000000000001}");

TEST(MetaInfo, ClassMetaInformationIsMadeOnceAndChainsToItsParent) {
    Ref<IMetaInfoClasse> parent = TSingletonMetaInfo::GetMetaInfoClasse(TSonde::ClasseStatique());
    Ref<IMetaInfoClasse> enfant = TSingletonMetaInfo::GetMetaInfoClasse(TAutreSonde::ClasseStatique());
    ASSERT_TRUE(parent && enfant);
    EXPECT_NE(parent, enfant);
    EXPECT_EQ(enfant->GetMetaInfoParent(), parent);
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoClasse(TSonde::ClasseStatique()), parent);
    EXPECT_EQ(parent->GetClasse(), TSonde::ClasseStatique());
    EXPECT_EQ(parent->GetNom(), QStringLiteral("TSONDE"));
    EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoClasse(nullptr));
    // The chain goes up to the root class.
    Ref<IMetaInfoClasse> racine = parent;
    while (racine->GetMetaInfoParent()) racine = racine->GetMetaInfoParent();
    EXPECT_EQ(racine->GetClasse(), TObject::ClasseStatique());
}

TEST(MetaInfo, NamesAreFoundWhateverTheirCase) {
    Ref<IMetaInfoClasse> meta = TSingletonMetaInfo::GetMetaInfoClasse(TSondeExtensible::ClasseStatique());
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("tsondeextensible")), Ref<IMetaInfo>(meta.get()));
    EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("TInconnue")));
}

TEST(MetaInfo, InterfaceMetaInformationByGuidNameAndAliases) {
    Ref<IMetaInfo> meta = TSingletonMetaInfo::GetMetaInfo(kInterface, QStringLiteral("IServiceEssai"),
                                                          {QStringLiteral("AliasEssai")});
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfo(kInterface, QStringLiteral("AutreNom")), meta);  // first one kept
    EXPECT_EQ(meta->GetNom(), QStringLiteral("IServiceEssai"));
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("aliasessai")), meta);
    EXPECT_EQ(TSingletonMetaInfo::GetGuidMetaInfo(meta.get()), kInterface);
    // A name shared by two meta-informations finds nothing.
    TSingletonMetaInfo::GetMetaInfo(TGUID::Depuis("{22222222-0000-0000-0000-000000000002}"),
                                    QStringLiteral("Partage"));
    TSingletonMetaInfo::GetMetaInfo(TGUID::Depuis("{22222222-0000-0000-0000-000000000003}"),
                                    QStringLiteral("PARTAGE"));
    EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("Partage")));
}

TEST(MetaInfo, ClassMetaInformationGetsAFreshGuidOnce) {
    Ref<IMetaInfoClasse> meta = TSingletonMetaInfo::GetMetaInfoClasse(TAutreSonde::ClasseStatique());
    const TGUID guid = TSingletonMetaInfo::GetGuidMetaInfo(meta.get());
    EXPECT_FALSE(guid.EstNul());
    EXPECT_EQ(TSingletonMetaInfo::GetGuidMetaInfo(meta.get()), guid);
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfo(guid, QString()), Ref<IMetaInfo>(meta.get()));
}

TEST(MetaInfo, FactoriesCreateByCaseInsensitiveName) {
    // The factory stays attached to the class for the rest of the process.
    static int detruits = 0;
    detruits = 0;
    Ref<IMetaInfoClasse> meta = TSingletonMetaInfo::GetMetaInfoClasse(TAutreSonde::ClasseStatique());
    if (!Supports<IInstanciateur>(meta)) {
        auto fabrique = [] { return static_cast<TObject*>(Creer<TAutreSonde>(true, &detruits)); };
        auto* instanciateur =
            Creer<TInstanciateurFonction<decltype(fabrique)>>(TAutreSonde::ClasseStatique(), fabrique);
        EXPECT_TRUE(meta->AjouterExtension(IInstanciateur::IID, instanciateur));
    }

    Ref<IInterface> cree;
    {
        TVerrouMetaInfo verrou;
        Ref<IInstanciateur> trouve = Supports<IInstanciateur>(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("tautresonde")));
        ASSERT_TRUE(trouve);
        cree = trouve->CreerInterface();
    }
    ASSERT_TRUE(cree);
    EXPECT_EQ(Supports<IAutreSonde>(cree)->AutreValeur(), 2);
    cree.Vider();
    EXPECT_EQ(detruits, 1);
}

}  // namespace
