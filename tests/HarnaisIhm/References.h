#pragma once
// Pictures of widgets and their comparison with reviewed references.
//
// References are PNG files kept in the repository beside the test program's
// sources (its references/ folder, ORVO_REFERENCES_IHM), named after the
// comparison ("Regions/coins_defaut" is references/Regions/coins_defaut.png).
// They are written only when the environment holds ORVO_REFERENCES_ECRIRE=1;
// the written files are then reviewed and committed. A missing reference
// fails.
//
// A mismatch fails and leaves, in the test program's build folder
// (build/<kind>/tests/<Program>/artefacts/, ORVO_ARTEFACTS_IHM), the picture
// taken (<name>.actual.png), the reference (<name>.reference.png) and their
// difference (<name>.diff.png: the reference faded to grey where pixels
// match, yellow where they differ within the tolerance, red beyond it or
// outside the other picture).

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

class QWidget;

// The widget drawn by render() into a picture of its size filled with
// magenta first, the toolkit's transparent colour: what its mask (and its
// children's masks) leave out stays magenta. On the offscreen platform
// grab() would ignore masks.
QImage Capturer(QWidget& widget);

enum class TComparaison {
    Exacte,     // every pixel equal (masks, regions, artwork: no text)
    Tolerante,  // pictures holding text, whose anti-aliasing may move a little between builds of FreeType
};

// The tolerant mode: a pixel matches when none of its four channels differs
// by more than kToleranceCanal (of 255); at most kPixelsHorsToleranceParMille
// per thousand of the pixels (0.5 %, rounded down) may fail that: the edge
// pixels of glyphs, never a moved or missing stroke. Sizes always match
// exactly.
inline constexpr int kToleranceCanal = 32;
inline constexpr int kPixelsHorsToleranceParMille = 5;

::testing::AssertionResult ComparerAReference(const QImage& image, const QString& nom, TComparaison mode);
