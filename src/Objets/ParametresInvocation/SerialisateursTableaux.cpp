/*
 * Serialises dynamic, open and fixed-size arrays through one element description, FElements, that
 * all three kinds share. Each array container points to an element container obtained from the
 * manager. Writing copies each element into that container and writes it with the element
 * serialiser; reading reads into it and copies the result back into the array. The kinds differ in
 * how elements are found (the type's dynamic-array access, an open array's pointer and
 * TailleMoinsUn, or fixed offsets) and in the count, which is written first for dynamic and open
 * arrays and taken from the description for fixed ones.
 */
#include "Objets/ParametresInvocation/SerialisateursTableaux.h"

#include "Objets/ParametresInvocation/GestionnaireConteneurs.h"
#include "Objets/ParametresInvocation/SerialisateursSimples.h"
#include "Objets/Serialisation/BinaryFormatter.h"

#include <limits>

// ---- common part

TSerialisateurParametreTableau::TSerialisateurParametreTableau(bool libererAZero)
    : TSerialisateurParametre(libererAZero),
      FElements(Creer<TInfoParametreServiceInvocable>(QStringLiteral("Elements"), QStringLiteral("Elements"))) {}

// A name without a dot is the element description itself; otherwise whatever follows the first dot
// goes to it, so "Elements.Nom" asks FElements for "Nom".
TInfoParametreServiceInvocable* TSerialisateurParametreTableau::GetSousParametre(const QString& nom) {
    const qsizetype point = nom.indexOf(u'.');
    return point < 0 ? FElements.get() : FElements->GetSousParametre(nom.mid(point + 1));
}

void TSerialisateurParametreTableau::DeclarerParametres(TInfosParametresParNomComplet& dictionnaire) {
    FElements->DeclarerParametres(dictionnaire);
}

// Every array container here is a TConteneurParametreTableau whose FConteneurElement was set in
// NouveauConteneur.
TConteneurParametre& TSerialisateurParametreTableau::GetConteneurElement(TConteneurParametre& conteneur) {
    return *ConteneurDe<TConteneurParametreTableau>(conteneur).FConteneurElement;
}

// The element container is reset before the array value is cleared, both with the same liberer.
void TSerialisateurParametreTableau::ReinitialiserConteneur(TConteneurParametre& conteneur, bool liberer) {
    FElements->ReinitialiserConteneur(GetConteneurElement(conteneur), liberer);
    ViderValeur(conteneur.AdresseValeur(), liberer);
}

void TSerialisateurParametreTableau::ExtraireDuCadre(TCadreAppel& cadre, quint32 mot, TConteneurParametre& conteneur) {
    // Frame work belongs to the element serialiser, done on the element container.
    FElements->ExtraireDuCadre(cadre, mot, GetConteneurElement(conteneur));
}

void TSerialisateurParametreTableau::RestituerDansCadre(TCadreAppel& cadre, quint32 mot,
                                                        TConteneurParametre& conteneur) {
    FElements->RestituerDansCadre(cadre, mot, GetConteneurElement(conteneur));
}

void TSerialisateurParametreTableau::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    FElements->Serialiser(formatter, format);
}

void TSerialisateurParametreTableau::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // The binding is dropped before the element description is replaced, since it was made for the
    // old one.
    SetTypeLie(nullptr);
    FElements->Deserialiser(formatter, format);
}

void TSerialisateurParametreTableau::Tracer(IFormatter* formatter) {
    TSerialisateurParametre::Tracer(formatter);
    TracerBloc(formatter, QStringLiteral("SousParametreElements"), [&] { FElements->TracerInvocation(formatter); });
}

template <class C, class... A>
Possede<TConteneurParametre> TSerialisateurParametreTableau::NouveauConteneur(TGestionnaireConteneurs& gestionnaire,
                                                                             A&&... arguments) {
    auto conteneur = std::make_unique<C>(std::forward<A>(arguments)...);
    // The unique_ptr holds the container until its element container is set, so a throwing
    // GetOrCreate does not leave it unowned.
    conteneur->FConteneurElement = &gestionnaire.GetOrCreate(*FElements);
    return Possede<TConteneurParametre>(conteneur.release());
}

