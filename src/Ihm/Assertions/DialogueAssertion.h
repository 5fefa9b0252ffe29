#pragma once
// The developer dialog of failed assertions: "Arrêter (INT3)" (break into
// an attached debugger; without one, says so and asks again), "Continuer",
// and "Tjs ignorer" (after a confirmation, the assertion's place is ignored
// from then on).

#include "Cadre/Utilitaires/GestionnaireAssertions.h"

TReponseAssertion DialogueAssertionIhm(const QString& caption, const QString& texte, const QString& confirmation);

// Makes it the assertion handler's dialog when there is a display (or
// `forcer`, for tests); true when installed.
bool InstallerDialogueAssertionIhm(bool forcer = false);
void DesinstallerDialogueAssertionIhm();
