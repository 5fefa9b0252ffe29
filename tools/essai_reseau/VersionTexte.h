#pragma once
// A version of four numbers as the tools write it: "A.B.C.D".

#include "Objets/Types/ChainesCourtes.h"

#include <QString>

QString TexteVersion(const TypeNetVersion& version);
// False, the version unchanged, unless the text is four unsigned numbers.
bool LireVersion(const QString& texte, TypeNetVersion& version);
// Major, minor and release alike: what the client compares.
bool MemesTroisPremiers(const TypeNetVersion& a, const TypeNetVersion& b);
