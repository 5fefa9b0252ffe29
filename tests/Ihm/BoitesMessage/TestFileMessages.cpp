// The message boxes and their queue: an information box asked for while
// another box is open waits for it to be answered; boxes asked for without
// waiting are shown, oldest first, after the next box shown, and free
// themselves; MessageEnCours follows the boxes on screen; self-closing
// boxes close on the manual clock; each kind's look and default focus.

#include "Ihm/BoitesMessage/RepondeurBoites.h"

#include "Cadre/Utilitaires/Programme.h"
#include "Ihm/Bandeaux/PanelTitre.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/BoitesMessage/BoitesNCheckBox.h"
#include "Ihm/BoitesMessage/FileMessages.h"
#include "Objets/Outils/HorlogeManuelle.h"
#include "Objets/Outils/MinuteursManuels.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// ASSERT_NE returns from this void helper when the button is missing, so no click is attempted;
// the button's enum value is printed as an int to show which one was absent.
void Cliquer(THvCustomBoiteDeDialogue& boite, THvBDBouton bouton) {
    ASSERT_NE(boite.Bouton(bouton), nullptr) << int(bouton);
    QTest::mouseClick(boite.Bouton(bouton), Qt::LeftButton);
}

// An information box that frees itself, captioned to be told apart.
QPointer<THvCustomMessage> InformationQueue(const QString& caption) {
    // Built on the heap because a box shown without waiting frees itself once closed; the QPointer
    // handed back turns null on that deletion, so tests can check freeing without holding a
    // dangling pointer.
    auto* boite = new THvInformation();
    boite->SetCaption(caption);
    boite->Afficher(false);
    return boite;
}

// An information box asked for while a question is open must wait until the question is answered,
// then be shown and answered itself before the question's own wait returns.
TEST(FileMessages, InformationAttendueSousUneConfirmationOuverte) {
    THvConfirmation confirmation;
    confirmation.SetCaption(QStringLiteral("Question"));
    THvInformation information;
    information.SetCaption(QStringLiteral("Info"));
    QStringList ordre;
    qint32 reponseInformation = -1;
    // The responder is handed each box as it is shown, and its Journal records their captions in
    // that order, which is how the tests check display order.
    TRepondeurBoites repondeur([&](THvCustomBoiteDeDialogue& boite) {
        if (&boite == &confirmation) {
            // While the question is open, something asks for an information
            // box and waits; meanwhile the user answers the question.
            QTimer::singleShot(0, &confirmation, [&] { Cliquer(confirmation, HvBYes); });
            reponseInformation = information.Afficher(true);
            ordre << QStringLiteral("information rendue");
        } else {
            // By the time the information shows, the question has been closed by the posted click,
            // yet a box is still counted as in progress.
            EXPECT_FALSE(confirmation.isVisible());
            EXPECT_TRUE(MessageEnCours());
            Cliquer(boite, HvBFermer);
        }
    });
    const qint32 reponse = confirmation.Afficher(true);
    ordre << QStringLiteral("confirmation rendue");
    EXPECT_EQ(repondeur.Journal, (QStringList{QStringLiteral("Question"), QStringLiteral("Info")}));
    EXPECT_EQ(ordre, (QStringList{QStringLiteral("information rendue"), QStringLiteral("confirmation rendue")}));
    // The question's Yes gives 6 and the information's Fermer gives 1, as asserted here.
    EXPECT_EQ(reponse, 6);
    EXPECT_EQ(reponseInformation, 1);
    EXPECT_FALSE(MessageEnCours());
}

