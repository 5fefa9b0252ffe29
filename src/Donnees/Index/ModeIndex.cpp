/*
 * Builds the mode functions that tell a comparison index whether and how it holds each article:
 * the two plain ones, or a filter on a Boolean field whose object is owned alongside its function.
 */
#include "Donnees/Index/ModeIndex.h"

#include "Donnees/Tables/Xi.h"
#include "Objets/Types/InfosChamps.h"
#include "Plateforme/Rtl/Format.h"

TModeIndex DeclModeIndex(bool unique) {
    return {TFonctionMode{unique ? &TAuxDeclIndex::DeclIndexUnique : &TAuxDeclIndex::DeclIndexNonUnique, nullptr},
            nullptr};
}

TModeIndex DeclModeIndexFiltre(const TXi_& table, const QString& champ, bool unique) {
    if (champ.isEmpty()) return DeclModeIndex(unique);
    // A leading '!' inverts the filter, so "!Actif" indexes the records whose Actif byte is zero.
    const bool inverse = champ.startsWith(u'!');
    const QString nom = inverse ? champ.mid(1) : champ;
    const TInfoChamp* info = table.InfosChamps().GetInfoChamp(nom);
    if (!info || info->FTypeInfo != TypeInfo<bool>())
        throw EExceptionErreurCreationIndex(Format(InfosChamps_RS_ChampInexistant_S.Texte(), {nom}));
    const quint8 mode = unique ? modeUnique : modeNonUnique;
    // With "!Champ", false records take the mode and true ones are left out; with "Champ", it is
    // the other way round.
    auto* filtre = new TFiltreChampBool(info->FOffset, inverse ? mode : modeNonIndexe, inverse ? modeNonIndexe : mode);
    // The filter is both the function's data and held by Filtre, so it lives as long as the
    // TModeIndex.
    return {TFonctionMode{&TFiltreChampBool::Filtre, filtre}, Possede<TObject>(filtre)};
}

bool EstModeIndexSimple(const TFonctionMode& mode) {
    return mode.Fonction == &TAuxDeclIndex::DeclIndexUnique || mode.Fonction == &TAuxDeclIndex::DeclIndexNonUnique;
}
