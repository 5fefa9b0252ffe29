// The server's broadcast of the user-base changes to its clients.

#include "Communication/ClientServeur/Serveur.h"

#include "Communication/Ip/TraceReseau.h"
#include "Donnees/Ordres/ComportementsCS.h"
#include "Donnees/OrdresUtilisateurs/CommandeReseauBaseUtilisateurs.h"
#include "Donnees/OrdresUtilisateurs/OrdresModificationBaseUtilisateurs.h"
#include "Donnees/Utilisateurs/AccesBaseUtilisateurs.h"

#include <type_traits>

namespace {

// Only the holder of the reference base (mode 1) tells its clients; a relay
// (mode 2) passes its data server's orders on instead.
constexpr qint32 kModeBaseDeReference = 1;
// Special authorisations sent with a server-profile broadcast; the other three tables go with
// kAutorisationsUtilisateurs.
constexpr qint32 kAutorisationsProfils = 32;
constexpr qint32 kAutorisationsUtilisateurs = 64;

// False when no user-base service is registered or it holds no base, so such a server broadcasts
// nothing.
bool BaseDeReference() {
    const Ref<IGestionBaseUtilisateurs> service = GetGestionBaseUtilisateurs();
    const TBaseXiUtilisateurs* base = service ? service->BaseUtilisateurs() : nullptr;
    return base && base->Mode() == kModeBaseDeReference;
}

}  // namespace

// The change goes out as one order of class TOrdre, built on the user-base party. Nothing goes out
// while TCP is down or the base is not the reference one. A deletion carries a default-built
// record, since its row may be gone already. Any other change looks the record up by ident and
// stops when no table or no record gives 0.
template <class TOrdre, class TTable>
void THvServeur::DiffuserChangement(TypeGenreModif genre, quint32 ident, TTable* table,
                                    qint32 autorisationsSpeciales) {
    if (!TcpActif() || !BaseDeReference()) return;
    // The record type is what Donnees returns, without const or reference, so one template serves
    // all four tables.
    std::remove_cvref_t<decltype(table->Donnees(0))> article{};
    if (genre != GM_Suppression) {
        // The record as it now stands; gone already, nothing to tell.
        const quint32 numero = table ? table->NumeroDepuisIdent(ident) : 0;
        if (numero == 0) return;
        article = table->Donnees(numero);
    }
    try {
        const Possede<TOrdre> ordre(
            Creer<TOrdre>(TCommandeReseauBaseUtilisateurs::InterlocuteurBaseUtilisateurs(), genre, ident, article));
        // The order is run with the asynchronous behaviour and the caller's special
        // authorisations, so no synchronous wait is begun here.
        ordre->Executer(TComportementAsynchrone::Instance(), autorisationsSpeciales);
    } catch (const Exception& e) {
        // The local change stands; the clients learn it at their next fetch.
        TracerReseau(QStringLiteral("THvServeur(%x).DiffuserChangement : %s"), {quint64(quintptr(this)), e.Message()},
                     1);
    }
}

// The broadcast comes before the base call, so clients are told before the local event handlers
// run. A broadcast failure is only traced and never stops the event.
void THvServeur::ChangementUtilisateurs(TypeGenreModif genre, quint32 ident, TXiUtilisateur* table) {
    DiffuserChangement<TOrdreModificationUtilisateur>(genre, ident, table, kAutorisationsUtilisateurs);
    THvClientServeur::ChangementUtilisateurs(genre, ident, table);
}

void THvServeur::ChangementGroupesUtilisateurs(TypeGenreModif genre, quint32 ident, TXiGroupeUtilisateurs* table) {
    DiffuserChangement<TOrdreModificationGroupeUtilisateurs>(genre, ident, table, kAutorisationsUtilisateurs);
    THvClientServeur::ChangementGroupesUtilisateurs(genre, ident, table);
}

void THvServeur::ChangementProfilsServeurs(TypeGenreModif genre, quint32 ident, TXiProfilServeur* table) {
    DiffuserChangement<TOrdreModificationProfilServeur>(genre, ident, table, kAutorisationsProfils);
    THvClientServeur::ChangementProfilsServeurs(genre, ident, table);
}

void THvServeur::ChangementAffectationsUtilisateurs(TypeGenreModif genre, quint32 ident,
                                                    TXiAffectationUtilisateur* table) {
    DiffuserChangement<TOrdreModificationAffectationUtilisateur>(genre, ident, table, kAutorisationsUtilisateurs);
    THvClientServeur::ChangementAffectationsUtilisateurs(genre, ident, table);
}
