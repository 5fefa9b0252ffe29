// The blocking inputs: how each key and leaving the editor end them, the
// integer input's reports, and what happens around a running input (a
// second input, an exception, the control freed, an end asked from
// outside).

#include "EssaiSaisies.h"

#include "HarnaisIhm/ExceptionsRecues.h"
#include "Ihm/Editeurs/Saisies.h"

#include <stdexcept>

namespace {

using SaisieChaine = EssaiSaisies;
using SaisieEntier = EssaiSaisies;
using AutourDUneSaisie = EssaiSaisies;

// A widget whose event handler throws on QEvent::User and passes every other event to QWidget,
// used to raise an exception in the middle of an input.
class TEditeurQuiLeve : public QWidget {
protected:
    bool event(QEvent* evenement) override {
        if (evenement->type() == QEvent::User) throw std::runtime_error("panne");
        return QWidget::event(evenement);
    }
};

// Texte is both the start text given to SaisirChaine and the text it returns; Valide and Touche
// start at false and tvAucune.
struct TResultatChaine {
    bool Valide = false;
    QString Texte;
    TypeToucheDeValidation Touche = tvAucune;
};

}  // namespace

TEST_F(SaisieChaine, FinParToucheOuSortie) {
    const struct {
        const char* nom;
        bool requis;
        const char* frappe;  // typed over the selected "Avant"
        // Ends the input: acts on the editor, or moves the focus to the second field so the editor
        // is left.
        std::function<void(QLineEdit&, QLineEdit& autre)> fin;
        bool valide;
        const char* texte;
        TypeToucheDeValidation touche;
    } cas[] = {
        {"Entrée", false, "Suite", [](QLineEdit& e, QLineEdit&) { QTest::keyClick(&e, Qt::Key_Return); }, true,
         "Suite", tvRetour},
        {"Échap", false, "Suite", [](QLineEdit& e, QLineEdit&) { QTest::keyClick(&e, Qt::Key_Escape); }, false,
         "Avant", tvAucune},
        {"sortie du champ", false, "Suite", [](QLineEdit&, QLineEdit& autre) { autre.setFocus(); }, true, "Suite",
         tvAucune},
        {"Tab refusé: quitte le champ", false, "Suite", [](QLineEdit& e, QLineEdit&) { QTest::keyClick(&e, Qt::Key_Tab); },
         true, "Suite", tvAucune},
        {"requis vide, Entrée puis Échap", true, "",
         [](QLineEdit& e, QLineEdit&) {
             QTest::keyClick(&e, Qt::Key_Return);  // nothing: the input goes on
             EXPECT_EQ(FinSaisie(), 0);
             // Escape cancels; the expected key is still tvRetour, from the refused Enter, whereas
             // Escape alone leaves tvAucune.
             QTest::keyClick(&e, Qt::Key_Escape);
         },
         false, "Avant", tvRetour},
        {"requis vide, sortie du champ", true, "", [](QLineEdit&, QLineEdit& autre) { autre.setFocus(); }, false,
         "Avant", tvAucune},
    };
    for (const auto& c : cas) {
        // The focus starts on the other field, so the check below shows that the input takes the
        // focus itself.
        Autre->setFocus();
        Pendant([&](QLineEdit& editeur) {
            EXPECT_TRUE(editeur.hasFocus());
            // The start text is shown fully selected, so typing replaces it; an empty frappe
            // deletes it instead.
            EXPECT_EQ(editeur.selectedText(), QStringLiteral("Avant"));
            if (*c.frappe)
                QTest::keyClicks(&editeur, QString::fromUtf8(c.frappe));
            else
                QTest::keyClick(&editeur, Qt::Key_Delete);
            c.fin(editeur, *Autre);
        });
        TResultatChaine r{false, QStringLiteral("Avant")};
        // Without a key callback (nullptr here) Tab only leaves the field, so it ends like
        // leaving: validated, key tvAucune. A required text left empty is never validated, whether
        // by Enter, Escape or leaving.
        r.Valide = SaisirChaine(Fenetre, Rectangle, 0, true, c.requis, nullptr, true, r.Touche, r.Texte);
        EXPECT_EQ(r.Valide, c.valide) << c.nom;
        EXPECT_EQ(r.Texte, QString::fromUtf8(c.texte)) << c.nom;
        EXPECT_EQ(r.Touche, c.touche) << c.nom;
        // Editor() is null after each input, however it ended.
        EXPECT_EQ(Editeur(), nullptr) << c.nom;  // freed
    }
}

