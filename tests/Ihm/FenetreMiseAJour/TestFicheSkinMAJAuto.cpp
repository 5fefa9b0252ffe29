// The update window through the update's questions: the offer closed, the
// two steps (the download, then the installation, each its own click), the
// download cancelled by closing, refused or failed, the up-to-date notice,
// and the links it may open.

#include "Ihm/FenetreMiseAJour/FicheSkinMAJAuto.h"

#include "HarnaisIhm/Modale.h"

#include "Cadre/MiseAJour/MajAutomatique.h"
#include "Ihm/Aide/LiensExternes.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/ControlesSkin/SkinGauge.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The date given here is the one the date label must quote in TelechargementPuisInstallation.
TypeOffreMiseAJour Offre() {
    TypeOffreMiseAJour offre;
    offre.UrlDetail = QStringLiteral("https://www.example.org/nouveautes");
    offre.Date = QStringLiteral("01/12/2026");
    return offre;
}

// A download whose course the test gives: `Pendant` runs inside it (the
// window in download mode), then it ends as `Issue` says, or with EAbort
// when the window cancelled it meanwhile.
class TTelechargementEssai : public ITelechargementMaj {
public:
    // Present makes Telecharger return true, Refuse makes it return false, Echec makes it throw
    // EExceptionEchecTelech.
    enum TIssue { Present, Refuse, Echec };

    // Pendant runs first, so anything the window does meanwhile is seen before the result; a
    // cancel recorded by then ends the call with EAbort, whatever Issue says.
    bool Telecharger() override {
        ++Appels;
        if (Pendant) Pendant();
        if (Annule) throw EAbort(QStringLiteral("annulé"));
        if (Issue == Echec) throw EExceptionEchecTelech(QStringLiteral("échec du téléchargement"));
        return Issue == Present;
    }
    // Only records the request: Telecharger checks it after Pendant returns, so a cancel clicked
    // inside Pendant still ends the download with EAbort.
    void Annuler() override { Annule = true; }

    // Left empty, the download ends at once with the outcome Issue gives.
    std::function<void()> Pendant;
    TIssue Issue = Present;
    bool Annule = false;
    // Counts the calls to Telecharger, so a test can check that clicks started exactly one
    // download.
    int Appels = 0;
};

// A modal of any other type makes the reference dynamic_cast throw std::bad_cast, which fails the
// test.
TFicheSkinMAJAuto& Fenetre(QWidget& modale) { return dynamic_cast<TFicheSkinMAJAuto&>(modale); }

// The window's progress updates arrive as posted events, so the gauge moves only after they are
// sent here.
void ExecuterAppelsEnAttente() { QCoreApplication::sendPostedEvents(); }

}  // namespace

TEST(FicheSkinMAJAuto, OffreFermeeAvantLeTelechargement) {
    const Ref<TInterfaceMiseAJourFenetre> interface = CreerRef<TInterfaceMiseAJourFenetre>();
    TTelechargementEssai telechargement;
    bool installer = true;
    // installer starts true so that the false seen afterwards can only come from the closed offer.
    EXPECT_TRUE(RepondreAModale(
        [&] { installer = interface->ProposerMiseAJour(Offre(), QStringLiteral("v"), telechargement); },
        [](QWidget& m) { Fenetre(m).BtnAnnuler()->CliquerBouton(); }));
    EXPECT_FALSE(installer);
    EXPECT_EQ(telechargement.Appels, 0);
    // Once ProposerMiseAJour returns, the interface holds no window any more.
    EXPECT_FALSE(interface->Fenetre());
}

