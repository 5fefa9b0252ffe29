#pragma once
// The command line of the network tools: options "--nom" alone or with one
// value, numbers checked against their bounds as they are read, "--help"
// listing them. A wrong line is told on the error output, with code 2.

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

struct TOptionOutil {
    enum TGenre { Drapeau, Texte, Nombre };
    QString Nom;  // without "--"
    TGenre Genre = Drapeau;
    QString Aide;
    qint64 Min = 0, Max = 0;  // for a number
};

class TArgumentsOutil {
public:
    TArgumentsOutil(QString programme, QString resume, std::vector<TOptionOutil> options);

    // True when the program goes on; otherwise `code` is what it returns
    // (0 after --help, 2 after a wrong line).
    bool Lire(const QStringList& arguments, int& code);

    bool Present(const QString& nom) const { return FValeurs.contains(nom); }
    QString Texte(const QString& nom, const QString& defaut = {}) const { return FValeurs.value(nom, defaut); }
    qint64 Nombre(const QString& nom, qint64 defaut) const;
    // Every value of an option that may be given more than once, in order.
    QStringList Textes(const QString& nom) const { return FMultiples.value(nom); }

    QString Aide() const;

private:
    QString FProgramme, FResume;
    std::vector<TOptionOutil> FOptions;
    QHash<QString, QString> FValeurs;
    QHash<QString, QStringList> FMultiples;
};
