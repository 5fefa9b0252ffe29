#pragma once
// The initialisation of the relay's windows. Called after InitialiserRelais()
// and InitialiserIhm(), in every program that shows the relay's windows and in
// their tests.

void InitialiserRelaisIhm();
