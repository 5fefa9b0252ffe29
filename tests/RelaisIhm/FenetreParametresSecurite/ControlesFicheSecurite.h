/*
 * Finds the security panel's controls by their designer object names and returns them as typed
 * references for the tests. Every accessor goes through Enfant, which searches the panel's
 * children for that type and name. When no match exists, Enfant throws Exception carrying the
 * name. The wrapper only refers to the panel, so the panel must outlive it; a temporary built over
 * a live panel, as the tests do, is enough.
 */
#pragma once
// The security panel's controls by their role, typed, for its tests: the
// designer names are written here only, so a control renamed or retyped
// fails here, once, with its name.

#include "RelaisIhm/FenetreParametresSecurite/ListeAdressesSecurite.h"

#include "Ihm/Bandeaux/SkinPanelTitre.h"
#include "Ihm/Cases/CustomCBRB.h"
#include "Ihm/ControlesSkin/SkinSlider.h"
#include "Ihm/Etiquettes/Label.h"
#include "Ihm/Groupes/CheckBoxGroupBox.h"
#include "Ihm/Groupes/GroupBox.h"
#include "Ihm/Pages/SkinPageControl.h"
#include "Ihm/PanneauxSkin/SkinPanel.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QWidget>

class TControlesFicheSecurite {
public:
    // Keeps a reference only; the panel stays owned by its parent window.
    explicit TControlesFicheSecurite(QWidget& fiche) : FFiche(fiche) {}

    THvSkinPanelTitre& Titre() const { return Enfant<THvSkinPanelTitre>("ZeBPanelTitre"); }
    THvbsSkinPageControl& Pages() const { return Enfant<THvbsSkinPageControl>("PageControlSecurite"); }

    // The level: its group, slider, caption and three lines, and the name
    // of each level (1 to 4) under the slider.
    THvSkinGroupBox& GroupeNiveau() const { return Enfant<THvSkinGroupBox>("GroupBoxNiveauSecurite"); }
    THvbsSkinSlider& Niveau() const { return Enfant<THvbsSkinSlider>("TrackBarNiveauSecurite"); }
    THvLabel& TitreNiveau() const { return Enfant<THvLabel>("LabelTitreTexteNiveauSecurite"); }
    THvLabel& ProtectionIdentifiants() const { return Enfant<THvLabel>("LabelProtectionDesIdentifiants"); }
    THvLabel& JournalisationSaturation() const { return Enfant<THvLabel>("LabeljournalisationSaturation"); }
    THvLabel& LimitationTentatives() const { return Enfant<THvLabel>("LabelLimitationDuNombreDeTentative"); }
    // Levels 1 to 4 map to noms[niveau - 1], so level 3 gives "ZeBPanelTexteNiveauMoyen". Any
    // other value throws before the array is indexed.
    THvSkinPanel& NomNiveau(int niveau) const {
        static const char* const noms[] = {"ZeBPanelTexteNiveauDesactive", "ZeBPanelTexteNiveauFaible",
                                           "ZeBPanelTexteNiveauMoyen", "ZeBPanelTexteNiveauEleve"};
        if (niveau < 1 || niveau > 4) throw Exception(QStringLiteral("pas de niveau %1").arg(niveau));
        return Enfant<THvSkinPanel>(noms[niveau - 1]);
    }

    // The address lists.
    TListeAdressesSecurite& Privilegiees() const {
        return Enfant<TListeAdressesSecurite>("ZeBStringListAdressesPrivilegieesClient");
    }
    // Forbidden, or controlled under management by authorisation.
    TListeAdressesSecurite& Interdites() const {
        return Enfant<TListeAdressesSecurite>("ZeBStringListAdresseInterditeCLient");
    }
    TListeAdressesSecurite& PostesNet() const { return Enfant<TListeAdressesSecurite>("ZeBStringListSaisissezIPPosteNet"); }
    TListeAdressesSecurite& PostesRelais() const {
        return Enfant<TListeAdressesSecurite>("ZeBStringListSaisissezIPPosteRazide");
    }
    THvLabel& LibellePostesRelais() const { return Enfant<THvLabel>("LabelautoriserRazide"); }

    // The management mode and the application filtering.
    THvSkinRadioButton& GestionParInterdiction() const {
        return Enfant<THvSkinRadioButton>("RadioButtonadresseinterdiction");
    }
    THvSkinRadioButton& GestionParAutorisation() const {
        return Enfant<THvSkinRadioButton>("RadioButtonadresseautorisation");
    }
    THvSkinCheckBoxGroupBox& Filtrage() const { return Enfant<THvSkinCheckBoxGroupBox>("GroupBoxadressetavelonnet"); }
    THvSkinCheckBox& InterdireClientNet() const { return Enfant<THvSkinCheckBox>("CheckBoxTavelonNetInterdireClient"); }
    THvSkinCheckBox& InterdireClientRelais() const { return Enfant<THvSkinCheckBox>("CheckBoxRazideInterdireClient"); }

private:
    template <class T>
    T& Enfant(const char* nom) const {
        // findChild searches the whole subtree and matches the type by qobject_cast. A control
        // that is renamed, or retyped to a class that is not T, gives null here.
        T* controle = FFiche.findChild<T*>(QString::fromLatin1(nom));
        if (!controle) throw Exception(QStringLiteral("pas de contrôle %1").arg(QString::fromLatin1(nom)));
        return *controle;
    }

    // A reference, so an accessor used after the panel is destroyed would act on a dead widget.
    QWidget& FFiche;
};