TEST_F(SaisieChaine, RappelDesTouches) {
    // Tab with the second callback; a callback of our own told where the
    // caret is.
    Pendant([](QLineEdit& editeur) { QTest::keyClick(&editeur, Qt::Key_Tab); });
    TResultatChaine r{false, QStringLiteral("abc")};
    // With ToucheRetourOuTabulation, Tab becomes a validating key reported as tvTabulationAvant,
    // unlike the cases above where Tab only left the field.
    r.Valide = SaisirChaine(Fenetre, Rectangle, 0, false, false, ToucheRetourOuTabulation, false, r.Touche, r.Texte);
    EXPECT_TRUE(r.Valide);
    EXPECT_EQ(r.Touche, tvTabulationAvant);

    QList<std::pair<bool, bool>> positions;
    // The callback gets the key, its modifiers, whether the caret is at the start and at the end,
    // and the key to report; returning true ends the input. Here only Down with the caret at the
    // end does.
    const TToucheSaisieProc basEnFin = [&positions](int touche, Qt::KeyboardModifiers, bool debut, bool fin,
                                                     TypeToucheDeValidation& validation) {
        positions << std::pair(debut, fin);
        if (touche != Qt::Key_Down || !fin) return false;
        validation = tvFlecheBas;
        return true;
    };
    Pendant([](QLineEdit& editeur) {
        QTest::keyClick(&editeur, Qt::Key_Down);  // caret at the start: refused
        QTest::keyClick(&editeur, Qt::Key_End);
        QTest::keyClick(&editeur, Qt::Key_Down);
    });
    r.Valide = SaisirChaine(Fenetre, Rectangle, 0, false, false, basEnFin, false, r.Touche, r.Texte);
    EXPECT_TRUE(r.Valide);
    EXPECT_EQ(r.Touche, tvFlecheBas);
    // On "abc" the first Down sees the caret at the start; End reaches the callback before it
    // moves the caret, so it also sees (true, false); the last Down sees (false, true) and
    // validates.
    EXPECT_EQ(positions, (QList<std::pair<bool, bool>>{{true, false}, {true, false}, {false, true}}));
}

TEST_F(SaisieChaine, LongueurMaximale) {
    Pendant([](QLineEdit& editeur) {
        QTest::keyClicks(&editeur, QStringLiteral("abcdef"));
        QTest::keyClick(&editeur, Qt::Key_Return);
    });
    TResultatChaine r;
    // A maximum length of 4 cuts the typed "abcdef" to "abcd".
    EXPECT_TRUE(SaisirChaine(Fenetre, Rectangle, 4, false, false, nullptr, false, r.Touche, r.Texte));
    EXPECT_EQ(r.Texte, QStringLiteral("abcd"));
}

TEST_F(SaisieChaine, FinDemandeeDeLExterieur) {
    // Validated, cancelled, and a required empty text validated from
    // outside: cancelled, with the check on exit or when the editor is
    // hidden and so left.
    const struct {
        const char* nom;
        bool requis, verifierEnSortie, annuler;
        bool valide;
    } cas[] = {{"validée", false, false, false, true},
               {"annulée", false, false, true, false},
               {"requise vide, vérifiée", true, true, false, false},
               {"requise vide, non vérifiée", true, false, false, false}};
    for (const auto& c : cas) {
        Pendant([&](QLineEdit& editeur) {
            editeur.clear();
            EXPECT_TRUE(EstSaisieDynamiqueEnCours());
            // TerminerSaisieEnCours returns true while an input runs; its argument chooses between
            // cancelling and validating.
            EXPECT_TRUE(TerminerSaisieEnCours(c.annuler));
        });
        TResultatChaine r{false, QStringLiteral("x")};
        // After clear(), the required cases end empty and are cancelled whatever the eighth
        // argument, the check on exit.
        r.Valide = SaisirChaine(Fenetre, Rectangle, 0, false, c.requis, nullptr, c.verifierEnSortie, r.Touche, r.Texte);
        EXPECT_EQ(r.Valide, c.valide) << c.nom;
        // No input is left running once each call has returned.
        EXPECT_FALSE(EstSaisieDynamiqueEnCours());
    }
}

