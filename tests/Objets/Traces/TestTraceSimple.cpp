/*
 * Tests TTraceSimple, a named trace written line by line to a file. It covers the activation level
 * that decides which lines are written, indentation by two spaces, an optional time prefix, and
 * optional notes when the activation level changes. It also covers the TListeTracesSimples
 * registry, which class-level operations look up by exact name. The fixture installs a fixed clock
 * so dated lines can be compared byte for byte, removes it in TearDown, and gives each test its
 * own temporary folder. The third constructor argument selects the time prefix and the fifth
 * selects the activation notes.
 */
#include "Objets/Traces/TraceSimple.h"
#include "Objets/Traces/Traceur.h"

#include "Objets/Outils/HorlogeManuelle.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const THorlogeManuelle kHorlogeFixe(QDateTime(QDate(2026, 12, 10), QTime(14, 3, 7, 45)));

// The prefix the fixed clock yields: day/month/year, time with milliseconds, then " : ".
const QByteArray kHeure("10/12/2026 14:03:07:045 : ");

class TraceSimple : public ::testing::Test {
protected:
    void SetUp() override {
        InstallerHorlogeTraces(&kHorlogeFixe);
        ASSERT_TRUE(dossier.isValid());
    }
    void TearDown() override { InstallerHorlogeTraces(nullptr); }

    QString Fichier(const QString& nom = QStringLiteral("t.traces")) const { return dossier.filePath(nom); }
    // Answers empty when the file cannot be opened, so a missing file and an empty one compare
    // equal.
    static QByteArray Lire(const QString& nom) {
        QFile fichier(nom);
        return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
    }

    QTemporaryDir dossier;
};

TEST_F(TraceSimple, DatedAndUndatedLinesAreExactAndAppended) {
    TTraceSimple datee(QStringLiteral("D"), Fichier(QStringLiteral("d.traces")), true, 9, false);
    TTraceSimple simple(QStringLiteral("S"), Fichier(QStringLiteral("s.traces")), false, 2, false);
    // Both traces run the same sequence. The indented line gets two spaces after any time prefix;
    // lines end in CRLF and are UTF-8, é being C3 A9.
    for (TTraceSimple* trace : {&datee, &simple}) {
        trace->Activer(1);
        trace->Tracer(QStringLiteral("début"), 1);
        trace->Indenter();
        trace->Tracer(QStringLiteral("fin"), 1);
    }
    EXPECT_EQ(Lire(Fichier(QStringLiteral("d.traces"))), kHeure + "d\xC3\xA9" "but\r\n" + kHeure + "  fin\r\n");
    EXPECT_EQ(Lire(Fichier(QStringLiteral("s.traces"))), QByteArray("d\xC3\xA9" "but\r\n  fin\r\n"));
}

TEST_F(TraceSimple, LevelRule) {
    struct Cas {
        int activation, niveau;
        bool ecrit;
    };
    // Every row fits one rule: a line is written when its level is at most the activation level.
    // So level 0 is written at activation 0 but not at -1.
    const Cas cas[] = {{0, 0, true}, {0, 1, false}, {1, 1, true}, {3, 1, true},
                       {3, 3, true}, {3, 4, false}, {-1, 0, false}};
    for (const Cas& c : cas) {
        const QString nom = Fichier(QStringLiteral("niveau.traces"));
        // Removed first, so each row starts from an absent file. The TracerSi call with false
        // never appears in the expected text.
        QFile::remove(nom);
        TTraceSimple trace(QStringLiteral("N"), nom, false, 9, false);
        trace.Activer(c.activation);
        trace.Tracer(QStringLiteral("t"), c.niveau);
        trace.FormatterEtTracer(QStringLiteral("f%d"), {c.niveau}, c.niveau);
        trace.TracerSi(QStringLiteral("si"), true, c.niveau);
        trace.TracerSi(QStringLiteral("non"), false, c.niveau);
        const QByteArray attendu = c.ecrit ? "t\r\nf" + QByteArray::number(c.niveau) + "\r\nsi\r\n" : QByteArray();
        EXPECT_EQ(Lire(nom), attendu) << c.activation << " " << c.niveau;
    }
}

// Five notes are expected: activation at 3, deactivation, Activer(-2) noted as a deactivation,
// activation at 2, and the destructor's deactivation.
TEST_F(TraceSimple, ControlNotesOnLevelChanges) {
    {
        TTraceSimple trace(QStringLiteral("C"), Fichier(), false, 9, true);
        trace.Activer(3);
        trace.Activer(3);   // unchanged: no note
        trace.Desactiver();
        trace.Desactiver();  // already 0: no note
        trace.Activer(-2);   // noted as deactivated...
        trace.Desactiver();  // ...and below 1, so no second note
        EXPECT_EQ(trace.NiveauActivation(), 0);
        trace.Activer(2);
    }  // destroying an active trace deactivates it
    EXPECT_EQ(Lire(Fichier()), QByteArray("Trace activ\xC3\xA9" "e (3).\r\n"
                                          "Trace d\xC3\xA9" "sactiv\xC3\xA9" "e.\r\n"
                                          "Trace d\xC3\xA9" "sactiv\xC3\xA9" "e.\r\n"
                                          "Trace activ\xC3\xA9" "e (2).\r\n"
                                          "Trace d\xC3\xA9" "sactiv\xC3\xA9" "e.\r\n"));

    // With notes off, a level change writes nothing, so no file is created.
    TTraceSimple muette(QStringLiteral("M"), Fichier(QStringLiteral("m.traces")), true, 9, false);
    muette.Activer(3);
    muette.Activer(0);
    EXPECT_FALSE(QFile::exists(Fichier(QStringLiteral("m.traces"))));
}

