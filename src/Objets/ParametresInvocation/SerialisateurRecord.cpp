/*
 * Serialises a record parameter through an owned list of field descriptions, each with its own
 * serialiser. LierType checks the C++ record against the fields, binds each field, and takes the
 * field offsets; all value work needs that binding first. A record container holds a value of the
 * bound type plus pointers to the field containers, which come from the manager. Writing copies
 * each field of the record value into its field container and lets that field's serialiser write
 * it; reading runs the other way, field by field.
 */
#include "Objets/ParametresInvocation/SerialisateurRecord.h"

#include "Objets/ParametresInvocation/Disposition32.h"
#include "Objets/ParametresInvocation/GestionnaireConteneurs.h"
#include "Objets/ParametresInvocation/SerialisateursSimples.h"
#include "Objets/Serialisation/BinaryFormatter.h"

TSerialisateurParametreRecord::TSerialisateurParametreRecord(bool libererAZero)
    : TSerialisateurParametre(libererAZero), FChamps(Creer<TListeInfoParametresServiceInvocable>()) {}

TInfoParametreServiceInvocable* TSerialisateurParametreRecord::GetSousParametre(const QString& nom) {
    return FChamps->ChercherParNomComplet(nom);
}

void TSerialisateurParametreRecord::DeclarerParametres(TInfosParametresParNomComplet& dictionnaire) {
    FChamps->DeclarerParametres(dictionnaire);
}

Possede<TConteneurParametre> TSerialisateurParametreRecord::CreerConteneur(TGestionnaireConteneurs& gestionnaire,
                                                                          const QString& nom) {
    // TypeLie raises while unbound, so a record read from a stream makes no container until
    // LierType. The field containers belong to the manager; this container holds only pointers to
    // them.
    auto conteneur = std::make_unique<TConteneurParametreRecord>(nom, TypeLie());
    for (qint32 i = 0; i < FChamps->GetNombre(); ++i)
        conteneur->FConteneursChamps.append(&gestionnaire.GetOrCreate(FChamps->GetParametre(i)));
    return Possede<TConteneurParametre>(conteneur.release());
}

void TSerialisateurParametreRecord::ReinitialiserConteneur(TConteneurParametre& conteneur, bool liberer) {
    auto& record = ConteneurDe<TConteneurParametreRecord>(conteneur);
    // Each field container is reset before the record's own value is cleared. FConteneursChamps is
    // indexed by field position, which must match the field list the container was made from.
    for (qint32 i = 0; i < FChamps->GetNombre(); ++i)
        FChamps->GetParametre(i).ReinitialiserConteneur(*record.FConteneursChamps[i], liberer);
    ViderValeur(conteneur.AdresseValeur(), liberer);
}

void TSerialisateurParametreRecord::ExtraireDuCadre(TCadreAppel& cadre, quint32 mot, TConteneurParametre& conteneur) {
    auto& record = ConteneurDe<TConteneurParametreRecord>(conteneur);
    for (qint32 i = 0; i < FChamps->GetNombre(); ++i)
        FChamps->GetParametre(i).ExtraireDuCadre(cadre, mot, *record.FConteneursChamps[i]);
}

void TSerialisateurParametreRecord::RestituerDansCadre(TCadreAppel& cadre, quint32 mot,
                                                       TConteneurParametre& conteneur) {
    auto& record = ConteneurDe<TConteneurParametreRecord>(conteneur);
    for (qint32 i = 0; i < FChamps->GetNombre(); ++i)
        FChamps->GetParametre(i).RestituerDansCadre(cadre, mot, *record.FConteneursChamps[i]);
}

void TSerialisateurParametreRecord::CopierValeur(const void* source, void* destination, bool liberer) {
    // Called only to raise while unbound, before any field memory is touched.
    TypeLie();
    for (qint32 i = 0; i < FChamps->GetNombre(); ++i)
        FChamps->GetParametre(i).CopierValeur(Champ(source, i), Champ(destination, i), liberer);
}

void TSerialisateurParametreRecord::ViderValeur(void* valeur, bool liberer) {
    TypeLie();
    for (qint32 i = 0; i < FChamps->GetNombre(); ++i) FChamps->GetParametre(i).ViderValeur(Champ(valeur, i), liberer);
}

qint32 TSerialisateurParametreRecord::EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter,
                                                   bool contenuSeul) {
    auto& record = ConteneurDe<TConteneurParametreRecord>(conteneur);
    TypeLie();
    const qint32 n = FChamps->GetNombre();
    for (qint32 i = 0; i < n; ++i)
        FChamps->GetParametre(i).CopierValeur(Champ(conteneur.AdresseValeur(), i),
                                              record.FConteneursChamps[i]->AdresseValeur(), false);
    qint32 total = 0;
    // The sizes are accumulated through CumulerTaille, and the loop stops once total turns
    // negative.
    for (qint32 i = 0; i < n && total >= 0; ++i)
        TBinaryFormatter::CumulerTaille(
            total, FChamps->GetParametre(i).EcrireValeur(*record.FConteneursChamps[i], formatter, contenuSeul));
    return total;
}

