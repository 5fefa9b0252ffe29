#pragma once
// Levelled trace files, as the network layer writes them: named traces, each
// with an activation level and its own file. A message is written when the
// trace's activation level is at least the message's level; each message is
// one UTF-8 line appended to the file, which is opened for that line only:
//     "dd/mm/yyyy hh:nn:ss:zzz : " (dated traces) + indentation + text + CRLF
// A line that cannot be written is lost silently: traces are diagnostics.

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Plateforme/Rtl/Format.h"
#include "Plateforme/Rtl/Objet.h"

#include <QString>
#include <initializer_list>

class TTraceSimple : public TObject {
    ORVO_CLASSE(TTraceSimple, TObject)

public:
    // Registers the trace in the process-wide list, inactive (level 0).
    TTraceSimple(const QString& nomTrace, const QString& nomFichier, bool traceDatee, int nbNiveaux,
                 bool tracesDeControle);
    // Deactivates the trace and takes it out of the list.
    ~TTraceSimple() override;
    TTraceSimple(const TTraceSimple&) = delete;
    TTraceSimple& operator=(const TTraceSimple&) = delete;

    // The file the lines are appended to.
    virtual QString GetNomFichier() const { return FNomFichierTrace; }

    // With control notes, a change of level is noted whatever the level.
    void Activer(int niveau);
    void Desactiver();
    // Two more (fewer) spaces before the following messages.
    void Indenter();
    void Desindenter();
    // Deletes the file.
    void Effacer();
    void Tracer(const QString& trace, int niveau);
    void TracerSi(const QString& trace, bool condition, int niveau);
    // Formats only when the message is written.
    void FormatterEtTracer(const QString& format, std::initializer_list<TVarRec> arguments, int niveau);

    // The same on the first trace of that exact name; nothing when none.
    static void Activer(const QString& nomTrace, int niveau);
    static void Desactiver(const QString& nomTrace);
    static void Indenter(const QString& nomTrace);
    static void Desindenter(const QString& nomTrace);
    static void Effacer(const QString& nomTrace);
    static void Tracer(const QString& nomTrace, const QString& trace, int niveau);
    static void TracerSi(const QString& nomTrace, const QString& trace, bool condition, int niveau);
    static void FormatterEtTracer(const QString& nomTrace, const QString& format,
                                  std::initializer_list<TVarRec> arguments, int niveau);

    const QString& NomTrace() const { return FNomTrace; }
    int NbNiveaux() const { return FNbNiveaux; }
    int NiveauActivation() const { return FNiveauActivation; }
    int NiveauIndentation() const { return FNiveauIndentation; }
    bool TraceDatee() const { return FTraceDatee; }
    bool TracesControle() const { return FTracesControle; }

private:
    friend class TListeTracesSimples;
    void EcrireLigne(const QString& message);

    QString FNomTrace;
    QString FNomFichierTrace;
    int FNbNiveaux;
    int FNiveauActivation = 0;
    int FNiveauIndentation = 0;
    bool FTraceDatee;
    bool FTracesControle;
    bool FListee = false;  // still in the process-wide list
};

// The process-wide list of traces, in creation order. At program end it frees
// the traces still in it.
class TListeTracesSimples : public TClasseFinalisable {
public:
    // The first trace of that exact name; nullptr when none.
    static TTraceSimple* Chercher(const QString& nomTrace);
    // Run by the finalisation list.
    static void Finaliser();

private:
    friend class TTraceSimple;
    static void Ajouter(TTraceSimple* trace);
    static void Retirer(TTraceSimple* trace);
};
