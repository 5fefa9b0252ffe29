/*
 * Tests the meta-information singleton. It covers per-class records made once and chained to their
 * parent's record, case-insensitive lookup by name and alias, interface records keyed by GUID,
 * GUIDs given to class records on demand, and factories (IInstanciateur) attached to class records
 * as extensions. Records live for the whole process, so a factory attached in one test persists.
 * One test therefore checks for an existing factory before adding one, and another uses a class
 * that no other test touches.
 */
#include "Objets/Noyau/Instanciateur.h"
#include "Objets/Noyau/MetaInfo.h"
#include "Objets/Sondes.h"

#include <gtest/gtest.h>

namespace {

// GUID of an interface record created on the fly by GetMetaInfo; it is not the IID of any declared
// interface.
constexpr TGUID kInterface = TGUID::Depuis("{22222222-0000-0000-0000-000000000001}");

// Repeated requests for one class return the same record, a null class yields nil, and each record
// links to the record of its parent class.
TEST(MetaInfo, ClassMetaInformationIsMadeOnceAndChainsToItsParent) {
    Ref<IMetaInfoClasse> parent = TSingletonMetaInfo::GetMetaInfoClasse(TSonde::ClasseStatique());
    Ref<IMetaInfoClasse> enfant = TSingletonMetaInfo::GetMetaInfoClasse(TAutreSonde::ClasseStatique());
    ASSERT_TRUE(parent && enfant);
    EXPECT_NE(parent, enfant);
    EXPECT_EQ(enfant->GetMetaInfoParent(), parent);
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoClasse(TSonde::ClasseStatique()), parent);
    EXPECT_EQ(parent->GetClasse(), TSonde::ClasseStatique());
    // A class record's name is stored upper-cased, so TSonde gives "TSONDE".
    EXPECT_EQ(parent->GetNom(), QStringLiteral("TSONDE"));
    EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoClasse(nullptr));
    // The chain goes up to the root class.
    Ref<IMetaInfoClasse> racine = parent;
    while (racine->GetMetaInfoParent()) racine = racine->GetMetaInfoParent();
    EXPECT_EQ(racine->GetClasse(), TObject::ClasseStatique());
}

// Lookup ignores case: "tsondeextensible" finds the record stored as "TSONDEEXTENSIBLE". An
// unknown name gives nil.
TEST(MetaInfo, NamesAreFoundWhateverTheirCase) {
    Ref<IMetaInfoClasse> meta = TSingletonMetaInfo::GetMetaInfoClasse(TSondeExtensible::ClasseStatique());
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("tsondeextensible")), Ref<IMetaInfo>(meta.get()));
    EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("TInconnue")));
}

// The first call creates the record with its name and alias. A later call with the same GUID
// returns that record and ignores the new name, and the alias is found case-insensitively too.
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
    // "Partage" and "PARTAGE" collide under case-insensitive lookup, and the ambiguous name
    // returns nil rather than either record.
    TSingletonMetaInfo::GetMetaInfo(TGUID::Depuis("{22222222-0000-0000-0000-000000000003}"),
                                    QStringLiteral("PARTAGE"));
    EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("Partage")));
}

// The first GetGuidMetaInfo call gives the class record a non-null GUID, later calls return that
// same GUID, and GetMetaInfo with it and an empty name finds the class record.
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
    // The counter is static so the factory lambda can reach it without a capture, and it outlives
    // the test because the factory does. It is reset on every run.
    detruits = 0;
    Ref<IMetaInfoClasse> meta = TSingletonMetaInfo::GetMetaInfoClasse(TAutreSonde::ClasseStatique());
    // When a factory is already attached from an earlier run, adding a second under
    // IInstanciateur's IID would be refused for a taken GUID.
    if (!Supports<IInstanciateur>(meta)) {
        auto fabrique = [] { return static_cast<TObject*>(Creer<TAutreSonde>(true, &detruits)); };
        auto* instanciateur =
            Creer<TInstanciateurFonction<decltype(fabrique)>>(TAutreSonde::ClasseStatique(), fabrique);
        EXPECT_TRUE(meta->AjouterExtension(IInstanciateur::IID, instanciateur));
    }

    Ref<IInterface> cree;
    {
        // The lock is held across both the name lookup and the creation through the factory it
        // finds.
        TVerrouMetaInfo verrou;
        Ref<IInstanciateur> trouve = Supports<IInstanciateur>(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("tautresonde")));
        ASSERT_TRUE(trouve);
        // The factory builds a free-at-zero TAutreSonde. It returns the probe as an IInterface,
        // and its AutreValeur of 2 identifies it.
        cree = trouve->CreerInterface();
    }
    ASSERT_TRUE(cree);
    EXPECT_EQ(Supports<IAutreSonde>(cree)->AutreValeur(), 2);
    cree.Vider();
    // cree held the only reference, so emptying it destroys the probe, which detruits records.
    EXPECT_EQ(detruits, 1);
}

