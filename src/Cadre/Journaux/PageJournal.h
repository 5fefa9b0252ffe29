#pragma once
// The viewer page at the head of the HTML journal: one line beginning with
// the byte-order mark, an HTML head with its style sheet and two scripts,
// and a body left open, so that event lines (LigneJournal.h) can be
// appended after it. The page lists the events, newest first, filters them
// by process, category, priority and dates, and sorts them by column.

#include <QString>

// The page's text, without its CRLF.
const QString& PageJournal();
