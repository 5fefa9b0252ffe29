/*
 * Builds the help window as a skinned dialog whose content frame is the rich-text editor, and
 * loads a page's title, size and text into it. BoutonsDePage maps a page's button names to dialog
 * buttons. CreerFenetreAide picks the kind the page shows, builds the dialog with that kind's
 * buttons, then loads the page into it.
 */
#include "Ihm/Aide/FenetreAide.h"

#include <map>

THvMrFicheEditeur::THvMrFicheEditeur(QWidget* proprietaire, THvBDBoutons boutons, THvbsSkinData* skinData)
    : THvCustomSkinBoiteDeDialogue(proprietaire, boutons, QString(), ClasseCadre<THvSkinCadreEditeur>(), skinData) {}

THvSkinCadreEditeur* THvMrFicheEditeur::CadreEditeur() const { return dynamic_cast<THvSkinCadreEditeur*>(Cadre()); }

void THvMrFicheEditeur::Charger(const TPageAide& page) {
    SetCaption(page.Titre);
    THvSkinCadreEditeur* cadre = CadreEditeur();
    // Without the editor frame, the caption is still set but the size and text are left as they
    // were.
    if (!cadre) return;
    QSize taille = THvSkinCadreEditeur::TaillePage(page.LargeurTwips, page.HauteurTwips);
    // A non-positive converted size falls back to the editor size, one axis at a time; an axis
    // that is still non-positive leaves that client dimension unchanged.
    if (taille.width() <= 0) taille.setWidth(page.LargeurEditeur);
    if (taille.height() <= 0) taille.setHeight(page.HauteurEditeur);
    if (taille.width() > 0) SetClientWidth(taille.width());
    if (taille.height() > 0) SetClientHeight(taille.height());
    cadre->SetTexteRiche(page.TexteRiche);
}

THvBDBoutons BoutonsDePage(const QStringList& noms) {
    static const std::map<QString, THvBDBouton> kNoms = {
        {QStringLiteral("HvBYes"), HvBYes},       {QStringLiteral("HvBYesToAll"), HvBYesToAll},
        {QStringLiteral("HvBNo"), HvBNo},         {QStringLiteral("HvBNoToAll"), HvBNoToAll},
        {QStringLiteral("HvBCancel"), HvBCancel}, {QStringLiteral("HvBOK"), HvBOK},
        {QStringLiteral("HvBRetry"), HvBRetry},   {QStringLiteral("HvBFermer"), HvBFermer},
        {QStringLiteral("HvBCreer"), HvBCreer},   {QStringLiteral("HvBInterrompre"), HvBInterrompre},
        {QStringLiteral("HvBExporter"), HvBExporter}};
    THvBDBoutons boutons;
    for (const QString& nom : noms)
        if (const auto it = kNoms.find(nom); it != kNoms.end()) boutons.Ajouter(it->second);
    // An empty result, including the case where every name is unknown, gives the single close
    // button.
    return boutons.EstVide() ? THvBDBoutons{HvBFermer} : boutons;
}

std::unique_ptr<THvMrFicheEditeur> CreerFenetreAide(const TPageAide& page, THvbsSkinData* skinData) {
    const THvTypeEditeur type = page.TypeAffiche();
    // HvAucun builds nothing, so the caller gets nil and shows no window.
    if (type == THvTypeEditeur::HvAucun) return nullptr;
    auto fenetre = std::make_unique<THvMrFicheEditeur>(nullptr, BoutonsDePage(page.Editeur(type).Boutons), skinData);
    fenetre->Charger(page);
    return fenetre;
}
