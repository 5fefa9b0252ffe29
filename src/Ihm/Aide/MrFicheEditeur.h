#pragma once
// The boxes a help page may show, each with the page's rich text as its
// content (THvSkinCadreEditeur): the help window (the help-style box: yellow
// band, the "MonsieurFiche" picture, "Fermer"), a plain skinned dialog, an
// information box and a confirmation box.

#include "Ihm/Aide/SkinCadreEditeur.h"
#include "Ihm/Aide/PageAide.h"
#include "Ihm/BoitesMessage/Message.h"

#include <memory>

class THvMrFicheEditeur : public THvCustomMrFiche {
public:
    THvMrFicheEditeur(QWidget* proprietaire, THvbsSkinData* skinData);

    THvSkinCadreEditeur* CadreEditeur() const;
};

// The buttons named by a page (unknown names are left out); [Fermer] when
// none is left.
THvBDBoutons BoutonsDePage(const QStringList& noms);

// The box of that kind with the rich-text frame as its content, hidden: the
// buttons for the plain dialog and the confirmation (the others have their
// own), the title for the plain dialog and the help window (the others keep
// theirs). Nil for HvAucun.
std::unique_ptr<THvCustomBoiteDeDialogue> CreerBoiteEditeur(THvTypeEditeur type, THvBDBoutons boutons,
                                                            const QString& titre, THvbsSkinData* skinData);
// The rich-text frame of such a box; nil for another box.
THvSkinCadreEditeur* CadreEditeurDe(const THvCustomBoiteDeDialogue& boite);
