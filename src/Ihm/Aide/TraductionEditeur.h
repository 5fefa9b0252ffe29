#pragma once
// The help editor as a page reads it: its properties set one by one in the
// text's order, each setter keeping the box of the current kind in step.
// Setting the kind (TypeCourant) builds that kind's box (MrFicheEditeur.h) and
// gives it the page's size and rich text, once the kind is possible: a kind
// that is not possible is never shown, the first possible kind (or none)
// takes its place, outside a load at once, after a load at its end. The
// title is the caption of the plain dialog and of the help window; the
// buttons set for the current plain dialog or confirmation are its buttons.
//
// The box stays a window of its own (the help service shows it); the
// editor owns it. Only the reading mode exists in this program.

#include "Ihm/Aide/MrFicheEditeur.h"
#include "Ihm/Aide/PageAide.h"

#include <memory>

class THvbsSkinData;

class THvTraductionEditeur final : public ICibleProprietesPage {
public:
    // Builds the help window at once (the kind at construction).
    explicit THvTraductionEditeur(THvbsSkinData* skinData = nullptr);
    ~THvTraductionEditeur();
    THvTraductionEditeur(const THvTraductionEditeur&) = delete;
    THvTraductionEditeur& operator=(const THvTraductionEditeur&) = delete;

    // Reads a page's text form into the editor; false, with the reason, when
    // it is malformed (the editor then holds what was read before).
    bool Charger(const QByteArray& texte, QString* erreur = nullptr);

    void SetHeader(qint32 largeurTwips, qint32 hauteurTwips) override;
    void SetTexteRiche(const QString& texte) override;
    void SetTitre(const QString& titre) override;
    void SetLargeurEditeur(qint32 largeur) override;
    void SetHauteurEditeur(qint32 hauteur) override;
    void SetPossible(THvTypeEditeur type, bool possible) override;
    void SetBoutons(THvTypeEditeur type, const QStringList& boutons) override;
    void SetTypeCourant(THvTypeEditeur type) override;

    THvTypeEditeur TypeCourant() const { return FTypeCourant; }
    const TEditeurPossible& Editeur(THvTypeEditeur type) const { return FEditeurs[size_t(type)]; }
    const QString& TexteRiche() const { return FTexteRiche; }
    const QString& Titre() const { return FTitre; }
    // The box's net client size, the bare frame's size without a box.
    qint32 LargeurEditeur() const;
    qint32 HauteurEditeur() const;

    // The box of the current kind; nil for HvAucun.
    THvCustomBoiteDeDialogue* Boite() const { return FBoite.get(); }
    // The rich-text frame: the box's, or the bare one of HvAucun.
    THvSkinCadreEditeur* CadreEditeur() const;
    // Hands the box over to be shown elsewhere (the gallery); the editor then
    // holds none until its kind changes.
    std::unique_ptr<THvCustomBoiteDeDialogue> PrendreBoite() { return std::move(FBoite); }

private:
    bool Possible(THvTypeEditeur type) const { return Editeur(type).Possible; }
    // The kind shown once loaded: the current one when possible, else the
    // first possible, else HvAucun.
    void AssurerTypePossible();
    // Replaces the box by the current kind's, when it is another kind.
    void ConstruireBoite();
    void AppliquerHeader();
    void AppliquerTaille(qint32 largeur, qint32 hauteur);

    THvbsSkinData* FSkinData;  // borrowed
    qint32 FLargeurTwips = 0;
    qint32 FHauteurTwips = 0;
    QString FTexteRiche;
    QString FTitre;
    std::array<TEditeurPossible, kNombreTypesEditeur> FEditeurs = TPageAide{}.Editeurs;
    THvTypeEditeur FTypeCourant = THvTypeEditeur::HvAucun;
    THvTypeEditeur FTypeConstruit = THvTypeEditeur::HvAucun;  // the kind of the box (or bare frame) held
    std::unique_ptr<THvCustomBoiteDeDialogue> FBoite;
    std::unique_ptr<THvSkinCadreEditeur> FCadreSeul;  // HvAucun's bare frame
    bool FChargement = false;
};
