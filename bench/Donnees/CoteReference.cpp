/*
 * Keeps the baseline table's slots, login map, free numbers and undo levels consistent with one
 * another. Creer takes the lowest free number or appends a slot. Supprimer frees a number, then
 * trims dead slots from the end. Modifier records the article's previous record in the innermost
 * level, and Rollback replays those records through Remplacer, newest first.
 */
#include "CoteReference.h"

#include <cstring>

quint32 TCoteReference::Creer(const TypeUtilisateurBanc& utilisateur) {
    // With free numbers {2, 5} and six slots, the new article gets 2; with none free, it gets 7.
    const quint32 numero = FLibres.empty() ? quint32(FArticles.size()) + 1 : *FLibres.begin();
    // A duplicate login answers 0 before any slot or free number is touched.
    if (!FParLogin.try_emplace(utilisateur.Login, numero).second) return 0;
    if (FLibres.empty()) {
        FArticles.push_back(utilisateur);
        FVivants.push_back(true);
    } else {
        FLibres.erase(FLibres.begin());
        FArticles[numero - 1] = utilisateur;
        FVivants[numero - 1] = true;
    }
    return numero;
}

bool TCoteReference::Remplacer(quint32 numero, const TypeUtilisateurBanc& utilisateur) {
    TypeUtilisateurBanc& stocke = FArticles[numero - 1];
    if (std::memcmp(&stocke.Login, &utilisateur.Login, sizeof stocke.Login) != 0) {
        const auto [place, neuf] = FParLogin.try_emplace(utilisateur.Login, numero);
        // Logins that differ in bytes may still compare equal under collation, so finding the
        // article's own entry is no clash.
        if (!neuf && place->second != numero) return false;
        // Only a new map entry means the old login must leave the map.
        if (neuf) FParLogin.erase(stocke.Login);
    }
    stocke = utilisateur;
    return true;
}

bool TCoteReference::Modifier(quint32 numero, const TypeUtilisateurBanc& utilisateur) {
    if (!Vivant(numero)) return false;
    const TypeUtilisateurBanc avant = FArticles[numero - 1];
    if (!Remplacer(numero, utilisateur)) return false;
    if (!FNiveaux.empty()) FNiveaux.back().push_back({numero, avant});
    return true;
}

bool TCoteReference::Supprimer(quint32 numero) {
    if (!Vivant(numero)) return false;
    FParLogin.erase(FArticles[numero - 1].Login);
    FVivants[numero - 1] = false;
    FLibres.insert(numero);
    // Articles 1 to 5 with 4 already free: deleting 5 pops slots 5 and 4, leaving three slots and
    // no free number above 3.
    while (!FVivants.empty() && !FVivants.back()) {
        FLibres.erase(quint32(FVivants.size()));
        FVivants.pop_back();
        FArticles.pop_back();
    }
    return true;
}

void TCoteReference::Rollback() {
    // Needs a level opened by InitTrans; undoing newest first gives an article changed twice its
    // record from before the first change.
    std::vector<TAnnulation> niveau = std::move(FNiveaux.back());
    FNiveaux.pop_back();
    for (auto annulation = niveau.rbegin(); annulation != niveau.rend(); ++annulation)
        Remplacer(annulation->Numero, annulation->Avant);
}
