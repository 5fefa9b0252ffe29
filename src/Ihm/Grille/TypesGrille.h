#pragma once
// The list's vocabulary without any widget: cells, the grid options and
// the list options (bit = ordinal), the drawing state of a cell, and the
// geometry's error.

#include "Plateforme/Rtl/Exceptions.h"

#include <QtGlobal>

// A cell: X the column, Y the row, both 0-based over the whole grid.
struct TListCoord {
    qint32 X = 0;
    qint32 Y = 0;
    friend bool operator==(const TListCoord&, const TListCoord&) = default;
};

using TListOptions = quint32;
enum TListOption : quint32 {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,
    goHorzLine = 1u << 3,
    goRangeSelect = 1u << 4,
    goRowSizing = 1u << 5,
    goColSizing = 1u << 6,
    goRowMoving = 1u << 7,
    goColMoving = 1u << 8,
    goEditing = 1u << 9,
    goTabs = 1u << 10,
    goThumbTracking = 1u << 11,
};
inline constexpr TListOptions kOptionsListeDefaut =
    goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goThumbTracking;

using TZeBOptions = quint32;
enum TZeBOption : quint32 {
    AvecMultiSelec = 1u << 0,
    AvecCreation = 1u << 1,
    AvecSuppression = 1u << 2,
    AvecModification = 1u << 3,
    SansSelection = 1u << 4,
    AvecToggle = 1u << 5,
    AvecDeplacement = 1u << 6,
};

using TListZeBDrawState = quint32;
enum TListZeBDrawStateBit : quint32 {
    gdSelected = 1u << 0,
    gdFocused = 1u << 1,
    gdFixed = 1u << 2,
};

class EInvalidListOperation : public Exception {
    ORVO_EXCEPTION(EInvalidListOperation, Exception)
};

// The geometry's messages.
QString TexteIndiceHorsLimites();       // "Indice de grille hors limites"
QString TexteColonnesFixesTropNombreuses();
QString TexteLignesFixesTropNombreuses();
QString TexteTropDeSuppressions();
QString TexteGrilleTropGrande();

// The largest count of rows or columns.
inline constexpr qint32 kNombreMaxLignesColonnes = 134217725;
