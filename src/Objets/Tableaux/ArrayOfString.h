#pragma once
// The array of texts: the network database keeps its lists of names in one.
// Texts compare as TMethodesString does (without case, in French); an
// always-sorted array without duplicates therefore holds one of "a" and "A".
// It travels as TARRAYOFSTRING, each text as a String.

#include "Objets/Parametres/MethodesValeurs.h"
#include "Objets/Parametres/Parametres.h"
#include "Objets/Tableaux/Array.h"

ORVO_ARRAY(TArrayOfString, QString, TMethodesString, TParametreString)

// Declares the array classes, so that a process reads them before it writes any.
void DeclarerArrays();
