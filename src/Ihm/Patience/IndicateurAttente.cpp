#include "Ihm/Patience/IndicateurAttente.h"

#include "Ihm/Patience/PatienceSkin.h"
#include "Ihm/Skin/GestionSkin.h"

TIndicateurAttente::~TIndicateurAttente() { Liberer(); }

void TIndicateurAttente::Afficher(const QString& texte) {
    ++FProfondeur;
    if (!FFenetre) {
        const Ref<IGestionSkin> gestion = GetGestionSkin();
        FFenetre = new THvSkinPatience(nullptr, gestion ? gestion->GetSkinDataDefaut() : nullptr,
                                       THvMerePatience::kOptionJaugeInfinie,
                                       texte.isEmpty() ? HvPatience_RS_TraitementEnCours.Texte() : texte, FMinuteurs);
        FFenetre->Afficher();
        return;
    }
    if (!texte.isEmpty()) FFenetre->SetTexte(texte);
}

void TIndicateurAttente::Masquer() {
    if (FProfondeur == 0) return;
    if (--FProfondeur == 0) Liberer();
}

void TIndicateurAttente::Liberer() {
    if (THvSkinPatience* fenetre = FFenetre) {
        fenetre->hide();
        fenetre->deleteLater();
    }
    FFenetre = nullptr;
}
