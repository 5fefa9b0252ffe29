#pragma once
// The help window: a skinned dialog whose content is the page's rich text
// (THvSkinCadreEditeur), captioned with the page's title and sized to the
// page's size from its header (twips at 96 dpi), or to the editor's size
// when the header gives none. The other kinds of box a page may ask for are
// the same dialog with their buttons.

#include "Ihm/Aide/CadreEditeur.h"
#include "Ihm/Aide/PageAide.h"
#include "Ihm/Dialogues/SkinBoiteDeDialogue.h"

#include <memory>

class THvMrFicheEditeur : public THvCustomSkinBoiteDeDialogue {
public:
    THvMrFicheEditeur(QWidget* proprietaire, THvBDBoutons boutons, THvbsSkinData* skinData);

    THvSkinCadreEditeur* CadreEditeur() const;
    // The page's text, title and size.
    void Charger(const TPageAide& page);
};

// The buttons named by a page (unknown names are left out); [Fermer] when
// none is left.
THvBDBoutons BoutonsDePage(const QStringList& noms);

// The box a page shows (its TypeAffiche), built hidden; nil for HvAucun.
std::unique_ptr<THvMrFicheEditeur> CreerFenetreAide(const TPageAide& page, THvbsSkinData* skinData);
