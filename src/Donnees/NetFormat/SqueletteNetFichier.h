#pragma once
// The skeleton of a network-base stream: where each of its sections lies,
// found by walking the stream without loading anything. A file is copied
// from its skeleton section by section, leaving chosen tables out.

#include "Donnees/NetFormat/EntetesNetFichier.h"

#include "Plateforme/Rtl/Interface.h"
#include "Plateforme/Rtl/Objet.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TStream;

enum TypeGenreElementSquelette : quint8 {
    GES_EnteteNetFichier,
    GES_EnteteNetBase,
    GES_ParametresBase,
    GES_NetDonnee,
    GES_Commandes,
};
// Kinds of elements; an empty list means every kind.
using TypeGenresElementsSquelette = QList<TypeGenreElementSquelette>;

// One cut of an element's bytes, with its fingerprint.
struct TypeInfosDonneesBrute {
    qint32 Ordre = 0;
    QByteArray Empreinte;
    qint64 Debut = 0;
    qint64 Taille = 0;
};

// Cuts the bytes of an element into fingerprinted pieces.
struct IDecoupeurDonneesBrutes : virtual IInterface {
    ORVO_GUID("{D1423AF5-8F23-4BE3-A396-CF9C674EF442}")
    virtual quint32 TailleEmpreinte() = 0;
    virtual QList<TypeInfosDonneesBrute> Decouper(TypeGenreElementSquelette genre, const QByteArray& octets) = 0;
};

// A section: from its signature string to the end of its payload.
struct TElementSquelette {
    qint64 FDebut = 0;   // stream position
    qint64 FTaille = 0;  // bytes
    QString FNom;
    TypeGenreElementSquelette FGenre = GES_EnteteNetFichier;
    QList<TypeInfosDonneesBrute> FInfosDonneesBrute;

    qint32 GetNombreEmpreintes() const { return qint32(FInfosDonneesBrute.size()); }
};

class TSqueletteNetFichier : public TObject {
    ORVO_CLASSE(TSqueletteNetFichier, TObject)

public:
    TypeEnteteNetFichier FEnteteNetFichier;
    bool FGestionEnteteNetBase = false;
    TypeEnteteNetBase FEnteteNetBase;
    quint32 FTailleEmpreinte = 0;

    // The element stays where it is, owned by the skeleton.
    TElementSquelette& AjouterElement(TElementSquelette element);
    TElementSquelette& GetElement(qint32 position) { return *FElementsSquelette.at(size_t(position)); }
    qint32 GetNombreElements(const TypeGenresElementsSquelette& genres = {}) const;

private:
    std::vector<std::unique_ptr<TElementSquelette>> FElementsSquelette;  // in stream order
};

// Records the sections of a stream into a skeleton while a format walks it.
class TConstructeurSquelette {
public:
    // Reads the bytes to cut from `flux`, restoring its position.
    TConstructeurSquelette(TSqueletteNetFichier& squelette, IDecoupeurDonneesBrutes* decoupeur, TStream& flux);

    // Where the section being read began (its signature string).
    qint64 FPositionSignature = 0;

    void GererEnteteFichier(const TypeEnteteNetFichier& entete, bool gestionEnteteNetBase,
                            const TypeEnteteNetBase& enteteNetBase);
    void GererParametresBase(qint64 fin);
    void GererNetDonnee(const QString& nom, qint64 fin);
    // Every command section grows one element.
    void GererCommande(qint64 fin);

private:
    TElementSquelette& Ajouter(TypeGenreElementSquelette genre, const QString& nom, qint64 fin);

    TSqueletteNetFichier& FSquelette;  // borrowed
    Ref<IDecoupeurDonneesBrutes> FDecoupeur;
    TStream& FFlux;
    TElementSquelette* FCommandes = nullptr;
};