TEST(FicheSkinMAJAuto, TelechargementPuisInstallation) {
    const Ref<TInterfaceMiseAJourFenetre> interface = CreerRef<TInterfaceMiseAJourFenetre>();
    TTelechargementEssai telechargement;
    // This runs inside Telecharger, so during the first click, while the window is in download
    // mode.
    telechargement.Pendant = [&] {
        TFicheSkinMAJAuto* fenetre = interface->Fenetre();
        ASSERT_TRUE(fenetre && fenetre->isVisible());
        EXPECT_EQ(fenetre->Mode(), TModeMAJAuto::Telechargement);
        EXPECT_EQ(fenetre->LbProgression()->text(), QStringLiteral("Téléchargement de la mise à jour"));
        EXPECT_FALSE(fenetre->BtnFermer()->isEnabled());
        EXPECT_TRUE(fenetre->BtnAnnuler()->isEnabled()) << "the download can be cancelled";
        // Fermer is disabled while downloading: this click must not start a second download, which
        // the final check Appels == 1 confirms.
        fenetre->BtnFermer()->CliquerBouton();  // no second download
        interface->Progression(25, 100);
        // The value stays 0 because the update is only posted; it shows after
        // ExecuterAppelsEnAttente.
        EXPECT_EQ(fenetre->IEbsSkinGauge()->Value(), 0);  // a queued call
        struct Cas {
            qint64 recus, total;
            int valeur;
        } const cas[] = {{25, 100, 25}, {50, 0, 0}, {3, 4, 75}, {-5, 10, 0}, {100, 100, 100}};
        for (const Cas& c : cas) {
            interface->Progression(c.recus, c.total);
            ExecuterAppelsEnAttente();
            EXPECT_EQ(fenetre->IEbsSkinGauge()->Value(), c.valeur);
        }
    };
    // installer starts false so that the true afterwards can only come from the second click.
    bool installer = false;
    EXPECT_TRUE(RepondreAModale(
        [&] {
            installer = interface->ProposerMiseAJour(Offre(), QStringLiteral("Nouvelle mise à jour disponible : 2027"),
                                                     telechargement);
        },
        [&](QWidget& m) {
            TFicheSkinMAJAuto& fenetre = Fenetre(m);
            EXPECT_EQ(fenetre.LabelVersionDisponible()->text(), QStringLiteral("Nouvelle mise à jour disponible : 2027"));
            EXPECT_TRUE(fenetre.LabelDateMaj()->text().startsWith(
                QStringLiteral("Une nouvelle mise à jour est disponible depuis le 01/12/2026 sur le site ")));
            EXPECT_FALSE(fenetre.LienHypertexte()->isHidden());
            EXPECT_EQ(fenetre.BtnFermer()->Caption(), QStringLiteral("Télécharger la mise à jour"));
            // First click: Telecharger runs synchronously inside it, together with Pendant's
            // checks, before the lines below.
            fenetre.BtnFermer()->CliquerBouton();
            // The first click only downloaded: the window waits for the second.
            EXPECT_EQ(telechargement.Appels, 1);
            EXPECT_TRUE(fenetre.isVisible());
            EXPECT_EQ(fenetre.Mode(), TModeMAJAuto::Telecharge);
            EXPECT_EQ(fenetre.LbProgression()->text(), QStringLiteral("Téléchargement terminé."));
            EXPECT_TRUE(fenetre.LbProgression()->font().bold());
            EXPECT_EQ(fenetre.BtnFermer()->Caption(), QStringLiteral("Installer la mise à jour"));
            EXPECT_TRUE(fenetre.BtnFermer()->isEnabled());
            EXPECT_TRUE(fenetre.BtnAnnuler()->isEnabled());
            // Second click: the window closes and ProposerMiseAJour returns true without
            // downloading again.
            fenetre.BtnFermer()->CliquerBouton();
        }));
    EXPECT_TRUE(installer);
    EXPECT_EQ(telechargement.Appels, 1);
    EXPECT_FALSE(interface->Fenetre());
}

