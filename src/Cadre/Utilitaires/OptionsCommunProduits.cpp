/*
 * Keeps one function-local record of the switches; initialisation resets it to the type's
 * defaults, and readers only get it read-only.
 */
#include "Cadre/Utilitaires/OptionsCommunProduits.h"

namespace {
TypeOptionsCommunProduits& Options() {
    static TypeOptionsCommunProduits options;
    return options;
}
}  // namespace

const TypeOptionsCommunProduits& OptionsCommunProduits() { return Options(); }

void InitialiserOptionsCommunProduits() { Options() = TypeOptionsCommunProduits(); }
