#pragma once
// The two texts a language module carries, read into a table of
// translations:
// - "CHAINES" (UTF-8): elements `<chaine cle="Identifiant">texte</chaine>`,
//   identifiers and texts with XML character entities;
// - "DRC" (Windows-1252): lines "#define Identifiant 65535", then a
//   STRINGTABLE whose lines, in the same order, are a tab, the identifier,
//   ",", a tab and the text in double quotes with backslash escapes.
// Both come from a file that may have been fetched: whatever they hold, the
// readers stop cleanly.

#include "Cadre/Traduction/TableTraductions.h"

#include <QString>

// Every line break (CR, LF, CR LF) as CR LF.
QString NormaliserFinsDeLigne(const QString& texte);

// Adds each element of CHAINES with id 0 and module 0; the first occurrence
// of an identifier wins. An element without its `">` or its "</chaine>"
// ends the reading; one whose entities are not valid is left out.
void ChargerChaines(const QString& chaines, TTableTraductions& table);

// Gives every identifier of the DRC text its id and the module; an
// identifier the table lacks is added with the DRC's own text, unless that
// text is empty or missing. A "#define" without a decimal id is skipped.
void AnalyserDRC(const QString& drc, TTableTraductions& table, TypeHandleModule module);

// The text of the identifier in the STRINGTABLE, searched from `position`,
// which then moves past it (extraction goes forwards); empty, the position
// unchanged, when the identifier's line is missing or not closed.
QString ExtraireValeurDRC(const QString& identifiant, const QString& drc, qsizetype& position);
