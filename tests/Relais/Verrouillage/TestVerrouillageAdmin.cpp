// The administrator lock over a clock the test moves: closed by inactivity
// or by hand, each change told once, its watcher stopped while it is closed.

#include "EssaiVerrouillage.h"

namespace {

struct VerrouillageAdmin : EssaiVerrouillage {
    Ref<TVerrouillageAdmin> Creer(bool surveillance, Ref<IPersistanceParametresApplicatif> parametres = nullptr) {
        SuivreChangements();
        return CreerRef<TVerrouillageAdmin>(true, surveillance, std::move(parametres), Evenements, Minuteurs,
                                            ApplicationActive());
    }
};

TEST_F(VerrouillageAdmin, SeFermeApresLeDelaiSansQueLaFenetreSeMontre) {
    const Ref<TVerrouillageAdmin> verrou = Creer(true);
    EXPECT_FALSE(verrou->EstVerrouille());
    ASSERT_TRUE(verrou->Controleur());
    EXPECT_TRUE(verrou->Controleur()->EstActif());  // armed at creation
    Minuteurs.Avancer(180 * kSeconde - 1);
    EXPECT_FALSE(verrou->EstVerrouille());
    Minuteurs.Avancer(1);
    EXPECT_TRUE(verrou->EstVerrouille());
    EXPECT_EQ(Changements, 1);
    EXPECT_FALSE(verrou->Controleur()->EstActif());
}

TEST_F(VerrouillageAdmin, ChaqueChangementEstNotifieUneFois) {
    const Ref<TVerrouillageAdmin> verrou = Creer(true);
    struct Cas {
        bool Verrouille;
        int Changements;
        bool Surveille;
    };
    const Cas cas[] = {
        {true, 1, false},   // locking stops the watcher
        {true, 1, false},   // already locked: nothing
        {false, 2, true},   // opening starts it
        {false, 2, true},
        {true, 3, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Changements);
        verrou->SetVerrouille(c.Verrouille);
        EXPECT_EQ(verrou->EstVerrouille(), c.Verrouille);
        EXPECT_EQ(Changements, c.Changements);
        EXPECT_EQ(verrou->Controleur()->EstActif(), c.Surveille);
    }
    // Closed, inactivity does not act again.
    Minuteurs.Avancer(3600 * kSeconde);
    EXPECT_EQ(Changements, 3);
}

TEST_F(VerrouillageAdmin, ChangerLeDelaiRearmeLaSurveillance) {
    const Ref<TVerrouillageAdmin> verrou = Creer(true, Parametres());
    verrou->SetSurveillanceActive(false);  // the main window hidden
    EXPECT_FALSE(verrou->Controleur()->EstActif());
    Minuteurs.Avancer(3600 * kSeconde);
    EXPECT_FALSE(verrou->EstVerrouille());

    verrou->SetDelai(300);
    EXPECT_EQ(verrou->GetDelai(), 300u);
    EXPECT_TRUE(verrou->Controleur()->EstActif());
    Minuteurs.Avancer(300 * kSeconde);
    EXPECT_TRUE(verrou->EstVerrouille());

    // Closed, a new delay waits for the lock to open.
    verrou->SetDelai(600);
    EXPECT_FALSE(verrou->Controleur()->EstActif());
    verrou->SetSurveillanceActive(true);
    EXPECT_FALSE(verrou->Controleur()->EstActif());
    verrou->SetVerrouille(false);
    Minuteurs.Avancer(600 * kSeconde - 1);
    EXPECT_FALSE(verrou->EstVerrouille());
    Minuteurs.Avancer(1);
    EXPECT_TRUE(verrou->EstVerrouille());

    // The delay was stored; a delay of 0 never closes it by itself.
    EXPECT_EQ(Creer(true, Parametres())->GetDelai(), 600u);
    verrou->SetVerrouille(false);
    verrou->SetDelai(0);
    Minuteurs.Avancer(24 * 3600 * kSeconde);
    EXPECT_FALSE(verrou->EstVerrouille());
}

TEST_F(VerrouillageAdmin, MenuDesDelais) {
    const auto entrees = [](quint32 coche) {
        QList<TypeEntreeMenuDelai> liste;
        for (const auto& [delai, libelle] : {std::pair{180u, "3 min"}, {300u, "5 min"}, {600u, "10 min"},
                                             {1200u, "20 min"}, {1800u, "30 min"}, {3600u, "60 min"}})
            liste.append({delai, QString::fromLatin1(libelle), delai == coche});
        return liste;
    };
    const Ref<TVerrouillageAdmin> verrou = Creer(true, Parametres());
    EXPECT_EQ(verrou->EntreesMenuDelais(), entrees(180));
    verrou->ChoisirDelai(1200);
    EXPECT_EQ(verrou->GetDelai(), 1200u);
    EXPECT_EQ(verrou->EntreesMenuDelais(), entrees(1200));
    verrou->SetDelai(240);  // not offered: nothing marked
    EXPECT_EQ(verrou->EntreesMenuDelais(), entrees(0));
}

TEST_F(VerrouillageAdmin, SansSurveillance) {
    const Ref<TVerrouillageAdmin> verrou = Creer(false, Parametres());
    EXPECT_EQ(verrou->Controleur(), nullptr);
    EXPECT_EQ(verrou->GetDelai(), 0u);
    verrou->SetDelai(300);
    verrou->SetSurveillanceActive(true);
    EXPECT_EQ(verrou->GetDelai(), 0u);
    EXPECT_TRUE(verrou->EntreesMenuDelais().isEmpty());
    Minuteurs.Avancer(3600 * kSeconde);
    EXPECT_FALSE(verrou->EstVerrouille());
    verrou->SetVerrouille(true);
    EXPECT_TRUE(verrou->EstVerrouille());
    EXPECT_EQ(Changements, 1);
}

TEST_F(VerrouillageAdmin, AspectDuBouton) {
    const Ref<TVerrouillageAdmin> verrou = Creer(true);
    const TypeAspectBoutonVerrou ouvert{QStringLiteral("VerrouillerApplication"),
                                        QStringLiteral("Verrouiller l'accès à l'application")};
    const TypeAspectBoutonVerrou ferme{QStringLiteral("VerrouillerApplicationDeverrouiller"),
                                       QStringLiteral("Déverrouiller l'accès à l'application")};
    EXPECT_EQ(verrou->AspectBoutonVerrou(), ouvert);
    verrou->SetVerrouille(true);
    EXPECT_EQ(verrou->AspectBoutonVerrou(), ferme);
}

TEST_F(VerrouillageAdmin, DetruitIlNEcoutePlusLInactivite) {
    {
        const Ref<TVerrouillageAdmin> verrou = Creer(true);
    }
    EXPECT_EQ(Evenements.Event<TNotificationVerrouillageIU>().Count(), 0);
    Evenements.Event<TNotificationVerrouillageIU>().Invoquer();  // nothing left to call
}

}  // namespace
