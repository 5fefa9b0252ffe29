/*
 * Creates the "Reseau" trace once and routes each network trace call to it by looking it up by
 * name on every call. Each function does nothing when the trace has not been declared.
 */
#include "Communication/Ip/TraceReseau.h"

#include "Communication/Adresses/RegistreReseau.h"
#include "Objets/Traces/TraceSimple.h"

#include <QFileInfo>

QString NomFichierTrace(const QString& extension) {
    // On Linux, /proc/self/exe resolves through canonicalFilePath to the real program file.
    const QFileInfo programme(QStringLiteral("/proc/self/exe"));
    const QFileInfo chemin(programme.canonicalFilePath());
    // /opt/app/serveur.bin gives /opt/app/serveur.Reseau.traces; a name without a suffix, such as
    // /opt/app/serveur, just gets the extension appended.
    const QString base = chemin.suffix().isEmpty() ? chemin.filePath()
                                                   : chemin.path() + u'/' + chemin.completeBaseName();
    return base + extension;
}

void DeclarerTraceReseau() {
    // A second declaration keeps the existing trace.
    if (TListeTracesSimples::Chercher(kNomTraceReseau)) return;
    auto* trace = new TTraceSimple(kNomTraceReseau, NomFichierTrace(QStringLiteral(".Reseau.traces")), true, 9, false);
    trace->Activer(LireNiveauTraceReseau());
}

bool TraceReseauActive(int niveau) {
    const TTraceSimple* trace = TListeTracesSimples::Chercher(kNomTraceReseau);
    return trace && trace->NiveauActivation() >= niveau;
}

void TracerReseau(const QString& format, std::initializer_list<TVarRec> arguments, int niveau) {
    TTraceSimple* trace = TListeTracesSimples::Chercher(kNomTraceReseau);
    // The level is tested before FormatterEtTracer, so arguments are formatted only for lines that
    // are written.
    if (trace && trace->NiveauActivation() >= niveau) trace->FormatterEtTracer(format, arguments, niveau);
}

void IndenterTraceReseau() {
    if (TTraceSimple* trace = TListeTracesSimples::Chercher(kNomTraceReseau)) trace->Indenter();
}

void DesindenterTraceReseau() {
    if (TTraceSimple* trace = TListeTracesSimples::Chercher(kNomTraceReseau)) trace->Desindenter();
}