// Closed during the download ("Fermer" or the band's cross), after it, or
// after a refused one: no installation, and the download is cancelled when
// it was under way. A failed download closes the window and its error
// reaches the update, which shows it.
TEST(FicheSkinMAJAuto, FermetureAnnulationEtEchecs) {
    // With fermerPendant set, the Annuler button is clicked from inside the download; annule is
    // whether the download must then have been cancelled.
    const struct {
        const char* nom;
        TTelechargementEssai::TIssue issue;
        bool fermerPendant;
        bool annule;
    } cas[] = {
        {"Fermer pendant", TTelechargementEssai::Present, true, true},
        {"Fermer après", TTelechargementEssai::Present, false, false},
        {"refusé", TTelechargementEssai::Refuse, false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Ref<TInterfaceMiseAJourFenetre> interface = CreerRef<TInterfaceMiseAJourFenetre>();
        TTelechargementEssai telechargement;
        telechargement.Issue = c.issue;
        // The Annuler button clicked during the download calls Annuler on it, so Telecharger ends
        // with EAbort and the window closes.
        if (c.fermerPendant) telechargement.Pendant = [&] { interface->Fenetre()->BtnAnnuler()->CliquerBouton(); };
        bool installer = true;
        EXPECT_TRUE(RepondreAModale(
            [&] { installer = interface->ProposerMiseAJour(Offre(), QStringLiteral("v"), telechargement); },
            [&](QWidget& m) {
                TFicheSkinMAJAuto& fenetre = Fenetre(m);
                // This click starts the download; in the "Fermer pendant" case the window is
                // already closed when it returns, so nothing more is checked.
                fenetre.BtnFermer()->CliquerBouton();
                if (c.fermerPendant) return;
                if (c.issue == TTelechargementEssai::Refuse) {
                    EXPECT_EQ(fenetre.Mode(), TModeMAJAuto::Echec);
                    EXPECT_EQ(fenetre.LbProgression()->text(),
                              QStringLiteral("Une erreur est survenue lors du téléchargement de la nouvelle version "
                                             "du logiciel."));
                    EXPECT_FALSE(fenetre.BtnFermer()->isEnabled());
                    // Fermer is disabled after a refused download, so this click changes nothing
                    // and the window stays shown.
                    fenetre.BtnFermer()->CliquerBouton();  // does nothing
                    EXPECT_TRUE(fenetre.isVisible());
                }
                // Closing the window itself, as the band's cross would, answers with no
                // installation.
                fenetre.close();
            }));
        EXPECT_FALSE(installer);
        // Only a close during the download sets Annule; closing after it or after a refusal leaves
        // it false.
        EXPECT_EQ(telechargement.Annule, c.annule);
        EXPECT_FALSE(interface->Fenetre());
    }

    // The failure case: the window closes and EExceptionEchecTelech leaves ProposerMiseAJour
    // instead of a result.
    const Ref<TInterfaceMiseAJourFenetre> interface = CreerRef<TInterfaceMiseAJourFenetre>();
    TTelechargementEssai telechargement;
    telechargement.Issue = TTelechargementEssai::Echec;
    EXPECT_TRUE(RepondreAModale(
        [&] {
            EXPECT_THROW(interface->ProposerMiseAJour(Offre(), QStringLiteral("v"), telechargement),
                         EExceptionEchecTelech);
        },
        [&](QWidget& m) { Fenetre(m).BtnFermer()->CliquerBouton(); }));
    EXPECT_FALSE(interface->Fenetre());
}

// The up-to-date notice hides the download button and the date label and gives a client area 125
// high.
TEST(FicheSkinMAJAuto, AJour) {
    const Ref<TInterfaceMiseAJourFenetre> interface = CreerRef<TInterfaceMiseAJourFenetre>();
    EXPECT_TRUE(RepondreAModale([&] { interface->AfficherAJour(QStringLiteral("Vous êtes à jour")); },
                                [](QWidget& m) {
                                    auto& fenetre = dynamic_cast<TFicheSkinMAJAuto&>(m);
                                    EXPECT_TRUE(fenetre.BtnFermer()->isHidden());
                                    EXPECT_TRUE(fenetre.LabelDateMaj()->isHidden());
                                    EXPECT_EQ(fenetre.ClientSize().height(), 195 - 70);
                                    fenetre.BtnAnnuler()->CliquerBouton();
                                }));
    EXPECT_FALSE(interface->Fenetre());
}

// Freed while it waits: the wait ends and answers a close, touching nothing
// of the window.
TEST(FicheSkinMAJAuto, LibereePendantLAttente) {
    // The zero-delay timer fires only once ExecuterModal's loop runs, so the window is deleted
    // while it waits.
    auto* fenetre = new TFicheSkinMAJAuto;
    QTimer::singleShot(0, fenetre, [fenetre] { delete fenetre; });
    // Only the returned value is used after the deletion; fenetre is not touched again.
    EXPECT_EQ(fenetre->ExecuterModal(), TFicheSkinMAJAuto::kReponseFermer);
}

TEST(LiensExternes, SeulsLesLiensWebEtCourriel) {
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
    // The opener is saved, then replaced by one that records the link and returns true, so each
    // result depends only on the filter; it is put back afterwards.
    const TOuvreurLien precedent = OuvreurLienExterne();
    OuvreurLienExterne() = [&](const QUrl& lien) {
        ouverts << lien.toString();
        return true;
    };
    for (const Cas& c : cas) EXPECT_EQ(OuvrirLienExterne(QString::fromLatin1(c.lien)), c.ouvert) << c.lien;
    OuvreurLienExterne() = precedent;
    // Exactly the three accepted links reached the opener; refused ones never called it.
    EXPECT_EQ(ouverts.size(), 3);
}
