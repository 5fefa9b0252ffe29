/*
 * Handles values that need only a size or a QString. Raw serialisers move FTaille bytes between
 * the container and the formatter as they are, and string serialisers copy QString values and read
 * them through a local. A raw serialiser is either bound to a type, checked against its 32-bit and
 * C++ sizes, or left without one through LierSansType.
 */
#include "Objets/ParametresInvocation/SerialisateursSimples.h"

#include "Objets/ParametresInvocation/Disposition32.h"

#include "Plateforme/Rtl/Format.h"

#include <cstring>

// ---- raw

Possede<TConteneurParametre> TSerialisateurParametreRaw::CreerConteneur(TGestionnaireConteneurs&, const QString& nom) {
    return Possede<TConteneurParametre>(new TConteneurParametreRaw(nom, GetTypeLie(), FTaille));
}

void TSerialisateurParametreRaw::CopierValeur(const void* source, void* destination, bool) {
    // memmove keeps the copy defined even when source and destination overlap.
    std::memmove(destination, source, size_t(FTaille));
}

void TSerialisateurParametreRaw::ViderValeur(void* valeur, bool) { std::memset(valeur, 0, size_t(FTaille)); }

qint32 TSerialisateurParametreRaw::EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool) {
    return formatter->WriteBuffer(conteneur.AdresseValeur(), FTaille);
}

qint32 TSerialisateurParametreRaw::LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool) {
    char* octets = static_cast<char*>(conteneur.AdresseValeur());
    const qint32 n = formatter->ReadBuffer(octets, FTaille);
    // A failed read zeroes the bytes, so whatever part was read leaves no value behind.
    if (n < 0) {
        std::memset(octets, 0, size_t(FTaille));
        return -1;
    }
    // A Boolean or an enumeration out of its range is no value of its type.
    const PTypeInfo type = GetTypeLie();
    // Only enumerations are range-checked, the ordinal being read with the type's Nombre reader.
    // With MinValue 0 and MaxValue 2, a read ordinal of 5 zeroes the bytes and goes to
    // RefuserValeurHorsEtendue.
    if (type && type->Kind == tkEnumeration) {
        const qint64 ordinal = type->Nombre->LireEntier(octets);
        if (ordinal < type->MinValue || ordinal > type->MaxValue) {
            std::memset(octets, 0, size_t(FTaille));
            formatter->RefuserValeurHorsEtendue();
        }
    }
    return n;
}

void TSerialisateurParametreRaw::LierType(PTypeInfo type) {
    // A null type is accepted as bytes without type. Otherwise the type is refused if it has
    // managed parts, which plain bytes cannot copy, if its 32-bit size differs from FTaille, or if
    // its C++ size is below the FTaille bytes that copy and clear touch.
    if (type && (type->Gere || Taille32(type) != FTaille || type->Taille < FTaille)) RefuserType(type);
    SetTypeLie(type);
}

void TSerialisateurParametreRaw::LierSansType(ISerialisateurParametre& serialisateur, qint32 tailleMemoire) {
    auto* raw = dynamic_cast<TSerialisateurParametreRaw*>(&serialisateur);
    // A serialiser that is not raw, or is raw but wider than the memory C++ gives, is refused. The
    // message names its class, or "?" when it is not a TSerialisateurParametre.
    if (!raw || raw->FTaille > tailleMemoire) {
        auto* objet = dynamic_cast<TSerialisateurParametre*>(&serialisateur);
        throw EInvalidCast(Format(SerialisateurParametre_RS_TypeIncompatible_SS.Texte(),
                                  {objet ? objet->ClassName() : QStringLiteral("?"), QStringLiteral("?")}));
    }
    raw->SetTypeLie(nullptr);
}

void TSerialisateurParametreRaw::Serialiser(IFormatter* formatter, TCustomFormatSerialisation&) {
    formatter->WriteInteger(FTaille);
}

void TSerialisateurParametreRaw::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation&) {
    qint32 taille = 0;
    // A failed read keeps the old size; any new size drops the binding, which was checked against
    // the old one.
    if (formatter->ReadInteger(taille) < 0) return;
    if (taille < 0) formatter->RefuserValeurLue();
    FTaille = taille;
    SetTypeLie(nullptr);
}

void TSerialisateurParametreRaw::Tracer(IFormatter* formatter) {
    TSerialisateurParametre::Tracer(formatter);
    TracerBloc(formatter, QStringLiteral("Taille"), [&] { formatter->WriteInteger(FTaille); });
}

// ---- strings

Possede<TConteneurParametre> TSerialisateurParametreString::CreerConteneur(TGestionnaireConteneurs&,
                                                                          const QString& nom) {
    return Possede<TConteneurParametre>(new TConteneurParametreString(nom));
}

void TSerialisateurParametreString::CopierValeur(const void* source, void* destination, bool) {
    *static_cast<QString*>(destination) = *static_cast<const QString*>(source);
}

void TSerialisateurParametreString::ViderValeur(void* valeur, bool) { static_cast<QString*>(valeur)->clear(); }

qint32 TSerialisateurParametreString::EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool) {
    return formatter->WriteString(*static_cast<const QString*>(conteneur.AdresseValeur()));
}

qint32 TSerialisateurParametreString::LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool) {
    // Reading into a local first leaves the container's string unchanged when ReadString fails.
    QString texte;
    const qint32 n = formatter->ReadString(texte);
    if (n >= 0) *static_cast<QString*>(conteneur.AdresseValeur()) = std::move(texte);
    return n;
}

void TSerialisateurParametreString::LierType(PTypeInfo type) {
    // Both kinds are accepted only at QString's C++ size, since the value is always handled as a
    // QString.
    if (!type || (type->Kind != tkUString && type->Kind != tkWString) || type->Taille != qint32(sizeof(QString)))
        RefuserType(type);
    SetTypeLie(type);
}

Possede<TConteneurParametre> TSerialisateurParametreWideString::CreerConteneur(TGestionnaireConteneurs&,
                                                                              const QString& nom) {
    return Possede<TConteneurParametre>(new TConteneurParametreWideString(nom));
}

void DeclarerSerialisateursSimples() {
    TSerialisateurParametreRaw::DeclarerMetaInfoClasse();
    TSerialisateurParametreString::DeclarerMetaInfoClasse();
    TSerialisateurParametreWideString::DeclarerMetaInfoClasse();
}
