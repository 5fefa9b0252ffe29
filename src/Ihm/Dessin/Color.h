#pragma once
// The toolkit's colour value: $00BBGGRR, red in the low byte; a top byte of
// $FF names a system colour (CouleursSysteme.h). Settings and texts carry it
// as the plain integer (TMethodesConversionChaine::TColorToString).

#include <QtGlobal>

using TColor = quint32;
