#pragma once
// How the application object tells things when it may have no screen: the
// program-wide message box (journalled when there is none), and the
// program's standard output (standard error for an error), which the
// terminal or the service's journal shows.

#include <QString>

#include <exception>

void Signaler(const QString& titre, const QString& message, bool erreur);

// An error the administrator must find: in the system journal, and in the
// HTML journal when the journals exist.
void JournaliserEchec(const QString& information, const QString& detail);

// The text of an exception caught: its message, "Exception inconnue" for
// what is no exception of ours or of the standard library.
QString MessageDException(std::exception_ptr exception);
