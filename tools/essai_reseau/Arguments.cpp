/*
 * Parses a command line against a fixed list of declared options and builds the help text from
 * that same list. Lire walks the arguments once, checks each option name and value, and fills two
 * tables: FValeurs keeps the last value given for each name, FMultiples every value in order.
 * Present, Texte, Nombre and Textes only read those tables, so they mean something only after Lire
 * has returned true. Nombre parses the stored text again, counting on Lire to have checked it.
 */
#include "Arguments.h"

#include <QTextStream>

TArgumentsOutil::TArgumentsOutil(QString programme, QString resume, std::vector<TOptionOutil> options)
    : FProgramme(std::move(programme)), FResume(std::move(resume)), FOptions(std::move(options)) {}

QString TArgumentsOutil::Aide() const {
    QString texte = QStringLiteral("usage : %1 [options]\n%2\n\n").arg(FProgramme, FResume);
    for (const TOptionOutil& o : FOptions) {
        QString gauche = QStringLiteral("  --") + o.Nom;
        if (o.Genre == TOptionOutil::Texte) gauche += QStringLiteral(" TEXTE");
        if (o.Genre == TOptionOutil::Nombre) gauche += QStringLiteral(" N");
        // leftJustified pads to 30 characters but never cuts, so a longer name pushes its help
        // text further right.
        texte += gauche.leftJustified(30) + QLatin1Char(' ') + o.Aide;
        if (o.Genre == TOptionOutil::Nombre) texte += QStringLiteral(" [%1..%2]").arg(o.Min).arg(o.Max);
        texte += QLatin1Char('\n');
    }
    texte += QStringLiteral("  --help").leftJustified(30) + QStringLiteral(" cette aide\n");
    return texte;
}

bool TArgumentsOutil::Lire(const QStringList& arguments, int& code) {
    QTextStream erreur(stderr);
    const auto refuser = [&](const QString& message) {
        erreur << FProgramme << " : " << message << "\n" << QStringLiteral("(--help pour la liste des options)") << Qt::endl;
        code = 2;
        return false;
    };
    // Index 0 is the program name and is skipped.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QStringLiteral("--help")) {
            QTextStream(stdout) << Aide() << Qt::flush;
            code = 0;
            // Reading stops at "--help"; options after it are never checked.
            return false;
        }
        if (!argument.startsWith(QStringLiteral("--"))) return refuser(QStringLiteral("argument inattendu « %1 »").arg(argument));
        const QString nom = argument.mid(2);
        const auto option = std::find_if(FOptions.begin(), FOptions.end(), [&](const TOptionOutil& o) { return o.Nom == nom; });
        if (option == FOptions.end()) return refuser(QStringLiteral("option inconnue « %1 »").arg(argument));
        QString valeur;
        if (option->Genre != TOptionOutil::Drapeau) {
            // The value is simply the next argument, so "--port --help" takes "--help" as the
            // port's value.
            if (i + 1 >= arguments.size()) return refuser(QStringLiteral("valeur manquante après %1").arg(argument));
            valeur = arguments[++i];
        }
        if (option->Genre == TOptionOutil::Nombre) {
            bool ok = false;
            // Base 0 follows the C convention: "0x10" reads as 16 and "010" as 8.
            const qint64 n = valeur.toLongLong(&ok, 0);
            if (!ok || n < option->Min || n > option->Max)
                return refuser(QStringLiteral("valeur incorrecte « %1 » pour %2 (de %3 à %4)")
                                   .arg(valeur, argument)
                                   .arg(option->Min)
                                   .arg(option->Max));
        }
        // A flag stores an empty string; a repeated option overwrites FValeurs but appends to
        // FMultiples.
        FValeurs.insert(nom, valeur);
        FMultiples[nom].append(valeur);
    }
    return true;
}

qint64 TArgumentsOutil::Nombre(const QString& nom, qint64 defaut) const {
    // Same base 0 as Lire, so the number read matches the one checked; text that does not parse
    // gives 0, not the default.
    return FValeurs.contains(nom) ? FValeurs.value(nom).toLongLong(nullptr, 0) : defaut;
}
