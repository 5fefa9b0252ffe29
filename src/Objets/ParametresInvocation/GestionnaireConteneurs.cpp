/*
 * Returns the container already made for a parameter description, or has the description make one
 * and keeps it, so each description gets one container per manager.
 */
#include "Objets/ParametresInvocation/GestionnaireConteneurs.h"

#include "Objets/ParametresInvocation/InfoParametre.h"

TConteneurParametre& TGestionnaireConteneurs::GetOrCreate(TInfoParametreServiceInvocable& parametre) {
    const auto trouve = FConteneurs.find(&parametre);
    if (trouve != FConteneurs.end()) return *trouve->second;
    // Sub-containers are made (and stored) while this one is built.
    Possede<TConteneurParametre> conteneur = parametre.CreerConteneur(*this);
    TConteneurParametre& resultat = *conteneur;
    // Keyed by the description's address, not its name, so two descriptions sharing a full name
    // still get separate containers.
    FConteneurs.emplace(&parametre, std::move(conteneur));
    return resultat;
}
