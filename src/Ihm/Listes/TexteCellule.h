#pragma once
// The three text routines of the list's cells (and of whatever draws like
// them). Format takes the platform's text flags below; the text is always
// drawn as it is (no mnemonic).

#include "Ihm/Listes/CanevasListe.h"

#include <QString>

inline constexpr quint32 DT_LEFT = 0x0;
inline constexpr quint32 DT_CENTER = 0x1;
inline constexpr quint32 DT_RIGHT = 0x2;
inline constexpr quint32 DT_VCENTER = 0x4;
inline constexpr quint32 DT_WORDBREAK = 0x10;
inline constexpr quint32 DT_SINGLELINE = 0x20;
inline constexpr quint32 DT_CALCRECT = 0x400;
inline constexpr quint32 DT_NOPREFIX = 0x800;

// Draws the text on a transparent background; a centred text in a
// rectangle too narrow for it (width + 1 < text width + 4) starts 3 pixels
// inside on the left, unless it wraps; one line unless it wraps.
void DessinerTexte(TCanevasListe& canevas, const QRect& rectangle, const QString& texte, quint32 format);
// Fills the rectangle, then draws the text inside the margins (the bottom
// keeps none).
void DessinerTexteAvecMarges(TCanevasListe& canevas, const QRect& rectangle, int margeH, int margeV,
                             const QString& texte, quint32 format);
// Fills, then draws the text wrapped and centred; inactive, embossed, the
// font colour left clBtnShadow.
void DessinerTexteCentre(TCanevasListe& canevas, const QRect& rectangle, const QString& texte, bool actif);

// Qt's flags for a format (alignment, wrap); the rectangle of a measure.
int DrapeauxQt(quint32 format);
QRect MesurerTexte(const QFont& police, const QRect& rectangle, const QString& texte, quint32 format);
