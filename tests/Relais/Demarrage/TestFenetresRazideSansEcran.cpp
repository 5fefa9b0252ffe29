/*
 * Checks the headless windows: each window starts hidden and active, and follows Afficher, Activer
 * and Masquer. Freeing the connection dialog hides it and logs the call. The call log holds at
 * most kAppelsGardes entries, dropping the oldest.
 */
#include "Relais/Demarrage/FenetresRazideSansEcran.h"

#include <gtest/gtest.h>

namespace {

TEST(FenetresRazideSansEcran, EtatDesFenetres) {
    const Ref<TFenetresRazideSansEcran> fenetres = CreerRef<TFenetresRazideSansEcran>();
    for (const TypeFenetreRazide f : {FR_Principale, FR_Client, FR_DialogueConnexion}) {
        SCOPED_TRACE(int(f));
        EXPECT_FALSE(fenetres->EstVisible(f));
        EXPECT_TRUE(fenetres->EstActive(f));
        fenetres->Afficher(f);
        fenetres->Activer(f, false);
        EXPECT_TRUE(fenetres->EstVisible(f));
        EXPECT_FALSE(fenetres->EstActive(f));
        fenetres->Masquer(f);
        EXPECT_FALSE(fenetres->EstVisible(f));
    }
    // The loop's Activer(false) and Masquer leave the main window both hidden and inactive.
    EXPECT_FALSE(fenetres->EstVisible(FR_Principale) || fenetres->EstActive(FR_Principale));
    fenetres->Afficher(FR_DialogueConnexion);
    fenetres->LibererDialogueConnexion();
    EXPECT_FALSE(fenetres->EstVisible(FR_DialogueConnexion));
    EXPECT_EQ(fenetres->Appels().last(), QStringLiteral("DialogueConnexion.Liberer"));
}

TEST(FenetresRazideSansEcran, LesAppelsGardesSontBornes) {
    const Ref<TFenetresRazideSansEcran> fenetres = CreerRef<TFenetresRazideSansEcran>();
    fenetres->RestaurerApplication();
    // RestaurerApplication took the first slot; kAppelsGardes further calls push it out, so the
    // log holds only "Client.Afficher".
    for (qsizetype i = 0; i < TFenetresRazideSansEcran::kAppelsGardes; ++i) fenetres->Afficher(FR_Client);
    EXPECT_EQ(fenetres->Appels().size(), TFenetresRazideSansEcran::kAppelsGardes);
    EXPECT_EQ(fenetres->Appels().first(), QStringLiteral("Client.Afficher"));  // the oldest dropped
    fenetres->OublierAppels();
    EXPECT_TRUE(fenetres->Appels().isEmpty());
}

}  // namespace
