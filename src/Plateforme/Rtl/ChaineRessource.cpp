#include "Plateforme/Rtl/ChaineRessource.h"

#include <atomic>

namespace {
// Atomic: texts may be asked for outside the main thread.
std::atomic<TTraducteurChaines> gTraducteur{nullptr};
}  // namespace

void InstallerTraducteurChaines(TTraducteurChaines traducteur) {
    gTraducteur.store(traducteur);
}

QString TChaineRessource::Texte() const {
    const QString defaut = QString::fromUtf16(Defaut);
    const TTraducteurChaines traducteur = gTraducteur.load();
    return traducteur ? traducteur(Identifiant, defaut) : defaut;
}