// Three boxes asked for without waiting sit in the queue until the next box is shown; after it
// closes they follow, oldest first, and each frees itself.
TEST(FileMessages, SansAttendreApresLaProchaineBoite) {
    bool enCoursAvant = true;
    const QPointer<THvCustomMessage> i1 = InformationQueue(QStringLiteral("I1"));
    const QPointer<THvCustomMessage> i2 = InformationQueue(QStringLiteral("I2"));
    const QPointer<THvCustomMessage> i3 = InformationQueue(QStringLiteral("I3"));
    // Queued, nothing shown yet.
    EXPECT_EQ(MessagesIhm::FileMessages().size(), 3);
    EXPECT_FALSE(i1->isVisible());
    // Read before any box is on screen: queued boxes alone do not count as a message in progress.
    enCoursAvant = MessageEnCours();

    THvConfirmation confirmation;
    confirmation.SetCaption(QStringLiteral("Question"));
    TRepondeurBoites repondeur([&](THvCustomBoiteDeDialogue& boite) {
        EXPECT_TRUE(MessageEnCours());
        // The question is answered No, giving 7, and each queued information is closed with
        // Fermer.
        Cliquer(boite, &boite == &confirmation ? HvBNo : HvBFermer);
    });
    EXPECT_EQ(confirmation.Afficher(true), 7);
    EXPECT_FALSE(enCoursAvant);
    EXPECT_EQ(repondeur.Journal, (QStringList{QStringLiteral("Question"), QStringLiteral("I1"), QStringLiteral("I2"),
                                              QStringLiteral("I3")}));
    EXPECT_TRUE(MessagesIhm::FileMessages().isEmpty());
    // Shown and closed: freed.
    EXPECT_TRUE(i1.isNull());
    EXPECT_TRUE(i2.isNull());
    EXPECT_TRUE(i3.isNull());
    EXPECT_FALSE(MessageEnCours());
}

// With two boxes already queued, a box asked for with waiting is shown only after them, so the
// journal runs I1, I2, I3.
TEST(FileMessages, DeuxSansAttendrePuisUneAvecAttente) {
    InformationQueue(QStringLiteral("I1"));
    InformationQueue(QStringLiteral("I2"));
    THvInformation troisieme;
    troisieme.SetCaption(QStringLiteral("I3"));
    TRepondeurBoites repondeur([&](THvCustomBoiteDeDialogue& boite) { Cliquer(boite, HvBFermer); });
    EXPECT_EQ(troisieme.Afficher(true), 1);
    EXPECT_EQ(repondeur.Journal,
              (QStringList{QStringLiteral("I1"), QStringLiteral("I2"), QStringLiteral("I3")}));
    EXPECT_FALSE(troisieme.isVisible());
}

TEST(FileMessages, FocusParDefautEtApparence) {
    THvConfirmation confirmation(nullptr, {HvBYes, HvBNo, HvBCancel});
    THvInformation information;
    QWidget* focusConfirmation = nullptr;
    QWidget* focusInformation = nullptr;
    TRepondeurBoites repondeur([&](THvCustomBoiteDeDialogue& boite) {
        (&boite == &confirmation ? focusConfirmation : focusInformation) = boite.focusWidget();
        boite.Echapper();
    });
    confirmation.Afficher(true);
    information.Afficher(true);
    EXPECT_EQ(focusConfirmation, confirmation.Bouton(HvBYes));
    EXPECT_EQ(focusInformation, information.Bouton(HvBFermer));

    // The kinds' bands and the queue flag.
    EXPECT_EQ(information.BandeauTitre()->Color(), THvCustomMessage::kCouleurInformation);
    EXPECT_EQ(confirmation.BandeauTitre()->Color(), THvCustomMessage::kCouleurConfirmation);
    // Built with the caption given here, to check its band colour and its queue flag.
    THvMrFiche fiche(nullptr, QStringLiteral("Aide"));
    EXPECT_EQ(fiche.BandeauTitre()->Color(), THvCustomMessage::kCouleurMrFiche);
    // Only the information kind goes through the queue; the confirmation and the fiche do not.
    EXPECT_TRUE(information.EnFile());
    EXPECT_FALSE(confirmation.EnFile());
    EXPECT_FALSE(fiche.EnFile());
    EXPECT_EQ(information.Boutons(), THvBDBoutons{HvBFermer});
    // A default confirmation offers Yes and No; the one above has Cancel only because its buttons
    // were passed explicitly.
    EXPECT_EQ(THvConfirmation().Boutons(), (THvBDBoutons{HvBYes, HvBNo}));
    // The content is white, rounded like the form, inset by 6.
    EXPECT_EQ(information.ClientWidth(), information.PanneauContenu()->width() - 12);
}

