#pragma once
// Assertions and the hook they call when they fail. The hook is replaceable
// (the application installs its handler at start and puts the previous one
// back at the end); the default raises EAssertionFailed. The place of an
// assertion (its file and line) identifies it.

#include <QString>

using TCrochetAssertion = void (*)(const QString& message, const QString& fichier, int ligne);

// The hook in place; never nil (the default when none was set).
TCrochetAssertion CrochetAssertion();
// Sets the hook (nil: the default) and answers the one it replaces.
TCrochetAssertion DefinirCrochetAssertion(TCrochetAssertion crochet);
// What the default does: raises EAssertionFailed "message (fichier, ligne n)".
[[noreturn]] void EchecAssertionParDefaut(const QString& message, const QString& fichier, int ligne);

// Calls the hook when the condition is false; the program goes on after it
// when the hook returns. ORVO_ASSERT gives the assertion's place.
void Assert(bool condition, const QString& message, const char* fichier, int ligne);
#define ORVO_ASSERT(condition, message) Assert((condition), (message), __FILE__, __LINE__)
