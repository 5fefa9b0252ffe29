/*
 * Holds the build's distribution country as one byte, set back to 2 at initialisation, and maps a
 * country byte to its two-letter code.
 */
#include "Cadre/Utilitaires/PaysDistribution.h"

namespace {
// Starts at 2, the value initialisation sets, so it already holds before initialisation runs.
quint8 gPaysDistribution = 2;
}

quint8 GetPaysDistribution() { return gPaysDistribution; }

void InitialiserPaysDistribution() { gPaysDistribution = 2; }

QString CodePaysDistribution(quint8 pays) {
    static const char16_t* const kCodes[] = {u"fr", u"it", u"be", u"ch", u"ne", u"al", u"an", u"ar"};
    return pays < std::size(kCodes) ? QString::fromUtf16(kCodes[pays]) : QString();
}

QString CodePaysDistribution() { return CodePaysDistribution(gPaysDistribution); }
