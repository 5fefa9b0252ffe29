#pragma once
// One event of the HTML journal: a line that calls the viewer page's script,
//
//     <SCRIPT>AjouterEvenement ("pid", "category", "priority", "information",
//     "detail", "date", "time");</SCRIPT>
//
// (on one line; the journal ends it with CRLF). Every field is a JavaScript string literal: a backslash, a
// quote and an apostrophe are escaped with a backslash, CRLF is "\n", and
// whatever could end the literal, the line or the SCRIPT element ("<", ">",
// "&", control characters, U+2028, U+2029, lone surrogates) is written
// "\uXXXX". The script reads back exactly the text given, and no text can
// close the element or add markup.

#include <QString>

// The field as a literal's content (without its quotes).
QString EchapperChampJournal(const QString& texte);

struct TChampsEvenementJournal {
    QString Pid;
    QString Categorie;  // the category's name
    QString Priorite;
    QString Information;
    QString Detail;
    QString Date;   // dd/mm/yyyy
    QString Heure;  // hh:mm:ss:z
};

QString LigneEvenementJournal(const TChampsEvenementJournal& champs);
