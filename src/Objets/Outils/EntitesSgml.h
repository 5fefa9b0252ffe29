#pragma once
// Character entities of SGML and XML texts: the named entities of a table
// ("&amp;", ...) and the numeric references ("&#38;"), converted both ways.
// Entity texts include their "&" and ";"; names are case-sensitive.

#include "Plateforme/Rtl/ChaineRessource.h"

#include <QChar>
#include <QHash>
#include <QString>

ORVO_CHAINE_RESSOURCE(EntitesSgml, EntiteNonTerminee_SD,
                      u"Une entité n'est pas terminée dans la chaîne '%0:s' à la position %1:d")
ORVO_CHAINE_RESSOURCE(EntitesSgml, EntiteInvalide_SSD,
                      u"L'entité '&#%0:s;' est invalide, chaîne '%1:s', position %2:d")
ORVO_CHAINE_RESSOURCE(EntitesSgml, EntiteInconnue_S, u"L'entité '%s' est inconnue")

// Errors raise EConvertError with the text and the position (from 1) of the
// entity's "&".
class TEntitesSgml {
public:
    TEntitesSgml();
    virtual ~TEntitesSgml() = default;

    // "&amp;" for "&"; "&#233;" for a character without a name.
    QString EntiteDuCaractere(QChar caractere) const;
    // Every named entity becomes its numeric reference; numeric references
    // (decimal, 0 to 65535) stay as they are.
    QString RemplacerNomsEntitesParCodes(const QString& chaine) const;
    // Every numeric reference whose character has a name becomes that name.
    QString RemplacerCodesEntitesParNoms(const QString& chaine) const;

protected:
    void Ajouter(quint32 code, const QString& entite);

    QHash<quint32, QString> FDict;     // character code → entity
    QHash<QString, quint32> FRevDict;  // entity → character code
};

// The SGML table and "&apos;".
class TEntitesXml : public TEntitesSgml {
public:
    TEntitesXml();
};

// The text with every entity turned into its character. With garderAscii,
// references below 128 are kept, under their name when they have one, so
// that "&amp;" stays while "&#233;" becomes "é".
QString DecoderEntitesXml(const QString& chaine, const TEntitesSgml& entites, bool garderAscii = false);
