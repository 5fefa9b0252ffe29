#pragma once
// The country of distribution of the build: one process-wide byte, 2 ("be")
// from the library's initialisation on.

#include <QString>
#include <QtGlobal>

quint8 GetPaysDistribution();
void InitialiserPaysDistribution();
// "fr", "it", "be", "ch", "ne", "al", "an", "ar" for 0 to 7, else empty.
QString CodePaysDistribution();
QString CodePaysDistribution(quint8 pays);
