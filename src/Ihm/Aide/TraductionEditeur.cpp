/*
 * Keeps one dialog box, or for HvAucun a bare rich-text frame, in step with the help editor's
 * properties as a page sets them. FTypeCourant is the wanted kind and FTypeConstruit the kind
 * held. ConstruireBoite rebuilds when they differ or when nothing is held, carrying the title,
 * size and rich text into the new box. During Charger, FChargement defers the fallback to a
 * possible kind until every property is read, since the Possible flags can come after TypeCourant.
 */
#include "Ihm/Aide/TraductionEditeur.h"

#include <QScopedValueRollback>

THvTraductionEditeur::THvTraductionEditeur(THvbsSkinData* skinData) : FSkinData(skinData) {
    // The default flags make HvAide possible, so the help box is built here at once.
    SetTypeCourant(THvTypeEditeur::HvAide);
}

THvTraductionEditeur::~THvTraductionEditeur() = default;

bool THvTraductionEditeur::Charger(const QByteArray& texte, QString* erreur) {
    bool lue = false;
    {
        // Scoped so that FChargement is false again before the deferred fallback and the build
        // below. On a malformed text these still apply what was read.
        const QScopedValueRollback chargement(FChargement, true);
        lue = LirePageAide(texte, *this, erreur);
    }
    AssurerTypePossible();
    ConstruireBoite();
    return lue;
}

THvSkinCadreEditeur* THvTraductionEditeur::CadreEditeur() const {
    return FBoite ? CadreEditeurDe(*FBoite) : FCadreSeul.get();
}

void THvTraductionEditeur::AssurerTypePossible() {
    // HvAucun is always accepted: it is kept, never replaced.
    if (FChargement || Possible(FTypeCourant) || FTypeCourant == THvTypeEditeur::HvAucun) return;
    FTypeCourant = PremierTypePossible(FEditeurs);
}

void THvTraductionEditeur::SetTypeCourant(THvTypeEditeur type) {
    FTypeCourant = type;
    AssurerTypePossible();
    // While loading, a kind not possible yet waits for the end of the load.
    if (!Possible(FTypeCourant) && FTypeCourant != THvTypeEditeur::HvAucun) return;
    ConstruireBoite();
}

void THvTraductionEditeur::ConstruireBoite() {
    // The same kind is still held, as a box or a bare frame, so repeated setters do not recreate
    // it.
    if (FTypeCourant == FTypeConstruit && (FBoite || FCadreSeul)) return;
    if (!Possible(FTypeCourant) && FTypeCourant != THvTypeEditeur::HvAucun) return;
    // The title edited in the box (its band) is the page's.
    if (FBoite && (FTypeConstruit == THvTypeEditeur::HvBoite || FTypeConstruit == THvTypeEditeur::HvAide))
        FTitre = FBoite->Caption();
    // The old box goes before the new one is made, so only one exists at a time.
    FBoite.reset();
    FCadreSeul.reset();
    FTypeConstruit = FTypeCourant;
    FBoite = CreerBoiteEditeur(FTypeCourant, BoutonsDePage(Editeur(FTypeCourant).Boutons), FTitre, FSkinData);
    // No box for this kind (HvAucun): the bare frame holds the text instead.
    if (!FBoite) FCadreSeul = std::make_unique<THvSkinCadreEditeur>();
    // A new box starts at its own size, so the header's size is applied again.
    AppliquerHeader();
    if (THvSkinCadreEditeur* cadre = CadreEditeur()) cadre->SetTexteRiche(FTexteRiche);
}

void THvTraductionEditeur::SetHeader(qint32 largeurTwips, qint32 hauteurTwips) {
    FLargeurTwips = largeurTwips;
    FHauteurTwips = hauteurTwips;
    AppliquerHeader();
}

// The page's size in pixels becomes the box's net content (the bare frame's
// size); a header without a size leaves it.
void THvTraductionEditeur::AppliquerHeader() {
    const QSize page = THvSkinCadreEditeur::TaillePage(FLargeurTwips, FHauteurTwips);
    // A header without a size gives 0 pixels, which AppliquerTaille leaves out, keeping the
    // current size.
    AppliquerTaille(page.width(), page.height());
}

// A zero or negative dimension leaves that side as it is. A box gets its client size set; the bare
// frame is resized.
void THvTraductionEditeur::AppliquerTaille(qint32 largeur, qint32 hauteur) {
    if (FBoite) {
        if (largeur > 0) FBoite->SetClientWidth(largeur);
        if (hauteur > 0) FBoite->SetClientHeight(hauteur);
    } else if (FCadreSeul) {
        FCadreSeul->resize(largeur > 0 ? largeur : FCadreSeul->width(), hauteur > 0 ? hauteur : FCadreSeul->height());
    }
}

void THvTraductionEditeur::SetTexteRiche(const QString& texte) {
    FTexteRiche = texte;
    if (THvSkinCadreEditeur* cadre = CadreEditeur()) cadre->SetTexteRiche(texte);
}

void THvTraductionEditeur::SetTitre(const QString& titre) {
    FTitre = titre;
    // Only the plain dialog and the help window show the title; for other kinds it is just kept
    // for a later box.
    if (FBoite && (FTypeConstruit == THvTypeEditeur::HvBoite || FTypeConstruit == THvTypeEditeur::HvAide))
        FBoite->SetCaption(titre);
}

// Each sets one dimension; the 0 leaves the other alone.
void THvTraductionEditeur::SetLargeurEditeur(qint32 largeur) { AppliquerTaille(largeur, 0); }
void THvTraductionEditeur::SetHauteurEditeur(qint32 hauteur) { AppliquerTaille(0, hauteur); }

qint32 THvTraductionEditeur::LargeurEditeur() const {
    return FBoite ? FBoite->ClientWidth() : FCadreSeul ? FCadreSeul->width() : 0;
}

qint32 THvTraductionEditeur::HauteurEditeur() const {
    return FBoite ? FBoite->ClientHeight() : FCadreSeul ? FCadreSeul->height() : 0;
}

void THvTraductionEditeur::SetPossible(THvTypeEditeur type, bool possible) {
    FEditeurs[size_t(type)].Possible = possible;
    // During a load the fallback and the rebuild wait for the end of Charger.
    if (FChargement) return;
    AssurerTypePossible();
    ConstruireBoite();
}

void THvTraductionEditeur::SetBoutons(THvTypeEditeur type, const QStringList& boutons) {
    const bool changes = FEditeurs[size_t(type)].Boutons != boutons;
    FEditeurs[size_t(type)].Boutons = boutons;
    // Only a built plain dialog or confirmation takes new buttons at once. Any other kind's
    // buttons are used when its box is next built, since ConstruireBoite passes the current kind's
    // list.
    if (changes && FBoite && type == FTypeConstruit &&
        (type == THvTypeEditeur::HvBoite || type == THvTypeEditeur::HvConfirmation))
        FBoite->SetBoutons(BoutonsDePage(boutons));
}
