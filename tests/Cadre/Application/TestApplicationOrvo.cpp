// The application object's life cycle: the run's steps and exit status, the
// counted initialisation, the idle passes, the first-message event, the
// instance registry and the folders.

#include "ApplicationEssai.h"

#include "Cadre/Journaux/JournalSystemeEssai.h"
#include "Objets/Outils/RepertoireApplication.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "VariableEssai.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Each test gets its own TApplicationEssai, held by Possede and not shared with any other test.
Possede<TApplicationEssai> CreerApplication() { return Possede<TApplicationEssai>(Creer<TApplicationEssai>()); }

// Each case sets hooks on the test application, then checks the exit status, the recorded steps,
// the initialisation count and the system journal. In the table, EAbort from Initialiser skips
// LancerApplication and shows nothing, and a thrown int shows nothing. Both cases still reach
// Finaliser. A command line already handled records no step at all.
TEST(ApplicationOrvo, DeroulementEtCodeDeSortie) {
    const struct {
        const char* Cas;
        std::function<void(TApplicationEssai&)> Preparer;
        QStringList Etapes;
        int Sortie;
        // Whether exactly one error-priority event, starting "Echec du démarrage : ", is expected
        // in the journal.
        bool Journalise;
    } cas[] = {
        {"normal run",
         [](TApplicationEssai& a) { a.AuLancement = [&a] { a.Terminer(); }; },
         {"Initialiser", "LancerApplication", "BoucleDeMessages", "Finaliser"}, kSortieNormale, false},
        {"command line handled",
         [](TApplicationEssai& a) { a.LigneDeCommandeTraitee = true; }, {}, kSortieNormale, false},
        {"EAbort in Initialiser ends silently",
         [](TApplicationEssai& a) { a.AuDemarrage = [] { throw EAbort(QStringLiteral("abandon")); }; },
         {"Initialiser", "BoucleDeMessages", "Finaliser"}, kSortieEchec, true},
        {"another exception is shown",
         [](TApplicationEssai& a) { a.AuLancement = [] { throw EConvertError(QStringLiteral("mauvais")); }; },
         {"Initialiser", "LancerApplication", "Erreur[] mauvais", "BoucleDeMessages", "Finaliser"}, kSortieEchec, true},
        {"a standard exception too",
         [](TApplicationEssai& a) { a.AuDemarrage = [] { throw std::runtime_error("std"); }; },
         {"Initialiser", "Erreur[] std", "BoucleDeMessages", "Finaliser"}, kSortieEchec, true},
        {"something that is no exception still finalises",
         [](TApplicationEssai& a) { a.AuLancement = [] { throw 7; }; },
         {"Initialiser", "LancerApplication", "Finaliser"}, kSortieEchec, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        // The journal capture is declared inside the loop, so each case reads only its own events.
        const TJournalSystemeEnPlace journal;
        const Possede<TApplicationEssai> application = CreerApplication();
        c.Preparer(*application);
        EXPECT_EQ(application->Executer(), c.Sortie);
        EXPECT_EQ(application->Etapes, c.Etapes);
        // The count is back to 0 after Executer even when a step threw, so Initialiser and
        // Finaliser stay balanced. When the command line was handled, neither of them runs.
        EXPECT_EQ(application->CompteurInitialisation(), 0);
        // ASSERT rather than EXPECT, so Evenements()[0] is never read from an empty list.
        ASSERT_EQ(journal.Evenements().size(), c.Journalise ? 1 : 0);
        if (c.Journalise) {
            EXPECT_EQ(journal.Evenements()[0].Priorite, TPrioriteSysteme::Erreur);
            EXPECT_TRUE(journal.Evenements()[0].Texte.startsWith(QStringLiteral("Echec du démarrage : ")));
        }
    }
}

// Initialiser and Finaliser nest through a counter that goes 1, 2, then 1, 0, -1 here. Only the
// first Initialiser installs the idle handler. Only the Finaliser that takes the count from 1 to 0
// fires the closing event and clears OnIdle. Further calls only move the count.
TEST(ApplicationOrvo, CompteurDInitialisation) {
    const Possede<TApplicationEssai> application = CreerApplication();
    int fermetures = 0;
    // Counts closing notifications through a pointer to a local int, so the test can read how many
    // fired.
    struct TCompteur {
        int* N;
        void Compter() { ++*N; }
    } compteur{&fermetures};
    application->EvenementFermeture().Add(TNotifFermetureApplication(&compteur, &TCompteur::Compter));
    application->Initialiser();
    // Keeps the handler set by the first Initialiser, to check that the second one leaves it in
    // place.
    const TIdleEvent installe = application->Plateforme().OnIdle;
    application->Initialiser();  // only counts
    EXPECT_EQ(application->CompteurInitialisation(), 2);
    EXPECT_EQ(application->Plateforme().OnIdle, installe);
    application->Finaliser();  // only counts
    EXPECT_EQ(fermetures, 0);
    EXPECT_TRUE(application->Plateforme().OnIdle);
    application->Finaliser();
    EXPECT_EQ(fermetures, 1);
    EXPECT_FALSE(application->Plateforme().OnIdle);
    application->Finaliser();  // below 1: nothing but the count
    EXPECT_EQ(fermetures, 1);
    EXPECT_EQ(application->CompteurInitialisation(), -1);
}

// Records in a shared list the order in which the idle and first-message handlers run. Application
// lets a handler end the run and check the sender.
struct TEnregistreur {
    QStringList* Ordre;
    int Passes = 0;
    int RelancesDemandees = 0;
    TApplicationOrvo* Application = nullptr;
    void Precedent(bool&) { *Ordre << QStringLiteral("precedent"); }
    // Clears "done" a number of times, then ends the run.
    void Propre(bool& termine) {
        *Ordre << QStringLiteral("propre");
        // With RelancesDemandees at 3, passes 1 to 3 clear "done" and pass 4 calls Terminer, so
        // Passes ends at 4.
        if (++Passes <= RelancesDemandees) termine = false;
        else Application->Terminer();
    }
    // Throws on purpose, so the test can check that a raising handler is shown, fired only once,
    // and does not stop the loop.
    void PremierMessage(TObject* emetteur) {
        *Ordre << QStringLiteral("premier message");
        EXPECT_EQ(emetteur, Application);
        throw Exception(QStringLiteral("du gestionnaire"));
    }
};

TEST(ApplicationOrvo, PassesIdleEtPremierMessage) {
    const Possede<TApplicationEssai> application = CreerApplication();
    QStringList ordre;
    TEnregistreur enregistreur{&ordre};
    enregistreur.Application = application.get();
    enregistreur.RelancesDemandees = 3;
    // An idle handler there before Initialiser still runs, before the application's own.
    application->Plateforme().OnIdle = TIdleEvent(&enregistreur, &TEnregistreur::Precedent);
    // The application's own handler: the expected order puts each "propre" right after a
    // "precedent".
    application->SetSurIdle(TIdleEvent(&enregistreur, &TEnregistreur::Propre));
    application->EvenementPremierMessage().Add(TNotifyEvent(&enregistreur, &TEnregistreur::PremierMessage));
    // A pass that clears "done" gets the next one at once; without it the loop would wait here.
    QTimer garde;
    garde.setSingleShot(true);
    garde.callOnTimeout([&] {
        ADD_FAILURE() << "the loop waited instead of running the next idle pass";
        application->Terminer();
    });
    // After 20 s the guard fails the test and ends the run, so a loop that blocks between passes
    // cannot hang the suite.
    garde.start(20000);

    EXPECT_EQ(application->Executer(), kSortieNormale);
    EXPECT_EQ(enregistreur.Passes, 4);
    EXPECT_EQ(ordre.count(QStringLiteral("premier message")), 1);  // its handler raised: not fired again
    ordre.removeAll(QStringLiteral("premier message"));
    // Four passes, each calling the previous handler and then the application's, give eight
    // entries once "premier message" is removed.
    EXPECT_EQ(ordre, (QStringList{"precedent", "propre", "precedent", "propre", "precedent", "propre", "precedent", "propre"}));
    // The raising handler was shown, and the loop went on.
    EXPECT_TRUE(application->Etapes.contains(QStringLiteral("Erreur[] du gestionnaire")));
    // The previous handler is not put back: none is set after Finaliser.
    EXPECT_FALSE(application->Plateforme().OnIdle);
}

// With SetIdle(false) the idle handler never runs. Propre therefore never calls Terminer, and a
// zero-delay timer queued from AuLancement ends the run instead.
TEST(ApplicationOrvo, IdleCoupe) {
    const Possede<TApplicationEssai> application = CreerApplication();
    QStringList ordre;
    TEnregistreur enregistreur{&ordre};
    enregistreur.Application = application.get();
    application->SetSurIdle(TIdleEvent(&enregistreur, &TEnregistreur::Propre));
    application->SetIdle(false);
    // The timer is queued here and fires once the message loop processes events, ending that loop.
    application->AuLancement = [&] { QTimer::singleShot(0, [&] { application->Terminer(); }); };
    EXPECT_EQ(application->Executer(), kSortieNormale);
    EXPECT_TRUE(ordre.isEmpty());
}

// Derives only from TApplicationOrvo and not from TApplicationCommuneOrvo, so
// GetApplicationCommuneOrvo is expected to throw EInvalidCast for it.
class TApplicationSimple : public TApplicationOrvo {
    ORVO_CLASSE(TApplicationSimple, TApplicationOrvo)
};

// The catch checks the message and rethrows, so EXPECT_THROW still sees the Exception. Before any
// DeclarerInstance, GetApplicationOrvo throws.
TEST(ApplicationOrvo, RegistreDInstance) {
    EXPECT_THROW(
        {
            try {
                GetApplicationOrvo();
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Halvorne : Application non initialisée"));
                throw;
            }
        },
        Exception);
    Possede<TApplicationEssai> premiere = CreerApplication();
    TApplicationOrvo* const attendue = premiere.get();
    EXPECT_EQ(TApplicationOrvo::DeclarerInstance(std::move(premiere)), attendue);
    // A second declaration does not replace the registered instance: the first one is returned.
    EXPECT_EQ(TApplicationOrvo::DeclarerInstance(CreerApplication()), attendue);  // the first stays
    EXPECT_EQ(&GetApplicationOrvo(), attendue);
    EXPECT_EQ(&GetApplicationCommuneOrvo(), attendue);
    // Liberer empties the registry, so a new instance can be declared and Instance() returns
    // nullptr afterwards.
    TInstanceApplicationOrvo::Liberer();
    TApplicationOrvo::DeclarerInstance(Possede<TApplicationOrvo>(Creer<TApplicationSimple>()));
    EXPECT_THROW(GetApplicationCommuneOrvo(), EInvalidCast);
    TInstanceApplicationOrvo::Liberer();
    EXPECT_EQ(TInstanceApplicationOrvo::Instance(), nullptr);
}

// Each block holds its TVariable objects only for that block. The data folder goes under
// XDG_DATA_HOME and is created there. With neither XDG_DATA_HOME nor HOME it falls back to
// RepertoireApplication(). The temporary folder goes under TMPDIR.
TEST(ApplicationOrvo, DossierDeDonnees) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const Possede<TApplicationEssai> application = CreerApplication();
    {
        const TVariable xdg("XDG_DATA_HOME", QFile::encodeName(dossier.path()));
        // For example "<dossier>/Halvorne/<NomApplication>-0-TApplicationEssai/", with the
        // trailing slash included.
        const QString attendu = dossier.path() + QStringLiteral("/Halvorne/") + application->NomApplication() +
                                QStringLiteral("-0-TApplicationEssai/");
        EXPECT_EQ(application->DossierDonnees(), attendu);
        EXPECT_TRUE(QDir(attendu).exists());
    }
    {
        // No home at all: the program's folder, nothing created.
        const TVariable xdg("XDG_DATA_HOME", QByteArray());
        const TVariable maison("HOME", QByteArray());
        EXPECT_EQ(application->DossierDonnees(), RepertoireApplication());
    }
    {
        const TVariable temporaire("TMPDIR", QFile::encodeName(dossier.path()));
        EXPECT_TRUE(application->DossierTemporaire().startsWith(dossier.path() + QStringLiteral("/Halvorne/")));
    }
}

}  // namespace
