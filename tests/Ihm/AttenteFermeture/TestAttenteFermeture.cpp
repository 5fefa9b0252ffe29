// The toolkit's one nested wait: it ends when the window hides, goes or is
// told to end, runs the events that arrive meanwhile, and says whether the
// window is still there.

#include "Ihm/AttenteFermeture/AttenteFermeture.h"

#include "HarnaisIhm/Modale.h"

#include <QCoreApplication>
#include <QHideEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `action` from inside the wait; a wait that never ends fails the test
// and is ended instead of hanging the suite.
bool AttendreAvec(TAttenteFermeture& attente, const std::function<void()>& action) {
    QTimer::singleShot(0, &attente, action);
    QTimer::singleShot(kDelaiModale, &attente, [&attente] {
        ADD_FAILURE() << "l'attente ne s'est pas terminée";
        attente.Finir();
    });
    return attente.Attendre();
}

TEST(AttenteFermeture, FinDeLAttente) {
    enum class TFin { Masquee, Fermee, Detruite, Finie };
    const struct {
        const char* Nom;
        TFin Fin;
        bool Presente;
        bool Visible;
    } cas[] = {
        {"masquée", TFin::Masquee, true, false},
        {"fermée", TFin::Fermee, true, false},
        {"libérée", TFin::Detruite, false, false},
        {"finie par son propriétaire, la fenêtre reste", TFin::Finie, true, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        auto* fenetre = new QWidget;
        const QPointer<QWidget> garde(fenetre);
        fenetre->show();
        TAttenteFermeture attente(*fenetre);
        bool evenementTraite = false;
        const bool presente = AttendreAvec(attente, [&] {
            evenementTraite = true;
            switch (c.Fin) {
                case TFin::Masquee: fenetre->hide(); break;
                case TFin::Fermee: fenetre->close(); break;
                case TFin::Detruite: delete fenetre; break;
                case TFin::Finie: attente.Finir(); break;
            }
        });
        EXPECT_TRUE(evenementTraite);
        EXPECT_EQ(presente, c.Presente);
        EXPECT_EQ(!garde.isNull(), c.Presente);
        if (garde) {
            EXPECT_EQ(garde->isVisible(), c.Visible);
        }
        delete garde.data();
    }
}

TEST(AttenteFermeture, EvenementsTraitesPendantLAttente) {
    // Timers and queued calls run while it waits, until the window hides.
    QWidget fenetre;
    fenetre.show();
    TAttenteFermeture attente(fenetre);
    int tours = 0;
    QTimer minuteur;
    QObject::connect(&minuteur, &QTimer::timeout, &fenetre, [&] {
        if (++tours == 3) fenetre.hide();
    });
    minuteur.start(0);
    EXPECT_TRUE(AttendreAvec(attente, [] {}));
    EXPECT_EQ(tours, 3);
}

TEST(AttenteFermeture, UneFenetreReduiteResteAttendue) {
    // Minimising sends a hide event while the window stays visible: the wait
    // goes on until the window is really hidden.
    QWidget fenetre;
    fenetre.show();
    TAttenteFermeture attente(fenetre);
    EXPECT_TRUE(AttendreAvec(attente, [&] {
        QHideEvent reduction;
        QCoreApplication::sendEvent(&fenetre, &reduction);
        QTimer::singleShot(0, &fenetre, [&] { fenetre.hide(); });
    }));
    EXPECT_FALSE(fenetre.isVisible());  // ended by the real hide, not the first event
}

TEST(AttenteFermeture, RienAAttendre) {
    // A hidden window, or a wait already ended, returns at once.
    QWidget cachee;
    TAttenteFermeture surCachee(cachee);
    EXPECT_TRUE(surCachee.Attendre());

    QWidget visible;
    visible.show();
    TAttenteFermeture finie(visible);
    finie.Finir();
    EXPECT_TRUE(finie.Attendre());
    EXPECT_TRUE(visible.isVisible());
}

TEST(AttenteFermeture, FenetreModale) {
    QWidget fenetre;
    bool presente = false;
    ASSERT_TRUE(RepondreAModale([&] { presente = AttendreFermeture(fenetre); },
                                [](QWidget& modale) {
                                    EXPECT_EQ(modale.windowModality(), Qt::ApplicationModal);
                                    modale.close();
                                }));
    EXPECT_TRUE(presente);
    EXPECT_FALSE(fenetre.isVisible());
}

}  // namespace
