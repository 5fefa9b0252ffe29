#pragma once
// A binary formatter that names command classes by their short names (see
// AliasCommande.h): it writes a class's alias in place of its name and reads
// an alias back to its class. The base of the formatters of command files.

#include "Objets/Serialisation/BinaryFormatter.h"

class TFormatterAliasCommandes : public TBinaryFormatter {
    ORVO_CLASSE(TFormatterAliasCommandes, TBinaryFormatter)

public:
    using TBinaryFormatter::TBinaryFormatter;

    qint32 WriteMetaInfo(IMetaInfo* metaInfo) override;
    qint32 ReadMetaInfo(Ref<IMetaInfo>& metaInfo) override;
};