void TSerialisateurParametreTableau::LierElement(PTypeInfo typeElement, qint32 tailleElement) {
    // An element description with no serialiser cannot be bound, so the array type is refused.
    // With element type information, the element serialiser binds to that type; without it, the
    // serialiser must be raw and fit in tailleElement bytes.
    if (!FElements->GetSerialisateur()) RefuserType(typeElement);
    if (typeElement)
        FElements->LierType(typeElement);
    else
        TSerialisateurParametreRaw::LierSansType(*FElements->GetSerialisateur(), tailleElement);
}

qint32 TSerialisateurParametreTableau::EcrireElement(TConteneurParametre& conteneurElement, const void* element,
                                                     IFormatter* formatter, bool contenuSeul) {
    // Copied with liberer false: the element container takes a copy of the array's element, and
    // nothing it held before is freed.
    FElements->CopierValeur(element, conteneurElement.AdresseValeur(), false);
    return FElements->EcrireValeur(conteneurElement, formatter, contenuSeul);
}

qint32 TSerialisateurParametreTableau::LireElement(TConteneurParametre& conteneurElement, void* element,
                                                   IFormatter* formatter, bool contenuSeul) {
    // Content only starts the container from the element's current value, so content is read into
    // what the element already holds. A whole read starts from a cleared container, with nothing
    // freed. Only a successful read is copied back into the array.
    if (contenuSeul)
        FElements->CopierValeur(element, conteneurElement.AdresseValeur(), false);
    else
        FElements->ViderValeur(conteneurElement.AdresseValeur(), false);
    const qint32 n = FElements->LireValeur(conteneurElement, formatter, contenuSeul);
    if (n >= 0) FElements->CopierValeur(conteneurElement.AdresseValeur(), element, false);
    return n;
}

// ---- dynamic arrays

Possede<TConteneurParametre> TSerialisateurParametreTableauDynamique::CreerConteneur(
    TGestionnaireConteneurs& gestionnaire, const QString& nom) {
    return NouveauConteneur<TConteneurParametreTableauDynamique>(gestionnaire, nom, TypeLie());
}

void TSerialisateurParametreTableauDynamique::CopierValeur(const void* source, void* destination, bool liberer) {
    const PTypeInfo type = TypeLie();
    // Without liberer the type's plain copy is enough.
    if (!liberer) {
        type->Operations.Copier(destination, source);
        return;
    }
    // Held while the destination lets its array go, so that an array shared
    // with the source is not cleared.
    const TStockageValeur garde(type);
    type->Operations.Copier(garde.Adresse(), source);
    ViderValeur(destination, true);
    type->Operations.Copier(destination, garde.Adresse());
}

void TSerialisateurParametreTableauDynamique::ViderValeur(void* valeur, bool liberer) {
    const PTypeInfo type = TypeLie();
    const TAccesTableauDynamique& acces = type->TableauDynamique;
    const qint32 longueur = acces.Longueur(valeur);
    // An empty array, or liberer false, skips the elements; the type's Vider then clears the value
    // itself.
    if (liberer && longueur > 0) {
        // Making the first element writable copies an array that is shared:
        // only an array held by nobody else has its elements cleared.
        const void* lu = acces.LireElement(valeur, 0);
        if (acces.ElementModifiable(valeur, 0) == lu)
            for (qint32 i = 0; i < longueur; ++i) Elements().ViderValeur(acces.ElementModifiable(valeur, i), true);
    }
    type->Operations.Vider(valeur);
}

