/*
 * Builds parameter serialisers from type descriptors. Forme picks an unbound serialiser by the
 * kind GenreParametre reports. It recurses through FormeRecord and FormerElements for record
 * fields and array elements. Those nested calls go through FormeImbriquee, so a nested type
 * without a serialiser raises instead of yielding null. Only the two public creation functions
 * call LierType, and only on the outermost serialiser. Record fields take their offsets from the
 * 32-bit layout of LireInfoEnregistrement, and each class met on the way is added to aDeclarer
 * when one is given.
 */
#include "Objets/ParametresInvocation/CreationSerialisateur.h"

#include "Objets/ParametresInvocation/Disposition32.h"
#include "Objets/ParametresInvocation/SerialisateurRecord.h"
#include "Objets/ParametresInvocation/SerialisateursReferences.h"
#include "Objets/ParametresInvocation/SerialisateursSimples.h"
#include "Objets/ParametresInvocation/SerialisateursTableaux.h"
#include "Objets/Types/ChainesCourtes.h"

#include "Plateforme/Rtl/Format.h"

namespace {

// The kind that chooses the serialiser.
TTypeKind GenreParametre(PTypeInfo type) {
    // Reporting tkString sends these records to the default case of Forme, so they get no
    // serialiser rather than a record one.
    if (type->Kind == tkRecord && dynamic_cast<const TAuxStringReprChaineCourteAnsi*>(type->Attributs.StringRepr))
        return tkString;
    return type->Kind;
}

Ref<TSerialisateurParametre> Forme(const QString& nomComplet, PTypeInfo type, bool parReference,
                                   TInfosADeclarer* aDeclarer);

// A field's or an element's serialiser: there must be one.
Ref<ISerialisateurParametre> FormeImbriquee(const QString& nomComplet, PTypeInfo type, bool parReference,
                                            TInfosADeclarer* aDeclarer) {
    Ref<TSerialisateurParametre> serialisateur = Forme(nomComplet, type, parReference, aDeclarer);
    if (!serialisateur)
        throw Exception(Format(SerialisateurParametre_RS_AucunSerialisateur_SS.Texte(), {nomComplet, type->Nom}));
    return serialisateur;
}

// The element of an array: "Elements" under the array's full name, raw of
// `tailleSansType` bytes when the element type has no type information.
void FormerElements(TSerialisateurParametreTableau& tableau, const QString& nomComplet, PTypeInfo typeElement,
                    qint32 tailleSansType, bool parReference, TInfosADeclarer* aDeclarer) {
    TInfoParametreServiceInvocable& elements = tableau.Elements();
    // An array named "Appel.Liste" gives "Appel.Liste.Elements".
    elements.FNomComplet = nomComplet + QStringLiteral(".Elements");
    elements.SetSerialisateur(typeElement
                                  ? FormeImbriquee(elements.FNomComplet, typeElement, parReference, aDeclarer)
                                  : CreerRef<TSerialisateurParametreRaw>(tailleSansType));
}

Ref<TSerialisateurParametre> FormeRecord(const QString& nomComplet, PTypeInfo type, bool parReference,
                                         TInfosADeclarer* aDeclarer) {
    const TInfoEnregistrement info = LireInfoEnregistrement(type);
    Ref<TSerialisateurParametreRecord> record = CreerRef<TSerialisateurParametreRecord>();
    // The 32-bit size is kept, since that layout is what travels.
    record->SetTaille(info.Taille32);
    // The field descriptions must exist before they are filled by index.
    record->Champs().SetNombre(qint32(info.Champs.size()));
    for (qint32 i = 0; i < info.Champs.size(); ++i) {
        const TInfoChampEnregistrement& entree = info.Champs[i];
        TInfoParametreServiceInvocable& champ = record->Champs().GetParametre(i);
        champ.FNom = entree.Nom;
        // A field X of a record named "Appel.Point" becomes "Appel.Point.X".
        champ.FNomComplet = nomComplet + u'.' + entree.Nom;
        champ.FOffset = entree.Offset32;
        // A field without type, including the variant part, goes raw over its 32-bit span up to
        // the next entry or the record's end, padding included.
        champ.SetSerialisateur(entree.Type ? FormeImbriquee(champ.FNomComplet, entree.Type, parReference, aDeclarer)
                                           : CreerRef<TSerialisateurParametreRaw>(entree.Taille32));
    }
    return record;
}

// The serialiser's wire form, not bound yet; nil when the kind has none.
Ref<TSerialisateurParametre> Forme(const QString& nomComplet, PTypeInfo type, bool parReference,
                                   TInfosADeclarer* aDeclarer) {
    switch (GenreParametre(type)) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkFloat:
    case tkSet:
    // The width comes from Taille32: an extended float gives 10 and a 16-bit ordinal gives 2.
    case tkInt64: return CreerRef<TSerialisateurParametreRaw>(Taille32(type));
    case tkClass:
        // The object serialiser is the same for any class; only aDeclarer records which class was
        // met.
        if (aDeclarer) aDeclarer->Ajouter(type->Classe);
        return CreerRef<TSerialisateurParametreObject>();
    case tkWString: return CreerRef<TSerialisateurParametreWideString>();
    case tkUString: return CreerRef<TSerialisateurParametreString>();
    case tkArray: {
        // Without element information the whole array goes raw: 4 elements of 2 bytes give 8.
        if (!type->TypeElement) return CreerRef<TSerialisateurParametreRaw>(Taille32(type));
        Ref<TSerialisateurParametreTableauTailleFixe> tableau =
            CreerRef<TSerialisateurParametreTableauTailleFixe>(type->NombreElements);
        FormerElements(*tableau, nomComplet, type->TypeElement, 0, parReference, aDeclarer);
        return tableau;
    }
    case tkRecord: return FormeRecord(nomComplet, type, parReference, aDeclarer);
    // The serialiser keeps the interface's GUID.
    case tkInterface: return CreerRef<TSerialisateurParametreInterface>(type->Guid);
    case tkDynArray: {
        Ref<TSerialisateurParametreTableauDynamique> tableau = CreerRef<TSerialisateurParametreTableauDynamique>();
        // Untyped elements go raw over the C++ element size, e.g. 12 bytes each.
        FormerElements(*tableau, nomComplet, type->TypeElement, type->TailleElement, parReference, aDeclarer);
        return tableau;
    }
    // Kinds not listed, such as tkLString, tkVariant, tkPointer and tkString, give null.
    default: return {};
    }
}

}  // namespace

