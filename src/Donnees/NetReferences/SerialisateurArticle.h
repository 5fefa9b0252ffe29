#pragma once
// The serialiser of a whole article of a client-server table: the value is
// the table's record, and its network table writes and reads it in its own
// network form (references inside the record travel as that form carries
// them). Its description carries the record's 32-bit size, as a raw value's
// does, then the network table's name; a size that is not the reading side's
// record size of that table leaves it without table, as an unknown name does
// (NonResolu says which).

#include "Objets/ParametresInvocation/SerialisateursSimples.h"

class TNetXi;
struct TDescripteurArticle;

class TSerialisateurArticle : public TSerialisateurParametreRaw {
    ORVO_SERIALISABLE(TSerialisateurArticle, TSerialisateurParametreRaw)

public:
    explicit TSerialisateurArticle(bool libererAZero = true) : TSerialisateurParametreRaw(libererAZero) {}
    // Borrowed; bound to the table's record type.
    explicit TSerialisateurArticle(TNetXi& netTable);

    TNetXi* NetTable() const { return FNetTable; }
    bool PorteValeurSimple() const override { return true; }
    QString NonResolu() const override { return FNonResolu; }

    // Every operation on values raises NetReferences_RS_SansTable_S without
    // a network table.
    Possede<TConteneurParametre> CreerConteneur(TGestionnaireConteneurs& gestionnaire, const QString& nom) override;
    // The table's own record copy and clearing.
    void CopierValeur(const void* source, void* destination, bool liberer) override;
    void ViderValeur(void* valeur, bool liberer) override;
    // A conversion refused, or a stream that fails, raises; a failed read
    // leaves the record cleared.
    qint32 EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    qint32 LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    qint32 GetTailleMinimale(bool contenuSeul) override;
    // The table's record type only.
    void LierType(PTypeInfo type) override;

    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // "Classe", "Taille", then "NomNetTable".
    void Tracer(IFormatter* formatter) override;

private:
    TNetXi& NetTableLiee() const;
    const TDescripteurArticle& Descripteur() const;

    TNetXi* FNetTable = nullptr;
    QString FNonResolu;  // the table named, unknown or of another record size
};

void DeclarerSerialisateurArticle();
