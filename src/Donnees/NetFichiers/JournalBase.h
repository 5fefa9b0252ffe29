#pragma once
// What a base tells the event journal, under "Base", when the journal
// service is there: about its files, an anomaly; about the remote services
// of a base, what their binding refused or noticed.

#include <QString>

void JournaliserBase(const QString& priorite, const QString& information, const QString& detail);
// At the error priority.
void JournaliserAnomalieBase(const QString& information, const QString& detail);
