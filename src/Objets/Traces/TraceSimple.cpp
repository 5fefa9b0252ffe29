/*
 * Keeps named file traces, each of which writes lines to its file when its activation level lets a
 * message through. Every TTraceSimple joins a process-wide list when it is constructed and leaves
 * it when it is destroyed. The static by-name methods look the trace up in that list and do
 * nothing when no trace matches. The list is reached through gTraces.Obtenir, which is given
 * Finaliser, and Finaliser deletes the traces still listed. Each line is appended to the file,
 * opened afresh for it, and prefixed by the time when the trace is dated and always by the current
 * indentation.
 */
#include "Objets/Traces/TraceSimple.h"

#include "Objets/Traces/Traceur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

// ---- The list of traces

namespace {
struct TTracesSimples;
// This is set and cleared by the list's own constructor and destructor, so nil means no list
// exists and lookups find nothing.
TTracesSimples* gListe = nullptr;  // the list while it exists

struct TTracesSimples {
    QList<TTraceSimple*> Traces;

    TTracesSimples() { gListe = this; }
    ~TTracesSimples() { gListe = nullptr; }
    TTracesSimples(const TTracesSimples&) = delete;
    TTracesSimples& operator=(const TTracesSimples&) = delete;
};

TEtatProcessus<TTracesSimples> gTraces;

const QString kTraceDesactivee = QStringLiteral("Trace désactivée.");
// %d receives the new level through Format.
const QString kTraceActivee = QStringLiteral("Trace activée (%d).");
}  // namespace

// Returns the earliest listed trace of that name, or nil.
TTraceSimple* TListeTracesSimples::Chercher(const QString& nomTrace) {
    if (!gListe) return nullptr;
    for (TTraceSimple* trace : gListe->Traces)
        if (trace->FNomTrace == nomTrace) return trace;
    return nullptr;
}

void TListeTracesSimples::Finaliser() {
    QList<TTraceSimple*> restantes;
    // std::exchange empties the list, so once gTraces frees the list the traces are held only by
    // restantes.
    if (gListe) restantes = std::exchange(gListe->Traces, {});
    gTraces.Liberer();
    // Freed with the list: unlisted first, so that they leave the list alone.
    for (TTraceSimple* trace : restantes) trace->FListee = false;
    // Each destructor still runs Desactiver, which may write a closing line to the trace's file.
    qDeleteAll(restantes);
}

void TListeTracesSimples::Ajouter(TTraceSimple* trace) {
    // The trace is marked listed so that Retirer knows it has something to remove.
    gTraces.Obtenir(&Finaliser).Traces.append(trace);
    trace->FListee = true;
}

void TListeTracesSimples::Retirer(TTraceSimple* trace) {
    // A trace already unlisted, or one that outlives the list, is left alone.
    if (!trace->FListee || !gListe) return;
    gListe->Traces.removeOne(trace);
    trace->FListee = false;
}

// ---- TTraceSimple

TTraceSimple::TTraceSimple(const QString& nomTrace, const QString& nomFichier, bool traceDatee, int nbNiveaux,
                           bool tracesDeControle)
    : FNomTrace(nomTrace),
      FNomFichierTrace(nomFichier),
      FNbNiveaux(nbNiveaux),
      FTraceDatee(traceDatee),
      FTracesControle(tracesDeControle) {
    TListeTracesSimples::Ajouter(this);
}

TTraceSimple::~TTraceSimple() {
    // Deactivating first writes the closing control line while the trace is still whole.
    Desactiver();
    TListeTracesSimples::Retirer(this);
}

void TTraceSimple::EcrireLigne(const QString& message) {
    QString ligne;
    if (FTraceDatee) ligne = HeureTraces().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss:zzz")) + QStringLiteral(" : ");
    // The indentation is FNiveauIndentation spaces, and lines end with CR LF on every platform.
    ligne += QString(FNiveauIndentation, u' ') + message + QStringLiteral("\r\n");

    const QString nomFichier = GetNomFichier();
    // An empty file name drops the line.
    if (nomFichier.isEmpty()) return;
    QFile fichier(nomFichier);
    if (!fichier.exists()) {
        const QString dossier = QFileInfo(nomFichier).absolutePath();
        // Missing folders are created before the first write, and failing to create them drops the
        // line.
        if (!QDir().mkpath(dossier)) return;
    }
    // Append mode: each line lands at the end even when another program
    // appends to the same file. Any failure loses the line, nothing more.
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    fichier.write(ligne.toUtf8());
}

