#include "Donnees/Donnees.h"

// Each unit of the library that defines serialisable classes declares them
// here, in order. The record tables define none.
void InitialiserDonnees() {}