// Each Indenter adds 2; the third Desindenter from 0 keeps 0 rather than going to -2.
TEST_F(TraceSimple, IndentationGoesByTwoAndNeverBelowZero) {
    TTraceSimple trace(QStringLiteral("I"), Fichier(), false, 9, false);
    trace.Indenter();
    trace.Indenter();
    EXPECT_EQ(trace.NiveauIndentation(), 4);
    trace.Desindenter();
    trace.Desindenter();
    trace.Desindenter();
    EXPECT_EQ(trace.NiveauIndentation(), 0);
}

// Two traces share one name. Lookup and every class-level operation reach the first one created,
// so only 1.traces is written. Lines a and b are indented because Indenter came before them; c
// follows Desindenter.
TEST_F(TraceSimple, NamedTracesAndClassOperations) {
    auto* premiere = new TTraceSimple(QStringLiteral("Reseau"), Fichier(QStringLiteral("1.traces")), false, 9, true);
    TTraceSimple seconde(QStringLiteral("Reseau"), Fichier(QStringLiteral("2.traces")), false, 9, true);
    EXPECT_EQ(TListeTracesSimples::Chercher(QStringLiteral("Reseau")), premiere);
    EXPECT_EQ(TListeTracesSimples::Chercher(QStringLiteral("reseau")), nullptr);  // exact name only

    TTraceSimple::Activer(QStringLiteral("Reseau"), 2);
    TTraceSimple::Indenter(QStringLiteral("Reseau"));
    TTraceSimple::Tracer(QStringLiteral("Reseau"), QStringLiteral("a"), 2);
    TTraceSimple::TracerSi(QStringLiteral("Reseau"), QStringLiteral("b"), true, 1);
    TTraceSimple::Desindenter(QStringLiteral("Reseau"));
    TTraceSimple::FormatterEtTracer(QStringLiteral("Reseau"), QStringLiteral("%s"), {QStringLiteral("c")}, 1);
    TTraceSimple::Desactiver(QStringLiteral("Reseau"));
    EXPECT_EQ(Lire(Fichier(QStringLiteral("1.traces"))),
              QByteArray("Trace activ\xC3\xA9" "e (2).\r\n  a\r\n  b\r\nc\r\nTrace d\xC3\xA9" "sactiv\xC3\xA9" "e.\r\n"));
    // Effacer by name deletes the trace's file.
    TTraceSimple::Effacer(QStringLiteral("Reseau"));
    EXPECT_FALSE(QFile::exists(Fichier(QStringLiteral("1.traces"))));

    // Unknown names: nothing happens and nothing is created.
    const QString inconnue = QStringLiteral("Inconnue");
    TTraceSimple::Activer(inconnue, 1);
    TTraceSimple::Indenter(inconnue);
    TTraceSimple::Desindenter(inconnue);
    TTraceSimple::Tracer(inconnue, QStringLiteral("x"), 0);
    TTraceSimple::TracerSi(inconnue, QStringLiteral("x"), true, 0);
    TTraceSimple::FormatterEtTracer(inconnue, QStringLiteral("%d"), {1}, 0);
    TTraceSimple::Desactiver(inconnue);
    TTraceSimple::Effacer(inconnue);
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList());

    delete premiere;  // leaves the list: the next of that name is found
    EXPECT_EQ(TListeTracesSimples::Chercher(QStringLiteral("Reseau")), &seconde);
}

// Both missing folders a/b are created on the first write. Level 0 is written without any
// activation.
TEST_F(TraceSimple, MissingFoldersAreCreatedAndUnwritableFilesAreSkipped) {
    const QString nom = Fichier(QStringLiteral("a/b/t.traces"));
    TTraceSimple trace(QStringLiteral("F"), nom, false, 9, false);
    trace.Tracer(QStringLiteral("x"), 0);
    EXPECT_EQ(Lire(nom), QByteArray("x\r\n"));

    // A regular file where the folder should be, a folder where the file
    // should be: the lines are lost, the caller goes on.
    QFile bloquant(Fichier(QStringLiteral("fichier")));
    ASSERT_TRUE(bloquant.open(QIODevice::WriteOnly));
    bloquant.close();
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("dossier")));
    // A path through a regular file, and a path that is a folder: neither activation nor tracing
    // throws, and the blocking file stays empty.
    for (const char* chemin : {"fichier/t.traces", "dossier"}) {
        TTraceSimple perdue(QStringLiteral("P"), Fichier(QString::fromLatin1(chemin)), true, 9, true);
        EXPECT_NO_THROW(perdue.Activer(1));
        EXPECT_NO_THROW(perdue.Tracer(QStringLiteral("x"), 1));
    }
    EXPECT_EQ(Lire(Fichier(QStringLiteral("fichier"))), QByteArray());
}

// The trace is made with new and never deleted here. Finaliser frees it, unregisters it, and its
// destruction while active writes the deactivation note.
TEST_F(TraceSimple, TracesStillListedAtProgramEndAreFreedWithTheList) {
    auto* restante = new TTraceSimple(QStringLiteral("Fin"), Fichier(), false, 2, true);
    restante->Activer(1);
    TListeTracesSimples::Finaliser();
    EXPECT_EQ(TListeTracesSimples::Chercher(QStringLiteral("Fin")), nullptr);
    EXPECT_EQ(Lire(Fichier()), QByteArray("Trace activ\xC3\xA9" "e (1).\r\nTrace d\xC3\xA9" "sactiv\xC3\xA9" "e.\r\n"));
}

}  // namespace
