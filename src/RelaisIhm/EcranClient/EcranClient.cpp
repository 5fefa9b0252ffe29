/*
 * Builds the client window: a menu bar, a title, a tab control with the single tab "PARAMCONNEX",
 * and a rounded container where the current connection frame lives. That tab holds two displays,
 * each carrying a factory for its frame. Activating a display deletes the current frame, once the
 * click is handled, and builds the new one with the client manager handed to it. The menu
 * commands, showing and hiding drive the search and listen modes of the manager's client view;
 * every step returns without a view. Closing first ends any input in progress, then calls the
 * Terminer service or quits the application.
 */
#include "RelaisIhm/EcranClient/EcranClient.h"

#include "RelaisIhm/CadresConnexion/FrameParamConnexionDansEtab.h"
#include "RelaisIhm/CadresConnexion/FrameParamConnexionHorsEtab.h"

#include "Cadre/MiseAJour/MajAutomatique.h"
#include "Ihm/Affichages/Affichages.h"
#include "Ihm/Affichages/GroupeDeTravail.h"
#include "Ihm/Affichages/Onglet.h"
#include "Ihm/Affichages/Onglets.h"
#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/Etiquettes/Label.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Images/GestionCacheImages.h"
#include "Ihm/Menus/MainMenu.h"
#include "Ihm/Menus/MenuUtilitaires.h"
#include "Ihm/Onglets/ControleOngletsEtAffichages.h"
#include "Ihm/PanneauxSkin/CouleurFond.h"
#include "Ihm/PanneauxSkin/SkinFrame.h"
#include "Ihm/PanneauxSkin/SkinPanel.h"
#include "Ihm/PanneauxSkin/SkinPanelArrondi.h"
#include "Ihm/Saisies/ControleDynamiqueSaisie.h"
#include "Ihm/GestionSkin/GestionSkin.h"
#include "Objets/Outils/Horloge.h"
#include "Relais/Identite/InformationApplicationZEB.h"
#include "Relais/Interfaces/InterfaceDemarrage.h"
#include "Relais/ServeursIP/ParametresClient.h"
#include "Relais/ServeursIP/ServeursIP.h"
#include "Relais/Interfaces/VueClient.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kRayonContainerEcranClient = 8;
constexpr int kHauteurTitreEcranClient = 30;
constexpr int kMargeEcranClient = 8;

// Each menu click runs through SansException, like every handler of this window.
QAction* CommandeEcranClient(QMenu& menu, const QString& libelle, std::function<void()> clic) {
    QAction* commande = menu.addAction(libelle);
    TMenuUtilitaires::SurClic(*commande, [clic = std::move(clic)] { SansException(clic); });
    return commande;
}

// Both frame classes take a (parent, screen) constructor, which the factory forwards.
template <class TCadre>
TFabriqueCadreConnexion FabriqueCadreConnexion() {
    return [](QWidget* parent, IEcranConnexion& ecran) -> THvSkinFrame* { return new TCadre(parent, ecran); };
}

}  // namespace

