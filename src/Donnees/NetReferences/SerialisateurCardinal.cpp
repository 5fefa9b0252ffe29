/*
 * Serialises an unsigned 32-bit number kept in a TConteneurParametreCardinal's FValeur. The number
 * is written and read as a Cardinal and copied and cleared as four raw bytes. ValeurConteneur and
 * FixerValeurConteneur, which cast the container, are the access that the derived number
 * serialisers reuse.
 */
#include "Donnees/NetReferences/SerialisateurCardinal.h"

#include <cstring>

Possede<TConteneurParametre> TSerialisateurParametreCardinal::CreerConteneur(TGestionnaireConteneurs&,
                                                                            const QString& nom) {
    return Possede<TConteneurParametre>(new TConteneurParametreCardinal(nom));
}

void TSerialisateurParametreCardinal::CopierValeur(const void* source, void* destination, bool) {
    std::memmove(destination, source, sizeof(quint32));
}

void TSerialisateurParametreCardinal::ViderValeur(void* valeur, bool) { std::memset(valeur, 0, sizeof(quint32)); }

qint32 TSerialisateurParametreCardinal::EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool) {
    return formatter->WriteCardinal(ValeurConteneur(conteneur));
}

qint32 TSerialisateurParametreCardinal::LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool) {
    // Zeroed first, so a failed read leaves 0 and its negative count is returned as is.
    FixerValeurConteneur(conteneur, 0);
    quint32 valeur = 0;
    const qint32 n = formatter->ReadCardinal(valeur);
    if (n >= 0) FixerValeurConteneur(conteneur, valeur);
    return n;
}

void TSerialisateurParametreCardinal::LierType(PTypeInfo type) {
    // Only a 4-byte tkInteger of ordinal type otULong passes; a signed 32-bit integer is refused.
    if (!type || type->Kind != tkInteger || type->Taille != 4 || type->OrdType != otULong) RefuserType(type);
    SetTypeLie(type);
}

quint32 TSerialisateurParametreCardinal::ValeurConteneur(TConteneurParametre& conteneur) {
    return ConteneurDe<TConteneurParametreCardinal>(conteneur).FValeur;
}

void TSerialisateurParametreCardinal::FixerValeurConteneur(TConteneurParametre& conteneur, quint32 valeur) {
    ConteneurDe<TConteneurParametreCardinal>(conteneur).FValeur = valeur;
}

void DeclarerSerialisateurCardinal() { TSerialisateurParametreCardinal::DeclarerMetaInfoClasse(); }
