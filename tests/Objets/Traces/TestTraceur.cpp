/*
 * Tests TCustomTraceur, which turns text into CRLF-terminated lines. Each line is prefixed in
 * order by an optional padded line number, an optional short date and two spaces per indentation
 * level. The line is written to a memory stream or a file, and the text written is returned. The
 * first line in an empty stream is preceded by a UTF-8 byte-order mark, and a file that cannot be
 * opened falls back to memory. The tests also cover the free functions that accept a null tracer,
 * the bounded default tracer, and TCustomTracable's class paragraphs. The fixture fixes the clock
 * so dated lines are exact.
 */
#include "Objets/Traces/Traceur.h"

#include "Objets/Outils/HorlogeManuelle.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const THorlogeManuelle kHorlogeTraceur(QDateTime(QDate(2026, 12, 10), QTime(14, 3, 7, 45)));

// The UTF-8 byte-order mark.
const QByteArray kMarque("\xEF\xBB\xBF");

// Gives empty bytes when the stream is not a TMemoryStream.
QByteArray Octets(const TCustomTraceur& traceur) {
    auto* memoire = dynamic_cast<TMemoryStream*>(&traceur.Stream());
    return memoire ? memoire->Bytes() : QByteArray();
}

QByteArray LireFichier(const QString& nom) {
    QFile fichier(nom);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

class Traceur : public ::testing::Test {
protected:
    void SetUp() override { InstallerHorlogeTraces(&kHorlogeTraceur); }
    void TearDown() override { InstallerHorlogeTraces(nullptr); }
};

// Indentation 2 gives four spaces. The number is right-aligned in six places and advances once per
// call, not per line.
TEST_F(Traceur, NumberedIndentedLinesRepeatTheIndentationAfterEachCrlf) {
    TCustomTraceur traceur;
    traceur.SetAvecNumerosDeLigne(true);
    traceur.SetIndentation(2);
    EXPECT_EQ(traceur.TracerChaine(QStringLiteral("a")), QStringLiteral("[     1 ]     a\r\n"));
    // The continuation after the embedded CRLF repeats the four spaces but gets no number.
    EXPECT_EQ(traceur.TracerChaine(QStringLiteral("b\r\nc")), QStringLiteral("[     2 ]     b\r\n    c\r\n"));
    // Only the first line written to the stream carries the byte-order mark.
    EXPECT_EQ(Octets(traceur), kMarque + "[     1 ]     a\r\n[     2 ]     b\r\n    c\r\n");
}

TEST_F(Traceur, PrefixesAndTheirOrder) {
    struct Cas {
        bool numeros, date;
        int indentation;
        const char16_t* attendu;
    };
    // The order is number, then date in day/month/two-digit year with " | ", then two spaces per
    // indentation level.
    const Cas cas[] = {
        {false, false, 0, u"x\r\n"},
        {false, true, 0, u"10/12/26 14:03:07 | x\r\n"},
        {true, true, 1, u"[     1 ] 10/12/26 14:03:07 |   x\r\n"},
        {false, false, 3, u"      x\r\n"},
    };
    for (const Cas& c : cas) {
        TCustomTraceur traceur;
        traceur.SetAvecNumerosDeLigne(c.numeros);
        traceur.SetAvecDateEtHeure(c.date);
        traceur.SetIndentation(c.indentation);
        EXPECT_EQ(traceur.TracerChaine(QStringLiteral("x")), QString::fromUtf16(c.attendu));
    }
}

// Neither empty text nor an inactive tracer uses up a number: the first line written after
// reactivation is still number 1.
TEST_F(Traceur, EmptyTextOrInactiveTracerWritesNothingAndKeepsTheNumber) {
    TCustomTraceur traceur;
    traceur.SetAvecNumerosDeLigne(true);
    EXPECT_EQ(traceur.TracerChaine(QString()), QString());
    traceur.SetActif(false);
    EXPECT_EQ(traceur.TracerChaine(QStringLiteral("x")), QString());
    EXPECT_EQ(traceur.Stream().Size(), 0);
    traceur.SetActif(true);
    EXPECT_EQ(traceur.TracerChaine(QStringLiteral("x")), QStringLiteral("[     1 ] x\r\n"));
}

TEST_F(Traceur, FormatParagraphsAndAttributes) {
    TCustomTraceur traceur;
    EXPECT_EQ(traceur.TracerChaine(QStringLiteral("%s=%d"), {QStringLiteral("n"), 4}), QStringLiteral("n=4\r\n"));
    // The paragraph start writes only the name; the matching end writes nothing at all.
    EXPECT_EQ(traceur.TracerDebutParagraphe(QStringLiteral("classe"), QStringLiteral("TNom")), QStringLiteral("TNom\r\n"));
    const qint64 taille = traceur.Stream().Size();
    EXPECT_EQ(traceur.TracerFinParagraphe(QStringLiteral("classe")), QString());
    EXPECT_EQ(traceur.Stream().Size(), taille);
    EXPECT_EQ(traceur.TracerAttribut(QStringLiteral("Taille"), QStringLiteral("3")), QStringLiteral("Taille = 3\r\n"));
}

TEST_F(Traceur, NoTracerGivesEmptyTexts) {
    EXPECT_EQ(TracerChaine(nullptr, QStringLiteral("x")), QString());
    EXPECT_EQ(TracerChaine(nullptr, QStringLiteral("%d"), {1}), QString());
    EXPECT_EQ(TracerDebutParagraphe(nullptr, QStringLiteral("t"), QStringLiteral("n")), QString());
    EXPECT_EQ(TracerFinParagraphe(nullptr, QStringLiteral("t")), QString());
    EXPECT_EQ(TracerAttribut(nullptr, QStringLiteral("n"), QStringLiteral("v")), QString());
    TCustomTraceur traceur;
    EXPECT_EQ(TracerAttribut(&traceur, QStringLiteral("n"), QStringLiteral("v")), QStringLiteral("n = v\r\n"));
}

TEST_F(Traceur, IndentationPropertiesAreBounded) {
    struct Cas {
        int donnee, attendue;
    };
    TCustomTraceur traceur;
    // TailleIndent is clamped to 1..8: 0 and -3 become 1, and 12 becomes 8.
    for (const Cas c : {Cas{0, 1}, Cas{-3, 1}, Cas{1, 1}, Cas{8, 8}, Cas{12, 8}}) {
        traceur.SetTailleIndent(c.donnee);
        EXPECT_EQ(traceur.TailleIndent(), c.attendue) << c.donnee;
    }
    traceur.SetIndentation(-1);
    // A negative indentation becomes 0.
    EXPECT_EQ(traceur.Indentation(), 0);
}

struct EcouteurTraces {
    TObject* Emetteur = nullptr;
    QStringList Lignes;
    void SurTrace(TObject* emetteur, const QString& ligne) {
        Emetteur = emetteur;
        Lignes << ligne;
    }
};

// The handler runs once per line written, with the tracer as sender; the empty text causes no
// call.
TEST_F(Traceur, OnTraceChangeGetsEachLine) {
    TCustomTraceur traceur;
    EcouteurTraces ecouteur;
    traceur.SetOnTraceChange(TTraceChangeEvent(&ecouteur, &EcouteurTraces::SurTrace));
    traceur.TracerChaine(QStringLiteral("a"));
    traceur.TracerChaine(QString());
    EXPECT_EQ(ecouteur.Emetteur, &traceur);
    EXPECT_EQ(ecouteur.Lignes, QStringList{QStringLiteral("a\r\n")});
}

// Reopening a file appends to it, and the mark is written only when the file is empty. Effacer
// truncates it, so the next line starts with the mark again.
TEST_F(Traceur, FileIsAppendedWithAMarkOnlyWhenEmptyAndClearedByEffacer) {
    QTemporaryDir dossier;
    const QString nom = dossier.filePath(QStringLiteral("t.trace"));
    {
        TCustomTraceur traceur(nom);
        EXPECT_NE(dynamic_cast<TFileStream*>(&traceur.Stream()), nullptr);
        traceur.TracerChaine(QStringLiteral("é"));
    }
    {
        TCustomTraceur traceur(nom);
        traceur.TracerChaine(QStringLiteral("b"));
    }
    EXPECT_EQ(LireFichier(nom), kMarque + "\xC3\xA9\r\nb\r\n");
    TCustomTraceur traceur(nom);
    traceur.Effacer();
    traceur.TracerChaine(QStringLiteral("c"));
    EXPECT_EQ(LireFichier(nom), kMarque + "c\r\n");
}

// A path under a missing folder is not created here; the tracer falls back to memory, and Effacer
// empties that.
TEST_F(Traceur, UnopenableFileFallsBackToMemory) {
    QTemporaryDir dossier;
    TCustomTraceur traceur(dossier.filePath(QStringLiteral("absent/t.trace")));
    EXPECT_NE(dynamic_cast<TMemoryStream*>(&traceur.Stream()), nullptr);
    EXPECT_EQ(traceur.TracerChaine(QStringLiteral("x")), QStringLiteral("x\r\n"));
    traceur.Effacer();
    EXPECT_EQ(traceur.Stream().Size(), 0);
}

// GetTraceur returns the same memory tracer each time. The loop ends only once the stream exceeds
// 1 << 20 = 1 048 576 bytes, about 256 lines of 4098 bytes, and the next GetTraceur must find it
// emptied.
TEST_F(Traceur, DefaultTracerIsOneMemoryTracerKeptBounded) {
    TCustomTraceur* traceur = TTraceurParDefaut::GetTraceur();
    ASSERT_NE(traceur, nullptr);
    EXPECT_EQ(TTraceurParDefaut::GetTraceur(), traceur);
    ASSERT_NE(dynamic_cast<TMemoryStream*>(&traceur->Stream()), nullptr);
    const QString ligne(4096, u'x');
    while (traceur->Stream().Size() <= (1 << 20)) traceur->TracerChaine(ligne);
    EXPECT_EQ(TTraceurParDefaut::GetTraceur()->Stream().Size(), 0);
}

// A traceable object whose header and content are one attribute each.
class TSondeTracable : public TCustomTracable {
    ORVO_CLASSE(TSondeTracable, TCustomTracable)

public:
    // When set, TracerContenu throws, to check that Tracer restores the indentation on the way
    // out.
    bool Echouer = false;
    QString TracerEntete(TCustomTraceur* traceur) override {
        return traceur->TracerAttribut(QStringLiteral("Entete"), QStringLiteral("1"));
    }
    QString TracerContenu(bool complet, TCustomTraceur* traceur) override {
        if (Echouer) throw EConvertError(QStringLiteral("échec"));
        return traceur->TracerAttribut(QStringLiteral("Complet"), complet ? QStringLiteral("1") : QStringLiteral("0"));
    }
};

// The class name sits one level past indentation 1 and the attributes one level further.
// Afterwards the indentation is back at 1, whether the content was written or threw; a trace
// switched off writes nothing.
TEST_F(Traceur, TracableWritesAClassParagraphOneLevelIn) {
    Possede<TSondeTracable> sonde(Creer<TSondeTracable>());
    EXPECT_TRUE(Supports<ITracable>(sonde.get()));
    TCustomTraceur traceur;
    traceur.SetIndentation(1);
    EXPECT_EQ(sonde->Tracer(true, &traceur), QStringLiteral("  TSondeTracable\r\n    Entete = 1\r\n    Complet = 1\r\n"));
    EXPECT_EQ(traceur.Indentation(), 1);

    sonde->Echouer = true;
    EXPECT_THROW(sonde->Tracer(false, &traceur), EConvertError);
    EXPECT_EQ(traceur.Indentation(), 1);

    sonde->SetTraceActive(false);
    const qint64 taille = traceur.Stream().Size();
    EXPECT_EQ(sonde->Tracer(true, &traceur), QString());
    EXPECT_EQ(traceur.Stream().Size(), taille);
}

TEST_F(Traceur, TracableBaseAndTheDefaultTracer) {
    Possede<TCustomTracable> tracable(Creer<TCustomTracable>());
    EXPECT_TRUE(tracable->GetTraceActive());
    EXPECT_EQ(tracable->TracerTexte(), QString());
    const int indentation = TTraceurParDefaut::GetTraceur()->Indentation();
    // With a null tracer, the default tracer writes the class name at its current indentation, two
    // spaces per level.
    EXPECT_EQ(tracable->Tracer(false, nullptr), QString(indentation * 2, u' ') + QStringLiteral("TCustomTracable\r\n"));
}

}  // namespace