// The order matters: FGroupe must exist before Construire reads its colour set, and FMainMenu must
// exist before ConstruireMenu fills it.
TEcranClient::TEcranClient(QWidget* parent, TServicesEcranClient services)
    : QWidget(parent, Qt::Window), TAvecSkinnable(this), FServices(std::move(services)) {
    setFont(PolicePoints(QStringLiteral("Tahoma"), 8));
    const Ref<IGestionSkin> gestion = GetGestionSkin();
    FSkin = gestion ? gestion->GetSkinData(0) : nullptr;
    // With no skin manager, or no data at index 0, the window makes its own data and owns it
    // through FSkinPropre, so FSkin is never null afterwards.
    if (!FSkin) {
        FSkinPropre = std::make_unique<THvbsSkinData>();
        FSkin = FSkinPropre.get();
    }
    AppliquerJeuCouleurs();
    TSingletonServeursIP::SetOctetFenetre(0);

    FGroupe.reset(Creer<TGroupeDeTravail>(QStringLiteral("PRINCIPAL")));
    FGroupe->SetJeuCouleurs(FSkin->SkinJeuxCouleurs());
    auto* onglet = Creer<TOnglet>(FGroupe->Onglets(), QStringLiteral("PARAMCONNEX"));
    onglet->SetLibelle(EcranClient_RS_OngletParametres.Texte());
    const struct {
        const char* Id;
        QString Libelle;
        const char* Image;
        TFabriqueCadreConnexion Fabrique;
    } affichages[] = {
        {"PARAMDANSETAB", EcranClient_RS_DansEtablissement.Texte(), "AffichageDansLEtablissement",
         FabriqueCadreConnexion<TFrameParamConnexionDansEtab>()},
        {"PARAMHORSETAB", EcranClient_RS_HorsEtablissement.Texte(), "AffichageHorsEtablissement",
         FabriqueCadreConnexion<TFrameParamConnexionHorsEtab>()},
    };
    // Each display's label is used both as its caption and as its hint; its image comes from the
    // image cache.
    for (const auto& a : affichages) {
        auto* affichage = Creer<TAffichageClientServeur>(onglet->Affichages(), QString::fromLatin1(a.Id), a.Fabrique);
        affichage->SetLibelle(a.Libelle);
        affichage->SetHint(a.Libelle);
        affichage->SetImage(
            THvPngImage(ChargerImageCache(QString::fromLatin1(a.Image), TClasseGraphique::Png, false).Image()));
    }
    FGroupe->Onglets().SetOngletCourant(onglet);

    Construire();
    ConstruireMenu();
    // The list of known servers is there from the window's creation on
    // ("Client.cfg" is read into it next); one already loaded is kept.
    TSingletonServeursIP::Liste();
    TSingletonServeursIP::SetFichierAbsent(!QFileInfo::exists(CheminClientCfg()));
    // The flag records search mode, so PreparerAffichage switches only when the view's mode
    // differs.
    FModeRecherche = true;
    PasserEnModeRecherche();
}

// The UDP search is stopped while the view is still reachable. The frame goes first, and the tab
// control lets go of the tabs before the children are deleted.
TEcranClient::~TEcranClient() {
    DesactiverUdp();
    delete FFrame.data();
    if (FControleOnglets) FControleOnglets->SetOnglets(nullptr);
    // The controls go before the work group and the skin data they show.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    // The list of known servers stays until the program ends: a save made
    // after the window went must not write it empty.
}

void TEcranClient::Construire() {
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    FMainMenu = new THvMainMenu(this);
    disposition->setMenuBar(FMainMenu);

    FPanelClient = new THvSkinPanel(this);
    FPanelClient->SetHvSkinData(FSkin);
    disposition->addWidget(FPanelClient);
    FLabelTitre = new THvLabel(FPanelClient);
    FLabelTitre->setFont(PolicePoints(QStringLiteral("Arial"), 14, fsBold));
    FControleOnglets = new THvControleOngletsEtAffichages(FPanelClient);
    if (FServices.Minuteurs) FControleOnglets->SetFabriqueMinuteurs(FServices.Minuteurs);
    FControleOnglets->SetHauteurOnglet(21);
    FControleOnglets->RayonCourbure = 5;
    FControleOnglets->MargeTexte = 6;
    FControleOnglets->CouleurNonSelectionne = 0xC0C0C0;
    FControleOnglets->OnAffichageActivate = [this](QWidget*, TObjetAffichage& objet) { SurAffichageActive(objet); };
    FPanelContainer = new THvSkinPanelArrondi(FPanelClient);
    FPanelContainer->SetHvSkinData(FSkin);
    FPanelContainer->SetRayonCourbure(kRayonContainerEcranClient);
    FPanelContainer->SetCoinsArrondis(akBasGauche | akHautDroit | akBasDroit);
    FSkinPanelArrondi = new THvSkinPanelArrondi(FPanelContainer);
    FSkinPanelArrondi->SetHvSkinData(FSkin);
    FPanelClient->OnPostResize = [this] { Disposer(); };

    const TColor fond = FGroupe->JeuCouleurs().CouleurMoyen1;
    DefinirCouleurFond(*FPanelClient, fond);
    FPanelContainer->SetColor(fond);

    const int hauteurMenu = FMainMenu->sizeHint().height();
    // The menu's height is added, so the client area below the menu gets the whole kTailleClient.
    // The window is centred on the primary screen when there is one.
    resize(kTailleClient.width(), kTailleClient.height() + hauteurMenu);
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->availableGeometry().center() - rect().center());
}

