#pragma once
// The machine's event journal as the program sees it: syslog(3), which
// journald collects. One event is a facility, a priority, a category number
// and a text; in syslog the category travels as a prefix of the text
// ("[categorie 2] "), which journalctl and the syslog files both keep. Tests
// put a recording journal in place with RemplacerJournalSysteme.

#include <QString>
#include <QtGlobal>

#include <memory>

// The syslog priorities and facilities the program uses (values of <syslog.h>).
enum class TPrioriteSysteme : int { Erreur = 3, Avertissement = 4, Notice = 5, Information = 6 };
enum class TFaciliteSysteme : int { Utilisateur = 1 << 3, Authentification = 10 << 3 };

struct TEvenementSysteme {
    TFaciliteSysteme Facilite = TFaciliteSysteme::Utilisateur;
    TPrioriteSysteme Priorite = TPrioriteSysteme::Information;
    quint32 Categorie = 0;
    QString Source;  // the program's name, as the journal shows it
    QString Texte;
};

class IJournalSysteme {
public:
    virtual ~IJournalSysteme() = default;
    // Never raises; an event the journal cannot take is lost.
    virtual void Ecrire(const TEvenementSysteme& evenement) = 0;
};

// The process's journal: syslog(3) unless a test put another in place.
IJournalSysteme& JournalSysteme();

// Puts another journal in place (nullptr: back to syslog) and hands back the
// previous one.
std::unique_ptr<IJournalSysteme> RemplacerJournalSysteme(std::unique_ptr<IJournalSysteme> remplacant);

// The text that syslog receives: the category prefix, then the text with
// its control characters escaped (EchapperControles), so that an event is
// one line and nothing in it acts on a terminal.
QString TexteEvenementSysteme(const TEvenementSysteme& evenement);

// The lines a person reads on a terminal, joined by "\n": the text cut at
// its line ends (CR LF, LF or a lone CR), empty lines left out, the first
// line at the margin and the others indented, each with its control
// characters escaped. An event is then told from the next by its margin
// alone, whatever its text holds. The category number, which means nothing
// there, is left out: a declared category's name leads the text already.
QString TexteTerminalEvenementSysteme(const TEvenementSysteme& evenement);

// Every control character (C0, DEL, C1) written as "\n", "\r", "\t" or
// "\xHH" / "\uHHHH": what a peer or a file put in a text can neither start
// a line of its own nor send an escape sequence. Other characters are kept.
QString EchapperControles(const QString& texte);
