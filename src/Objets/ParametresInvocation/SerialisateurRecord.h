#pragma once
// The serialiser of a record, field by field: each field has its own
// description (name, 32-bit offset, serialiser), and the record adds nothing
// of its own to the stream. Memory work uses the C++ offsets of the type it
// is bound to.

#include "Objets/ParametresInvocation/InfoParametre.h"

#include <QList>

class TConteneurParametreRecord : public TConteneurParametre {
    ORVO_CLASSE(TConteneurParametreRecord, TConteneurParametre)

public:
    TConteneurParametreRecord(const QString& nom, PTypeInfo type) : TConteneurParametre(nom, type) {}

    // One per field, in order; the manager owns them.
    QList<TConteneurParametre*> FConteneursChamps;
};

class TSerialisateurParametreRecord : public TSerialisateurParametre {
    ORVO_SERIALISABLE(TSerialisateurParametreRecord, TSerialisateurParametre)

public:
    explicit TSerialisateurParametreRecord(bool libererAZero = true);

    // The fields' descriptions, in declaration order.
    TListeInfoParametresServiceInvocable& Champs() const { return *FChamps; }
    // The record's 32-bit size.
    void SetTaille(qint32 taille) { FTaille = taille; }

    // ChercherParNomComplet among the fields.
    TInfoParametreServiceInvocable* GetSousParametre(const QString& nom) override;
    void DeclarerParametres(TInfosParametresParNomComplet& dictionnaire) override;
    // The record's value, and one container per field from the manager.
    Possede<TConteneurParametre> CreerConteneur(TGestionnaireConteneurs& gestionnaire, const QString& nom) override;
    // Each field's container, then the record's value.
    void ReinitialiserConteneur(TConteneurParametre& conteneur, bool liberer) override;
    void ExtraireDuCadre(TCadreAppel& cadre, quint32 mot, TConteneurParametre& conteneur) override;
    void RestituerDansCadre(TCadreAppel& cadre, quint32 mot, TConteneurParametre& conteneur) override;
    void CopierValeur(const void* source, void* destination, bool liberer) override;
    void ViderValeur(void* valeur, bool liberer) override;
    // Every field copied into its container, then every field written.
    qint32 EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    // Each field read into its container, then copied into the record; a
    // failed read leaves the record cleared (the objects it created freed).
    qint32 LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    qint32 GetTaille() override { return FTaille; }
    qint32 GetTailleMinimale(bool contenuSeul) override;
    // A record type whose field table (LireInfoEnregistrement) has the same
    // names; each field is bound to its own type.
    void LierType(PTypeInfo type) override;

    // Taille (4 bytes), then the fields' list.
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // "Classe", "Taille", "InfoChamps".
    void Tracer(IFormatter* formatter) override;

private:
    void* Champ(void* valeur, qint32 indice) const { return static_cast<char*>(valeur) + FOffsets[indice]; }
    const void* Champ(const void* valeur, qint32 indice) const {
        return static_cast<const char*>(valeur) + FOffsets[indice];
    }

    qint32 FTaille = 0;
    Possede<TListeInfoParametresServiceInvocable> FChamps;
    QList<qint32> FOffsets;  // C++ offset of each field, once bound
};

void DeclarerSerialisateurRecord();
