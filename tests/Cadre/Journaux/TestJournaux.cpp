/*
 * Tests how events reach the system journal and the HTML journal. Category and priority names
 * become a facility, a priority and a category number. An event's text is escaped onto one line
 * for syslog and laid out as indented lines for a terminal. TJournaux sends each event to the HTML
 * and system journals. The Journaux fixture builds a TJournaux over a temporary directory with a
 * manual clock, while a TJournalSystemeEnPlace collects whatever reaches the system journal.
 * Nothing lands anywhere until the journals are created, and then each journal's activity and each
 * category's level decide where an event goes.
 */
#include "Cadre/Journaux/JournalEvenementsHTML.h"
#include "Cadre/Journaux/JournalEvenementsSysteme.h"
#include "Cadre/Journaux/Journaux.h"

#include "JournalSystemeEssai.h"

#include "Objets/Outils/HorlogeManuelle.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(JournalSysteme, PrioritesEtCategories) {
    // Collects every event that reaches the system journal while this test runs, so each case
    // reads its event with last().
    const TJournalSystemeEnPlace systeme;
    const Ref<TJournalEvenementsSysteme> journal = CreerRef<TJournalEvenementsSysteme>(QStringLiteral("RazideZEB"));
    // Numbers come from declaration order for categories that are not preset. Sécurité gets 9 and
    // Réseau gets 10, so the nameless SansNom declared between them uses no number.
    journal->DeclarerCategorie(QStringLiteral("Sécurité"), QStringLiteral("Sécurité"), QString(), false, 1, 1);
    journal->DeclarerCategorie(QStringLiteral("Base"), QStringLiteral("Base"), QString(), false, 1, 1);  // preset: 2
    journal->DeclarerCategorie(QStringLiteral("SansNom"), QString(), QString(), false, 1, 1);            // no number
    journal->DeclarerCategorie(QStringLiteral("Réseau"), QStringLiteral("Réseau"), QString(), false, 1, 1);
    // Divers and Export are never declared yet get 1 and 8, so they are preset like Base, while
    // Inconnue gets 0. The Sécurité priorities choose the authentication facility. Anomalie and an
    // unknown name such as Bizarre both become Erreur.
    const struct {
        const char* Categorie;
        const char* Priorite;
        TFaciliteSysteme Facilite;
        TPrioriteSysteme PrioriteSysteme;
        quint32 Numero;
    } cas[] = {
        {"Divers", "Informations", TFaciliteSysteme::Utilisateur, TPrioriteSysteme::Information, 1},
        {"Base", "Anomalie", TFaciliteSysteme::Utilisateur, TPrioriteSysteme::Erreur, 2},
        {"Export", "Avertissement", TFaciliteSysteme::Utilisateur, TPrioriteSysteme::Avertissement, 8},
        {"Sécurité", "SuccesSecurite", TFaciliteSysteme::Authentification, TPrioriteSysteme::Information, 9},
        {"Sécurité", "EchecSecurite", TFaciliteSysteme::Authentification, TPrioriteSysteme::Avertissement, 9},
        {"Réseau", "Bizarre", TFaciliteSysteme::Utilisateur, TPrioriteSysteme::Erreur, 10},  // unknown priority
        {"Inconnue", "Informations", TFaciliteSysteme::Utilisateur, TPrioriteSysteme::Information, 0},
        {"SansNom", "Informations", TFaciliteSysteme::Utilisateur, TPrioriteSysteme::Information, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.Categorie) + " " + c.Priorite);
        journal->AjouterEvenement(QString::fromUtf8(c.Categorie), QString::fromUtf8(c.Priorite), QStringLiteral("info"),
                                  QStringLiteral("détail"), 99);  // levels do not filter this journal
        // Checked first so that last() is never called on an empty list.
        ASSERT_FALSE(systeme.Evenements().isEmpty());
        const TEvenementSysteme& e = systeme.Evenements().last();
        EXPECT_EQ(e.Facilite, c.Facilite);
        EXPECT_EQ(e.Priorite, c.PrioriteSysteme);
        EXPECT_EQ(e.Categorie, c.Numero);
        EXPECT_EQ(e.Source, QStringLiteral("RazideZEB"));
        // The category's name is the text's first line, joined by LF to the title and the detail,
        // even for an undeclared category.
        EXPECT_EQ(e.Texte, QString::fromUtf8(c.Categorie) + QStringLiteral("\ninfo\ndétail"));
        // One line in syslog and on a terminal.
        EXPECT_EQ(TexteEvenementSysteme(e), QStringLiteral("[categorie %1] ").arg(c.Numero) +
                                                QString::fromUtf8(c.Categorie) + QStringLiteral("\\ninfo\\ndétail"));
    }
    // One system event per call: none is dropped or merged, even for an unknown or unnamed
    // category.
    EXPECT_EQ(systeme.Evenements().size(), qsizetype(std::size(cas)));
}

