/*
 * Registers the class metadata of TArrayOfString, the text array.
 */
#include "Objets/Tableaux/ArrayOfString.h"

void DeclarerArrays() { TArrayOfString::DeclarerMetaInfoClasse(); }