// The "Se connecter" command starts disabled; only SetCommandeConnexion changes it. The client
// activation command starts hidden and disabled.
void TEcranClient::ConstruireMenu() {
    TParametresMenu& parametres = FMainMenu->Parametres();
    const TJeuxCouleurs& jeu = FGroupe->JeuCouleurs();
    parametres.FlatMenu = true;
    parametres.MenuItemHeight = 21;
    parametres.UseSystemFont = false;
    parametres.FontName = QStringLiteral("Arial");
    parametres.FontSize = 9;
    // The skin manager's plain menu colours, the texts black: white ones
    // cannot be read on the set's middle shade.
    parametres.Degrade = false;
    parametres.FontColor = 0x00000000;
    parametres.Color = jeu.CouleurMoyen1;
    parametres.BarColor = jeu.CouleurMoyen1;
    parametres.SeparatorColor = jeu.CouleurFoncee;
    parametres.SelectedColor = jeu.CouleurFoncee;
    parametres.SelectedBorderColor = jeu.CouleurMoyen1;

    QMenu& connexion = *FMainMenu->AjouterMenu(EcranClient_RS_MenuConnexion.Texte());
    FCmdActiverClient =
        CommandeEcranClient(connexion, EcranClient_RS_ActiverClient.Texte(), [this] { CmdActiverClientClick(); });
    FCmdActiverClient->setVisible(false);
    FCmdActiverClient->setEnabled(false);
    FCmdConnexion = CommandeEcranClient(connexion, EcranClient_RS_SeConnecter.Texte(), [this] { CmdConnexionClick(); });
    FCmdConnexion->setEnabled(false);
    // After toggling, the command text and the current frame are refreshed.
    FCmdMiseAJour = CommandeEcranClient(connexion, EcranClient_RS_ActiverMaj.Texte(), [this] {
        BasculerMajAutomatique();
        ActualiserMenuMiseAJour();
        ActualiserFrame();
    });
    FCmdModifier = CommandeEcranClient(connexion, EcranClient_RS_ModifierParametres.Texte(), [] {});
    FCmdModifier->setVisible(false);
    FCmdQuitter = CommandeEcranClient(connexion, EcranClient_RS_Quitter.Texte(), [this] { close(); });
    QMenu& aide = *FMainMenu->AjouterMenu(EcranClient_RS_MenuAide.Texte());
    FCmdApropos = CommandeEcranClient(aide, EcranClient_RS_APropos.Texte(), [] {
        if (const Ref<IPersonnalisationRazide> demarrage = GetPersonnalisationRazide()) demarrage->AfficherAPropos();
    });
    ActualiserMenuMiseAJour();
}

// Only CouleurLight is compared, so the predefined violet set is written to the skin only when
// that colour differs.
void TEcranClient::AppliquerJeuCouleurs() {
    const TJeuxCouleurs& violette = JeuxCouleursPredefinis()[kJeuViolette];
    if (FSkin->SkinJeuxCouleurs().CouleurLight != violette.CouleurLight) FSkin->SetSkinJeuxCouleurs(violette);
}

// A worked layout: the title spans y 4 to 33, and the tab control starts at 34 with a height of 21
// + 18 = 39, ending at 72. The container starts at 71, overlapping the tabs by 2 pixels, and
// reaches the zone's bottom, 8 above the panel's. The inner panel is inset by the radius of 8 on
// the left, right and bottom, so the frame stays clear of the rounded corners.
void TEcranClient::Disposer() {
    const QRect zone = FPanelClient->rect().adjusted(kMargeEcranClient, 0, -kMargeEcranClient, -kMargeEcranClient);
    FLabelTitre->setGeometry(zone.left(), 4, zone.width(), kHauteurTitreEcranClient);
    FControleOnglets->setGeometry(zone.left(), FLabelTitre->geometry().bottom() + 1, zone.width(),
                                  FControleOnglets->HauteurOnglet() + 18);
    const int haut = FControleOnglets->geometry().bottom() + 1 - 2;
    FPanelContainer->setGeometry(zone.left(), haut, zone.width(), zone.bottom() + 1 - haut);
    FSkinPanelArrondi->setGeometry(kRayonContainerEcranClient, 0,
                                   FPanelContainer->width() - 2 * kRayonContainerEcranClient,
                                   FPanelContainer->height() - kRayonContainerEcranClient);
    if (FFrame) FFrame->setGeometry(FSkinPanelArrondi->rect());
}

