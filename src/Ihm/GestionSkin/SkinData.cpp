/*
 * Implements the skin data: seven default fonts created at construction, named pictures added and
 * found by name, and recolouring of pictures from one colour set to another through
 * TBitmapChangeColor. SetSkinJeuxCouleurs is the central path. The first set becomes the current
 * set and, with ConserverOriginaux, the reference, along with copies of the skin's pictures and of
 * the named pictures. Each later set restores those copies and recolours from the reference, or
 * reuses pictures remembered per set when MemoriserParJeu is on. Among the skin's own pictures,
 * protected ones are never recoloured.
 */
#include "Ihm/GestionSkin/SkinData.h"

#include "Ihm/Couleurs/BitmapChangeColor.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/Images/ChargementImage.h"

namespace {

// Fonts 0..6 are created up front; GetPolice creates any other number on demand.
constexpr qint32 kNombrePolices = 7;

const TJeuxCouleurs& JeuOlive() { return JeuxCouleursPredefinis()[kJeuOlive]; }

// "Arial" 8: regular black, but 3 bold white, 5 bold black, 6 bold in the
// platform's text colour.
TPoliceCouleur PoliceInitiale(qint32 numero) {
    const bool gras = numero == 3 || numero == 5 || numero == 6;
    TPoliceCouleur police{PolicePoints(QStringLiteral("Arial"), 8, gras ? fsBold : 0), TColor(0)};
    if (numero == 3) police.Couleur = 0x00FFFFFF;
    if (numero == 6) police.Couleur.reset();
    return police;
}

// Pointer views into the containers, so that one prepared change can run over pictures held in
// different kinds of list.
QList<QImage*> Pointeurs(QList<QImage>& images) {
    QList<QImage*> pointeurs;
    for (QImage& image : images) pointeurs.append(&image);
    return pointeurs;
}

QList<QImage*> Pointeurs(TImagesNommees& images) {
    QList<QImage*> pointeurs;
    for (auto& [nom, graphique] : images) pointeurs.append(&graphique.Image());
    return pointeurs;
}

// Stops at the first picture the change rejects; pictures already changed stay changed.
bool AppliquerChangement(TBitmapChangeColor& changement, const QList<QImage*>& images) {
    for (QImage* image : images)
        if (!changement.ChangeImage(*image)) return false;
    return true;
}

TGraphique ChargerBitmapTransparent(const QString& nom) {
    TGraphique bitmap = ChargerImageRessource(TClasseGraphique::Bitmap, nom);
    // The artwork's transparent colour is made transparent, as AjouterImage does.
    bitmap.RendreTransparent(kCouleurTransparenteArtwork);
    return bitmap;
}

// Linear search by exact name; with duplicate names the first entry is returned.
TGraphique* Chercher(TImagesNommees& images, const QString& nom) {
    for (auto& [n, graphique] : images)
        if (n == nom) return &graphique;
    return nullptr;
}

}  // namespace

THvbsSkinData::THvbsSkinData() {
    for (qint32 i = 0; i < kNombrePolices; ++i) FPolices.insert(i, PoliceInitiale(i));
}

THvbsSkinData::~THvbsSkinData() = default;

TPoliceCouleur& THvbsSkinData::GetPolice(qint32 numero) {
    // Wraps any number into 0..127, negatives included: -1 gives 127 and 130 gives 2.
    const qint32 position = ((numero % 128) + 128) % 128;
    auto it = FPolices.find(position);
    // A missing number gets font 0's initial settings: regular black Arial 8.
    if (it == FPolices.end()) it = FPolices.insert(position, PoliceInitiale(0));
    return it.value();
}

bool THvbsSkinData::EstImageProtegee(const QString& nom) {
    const QString majuscules = nom.toUpper();
    // Substring tests on the upper-cased name, so for example "BtnMask" and "ci_fond" are both
    // protected.
    return majuscules.contains(u"MASK") || majuscules.contains(u"CI_");
}

QString THvbsSkinData::CleJeu(const TJeuxCouleurs& jeu) {
    QString cle;
    // Each colour adds its hexadecimal digits; for example 0x00A0B0 contributes "A0B0".
    for (TColor c : {jeu.CouleurSombre, jeu.CouleurFoncee, jeu.CouleurMoyen2, jeu.CouleurMoyen1, jeu.CouleurClaire,
                     jeu.CouleurLegere, jeu.CouleurLight})
        cle += QString::number(c, 16).toUpper();
    return cle;
}

QList<QImage*> THvbsSkinData::ImagesDuSkinARecolorer() {
    QList<QImage*> images;
    // Index i of Images() pairs with index i of NomsImages(); a missing name reads as empty and is
    // not protected.
    for (qsizetype i = 0; i < Images().size(); ++i)
        if (!EstImageProtegee(NomsImages().value(i))) images.append(&Images()[i]);
    return images;
}

bool THvbsSkinData::Recolorer(const QList<QImage*>& images, const TJeuxCouleurs& source, const TJeuxCouleurs& cible,
                              bool seulementJeu) {
    // One change for every picture: its curves and computed colours are shared.
    TBitmapChangeColor changement;
    changement.ChangeSeulementCouleursDuJeuDeCouleur = seulementJeu;
    // The colour mapping is prepared once from the two sets, before any picture is touched.
    changement.PreparerChangementJeu(source, cible);
    return AppliquerChangement(changement, images);
}

bool THvbsSkinData::ChangerCouleursImages(QImage& image, const TJeuxCouleurs& source,
                                          const std::optional<TJeuxCouleurs>& cible, bool seulementJeu) {
    return Recolorer({&image}, source, cible.value_or(FJeuCourant), seulementJeu);
}

