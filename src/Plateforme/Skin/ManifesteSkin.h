#pragma once
// The manifest of a skin file ("manifest.json"): its pictures by name and
// file, and its elements (picture, named areas, font, text colours). The
// reader checks every count, index and rectangle and refuses a bad manifest
// as a whole: nothing of it is kept.

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class ESkinInvalide : public Exception {
    ORVO_EXCEPTION(ESkinInvalide, Exception)
};

struct TLimitesSkin {
    static constexpr qsizetype kOctetsManifesteMax = 1024 * 1024;
    static constexpr qsizetype kImagesMax = 1024;
    static constexpr qsizetype kElementsMax = 1024;
    static constexpr qsizetype kZonesParElementMax = 64;
    static constexpr qint32 kCoteImageMax = 4096;
    static constexpr qint32 kHauteurPoliceMin = 1;
    static constexpr qint32 kHauteurPoliceMax = 72;
};

struct TImageManifeste {
    QString Nom;
    QString Fichier;  // path inside the skin file
    QSize Taille;
};

struct TPoliceSkin {
    QString Nom;
    qint32 Hauteur = 8;
    bool Gras = false;
    bool Italique = false;
    bool Souligne = false;
};

struct TElementSkin {
    QString Nom;
    qint32 Image = 0;            // index into the skin's pictures
    QMap<QString, QRect> Zones;  // "normal", "actif", "enfonce", "desactive", "client"...
    std::optional<TPoliceSkin> Police;
    QMap<QString, QColor> Couleurs;  // text colour by state

    // The named area; an empty rectangle when the element has none.
    QRect Zone(const QString& nom) const { return Zones.value(nom); }
};

struct TManifesteSkin {
    QList<TImageManifeste> Images;
    QList<TElementSkin> Elements;
};

// The size of a picture of the skin file from its header, read without
// decoding; an invalid size when the file is missing or not a readable PNG.
using TTailleImageSkin = std::function<QSize(const QString& fichier)>;

// Reads and checks a manifest; raises ESkinInvalide with the reason.
TManifesteSkin LireManifesteSkin(const QByteArray& octets, const TTailleImageSkin& tailleImage);

ORVO_CHAINE_RESSOURCE(ManifesteSkin, ManifesteTropGrand_D, u"le manifeste dépasse %d octets")
ORVO_CHAINE_RESSOURCE(ManifesteSkin, JsonInvalide_S, u"le manifeste n'est pas un objet JSON valide (%s)")
ORVO_CHAINE_RESSOURCE(ManifesteSkin, FormatInconnu, u"le format du manifeste n'est pas 1")
ORVO_CHAINE_RESSOURCE(ManifesteSkin, ListeAttendue_S, u"« %s » n'est pas une liste")
ORVO_CHAINE_RESSOURCE(ManifesteSkin, ObjetAttendu_S, u"« %s » n'est pas un objet")
ORVO_CHAINE_RESSOURCE(ManifesteSkin, TropDEntrees_SD, u"« %s » a plus de %d entrées")
ORVO_CHAINE_RESSOURCE(ManifesteSkin, NomManquant_DS, u"l'entrée %d de « %s » n'a pas de nom")
ORVO_CHAINE_RESSOURCE(ManifesteSkin, NomEnDouble_SS, u"« %s » est nommé deux fois dans « %s »")
ORVO_CHAINE_RESSOURCE(ManifesteSkin, ImageIllisible_SS,
                      u"le fichier « %s » de l'image « %s » est absent ou n'est pas un PNG lisible")
ORVO_CHAINE_RESSOURCE(ManifesteSkin, ImageTropGrande_SD, u"l'image « %s » dépasse %d pixels de côté")
ORVO_CHAINE_RESSOURCE(ManifesteSkin, IndiceImage_S, u"l'élément « %s » désigne une image inexistante")
ORVO_CHAINE_RESSOURCE(ManifesteSkin, ZoneInvalide_SS,
                      u"la zone « %s » de l'élément « %s » n'est pas [x, y, largeur, hauteur] en entiers")
ORVO_CHAINE_RESSOURCE(ManifesteSkin, ZoneHorsImage_SS, u"la zone « %s » de l'élément « %s » sort de son image")
ORVO_CHAINE_RESSOURCE(ManifesteSkin, ClientHorsNormal_S,
                      u"la zone « client » de l'élément « %s » sort de la taille de sa zone « normal »")
ORVO_CHAINE_RESSOURCE(ManifesteSkin, PoliceInvalide_S, u"la police de l'élément « %s » est invalide")
ORVO_CHAINE_RESSOURCE(ManifesteSkin, CouleurInvalide_SS,
                      u"la couleur « %s » de l'élément « %s » n'est pas de la forme #RRGGBB")
