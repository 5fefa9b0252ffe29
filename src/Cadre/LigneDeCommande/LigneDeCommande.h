#pragma once
// The framework's reading of its command line. The parameters before the
// first "--" are the program's own; those after it are debugging parameters
// that the ordinary operations never see. Parameters are numbered as the
// platform numbers them: 0 is the program's path, 1 the first parameter.

#include "Objets/Noyau/ClasseFinalisable.h"

#include <QString>
#include <QStringList>

#include <optional>

class TCmdLine : public TClasseNonInstanciable {
public:
    // Parameters before the first "--" (all of them when there is none),
    // counted once and kept; a count of 0 is counted again at the next call.
    static qint32 ParamCount();
    // The parameter at that position when it is at most ParamCount, else empty.
    static QString ParamStr(qint32 position);
    // The parameter at that position is "-" + name or "/" + name, exact case.
    static bool IemeParametreEst(qint32 position, const QString& nom);
    // Whether `parametre` is the switch `nom` in any case: "-" or "/" then the name.
    static bool EstSwitch(QStringView parametre, QStringView nom);
    // Whether that switch, in any case, is among `parametres` (path first)
    // before the first "--".
    static bool SwitchParmi(const QStringList& parametres, QStringView nom);
    // The first occurrence of the switch up to ParamCount: true, and the
    // parameter after it (empty when the switch is the last one before "--").
    // False, the value untouched, when the switch is not there.
    static bool ValeurParam(const QString& nom, QString& valeur);
    // The parameters after the first "--", in order.
    static QStringList ParamsDbg();

    // The platform's parameters, program path first: those of the process
    // (/proc/self/cmdline) unless a test gave its own. Giving them, or going
    // back to the process's with nullopt, forgets the kept count.
    static QStringList ParametresPlateforme();
    static void RemplacerParametresPlateforme(std::optional<QStringList> parametres);

    // The kept count back to "not counted yet", as at the start.
    static void Initialiser();
};
