#include "Communication/ControleAcces/JournalParSource.h"
#include "Objets/Outils/HorlogeManuelle.h"

#include "JournauxEssai.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct JournalParSource : ::testing::Test {
    THorlogeManuelle Horloge;
    TJournauxEnregistres Journaux;
    TJournalParSource Objet{Horloge};

    void Ligne(quint32 source, const QString& genre = QStringLiteral("Refus")) {
        Objet.Journaliser(source, genre, QStringLiteral("Sécurité"), QStringLiteral("Anomalie"), genre,
                          QStringLiteral("source %1").arg(source));
    }
    const QStringList& Evenements() const { return Journaux.Journaux->Evenements; }
};

// One line per source, kind and minute; the next one tells how many were
// not written since.
TEST_F(JournalParSource, OneLinePerSourceKindAndMinuteWithTheCountOfTheOthers) {
    for (int i = 0; i < 1000; ++i) {
        Ligne(1);
        Ligne(2);
        Ligne(1, QStringLiteral("Erreur"));
    }
    ASSERT_EQ(Evenements().size(), 3);
    EXPECT_EQ(Evenements()[0], QStringLiteral("Sécurité | Anomalie | Refus | source 1 | 1"));
    Horloge.AvancerSecondes(59);
    Ligne(1);
    EXPECT_EQ(Evenements().size(), 3);
    Horloge.AvancerSecondes(1);
    Ligne(1);
    Ligne(1);
    ASSERT_EQ(Evenements().size(), 4);
    EXPECT_EQ(Evenements()[3], QStringLiteral("Sécurité | Anomalie | Refus | source 1 (et 1000 semblables non "
                                              "journalisées depuis la précédente) | 1"));
    Horloge.AvancerSecondes(60);
    Ligne(1);
    EXPECT_TRUE(Evenements().last().endsWith(QStringLiteral("(et 1 semblables non journalisées depuis la précédente) | 1")));
    Horloge.AvancerSecondes(60);
    Ligne(1);
    EXPECT_EQ(Evenements().last(), QStringLiteral("Sécurité | Anomalie | Refus | source 1 | 1"));
}

// Made-up sources neither grow it nor write more than its bound a minute:
// past it, new sources share one line; once their minute has passed, the
// counts of the sources followed are told, each in one line.
TEST_F(JournalParSource, MadeUpSourcesShareOneLineAndOneEntryPastTheBound) {
    constexpr quint32 kSources = 100000;
    constexpr qsizetype kBorne = TJournalParSource::kSourcesMax + 1;  // with the shared entry
    for (quint32 source = 1; source <= kSources; ++source) {
        Ligne(source);
        Ligne(source);
        ASSERT_LE(Objet.NombreSuivis(), kBorne);
    }
    EXPECT_EQ(Evenements().size(), kBorne);
    Horloge.AvancerSecondes(60);
    for (quint32 source = kSources + 1; source <= 2 * kSources; ++source) {
        Ligne(source);
        ASSERT_LE(Objet.NombreSuivis(), kBorne);
    }
    EXPECT_LE(Evenements().size(), 2 * kBorne);
    // Every line of the first minute not written was told.
    const QRegularExpression compte(QStringLiteral("\\(et (\\d+) semblables"));
    quint64 comptees = 0;
    for (const QString& ligne : Evenements())
        if (const QRegularExpressionMatch m = compte.match(ligne); m.hasMatch()) comptees += m.captured(1).toULongLong();
    EXPECT_EQ(comptees, 2 * kSources - quint64(kBorne));
}

// Once a source's minute has passed, Echeances tells the count of its lines
// left out, with the last one's detail, in one line; sources with nothing
// left out write nothing and are forgotten.
TEST_F(JournalParSource, OnceTheMinuteHasPassedTheCountLeftOutIsToldInOneLine) {
    struct TCas {
        const char* Nom;
        quint32 Sources;
        int LignesParSource;
        qsizetype Ecrites;   // at once
        qsizetype Bilans;    // once the minute has passed
        quint64 Comptees;    // told in them
    };
    constexpr qsizetype kBorne = TJournalParSource::kSourcesMax + 1;  // with the shared entry
    const TCas cas[] = {
        {"a burst, then silence", 1, 1000, 1, 1, 999},
        {"nothing left out", 3, 1, 3, 0, 0},
        {"past the bound, the shared entry too", 300, 2, kBorne, kBorne, 600 - kBorne},
    };
    const QRegularExpression bilan(QStringLiteral("^Sécurité \\| Anomalie \\| Refus \\| source \\d+ n° (\\d+) \\(et "
                                                  "(\\d+) semblables non journalisées depuis la précédente\\) \\| 1$"));
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Journaux.Journaux->Evenements.clear();
        TJournalParSource objet(Horloge);
        for (quint32 source = 1; source <= c.Sources; ++source)
            for (int i = 0; i < c.LignesParSource; ++i)
                objet.Journaliser(source, QStringLiteral("Refus"), QStringLiteral("Sécurité"), QStringLiteral("Anomalie"),
                                  QStringLiteral("Refus"), QStringLiteral("source %1 n° %2").arg(source).arg(i));
        const QStringList& lignes = Evenements();
        ASSERT_EQ(lignes.size(), c.Ecrites);
        Horloge.AvancerSecondes(59);
        objet.Echeances();
        EXPECT_EQ(lignes.size(), c.Ecrites);
        Horloge.AvancerSecondes(1);
        objet.Echeances();
        ASSERT_EQ(lignes.size(), c.Ecrites + c.Bilans);
        quint64 comptees = 0;
        for (const QString& ligne : lignes.mid(c.Ecrites)) {
            const QRegularExpressionMatch m = bilan.match(ligne);
            ASSERT_TRUE(m.hasMatch()) << ligne.toStdString();
            EXPECT_EQ(m.captured(1).toInt(), c.LignesParSource - 1);  // the last left out
            comptees += m.captured(2).toULongLong();
        }
        EXPECT_EQ(comptees, c.Comptees);
        EXPECT_EQ(objet.NombreSuivis(), c.Bilans);
        // Told once: a minute later, with nothing more, all is forgotten.
        objet.Echeances();
        Horloge.AvancerSecondes(60);
        objet.Echeances();
        EXPECT_EQ(lignes.size(), c.Ecrites + c.Bilans);
        EXPECT_EQ(objet.NombreSuivis(), 0);
    }
}

// The line telling the count opens a minute: what follows within it is
// counted, never more than one line a minute per source.
TEST_F(JournalParSource, AfterTheCountIsToldTheSourceStillWritesOneLineAMinute) {
    Ligne(1);
    Ligne(1);
    Horloge.AvancerSecondes(60);
    Objet.Echeances();
    ASSERT_EQ(Evenements().size(), 2);
    Ligne(1);
    Objet.Echeances();
    EXPECT_EQ(Evenements().size(), 2);
    Horloge.AvancerSecondes(60);
    Ligne(1);
    ASSERT_EQ(Evenements().size(), 3);
    EXPECT_TRUE(Evenements().last().endsWith(QStringLiteral("(et 1 semblables non journalisées depuis la précédente) | 1")));
}

}  // namespace
