#pragma once
// The serialiser of a Cardinal held in a container of its own: the base of
// the serialisers of article numbers, which change the value on its way to
// the wire and back. As it stands it writes the value unchanged, so a peer
// may describe with it an unsigned 4-byte number serialised plainly here.

#include "Objets/ParametresInvocation/SerialisateurParametre.h"

class TConteneurParametreCardinal : public TConteneurParametre {
    ORVO_CLASSE(TConteneurParametreCardinal, TConteneurParametre)

public:
    explicit TConteneurParametreCardinal(const QString& nom) : TConteneurParametre(nom, &FValeur) {}

    quint32 FValeur = 0;
};

class TSerialisateurParametreCardinal : public TSerialisateurParametre {
    ORVO_SERIALISABLE(TSerialisateurParametreCardinal, TSerialisateurParametre)

public:
    explicit TSerialisateurParametreCardinal(bool libererAZero = true) : TSerialisateurParametre(libererAZero) {}

    Possede<TConteneurParametre> CreerConteneur(TGestionnaireConteneurs& gestionnaire, const QString& nom) override;
    void CopierValeur(const void* source, void* destination, bool liberer) override;
    void ViderValeur(void* valeur, bool liberer) override;
    // The value as a Cardinal (4 bytes).
    qint32 EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    // A failed read leaves 0.
    qint32 LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    qint32 GetTaille() override { return 4; }
    bool PorteValeurSimple() const override { return true; }
    qint32 GetTailleMinimale(bool) override { return 4; }
    // An unsigned 32-bit integer type.
    void LierType(PTypeInfo type) override;

    // The container must be a TConteneurParametreCardinal (EInvalidCast).
    static quint32 ValeurConteneur(TConteneurParametre& conteneur);
    static void FixerValeurConteneur(TConteneurParametre& conteneur, quint32 valeur);
};

void DeclarerSerialisateurCardinal();