TEST_F(SaisieEntier, FrappeEtLimites) {
    // Limits -50..100: "-50" then Enter.
    Pendant([](QLineEdit& editeur) {
        // With limits -50..100 the editor takes at most three characters, so "-500" stays "-50".
        QTest::keyClicks(&editeur, QStringLiteral("-500"));
        QTest::keyClick(&editeur, Qt::Key_Return);
    });
    TypeToucheDeValidation touche = tvAucune;
    qint32 valeur = 7;
    EXPECT_TRUE(SaisirEntier(Fenetre, Rectangle, true, -50, 100, true, true, nullptr, touche, valeur, false, {}));
    EXPECT_EQ(valeur, -50);
    EXPECT_EQ(touche, tvRetour);

    // Out of the limits: reported, then corrected while the editor keeps the
    // focus, its text selected.
    Pendant([](QLineEdit& editeur) {
        QTest::keyClicks(&editeur, QStringLiteral("0"));
        QTest::keyClick(&editeur, Qt::Key_Return);
    });
    // When the report box appears the actions below run: the refused "0" is selected again, and
    // "80" typed over it is accepted.
    Boites->SurMessage = [this] {
        Pendant([](QLineEdit& editeur) {
            EXPECT_EQ(editeur.selectedText(), QStringLiteral("0"));
            QTest::keyClicks(&editeur, QStringLiteral("80"));
            QTest::keyClick(&editeur, Qt::Key_Return);
        });
    };
    valeur = 12;
    EXPECT_TRUE(SaisirEntier(Fenetre, Rectangle, false, 1, 99999, true, true, nullptr, touche, valeur, false, {}));
    EXPECT_EQ(valeur, 80);
    // Exactly one report, giving the editor's limits under the title "Saisie incorrecte".
    ASSERT_EQ(Boites->Boites().size(), 1);
    EXPECT_EQ(Boites->Boites()[0].Texte, QStringLiteral("Le nombre saisi doit être compris entre 1 et 99999."));
    EXPECT_EQ(Boites->Boites()[0].Titre, QStringLiteral("Saisie incorrecte"));

    // The caller's own message; the report while the focus is elsewhere
    // cancels the input.
    Pendant([this](QLineEdit& editeur) {
        QTest::keyClicks(&editeur, QStringLiteral("500"));
        // Leaving the editor with 500, above 100, reports the caller's message instead of the
        // limits one and cancels, so the value stays 12.
        Autre->setFocus();
    });
    valeur = 12;
    EXPECT_FALSE(SaisirEntier(Fenetre, Rectangle, false, 1, 100, true, true, nullptr, touche, valeur, false,
                              QStringLiteral("Trop grand.")));
    EXPECT_EQ(valeur, 12);
    EXPECT_EQ(Boites->Boites().last().Texte, QStringLiteral("Trop grand."));
}

TEST_F(SaisieEntier, TexteParDefautEtVide) {
    // The placeholder validated without typing is no value.
    Pendant([](QLineEdit& editeur) {
        EXPECT_EQ(editeur.text(), QStringLiteral("XXX"));
        QTest::keyClick(&editeur, Qt::Key_Return);
    });
    TypeToucheDeValidation touche = tvAucune;
    qint32 valeur = 5;
    // With true before the message argument the editor opens on the placeholder "XXX"; Enter on it
    // returns false and leaves 5 in place.
    EXPECT_FALSE(SaisirEntier(Fenetre, Rectangle, false, 0, 10, false, false, nullptr, touche, valeur, true, {}));
    EXPECT_EQ(valeur, 5);

    // Empty allowed: an empty text validates 0 and says it was empty.
    Pendant([](QLineEdit& editeur) {
        QTest::keyClick(&editeur, Qt::Key_Backspace);
        QTest::keyClick(&editeur, Qt::Key_Return);
    });
    bool vide = false;
    // Backspace clears the selected placeholder; with empty allowed, Enter validates 0 and sets
    // the vide output.
    EXPECT_TRUE(SaisirEntierEtendu(Fenetre, Rectangle, false, 0, 10, true, false, nullptr, touche, valeur, vide, true,
                                   false, {}));
    EXPECT_EQ(valeur, 0);
    EXPECT_TRUE(vide);

    // Required and empty: Enter does nothing, leaving cancels.
    Pendant([this](QLineEdit& editeur) {
        QTest::keyClick(&editeur, Qt::Key_Backspace);
        QTest::keyClick(&editeur, Qt::Key_Return);
        EXPECT_EQ(FinSaisie(), 0);
        Autre->setFocus();
    });
    valeur = 5;
    // Only the seventh argument differs from the call above, making the input required: Enter on
    // empty does nothing and leaving cancels, so the value stays 5.
    EXPECT_FALSE(SaisirEntierEtendu(Fenetre, Rectangle, false, 0, 10, true, true, nullptr, touche, valeur, vide, true,
                                    false, {}));
    EXPECT_EQ(valeur, 5);
}

