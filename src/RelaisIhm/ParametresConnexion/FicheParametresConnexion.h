#pragma once
// The panel "Paramètres de connexion" of the relay's main window: the UDP
// and TCP ports the relay listens on, edited in place while the relay is
// stopped, and the machine's local IPv4 addresses for the clients (a click
// copies one). Every change goes through the putting-in-service service,
// found at creation; the listening parameters are written in
// AvantLiberation, before the panel goes, never from its destructor.

#include "RelaisIhm/AffichagesTemporaires/AffichageTemporaire.h"

#include "Ihm/PanneauxSkin/SkinFrame.h"

#include "Relais/Interfaces/GestionPublication.h"

class QLabel;
class THvbsSkinButton;
class THvbsSkinListBox;
class THvLabel;
class THvSkinCheckBox;
class THvSkinGroupBox;
class THvSkinPanel;
class THvSkinPanelTitre;

class TFicheParametresConnexion : public THvSkinFrame, public IAffichageTemporaire {
public:
    // The port fields' tags.
    static constexpr int kChampUdp = 0;
    static constexpr int kChampTcp = 1;

    TFicheParametresConnexion(QWidget* parent, const TContextePanneau& contexte);

    // The ports shown again; fields and reset enabled only while the relay
    // is stopped, the red message shown while it runs.
    void Actualiser() override;
    // Writes the listening parameters; a failure is journalled.
    void AvantLiberation() override;

    // The in-place port input over that field (kChampUdp, kChampTcp), as a
    // click on it runs it; nothing while the relay runs.
    void SaisirPortChamp(int tag);

    THvSkinPanelTitre* PanelTitreConnections() const { return FTitre; }
    QLabel* LabelMessage() const { return FMessage; }
    THvbsSkinButton* BtnDefaut() const { return FDefaut; }
    THvLabel* PanelSaisiePortDEcouteUDP() const { return FChamps[kChampUdp]; }
    THvLabel* PanelSaisiePortDEcouteTCP() const { return FChamps[kChampTcp]; }
    QLabel* LabelAdresseIP() const { return FAdresseIP; }
    THvbsSkinListBox* ListAdressesIp() const { return FAdresses; }
    QLabel* LabelValeurPortTCP() const { return FValeurPortTCP; }
    THvSkinGroupBox* GroupBoxOptions() const { return FOptions; }
    THvSkinCheckBox* CBChargerBase() const { return FChargerBase; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;

private:
    void Initialiser();
    void Disposer();
    void ChangerChargementAutomatique();

    Ref<IVueServeurRazide> FServeur;
    Ref<IAdministrationGestionPublication> FPublication;
    THvSkinPanelTitre* FTitre;
    THvSkinPanel* FHaut;
    QLabel* FMessage;
    THvbsSkinButton* FDefaut;
    THvSkinGroupBox* FGroupeUdp;
    THvSkinGroupBox* FGroupeTcp;
    QLabel* FPortUdp;
    QLabel* FCommentaireUdp;
    QLabel* FPortTcp;
    QLabel* FCommentaireTcp;
    THvLabel* FChamps[2];
    QLabel* FAdresseIP;
    THvbsSkinListBox* FAdresses;
    QLabel* FLibellePortTCP;
    QLabel* FValeurPortTCP;
    THvSkinGroupBox* FOptions;
    THvSkinCheckBox* FChargerBase;
};
