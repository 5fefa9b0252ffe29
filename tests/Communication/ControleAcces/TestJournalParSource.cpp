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
// sources followed are forgotten and their counts go with the shared line.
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
    // The shared line told the first minute's lines not written, those of
    // the sources forgotten included.
    const QRegularExpression compte(QStringLiteral("\\(et (\\d+) semblables"));
    quint64 comptees = 0;
    for (const QString& ligne : Evenements())
        if (const QRegularExpressionMatch m = compte.match(ligne); m.hasMatch()) comptees += m.captured(1).toULongLong();
    EXPECT_EQ(comptees, 2 * kSources - quint64(kBorne));
}

}  // namespace
