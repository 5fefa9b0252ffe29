#pragma once
// The relay's reading of a fetched user base (10,000 users, 50 groups, one
// profile, 10,000 assignments): the fetch order's reply bytes read into the
// waiting order, which loads the base at once, partial and whole with its
// merge, each beside the plain copy of the same bytes.

// Registers both cases; an empty answer, or what went wrong while making
// the replies.
#include <string>

std::string EnregistrerLectureBaseUtilisateurs();
