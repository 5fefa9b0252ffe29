#pragma once
// The relay's reading of a fetched user base (10,000 users, 50 groups, one
// profile, 10,000 assignments), partial and whole with its merge, each
// beside the plain copy of the same bytes.

// Registers both cases; an empty answer, or what went wrong while making
// the streams.
#include <string>

std::string EnregistrerLectureBaseUtilisateurs();
