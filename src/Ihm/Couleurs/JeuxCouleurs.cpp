/*
 * Holds the predefined colour sets: each has a name resource and a row of seven constant colours.
 * JeuxCouleursPredefinis builds them into TJeuxCouleurs values on its first call and keeps them in
 * a function-local static, in the table's order. EstVide tells a set whose seven colours are all
 * zero.
 */
#include "Ihm/Couleurs/JeuxCouleurs.h"

#include "Plateforme/Rtl/ChaineRessource.h"

// Each line provides a named resource string, which the table refers to as HvConstantes_RS_
// followed by its second argument.
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurGris, u"Souris")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurArdoise, u"Ardoise")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurTomette, u"Tomette")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurOlive, u"Olive")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurCaramel, u"Caramel")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurIris, u"Iris")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurMenthe, u"Menthe")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurGivre, u"Givré")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurViolette, u"Violette")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurChocolat, u"Chocolat")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurNoisette, u"Noisette")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurAmande, u"Amande")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurBonbon, u"Bonbon")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurMauve, u"Mauve")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurBleuet, u"Bleuet")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurMandarine, u"Mandarine")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurPrairie, u"Prairie")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurFraise, u"Fraise")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurChamois, u"Chamois")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurBanquise, u"Banquise")
ORVO_CHAINE_RESSOURCE(HvConstantes, HvConstantesCouleurAzur, u"Azur")

