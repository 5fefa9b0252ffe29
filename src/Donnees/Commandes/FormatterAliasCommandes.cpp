/*
 * Swaps class and alias only at the meta-information step. Writing passes the alias; reading maps
 * an alias back to its class and returns the base reader's count unchanged.
 */
#include "Donnees/Commandes/FormatterAliasCommandes.h"

#include "Donnees/Commandes/AliasCommande.h"

qint32 TFormatterAliasCommandes::WriteMetaInfo(IMetaInfo* metaInfo) {
    return TBinaryFormatter::WriteMetaInfo(AliasOuMetaInfo(metaInfo).get());
}

qint32 TFormatterAliasCommandes::ReadMetaInfo(Ref<IMetaInfo>& metaInfo) {
    const qint32 n = TBinaryFormatter::ReadMetaInfo(metaInfo);
    metaInfo = MetaInfoDeAlias(metaInfo);
    return n;
}
