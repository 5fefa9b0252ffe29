#pragma once
// What a base tells the event journal about its files: an anomaly under
// "Base", at the error priority, when the journal service is there.

#include <QString>

void JournaliserAnomalieBase(const QString& information, const QString& detail);
