#pragma once
// The connection window: through it the relay's client half is pointed at
// a data server. It holds one tab, "Paramètres de connexion", with two
// displays (in school, out of school), each showing its connection frame;
// it switches the client half between looking for servers by UDP and
// listening for the data server's call, and carries the command that turns
// the automatic update on and off. Closing it ends the program; closing it
// while a cell is being edited only cancels that input.
//
// Created hidden, once, by the window mode, before "Client.cfg" is loaded;
// the start-up shows, hides and enables it (show(), hide(), setEnabled()).
// Hidden, it sends no presence request. It goes before the client module
// whose client half it drives.

#include "RelaisIhm/CadresConnexion/EcranConnexion.h"

#include "Ihm/Affichages/Affichage.h"
#include "Ihm/PanneauxSkin/SkinFrame.h"
#include "Ihm/Regions/Skinnable.h"
#include "Ihm/GestionSkin/SkinData.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Plateforme/Rtl/ChaineRessource.h"
#include "Relais/Interfaces/GestionClient.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class IFabriqueMinuteurs;
class QAction;
struct IVueClientRazide;
class THvControleOngletsEtAffichages;
class THvLabel;
class THvMainMenu;
class THvSkinPanel;
class THvSkinPanelArrondi;
class TGroupeDeTravail;
class TOnglet;

ORVO_CHAINE_RESSOURCE(EcranClient, MenuConnexion, u"&Connexion")
ORVO_CHAINE_RESSOURCE(EcranClient, ActiverClient, u"Activer le client")
ORVO_CHAINE_RESSOURCE(EcranClient, DesactiverClient, u"Désactiver le client")
ORVO_CHAINE_RESSOURCE(EcranClient, SeConnecter, u"Se connecter")
ORVO_CHAINE_RESSOURCE(EcranClient, ModifierParametres, u"Modifier les paramètres de connexion")
ORVO_CHAINE_RESSOURCE(EcranClient, ActiverMaj, u"Activer la mise à jour automatique")
ORVO_CHAINE_RESSOURCE(EcranClient, DesactiverMaj, u"Désactiver la mise à jour automatique")
ORVO_CHAINE_RESSOURCE(EcranClient, Quitter, u"Quitter")
ORVO_CHAINE_RESSOURCE(EcranClient, MenuAide, u"?")
ORVO_CHAINE_RESSOURCE(EcranClient, APropos, u"A propos")
ORVO_CHAINE_RESSOURCE(EcranClient, Titre, u"Razide ZEB")
ORVO_CHAINE_RESSOURCE(EcranClient, OngletParametres, u"Paramètres de connexion")
ORVO_CHAINE_RESSOURCE(EcranClient, DansEtablissement, u"Dans l'établissement")
ORVO_CHAINE_RESSOURCE(EcranClient, HorsEtablissement, u"Hors établissement")

// Makes the frame of a display, owned by its parent.
using TFabriqueCadreConnexion = std::function<THvSkinFrame*(QWidget* parent, IEcranConnexion& ecran)>;

// A display that carries the frame to create when it is activated.
class TAffichageClientServeur : public TAffichage {
    ORVO_CLASSE(TAffichageClientServeur, TAffichage)

public:
    TAffichageClientServeur(TCollectionAffichage& collection, const QString& id, TFabriqueCadreConnexion fabrique)
        : TAffichage(collection, id), Fabrique(std::move(fabrique)) {}
    TFabriqueCadreConnexion Fabrique;
};

// What the window works with; the program's by default.
struct TServicesEcranClient {
    // Borrowed; nil: the machine's clock and timers.
    const IHorloge* Horloge = nullptr;
    IFabriqueMinuteurs* Minuteurs = nullptr;
    // The application told to terminate (closing); nil: QCoreApplication::quit.
    std::function<void()> Terminer;
};

// Skinnable, so that the skin manager's form creation can make it; its own
// controls keep skin data 0 whatever it is given.
class TEcranClient : public QWidget, public TAvecSkinnable, public IEcranConnexion {
public:
    static constexpr QSize kTailleClient{807, 543};
    static constexpr int kJeuViolette = 8;

    explicit TEcranClient(QWidget* parent = nullptr, TServicesEcranClient services = {});
    ~TEcranClient() override;

    // Given by the application once both exist.
    void SetGestionClient(IGestionClient* gestionClient);

    // ---- IEcranConnexion
    bool ModeRecherche() const override { return FModeRecherche; }
    QString GetPortUdpServeur() const override;
    void ActualiserEtatClient() override;
    void SetCommandeConnexion(bool visible, bool active) override;
    const IHorloge& Horloge() const override;

    // What showing the window does: colours, title, menu, the client half's
    // mode followed, the tabs shown and the in-school display activated
    // (its frame made once the activation is handled).
    void PreparerAffichage();
    // The frame of that display shown now.
    void AfficherAffichage(const QString& id);

    void PasserEnModeRecherche();
    void PasserEnModeEcoute();
    void ActualiserFrame();
    void ActualiserMenuMiseAJour();
    void BasculerMajAutomatique();
    // The skin data the window is coloured with (skin data 0 of the skin
    // manager, or its own without one).
    THvbsSkinData* Skin() const { return FSkin; }

    // The frame shown, nil when none.
    THvSkinFrame* Frame() const { return FFrame; }
    TGroupeDeTravail& GroupeDeTravail() const { return *FGroupe; }
    THvControleOngletsEtAffichages* ControleOnglets() const { return FControleOnglets; }
    THvMainMenu* MainMenu() const { return FMainMenu; }
    QAction* CmdActiverClient() const { return FCmdActiverClient; }
    QAction* CmdConnexion() const { return FCmdConnexion; }
    QAction* CmdActivationMiseAJourAutoAvantConnexion() const { return FCmdMiseAJour; }
    QAction* CmdModifierLesParametresDeConnexion() const { return FCmdModifier; }
    QAction* CmdQuitter() const { return FCmdQuitter; }
    QAction* CmdApropos() const { return FCmdApropos; }
    THvLabel* LabelTitre() const { return FLabelTitre; }

protected:
    void showEvent(QShowEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;

private:
    // The client module's door; nil without one.
    IVueClientRazide* Vue() const;
    void Construire();
    void ConstruireMenu();
    void AppliquerJeuCouleurs();
    void Disposer();
    void SurAffichageActive(TObjetAffichage& objet);
    void AfficherFrame(TAffichageClientServeur& affichage);
    void CmdConnexionClick();
    void CmdActiverClientClick();
    void DesactiverUdp();

    TServicesEcranClient FServices;
    QPointer<THvSkinFrame> FFrame;
    Possede<TGroupeDeTravail> FGroupe;
    bool FModeRecherche = true;
    Ref<IGestionClient> FGestionClient;
    std::unique_ptr<THvbsSkinData> FSkinPropre;
    THvbsSkinData* FSkin = nullptr;

    THvMainMenu* FMainMenu = nullptr;
    QAction* FCmdActiverClient = nullptr;
    QAction* FCmdConnexion = nullptr;
    QAction* FCmdMiseAJour = nullptr;
    QAction* FCmdModifier = nullptr;
    QAction* FCmdQuitter = nullptr;
    QAction* FCmdApropos = nullptr;
    THvSkinPanel* FPanelClient = nullptr;
    THvLabel* FLabelTitre = nullptr;
    THvControleOngletsEtAffichages* FControleOnglets = nullptr;
    THvSkinPanelArrondi* FPanelContainer = nullptr;
    THvSkinPanelArrondi* FSkinPanelArrondi = nullptr;
};
