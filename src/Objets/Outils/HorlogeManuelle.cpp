/*
 * Sets the fields of the manual clock's origin, and advances both of its clocks by a number of
 * seconds rounded to the millisecond.
 */
#include "Objets/Outils/HorlogeManuelle.h"

#include <cmath>

THorlogeManuelle::THorlogeManuelle(const QDateTime& locale) : FOrigineLocale(locale.date(), locale.time(), Qt::UTC) {}

// Rounds to the nearest millisecond: 0.25 s advances by 250.
void THorlogeManuelle::AvancerSecondes(double secondes) { Avancer(std::llround(secondes * 1000)); }