// A class that gets its factory in the test below, and a plain one.
class TSondeFabriquee : public TSonde {
    ORVO_CLASSE(TSondeFabriquee, TSonde)

public:
    using TSonde::TSonde;
};

class TObjetSimple : public TObject {
    ORVO_CLASSE(TObjetSimple, TObject)
};

// A class record exists once requested but counts as declared only after an IInstanciateur
// extension is attached to it. A class whose record was never requested has none to find by name.
TEST(MetaInfo, AClassIsDeclaredOnceItsFactoryIsAttached) {
    const TClass classe = TSondeFabriquee::ClasseStatique();
    Ref<IMetaInfoClasse> meta = TSingletonMetaInfo::GetMetaInfoClasse(classe);
    EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoClasseDeclaree(classe));
    EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoClasseDeclaree(TObjetSimple::ClasseStatique()));
    EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("TObjetSimple")));  // nothing created

    auto fabrique = [] { return static_cast<TObject*>(Creer<TSondeFabriquee>(true, nullptr)); };
    auto* instanciateur = Creer<TInstanciateurFonction<decltype(fabrique)>>(classe, fabrique);
    // Attaching the factory is what declares the class. The record then shows in the declared
    // list, and querying it for IInstanciateur yields this very factory.
    ASSERT_TRUE(meta->AjouterExtension(IInstanciateur::IID, instanciateur));
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoClasseDeclaree(classe), meta);
    EXPECT_TRUE(TSingletonMetaInfo::GetMetaInfoClassesDeclarees().contains(meta));
    EXPECT_EQ(Supports<IInstanciateur>(meta).get(), static_cast<IInstanciateur*>(instanciateur));
    // Its name is kept ready for the wire.
    EXPECT_EQ(meta->GetNomUtf8(), QByteArrayLiteral("TSONDEFABRIQUEE"));
}

// Interface names keep their case and accents; GetNomUtf8 gives exactly the UTF-8 bytes of the
// name as given.
TEST(MetaInfo, InterfaceNamesAreKeptInUtf8) {
    Ref<IMetaInfo> meta = TSingletonMetaInfo::GetMetaInfo(TGUID::Depuis("{22222222-0000-0000-0000-000000000004}"),
                                                          QStringLiteral("IÉtéEssai"));
    EXPECT_EQ(meta->GetNomUtf8(), QStringLiteral("IÉtéEssai").toUtf8());
}

// A factory hands back its instance as its IInterface; nil for a plain object.
TEST(MetaInfo, FactoriesHandBackTheInstanceWithItsInterface) {
    // The probe is not freed at zero, so the Possede below owns it. TObjetSimple is a plain
    // TObject with no IInterface.
    auto sonde = [] { return static_cast<TObject*>(Creer<TSonde>(false, nullptr)); };
    auto simple = [] { return static_cast<TObject*>(new TObjetSimple); };
    Ref<IInstanciateur> deSonde(Creer<TInstanciateurFonction<decltype(sonde)>>(TSonde::ClasseStatique(), sonde));
    Ref<IInstanciateur> deSimple(
        Creer<TInstanciateurFonction<decltype(simple)>>(TObjetSimple::ClasseStatique(), simple));

    // CreerInstanceEtInterface returns the raw instance for the caller to own, plus that same
    // object seen as an IInterface.
    const TInstanceEtInterface instanceSonde = deSonde->CreerInstanceEtInterface();
    Possede<TObject> possedeSonde(instanceSonde.Instance);
    ASSERT_TRUE(possedeSonde);
    EXPECT_EQ(instanceSonde.Interface, dynamic_cast<IInterface*>(possedeSonde.get()));
    EXPECT_NE(instanceSonde.Interface, nullptr);

    const TInstanceEtInterface instanceSimple = deSimple->CreerInstanceEtInterface();
    Possede<TObject> possedeSimple(instanceSimple.Instance);
    ASSERT_TRUE(possedeSimple);
    // A plain object is still created; only its Interface pointer is null.
    EXPECT_EQ(instanceSimple.Interface, nullptr);
}

}  // namespace