Ref<ISerialisateurParametre> CreerSerialisateurParametre(const QString& nomComplet, PTypeInfo type, bool parReference,
                                                         TInfosADeclarer* aDeclarer) {
    // A null type gives null without raising.
    if (!type) return {};
    Ref<TSerialisateurParametre> serialisateur = Forme(nomComplet, type, parReference, aDeclarer);
    if (serialisateur) serialisateur->LierType(type);
    return serialisateur;
}

Ref<ISerialisateurParametre> CreerSerialisateurTableauOuvert(const QString& nomComplet, PTypeInfo typeElement,
                                                             bool parReference, TInfosADeclarer* aDeclarer) {
    // The open array is bound to its element type, not to an array type.
    Ref<TSerialisateurParametreTableauOuvert> tableau = CreerRef<TSerialisateurParametreTableauOuvert>();
    FormerElements(*tableau, nomComplet, typeElement, 0, parReference, aDeclarer);
    tableau->LierType(typeElement);
    return tableau;
}

QStringList NomsClassesSerialisateursParametres() {
    // One name per serialiser class that Forme or CreerSerialisateurTableauOuvert can create.
    return {
        TSerialisateurParametreRaw::ClasseStatique()->NomClasse(),
        TSerialisateurParametreString::ClasseStatique()->NomClasse(),
        TSerialisateurParametreWideString::ClasseStatique()->NomClasse(),
        TSerialisateurParametreInterface::ClasseStatique()->NomClasse(),
        TSerialisateurParametreObject::ClasseStatique()->NomClasse(),
        TSerialisateurParametreRecord::ClasseStatique()->NomClasse(),
        TSerialisateurParametreTableauDynamique::ClasseStatique()->NomClasse(),
        TSerialisateurParametreTableauOuvert::ClasseStatique()->NomClasse(),
        TSerialisateurParametreTableauTailleFixe::ClasseStatique()->NomClasse(),
    };
}