IVueClientRazide* TEcranClient::Vue() const { return FGestionClient ? FGestionClient->GetVue() : nullptr; }

// The manager is also passed to the current frame when it takes one; AfficherFrame passes it to
// each new frame.
void TEcranClient::SetGestionClient(IGestionClient* gestionClient) {
    FGestionClient = gestionClient;
    if (auto* avec = dynamic_cast<IAvecGestionClient*>(FFrame.data())) avec->SetGestionClient(gestionClient);
}

QString TEcranClient::GetPortUdpServeur() const {
    IVueClientRazide* vue = Vue();
    return vue ? vue->PortUdpServeur() : QString();
}

// An injected clock takes precedence over the system one.
const IHorloge& TEcranClient::Horloge() const { return FServices.Horloge ? *FServices.Horloge : HorlogeSysteme(); }

// ---- the client half's modes

void TEcranClient::PasserEnModeRecherche() {
    // After the view switches, ActualiserEtatClient refreshes the command text and the frame's
    // states.
    IVueClientRazide* vue = Vue();
    if (!vue) return;
    vue->PasserEnModeRecherche();
    ActualiserEtatClient();
}

void TEcranClient::PasserEnModeEcoute() {
    IVueClientRazide* vue = Vue();
    if (!vue) return;
    vue->PasserEnModeEcoute();
    ActualiserEtatClient();
}

void TEcranClient::ActualiserEtatClient() {
    IVueClientRazide* vue = Vue();
    if (!vue) return;
    // The text offers the opposite of the view's current search state.
    FCmdActiverClient->setText(vue->RechercheActive() ? EcranClient_RS_DesactiverClient.Texte()
                                                  : EcranClient_RS_ActiverClient.Texte());
    if (auto* actualisable = dynamic_cast<IActualisableClient*>(FFrame.data())) actualisable->ActualiserEtats();
}

// Called on a hide of the window and on destruction.
void TEcranClient::DesactiverUdp() {
    if (IVueClientRazide* vue = Vue()) vue->ActiverRecherche(false);
}

void TEcranClient::CmdActiverClientClick() {
    IVueClientRazide* vue = Vue();
    if (!vue) return;
    vue->ActiverRecherche(!vue->RechercheActive());
    ActualiserEtatClient();
}

// ---- menu

void TEcranClient::SetCommandeConnexion(bool visible, bool active) {
    FCmdConnexion->setVisible(visible);
    FCmdConnexion->setEnabled(active);
}

void TEcranClient::CmdConnexionClick() {
    // The command acts only on the in-school frame with exactly one row selected; otherwise it
    // does nothing.
    auto* cadre = dynamic_cast<TFrameParamConnexionDansEtab*>(FFrame.data());
    if (cadre && cadre->UneLigneSelectionnee()) cadre->ConnecterServeurSelectionne();
}

void TEcranClient::ActualiserMenuMiseAJour() {
    // The update command is shown only when VolumeExecutableLisible holds; its text offers the
    // opposite of the current setting.
    FCmdMiseAJour->setVisible(VolumeExecutableLisible());
    FCmdMiseAJour->setText(MajAutomatiqueActivee() ? EcranClient_RS_DesactiverMaj.Texte()
                                                   : EcranClient_RS_ActiverMaj.Texte());
}

void TEcranClient::BasculerMajAutomatique() { SetMajAutomatiqueActivee(!MajAutomatiqueActivee()); }

// ---- displays and frames

void TEcranClient::SurAffichageActive(TObjetAffichage& objet) {
    // Any input in progress is ended before the display changes. A display that is not a
    // client-server one is ignored.
    TerminerSaisieEnCours(false);
    auto* affichage = dynamic_cast<TAffichageClientServeur*>(&objet);
    if (!affichage) return;
    // The frame changes once the click is handled.
    QMetaObject::invokeMethod(
        this, [this, affichage] { SansException([this, affichage] { AfficherFrame(*affichage); }); },
        Qt::QueuedConnection);
}

