/*
 * After the client instantiator's own setup, each new network base gets the relay's version and
 * its managers of initial articles.
 */
#include "Relais/BaseUtilisateurs/InstanciateurBaseUTIRazide.h"

#include "Donnees/NetUtilisateurs/NetBaseUtilisateurs.h"
#include "Donnees/Utilisateurs/ArticlesInitiauxUtilisateurs.h"

void TInstanciateurBaseUTIRazide::ApresCreationNetBase(TNetBase& base) {
    TInstanciateurBaseUTIClient::ApresCreationNetBase(base);
    // The reference cast throws std::bad_cast if the instantiator makes a network base of another
    // kind.
    auto& utilisateurs = dynamic_cast<TNetBaseUtilisateurs&>(base);
    TBaseXiUtilisateurs& xi = utilisateurs.BaseUtilisateurs();
    utilisateurs.DefinirVersion(FApplication, FDernierNumero);
    // No initial group: "Administration" comes with the data server's base.
    utilisateurs.DefinirGestionnairesArticlesInitiaux(
        CreerRef<TGestionnaireProfilsServeursInitiauxMonoProfil>(xi), CreerRef<TGestionnaireUtilisateursInitiaux>(xi),
        nullptr, CreerRef<TGestionnaireAffectationsUtilisateursInitiauxMonoProfil>(xi));
}
