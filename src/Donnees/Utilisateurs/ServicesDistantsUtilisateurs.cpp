/*
 * Declares and registers the three remote interfaces that create a server profile, a user and an
 * assignment, and that report a profile's state. Each concentrator implements its interface by
 * forwarding every method to Appeler with the method pointer, a fixed number and the arguments, so
 * a proxy can stand in for the interface. DeclarerServicesDistantsUtilisateurs describes each
 * interface's methods with their parameter names and passes the declarations to the registry.
 */
#include "Donnees/Utilisateurs/ServicesDistantsUtilisateurs.h"

#include "Donnees/Invocation/InterfaceInvocable.h"

namespace {

class TConcentrateurProfilsServeurs : public TConcentrateurInterface<IServiceDistantProfilsServeurs> {
public:
    using TConcentrateurInterface::TConcentrateurInterface;
    // The remote result is returned directly as the new profile's number.
    quint32 CreerProfilServeur(const QString& nom, const QString& portTcp) override {
        return Appeler<&IServiceDistantProfilsServeurs::CreerProfilServeur>(3, nom, portTcp);
    }
    void ModifierEtatProfilServeur(quint32 numero, qint32 connexion, qint32 charge, qint32 enService) override {
        Appeler<&IServiceDistantProfilsServeurs::ModifierEtatProfilServeur>(12, numero, connexion, charge, enService);
    }
};

class TConcentrateurUtilisateurs : public TConcentrateurInterface<IServiceDistantUtilisateurs> {
public:
    using TConcentrateurInterface::TConcentrateurInterface;
    // The number comes back through numero, which is passed by reference into Appeler.
    void CreerUtilisateur(const QString& nom, const TypeLoginCrypte& login, TypeGenreUtilisateur genre,
                          quint32& numero) override {
        Appeler<&IServiceDistantUtilisateurs::CreerUtilisateur>(3, nom, login, genre, numero);
    }
};

class TConcentrateurAffectations : public TConcentrateurInterface<IServiceDistantAffectationsUtilisateurs> {
public:
    using TConcentrateurInterface::TConcentrateurInterface;
    void CreerAffectation(quint32 profil, quint32 utilisateur, quint32 groupe, quint32& numero) override {
        Appeler<&IServiceDistantAffectationsUtilisateurs::CreerAffectation>(3, profil, utilisateur, groupe, numero);
    }
};

}  // namespace

void DeclarerServicesDistantsUtilisateurs() {
    // Each r() adds a reserved entry that only holds a place in the method list.
    const auto r = MethodeReservee;
    // Static, so each declaration is built once, on the first call; a later call passes the same
    // objects to Enregistrer again. Adding or removing an r() moves ModifierEtatProfilServeur off
    // the tenth place.
    static const TDeclarationInterface profils =
        DeclarerInterface<IServiceDistantProfilsServeurs, TConcentrateurProfilsServeurs>(
            QStringLiteral("IServiceDistantProfilsServeurs"),
            {DeclarerMethode<&IServiceDistantProfilsServeurs::CreerProfilServeur>(QStringLiteral("CreerProfilServeur"),
                                                                                 {"ANom", "APortTcp"}),
             r(), r(), r(), r(), r(), r(), r(), r(),
             DeclarerMethode<&IServiceDistantProfilsServeurs::ModifierEtatProfilServeur>(
                 QStringLiteral("ModifierEtatProfilServeur"), {"ANumero", "AConnexion", "ACharge", "AEnService"})});
    static const TDeclarationInterface utilisateurs =
        DeclarerInterface<IServiceDistantUtilisateurs, TConcentrateurUtilisateurs>(
            QStringLiteral("IServiceDistantUtilisateurs"),
            {DeclarerMethode<&IServiceDistantUtilisateurs::CreerUtilisateur>(
                QStringLiteral("CreerUtilisateur"), {"ANom", "ALogin", "AGenre", "out ANumero"})});
    static const TDeclarationInterface affectations =
        DeclarerInterface<IServiceDistantAffectationsUtilisateurs, TConcentrateurAffectations>(
            QStringLiteral("IServiceDistantAffectationsUtilisateurs"),
            {DeclarerMethode<&IServiceDistantAffectationsUtilisateurs::CreerAffectation>(
                QStringLiteral("CreerAffectation"), {"AProfil", "AUtilisateur", "AGroupe", "out ANumero"})});
    TRegistreInterfacesInvocables::Enregistrer(profils);
    TRegistreInterfacesInvocables::Enregistrer(utilisateurs);
    TRegistreInterfacesInvocables::Enregistrer(affectations);
}
