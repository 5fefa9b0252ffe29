#pragma once
// The initialisation of the window toolkit. Called after InitialiserCadre()
// (and InitialiserRelais() in the relay), in every program that shows windows
// and in the toolkit's tests.

void InitialiserIhm();
