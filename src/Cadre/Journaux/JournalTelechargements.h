#pragma once
// What was fetched from a web server and not taken (a module that does not
// match its digest, an installer refused): journalled in the category
// "Sécurité" as a warning, when the journals are registered.

#include <QString>

void JournaliserRefusTelechargement(const QString& information, const QString& detail);