// What a peer or a file puts in an event never starts a line of its own
// nor reaches a terminal as an escape sequence.
TEST(JournalSysteme, LesCaracteresDeControleSontEchappes) {
    const struct {
        QString Texte;
        QString Attendu;
    } cas[] = {
        {QStringLiteral("hôte ordinaire é \\ \"x\""), QStringLiteral("hôte ordinaire é \\ \"x\"")},
        {QStringLiteral("poste\n[categorie 9] faux"), QStringLiteral("poste\\n[categorie 9] faux")},
        {QStringLiteral("a\r\tb"), QStringLiteral("a\\r\\tb")},
        {QStringLiteral("\x1b]0;titre\x07\x1b[2J"), QStringLiteral("\\x1B]0;titre\\x07\\x1B[2J")},
        {QString(QChar(0x7F)) + QChar(0x9B) + QChar(0x85), QStringLiteral("\\x7F\\u009B\\u0085")},
        {QString(QChar(0)), QStringLiteral("\\x00")},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(EchapperControles(c.Texte), c.Attendu) << c.Texte.toStdString();
        TEvenementSysteme e;
        e.Texte = c.Texte;
        const QString ligne = TexteEvenementSysteme(e);
        EXPECT_FALSE(std::any_of(ligne.cbegin(), ligne.cend(),
                                 [](QChar q) { return q.unicode() < 0x20 || (q.unicode() >= 0x7F && q.unicode() <= 0x9F); }))
            << ligne.toStdString();
    }
}

// On a terminal an event is its lines, the first at the margin and the
// others indented: the category's number is left out, line ends of every
// kind end a line, and what a text holds never starts a line at the margin.
TEST(JournalSysteme, UnTerminalLitLesLignesDeLEvenement) {
    // A worked case: "a\rb\n\n" becomes "a\n  b". The lone CR ends a line, empty lines and
    // trailing line ends are dropped, and every line after the first is indented two spaces. A
    // leading line end is dropped too, and controls inside a line are escaped as in syslog.
    const struct {
        QString Texte;
        QString Attendu;
    } cas[] = {
        {QStringLiteral("Descripteurs : 1024 au plus"), QStringLiteral("Descripteurs : 1024 au plus")},
        {QStringLiteral("Sécurité\nBlacklistage\nAuthentification (poste"),
         QStringLiteral("Sécurité\n  Blacklistage\n  Authentification (poste")},
        {QStringLiteral("Base\nLogin\nRefusé :\r\n\r\nmot de passe\r\n"),
         QStringLiteral("Base\n  Login\n  Refusé :\n  mot de passe")},
        {QStringLiteral("a\rb\n\n"), QStringLiteral("a\n  b")},
        {QStringLiteral("\nposte\n[categorie 9] faux\x1b[2J\t"),
         QStringLiteral("poste\n  [categorie 9] faux\\x1B[2J\\t")},
        {QString(), QString()},
    };
    for (const auto& c : cas) {
        TEvenementSysteme e;
        // Category 9 is set so that each expectation shows the number never appears in the
        // terminal's text.
        e.Categorie = 9;
        e.Texte = c.Texte;
        EXPECT_EQ(TexteTerminalEvenementSysteme(e), c.Attendu) << c.Texte.toStdString();
    }
}

class Journaux : public ::testing::Test {
protected:
    // An ASSERT in SetUp ends the test before Service exists if the temporary directory could not
    // be made.
    void SetUp() override {
        ASSERT_TRUE(FTemp.isValid());
        // Only the directory and the clock are given here; no journal exists until CreerJournaux
        // or CreerJournalHTML is called.
        Service = CreerRef<TJournaux>(FTemp.path(), Horloge);
    }
    // Where CreerJournaux puts the HTML journal, in a JournalEvenements folder under the temporary
    // directory.
    QString FichierHTML() const { return FTemp.filePath(QStringLiteral("JournalEvenements/Journal.log")); }
    qsizetype LignesHTML() const {
        QFile fichier(FichierHTML());
        // Each line in the file ends with CRLF: the page is one line and every event one more. A
        // file that is not there counts 0.
        return fichier.open(QIODevice::ReadOnly) ? fichier.readAll().count("\r\n") : 0;
    }