qint32 TSerialisateurParametreTableauDynamique::EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter,
                                                             bool contenuSeul) {
    const TAccesTableauDynamique& acces = TypeLie()->TableauDynamique;
    const void* valeur = conteneur.AdresseValeur();
    TConteneurParametre& conteneurElement = GetConteneurElement(conteneur);
    const qint32 longueur = acces.Longueur(valeur);
    // The length is written first, then each element read through the type's access. CumulerTaille
    // adds each element's answer, and the loop stops once total is negative.
    qint32 total = formatter->WriteInteger(longueur);
    for (qint32 i = 0; i < longueur && total >= 0; ++i)
        TBinaryFormatter::CumulerTaille(
            total, EcrireElement(conteneurElement, acces.LireElement(valeur, i), formatter, contenuSeul));
    return total;
}

qint32 TSerialisateurParametreTableauDynamique::LireValeur(TConteneurParametre& conteneur, IFormatter* formatter,
                                                           bool contenuSeul) {
    const PTypeInfo type = TypeLie();
    const TAccesTableauDynamique& acces = type->TableauDynamique;
    void* valeur = conteneur.AdresseValeur();
    TConteneurParametre& conteneurElement = GetConteneurElement(conteneur);
    // The old array is cleared, with no element freed, before anything is read, so a failed length
    // read leaves an empty array.
    type->Operations.Vider(valeur);
    qint32 longueur = 0;
    if (formatter->ReadInteger(longueur) < 0) return -1;
    // The count read is checked against the elements' minimal size before SetLongueur sizes the
    // array to it.
    formatter->VerifierNombreLu(longueur, Elements().GetTailleMinimale(contenuSeul));
    acces.SetLongueur(valeur, longueur);
    const qint32 n = LireSuite(
        formatter, longueur,
        [&](qint32 i) {
            return LireElement(conteneurElement, acces.ElementModifiable(valeur, i), formatter, contenuSeul);
        },
        [&](qint32) { ViderValeur(valeur, !contenuSeul); });
    // The 4 counts the length integer: two elements totalling 10 bytes answer 14.
    return n < 0 ? -1 : 4 + n;
}

void TSerialisateurParametreTableauDynamique::LierType(PTypeInfo type) {
    if (!type || type->Kind != tkDynArray) RefuserType(type);
    // The element type and its C++ size come from the dynamic-array type information.
    LierElement(type->TypeElement, type->TailleElement);
    SetTypeLie(type);
}

// ---- open arrays

Possede<TConteneurParametre> TSerialisateurParametreTableauOuvert::CreerConteneur(
    TGestionnaireConteneurs& gestionnaire, const QString& nom) {
    // TypeLie() is called only for its effect; the open-array container takes no type.
    TypeLie();
    return NouveauConteneur<TConteneurParametreTableauOuvert>(gestionnaire, nom);
}

// Only the descriptor (pointer and TailleMoinsUn) is copied; the elements stay where they are,
// shared by both.
void TSerialisateurParametreTableauOuvert::CopierValeur(const void* source, void* destination, bool) {
    *static_cast<TypeTableauOuvert*>(destination) = *static_cast<const TypeTableauOuvert*>(source);
}

void TSerialisateurParametreTableauOuvert::ViderValeur(void* valeur, bool liberer) {
    // For an open array the bound type is the element type (see LierType), so Taille is the
    // element stride. Without liberer nothing is cleared at all.
    const qint32 taille = TypeLie()->Taille;
    if (!liberer) return;
    const auto& tableau = *static_cast<const TypeTableauOuvert*>(valeur);
    for (qint32 i = 0; i <= tableau.TailleMoinsUn; ++i)
        Elements().ViderValeur(static_cast<char*>(tableau.PtrValeurs) + qsizetype(i) * taille, true);
}

