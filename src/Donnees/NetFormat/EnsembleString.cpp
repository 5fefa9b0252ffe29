/*
 * Keeps FItems sorted through binary search, so insertion and lookup share QString's ordering.
 */
#include "Donnees/NetFormat/EnsembleString.h"

#include <algorithm>

bool TypeEnsembleString::Ajouter(const QString& chaine) {
    // lower_bound finds the first item not below the string; inserting there keeps the order, and
    // an equal item there is a duplicate.
    const auto position = std::lower_bound(FItems.begin(), FItems.end(), chaine);
    if (position != FItems.end() && *position == chaine) return false;
    FItems.insert(position, chaine);
    return true;
}

bool TypeEnsembleString::Contient(const QString& chaine) const {
    return std::binary_search(FItems.begin(), FItems.end(), chaine);
}