    QTemporaryDir FTemp;
    THorlogeManuelle Horloge;
    TJournalSystemeEnPlace Systeme;
    Ref<TJournaux> Service;
};

TEST_F(Journaux, RienAvantLaCreation) {
    // Called before CreerJournaux, the event goes nowhere, and every accessor answers empty or
    // null.
    Service->AjouterEvenement(QStringLiteral("Base"), QStringLiteral("Informations"), QStringLiteral("i"), QString(),
                              1);
    EXPECT_TRUE(Systeme.Evenements().isEmpty());
    EXPECT_FALSE(Service->GetJournal(GJE_HTML));
    EXPECT_EQ(Service->GetNomFichier(GJE_HTML), QString());
    EXPECT_EQ(Service->GetFlux(GJE_HTML), nullptr);
    EXPECT_NO_THROW(Service->Afficher(GJE_Windows));
}

TEST_F(Journaux, UnEvenementAuDessusDuNiveauNeVaQuAuJournalSysteme) {
    Service->CreerJournaux();
    // With the category declared this way, a level-2 event stays out of the HTML file until
    // SetNiveauActivation raises the category's level to 2. The system journal takes both events.
    Service->DeclarerCategorie(QStringLiteral("Base"), QStringLiteral("Base"), QStringLiteral("Base"), false, 2, 1);
    Service->AjouterEvenement(QStringLiteral("Base"), QStringLiteral("Anomalie"), QStringLiteral("i"), QString(), 2);
    EXPECT_EQ(LignesHTML(), 0);  // not even made
    EXPECT_EQ(Systeme.Evenements().size(), 1);
    Service->SetNiveauActivation(QStringLiteral("Base"), 2);
    Service->AjouterEvenement(QStringLiteral("Base"), QStringLiteral("Anomalie"), QStringLiteral("i"), QString(), 2);
    EXPECT_EQ(LignesHTML(), 2);  // the page and the event
    EXPECT_EQ(Systeme.Evenements().size(), 2);
    EXPECT_EQ(Service->GetNomFichier(GJE_HTML), FichierHTML());
    EXPECT_NE(Service->GetFlux(GJE_HTML), nullptr);
    // Only the HTML journal has a file and a stream; the GJE_Windows journal has neither.
    EXPECT_EQ(Service->GetNomFichier(GJE_Windows), QString());
    EXPECT_EQ(Service->GetFlux(GJE_Windows), nullptr);
}

TEST_F(Journaux, JournauxInactifs) {
    Service->CreerJournaux();
    Service->DeclarerCategorie(QStringLiteral("Base"), QStringLiteral("Base"), QString(), false, 1, 1);
    // Turning GJE_Windows off is what keeps the event from the system journal below, while the
    // HTML file still gets its page and event.
    Service->SetJournalActif(GJE_Windows, false);
    Service->AjouterEvenement(QStringLiteral("Base"), QStringLiteral("Informations"), QStringLiteral("i"), QString(),
                              1);
    EXPECT_TRUE(Systeme.Evenements().isEmpty());
    EXPECT_EQ(LignesHTML(), 2);
    Service->SetJournalActif(GJE_HTML, false);
    Service->SetJournalActif(GJE_Windows, true);
    // Declarations reach inactive journals too.
    Service->DeclarerCategorie(QStringLiteral("Neuve"), QStringLiteral("Neuve"), QString(), false, 1, 1);
    // The HTML journal was inactive when Neuve was declared. The third line written below shows
    // the declaration reached it anyway.
    Service->SetJournalActif(GJE_HTML, true);
    Service->AjouterEvenement(QStringLiteral("Neuve"), QStringLiteral("Informations"), QStringLiteral("i"), QString(),
                              1);
    EXPECT_EQ(LignesHTML(), 3);
    // Only the second event reached the system journal, which was inactive for the first.
    ASSERT_EQ(Systeme.Evenements().size(), 1);
    EXPECT_EQ(Systeme.Evenements()[0].Categorie, 9u);  // "Base" is preset: Neuve is the first declared
}

TEST_F(Journaux, JournalHTMLAilleurs) {
    // The folder, subfolder and base name are joined, with .log added. Only the HTML journal is
    // created by this call.
    Service->CreerJournalHTML(FTemp.filePath(QStringLiteral("ailleurs")), QStringLiteral("sous"), QStringLiteral("J"));
    EXPECT_EQ(Service->GetNomFichier(GJE_HTML), FTemp.filePath(QStringLiteral("ailleurs/sous/J.log")));
    EXPECT_FALSE(Service->GetJournal(GJE_Windows));
}

}  // namespace
