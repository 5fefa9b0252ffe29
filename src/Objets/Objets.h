#pragma once
// Initialisation of the object-model library, called from main (and the test
// mains) before anything else of the system, and its finalisation, called last.

void InitialiserObjets();
void FinaliserObjets();
