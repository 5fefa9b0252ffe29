/*
 * Holds the protocol's order table and two lookups over it: the whole table, and one entry by
 * code. Each entry gives a code, its name and the smallest and largest body accepted, both
 * included, so equal bounds mean a fixed size. The single lookup is a binary search, which needs
 * the table strictly ascending, and a compile-time check holds it to that.
 */
#include "Communication/Trames/OrdresReseau.h"

#include "Communication/Trames/EnteteTrame.h"

#include <algorithm>

namespace {

// Sorted by code.
constexpr TypeDefinitionOrdre kOrdres[] = {
    {CM_DEMANDER_PRESENCE, u"CM_DEMANDER_PRESENCE", 12, 12},
    {CM_SIGNALER_PRESENCE, u"CM_SIGNALER_PRESENCE", 0, 0},
    {CM_DEMANDER_HOST, u"CM_DEMANDER_HOST", 0, 0},
    {CM_ENVOYER_HOST, u"CM_ENVOYER_HOST", 33, 10240},
    {CM_ENVOYER_MESSAGE, u"CM_ENVOYER_MESSAGE", 424, 424},
    {CM_DEMANDER_LOGIN, u"CM_DEMANDER_LOGIN", 8, 8},
    {CM_ANNULER_LOGIN, u"CM_ANNULER_LOGIN", 0, 0},
    {CM_REPONDRE_LOGIN, u"CM_REPONDRE_LOGIN", 2, 2},
    {CM_DEMANDER_IDENTIFICATION, u"CM_DEMANDER_IDENTIFICATION", 1, 501},
    {CM_REPONDRE_IDENTIFICATION, u"CM_REPONDRE_IDENTIFICATION", 82, 582},
    {CM_DEMANDER_AUTHENTIFICATION, u"CM_DEMANDER_AUTHENTIFICATION", 0, 800},
    {CM_REPONDRE_AUTHENTIFICATION, u"CM_REPONDRE_AUTHENTIFICATION", 174, 674},
    {CM_DEMANDER_MODE_EXCLUSIF, u"CM_DEMANDER_MODE_EXCLUSIF", 1, 1},
    {CM_REPONDRE_DEM_MODE_EXCLUSIF, u"CM_REPONDRE_DEM_MODE_EXCLUSIF", 1, 1},
    {CM_QUITTER_MODE_EXCLUSIF, u"CM_QUITTER_MODE_EXCLUSIF", 2, 2},
    {CM_REPONDRE_LIB_MODE_EXCLUSIF, u"CM_REPONDRE_LIB_MODE_EXCLUSIF", 1, 1},
    {CM_MODE_EXCLUSIF_MODIFIE, u"CM_MODE_EXCLUSIF_MODIFIE", 8, 8},
    {CM_VERROU_MODE_EXCLUSIF_MODIFIE, u"CM_VERROU_MODE_EXCLUSIF_MODIFIE", 2, 2},
    {CM_ENVOYER_OrdreReseau, u"CM_ENVOYER_OrdreReseau", 277, kTailleMaxTrame},
    {CM_REPONDRE_OrdreReseau, u"CM_REPONDRE_OrdreReseau", 262, kTailleMaxTrame},
    {CM_DEBUT_REQUETE, u"CM_DEBUT_REQUETE", 0, 0},
    {CM_FIN_REQUETE, u"CM_FIN_REQUETE", 0, 0},
    {CM_REPONDRE_ORDRE_UTIL, u"CM_REPONDRE_ORDRE_UTIL", 5, 5},
    {CM_DECONNEXION, u"CM_DECONNEXION", 16, 16},
    {CM_RECONNEXION, u"CM_RECONNEXION", 0, 0},
    {CM_ENVOYER_TRAITEMENT_LONG, u"CM_ENVOYER_TRAITEMENT_LONG", 403, 403},
    {CM_REPONDRE_TRAITEMENT_LONG, u"CM_REPONDRE_TRAITEMENT_LONG", 1, 1},
    {CM_TRAITEMENT_LONG_MODIFIE, u"CM_TRAITEMENT_LONG_MODIFIE", 403, 403},
    {CM_DEMANDER_IDENT_CONNEXION, u"CM_DEMANDER_IDENT_CONNEXION", 4, 20},
    {CM_ENVOYER_IDENT_CONNEXION, u"CM_ENVOYER_IDENT_CONNEXION", 8, 8},
};

// Each neighbour pair is compared with >=, so a repeated code fails as well as a descending one:
// 0x3 then 0x6 passes, 0x6 then 0x6 does not.
constexpr bool Trie() {
    for (size_t i = 1; i < std::size(kOrdres); ++i)
        if (kOrdres[i - 1].OrdreID >= kOrdres[i].OrdreID) return false;
    return true;
}
static_assert(Trie(), "the order table is sorted by code, each code once");

}  // namespace

// The span covers the static array, so it stays valid for the whole run.
std::span<const TypeDefinitionOrdre> DefinitionsOrdres() { return kOrdres; }

const TypeDefinitionOrdre* DefinitionOrdre(quint32 ordreId) {
    // lower_bound stops at the first entry whose code is not below ordreId, and the equality test
    // then rejects a near miss. For 0x4 it stops at CM_ENVOYER_HOST (0x6) and answers nullptr, for
    // the keep-alive 0 it stops at 0x1 and answers nullptr, and anything past 0x110002 reaches the
    // end.
    const auto* trouve = std::lower_bound(std::begin(kOrdres), std::end(kOrdres), ordreId,
                                          [](const TypeDefinitionOrdre& d, quint32 id) { return d.OrdreID < id; });
    return trouve != std::end(kOrdres) && trouve->OrdreID == ordreId ? trouve : nullptr;
}
