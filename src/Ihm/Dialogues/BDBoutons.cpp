#include "Ihm/Dialogues/BDBoutons.h"

#include "Plateforme/Rtl/ChaineRessource.h"

// Declares each standard button's caption as a resource string, then maps a button value to its
// caption through a table indexed by that value.
ORVO_CHAINE_RESSOURCE(ChainesStd, Oui, u"&Oui")
ORVO_CHAINE_RESSOURCE(ChainesStd, OuiTous, u"Oui pour tous")
ORVO_CHAINE_RESSOURCE(ChainesStd, Non, u"&Non")
ORVO_CHAINE_RESSOURCE(ChainesStd, NonTous, u"Non pour tous")
ORVO_CHAINE_RESSOURCE(ChainesStd, Annuler, u"&Annuler")
ORVO_CHAINE_RESSOURCE(ChainesStd, Valider, u"&Valider")
ORVO_CHAINE_RESSOURCE(ChainesStd, Reessayer, u"&Réessayer")
ORVO_CHAINE_RESSOURCE(ChainesStd, Fermer, u"&Fermer")
ORVO_CHAINE_RESSOURCE(ChainesStd, Creer, u"&Créer")
ORVO_CHAINE_RESSOURCE(ChainesStd, Interrompre, u"&Interrompre")
ORVO_CHAINE_RESSOURCE(ChainesStd, Exporter, u"&Exporter")

QString CaptionBouton(THvBDBouton bouton) {
    // Index 0 (HvBAucun) has no caption; the entries follow the enum's values 1 to 11 in order.
    static constexpr const TChaineRessource* kCaptions[kDernierBouton + 1] = {
        nullptr,
        &ChainesStd_RS_Oui,
        &ChainesStd_RS_OuiTous,
        &ChainesStd_RS_Non,
        &ChainesStd_RS_NonTous,
        &ChainesStd_RS_Annuler,
        &ChainesStd_RS_Valider,
        &ChainesStd_RS_Reessayer,
        &ChainesStd_RS_Fermer,
        &ChainesStd_RS_Creer,
        &ChainesStd_RS_Interrompre,
        &ChainesStd_RS_Exporter,
    };
    // A value past kDernierBouton, or one with a null entry, gives an empty string instead of
    // reading outside the table.
    return bouton <= kDernierBouton && kCaptions[bouton] ? kCaptions[bouton]->Texte() : QString();
}
