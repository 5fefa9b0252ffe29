#pragma once
// The window toolkit's side of the lock's delay menu and button
// (IOutilsVerrouillageIhm): a skinned popup menu whose picture list holds
// the check mark "CocheVerte", its items tagged with their delay; the flat
// image button's picture and hint. Declared at the windows' initialisation;
// the lock builds its menu and its button through it.

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Relais/Verrouillage/OutilsVerrouillageIhm.h"

class TOutilsVerrouillageIhm : public TObjetInterfacable, public virtual IOutilsVerrouillageIhm {
    ORVO_CLASSE(TOutilsVerrouillageIhm, TObjetInterfacable)

public:
    TOutilsVerrouillageIhm() : TObjetInterfacable(true) {}

    THvPopupMenu* CreerMenu(QWidget* proprietaire, QPointer<THvPopupMenu>& menu, THvbsSkinData* donneesSkin) override;
    void LibererMenu(QPointer<THvPopupMenu>& menu) override;
    void ViderMenu(THvPopupMenu& menu) override;
    void AjouterItemMenu(THvPopupMenu& menu, const QString& libelle, quint32 tag, bool coche,
                         std::function<void(THvPopupMenu& menu)> clic) override;
    void AppliquerAspectBouton(THvFlatBoutonImage& bouton, const QString& image, const QString& bulle) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IOutilsVerrouillageIhm>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

// Registers the toolkit's side unless one is registered already.
void DeclarerOutilsVerrouillageIhm();
