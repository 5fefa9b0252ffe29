// The update window through the update's questions: the offer refused or
// taken, the download mode (buttons disabled, closing refused, progress as
// queued calls), the up-to-date notice, and the links it may open.

#include "Ihm/MiseAJour/FicheSkinMAJAuto.h"

#include "HarnaisIhm/Modale.h"

#include "Ihm/Aide/LiensExternes.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/ControlesSkin/SkinGauge.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Only UrlDetail and Date are filled; the date reappears in the window's date label.
TypeOffreMiseAJour Offre() {
    TypeOffreMiseAJour offre;
    offre.UrlDetail = QStringLiteral("https://www.example.org/nouveautes");
    offre.Date = QStringLiteral("01/12/2026");
    return offre;
}

// A pointer to member chooses the button, so one helper clicks either Annuler or Fermer.
// dynamic_cast on a reference throws std::bad_cast if the modal window is not an update window.
void Cliquer(QWidget& modale, THvbsSkinButton* (TFicheSkinMAJAuto::*bouton)() const) {
    auto& fenetre = dynamic_cast<TFicheSkinMAJAuto&>(modale);
    (fenetre.*bouton)()->CliquerBouton();
}

// Delivers posted events, which carries the queued progress calls to the window.
void ExecuterAppelsEnAttente() { QCoreApplication::sendPostedEvents(); }

}  // namespace

TEST(FicheSkinMAJAuto, OffreRefusee) {
    // RepondreAModale runs the first lambda, which blocks in the modal window, and answers that
    // window with the second. Annuler makes the offer return false and leaves no window behind.
    const Ref<TInterfaceMiseAJourFenetre> interface = CreerRef<TInterfaceMiseAJourFenetre>();
    bool accepte = true;
    EXPECT_TRUE(RepondreAModale([&] { accepte = interface->ProposerMiseAJour(Offre(), QStringLiteral("v")); },
                                [](QWidget& m) { Cliquer(m, &TFicheSkinMAJAuto::BtnAnnuler); }));
    EXPECT_FALSE(accepte);
    EXPECT_FALSE(interface->Fenetre());
}

TEST(FicheSkinMAJAuto, OffreAccepteeEtTelechargement) {
    // The window stays on screen after the answer, for the download: it is
    // answered from the wait directly rather than through the modal helper.
    Ref<TInterfaceMiseAJourFenetre> interface = CreerRef<TInterfaceMiseAJourFenetre>();
    // A zero-delay timer fires once the event loop is running inside ProposerMiseAJour's wait,
    // when the window is already on screen.
    QTimer::singleShot(0, [&] {
        TFicheSkinMAJAuto* fenetre = interface->Fenetre();
        ASSERT_TRUE(fenetre && fenetre->isVisible());
        EXPECT_EQ(fenetre->LabelVersionDisponible()->text(), QStringLiteral("Nouvelle mise à jour disponible : 2027"));
        EXPECT_TRUE(fenetre->LabelDateMaj()->text().startsWith(
            QStringLiteral("Une nouvelle mise à jour est disponible depuis le 01/12/2026 sur le site ")));
        EXPECT_FALSE(fenetre->LienHypertexte()->isHidden());
        // Fermer accepts the offer and puts the window into download mode.
        fenetre->BtnFermer()->CliquerBouton();
        fenetre->BtnFermer()->CliquerBouton();  // a second click while the download runs does nothing
    });
    // The second argument becomes the text of the version label.
    const bool accepte = interface->ProposerMiseAJour(Offre(), QStringLiteral("Nouvelle mise à jour disponible : 2027"));
    ASSERT_TRUE(accepte);
    const QPointer<TFicheSkinMAJAuto> fenetre = interface->Fenetre();
    ASSERT_TRUE(fenetre);
    EXPECT_EQ(fenetre->Mode(), TModeMAJAuto::Telechargement);
    EXPECT_FALSE(fenetre->BtnFermer()->isEnabled());
    EXPECT_FALSE(fenetre->BtnAnnuler()->isEnabled());
    // Closing is refused while the download runs, and the window stays up.
    EXPECT_FALSE(fenetre->close());
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_EQ(fenetre->LbProgression()->text(), QStringLiteral("Téléchargement de la mise à jour"));

    interface->Progression(25, 100);
    EXPECT_EQ(fenetre->IEbsSkinGauge()->Value(), 0);  // a queued call
    struct Cas {
        qint64 recus, total;
        int valeur;
    } const cas[] = {{25, 100, 25}, {50, 0, 0}, {3, 4, 75}, {-5, 10, 0}};
    for (const Cas& c : cas) {
        interface->Progression(c.recus, c.total);
        ExecuterAppelsEnAttente();
        EXPECT_EQ(fenetre->IEbsSkinGauge()->Value(), c.valeur);
    }
    // Reaching the total switches the label to the finished text.
    interface->Progression(100, 100);
    ExecuterAppelsEnAttente();
    EXPECT_EQ(fenetre->LbProgression()->text(), QStringLiteral("Téléchargement terminé."));

    // Dropping the last Ref closes the window and schedules its deletion. Delivering
    // DeferredDelete destroys it, which nulls the QPointer.
    interface = nullptr;  // the update is over: the window closes and goes
    EXPECT_FALSE(fenetre->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(fenetre);
}

TEST(FicheSkinMAJAuto, AJour) {
    const Ref<TInterfaceMiseAJourFenetre> interface = CreerRef<TInterfaceMiseAJourFenetre>();
    EXPECT_TRUE(RepondreAModale([&] { interface->AfficherAJour(QStringLiteral("Vous êtes à jour")); },
                                [](QWidget& m) {
                                    auto& fenetre = dynamic_cast<TFicheSkinMAJAuto&>(m);
                                    EXPECT_TRUE(fenetre.BtnFermer()->isHidden());
                                    EXPECT_TRUE(fenetre.LabelDateMaj()->isHidden());
                                    // Without the date label, the client area is 70 pixels shorter
                                    // than 195, and Annuler is the only button shown.
                                    EXPECT_EQ(fenetre.ClientSize().height(), 195 - 70);
                                    fenetre.BtnAnnuler()->CliquerBouton();
                                }));
    EXPECT_FALSE(interface->Fenetre());
}

TEST(LiensExternes, SeulsLesLiensWebEtCourriel) {
    // Only http, https (the scheme in any case) and mailto links open. A leading space or text
    // before the scheme, other schemes, a bare scheme with no host and an empty string are all
    // refused.
    struct Cas {
        const char* lien;
        bool ouvert;
    } const cas[] = {
        {"http://www.example.org/aide", true},
        {"HTTPS://www.example.org", true},
        {"mailto:support@example.org", true},
        {" http://www.example.org", false},
        {"voir http://www.example.org", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"xhttp://www.example.org", false},
        {"http://", false},
        {"", false},
    };
    QStringList ouverts;
    // The opener is replaced by a recorder and restored afterwards, so the tests that follow get
    // the previous one back.
    const TOuvreurLien precedent = OuvreurLienExterne();
    OuvreurLienExterne() = [&](const QUrl& lien) {
        ouverts << lien.toString();
        return true;
    };
    for (const Cas& c : cas) EXPECT_EQ(OuvrirLienExterne(QString::fromLatin1(c.lien)), c.ouvert) << c.lien;
    OuvreurLienExterne() = precedent;
    // Exactly three links reached the opener, so a refused link is never passed to it.
    EXPECT_EQ(ouverts.size(), 3);
}
