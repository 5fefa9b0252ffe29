// A button's modal result on the toolkit's own windows: it closes a rounded
// form or a dialog waiting modally, and their wait answers it; a button that
// cannot take the focus, or a window that does not wait, is left as it is.

#include "Ihm/Activation/Frame.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/Dialogues/BoiteDeDialogue.h"
#include "Ihm/Formes/FormArrondie.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `action` from inside the window's modal wait.
void PendantLAttente(QWidget& fenetre, std::function<void()> action) {
    QTimer::singleShot(0, &fenetre, std::move(action));
}

TEST(ResultatModal, FormeArrondie) {
    const struct {
        const char* Nom;
        int Resultat;
        bool PeutFocus;
        qint32 Attendu;
    } cas[] = {
        {"résultat donné", 7, true, 7},
        {"sans résultat: rien, puis Échap", 0, true, 2},
        {"sans focus: rien, puis Échap", 7, false, 2},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        THvFormArrondie forme;
        auto* bouton = new THvbsSkinButton(forme.Client());
        bouton->SetModalResult(c.Resultat);
        bouton->SetCanFocused(c.PeutFocus);
        bool ouverteApresClic = false;
        PendantLAttente(forme, [&] {
            bouton->CliquerBouton();
            ouverteApresClic = forme.isVisible();
            if (ouverteApresClic) QTest::keyClick(&forme, Qt::Key_Escape);
        });
        EXPECT_EQ(forme.ShowModal(), c.Attendu);
        EXPECT_EQ(ouverteApresClic, c.Attendu == 2);
        EXPECT_FALSE(forme.isVisible());
        EXPECT_FALSE(forme.EnModal());
    }
}

TEST(ResultatModal, FormeQuiNAttendPasResteOuverte) {
    THvFormArrondie forme;
    auto* bouton = new THvbsSkinButton(forme.Client());
    bouton->SetModalResult(6);
    forme.show();
    bouton->CliquerBouton();
    EXPECT_TRUE(forme.isVisible());
    EXPECT_EQ(forme.ModalResult(), 6);
    // A wait starts afresh: the result kept from before does not close it.
    PendantLAttente(forme, [&] {
        EXPECT_TRUE(forme.isVisible());
        forme.SetModalResult(4);
    });
    EXPECT_EQ(forme.ShowModal(), 4);
}

TEST(ResultatModal, FormeLibereePendantLAttente) {
    auto* forme = new THvFormArrondie;
    PendantLAttente(*forme, [forme] { delete forme; });
    EXPECT_EQ(forme->ShowModal(), 0);
}

TEST(ResultatModal, BoiteDeDialogue) {
    // A button of the content closes the dialog with its result; a button
    // of the row still answers as the row does.
    THvBoiteDeDialogueGenerale boite(nullptr, {HvBYes, HvBNo}, QStringLiteral("Question"), ClasseCadre<THvFrame>());
    auto* bouton = new THvbsSkinButton(boite.Cadre());
    bouton->SetModalResult(5);
    PendantLAttente(boite, [&] { bouton->CliquerBouton(); });
    EXPECT_EQ(boite.ShowModal(), 5);
    EXPECT_FALSE(boite.isVisible());
    PendantLAttente(boite, [&] { boite.CliquerBouton(HvBNo); });
    EXPECT_EQ(boite.ShowModal(), 7);
}

}  // namespace
