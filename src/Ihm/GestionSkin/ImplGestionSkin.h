#pragma once
// The general skin manager: skin data by number, the colour sets sorted by
// their (translated) names, sets stored by key, the skin file beside the
// program. Derived managers create the skin data.

#include "Ihm/GestionSkin/GestionSkin.h"

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QList>

#include <map>
#include <memory>
#include <span>
#include <vector>

class TMulticastEventsManager;

ORVO_CHAINE_RESSOURCE(ImplGestionSkin, FichierSkinAbsent, u"Le fichier de skin n'est pas installé !")

class TGestionSkin : public TObjetInterfacable, public virtual IGestionSkin {
    ORVO_CLASSE(TGestionSkin, TObjetInterfacable)

public:
    // The skin file's name, in the program's folder. The events manager is
    // borrowed, may be nil, and outlives the manager.
    TGestionSkin(const QString& nomFichierSkin, TMulticastEventsManager* gestionnaireEvenements);
    ~TGestionSkin() override;

    std::unique_ptr<THvbsSkinData> CreerSkinData() override;
    void RechargerImagesSkins() override;
    THvbsSkinData* GetSkinData(qint32 numero) override;
    QWidget* CreerFiche(const TClasseFiche& classe, QWidget* proprietaire, qint32 numero) override;
    void CreerFicheApplication(const TClasseFiche& classe, QWidget*& fiche) override;
    void AppliquerSkinFiche(QWidget* fiche, qint32 numero) override;
    void AppliquerCouleursMenu(TCouleursMenu& menu, qint32 numero) override;
    void AppliquerCouleursMenuDegrade(TCouleursMenu& menu, qint32 numero) override;
    TGraphique* GetImageSkin(const QString& nom, qint32 numero) override;
    TJeuxCouleurs GetJeuCouleursSkin(qint32 numero) override;
    THvbsSkinData* GetSkinDataDefaut() override;
    TJeuxCouleurs GetJeuCouleursParCle(qint32 cle) override;
    void SetJeuCouleurs(qint32 cle, const TJeuxCouleurs& jeu) override;
    TGraphique GetImageRecoloree(const QString& nom, qint32 numero, bool seulementJeu) override;
    void AjouterImagesTitre(THvbsSkinData& skinData) override;
    qint32 NombreJeuxCouleurs() override;
    QString GetNomJeuCouleurs(qint32 position) override;
    bool ChercherJeuCouleurs(const QString& nom, TJeuxCouleurs& jeu) override;
    TJeuxCouleurs GetJeuCouleursParNumero(qint32 position) override;

    // Checks the skin file, then creates the skin data (CreerSkinDatas).
    void AfterConstruction() override;

    // The skin file's full path; empty when it is missing.
    const QString& NomFichierSkin() const { return FNomFichierSkin; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IGestionSkin>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
    // Creates the skin data; called once, from AfterConstruction.
    virtual void CreerSkinDatas() = 0;
    // Replaces the skin data at that number: it gets the title pictures and
    // the set "Olive" as its first set.
    void SetSkinData(qint32 numero, std::unique_ptr<THvbsSkinData> skinData);

    // Adds bitmaps from the language module under their names, in the
    // artwork's colours (a missing one as its 2 x 2 stand-in).
    static void AjouterImagesDuModule(THvbsSkinData& skinData, std::span<const char16_t* const> noms);

private:
    void VerifierFichierSkin();
    void SignalerSkin(const QString& texte);
    void SurChangementJeuCouleursFenetre(const TJeuxCouleurs& jeu);
    const TJeuxCouleurs& JeuALaPosition(qint32 position) const;

    QString FNomFichierSkin;
    TMulticastEventsManager* FGestionnaireEvenements;  // borrowed, may be nil
    std::vector<std::unique_ptr<THvbsSkinData>> FSkinDatas;
    QList<TJeuxCouleurs> FJeuxCouleurs;  // sorted by name
    std::map<qint32, TJeuxCouleurs> FJeuxCouleursParCle;
    bool FSkinSignale = false;
};