qint32 TSerialisateurParametreTableauOuvert::EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter,
                                                          bool contenuSeul) {
    const qint32 taille = TypeLie()->Taille;
    const auto& tableau = *static_cast<const TypeTableauOuvert*>(conteneur.AdresseValeur());
    TConteneurParametre& conteneurElement = GetConteneurElement(conteneur);
    // A TailleMoinsUn below -1 is written as -1, an empty array; with 2, three elements follow.
    const qint32 tailleMoinsUn = qMax(tableau.TailleMoinsUn, -1);
    qint32 total = formatter->WriteInteger(tailleMoinsUn);
    for (qint32 i = 0; i <= tailleMoinsUn && total >= 0; ++i)
        TBinaryFormatter::CumulerTaille(
            total, EcrireElement(conteneurElement, static_cast<const char*>(tableau.PtrValeurs) + qsizetype(i) * taille,
                                 formatter, contenuSeul));
    return total;
}

qint32 TSerialisateurParametreTableauOuvert::LireValeur(TConteneurParametre& conteneur, IFormatter* formatter,
                                                        bool contenuSeul) {
    const PTypeInfo type = TypeLie();
    auto& ouvert = ConteneurDe<TConteneurParametreTableauOuvert>(conteneur);
    TConteneurParametre& conteneurElement = GetConteneurElement(conteneur);
    // The descriptor and the storage of any earlier read are dropped first, so a failed read
    // leaves an empty array.
    ouvert.FValeur = {};
    ouvert.FStockage.Liberer();
    qint32 tailleMoinsUn = 0;
    if (formatter->ReadInteger(tailleMoinsUn) < 0) return -1;
    // Counted in 64 bits, so a TailleMoinsUn of 2147483647 gives 2147483648 instead of
    // overflowing, and -1 gives zero elements.
    const qint64 nombre = qint64(tailleMoinsUn) + 1;
    formatter->VerifierNombreLu(nombre, Elements().GetTailleMinimale(contenuSeul));
    ouvert.FStockage.Allouer(type, 0, qint32(nombre));
    const qint32 n = LireSuite(
        formatter, qint32(nombre),
        [&](qint32 i) { return LireElement(conteneurElement, ouvert.FStockage.Adresse(i), formatter, contenuSeul); },
        [&](qint32 lus) {
            // Only the lus elements already read are cleared (freed in a whole read) before the
            // storage is released.
            for (qint32 i = 0; i < lus; ++i) Elements().ViderValeur(ouvert.FStockage.Adresse(i), !contenuSeul);
            ouvert.FStockage.Liberer();
        });
    if (n < 0) return -1;
    // On success the descriptor points at the storage's first element with the TailleMoinsUn read,
    // 4 for five elements.
    ouvert.FValeur = {ouvert.FStockage.Adresse(0), tailleMoinsUn};
    return 4 + n;
}

void TSerialisateurParametreTableauOuvert::LierType(PTypeInfo typeElement) {
    if (!typeElement) RefuserType(typeElement);
    // The argument is the element type itself, whose C++ size is the element size.
    LierElement(typeElement, typeElement->Taille);
    SetTypeLie(typeElement);
}

// ---- fixed-size arrays

void* TSerialisateurParametreTableauTailleFixe::Element(void* valeur, qint32 indice) const {
    // Offsets are computed in qsizetype, so a large index times the element size does not overflow
    // 32 bits.
    return static_cast<char*>(valeur) + qsizetype(indice) * TypeLie()->TailleElement;
}

const void* TSerialisateurParametreTableauTailleFixe::Element(const void* valeur, qint32 indice) const {
    return static_cast<const char*>(valeur) + qsizetype(indice) * TypeLie()->TailleElement;
}

Possede<TConteneurParametre> TSerialisateurParametreTableauTailleFixe::CreerConteneur(
    TGestionnaireConteneurs& gestionnaire, const QString& nom) {
    return NouveauConteneur<TConteneurParametreTableauTailleFixe>(gestionnaire, nom, TypeLie());
}

void TSerialisateurParametreTableauTailleFixe::CopierValeur(const void* source, void* destination, bool liberer) {
    for (qint32 i = 0; i < FNombreElements; ++i)
        Elements().CopierValeur(Element(source, i), Element(destination, i), liberer);
}