TEST_F(AutourDUneSaisie, UneSecondeSaisieEstRefusee) {
    Pendant([this](QLineEdit& editeur) {
        TypeToucheDeValidation touche = tvAucune;
        QString texte = QStringLiteral("seconde");
        qint32 valeur = 3;
        // While an input runs, both a string and an integer input return false at once and leave
        // their text and value as given.
        EXPECT_FALSE(SaisirChaine(Fenetre, QRect(10, 50, 80, 20), 0, false, false, nullptr, false, touche, texte));
        EXPECT_FALSE(SaisirEntier(Fenetre, QRect(10, 50, 80, 20), false, 0, 9, false, false, nullptr, touche, valeur,
                                  false, {}));
        EXPECT_EQ(texte, QStringLiteral("seconde"));
        EXPECT_EQ(valeur, 3);
        EXPECT_EQ(FinSaisie(), 0);  // the first input goes on
        // Nothing is selected here and the caret is at the start, so "!" goes in before the start
        // text, giving "!première".
        QTest::keyClicks(&editeur, QStringLiteral("!"));
        QTest::keyClick(&editeur, Qt::Key_Return);
    });
    TResultatChaine r{false, QStringLiteral("première")};
    EXPECT_TRUE(SaisirChaine(Fenetre, Rectangle, 0, false, false, nullptr, false, r.Touche, r.Texte));
    EXPECT_EQ(r.Texte, QStringLiteral("!première"));
}

TEST_F(AutourDUneSaisie, UneExceptionTermineLaSaisie) {
    const TExceptionsRecues recues;
    TEditeurQuiLeve widget;
    Pendant([&widget](QLineEdit&) {
        QEvent evenement(QEvent::User);
        // The exception thrown inside the input ends it not validated and is recorded with its
        // message "panne".
        QCoreApplication::sendEvent(&widget, &evenement);
    });
    TResultatChaine r{false, QStringLiteral("x")};
    EXPECT_FALSE(SaisirChaine(Fenetre, Rectangle, 0, false, false, nullptr, false, r.Touche, r.Texte));
    EXPECT_EQ(recues.Messages, QStringList{QStringLiteral("panne")});
    // The handler is the previous one again.
    FinSaisie() = 0;
    // Passed on after the input, the exception reaches the recording handler, which makes two
    // messages.
    TransmettreExceptionIhm(std::make_exception_ptr(std::runtime_error("après")));
    EXPECT_EQ(FinSaisie(), 0);
    EXPECT_EQ(recues.Messages.size(), 2);
}

TEST_F(AutourDUneSaisie, LeControleLibereTermineLaSaisie) {
    for (const bool entier : {false, true}) {
        // A frame is the parent given to the input; deleting it while the editor is open ends the
        // input not validated, for both the string and the integer input.
        auto* cadre = new QWidget(&Fenetre);
        cadre->setGeometry(0, 0, 300, 150);
        cadre->show();
        Pendant([cadre](QLineEdit& editeur) {
            QTest::keyClicks(&editeur, QStringLiteral("12"));
            delete cadre;
        });
        TypeToucheDeValidation touche = tvAucune;
        QString texte = QStringLiteral("x");
        qint32 valeur = 3;
        // *cadre is read before the input opens, so the deletion inside Pendant happens while the
        // editor lives.
        const bool valide =
            entier ? SaisirEntier(*cadre, Rectangle, false, 0, 99, false, false, nullptr, touche, valeur, false, {})
                   : SaisirChaine(*cadre, Rectangle, 0, false, false, nullptr, false, touche, texte);
        EXPECT_FALSE(valide) << entier;
        EXPECT_EQ(texte, QStringLiteral("x"));
        EXPECT_EQ(valeur, 3);
    }
}

TEST_F(AutourDUneSaisie, RectangleVide) {
    TResultatChaine r{false, QStringLiteral("x")};
    // An empty rectangle opens no editor and returns false.
    EXPECT_FALSE(SaisirChaine(Fenetre, QRect(), 0, false, false, nullptr, false, r.Touche, r.Texte));
    EXPECT_EQ(Editeur(), nullptr);
}
