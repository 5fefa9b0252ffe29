#pragma once
// The skin data every skinned control and window draws from: the skin
// file's pictures and their names (TDonneesSkin), the current colour set
// into which they are recoloured, the seven fonts, and named extra pictures
// from the language module. The artwork is drawn in the set "Olive"; the
// first set applied records the colours the pictures are drawn in, and with
// ConserverOriginaux every later set is applied from copies kept then, so
// that colours never drift through a chain of changes.

#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Images/Graphique.h"

#include "Plateforme/Skin/DonneesSkin.h"

#include <QFont>
#include <QList>
#include <QMap>

#include <map>
#include <optional>
#include <utility>

// A font and its colour; no colour: the platform's default text colour.
struct TPoliceCouleur {
    QFont Police;
    std::optional<TColor> Couleur;
};

// Named pictures in the order added; a name may come twice, the first wins.
using TImagesNommees = QList<std::pair<QString, TGraphique>>;

class THvbsSkinData : public TDonneesSkin {
public:
    THvbsSkinData();
    ~THvbsSkinData() override;

    // Recolour always from the reference copies (on).
    bool ConserverOriginaux = true;
    // Keep the skin's pictures per colour set (off).
    bool MemoriserParJeu = false;

    const TJeuxCouleurs& SkinJeuxCouleurs() const { return FJeuCourant; }
    void SetSkinJeuxCouleurs(const TJeuxCouleurs& jeu);

    // Font 0..6, "Arial" 8; created at that number (modulo 128) when missing.
    TPoliceCouleur& GetPolice(qint32 numero);

    // Adds a picture under a name, magenta standing for transparent; with
    // recolorer it is recoloured from jeuSource ("Olive" when none) into the
    // current set.
    void AjouterImage(TGraphique bitmap, const QString& nom, bool recolorer,
                      const std::optional<TJeuxCouleurs>& jeuSource = std::nullopt);
    // The first named picture of that exact name; nil when none. The skin
    // data keep it.
    TGraphique* GetImage(const QString& nom);
    const TImagesNommees& ImagesNommees() const { return FImagesNommees; }
    // Loads every named picture again from the language module and
    // recolours it from "Olive" into the current set.
    void RechargerImages();

    // Recolour from one set into another (the current set when no target is
    // given): a picture, a list of pictures, named pictures. False after the
    // first picture that fails; the pictures after it are left alone.
    bool ChangerCouleursImages(QImage& image, const TJeuxCouleurs& source,
                               const std::optional<TJeuxCouleurs>& cible, bool seulementJeu);
    bool ChangerCouleursImages(QList<QImage>& images, const TJeuxCouleurs& source,
                               const std::optional<TJeuxCouleurs>& cible, bool seulementJeu);
    bool ChangerCouleursImages(TImagesNommees& images, const TJeuxCouleurs& source,
                               const std::optional<TJeuxCouleurs>& cible, bool seulementJeu);
    // The same with the single pair source -> cible.
    bool ChangerUneCouleur(QImage& image, TColor source, TColor cible, bool seulementJeu);
    bool ChangerUneCouleur(QList<QImage>& images, TColor source, TColor cible, bool seulementJeu);

    // A skin picture whose name holds "MASK" or "CI_", in any case, keeps its colours.
    static bool EstImageProtegee(const QString& nom);
    // The seven colours in upper-case hexadecimal without padding, darkest first.
    static QString CleJeu(const TJeuxCouleurs& jeu);

private:
    bool Recolorer(const QList<QImage*>& images, const TJeuxCouleurs& source, const TJeuxCouleurs& cible,
                   bool seulementJeu);
    QList<QImage*> ImagesDuSkinARecolorer();
    void RetablirImagesNommees();

    TJeuxCouleurs FJeuCourant;
    TJeuxCouleurs FJeuReference;
    QList<QImage> FCopiesReference;  // the skin's pictures in the reference set
    TImagesNommees FImagesNommees;
    std::optional<TImagesNommees> FCopiesImagesNommees;
    std::map<QString, QList<QImage>> FParJeu;
    QMap<qint32, TPoliceCouleur> FPolices;
};
