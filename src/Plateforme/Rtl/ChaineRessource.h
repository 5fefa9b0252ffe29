#pragma once
// Resource strings: the user-visible French texts, each named by its unit,
// "_RS_" and a name, so that the translation layer can replace it at run
// time by that identifier.
//
//     ORVO_CHAINE_RESSOURCE(MetaInfo, MetaInfoIncomplete_S, u"...%s...")
//     ... Format(MetaInfo_RS_MetaInfoIncomplete_S.Texte(), {nom}) ...

#include <QString>

struct TChaineRessource {
    const char* Identifiant;
    const char16_t* Defaut;  // the French text

    // The translation of the text when a translator is installed and knows it,
    // otherwise the French text.
    QString Texte() const;
};

// Answers the text to show for an identifier; `defaut` when it has none.
using TTraducteurChaines = QString (*)(const char* identifiant, const QString& defaut);

// Installs the translation layer's lookup; nullptr goes back to the French
// texts.
void InstallerTraducteurChaines(TTraducteurChaines traducteur);

#define ORVO_CHAINE_RESSOURCE(Unite, Nom, texte) \
    inline constexpr TChaineRessource Unite##_RS_##Nom{#Unite "_RS_" #Nom, texte};
