// The small wait window behind IProgression: values and the count down,
// the throttled refresh on a manual clock, its size, Escape and the
// interrupt button, the other windows disabled while it shows, and the
// window freed with the last reference; the nested wait indicator.

#include "Ihm/Patience/IndicateurAttente.h"
#include "Ihm/Patience/GaugeInfinie.h"
#include "Ihm/Patience/SkinPatience.h"

#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/ControlesSkin/SkinGauge.h"
#include "Ihm/BoitesMessage/ServicesInterfaceUtilisateurIhm.h"

#include "Objets/Outils/HorlogeManuelle.h"
#include "Objets/Outils/MinuteursManuels.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Windows get manual timers on a manual clock, so time moves only when the test advances it.
class Patience : public ::testing::Test {
protected:
    THorlogeManuelle FHorloge;
    TMinuteursManuels FMinuteurs{FHorloge};

    std::unique_ptr<THvSkinPatience> Fenetre(quint8 options, const QString& texte = QStringLiteral("Un instant")) {
        return std::make_unique<THvSkinPatience>(nullptr, nullptr, options, texte, FMinuteurs);
    }
    // Objects released with deferred deletion are destroyed only when their DeferredDelete events
    // are processed. Sending those events now makes a QPointer to them become null.
    static void LibererDiffere() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(Patience, DecompteEtBornes) {
    // A count down starts at the maximum of 100 and each Avancer(30) lowers it: 100, 70, 40, 10,
    // then 0, because 10 - 30 stops at the minimum.
    const auto fenetre = Fenetre(THvMerePatience::kOptionDecompte);
    EXPECT_EQ(fenetre->Valeur(), 100u);  // a count down starts at the maximum
    for (const quint32 attendue : {70u, 40u, 10u, 0u}) {
        fenetre->Avancer(30);
        EXPECT_EQ(fenetre->Valeur(), attendue);
    }
    const auto montante = Fenetre(0);
    montante->SetValeurMin(10);
    EXPECT_EQ(montante->Valeur(), 10u);
    // 10 + 0xFFFFFFFF would wrap to 9 in 32 bits. The value stops at the maximum of 100 instead.
    montante->Avancer(0xFFFFFFFFu);
    EXPECT_EQ(montante->Valeur(), 100u);
    EXPECT_EQ(montante->JaugeSkin()->Value(), 100);
}

TEST_F(Patience, RafraichissementLimite) {
    // The gauge is refreshed at t = 1000. At 1100, SetValeur(20) stays hidden. SetValeurMax forces
    // a refresh at 1100 that shows the pending 20. At 1500, 400 ms have passed, so 30 stays
    // hidden. At 1600, 500 ms have passed and 40 is shown.
    const auto fenetre = Fenetre(THvMerePatience::kOptionRafraichissementLimite);
    FHorloge.Avancer(1000);
    fenetre->SetValeur(10);
    EXPECT_EQ(fenetre->JaugeSkin()->Value(), 10);
    FHorloge.Avancer(100);
    fenetre->SetValeur(20);
    EXPECT_EQ(fenetre->JaugeSkin()->Value(), 10);  // within 500 ms
    fenetre->SetValeurMax(200);                    // always refreshed
    EXPECT_EQ(fenetre->JaugeSkin()->Value(), 20);
    EXPECT_EQ(fenetre->JaugeSkin()->MaxValue(), 200);
    FHorloge.Avancer(400);
    fenetre->SetValeur(30);
    EXPECT_EQ(fenetre->JaugeSkin()->Value(), 20);
    FHorloge.Avancer(100);
    fenetre->SetValeur(40);
    EXPECT_EQ(fenetre->JaugeSkin()->Value(), 40);
}

TEST_F(Patience, TexteDeProgression) {
    const auto fenetre = Fenetre(THvMerePatience::kOptionReste | THvMerePatience::kOptionTexteProgression);
    fenetre->SetValeur(30);
    // With kOptionReste, the text shows what remains: 100 - 30 = 70.
    EXPECT_EQ(fenetre->JaugeSkin()->ProgressText(), QStringLiteral("70"));
    EXPECT_TRUE(fenetre->JaugeSkin()->ShowProgressText());
    fenetre->SetOptions(THvMerePatience::kOptionReste | THvMerePatience::kOptionDecompte);
    fenetre->SetValeur(25);
    // With a count down, the value itself is what remains, so 25 is shown as it is.
    EXPECT_EQ(fenetre->JaugeSkin()->ProgressText(), QStringLiteral("25"));
}

TEST_F(Patience, VisibiliteEtTaille) {
    const auto fenetre = Fenetre(THvMerePatience::kOptionJaugeInfinie);
    // With the infinite gauge alone, only that gauge shows, and a short text keeps the minimum
    // size of 400 x 80.
    EXPECT_EQ(fenetre->contentsRect().size(), QSize(400, 80));  // a short text keeps the minimum
    EXPECT_FALSE(fenetre->JaugeInfinie()->isHidden());
    EXPECT_TRUE(fenetre->Jauge()->isHidden());
    EXPECT_TRUE(fenetre->Bouton()->isHidden());
    EXPECT_TRUE(fenetre->TexteInfoProgression()->isHidden());
    // Changing the options swaps the infinite gauge for the normal gauge and shows the button.
    fenetre->SetOptions(THvMerePatience::kOptionBouton | THvMerePatience::kOptionInformation);
    EXPECT_TRUE(fenetre->JaugeInfinie()->isHidden());
    EXPECT_FALSE(fenetre->Jauge()->isHidden());
    EXPECT_FALSE(fenetre->Bouton()->isHidden());
    fenetre->SetTexte(QString(120, u'x'));
    EXPECT_GT(fenetre->contentsRect().width(), 400);
    EXPECT_EQ(fenetre->contentsRect().size(), fenetre->TailleAjustee());
}

TEST_F(Patience, EchapEtInterrompre) {
    const auto fenetre = Fenetre(THvMerePatience::kOptionBouton);
    QWidget autre;
    autre.show();
    fenetre->Afficher();
    EXPECT_FALSE(autre.isEnabled());
    // Clicking interrupt only sets the flag and leaves the window shown. Escape hides it and
    // enables the other windows again.
    fenetre->BoutonInterrompre()->CliquerBouton();
    EXPECT_TRUE(fenetre->GetInterrompu());
    EXPECT_TRUE(fenetre->isVisible());
    QTest::keyClick(fenetre.get(), Qt::Key_Escape);
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_TRUE(autre.isEnabled());
}

TEST_F(Patience, LaDerniereReferenceLibereLaFenetre) {
    Ref<IProgression> progression = CreerProgression(nullptr, THvMerePatience::kOptionBouton, QStringLiteral("x"),
                                                     FMinuteurs);
    // A QPointer watches the window, so the test can tell when the window is destroyed.
    const QPointer<THvSkinPatience> fenetre = FenetreDeProgression(progression.get());
    ASSERT_TRUE(fenetre);
    progression->Afficher();
    EXPECT_TRUE(fenetre->isVisible());
    progression->SetValeur(42);
    EXPECT_EQ(fenetre->Valeur(), 42u);
    // Dropping the last reference hides the window but defers its deletion. The pointer stays
    // valid until the deferred events are processed.
    progression = nullptr;
    ASSERT_TRUE(fenetre);  // freed once its events are over
    EXPECT_FALSE(fenetre->isVisible());
    LibererDiffere();
    EXPECT_FALSE(fenetre);
}

TEST_F(Patience, IndicateurImbrique) {
    const Ref<TIndicateurAttente> indicateur = CreerRef<TIndicateurAttente>(FMinuteurs);
    // An empty text falls back to "Traitement en cours ...".
    indicateur->AfficherAttente(QString());
    const QPointer<THvSkinPatience> fenetre = indicateur->Fenetre();
    ASSERT_TRUE(fenetre);
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_EQ(fenetre->Texte()->text(), QStringLiteral("Traitement en cours ..."));
    // A nested call reuses the same window and only changes its text, raising the depth to 2.
    indicateur->AfficherAttente(QStringLiteral("Connexion"));
    EXPECT_EQ(indicateur->Fenetre(), fenetre);
    EXPECT_EQ(fenetre->Texte()->text(), QStringLiteral("Connexion"));
    // The first MasquerAttente only lowers the depth. The window hides when the depth reaches 0.
    indicateur->MasquerAttente();
    EXPECT_TRUE(fenetre->isVisible());
    indicateur->MasquerAttente();
    indicateur->MasquerAttente();  // one too many: nothing
    EXPECT_EQ(indicateur->Profondeur(), 0);
    EXPECT_FALSE(fenetre->isVisible());
    LibererDiffere();
    EXPECT_FALSE(fenetre);
}

TEST_F(Patience, AttenteDuServiceAvecFenetres) {
    const Ref<TIndicateurAttente> indicateur = CreerRef<TIndicateurAttente>(FMinuteurs);
    ASSERT_TRUE(InstallerServicesInterfaceUtilisateurIhm(indicateur, FMinuteurs, true));
    GetServicesInterfaceUtilisateur()->AfficherAttente(QStringLiteral("Connexion au serveur"));
    const QPointer<THvSkinPatience> fenetre = indicateur->Fenetre();
    // The visibility is recorded first, so the checks come after the service is uninstalled.
    const bool affichee = fenetre && fenetre->isVisible();
    GetServicesInterfaceUtilisateur()->MasquerAttente();
    DesinstallerServicesInterfaceUtilisateurIhm();
    EXPECT_TRUE(affichee);
    EXPECT_EQ(indicateur->Profondeur(), 0);
    LibererDiffere();
    EXPECT_FALSE(fenetre);
}

TEST_F(Patience, FenetresDesactiveesImbriquees) {
    const Ref<TIndicateurAttente> indicateur = CreerRef<TIndicateurAttente>(FMinuteurs);
    QWidget autre;
    autre.show();
    // Disabling is counted: two calls need two ReactiverFenetres before the other windows are
    // enabled again.
    indicateur->DesactiverAutresFenetres();
    indicateur->DesactiverAutresFenetres();
    EXPECT_FALSE(autre.isEnabled());
    indicateur->ReactiverFenetres();
    EXPECT_FALSE(autre.isEnabled());
    indicateur->ReactiverFenetres();
    EXPECT_TRUE(autre.isEnabled());
    indicateur->ReactiverFenetres();  // one too many: nothing
    EXPECT_TRUE(autre.isEnabled());
}

TEST_F(Patience, UnAppuiNImporteOuDeplaceLaFenetre) {
    const auto fenetre = Fenetre(0);
    fenetre->move(100, 100);
    fenetre->show();
    // The window must be exposed before mouse events reach it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    // Pressing at (3, 3) and releasing at (23, 13) drags by (20, 10), which moves the window from
    // (100, 100) to (120, 110).
    QTest::mousePress(fenetre.get(), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseMove(fenetre.get(), QPoint(23, 13));
    QTest::mouseRelease(fenetre.get(), Qt::LeftButton, {}, QPoint(23, 13));
    EXPECT_EQ(fenetre->pos(), QPoint(120, 110));
}