TEST(FileMessages, TitresSansIdentiteDeLApplication) {
    EXPECT_EQ(TitreInformation(), QStringLiteral("Information - ") + NomProgrammeSansExtension());
    EXPECT_EQ(TitreConfirmation(), QStringLiteral("Confirmation - ") + NomProgrammeSansExtension());
    EXPECT_EQ(THvInformation().Caption(), TitreInformation());
    // The check-box variant's title is the kind's word alone, without the program name.
    EXPECT_EQ(TitreNCheckBox(QStringLiteral("Information")), QStringLiteral("Information"));
}

TEST(FileMessages, ImagesManquantesSansEchec) {
    // Whatever the language module holds, every kind is built (a question
    // must still be asked), at worst without its picture.
    EXPECT_NO_THROW(THvConfirmation());
    EXPECT_NO_THROW(THvInformation());
    EXPECT_NO_THROW(THvMrFiche(nullptr, QStringLiteral("Aide")));
}

// FMinuteurs is built from FHorloge, so FHorloge must stay declared first: members are initialised
// in declaration order.
class BoitesADelai : public ::testing::Test {
protected:
    THorlogeManuelle FHorloge;
    TMinuteursManuels FMinuteurs{FHorloge};
};

// With a 5000 ms delay the box is still open at 4999 and closes at exactly 5000, ending with
// result 1.
TEST_F(BoitesADelai, SeFermeQuandLHorlogePasseLeDelai) {
    THvInformationNCheckBoxAvecDelai boite(FMinuteurs);
    boite.SetDelai(5000);
    bool ouverteA4999 = false;
    TRepondeurBoites repondeur([&](THvCustomBoiteDeDialogue&) {
        // The clock is advanced from the responder, so time passes while the box is in its modal
        // wait.
        FMinuteurs.Avancer(4999);
        ouverteA4999 = boite.isVisible();
        FMinuteurs.Avancer(1);
    });
    boite.Afficher(true);
    EXPECT_TRUE(ouverteA4999);
    EXPECT_FALSE(boite.isVisible());
    EXPECT_EQ(boite.ModalResult(), 1);
    // The timer goes on; the delay is kept.
    EXPECT_EQ(boite.GetDelai(), 5000);
}

// A timed box asked for without waiting expires while still queued, which only sets its result;
// once shown it stays open past that first expiry and closes at the next one after display, then
// frees itself.
TEST_F(BoitesADelai, EnFileSeFermeAPremiereEcheanceApresAffichage) {
    auto* information = new THvInformationNCheckBoxAvecDelai(FMinuteurs);
    information->SetCaption(QStringLiteral("Info"));
    information->SetDelai(5000);
    // garde becomes null when the queued box deletes itself, which the last check relies on.
    const QPointer<THvCustomMessage> garde(information);
    information->Afficher(false);
    THvConfirmation confirmation;
    confirmation.SetCaption(QStringLiteral("Question"));
    bool ouverteApresPremiereEcheance = false;
    TRepondeurBoites repondeur([&](THvCustomBoiteDeDialogue& boite) {
        if (&boite == &confirmation) {
            // It expires while still queued: only its result is set.
            FMinuteurs.Avancer(5000);
            Cliquer(confirmation, HvBYes);
            return;
        }
        ouverteApresPremiereEcheance = boite.isVisible();
        FMinuteurs.Avancer(5000);
    });
    confirmation.Afficher(true);
    EXPECT_EQ(repondeur.Journal, (QStringList{QStringLiteral("Question"), QStringLiteral("Info")}));
    EXPECT_TRUE(ouverteApresPremiereEcheance);
    EXPECT_TRUE(garde.isNull());
}

// A zero delay is the default and keeps no active timer; setting 5000 starts one and setting 0
// again releases it, as NombreActifs counts.
TEST_F(BoitesADelai, DelaiNulLibereLeMinuteur) {
    THvConfirmationNCheckBoxAvecDelai boite(FMinuteurs);
    EXPECT_EQ(boite.GetDelai(), 0);
    boite.SetDelai(5000);
    EXPECT_EQ(boite.GetDelai(), 5000);
    EXPECT_EQ(FMinuteurs.NombreActifs(), 1);
    boite.SetDelai(0);
    EXPECT_EQ(boite.GetDelai(), 0);
    EXPECT_EQ(FMinuteurs.NombreActifs(), 0);
}

}  // namespace
