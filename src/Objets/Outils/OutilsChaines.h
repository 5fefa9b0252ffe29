#pragma once
// Small string utilities: line breaks, cutting at a separator, character tests.

#include <QChar>
#include <QString>

// Every line break (CR LF, a lone CR, a lone LF) becomes CR LF (mode 0), LF
// (mode 1) or CR (mode 2); any other mode gives the text unchanged.
QString ConvertirFinsDeLigne(const QString& texte, int mode);

// `partie` takes what comes before the first separator and `chaine` keeps
// what follows it; without a separator `partie` takes the whole of `chaine`,
// which becomes empty.
void ExtraireAvantSeparateur(QString& chaine, QChar separateur, QString& partie);
// The same with a separator text, removed whole; an empty separator is never
// found.
void ExtraireAvantSeparateurChaine(QString& chaine, const QString& separateur, QString& partie);

// A name given by a peer as a journal line or an error message shows it: its
// first 64 characters, then an ellipsis, so that one line stays short
// whatever the peer sent.
QString NomBorne(const QString& nom);

// One of "0123456789".
bool EstChiffre(QChar c);
bool CaractereDansChaine(QChar c, const QString& s);
