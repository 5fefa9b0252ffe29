#pragma once
// The content of a hive in memory, and its text form in the hive's file:
//
//     [Software\Halvorne\Razide\20.0\Session]
//     NombreBasesMemorisees=sz:5
//     Reseau=dword:3
//     Groupes=multi_sz:Base,Réseau
//
// UTF-8, one section per key that was written, one line per value:
// name "=" type ":" data. "%" followed by two hexadecimal digits stands for
// a character that would otherwise end or cut the piece (control characters,
// "%", and "=" "[" "]" ";" "#" in names and paths, "," in list items, a blank
// at either end of a name). Blank lines and lines starting with ";" or "#"
// are comments. A key exists when it has a section or a key under it does.
// An empty list has no data ("multi_sz:"); a list of one empty item is
// "multi_sz:%", a "%" that escapes nothing.

#include "Plateforme/Registre/Ruche.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class TContenuRuche {
public:
    // Reads the text of a hive file; false, content untouched, when any line
    // is not understood (the file is then never rewritten: nothing is lost).
    bool Analyser(const QByteArray& texte);
    QByteArray Texte() const;

    bool CleExiste(const QString& cle) const;
    // The value when the key holds it, else nullptr.
    const TValeurRegistre* Valeur(const QString& cle, const QString& nom) const;
    // Creates the key when needed.
    void Ecrire(const QString& cle, const QString& nom, const TValeurRegistre& valeur);
    // Removes the key and the keys under it; false when none existed.
    bool Detruire(const QString& cle);

    // The path with its empty pieces dropped: "\A\\B\" is "A\B".
    static QString NormaliserChemin(const QString& chemin);

private:
    // Keys and names are found by their case-folded form.
    struct TEntree {
        QString Nom;
        TValeurRegistre Valeur;
    };
    struct TCle {
        QString Chemin;  // normalised
        QList<TEntree> Valeurs;
        QHash<QString, qsizetype> PositionsValeurs;
    };

    const TCle* Cle(const QString& chemin) const;
    TCle& CleCreee(const QString& chemin);

    QList<TCle> FCles;
    QHash<QString, qsizetype> FPositionsCles;
};
