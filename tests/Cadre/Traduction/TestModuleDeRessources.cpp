#include "Cadre/Traduction/ChangementDeLangue.h"
#include "Cadre/Traduction/DictionnaireTraductions.h"
#include "Cadre/Traduction/HooksTraduction.h"

#include "Cadre/FichiersEssai.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kModuleConstruit = QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE "/fr.rcc");

// Records what the language change tells it; refuses when asked to.
class TNotifiableEssai : public TObjetInterfacable, public virtual INotifiableChangementDeLangue {
    ORVO_CLASSE(TNotifiableEssai, TObjetInterfacable)
public:
    explicit TNotifiableEssai(bool accepter) : TObjetInterfacable(false), FAccepter(accepter) {}
    bool PreparerModule(TypeHandleModule module) override {
        FPrepare = module;
        return FAccepter;
    }
    void ModuleChange(TypeHandleModule module) override { FChange = module; }

    bool FAccepter;
    TypeHandleModule FPrepare = 0;
    TypeHandleModule FChange = 0;
};

TEST(ModuleDeRessources, EnregistrementEtRessources) {
    TypeHandleModule h;
    {
        TModuleDeRessources module(kModuleConstruit, nullptr);
        h = module.Handle(false);
        ASSERT_NE(h, 0u);
        EXPECT_EQ(module.Handle(false), h);
        EXPECT_TRUE(LireRessourceModule(h, QStringLiteral("CHAINES")).contains("cle=\"DictionnaireTraductions_RS_"));
        EXPECT_TRUE(LireRessourceModule(h, QStringLiteral("DRC")).startsWith("/*"));
        EXPECT_TRUE(LireRessourceModule(h, QStringLiteral("Absente")).isEmpty());
    }
    EXPECT_TRUE(LireRessourceModule(h, QStringLiteral("CHAINES")).isEmpty()) << "désenregistré avec l'objet";
}

TEST(ModuleDeRessources, FichierQuiNEstPasUnModule) {
    QTemporaryDir dossier;
    const QString faux = dossier.filePath(QStringLiteral("faux.rcc"));
    EcrireFichier(faux, "pas un module de ressources");
    TModuleDeRessources module(faux, nullptr);
    EXPECT_EQ(module.Handle(false), 0u);
    EXPECT_FALSE(TChangementDeLangue::ChargerModuleDeRessources(faux, nullptr));
    EXPECT_FALSE(TChangementDeLangue::ChargerModuleDeRessources(dossier.filePath(QStringLiteral("absent.rcc")), nullptr));
}

TEST(ModuleDeRessources, NotifiablesAvantEtApresLeChangement) {
    TNotifiableEssai refus(false);
    const TypeHandleModule avant = ModuleAttache();
    ASSERT_TRUE(TChangementDeLangue::EnregistrerNotifiable(&refus));
    EXPECT_FALSE(TChangementDeLangue::EnregistrerNotifiable(&refus));
    EXPECT_FALSE(TChangementDeLangue::ChargerModuleDeRessources(kModuleConstruit, nullptr));
    EXPECT_NE(refus.FPrepare, 0u);
    EXPECT_EQ(refus.FChange, 0u);
    EXPECT_EQ(ModuleAttache(), avant) << "le module refusé n'est pas attaché";
    EXPECT_TRUE(LireRessourceModule(refus.FPrepare, QStringLiteral("CHAINES")).isEmpty()) << "et il est libéré";
    ASSERT_TRUE(TChangementDeLangue::DesenregistrerNotifiable(&refus));

    TNotifiableEssai accord(true);
    ASSERT_TRUE(TChangementDeLangue::EnregistrerNotifiable(&accord));
    EXPECT_TRUE(TChangementDeLangue::ChargerModuleDeRessources(kModuleConstruit, nullptr));
    EXPECT_TRUE(TChangementDeLangue::DesenregistrerNotifiable(&accord));
    EXPECT_EQ(accord.FChange, accord.FPrepare);
    EXPECT_EQ(ModuleAttache(), accord.FChange);
    EXPECT_FALSE(LireRessourceProgramme(QStringLiteral("CHAINES")).isEmpty());
}

TEST(DictionnaireTraductions, TableDUnModule) {
    TModuleDeRessources module(kModuleConstruit, nullptr);
    const TypeHandleModule h = module.Handle(false);
    const Ref<TDictionnaireTraductions> dictionnaire = CreerRef<TDictionnaireTraductions>(h);
    EXPECT_TRUE(dictionnaire->EstCharge());
    const QString cle = QString::fromLatin1(DictionnaireTraductions_RS_InstallationIncorrecte.Identifiant);
    EXPECT_EQ(dictionnaire->Traduire(cle.toUpper()),
              QStringLiteral("Installation incorrecte : impossible de charger le module de ressources."));
    EXPECT_FALSE(dictionnaire->TraduireRessource(kIdPremiereChaine, kModuleProgramme).isEmpty());
    EXPECT_TRUE(dictionnaire->TraduireRessource(kIdPremiereChaine, h).isEmpty()) << "la paire compte";
    EXPECT_TRUE(dictionnaire->Traduire(QStringLiteral("Inconnue_RS_X")).isEmpty());

    // Without a module: nothing is loaded.
    const Ref<TDictionnaireTraductions> vide = CreerRef<TDictionnaireTraductions>(kModuleProgramme);
    EXPECT_FALSE(vide->EstCharge());
    EXPECT_FALSE(vide->PreparerModule(kModuleProgramme)) << "un module sans textes est refusé";
    EXPECT_TRUE(vide->PreparerModule(h));
    EXPECT_FALSE(vide->EstCharge()) << "pas avant le changement";
    vide->ModuleChange(h);
    EXPECT_TRUE(vide->EstCharge());
}

TEST(DictionnaireTraductions, Personnalisation) {
    struct TMajuscules : TObjetInterfacable, virtual IPersonnalisationTraductions {
        TMajuscules() : TObjetInterfacable(false) {}
        void PersonnaliserValeur(QString& valeur) override { valeur = valeur.toUpper(); }
    } majuscules;
    TModuleDeRessources module(kModuleConstruit, nullptr);
    const Ref<TDictionnaireTraductions> dictionnaire = CreerRef<TDictionnaireTraductions>(module.Handle(false));
    dictionnaire->Personnaliser(majuscules);
    EXPECT_EQ(dictionnaire->Traduire(QStringLiteral("ChangementDeLangue_RS_ConfigLngIncorrect")),
              QStringLiteral("FICHIER CONFIG.LNG INCORRECT"));
}

TEST(HooksTraduction, LeProgrammeEstPrepare) {
    EXPECT_EQ(UNatureExecutable, 1);
    EXPECT_EQ(DecisionDemarrageTraduction(UNatureExecutable), TypeDemarrageTraduction::Aucun);
    for (const quint8 nature : {2, 4, 5}) EXPECT_EQ(DecisionDemarrageTraduction(nature), TypeDemarrageTraduction::Aucun);
    for (const quint8 nature : {0, 3})
        EXPECT_EQ(DecisionDemarrageTraduction(nature), TypeDemarrageTraduction::RedirectionImpossible);
}

}  // namespace