void TEcranClient::AfficherFrame(TAffichageClientServeur& affichage) {
    // The check repeats on each later turn of the event loop until the input has finished.
    if (EstSaisieDynamiqueEnCours()) {
        // The input asked to end is still on the stack: once it has returned.
        QTimer::singleShot(0, this, [this, &affichage] { SansException([&] { AfficherFrame(affichage); }); });
        return;
    }
    // The old frame is deleted before the new one is built. A display with no factory leaves the
    // container empty.
    delete FFrame.data();
    if (!affichage.Fabrique) return;
    THvSkinFrame* cadre = affichage.Fabrique(FSkinPanelArrondi, *this);
    FFrame = cadre;
    if (auto* avec = dynamic_cast<IAvecGestionClient*>(cadre)) avec->SetGestionClient(FGestionClient.get());
    // The frame is hidden while its geometry is set, then shown and refreshed with Actualiser.
    cadre->hide();
    cadre->setGeometry(FSkinPanelArrondi->rect());
    cadre->show();
    ActualiserFrame();
}

void TEcranClient::ActualiserFrame() {
    if (auto* actualisable = dynamic_cast<IActualisableClient*>(FFrame.data())) actualisable->Actualiser();
}

// ---- showing, hiding, closing

void TEcranClient::PreparerAffichage() {
    AppliquerJeuCouleurs();
    if (const Ref<IInformationApplicationZEB> identite = GetInformationApplicationZEB())
        setWindowTitle(identite->TitreApplication(true, 4));
    FLabelTitre->SetCaption(EcranClient_RS_Titre.Texte());
    ActualiserMenuMiseAJour();
    // Example: a view in listen mode with the flag still set switches to listen mode and clears
    // the flag. Matching modes change nothing.
    if (IVueClientRazide* vue = Vue()) {
        const bool ecoute = vue->ModeEcoute();
        if (ecoute && FModeRecherche) {
            PasserEnModeEcoute();
            FModeRecherche = false;
        } else if (!ecoute && !FModeRecherche) {
            PasserEnModeRecherche();
            FModeRecherche = true;
        }
    }
    // The tab and display created in the constructor are looked up without a check. Each showing
    // makes the in-school display the current one again.
    TOnglet* onglet = FGroupe->Onglets().ChercherOnglet(QStringLiteral("PARAMCONNEX"));
    onglet->Affichages().SetAffichageCourant(onglet->Affichages().ChercherAffichage(QStringLiteral("PARAMDANSETAB")));
    FControleOnglets->SetOnglets(&FGroupe->Onglets());
    FControleOnglets->update();
}

// An unknown id does nothing. Here the frame is built at once, not after a queued call.
void TEcranClient::AfficherAffichage(const QString& id) {
    TOnglet* onglet = FGroupe->Onglets().ChercherOnglet(QStringLiteral("PARAMCONNEX"));
    auto* affichage = dynamic_cast<TAffichageClientServeur*>(onglet->Affichages().ChercherAffichage(id));
    if (!affichage) return;
    onglet->Affichages().SetAffichageCourant(affichage);
    FControleOnglets->MettreAJour(false);
    AfficherFrame(*affichage);
}

void TEcranClient::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    // Spontaneous show and hide events, those sent by the window system, are ignored. Only
    // explicit show() and hide() calls prepare the window or stop UDP.
    if (!evenement->spontaneous()) SansException([this] { PreparerAffichage(); });
}

void TEcranClient::hideEvent(QHideEvent* evenement) {
    QWidget::hideEvent(evenement);
    if (!evenement->spontaneous()) SansException([this] { DesactiverUdp(); });
}

void TEcranClient::closeEvent(QCloseEvent* evenement) {
    // When TerminerSaisieEnCours(true) returns true, the close is refused and the window stays.
    if (TerminerSaisieEnCours(true)) {
        evenement->ignore();
        return;
    }
    evenement->accept();
    SansException([this] {
        if (FServices.Terminer)
            FServices.Terminer();
        else
            QCoreApplication::quit();
    });
}
