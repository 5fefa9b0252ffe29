/*
 * Installs the default commit mode as the service only when no mode is registered.
 */
#include "Donnees/NetBase/ModeCommit.h"

void EnregistrerModeCommitApplication() {
    if (!GetModeCommit()) TSingletonDictionnaireExtensions::AjouterExtension(IModeCommit::IID, CreerRef<TModeCommitApplication>().get());
}
