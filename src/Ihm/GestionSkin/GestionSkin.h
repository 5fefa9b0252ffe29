#pragma once
// The skin manager: the application-wide service through which windows get
// their skin data (0: main windows, 1: dialogs and message boxes), colour
// popup menus and find the 21 predefined colour sets. Callers fetch it with
// GetGestionSkin and fall back to unskinned drawing when it is nil.

#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Images/Graphique.h"
#include "Ihm/GestionSkin/SkinData.h"

#include "Plateforme/Rtl/Interface.h"

#include <functional>
#include <memory>

class QWidget;

// Creates a form of one class with its owner (nil for an application form).
using TClasseFiche = std::function<QWidget*(QWidget* proprietaire)>;

// The colour properties of a popup menu that the manager sets.
struct TCouleursMenu {
    bool Degrade = false;
    TColor Color = 0;
    TColor EndGradientColor = 0;
    qint32 BarWidth = 0;
    TColor BarColor = 0;
    TColor SelectedColor = 0;
    TColor SelectedBorderColor = 0;
    TColor SeparatorColor = 0;
};

// Operations in their fixed order. A skin data number beyond the list
// raises EListError.
struct IGestionSkin : virtual IInterface {
    ORVO_GUID("{963E875E-9014-4F46-8E76-BC030FBE1F9A}")
    // New skin data, loaded from the skin file when there is one; the caller owns it.
    virtual std::unique_ptr<THvbsSkinData> CreerSkinData() = 0;
    // RechargerImages on every skin data, in order.
    virtual void RechargerImagesSkins() = 0;
    // The manager keeps the skin data.
    virtual THvbsSkinData* GetSkinData(qint32 numero) = 0;
    // Creates the form and applies skin data to it as AppliquerSkinFiche does;
    // EInvalidCast when the class makes no form.
    virtual QWidget* CreerFiche(const TClasseFiche& classe, QWidget* proprietaire, qint32 numero) = 0;
    // Creates an application form, without owner, into the variable, and
    // applies skin data 1 to it.
    virtual void CreerFicheApplication(const TClasseFiche& classe, QWidget*& fiche) = 0;
    // Gives the form's ISkinnable the skin data; EInvalidCast when the form
    // does not implement it.
    virtual void AppliquerSkinFiche(QWidget* fiche, qint32 numero) = 0;
    // Plain menu colours from the skin data's current set.
    virtual void AppliquerCouleursMenu(TCouleursMenu& menu, qint32 numero) = 0;
    // Gradient menu colours from the skin data's current set.
    virtual void AppliquerCouleursMenuDegrade(TCouleursMenu& menu, qint32 numero) = 0;
    // The skin data's named picture; nil when it has none of that name.
    virtual TGraphique* GetImageSkin(const QString& nom, qint32 numero) = 0;
    virtual TJeuxCouleurs GetJeuCouleursSkin(qint32 numero) = 0;
    // Skin data 1.
    virtual THvbsSkinData* GetSkinDataDefaut() = 0;
    // The set stored under the key; EListError "Elément introuvable" when none is.
    virtual TJeuxCouleurs GetJeuCouleursParCle(qint32 cle) = 0;
    // Stores the set under the key and applies it to the skin data of that number.
    virtual void SetJeuCouleurs(qint32 cle, const TJeuxCouleurs& jeu) = 0;
    // A bitmap from the language module recoloured from "Olive" into the
    // skin data's current set.
    virtual TGraphique GetImageRecoloree(const QString& nom, qint32 numero, bool seulementJeu) = 0;
    // The title bands' pictures, in the artwork's colours.
    virtual void AjouterImagesTitre(THvbsSkinData& skinData) = 0;
    virtual qint32 NombreJeuxCouleurs() = 0;
    // By position in the list sorted by name: an empty name, or the set
    // "Souris", beyond the end; a negative position raises EListError.
    virtual QString GetNomJeuCouleurs(qint32 position) = 0;
    // The first set whose name is that one without regard to case.
    virtual bool ChercherJeuCouleurs(const QString& nom, TJeuxCouleurs& jeu) = 0;
    virtual TJeuxCouleurs GetJeuCouleursParNumero(qint32 position) = 0;
};

// The registered skin manager; nil when none is.
Ref<IGestionSkin> GetGestionSkin();
