/*
 * Checks the user-interface services that stand in when there is no display. Timed messages last
 * exactly their delay on a manual clock. Messages, message boxes and update offers go to the
 * registered event journals instead of being shown. Message boxes answer at once as if not shown,
 * and update offers are declined without downloading. TServiceEnPlace registers a service for the
 * length of a scope. TJournaux is registered that way so that each test can read the journal lines
 * it caused.
 */
#include "Objets/Outils/HorlogeManuelle.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Services/BoitesMessage.h"
#include "Objets/Services/JournauxEvenements.h"
#include "Objets/Services/SansEcran.h"
#include "ServiceEnPlace.h"

#include <gtest/gtest.h>

namespace {

// Records each journal event as "category | priority | title | text" and ignores the trailing
// number.
class TJournaux : public TObjetInterfacable, public virtual IJournauxEvenements {
    ORVO_CLASSE(TJournaux, TObjetInterfacable)
public:
    TJournaux() : TObjetInterfacable(true) {}
    QStringList Evenements;
    void AjouterEvenement(const QString& c, const QString& p, const QString& i, const QString& d, quint32) override {
        Evenements << QStringList{c, p, i, d}.join(QStringLiteral(" | "));
    }

protected:
    // Answers IJournauxEvenements itself, then falls back to the base class's lookup.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IJournauxEvenements>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

TEST(ServicesInterfaceUtilisateur, HeadlessMessagesAreJournalledAndLastTheirDelay) {
    const Ref<TJournaux> journaux = CreerRef<TJournaux>();
    const TServiceEnPlace journauxEnPlace(IJournauxEvenements::IID, journaux.get());
    THorlogeManuelle horloge;
    // The service reads time from the manual clock, so the delay only passes when the test
    // advances it.
    const Ref<TServicesInterfaceUtilisateurSansEcran> ui = CreerRef<TServicesInterfaceUtilisateurSansEcran>(horloge);
    EXPECT_FALSE(ui->MessageEnCours());
    ui->AfficherMessageAvecDelai(QStringLiteral("Connexion impossible"), QString(), 5000, 8, 0);
    EXPECT_TRUE(ui->MessageEnCours());
    // 4999 ms later the message is still in progress; one more millisecond reaches the 5000 ms
    // delay and ends it.
    horloge.Avancer(4999);
    EXPECT_TRUE(ui->MessageEnCours());
    horloge.Avancer(1);
    EXPECT_FALSE(ui->MessageEnCours());
    // The empty title leaves two spaces between its separators.
    EXPECT_EQ(journaux->Evenements, QStringList{QStringLiteral("Message | Informations |  | Connexion impossible")});
}

TEST(ServicesInterfaceUtilisateur, TheHeadlessServiceStandsInWhenNoneIsRegistered) {
    // With nothing registered, a headless service is still returned, and the wait calls on it must
    // not fail.
    const Ref<IServicesInterfaceUtilisateur> ui = GetServicesInterfaceUtilisateur();
    ASSERT_TRUE(ui);
    ui->AfficherAttente(QStringLiteral("Patientez"));
    ui->MasquerAttente();
}

// Without a display nothing is modal: the message function returns at once
// with the answer of a box not shown, and the box is journalled.
TEST(ServicesInterfaceUtilisateur, WithoutDisplayTheMessageBoxJournalsAndAnswersAsNotShown) {
    const Ref<TJournaux> journaux = CreerRef<TJournaux>();
    const TServiceEnPlace journauxEnPlace(IJournauxEvenements::IID, journaux.get());
    const struct {
        quint32 Type;
        qint32 Reponse;
        const char* Priorite;
    } cas[] = {{BM_Information, kReponseOui, "Informations"},
               {BM_Confirmation, kReponseOui, "Informations"},
               {BM_Titre, kReponseOui, "Informations"},
               {BM_Erreur, kReponseValider, "Anomalie"},
               {BM_Aide, kReponseValider, "Informations"},
               {5, kReponseOui, "Informations"},
               {255, kReponseOui, "Informations"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Type);
        journaux->Evenements.clear();
        EXPECT_EQ(AfficherMessage(QStringLiteral("Texte"), QStringLiteral("Titre"), c.Type, kBoutonsValiderAnnuler),
                  c.Reponse);
        EXPECT_EQ(journaux->Evenements,
                  QStringList{QStringLiteral("Divers | %1 | Titre | Texte").arg(QString::fromLatin1(c.Priorite))});
    }
}

TEST(ServicesInterfaceUtilisateur, TheRegisteredServiceReceivesBothMessageFunctions) {
    THorlogeManuelle horloge;
    const Ref<TServicesInterfaceUtilisateurSansEcran> ui = CreerRef<TServicesInterfaceUtilisateurSansEcran>(horloge);
    // While registered, the headless service itself receives the message functions and keeps a
    // record of them instead of journalling.
    TServiceEnPlace uiEnPlace(IServicesInterfaceUtilisateur::IID, static_cast<IServicesInterfaceUtilisateur*>(ui.get()));
    EXPECT_EQ(AfficherMessage(true, QStringLiteral("Échec"), QString(), BM_Erreur, kBoutonFermer), kReponseValider);
    // Not shown: nothing is recorded, the answer is that of a box not shown.
    EXPECT_EQ(AfficherMessage(false, QStringLiteral("Caché"), QString(), BM_Information, kBoutonFermer), kReponseOui);
    AfficherMessageAvecDelai(QStringLiteral("Bientôt fermé"), QString(), 100, BM_Information, kBoutonFermer, false);
    // Unregistering first lets the checks read the calls already recorded on the object, which is
    // still held by ui.
    uiEnPlace.Retirer();
    ASSERT_EQ(ui->Boites().size(), 1);
    EXPECT_EQ(ui->Boites()[0].Texte, QStringLiteral("Échec"));
    EXPECT_EQ(ui->Boites()[0].Type, 3u);
    EXPECT_EQ(ui->Boites()[0].Boutons, quint32(kBoutonFermer));
    EXPECT_EQ(ui->DernierMessage(), QStringLiteral("Bientôt fermé"));
    // The clock never moved, so the 100 ms delayed message is still in progress.
    EXPECT_TRUE(ui->MessageEnCours());
    EXPECT_EQ(ui->Appels(),
              (QStringList{QStringLiteral("Message(3, 8) : Échec"), QStringLiteral("MessageAvecDelai(100) : Bientôt fermé")}));
}

// No installer is downloaded or started without a user: an offer is
// journalled and declined.
TEST(InterfaceMiseAJourSansEcran, OffersAreJournalledAndDeclined) {
    const Ref<TJournaux> journaux = CreerRef<TJournaux>();
    const TServiceEnPlace journauxEnPlace(IJournauxEvenements::IID, journaux.get());
    // Obtained with nothing registered by the test, so the headless update interface answers.
    const Ref<IInterfaceMiseAJour> maj = GetInterfaceMiseAJour();
    TypeOffreMiseAJour offre;
    offre.Url = QStringLiteral("https://h/Setup.exe");
    offre.Date = QStringLiteral("01/09/2027");
    struct : ITelechargementMaj {
        bool Telecharger() override {
            ++Appels;
            return true;
        }
        void Annuler() override {}
        int Appels = 0;
    } telechargement;
    // Declining returns false and never calls Telecharger, so no installer is fetched. The offer's
    // URL and date end up in the journal text.
    EXPECT_FALSE(maj->ProposerMiseAJour(offre, QStringLiteral("Nouvelle version"), telechargement));
    EXPECT_EQ(telechargement.Appels, 0) << "nothing downloaded";
    maj->AfficherAJour(QStringLiteral("À jour"));
    EXPECT_EQ(journaux->Evenements,
              (QStringList{QStringLiteral("Mise à jour | Informations | Nouvelle version | https://h/Setup.exe (01/09/2027)"),
                           QStringLiteral("Mise à jour | Informations | Mise à jour automatique | À jour")}));
}

}  // namespace