bool THvbsSkinData::ChangerCouleursImages(QList<QImage>& images, const TJeuxCouleurs& source,
                                          const std::optional<TJeuxCouleurs>& cible, bool seulementJeu) {
    // The skin's own list keeps its protected pictures.
    return Recolorer(&images == &Images() ? ImagesDuSkinARecolorer() : Pointeurs(images), source,
                     cible.value_or(FJeuCourant), seulementJeu);
}

bool THvbsSkinData::ChangerCouleursImages(TImagesNommees& images, const TJeuxCouleurs& source,
                                          const std::optional<TJeuxCouleurs>& cible, bool seulementJeu) {
    return Recolorer(Pointeurs(images), source, cible.value_or(FJeuCourant), seulementJeu);
}

bool THvbsSkinData::ChangerUneCouleur(QImage& image, TColor source, TColor cible, bool seulementJeu) {
    TBitmapChangeColor changement;
    changement.ChangeSeulementCouleursDuJeuDeCouleur = seulementJeu;
    // A single colour pair replaces the whole mapping between sets.
    changement.AjouterCouleursEnCorrespondance(source, cible);
    return AppliquerChangement(changement, {&image});
}

bool THvbsSkinData::ChangerUneCouleur(QList<QImage>& images, TColor source, TColor cible, bool seulementJeu) {
    TBitmapChangeColor changement;
    changement.ChangeSeulementCouleursDuJeuDeCouleur = seulementJeu;
    changement.AjouterCouleursEnCorrespondance(source, cible);
    return AppliquerChangement(changement, Pointeurs(images));
}

void THvbsSkinData::RetablirImagesNommees() {
    // Without reference copies there is nothing to restore.
    if (!FCopiesImagesNommees) return;
    // Restored by position over the shorter of the two lists.
    const qsizetype n = qMin(FImagesNommees.size(), FCopiesImagesNommees->size());
    for (qsizetype i = 0; i < n; ++i) FImagesNommees[i] = FCopiesImagesNommees->at(i);
}

void THvbsSkinData::SetSkinJeuxCouleurs(const TJeuxCouleurs& jeu) {
    if (FJeuCourant.EstVide()) {
        // The first set: the colours the pictures are drawn in.
        FJeuCourant = jeu;
        if (ConserverOriginaux) {
            FJeuReference = jeu;
            // Snapshots are taken before any recolouring, so they hold the pictures in the first
            // set's colours.
            FCopiesReference = Images();
            FCopiesImagesNommees = FImagesNommees;
        }
        if (MemoriserParJeu) FParJeu[CleJeu(jeu)] = Images();
        return;
    }
    // Found only when MemoriserParJeu is on and this exact set was applied before.
    const auto memorise = MemoriserParJeu ? FParJeu.find(CleJeu(jeu)) : FParJeu.end();
    if (memorise != FParJeu.end()) {
        // The skin's pictures come back as remembered, with no recolouring; only the named
        // pictures are recoloured, from the reference when originals are kept and otherwise from
        // the current set.
        Images() = memorise->second;
        if (ConserverOriginaux) {
            FJeuCourant = FJeuReference;
            RetablirImagesNommees();
        }
        Recolorer(Pointeurs(FImagesNommees), FJeuCourant, jeu, false);
        FJeuCourant = jeu;
        return;
    }
    if (ConserverOriginaux) {
        // Every change starts again from the reference: applying A, then B, then C runs the last
        // recolouring from A to C, not from B to C.
        FJeuCourant = FJeuReference;
        const qsizetype n = qMin(Images().size(), FCopiesReference.size());
        for (qsizetype i = 0; i < n; ++i) Images()[i] = FCopiesReference.at(i);
        RetablirImagesNommees();
    }
    // Protected skin pictures are left out, and the named pictures are recoloured in the same
    // pass.
    Recolorer(ImagesDuSkinARecolorer() + Pointeurs(FImagesNommees), FJeuCourant, jeu, false);
    FJeuCourant = jeu;
}

void THvbsSkinData::AjouterImage(TGraphique bitmap, const QString& nom, bool recolorer,
                                 const std::optional<TJeuxCouleurs>& jeuSource) {
    bitmap.RendreTransparent(kCouleurTransparenteArtwork);
    // The reference copy keeps the picture as given, before any recolouring.
    if (FCopiesImagesNommees) FCopiesImagesNommees->append({nom, bitmap});
    if (recolorer) ChangerCouleursImages(bitmap.Image(), jeuSource.value_or(JeuOlive()), std::nullopt, false);
    FImagesNommees.append({nom, std::move(bitmap)});
}

TGraphique* THvbsSkinData::GetImage(const QString& nom) { return Chercher(FImagesNommees, nom); }

void THvbsSkinData::RechargerImages() {
    for (qsizetype i = 0; i < FImagesNommees.size(); ++i) {
        const QString nom = FImagesNommees.at(i).first;
        // One fresh load replaces both the reference copy and the live picture, and only the live
        // one is then recoloured from Olive into the current set.
        const TGraphique fraiche = ChargerBitmapTransparent(nom);
        if (FCopiesImagesNommees)
            if (TGraphique* copie = Chercher(*FCopiesImagesNommees, nom)) *copie = fraiche;
        // Looked up by name, so with duplicate names the first entry is the one refreshed on each
        // pass.
        TGraphique* image = Chercher(FImagesNommees, nom);
        *image = fraiche;
        ChangerCouleursImages(image->Image(), JeuOlive(), std::nullopt, false);
    }
}
