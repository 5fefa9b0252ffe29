#pragma once
// Field reflection: a record type as a flat list of field descriptions
// (nested records and enumeration-indexed arrays included), each with its
// offset from the start of the record, its size, and its comparer, serialiser
// and text representation: for each, what the field's declaration names
// (ORVO_CHAMP(Nom, DefaultComparer(...))), else what the type-keyed
// registries give for its type. Record tables build their index keys
// (TComparateurChamps) and their debugging dumps (TDebugStream) on them.

#include "Objets/Types/RegistresTypes.h"
#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Flux.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

ORVO_CHAINE_RESSOURCE(InfosChamps, ChampInexistant_S,
                      u"Erreur lors de la création de l'index : Champ \"%s\" inexistant ou infos RTTI non "
                      u"renseignées ! : ")
ORVO_CHAINE_RESSOURCE(InfosChamps, PasDeComparateur_S,
                      u"Erreur lors de la création de l'index : par de comparateur pour le champ \"%s\"")

class EExceptionErreurCreationIndex : public Exception {
    ORVO_EXCEPTION(EExceptionErreurCreationIndex, Exception)
};

// One field.
class TInfoChamp {
public:
    // Asks the comparer, serialiser and text-representation registries, in
    // that order, for each slot that AAttributs (the field's own) leaves
    // empty. ASize is -1 when the field has no type information.
    TInfoChamp(TInfoChamp* AParent, const QString& ANomChamp, qint32 AOffset, qint32 ASize, PTypeInfo ATypeInfo,
               const TAttributsType& AAttributs = {});

    // Full name + " @" + offset + " : " + the kind's name ("tkInteger").
    QString ToString() const;
    // The value's text in the record; never raises.
    QString StrContenuChamp(const void* AArticle) const;
    // Some enclosing field has a text representation.
    bool Parent_Has_Repr() const;

    QString FNomChamp;  // "Adresse.Rue", "Tab[A]"
    TInfoChamp* FParent;  // nullptr at the top
    qint32 FOffset;  // from the start of the outermost record
    qint32 FSize;  // -1 without type information
    PTypeInfo FTypeInfo;
    TTypeKind FTypeKind;  // tkUnknown without type information
    TComparateur_ FComparateur;
    TSerialiseur_ FSerialiseur;
    TClassStringReprDecl FStringRepr;
    QStringList FValeursEnum;  // an array indexed by an enumeration: its value names
};

enum TypeModeFiltreChamps {
    mfRaw,  // every field
    mfStd,  // as a reader wants them: records shown by their text or by their inner fields
};

class TDebugStream;

// The fields of one record type, in the order they were found.
class TInfosChamps {
public:
    TInfosChamps() = default;
    TInfosChamps(const TInfosChamps&) = delete;
    TInfosChamps& operator=(const TInfosChamps&) = delete;

    // Names match without regard to case; nullptr when none.
    TInfoChamp* GetInfoChamp(const QString& ANom) const;
    // "Tab[*]": the elements of the array Tab, one per value name (nullptr
    // for a missing one), empty when Tab is no enumeration-indexed array.
    // Otherwise the one field of that name, or nullptr.
    QList<TInfoChamp*> GetChamps(const QString& ANom) const;
    QList<TInfoChamp*> GetListeChamps() const;
    // The fields whose bytes differ between the two records; a record or
    // indexed array is compared through its inner fields.
    QList<TInfoChamp*> CompareContenus(const void* AArticle1, const void* AArticle2) const;
    QStringList StrContenu(const void* AArticle, bool AAvecNomChamp) const;
    QString ToString() const;

    void AjouterNomsChamps(TDebugStream& AStream, TypeModeFiltreChamps AFiltre) const;
    void AjouterStrContenu(const void* AArticle, TDebugStream& AStream, TypeModeFiltreChamps AFiltre) const;
    void AjouterContenuInexistant(TDebugStream& AStream, TypeModeFiltreChamps AFiltre) const;

    // Adds a field (the list owns it).
    TInfoChamp* Ajouter(std::unique_ptr<TInfoChamp> AChamp);

private:
    QHash<QString, TInfoChamp*> FChampsParNom;  // lower-cased full name
    QList<TInfoChamp*> FChamps;
    std::vector<std::unique_ptr<TInfoChamp>> FProprietaire;
};

// The descriptions of a record type (caller owns them).
std::unique_ptr<TInfosChamps> CreerInfosChamps(PTypeInfo ATypeInfo);

template <class R>
std::unique_ptr<TInfosChamps> CreerInfosChamps() {
    return CreerInfosChamps(TypeInfo<R>());
}

// A field-wise comparer: fields compared in order, each ascending or descending.
class TComparateurChamps : public TObject {
    ORVO_CLASSE(TComparateurChamps, TObject)
public:
    struct TypeComparateur {
        TInfoChamp* FField = nullptr;
        qint32 FOffset = 0;
        TComparateur_ FComparateur = nullptr;
        bool FInverse = false;  // descending
    };

    // From full names, each optionally preceded by "!" for descending order.
    // A name that matches no field, or a field without comparer, raises
    // EExceptionErreurCreationIndex.
    static Possede<TComparateurChamps> CreerDepuisChamps(const QStringList& ANoms, const TInfosChamps& AChamps);
    // From field descriptions, all ascending. A missing field, or one without
    // comparer, raises EExceptionErreurCreationIndex: an index on it could
    // never compare.
    static Possede<TComparateurChamps> CreerDepuisInfosChamps(const QList<TInfoChamp*>& AChamps);

    // The first non-zero comparison of the first ALevel fields (every field
    // when ALevel <= 0); 0 when they are all equal.
    qint32 ComparerArticles(const void* AArticle1, const void* AArticle2, qint32 ALevel = 0) const;
    // The fields that compare unequal.
    QList<TInfoChamp*> CompareContenus(const void* AArticle1, const void* AArticle2) const;
    QList<TInfoChamp*> CompareContenusGaranti(const void* AArticle1, const void* AArticle2) const;
    QList<TInfoChamp*> GetChamps() const;
    qint32 NbChamps() const { return FNbChamps; }
    // "[Nom, !Date]".
    QString ToString() const;

private:
    TComparateurChamps() = default;

    QList<TypeComparateur> FComparateurs;
    qint32 FNbChamps = 0;
};

// Texts collected for a dump: each an Int32 byte count (little-endian), then
// that many bytes of UTF-8.
class TDebugStream : public TMemoryStream {
    ORVO_CLASSE(TDebugStream, TMemoryStream)
public:
    void AjouterChaine(const QString& ATexte);
    // Entries from the start while whole ones remain; stops at a negative
    // count or at one that runs past the end.
    static QStringList Decoder(const void* AOctets, qint64 ALongueur);
};

// A date-time as the debugging dumps write it, in the French settings:
// dd/mm/yyyy, then hh:mm:ss unless the time of day is 0; a value that is no
// date as its number.
QString DateHeureEnChaine(double ADate);
