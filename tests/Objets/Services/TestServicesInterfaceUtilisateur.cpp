/*
 * Tests the user-interface services that run without a screen. A journal that records each event
 * as text is registered as the IJournauxEvenements extension before the service is built. This
 * lets the first test check two things for a message: how long it lasts on the manual clock, and
 * the one line it writes to the journal. The second test asks for the services with nothing
 * registered and expects a headless service that accepts wait calls.
 */
#include "Objets/Outils/HorlogeManuelle.h"
#include "Objets/Services/JournauxEvenements.h"
#include "Objets/Services/ServicesInterfaceUtilisateur.h"

#include <gtest/gtest.h>

namespace {

// Records each event as its four texts joined by " | " and ignores the numeric argument, so a test
// can compare whole lines.
class TJournaux : public TObjetInterfacable, public virtual IJournauxEvenements {
    ORVO_CLASSE(TJournaux, TObjetInterfacable)
public:
    TJournaux() : TObjetInterfacable(true) {}
    QStringList Evenements;
    void AjouterEvenement(const QString& c, const QString& p, const QString& i, const QString& d, quint32) override {
        Evenements << QStringList{c, p, i, d}.join(QStringLiteral(" | "));
    }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IJournauxEvenements>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

TEST(ServicesInterfaceUtilisateur, HeadlessMessagesAreJournalledAndLastTheirDelay) {
    const Ref<TJournaux> journaux = CreerRef<TJournaux>();
    // Registered before the service is created so that the message below is journalled here.
    TSingletonDictionnaireExtensions::AjouterExtension(IJournauxEvenements::IID, journaux.get());
    THorlogeManuelle horloge;
    const Ref<TServicesInterfaceUtilisateurSansEcran> ui = CreerRef<TServicesInterfaceUtilisateurSansEcran>(horloge);
    EXPECT_FALSE(ui->MessageEnCours());
    ui->AfficherMessageAvecDelai(QStringLiteral("Connexion impossible"), QString(), 5000, 8, 0);
    EXPECT_TRUE(ui->MessageEnCours());
    // After 4999 of the 5000 ms the message still shows; the last millisecond ends it, so the
    // delay runs its full length.
    horloge.Avancer(4999);
    EXPECT_TRUE(ui->MessageEnCours());
    horloge.Avancer(1);
    EXPECT_FALSE(ui->MessageEnCours());
    // The third field is empty in this call.
    EXPECT_EQ(journaux->Evenements, QStringList{QStringLiteral("Message | Informations |  | Connexion impossible")});
    // Unregistering keeps later tests from writing into this journal.
    TSingletonDictionnaireExtensions::SupprimerExtension(IJournauxEvenements::IID);
}

TEST(ServicesInterfaceUtilisateur, TheHeadlessServiceStandsInWhenNoneIsRegistered) {
    const Ref<IServicesInterfaceUtilisateur> ui = GetServicesInterfaceUtilisateur();
    ASSERT_TRUE(ui);
    ui->AfficherAttente(QStringLiteral("Patientez"));
    ui->MasquerAttente();
}

}  // namespace