void TTraceSimple::Activer(int niveau) {
    // Setting the current level again writes nothing. For control traces, a level of 0 or below
    // writes the deactivation line, and any other level writes the activation line with that
    // level.
    if (niveau == FNiveauActivation) return;
    FNiveauActivation = niveau;
    if (!FTracesControle) return;
    EcrireLigne(niveau <= 0 ? kTraceDesactivee : Format(kTraceActivee, {niveau}));
}

void TTraceSimple::Desactiver() {
    if (FNiveauActivation == 0) return;
    // A negative level is reset to 0 without a line, since only levels of 1 and above write one.
    if (FTracesControle && FNiveauActivation >= 1) EcrireLigne(kTraceDesactivee);
    FNiveauActivation = 0;
}

void TTraceSimple::Indenter() { FNiveauIndentation += 2; }

void TTraceSimple::Desindenter() {
    // Steps of 2 match Indenter, and the indentation never goes below 0.
    if (FNiveauIndentation >= 2) FNiveauIndentation -= 2;
}

// The next line written creates a new file.
void TTraceSimple::Effacer() { QFile::remove(GetNomFichier()); }

void TTraceSimple::Tracer(const QString& trace, int niveau) {
    // A message is written when its level is at most the activation level: at level 3, messages of
    // levels 1 to 3 pass. Messages of level 0 or below pass even when the trace is deactivated.
    if (FNiveauActivation >= niveau) EcrireLigne(trace);
}

void TTraceSimple::TracerSi(const QString& trace, bool condition, int niveau) {
    if (condition) Tracer(trace, niveau);
}

void TTraceSimple::FormatterEtTracer(const QString& format, std::initializer_list<TVarRec> arguments, int niveau) {
    // Formatting is skipped when the level filters the message out.
    if (FNiveauActivation >= niveau) EcrireLigne(Format(format, arguments));
}

// ---- By name

void TTraceSimple::Activer(const QString& nomTrace, int niveau) {
    // This and the other by-name forms do nothing when no listed trace has that name.
    if (TTraceSimple* trace = TListeTracesSimples::Chercher(nomTrace)) trace->Activer(niveau);
}
void TTraceSimple::Desactiver(const QString& nomTrace) {
    if (TTraceSimple* trace = TListeTracesSimples::Chercher(nomTrace)) trace->Desactiver();
}
void TTraceSimple::Indenter(const QString& nomTrace) {
    if (TTraceSimple* trace = TListeTracesSimples::Chercher(nomTrace)) trace->Indenter();
}
void TTraceSimple::Desindenter(const QString& nomTrace) {
    if (TTraceSimple* trace = TListeTracesSimples::Chercher(nomTrace)) trace->Desindenter();
}
void TTraceSimple::Effacer(const QString& nomTrace) {
    if (TTraceSimple* trace = TListeTracesSimples::Chercher(nomTrace)) trace->Effacer();
}
void TTraceSimple::Tracer(const QString& nomTrace, const QString& trace, int niveau) {
    if (TTraceSimple* cible = TListeTracesSimples::Chercher(nomTrace)) cible->Tracer(trace, niveau);
}
void TTraceSimple::TracerSi(const QString& nomTrace, const QString& trace, bool condition, int niveau) {
    if (TTraceSimple* cible = TListeTracesSimples::Chercher(nomTrace)) cible->TracerSi(trace, condition, niveau);
}
void TTraceSimple::FormatterEtTracer(const QString& nomTrace, const QString& format,
                                     std::initializer_list<TVarRec> arguments, int niveau) {
    if (TTraceSimple* cible = TListeTracesSimples::Chercher(nomTrace)) cible->FormatterEtTracer(format, arguments, niveau);
}
