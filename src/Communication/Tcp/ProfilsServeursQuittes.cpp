/*
 * When a client of server genre leaves, the number of its profile is queued, but only if that
 * profile exists and is loaded. A zero-delay timer, created on first use, later reports each
 * queued profile to the remote profiles service, outside the disconnection path.
 */
#include "Communication/Tcp/CommunicationTcpServeur.h"

#include "Communication/Ip/TraceReseau.h"
#include "Donnees/Utilisateurs/BaseXiUtilisateurs.h"
#include "Donnees/Utilisateurs/AccesBaseUtilisateurs.h"

#include <limits>
#include <utility>

namespace {

TBaseXiUtilisateurs* BaseUtilisateurs() {
    const Ref<IGestionBaseUtilisateurs> service = GetGestionBaseUtilisateurs();
    return service ? service->BaseUtilisateurs() : nullptr;
}

}  // namespace

void TCommunicationTcpServeur::NoterProfilQuitte(const TypeClientIP& client) {
    if (client.GenreClient != GP_Serveur) return;
    TBaseXiUtilisateurs* base = BaseUtilisateurs();
    if (!base) return;
    TXiProfilServeur& profils = base->Profils();
    const quint32 numero = profils.NumeroDepuisIdent(client.IdentProfilServeur);
    // A number of 0 means the ident matched no profile.
    if (numero == 0 || !profils.Existe(numero) || !profils.Donnees(numero).Charge) return;
    FProfilsQuittes.push_back(numero);
    if (!FSignalementProfils) FSignalementProfils = Minuteurs().CreerMinuteur([this] { SignalerProfilsQuittes(); }, true);
    FSignalementProfils->Demarrer(0);
}

void TCommunicationTcpServeur::SignalerProfilsQuittes() {
    // The queue is emptied before reporting, so profiles noted meanwhile wait for the next timer
    // run.
    const std::vector<quint32> numeros = std::exchange(FProfilsQuittes, {});
    TBaseXiUtilisateurs* base = BaseUtilisateurs();
    if (!base) return;
    for (const quint32 numero : numeros) {
        // A failure for one profile is traced, and the loop goes on with the next one.
        try {
            if (const Ref<IServiceDistantProfilsServeurs> service = base->ServiceProfilsServeurs())
                service->ModifierEtatProfilServeur(numero, std::numeric_limits<qint32>::max(), 0, 0);
        } catch (const Exception& e) {
            TracerReseau(QStringLiteral("TCommunicationTcpServeur.SignalerProfilsQuittes : profil %d : %s"),
                         {numero, e.Message()}, 1);
        }
    }
}
