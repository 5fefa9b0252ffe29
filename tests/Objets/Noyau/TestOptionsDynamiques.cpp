#include "Objets/Noyau/OptionsDynamiques.h"

// The system starts, and stays, with every developer option off: a start
// value changed for a debugging session must not be committed.
static_assert(!OptionsDynamiques.NomsClassesDansMessages);
static_assert(!OptionsDynamiques.ControleIndex);
static_assert(!OptionsDynamiques.ControleCurseurs);
static_assert(OptionsDynamiques.ModeAssertions == 0);
static_assert(!TypeOptionsDynamiques::Decl.FDescr.isEmpty());
