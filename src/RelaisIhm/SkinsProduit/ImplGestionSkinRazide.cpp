/*
 * Gives each of the two skin data its own fixed list of named pictures. The window list goes to
 * number 0 and the dialog list to number 1, both passed to AjouterImagesDuModule as arrays.
 */
#include "RelaisIhm/SkinsProduit/ImplGestionSkinRazide.h"

namespace {

// Picture names for skin data 0.
const char16_t* const kImagesFenetres[] = {
    u"+AjoutItem", u"+RetraitItem", u"BtnVide", u"Btn3Points", u"ModifEnMultiSelection", u"FlecheVersLeHautPourListe",
    u"FlecheVersLeBasPourListe", u"crayon", u"DeployerDetailLigne", u"TriCurseur", u"SystemeListe",
    u"SystemeParametres"};

// Picture names for skin data 1. Most of the names of skin data 0 appear here too, in another
// order, with further names added.
const char16_t* const kImagesDialogues[] = {
    u"+AjoutItem", u"+RetraitItem", u"BtnVide", u"Btn3Points", u"ModifEnMultiSelection", u"TriCurseur",
    u"FlecheVersLeHautPourListe", u"FlecheVersLeBasPourListe", u"AgrandissementFicheCours", u"crayon",
    u"DeployerDetailLigne", u"Impportrait1ZEB", u"Impportrait2ZEBHorizontal", u"Impportrait2ZEBVertical",
    u"Impportrait3ZEBHorizontal", u"Impportrait3ZEBVertical", u"Impportrait4ZEB", u"Impportrait6ZEBHorizontal",
    u"Impportrait6ZEBVertical", u"ImpPaysage1ZEB", u"ImpPaysage2ZEBHorizontal", u"ImpPaysage2ZEBVertical",
    u"ImpPaysage3ZEBHorizontal", u"ImpPaysage3ZEBVertical", u"ImpPaysage4ZEB", u"ImpPaysage6ZEBHorizontal",
    u"ImpPaysage6ZEBVertical", u"DeployerPourListe", u"choixFamille"};

}  // namespace

// A number other than 0 or 1 adds nothing.
void TGestionSkinRazide::AjouterImagesProduit(THvbsSkinData& skinData, qint32 numero) {
    if (numero == 0) AjouterImagesDuModule(skinData, kImagesFenetres);
    if (numero == 1) AjouterImagesDuModule(skinData, kImagesDialogues);
}