namespace {

// Nom is a reference, so every entry must name a resource object, and the text is read only when
// the sets are built.
struct TypeJeuConstant {
    const TChaineRessource& Nom;
    TColor Couleurs[7];  // Light to Sombre
};

// Because Nom is a reference, this table needs exactly kNombreJeuxCouleurs entries: a missing
// entry could not be filled in by default, and an extra one would not fit the array.
const TypeJeuConstant kJeux[kNombreJeuxCouleurs] = {
    {HvConstantes_RS_HvConstantesCouleurGris, {0x00F2F2F2, 0x00D9D9D9, 0x00CCCCCC, 0x00B3B3B3, 0x00999999, 0x00737373, 0x004D4D4D}},
    {HvConstantes_RS_HvConstantesCouleurArdoise, {0x00FFF0F1, 0x00E5CFD1, 0x00D6C3C5, 0x00BBABAD, 0x00A49395, 0x00826B6D, 0x00604F51}},
    {HvConstantes_RS_HvConstantesCouleurTomette, {0x00F2F4FF, 0x00CED3F2, 0x00B8BDE5, 0x008D96D9, 0x00606BBF, 0x00364199, 0x001D2773}},
    {HvConstantes_RS_HvConstantesCouleurOlive, {0x00E5FFFE, 0x00C2F2F1, 0x008DD9D6, 0x0066CCC9, 0x003EB3AF, 0x001C8C89, 0x000A6663}},
    {HvConstantes_RS_HvConstantesCouleurCaramel, {0x00F2F9FF, 0x00CCE7FF, 0x008CC6FF, 0x0066B2FF, 0x003D97F2, 0x001369BF, 0x00004C99}},
    {HvConstantes_RS_HvConstantesCouleurIris, {0x00FFF4F2, 0x00FADDD9, 0x00F2BDB6, 0x00F29D91, 0x00CC7B70, 0x00B35447, 0x008C362A}},
    {HvConstantes_RS_HvConstantesCouleurMenthe, {0x00F5FFF2, 0x00D5F2CE, 0x00C1E5B8, 0x00A5D998, 0x007ABF69, 0x0050993D, 0x00327322}},
    {HvConstantes_RS_HvConstantesCouleurGivre, {0x00FFFCF2, 0x00F2EACE, 0x00E5DAAC, 0x00D9C782, 0x00BFAA56, 0x0099842E, 0x00736017}},
    {HvConstantes_RS_HvConstantesCouleurViolette, {0x00FFF2FA, 0x00F9D8EC, 0x00E5B8D4, 0x00E5A1CB, 0x00CC70A9, 0x00A64280, 0x0080265D}},
    {HvConstantes_RS_HvConstantesCouleurChocolat, {0x00F2F8FF, 0x00CEDFF2, 0x00A1BDE5, 0x007FA4D7, 0x005682BF, 0x002E5B99, 0x00173D73}},
    {HvConstantes_RS_HvConstantesCouleurNoisette, {0x00E5F7FF, 0x00C3DBE5, 0x008FBACC, 0x0071AEC8, 0x004B8AA6, 0x001C617E, 0x00014664}},
    {HvConstantes_RS_HvConstantesCouleurAmande, {0x00F2FFFB, 0x00CFE5DF, 0x00AAD1C6, 0x008CCCB8, 0x0063A692, 0x00367D68, 0x0011644B}},
    {HvConstantes_RS_HvConstantesCouleurBonbon, {0x00F9F2FF, 0x00E0CEF2, 0x00D7B2FB, 0x00C893FB, 0x00AB63F1, 0x00852CDE, 0x006600CC}},
    {HvConstantes_RS_HvConstantesCouleurMauve, {0x00FFF2FF, 0x00EFCDEF, 0x00DFA1DE, 0x00D683D5, 0x00BF60BE, 0x00A41FA1, 0x00870285}},
    {HvConstantes_RS_HvConstantesCouleurBleuet, {0x00FFF6F2, 0x00FCD5C6, 0x00FCB89E, 0x00FEA380, 0x00FB7743, 0x00FC4B05, 0x00993B00}},
    {HvConstantes_RS_HvConstantesCouleurMandarine, {0x00EDF5FF, 0x00C8DEFC, 0x00A1C7FB, 0x0080B6FE, 0x004392FD, 0x000266EE, 0x000044CC}},
    {HvConstantes_RS_HvConstantesCouleurPrairie, {0x00E5FFE5, 0x00C8EFC8, 0x008CD88C, 0x006DD06D, 0x0036A836, 0x00177317, 0x00015901}},
    {HvConstantes_RS_HvConstantesCouleurFraise, {0x00F2F2FF, 0x00DADAF2, 0x00AAAAF2, 0x009999FA, 0x005555E7, 0x002525CC, 0x00080899}},
    {HvConstantes_RS_HvConstantesCouleurChamois, {0x00EEFBFA, 0x00D7EEED, 0x00B2D7D6, 0x0099CAC8, 0x007CB5B3, 0x00619896, 0x00517E7C}},
    {HvConstantes_RS_HvConstantesCouleurBanquise, {0x00FFF7E5, 0x00E2D4B6, 0x00E3CFA3, 0x00E2C17A, 0x00E3B44F, 0x00B18525, 0x00B07902}},
    {HvConstantes_RS_HvConstantesCouleurAzur, {0x00FFF2E6, 0x00F3D8C2, 0x00E6C1A1, 0x00E6A873, 0x00D4853F, 0x00D37320, 0x00D46300}},
};

std::array<TJeuxCouleurs, kNombreJeuxCouleurs> ConstruireJeux() {
    std::array<TJeuxCouleurs, kNombreJeuxCouleurs> jeux;
    for (int i = 0; i < kNombreJeuxCouleurs; ++i) {
        const TColor* c = kJeux[i].Couleurs;
        // The brace list fills the TJeuxCouleurs fields in declaration order: the seven columns
        // land on the seven colour fields in turn, and the name goes last. The name's text is
        // copied now; the array is never rebuilt afterwards.
        jeux[i] = {c[0], c[1], c[2], c[3], c[4], c[5], c[6], kJeux[i].Nom.Texte()};
    }
    return jeux;
}

}  // namespace

bool TJeuxCouleurs::EstVide() const {
    // The OR is zero only when each of the seven colours is 0; the name plays no part.
    return (CouleurLight | CouleurLegere | CouleurClaire | CouleurMoyen1 | CouleurMoyen2 | CouleurFoncee |
            CouleurSombre) == 0;
}

const std::array<TJeuxCouleurs, kNombreJeuxCouleurs>& JeuxCouleursPredefinis() {
    // Built on the first call, with initialisation guarded by the language for concurrent first
    // callers; every call returns the same array.
    static const std::array<TJeuxCouleurs, kNombreJeuxCouleurs> jeux = ConstruireJeux();
    return jeux;
}
