#pragma once
// The relay's reading of a fetched user base (users, 50 groups, one profile,
// one assignment per user): the fetch order's reply bytes read into the
// waiting order, which loads the base at once. Measured at 1,000, 10,000 and
// 100,000 users, whole with its merge (and partial at 10,000), each beside
// the plain copy of the same bytes; then, in a table of their own, cold (the
// first read in a fresh process, as the relay waits for it) and warm, with
// the time per user.

#include <ostream>
#include <string>

// Registers the cases; an empty answer, or what went wrong while making the
// replies.
std::string EnregistrerLectureBaseUtilisateurs();

// The option that makes the program a child that reads the reply in the file
// once, prints the milliseconds it took and ends.
inline constexpr const char* kOptionLectureFroide = "--lecture_froide=";
int LectureFroide(const char* fichier);

// Reads each reply in fresh processes (program: this one) and warm, and
// prints the table.
void ImprimerLecturesFroidesEtChaudes(const char* programme, std::ostream& sortie);
