/*
 * Default hook behaviour: each Avant* method accepts the change, and each Apres* method and
 * SurVider do nothing, so descendants override only what they watch.
 */
#include "Donnees/Tables/HookXi.h"

bool THookXi::AvantCreation(quint32, const void*) { return true; }
void THookXi::ApresCreation(quint32) {}
bool THookXi::AvantModification(quint32, const void*, const void*) { return true; }
void THookXi::ApresModification(quint32) {}
bool THookXi::AvantSuppression(quint32, const void*) { return true; }
void THookXi::ApresSuppression(quint32) {}
void THookXi::SurVider() {}
