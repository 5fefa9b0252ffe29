/*
 * Owns one socket descriptor and keeps a process-wide count of the accepted ones still open,
 * raised on construction and lowered in Fermer.
 */
#include "Plateforme/Reseau/DescripteurTcp.h"

#include <unistd.h>

namespace {
qint64 gAcceptesOuverts = 0;
}

TDescripteurTcp::TDescripteurTcp(int descripteur, bool accepte) : FDescripteur(descripteur), FAccepte(accepte) {
    if (FAccepte && FDescripteur >= 0) ++gAcceptesOuverts;
}

TDescripteurTcp& TDescripteurTcp::operator=(TDescripteurTcp&& autre) noexcept {
    if (this != &autre) {
        // Fermer runs first, so a replaced accepted descriptor leaves the count. The source ends
        // at -1, so its own Fermer does nothing.
        Fermer();
        FDescripteur = std::exchange(autre.FDescripteur, -1);
        FAccepte = autre.FAccepte;
    }
    return *this;
}

void TDescripteurTcp::Fermer() {
    if (FDescripteur < 0) return;
    ::close(FDescripteur);
    FDescripteur = -1;
    if (FAccepte) --gAcceptesOuverts;
}

qint64 TDescripteurTcp::AcceptesOuverts() { return gAcceptesOuverts; }
