#pragma once
// The skin pack's skin data: the pictures of the loaded skin file, the
// parallel list of their names, and the elements drawn from them. A skin
// file is a Qt binary resource holding "manifest.json" and the PNG pictures
// it names; it stays registered, under a root of its own, while loaded.

#include "Plateforme/Skin/ManifesteSkin.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

ORVO_CHAINE_RESSOURCE(DonneesSkin, FichierRefuse_SS, u"Le fichier de skin « %s » est refusé : %s")
ORVO_CHAINE_RESSOURCE(DonneesSkin, PasUneRessource, u"ce n'est pas un fichier de ressources")
ORVO_CHAINE_RESSOURCE(DonneesSkin, ManifesteAbsent, u"il ne contient pas de manifeste")

class TDonneesSkin {
public:
    TDonneesSkin();
    virtual ~TDonneesSkin();
    TDonneesSkin(const TDonneesSkin&) = delete;
    TDonneesSkin& operator=(const TDonneesSkin&) = delete;

    // Loads the skin file whole, replacing the skin held. A file that is
    // missing or breaks a rule of the manifest raises ESkinInvalide with the
    // reason, and the skin held stays as it was.
    void ChargerFichierSkin(const QString& chemin);
    // Back to no skin; the file is unregistered.
    void Vider();

    bool SkinCharge() const { return !FRacine.isEmpty(); }
    // The skin's pictures (Format_RGB32, magenta standing for transparent),
    // in the manifest's order; the recolouring changes them in place.
    QList<QImage>& Images() { return FImages; }
    const QList<QImage>& Images() const { return FImages; }
    const QStringList& NomsImages() const { return FNomsImages; }
    const QList<TElementSkin>& Elements() const { return FElements; }
    // The element of that name; nil when the skin has none.
    const TElementSkin* Element(const QString& nom) const;

private:
    QString FFichier;  // registered while loaded
    QString FRacine;   // empty: no skin
    QList<QImage> FImages;
    QStringList FNomsImages;
    QList<TElementSkin> FElements;
};
