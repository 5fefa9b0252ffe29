/*
 * Encodes and decodes fixed-layout values by walking their descriptors. Forme sorts each type into
 * a shape, and VerifierDisposition checks once per thread that the whole layout is fixed. Ecrire
 * and Lire then recurse through records and arrays, field by field at their offsets.
 * EcrireEnregistrement and LireEnregistrement check the layout, then the room or the byte count,
 * before any byte moves. Reading goes into a stack copy of the value, which is copied back only
 * once every field has decoded.
 */
#include "Plateforme/TypeInfo/CodecEnregistrement.h"

#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

#include <QStringList>
#include <QVarLengthArray>
#include <QtEndian>
#include <cstring>
#include <unordered_set>

namespace {

enum class TForme { Aucune, Nombre, Octets, Record, Tableau };

TForme Forme(const TTypeInfo& type) {
    switch (type.Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkInt64:
    case tkFloat:
        // A number qualifies only when its storage has byte conversions and the same size as the
        // type; Extended, whose VersOctets is nullptr, falls to Aucune and is refused.
        return type.Nombre && type.Nombre->VersOctets && type.Nombre->Taille == type.Taille ? TForme::Nombre
                                                                                           : TForme::Aucune;
    case tkSet:
    case tkString: return TForme::Octets;  // defined byte by byte
    case tkRecord: return TForme::Record;
    case tkArray: return TForme::Tableau;
    default: return TForme::Aucune;
    }
}

// Elements whose memory is already their little-endian bytes, and whose
// every value is valid: copied as one block.
bool CopieDirecte(const TTypeInfo& element) {
    const TForme forme = Forme(element);
    if (forme == TForme::Octets) return true;
    // Only integer storage on a little-endian host is copied as one block; enumerations are left
    // out because Lire range-checks each of their values, and floats go through VersOctets.
    return Q_BYTE_ORDER == Q_LITTLE_ENDIAN && forme == TForme::Nombre && element.Nombre->EstEntier() &&
           element.Kind != tkEnumeration;
}

// Where a layout is not fixed: the path of fields and the type found there.
struct TFaute {
    QStringList Chemin;
    QString Type;
};

bool Verifier(PTypeInfo type, TFaute& faute) {
    if (!type) {
        faute.Type = QStringLiteral("sans type");
        return false;
    }
    switch (Forme(*type)) {
    case TForme::Aucune: faute.Type = type->Nom; return false;
    case TForme::Nombre:
    case TForme::Octets: return true;
    case TForme::Record:
        for (const TChampRecord& champ : type->Champs) {
            // A field needs a layout and must sit wholly inside the record: a 4-byte field at
            // offset 4 fits an 8-byte record, one at offset 6 does not.
            const bool dedans = champ.Disposition && champ.Offset >= 0 &&
                                champ.Offset + champ.Disposition->Taille <= type->Taille;
            if (!Verifier(champ.Disposition, faute) || !dedans) {
                if (faute.Type.isEmpty()) faute.Type = QStringLiteral("hors de ") + type->Nom;
                // When the inner fault came from an array element, the field name is joined onto
                // its "[]", so the path reads "Champ[].Sous" and not "Champ.[].Sous".
                if (!faute.Chemin.isEmpty() && faute.Chemin.first().startsWith(u'['))
                    faute.Chemin.first().prepend(champ.Nom);  // "Tableau[]"
                else
                    faute.Chemin.prepend(champ.Nom);
                return false;
            }
        }
        // Managed members that no field declares.
        if (type->Gere) {
            faute.Type = type->Nom;
            return false;
        }
        return true;
    case TForme::Tableau: {
        const PTypeInfo element = type->DispositionElement;
        if (!Verifier(element, faute)) {
            faute.Chemin.prepend(QStringLiteral("[]"));
            return false;
        }
        // The element size must equal the stride and all elements must fit: 3 elements of 4 bytes
        // need a Taille of at least 12. The qint64 keeps the product from overflowing.
        if (element->Taille != type->TailleElement || qint64(type->NombreElements) * element->Taille > type->Taille) {
            faute.Type = type->Nom;
            return false;
        }
        return true;
    }
    }
    return false;
}

void VerifierDisposition(PTypeInfo type) {
    // Descriptors are built once and never change: a layout found fixed is
    // not walked again at every record (per thread: the codec pool reads
    // records too).
    thread_local std::unordered_set<PTypeInfo> fixes;
    // Only layouts found fixed are cached, so a faulty type throws again on every call.
    if (fixes.contains(type)) return;
    TFaute faute;
    if (Verifier(type, faute)) {
        fixes.insert(type);
        return;
    }
    // The message gives the path and the type, e.g. "Entete.Valeurs[] : Extended", or the type
    // alone when the fault is at the top.
    const QString ou = faute.Chemin.isEmpty() ? faute.Type : faute.Chemin.join(u'.') + QStringLiteral(" : ") + faute.Type;
    throw ENotSupportedException(
        Format(CodecEnregistrement_RS_DispositionNonFixe_SS.Texte(), {type ? type->Nom : QStringLiteral("?"), ou}));
}

void Ecrire(const TTypeInfo& type, const char* valeur, char* octets) {
    switch (Forme(type)) {
    case TForme::Nombre: type.Nombre->VersOctets(valeur, octets); return;
    case TForme::Octets: std::memcpy(octets, valeur, size_t(type.Taille)); return;
    case TForme::Record:
        // Zeroing first leaves padding and reserved bytes, which no field writes, as zeros.
        std::memset(octets, 0, size_t(type.Taille));
        for (const TChampRecord& champ : type.Champs)
            Ecrire(*champ.Disposition, valeur + champ.Offset, octets + champ.Offset);
        return;
    case TForme::Tableau: {
        const TTypeInfo& element = *type.DispositionElement;
        std::memset(octets, 0, size_t(type.Taille));
        if (CopieDirecte(element)) {
            // The block covers only the elements; any bytes of the array past them stay zero from
            // the memset.
            std::memcpy(octets, valeur, size_t(type.NombreElements) * size_t(element.Taille));
            return;
        }
        for (qint32 i = 0; i < type.NombreElements; ++i)
            Ecrire(element, valeur + i * type.TailleElement, octets + i * type.TailleElement);
        return;
    }
    case TForme::Aucune: return;  // refused by VerifierDisposition
    }
}

// Into `valeur`, a scratch copy of the value: a failure leaves the caller's as it was.
void Lire(const TTypeInfo& type, const char* octets, char* valeur, const TTypeInfo& racine) {
    switch (Forme(type)) {
    case TForme::Nombre:
        type.Nombre->DepuisOctets(octets, valeur);
        if (type.Kind == tkEnumeration) {
            const qint64 ordinal = type.Nombre->LireEntier(valeur);
            // An ordinal outside MinValue..MaxValue, such as a Boolean byte of 2, raises
            // ERangeError while only the scratch copy has been written.
            if (ordinal < type.MinValue || ordinal > type.MaxValue)
                throw ERangeError(Format(CodecEnregistrement_RS_ValeurHorsEnumeration_SDS.Texte(),
                                         {racine.Nom, ordinal, type.Nom}));
        }
        return;
    case TForme::Octets: std::memcpy(valeur, octets, size_t(type.Taille)); return;
    case TForme::Record:
        for (const TChampRecord& champ : type.Champs)
            Lire(*champ.Disposition, octets + champ.Offset, valeur + champ.Offset, racine);
        return;
    case TForme::Tableau: {
        const TTypeInfo& element = *type.DispositionElement;
        if (CopieDirecte(element)) {
            std::memcpy(valeur, octets, size_t(type.NombreElements) * size_t(element.Taille));
            return;
        }
        for (qint32 i = 0; i < type.NombreElements; ++i)
            Lire(element, octets + i * type.TailleElement, valeur + i * type.TailleElement, racine);
        return;
    }
    case TForme::Aucune: return;
    }
}

}  // namespace

void EcrireEnregistrement(PTypeInfo type, const void* valeur, char* destination, qsizetype place) {
    VerifierDisposition(type);
    // Checking the layout first also means type is non-null here: a null type fails Verifier and
    // throws before type->Taille is read.
    if (place < type->Taille)
        throw EWriteError(Format(CodecEnregistrement_RS_PlaceManquante_SDD.Texte(), {type->Nom, type->Taille, place}));
    Ecrire(*type, static_cast<const char*>(valeur), destination);
}

void LireEnregistrement(PTypeInfo type, const char* source, qsizetype taille, void* valeur) {
    VerifierDisposition(type);
    if (taille < type->Taille)
        throw EReadError(Format(CodecEnregistrement_RS_OctetsManquants_SDD.Texte(), {type->Nom, type->Taille, taille}));
    // Up to 512 bytes stay on the stack. The copy starts from the caller's value, so bytes that no
    // field covers keep their current content.
    QVarLengthArray<char, 512> copie(type->Taille);
    std::memcpy(copie.data(), valeur, size_t(type->Taille));
    Lire(*type, source, copie.data(), *type);
    std::memcpy(valeur, copie.constData(), size_t(type->Taille));
}
