#pragma once
// The dates the calendar tests speak of.

#include "Objets/Calendrier/Calendrier.h"

#include <QDate>

inline TDateTime D(int annee, int mois, int jour) { return QDateVersDate(QDate(annee, mois, jour)); }
// Monday 5 September 2011: the school year of the examples.
inline const TDateTime kRentree = D(2011, 9, 5);
