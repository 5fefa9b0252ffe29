/*
 * Builds the boxes a help page can show around the rich-text editor frame. CreerBoiteEditeur
 * chooses among a plain skinned dialog, an information box, a confirmation box and the help
 * window, each built with no owner. BoutonsDePage maps a page's button names to dialog buttons.
 * CadreEditeurDe finds the editor frame of any such box.
 */
#include "Ihm/Aide/MrFicheEditeur.h"

#include "Ihm/Dialogues/SkinBoiteDeDialogue.h"

#include <map>

THvMrFicheEditeur::THvMrFicheEditeur(QWidget* proprietaire, THvbsSkinData* skinData)
    : THvCustomMrFiche(proprietaire, QString(), ClasseCadre<THvSkinCadreEditeur>(), skinData) {}

THvSkinCadreEditeur* THvMrFicheEditeur::CadreEditeur() const { return CadreEditeurDe(*this); }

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

std::unique_ptr<THvCustomBoiteDeDialogue> CreerBoiteEditeur(THvTypeEditeur type, THvBDBoutons boutons,
                                                            const QString& titre, THvbsSkinData* skinData) {
    const TClasseCadre cadre = ClasseCadre<THvSkinCadreEditeur>();
    std::unique_ptr<THvCustomBoiteDeDialogue> boite;
    // Only the plain dialog and the confirmation box receive the buttons. The help window gets the
    // title through SetCaption after it is built, since its constructor takes no title.
    switch (type) {
        case THvTypeEditeur::HvAucun:
            // HvAucun returns nil before any box is built.
            return nullptr;
        case THvTypeEditeur::HvBoite:
            boite = std::make_unique<THvSkinBoiteDeDialogue>(nullptr, boutons, titre, cadre, skinData);
            break;
        case THvTypeEditeur::HvInformation:
            boite = std::make_unique<THvInformation>(nullptr, cadre, skinData);
            break;
        case THvTypeEditeur::HvConfirmation:
            boite = std::make_unique<THvConfirmation>(nullptr, boutons, cadre, skinData);
            break;
        case THvTypeEditeur::HvAide:
            boite = std::make_unique<THvMrFicheEditeur>(nullptr, skinData);
            boite->SetCaption(titre);
            break;
    }
    return boite;
}

THvSkinCadreEditeur* CadreEditeurDe(const THvCustomBoiteDeDialogue& boite) {
    // dynamic_cast gives nil when the box's frame is not an editor frame.
    return dynamic_cast<THvSkinCadreEditeur*>(boite.Cadre());
}
