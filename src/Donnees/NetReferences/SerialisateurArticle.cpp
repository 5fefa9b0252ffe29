/*
 * Serialises a whole record of a network table as a parameter value. The raw base carries the
 * record's 32-bit size, taken from the table's type info. Every value operation reaches the table
 * through NetTableLiee, which raises when none is bound: copy and clear go through the record
 * descriptor, write and read through the network table, each returning the bytes the stream moved.
 * Deserialiser resets the binding, reads the base description and then the table name, and binds
 * the table found in the formatter's context only when its record size equals the size read.
 */
#include "Donnees/NetReferences/SerialisateurArticle.h"

#include "Donnees/NetReferences/NomsTables.h"
#include "Objets/Outils/OutilsChaines.h"
#include "Objets/ParametresInvocation/Disposition32.h"

#include "Plateforme/Rtl/Format.h"

namespace {

// The record type from the table's descriptor; the constructor and Deserialiser use it for both
// the size and the bound type.
PTypeInfo TypeArticle(TNetXi& netTable) { return netTable.Table()->Descripteur().TypeInfo; }

// The bytes moved on the formatter's stream since `avant`.
qint32 Deplacement(IFormatter* formatter, qint64 avant) {
    const qint64 n = formatter->GetStream()->Position() - avant;
    // Clamped to the range 0 to qint32 max: a position of 100 before and 140 after gives 40, and a
    // stream that moved back gives 0.
    return qint32(qBound(qint64(0), n, qint64(std::numeric_limits<qint32>::max())));
}

}  // namespace

TSerialisateurArticle::TSerialisateurArticle(TNetXi& netTable)
    : TSerialisateurParametreRaw(Taille32(TypeArticle(netTable))), FNetTable(&netTable) {
    SetTypeLie(TypeArticle(netTable));
}

TNetXi& TSerialisateurArticle::NetTableLiee() const {
    // Raises both when no network table is bound and when the bound one has no table.
    if (!FNetTable || !FNetTable->Table())
        throw Exception(Format(NetReferences_RS_SansTable_S.Texte(), {ClassName()}));
    return *FNetTable;
}

const TDescripteurArticle& TSerialisateurArticle::Descripteur() const {
    return NetTableLiee().Table()->Descripteur();
}

Possede<TConteneurParametre> TSerialisateurArticle::CreerConteneur(TGestionnaireConteneurs&, const QString& nom) {
    return Possede<TConteneurParametre>(new TConteneurParametreRaw(nom, Descripteur().TypeInfo, 0));
}

void TSerialisateurArticle::CopierValeur(const void* source, void* destination, bool) {
    // Source and destination at the same address: nothing is copied.
    if (source != destination) Descripteur().Copier(source, destination);
}

void TSerialisateurArticle::ViderValeur(void* valeur, bool) { Descripteur().Effacer(valeur); }

qint32 TSerialisateurArticle::EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool) {
    TNetXi& netTable = NetTableLiee();
    // Taken after NetTableLiee, so a missing table raises before the stream is touched.
    const qint64 avant = formatter->GetStream()->Position();
    netTable.EcrireValeurArticle(conteneur.AdresseValeur(), formatter);
    return Deplacement(formatter, avant);
}

qint32 TSerialisateurArticle::LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool) {
    TNetXi& netTable = NetTableLiee();
    void* article = conteneur.AdresseValeur();
    // Cleared first, and again if the read throws, so a failed read never leaves part of a record
    // in the container.
    ViderValeur(article, false);
    const qint64 avant = formatter->GetStream()->Position();
    try {
        netTable.LireValeurArticle(article, formatter);
    } catch (...) {
        ViderValeur(article, false);
        throw;
    }
    return Deplacement(formatter, avant);
}

qint32 TSerialisateurArticle::GetTailleMinimale(bool) {
    // Unlike the value operations, this does not raise: it gives 0 without a table.
    return FNetTable && FNetTable->Table() ? FNetTable->Serialiseur().GetTailleMinimale(false) : 0;
}

void TSerialisateurArticle::LierType(PTypeInfo type) {
    if (!type || type != Descripteur().TypeInfo) RefuserType(type);
    SetTypeLie(type);
}

void TSerialisateurArticle::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TSerialisateurParametreRaw::Serialiser(formatter, format);
    formatter->WriteString(FNetTable ? FNetTable->Nom() : QString());
}

void TSerialisateurArticle::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    FNetTable = nullptr;
    FNonResolu.clear();
    TSerialisateurParametreRaw::Deserialiser(formatter, format);
    QString nom;
    if (!LectureReussie(formatter) || formatter->ReadString(nom) < 0) return;
    if (nom.isEmpty()) FNonResolu = Format(NetReferences_RS_SansTable_S.Texte(), {ClassName()});
    TNetXi* netTable = NetTableDuContexte(formatter, nom, FNonResolu);
    if (!netTable) return;
    // Values are the table's records: a description of another size is
    // not of this table.
    if (GetTaille() != Taille32(TypeArticle(*netTable))) {
        // Example: a description of size 40, read where the table's record is 48 bytes, sets the
        // message with the name and 40, and the serialiser stays without a table.
        FNonResolu = Format(NetReferences_RS_TailleArticle_SD.Texte(), {NomBorne(nom), GetTaille()});
        return;
    }
    FNetTable = netTable;
    SetTypeLie(TypeArticle(*netTable));
}

void TSerialisateurArticle::Tracer(IFormatter* formatter) {
    TSerialisateurParametreRaw::Tracer(formatter);
    TracerBloc(formatter, QStringLiteral("NomNetTable"),
               [&] { formatter->WriteString(FNetTable ? FNetTable->Nom() : QString()); });
}

void DeclarerSerialisateurArticle() { TSerialisateurArticle::DeclarerMetaInfoClasse(); }