void TSerialisateurParametreTableauTailleFixe::ViderValeur(void* valeur, bool liberer) {
    for (qint32 i = 0; i < FNombreElements; ++i) Elements().ViderValeur(Element(valeur, i), liberer);
}

qint32 TSerialisateurParametreTableauTailleFixe::EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter,
                                                              bool contenuSeul) {
    // No count is written: FNombreElements comes from the description on both sides.
    TConteneurParametre& conteneurElement = GetConteneurElement(conteneur);
    qint32 total = 0;
    for (qint32 i = 0; i < FNombreElements && total >= 0; ++i)
        TBinaryFormatter::CumulerTaille(
            total, EcrireElement(conteneurElement, Element(conteneur.AdresseValeur(), i), formatter, contenuSeul));
    return total;
}

qint32 TSerialisateurParametreTableauTailleFixe::LireValeur(TConteneurParametre& conteneur, IFormatter* formatter,
                                                            bool contenuSeul) {
    TConteneurParametre& conteneurElement = GetConteneurElement(conteneur);
    void* valeur = conteneur.AdresseValeur();
    return LireSuite(
        formatter, FNombreElements,
        [&](qint32 i) { return LireElement(conteneurElement, Element(valeur, i), formatter, contenuSeul); },
        [&](qint32 lus) {
            for (qint32 i = 0; i < FNombreElements; ++i)
                Elements().ViderValeur(Element(valeur, i), i < lus && !contenuSeul);
        });
}

// The product is taken in 64 bits, then clamped: 8-byte elements times 300000000 give 2400000000,
// answered as 2147483647.
qint32 TSerialisateurParametreTableauTailleFixe::GetTaille() {
    // Counts come from descriptions read from outside.
    const qint64 total = qint64(Elements().GetTaille()) * FNombreElements;
    return qint32(qMin<qint64>(total, std::numeric_limits<qint32>::max()));
}

qint32 TSerialisateurParametreTableauTailleFixe::GetTailleMinimale(bool contenuSeul) {
    // The same 64-bit product and clamp apply to the minimal size.
    const qint64 total = qint64(Elements().GetTailleMinimale(contenuSeul)) * FNombreElements;
    return qint32(qMin<qint64>(total, std::numeric_limits<qint32>::max()));
}

void TSerialisateurParametreTableauTailleFixe::LierType(PTypeInfo type) {
    // Besides the kind, the type's element count must equal the one in the description.
    if (!type || type->Kind != tkArray || type->NombreElements != FNombreElements) RefuserType(type);
    LierElement(type->TypeElement, type->TailleElement);
    SetTypeLie(type);
}

void TSerialisateurParametreTableauTailleFixe::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // The element description comes first, then the count, the order in which Deserialiser reads
    // them.
    TSerialisateurParametreTableau::Serialiser(formatter, format);
    formatter->WriteInteger(FNombreElements);
}

void TSerialisateurParametreTableauTailleFixe::Deserialiser(IFormatter* formatter,
                                                            TCustomFormatSerialisation& format) {
    TSerialisateurParametreTableau::Deserialiser(formatter, format);
    qint32 nombre = 0;
    // The count is not read once the element description has failed; a failed count read keeps the
    // old count, and a negative one is refused.
    if (!LectureReussie(formatter) || formatter->ReadInteger(nombre) < 0) return;
    if (nombre < 0) formatter->RefuserValeurLue();
    FNombreElements = nombre;
}

void TSerialisateurParametreTableauTailleFixe::Tracer(IFormatter* formatter) {
    TSerialisateurParametreTableau::Tracer(formatter);
    TracerBloc(formatter, QStringLiteral("NombreElements"), [&] { formatter->WriteInteger(FNombreElements); });
}

void DeclarerSerialisateursTableaux() {
    TSerialisateurParametreTableauDynamique::DeclarerMetaInfoClasse();
    TSerialisateurParametreTableauOuvert::DeclarerMetaInfoClasse();
    TSerialisateurParametreTableauTailleFixe::DeclarerMetaInfoClasse();
}
