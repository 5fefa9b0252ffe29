#pragma once
// The artwork that the language module and the skin file carry: every
// picture, picture strip and cursor the windows load by name, and the skin's
// elements. One table, read by the generator (GenerateurArtwork.cpp) and by
// the test that looks for each entry in the built files.
//
// A module resource of type T and name N lies at "T/N", N upper-cased in
// ASCII (look-ups ignore case). Pictures are drawn in the colour set "Olive"
// on magenta, the transparent colour, except where the reader takes another
// (`Fond`); cursors carry real transparency and their hot spot in the PNG
// text keys "HotSpotX" and "HotSpotY".

#include <cstdint>
#include <string_view>

namespace Artwork {

enum class TypeRessource { Bitmap, Png, Jpeg, Curseur };

inline constexpr std::string_view NomType(TypeRessource type) {
    switch (type) {
        case TypeRessource::Bitmap: return "BITMAP";
        case TypeRessource::Png: return "PNG";
        case TypeRessource::Jpeg: return "JPEG";
        case TypeRessource::Curseur: return "CURSOR";
    }
    return "";
}

// What a picture shows; drawn in GenerateurArtwork.cpp.
enum class Motif {
    Croix, Aide, Outils, Photo, Contact, Punaise, Assistant, PleinEcran, Maximiser, Restaurer,
    Information, Confirmation, Carres, Logo, IndicateurGauche, IndicateurDroit, Plus, Moins, Tri,
    Clef, Crayon, Poubelle, Deployer, Vide, Niveau, Points, Selection, FlecheHaut, FlecheBas,
    Liste, Parametres, Agrandir, Page, Famille, Personnes, Reseau, Bouclier, Verrou, Cadenas,
    Paysage, Coche, Batiment, Maison,
    // cursors
    Fleche, Main, Pinceau, Interdit, Horloge, Fichier,
};

// The colour under the motif: magenta, or the light grey that the list's
// row indicators take as their transparent colour.
inline constexpr std::uint32_t kMagenta = 0x00FF00FF;  // $00BBGGRR
inline constexpr std::uint32_t kGrisIndicateurs = 0x00C0C0C0;

// "Olive", lightest to darkest ($00BBGGRR); the test checks them against
// the toolkit's table.
inline constexpr std::uint32_t kOlive[7] = {0x00E5FFFE, 0x00C2F2F1, 0x008DD9D6, 0x0066CCC9,
                                            0x003EB3AF, 0x001C8C89, 0x000A6663};

struct TypeArtwork {
    std::string_view Nom;
    TypeRessource Type;
    int Largeur;   // of one picture of the strip
    int Hauteur;
    int Images;    // pictures side by side (a strip when above 1)
    Motif Dessin;
    std::uint32_t Fond = kMagenta;  // cursors: transparent
    int HotSpotX = 0;               // cursors only
    int HotSpotY = 0;
    std::uint32_t Teinte = 0;       // cursors: the paint's colour, else unused
};

using T = TypeRessource;
using M = Motif;

// Flat image buttons hold six pictures of the button's size.
inline constexpr int kImagesBouton = 6;

inline constexpr TypeArtwork kTable[] = {
    // Title bands: 18 × 18 buttons, loaded as bitmaps; the help picture's
    // fourth image is the help-style message box's picture.
    {"CroixPourFermetureFenetre", T::Bitmap, 18, 18, kImagesBouton, M::Croix},
    {"MonsieurFiche", T::Bitmap, 18, 18, kImagesBouton, M::Aide},
    {"OutilsPourBandeauTitre", T::Bitmap, 18, 18, kImagesBouton, M::Outils},
    {"PhotoPourBandeauTitre", T::Bitmap, 18, 18, kImagesBouton, M::Photo},
    {"ContactPourBandeauTitre", T::Bitmap, 18, 18, kImagesBouton, M::Contact},
    {"PunaisePourBandeauTitre", T::Bitmap, 18, 18, kImagesBouton, M::Punaise},
    {"AssistantSaisieAppreciation", T::Bitmap, 18, 18, kImagesBouton, M::Assistant},
    {"PleinEcranPourBandeauTitre", T::Bitmap, 18, 18, kImagesBouton, M::PleinEcran},
    {"FenetreTailleMaximiser", T::Png, 18, 18, kImagesBouton, M::Maximiser},
    {"FenetreTaillePersonnalisee", T::Png, 18, 18, kImagesBouton, M::Restaurer},
    // Message boxes, wait windows, endless gauge.
    // The title band shows its picture in an 18 × 18 control.
    {"MessageInformationIcone", T::Png, 18, 18, 1, M::Information},
    {"MessageConfirmationIcone", T::Png, 18, 18, 1, M::Confirmation},
    {"ImageJaugeInfinie", T::Png, 13, 13, 1, M::Carres},
    {"LogoOrvoFairePatienter", T::Png, 48, 48, 1, M::Logo},
    // Lists: row indicators, sort cursor, bar buttons, level buttons.
    {"CREATIONGAUCHE", T::Bitmap, 10, 10, 1, M::IndicateurGauche, kGrisIndicateurs},
    {"CREATIONDROITE", T::Bitmap, 10, 10, 1, M::IndicateurDroit, kGrisIndicateurs},
    {"CREATIONPLUS", T::Bitmap, 10, 10, 1, M::Plus, kGrisIndicateurs},
    {"TriCurseur", T::Bitmap, 9, 11, 1, M::Tri},
    {"ClefPourListe", T::Bitmap, 16, 16, kImagesBouton, M::Clef},
    {"CrayonPourListe", T::Bitmap, 16, 16, kImagesBouton, M::Crayon},
    {"PoubellePourListe", T::Bitmap, 16, 16, kImagesBouton, M::Poubelle},
    {"DeployerPourListe", T::Bitmap, 16, 16, kImagesBouton, M::Deployer},
    {"BtnListeVide", T::Bitmap, 16, 16, kImagesBouton, M::Vide},
    {"CumulLight", T::Bitmap, 15, 15, kImagesBouton, M::Niveau},
    {"CumulClair", T::Bitmap, 15, 15, kImagesBouton, M::Niveau},
    {"CumulMoyen", T::Bitmap, 15, 15, kImagesBouton, M::Niveau},
    {"CumulFonce", T::Bitmap, 15, 15, kImagesBouton, M::Niveau},
    {"CumulSombre", T::Bitmap, 15, 15, kImagesBouton, M::Niveau},
    {"CumulSans", T::Bitmap, 15, 15, kImagesBouton, M::Moins},
    // The product's named pictures of the skin data.
    {"+AjoutItem", T::Bitmap, 16, 16, kImagesBouton, M::Plus},
    {"+RetraitItem", T::Bitmap, 16, 16, kImagesBouton, M::Moins},
    {"BtnVide", T::Bitmap, 16, 16, kImagesBouton, M::Vide},
    {"Btn3Points", T::Bitmap, 16, 16, kImagesBouton, M::Points},
    {"ModifEnMultiSelection", T::Bitmap, 16, 16, kImagesBouton, M::Selection},
    {"FlecheVersLeHautPourListe", T::Bitmap, 16, 16, kImagesBouton, M::FlecheHaut},
    {"FlecheVersLeBasPourListe", T::Bitmap, 16, 16, kImagesBouton, M::FlecheBas},
    {"crayon", T::Bitmap, 16, 16, kImagesBouton, M::Crayon},
    {"DeployerDetailLigne", T::Bitmap, 16, 16, kImagesBouton, M::Deployer},
    {"SystemeListe", T::Bitmap, 16, 16, kImagesBouton, M::Liste},
    {"SystemeParametres", T::Bitmap, 16, 16, kImagesBouton, M::Parametres},
    {"AgrandissementFicheCours", T::Bitmap, 16, 16, kImagesBouton, M::Agrandir},
    {"choixFamille", T::Bitmap, 16, 16, kImagesBouton, M::Famille},
    {"Impportrait1ZEB", T::Bitmap, 24, 32, 1, M::Page},
    {"Impportrait2ZEBHorizontal", T::Bitmap, 24, 32, 1, M::Page},
    {"Impportrait2ZEBVertical", T::Bitmap, 24, 32, 1, M::Page},
    {"Impportrait3ZEBHorizontal", T::Bitmap, 24, 32, 1, M::Page},
    {"Impportrait3ZEBVertical", T::Bitmap, 24, 32, 1, M::Page},
    {"Impportrait4ZEB", T::Bitmap, 24, 32, 1, M::Page},
    {"Impportrait6ZEBHorizontal", T::Bitmap, 24, 32, 1, M::Page},
    {"Impportrait6ZEBVertical", T::Bitmap, 24, 32, 1, M::Page},
    {"ImpPaysage1ZEB", T::Bitmap, 32, 24, 1, M::Paysage},
    {"ImpPaysage2ZEBHorizontal", T::Bitmap, 32, 24, 1, M::Paysage},
    {"ImpPaysage2ZEBVertical", T::Bitmap, 32, 24, 1, M::Paysage},
    {"ImpPaysage3ZEBHorizontal", T::Bitmap, 32, 24, 1, M::Paysage},
    {"ImpPaysage3ZEBVertical", T::Bitmap, 32, 24, 1, M::Paysage},
    {"ImpPaysage4ZEB", T::Bitmap, 32, 24, 1, M::Paysage},
    {"ImpPaysage6ZEBHorizontal", T::Bitmap, 32, 24, 1, M::Paysage},
    {"ImpPaysage6ZEBVertical", T::Bitmap, 32, 24, 1, M::Paysage},
    // The relay's windows.
    {"AccueilZEBRazide", T::Jpeg, 320, 200, 1, M::Maison},
    {"AProposZEBReseau", T::Jpeg, 391, 120, 1, M::Reseau},
    {"AProposZEBMonoposte", T::Jpeg, 391, 120, 1, M::Logo},
    {"BandeauRazideConnectes", T::Png, 80, 26, kImagesBouton, M::Personnes},
    {"BandeauRazideConnexion", T::Png, 80, 26, kImagesBouton, M::Reseau},
    {"BandeauRazideSecurite", T::Png, 80, 26, kImagesBouton, M::Bouclier},
    // The lock button shows the lock's state: open while open, closed while
    // locked (its picture then offers to unlock).
    {"VerrouillerApplication", T::Png, 20, 20, kImagesBouton, M::Verrou},
    {"VerrouillerApplicationDeverrouiller", T::Png, 20, 20, kImagesBouton, M::Cadenas},
    {"VerrouRouge", T::Png, 10, 12, 1, M::Cadenas},
    {"CocheVerte", T::Png, 16, 16, 1, M::Coche},
    {"AffichageDansLEtablissement", T::Png, 24, 24, kImagesBouton, M::Batiment},
    {"AffichageHorsEtablissement", T::Png, 24, 24, kImagesBouton, M::Maison},
    // The 35 named cursors, in the order of their numbers.
    {"CurseurDoubleClic", T::Curseur, 32, 32, 1, M::Fleche, 0, 1, 1, 0x00000000},
    {"CurseurClicDroit", T::Curseur, 32, 32, 1, M::Fleche, 0, 1, 1, 0x00000000},
    {"CurseurFlecheAvecPoigneeVersLeBas", T::Curseur, 32, 32, 1, M::FlecheBas, 0, 15, 28, 0x00000000},
    {"CurseurFlecheAvecPoigneeVersLeHaut", T::Curseur, 32, 32, 1, M::FlecheHaut, 0, 15, 3, 0x00000000},
    {"CurseurFlecheAvecPoigneeDoubleVerticale", T::Curseur, 32, 32, 1, M::Deployer, 0, 15, 15, 0x00000000},
    {"CurseurFlecheAvecPoigneeVersLaDroite", T::Curseur, 32, 32, 1, M::IndicateurDroit, 0, 28, 15, 0x00000000},
    {"CurseurFlecheAvecPoigneeVersLaGauche", T::Curseur, 32, 32, 1, M::IndicateurGauche, 0, 3, 15, 0x00000000},
    {"CurseurFlecheAvecPoigneeDoubleHorizontale", T::Curseur, 32, 32, 1, M::Agrandir, 0, 15, 15, 0x00000000},
    {"CurDeplacerFichier", T::Curseur, 32, 32, 1, M::Fichier, 0, 1, 1, 0x00000000},
    {"CurRangerFichier", T::Curseur, 32, 32, 1, M::Fichier, 0, 1, 1, 0x0000A000},
    {"CurDetruireFichier", T::Curseur, 32, 32, 1, M::Fichier, 0, 1, 1, 0x000000C0},
    {"CurseurAbsence", T::Curseur, 32, 32, 1, M::Fleche, 0, 1, 1, 0x00C00000},
    {"CurseurRetard", T::Curseur, 32, 32, 1, M::Horloge, 0, 1, 1, 0x000080FF},
    {"CurseurEclusion", T::Curseur, 32, 32, 1, M::Interdit, 0, 1, 1, 0x00800080},
    {"CurseurSensInterdit", T::Curseur, 32, 32, 1, M::Interdit, 0, 15, 15, 0x000000C0},
    {"CurseurPinceau", T::Curseur, 32, 32, 1, M::Pinceau, 0, 2, 29, 0x00404040},
    {"CurseurPinceauBleu", T::Curseur, 32, 32, 1, M::Pinceau, 0, 2, 29, 0x00C00000},
    {"CurseurPinceauMagenta", T::Curseur, 32, 32, 1, M::Pinceau, 0, 2, 29, 0x00C000C0},
    {"CurseurPinceauViolet", T::Curseur, 32, 32, 1, M::Pinceau, 0, 2, 29, 0x00800080},
    {"CurseurPinceauBleuClair", T::Curseur, 32, 32, 1, M::Pinceau, 0, 2, 29, 0x00FFC080},
    {"CurseurPinceauOrange", T::Curseur, 32, 32, 1, M::Pinceau, 0, 2, 29, 0x000080FF},
    {"CurseurPinceauRouge", T::Curseur, 32, 32, 1, M::Pinceau, 0, 2, 29, 0x000000E0},
    {"CurseurPinceauVert", T::Curseur, 32, 32, 1, M::Pinceau, 0, 2, 29, 0x0000A000},
    {"CurseurCliclong", T::Curseur, 32, 32, 1, M::Horloge, 0, 1, 1, 0x00000000},
    {"CurseurMainOuverte", T::Curseur, 32, 32, 1, M::Main, 0, 15, 15, 0x00000000},
    {"CurseurCreationCours", T::Curseur, 32, 32, 1, M::Plus, 0, 1, 1, 0x00000000},
    {"CurseurInfirmerie", T::Curseur, 32, 32, 1, M::Plus, 0, 1, 1, 0x000000E0},
    {"CurseurClic", T::Curseur, 32, 32, 1, M::Fleche, 0, 1, 1, 0x00000000},
    {"CurseurPinceauGris", T::Curseur, 32, 32, 1, M::Pinceau, 0, 2, 29, 0x00808080},
    {"CurseurAssistantActive", T::Curseur, 32, 32, 1, M::Assistant, 0, 1, 1, 0x00000000},
    {"CurseurPeriodeCloturee", T::Curseur, 32, 32, 1, M::Cadenas, 0, 1, 1, 0x00000000},
    {"CurseurPinceauBlanc", T::Curseur, 32, 32, 1, M::Pinceau, 0, 2, 29, 0x00FFFFFF},
    {"CurseurCtrl+Clic", T::Curseur, 32, 32, 1, M::Plus, 0, 1, 1, 0x00000000},
    {"CurseurInclureDans", T::Curseur, 32, 32, 1, M::Selection, 0, 1, 1, 0x00000000},
    {"CurseurDeplacerIci", T::Curseur, 32, 32, 1, M::Fichier, 0, 1, 1, 0x00C00000},
};

inline constexpr int kNombreCurseurs = 35;

// The skin file's pictures and elements: one picture per element, named as
// it. Zones are [x, y, w, h] in the picture.
struct TypeZone {
    std::string_view Nom;
    int X, Y, L, H;
};

struct TypeElementSkin {
    std::string_view Nom;
    int Largeur;  // of the picture
    int Hauteur;
    TypeZone Zones[10];
    bool AvecPoliceEtCouleurs;
};

inline constexpr TypeElementSkin kElementsSkin[] = {
    {"button", 80, 20,
     {{"normal", 0, 0, 20, 20}, {"actif", 20, 0, 20, 20}, {"enfonce", 40, 0, 20, 20}, {"desactive", 60, 0, 20, 20},
      {"client", 3, 3, 14, 14}},
     true},
    // The thumb's four states, then the two arrow buttons and the track.
    {"vscrollbar", 64, 32,
     {{"normal", 0, 0, 16, 16}, {"actif", 16, 0, 16, 16}, {"enfonce", 32, 0, 16, 16}, {"desactive", 48, 0, 16, 16},
      {"haut", 0, 16, 16, 16}, {"bas", 16, 16, 16, 16}, {"piste", 32, 16, 16, 16}},
     false},
    {"hscrollbar", 64, 32,
     {{"normal", 0, 0, 16, 16}, {"actif", 16, 0, 16, 16}, {"enfonce", 32, 0, 16, 16}, {"desactive", 48, 0, 16, 16},
      {"gauche", 0, 16, 16, 16}, {"droite", 16, 16, 16, 16}, {"piste", 32, 16, 16, 16}},
     false},
    // The frame, then the bar that fills it.
    {"gauge", 40, 20, {{"normal", 0, 0, 20, 20}, {"barre", 20, 0, 20, 20}, {"client", 2, 2, 16, 16}}, false},
    {"puce", 8, 8, {{"normal", 0, 0, 8, 8}}, false},
    {"tab", 160, 20,
     {{"normal", 0, 0, 40, 20}, {"actif", 40, 0, 40, 20}, {"enfonce", 80, 0, 40, 20}, {"desactive", 120, 0, 40, 20},
      {"client", 4, 3, 32, 14}},
     true},
    {"tabsheet", 40, 40, {{"normal", 0, 0, 40, 40}, {"client", 2, 2, 36, 36}}, false},
};

inline constexpr std::string_view kNomFichierSkin = "ZEBSkin2011.skn";

}  // namespace Artwork
