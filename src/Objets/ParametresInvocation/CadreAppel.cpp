/*
 * Keeps a call frame's arguments in a list, searched linearly by the address of the parameter
 * description, so each description has at most one entry.
 */
#include "Objets/ParametresInvocation/CadreAppel.h"

#include "Objets/ParametresInvocation/InfoParametre.h"

#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

void TCadreAppel::Placer(const TInfoParametreServiceInvocable& parametre, void* adresse, PTypeInfo type) {
    for (TArgumentAppel& argument : FArguments)
        if (argument.Parametre == &parametre) {
            argument.Adresse = adresse;
            argument.Type = type;
            return;
        }
    FArguments.append({&parametre, adresse, type});
}

const TArgumentAppel& TCadreAppel::Argument(const TInfoParametreServiceInvocable& parametre) const {
    for (const TArgumentAppel& argument : FArguments)
        if (argument.Parametre == &parametre) return argument;
    throw Exception(Format(CadreAppel_RS_ArgumentAbsent_S.Texte(), {parametre.FNomComplet}));
}