qint32 TSerialisateurParametreRecord::LireValeur(TConteneurParametre& conteneur, IFormatter* formatter,
                                                 bool contenuSeul) {
    auto& record = ConteneurDe<TConteneurParametreRecord>(conteneur);
    TypeLie();
    void* valeur = conteneur.AdresseValeur();
    const qint32 n = FChamps->GetNombre();
    // Each field is read into its container and then copied into the record value. On a failure
    // every field of the record value is cleared, freeing only the fields already read and only
    // when not contenuSeul. For example, with 3 fields and the second failing, lus is 1: field 0
    // is freed, and fields 1 and 2 are cleared without freeing.
    return LireSuite(
        formatter, n,
        [&](qint32 i) {
            TInfoParametreServiceInvocable& champ = FChamps->GetParametre(i);
            TConteneurParametre& conteneurChamp = *record.FConteneursChamps[i];
            const qint32 lu = champ.LireValeur(conteneurChamp, formatter, contenuSeul);
            if (lu >= 0) champ.CopierValeur(conteneurChamp.AdresseValeur(), Champ(valeur, i), false);
            return lu;
        },
        [&](qint32 lus) {
            for (qint32 i = 0; i < n; ++i)
                FChamps->GetParametre(i).ViderValeur(Champ(valeur, i), i < lus && !contenuSeul);
        });
}

qint32 TSerialisateurParametreRecord::GetTailleMinimale(bool contenuSeul) {
    qint64 total = 0;
    for (qint32 i = 0; i < FChamps->GetNombre(); ++i) total += FChamps->GetParametre(i).GetTailleMinimale(contenuSeul);
    // The sum saturates: two fields of 2,000,000,000 bytes each give 2147483647, not a wrapped
    // negative.
    return qint32(qMin<qint64>(total, std::numeric_limits<qint32>::max()));
}

void TSerialisateurParametreRecord::LierType(PTypeInfo type) {
    // A record kind is required, with as many fields as descriptions, names equal in order
    // (compared exactly), and a serialiser on each field.
    if (!type || type->Kind != tkRecord) RefuserType(type);
    const TInfoEnregistrement info = LireInfoEnregistrement(type);
    if (info.Champs.size() != FChamps->GetNombre()) RefuserType(type);
    QList<qint32> offsets;
    for (qint32 i = 0; i < FChamps->GetNombre(); ++i) {
        const TInfoChampEnregistrement& entree = info.Champs[i];
        TInfoParametreServiceInvocable& champ = FChamps->GetParametre(i);
        if (champ.FNom != entree.Nom || !champ.GetSerialisateur()) RefuserType(type);
        // A field with no type info is bound as raw bytes of the field's size.
        if (entree.Type)
            champ.LierType(entree.Type);
        else
            TSerialisateurParametreRaw::LierSansType(*champ.GetSerialisateur(), entree.Taille);
        offsets.append(entree.Offset);
    }
    // The offsets and the bound type change only after every field has bound; a refusal part-way
    // leaves them as they were.
    FOffsets = offsets;
    SetTypeLie(type);
}

void TSerialisateurParametreRecord::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // FTaille is the size carried from the stream; LierType does not set it.
    formatter->WriteInteger(FTaille);
    FChamps->Serialiser(formatter, format);
}

void TSerialisateurParametreRecord::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // Unbound first, so a serialiser that is read again takes no value until LierType runs again.
    SetTypeLie(nullptr);
    FOffsets.clear();
    qint32 taille = 0;
    if (formatter->ReadInteger(taille) < 0) return;
    // A negative size is refused through the formatter.
    if (taille < 0) formatter->RefuserValeurLue();
    FTaille = taille;
    FChamps->Deserialiser(formatter, format);
}

void TSerialisateurParametreRecord::Tracer(IFormatter* formatter) {
    TSerialisateurParametre::Tracer(formatter);
    TracerBloc(formatter, QStringLiteral("Taille"), [&] { formatter->WriteInteger(FTaille); });
    TracerBloc(formatter, QStringLiteral("InfoChamps"), [&] { FChamps->TracerInvocation(formatter); });
}

// Registers the record serialiser's class meta-information.
void DeclarerSerialisateurRecord() { TSerialisateurParametreRecord::DeclarerMetaInfoClasse(); }
