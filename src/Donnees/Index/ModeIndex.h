#pragma once
// The index mode of an article: whether a comparison index holds it, and how.
// Only the low 7 bits of the answer count.

#include "Plateforme/Rtl/Objet.h"

#include <QString>

class TXi_;

inline constexpr quint8 modeNonIndexe = 0;  // not in the index
inline constexpr quint8 modeUnique = 1;  // no two unique articles share a key
inline constexpr quint8 modeNonUnique = 2;  // placed by number among equal keys; ordered lazily

// A mode function and its data, travelling together.
struct TFonctionMode {
    quint8 (*Fonction)(const void* donnees, const void* article) = nullptr;
    const void* Donnees = nullptr;

    quint8 operator()(const void* article) const { return quint8(Fonction(Donnees, article) & 0x7F); }
};

// A mode function and the object that holds its data (nil for the plain ones).
struct TModeIndex {
    TFonctionMode Fonction;
    Possede<TObject> Filtre;
};

// The two plain mode functions: every article unique, or every one not.
class TAuxDeclIndex {
public:
    static quint8 DeclIndexUnique(const void*, const void*) { return modeUnique; }
    static quint8 DeclIndexNonUnique(const void*, const void*) { return modeNonUnique; }
};

// A mode driven by a Boolean field of the record.
class TFiltreChampBool : public TObject {
    ORVO_CLASSE(TFiltreChampBool, TObject)

public:
    TFiltreChampBool(qint32 position, quint8 modeFaux, quint8 modeVrai)
        : FPosition(position), FModeFaux(modeFaux), FModeVrai(modeVrai) {}

    quint8 Filtrer(const void* article) const {
        return (static_cast<const char*>(article)[FPosition] ? FModeVrai : FModeFaux) & 0x7F;
    }
    static quint8 Filtre(const void* donnees, const void* article) {
        return static_cast<const TFiltreChampBool*>(donnees)->Filtrer(article);
    }

private:
    qint32 FPosition;
    quint8 FModeFaux;
    quint8 FModeVrai;
};

// The plain function: unique or not.
TModeIndex DeclModeIndex(bool unique);
// With no field name, DeclModeIndex. Otherwise only the articles whose
// Boolean field is true are indexed ("Champ"), or only those whose field is
// false ("!Champ"), unique or not. A name that is no Boolean field of the
// table's record raises EExceptionErreurCreationIndex.
TModeIndex DeclModeIndexFiltre(const TXi_& table, const QString& champ, bool unique);
// The mode function is one of the plain two.
bool EstModeIndexSimple(const TFonctionMode& mode);
