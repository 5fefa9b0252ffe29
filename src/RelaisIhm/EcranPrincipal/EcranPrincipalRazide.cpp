/*
 * The main window of the relay's server side, built at a fixed size: a menu bar, a title banner
 * with three panel buttons and an optional lock button, a bar naming the base, a central place
 * where one panel or the home picture shows, and a status bar with a start/stop button. Clicks on
 * the banner, menu and status button all go through Authentifier before they open a panel, start
 * or stop publication, or install or remove the service. The server view's events and the lock's
 * changes decide whether the picture or a panel shows, and ActualiserEtat keeps the texts, colours
 * and panels in line with the server's activity. Closing and the end of a session both go through
 * PeutFermer, which stops the server.
 */
#include "RelaisIhm/EcranPrincipal/EcranPrincipalRazide.h"

#include "Cadre/Application/Signalement.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Menus/MainMenu.h"
#include "Ihm/Menus/MenuUtilitaires.h"
#include "Ihm/Menus/StyleMenu.h"
#include "Ihm/PanneauxSkin/CouleurFond.h"
#include "Ihm/PanneauxSkin/SkinPanel.h"
#include "Ihm/Saisies/ControleDynamiqueSaisie.h"
#include "Ihm/GestionSkin/GestionSkin.h"
#include "Objets/Services/BoitesMessage.h"
#include "Relais/Interfaces/GestionPublication.h"
#include "Relais/Interfaces/InterfaceDemarrage.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSessionManager>
#include <QVBoxLayout>

namespace {

// Heights in pixels of the title banner, the base bar and the status bar, and the margin round the
// central place, which takes whatever remains of kHauteurClient because it is added with stretch
// 1.
constexpr int kHauteurTitre = 46;
constexpr int kHauteurInfosBase = 27;
constexpr int kHauteurStatus = 45;
constexpr int kMargePrincipal = 5;
// Banner font colours: white for idle buttons and yellow for the button just clicked or whose
// panel is shown; black is used for the menu bar's texts.
constexpr TColor kBlanc = 0x00FFFFFF;
constexpr TColor kNoir = 0x00000000;
constexpr TColor kJaune = 0x0000FFFF;

// The PNG names loaded by the banner buttons, in TypePanneauPrincipal's order, because button i
// loads entry i and opens panel i.
const char16_t* const kBandeaux[kNombrePanneaux] = {u"BandeauRazideConnectes", u"BandeauRazideConnexion",
                                                     u"BandeauRazideSecurite"};

// Sized in pixels, not points, so the text matches the fixed pixel geometry of the banner and
// status bar whatever the screen's resolution.
QFont PolicePixels(const QString& famille, int pixels, bool gras) {
    QFont police(famille);
    police.setPixelSize(pixels);
    police.setBold(gras);
    police.setKerning(false);
    return police;
}

// With a height of 0 or less, no fixed height is set and the layout decides it.
THvSkinPanel* NouveauPanneau(QWidget* parent, int hauteur = 0) {
    auto* panneau = new THvSkinPanel(parent);
    if (hauteur > 0) panneau->setFixedHeight(hauteur);
    return panneau;
}

// The colour the skin data's set gives it, once it has its skin data.
void Colorer(THvSkinPanel* panneau, TColor TJeuxCouleurs::*couleur) {
    // The colour is read only when skin data arrives, because the panel has none while it is
    // built; a null skin data leaves the background as it is. For example, passing
    // &TJeuxCouleurs::CouleurFoncee gives the banner the set's dark shade.
    panneau->OnPostInitSkinData = [panneau, couleur](THvbsSkinData* skinData) {
        if (skinData) DefinirCouleurFond(*panneau, skinData->SkinJeuxCouleurs().*couleur);
    };
}

}  // namespace

// Construire runs before the skin callback is installed because AppliquerCouleurs dereferences
// every panel it builds; FVerrou is given SurChangementVerrouillage as its callback for lock
// changes.
TEcranPrincipalRazide::TEcranPrincipalRazide(QWidget* proprietaire, TMulticastEventsManager* evenements,
                                             TCommandesService commandes)
    : QWidget(proprietaire, Qt::Window),
      TAvecSkinnable(this),
      FService(std::move(commandes)),
      FVerrou(evenements, [this] { SurChangementVerrouillage(); }),
      FPanneaux(this) {
    setObjectName(QStringLiteral("EcranPrincipalRazide"));
    // Title, system menu, minimise and close buttons only, with no maximise button, which suits a
    // window of fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    Construire();
    // Skin data 0, and any given later (the skin manager's CreerFiche), colour the window.
    SetOnInitialiseSkinData([this](THvbsSkinData* donnees) { AppliquerCouleurs(donnees); });
    THvbsSkinData* skinData = nullptr;
    // Without a skin manager, or without skin data 0, the window keeps its default colours until
    // skin data is given.
    if (const Ref<IGestionSkin> skin = GetGestionSkin()) skinData = skin->GetSkinData(0);
    if (skinData) SetHvSkinData(skinData);
    // The lock's delay menu gets the same skin data, which may be null.
    FVerrou.CreerMenuDelais(this, skinData);
    // commitDataRequest exists only on QGuiApplication, so under a bare core application the cast
    // gives null and the end of a session is not watched; SansException keeps exceptions out of
    // Qt's signal dispatch.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager& session) { SansException([&] { SurFinDeSession(session); }); });
}

// Unsubscribes so the server view cannot call back into a destroyed window; this does nothing when
// there is no server or no subscription.
TEcranPrincipalRazide::~TEcranPrincipalRazide() { AbonnerServeur(false); }

// ---- Building

void TEcranPrincipalRazide::Construire() {
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    // A fixed border: the window keeps the size of its menu and content.
    disposition->setSizeConstraint(QLayout::SetFixedSize);
    ConstruireMenu();
    // As the layout's menu bar it sits above the server panel, outside the fixed client area.
    disposition->setMenuBar(FMenu);

    FPanelServeur = NouveauPanneau(this);
    // The banner and status children are placed by absolute geometry against kLargeurClient, so
    // this size must stay fixed.
    FPanelServeur->setFixedSize(kLargeurClient, kHauteurClient);
    disposition->addWidget(FPanelServeur);
    auto* serveur = new QVBoxLayout(FPanelServeur);
    serveur->setContentsMargins(0, 0, 0, 0);
    serveur->setSpacing(0);

    ConstruireBandeau();
    serveur->addWidget(FPanelTitre);
    serveur->addWidget(ConstruireInfosBase());
    serveur->addWidget(ConstruireCentre(), 1);
    serveur->addWidget(ConstruireStatus());

    // No server has been given yet, so the first state shown is the stopped one.
    ActualiserCommandesService();
    ActualiserEtat();
}

QWidget* TEcranPrincipalRazide::ConstruireInfosBase() {
    FPanelInfosBase = NouveauPanneau(FPanelServeur, kHauteurInfosBase);
    Colorer(FPanelInfosBase, &TJeuxCouleurs::CouleurMoyen1);
    auto* infos = new QHBoxLayout(FPanelInfosBase);
    infos->setContentsMargins(0, 0, 0, 0);
    infos->setSpacing(0);
    // Reads as a space, the resource text, then " : "; only the base name beside it is bold.
    FLabelTitreBase = new QLabel(u' ' + EcranPrincipal_RS_Base.Texte() + QStringLiteral(" : "), FPanelInfosBase);
    FLabelNomBase = new QLabel(FPanelInfosBase);
    FLabelNomBase->setObjectName(QStringLiteral("LabelNomBase"));
    for (QLabel* etiquette : {FLabelTitreBase, FLabelNomBase}) {
        etiquette->setTextFormat(Qt::PlainText);
        etiquette->setFont(PolicePixels(QStringLiteral("Arial"), 11, etiquette == FLabelNomBase));
        infos->addWidget(etiquette);
    }
    infos->addStretch();
    return FPanelInfosBase;
}

QWidget* TEcranPrincipalRazide::ConstruireCentre() {
    // The panels' place, the home picture in it while none shows.
    auto* principal = new QWidget(FPanelServeur);
    auto* marges = new QVBoxLayout(principal);
    marges->setContentsMargins(kMargePrincipal, kMargePrincipal, kMargePrincipal, kMargePrincipal);
    FPanelGeneral = NouveauPanneau(principal);
    FPanelGeneral->setContentsMargins(1, 1, 1, 1);
    marges->addWidget(FPanelGeneral);
    auto* general = new QVBoxLayout(FPanelGeneral);
    general->setContentsMargins(1, 1, 1, 1);
    // FPanneaux builds its panels inside FPanelGeneral; the picture panel is their sibling there
    // and is hidden while a panel shows.
    FPanneaux.SetPlace(FPanelGeneral);
    FPanelImage = NouveauPanneau(FPanelGeneral);
    auto* image = new QVBoxLayout(FPanelImage);
    FImage = new QLabel(FPanelImage);
    FImage->setAlignment(Qt::AlignCenter);
    // The picture follows the label's size, never the other way round.
    FImage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // The window filters this label's events so that each resize rescales the picture (see
    // eventFilter).
    FImage->installEventFilter(this);
    image->addWidget(FImage);
    general->addWidget(FPanelImage);
    return principal;
}

QWidget* TEcranPrincipalRazide::ConstruireStatus() {
    FPanelStatus = NouveauPanneau(FPanelServeur, kHauteurStatus);
    // A one-pixel line along the top of the status bar, coloured in AppliquerCouleurs.
    FBordureSuperieure = new QWidget(FPanelStatus);
    FBordureSuperieure->setAutoFillBackground(true);
    FLabelEtat = new QLabel(FPanelStatus);
    FLabelEtat->setTextFormat(Qt::PlainText);
    FLabelEtat->setAlignment(Qt::AlignCenter);
    FLabelEtat->setFont(PolicePixels(QStringLiteral("Verdana"), 27, true));
    FBtnActivation = new THvbsSkinButton(FPanelStatus);
    FBtnActivation->SetSkinDataName(QStringLiteral("button"));
    // Never the keyboard's: a stray Enter must not stop or start the relay.
    FBtnActivation->SetCanFocused(false);
    FBtnActivation->SetCharteGraphique(false);
    FBtnActivation->resize(105, 30);
    // The same action as the menu's first command, which ActualiserEtat keeps this button's
    // caption and enabled state copied from.
    FBtnActivation->OnClick = [this] { BasculerActivation(); };
    FBordureSuperieure->setGeometry(0, 0, kLargeurClient, 1);
    FLabelEtat->setGeometry(0, 1, kLargeurClient, kHauteurStatus - 1);
    // Right-aligned 8 pixels from the edge and centred vertically: y = (45 - 30) / 2 = 7.
    FBtnActivation->move(kLargeurClient - 105 - 8, (kHauteurStatus - 30) / 2);
    return FPanelStatus;
}

void TEcranPrincipalRazide::ConstruireMenu() {
    FMenu = new THvMainMenu(this);
    TMenuDessine* fichier = FMenu->AjouterMenu(EcranPrincipal_RS_Fichier.Texte());
    // Adds an action to the given menu and binds its click through TMenuUtilitaires.
    const auto commande = [](QMenu* menu, const QString& libelle, std::function<void()> clic) {
        QAction* action = menu->addAction(libelle);
        TMenuUtilitaires::SurClic(*action, std::move(clic));
        return action;
    };
    FCmdActiverServeur = commande(fichier, EcranPrincipal_RS_MettreEnService.Texte(), [this] { BasculerActivation(); });
    fichier->addSeparator();
    FCmdEnregistrerService =
        commande(fichier, EcranPrincipal_RS_CreerService.Texte(), [this] { EnregistrerService(); });
    FCmdSupprimerService =
        commande(fichier, EcranPrincipal_RS_SupprimerService.Texte(), [this] { SupprimerService(); });
    fichier->addSeparator();
    // Quitting goes through close(), so through closeEvent and PeutFermer.
    FCmdQuitter = commande(fichier, EcranPrincipal_RS_Quitter.Texte(), [this] { close(); });
    FCmdQuitter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Added to the window as well, so Ctrl+Q works while the menu is closed.
    addAction(FCmdQuitter);
    TMenuDessine* aide = FMenu->AjouterMenu(EcranPrincipal_RS_Aide.Texte());
    FCmdAPropos = commande(aide, EcranPrincipal_RS_APropos.Texte(), [this] {
        // Does nothing until SetPersonnalisation has given a personalisation.
        if (FPersonnalisation) FPersonnalisation->AfficherAPropos();
    });
}

void TEcranPrincipalRazide::ConstruireBandeau() {
    FPanelTitre = NouveauPanneau(FPanelServeur, kHauteurTitre);
    Colorer(FPanelTitre, &TJeuxCouleurs::CouleurFoncee);
    FLabelTitreRazide = new QLabel(FPanelTitre);
    FLabelTitreRazide->setTextFormat(Qt::PlainText);
    FLabelTitreRazide->setFont(PolicePixels(QStringLiteral("Verdana"), 27, true));
    FLabelTitreRazide->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    FLabelTitreRazide->setGeometry(8, 0, kLargeurClient / 2, kHauteurTitre);
    const TChaineRessource* const bulles[kNombrePanneaux] = {&EcranPrincipal_RS_UtilisateursConnectes,
                                                            &EcranPrincipal_RS_ParametresConnexion,
                                                            &EcranPrincipal_RS_ParametresSecurite};
    for (int i = 0; i < kNombrePanneaux; ++i) {
        auto* bouton = new THvFlatBoutonImage(FPanelTitre);
        bouton->resize(80, 26);
        bouton->SetGroupIndex(2);
        bouton->SetAllowAllUp(true);
        bouton->SetFont(PolicePixels(QStringLiteral("Arial"), 11, false));
        bouton->SetCouleurPolice(kBlanc);
        bouton->ChargerImagePng(QString::fromUtf16(kBandeaux[i]));
        bouton->SetHint(bulles[i]->Texte());
        bouton->SetShowHint(true);
        // Set both as the component's hint and as the Qt tooltip.
        bouton->setToolTip(bulles[i]->Texte());
        // Filtered so that a left click recolours the banner fonts before the click is handled.
        bouton->installEventFilter(this);
        const auto panneau = TypePanneauPrincipal(i);
        // The panel index is captured by value, one per button.
        bouton->OnClick = [this, panneau](QWidget*) { ChoisirPanneau(panneau); };
        FBoutons[i] = bouton;
    }
    FBtnVerrou = new THvFlatBoutonImage(FPanelTitre);
    FBtnVerrou->resize(20, 20);
    FBtnVerrou->SetGroupIndex(15);
    FBtnVerrou->SetAllowAllUp(true);
    FBtnVerrou->installEventFilter(this);
    FBtnVerrou->OnClick = [this](QWidget*) { CliquerVerrou(); };
    // The lock's hint and state are set only when a lock exists; otherwise the button stays
    // hidden.
    FBtnVerrou->setVisible(AvecVerrou());
    if (AvecVerrou()) {
        FBtnVerrou->SetShowHint(true);
        ActualiserBoutonVerrou();
    }
    // Placed after creation because the placement reads each button's size.
    DisposerBandeau();
    ActualiserPolices();
}

// Worked numbers, with R = kLargeurClient - 4: the lock, 20 wide, goes to x = R - 20, y = 23 - 10
// = 13; the buttons, 80 wide and bottom-aligned at y = 46 - 26 = 20, then go to R - 116, R - 196
// and R - 276. Without a lock they go to R - 80, R - 160 and R - 240.
void TEcranPrincipalRazide::DisposerBandeau() {
    // Right to left: the lock, 16 pixels, then the three buttons side by side.
    int droite = kLargeurClient - 4;
    const int milieu = kHauteurTitre / 2;
    if (AvecVerrou()) {
        FBtnVerrou->move(droite - FBtnVerrou->width(), milieu - FBtnVerrou->height() / 2);
        droite = FBtnVerrou->x() - 16;
    }
    for (int i = kNombrePanneaux - 1; i >= 0; --i) {
        FBoutons[i]->move(droite - FBoutons[i]->width(), kHauteurTitre - FBoutons[i]->height());
        droite = FBoutons[i]->x();
    }
}

void TEcranPrincipalRazide::AppliquerCouleurs(THvbsSkinData* skinData) {
    // A null skin data changes nothing.
    if (!skinData) return;
    for (THvSkinPanel* panneau : {FPanelServeur, FPanelTitre, FPanelInfosBase, FPanelGeneral, FPanelImage, FPanelStatus})
        panneau->SetHvSkinData(skinData);
    const TJeuxCouleurs& jeu = skinData->SkinJeuxCouleurs();
    QPalette palette = FBordureSuperieure->palette();
    palette.setColor(QPalette::Window, CouleurQt(jeu.CouleurMoyen1));
    FBordureSuperieure->setPalette(palette);
    // The menu bar in the main windows' colours, its texts black: the main
    // menu's own white labels cannot be read on the set's middle shade.
    if (const Ref<IGestionSkin> skin = GetGestionSkin()) {
        TCouleursMenu couleurs;
        // The menu colours come from skin manager set 0, whatever skin data is passed in.
        skin->AppliquerCouleursMenu(couleurs, 0);
        TParametresMenu& menu = FMenu->Parametres();
        menu.FontColor = kNoir;
        menu.Degrade = couleurs.Degrade;
        menu.Color = couleurs.Color;
        menu.BarColor = couleurs.BarColor;
        menu.SelectedColor = couleurs.SelectedColor;
        menu.SelectedBorderColor = couleurs.SelectedBorderColor;
        menu.SeparatorColor = couleurs.SeparatorColor;
        FMenu->update();
    }
    // Run again so the status text takes the new set's shades.
    ActualiserEtat();
}

// ---- State

void TEcranPrincipalRazide::SetPersonnalisation(const Ref<IPersonnalisationRazide>& personnalisation) {
    FPersonnalisation = personnalisation;
}

void TEcranPrincipalRazide::SetServeur(const Ref<IVueServeurRazide>& serveur) {
    // The old server is unsubscribed before it is replaced; the new one is not subscribed here.
    AbonnerServeur(false);
    FServeur = serveur;
    ActualiserEtat();
}

void TEcranPrincipalRazide::SetFabriquePanneau(TypePanneauPrincipal panneau, TFabriquePanneau fabrique) {
    FPanneaux.SetFabrique(panneau, std::move(fabrique));
}

void TEcranPrincipalRazide::AbonnerServeur(bool abonner) {
    // Does nothing without a server or when already in the asked state; FAbonnement 0 stands for
    // no subscription.
    if (!FServeur || abonner == (FAbonnement != 0)) return;
    if (abonner) {
        FAbonnement = FServeur->Abonner([this](TEvenementVueServeur& evenement) { SurEvenementServeur(evenement); });
    } else {
        FServeur->Desabonner(FAbonnement);
        FAbonnement = 0;
    }
}

void TEcranPrincipalRazide::SurEvenementServeur(TEvenementVueServeur& evenement) {
    // A stop request may clear Permis to refuse; an activation change updates the view.
    if (evenement.Genre == TypeEvenementVueServeur::DemandeArret) SurQueryDesactivation(evenement.Permis);
    if (evenement.Genre == TypeEvenementVueServeur::Activation) SurChangementActivation(evenement.Actif);
}

void TEcranPrincipalRazide::SurInfosServeurDonneeChange(IInfosServeurDonnee* infos, TypeEventInfosServeurDonnee type) {
    // Only changes of the base name are shown; null infos are ignored.
    if (type == ISD_NomBaseChange && infos) FLabelNomBase->setText(infos->GetNomBase());
}

void TEcranPrincipalRazide::SetTitre(const QString& titre) { FLabelTitreRazide->setText(titre); }

void TEcranPrincipalRazide::SetImage(const QImage& image) {
    // The original is kept so that each resize scales from it rather than from a pixmap already
    // scaled.
    FImageAccueil = image;
    AjusterImage();
}

void TEcranPrincipalRazide::AjusterImage() {
    // Centred, stretched to the label whatever its size, proportions kept.
    if (FImageAccueil.isNull() || FImage->width() <= 0 || FImage->height() <= 0) {
        FImage->clear();
        return;
    }
    // For example, an 800×400 image in a 400×400 label becomes 400×200, centred.
    FImage->setPixmap(QPixmap::fromImage(FImageAccueil.scaled(FImage->size(), Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation)));
}

bool TEcranPrincipalRazide::ImageVisible() const { return !FPanelImage->isHidden(); }
QString TEcranPrincipalRazide::TexteEtat() const { return FLabelEtat->text(); }
QString TEcranPrincipalRazide::NomBase() const { return FLabelNomBase->text(); }
QString TEcranPrincipalRazide::TitreRazide() const { return FLabelTitreRazide->text(); }

// Without a server, the window counts as stopped.
bool TEcranPrincipalRazide::EstActif() const { return FServeur && FServeur->EstActif(); }

void TEcranPrincipalRazide::ActualiserCommandesService() {
    // Create is enabled only when Etat() is 0 and delete only otherwise, so exactly one of the two
    // is enabled.
    FCmdEnregistrerService->setEnabled(FService.Etat() == 0);
    FCmdSupprimerService->setEnabled(FService.Etat() != 0);
}

void TEcranPrincipalRazide::ActualiserEtat() {
    const bool actif = EstActif();
    // The menu command and the status text both follow the server's activity.
    FCmdActiverServeur->setText(actif ? EcranPrincipal_RS_ArreterRazide.Texte() : EcranPrincipal_RS_MettreEnService.Texte());
    FLabelEtat->setText(actif ? EcranPrincipal_RS_RazideEnService.Texte() : EcranPrincipal_RS_RazideArrete.Texte());
    if (THvbsSkinData* skinData = GetHvSkinData()) {
        const TJeuxCouleurs& jeu = skinData->SkinJeuxCouleurs();
        QPalette palette = FLabelEtat->palette();
        // Stopped in the set's darkest shade: its lightest ones cannot be
        // read on the status bar's light background.
        palette.setColor(QPalette::WindowText, CouleurQt(actif ? jeu.CouleurFoncee : jeu.CouleurSombre));
        FLabelEtat->setPalette(palette);
    }
    FBtnActivation->SetCaption(FCmdActiverServeur->text());
    FBtnActivation->setEnabled(FCmdActiverServeur->isEnabled());
    // Open panels are refreshed along with the window.
    FPanneaux.Actualiser();
}

void TEcranPrincipalRazide::ActualiserPolices() {
    for (int i = 0; i < kNombrePanneaux; ++i)
        FBoutons[i]->SetCouleurPolice(Panneau() && i == PanneauCourant() && FBoutons[i]->Down() ? kJaune : kBlanc);
}

void TEcranPrincipalRazide::ActualiserBoutonVerrou() { FVerrou.ActualiserBouton(*FBtnVerrou); }

// ---- Showing and hiding

void TEcranPrincipalRazide::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    SansException([this] {
        if (FPersonnalisation) setWindowTitle(FPersonnalisation->GetTitreFenetre());
        const bool actif = EstActif();
        // In service the connection-settings button is hidden, so that panel cannot be chosen;
        // AfficherPanneauCourant falls back to the users panel.
        FBoutons[PP_ParametresConnexion]->setVisible(!actif);
        if (!actif) AfficherImage();
        ActualiserSurveillance();
        // In service, unlocked and with no panel open, the connected users' panel opens.
        if (actif && !FVerrou.EstVerrouille() && !Panneau()) AfficherPanneau(PP_UtilisateursConnectes);
        ActualiserEtat();
    });
}

void TEcranPrincipalRazide::hideEvent(QHideEvent* evenement) {
    QWidget::hideEvent(evenement);
    // Minimised, the window still counts as shown.
    if (!evenement->spontaneous()) SansException([this] { ActualiserSurveillance(); });
}

// The lock's watch runs only while the window is visible and the server is active.
void TEcranPrincipalRazide::ActualiserSurveillance() { FVerrou.SetSurveillanceActive(isVisible() && EstActif()); }

void TEcranPrincipalRazide::LibererPanneau() {
    FPanneaux.Liberer();
    ActualiserPolices();
}

// The current panel is always freed first. If Choisir refuses, the picture returns only when a
// lock exists; otherwise the place stays empty. If Creer fails, the button stays up.
void TEcranPrincipalRazide::AfficherPanneau(TypePanneauPrincipal panneau) {
    LibererPanneau();
    if (!FPanneaux.Choisir(panneau)) {
        if (AvecVerrou()) AfficherImage();
        return;
    }
    MasquerImage();
    if (!FPanneaux.Creer(TContextePanneau{FServeur, GetHvSkinData()})) return;
    FBoutons[panneau]->SetDown(true);
    ActualiserPolices();
}

void TEcranPrincipalRazide::AfficherPanneauCourant() {
    TypePanneauPrincipal panneau = PanneauCourant();
    // For example, in service the connection panel's button is hidden, so the users panel is shown
    // instead.
    if (panneau == PP_ParametresConnexion && FBoutons[panneau]->isHidden()) panneau = PP_UtilisateursConnectes;
    AfficherPanneau(panneau);
}

void TEcranPrincipalRazide::AfficherImage() {
    LibererPanneau();
    FPanelImage->show();
    FPanelImage->update();
}

void TEcranPrincipalRazide::MasquerImage() { FPanelImage->hide(); }

// ---- Actions

void TEcranPrincipalRazide::ChoisirPanneau(TypePanneauPrincipal panneau) {
    // Only an authenticated click changes the panel.
    if (Authentifier()) {
        AfficherPanneau(panneau);
        return;
    }
    // Refused: the current button goes down again, also over the picture
    // of a locked window.
    for (int i = 0; i < kNombrePanneaux; ++i) FBoutons[i]->SetDown(i == PanneauCourant());
    ActualiserPolices();
}

void TEcranPrincipalRazide::CliquerVerrou() {
    if (!AvecVerrou()) return;
    // Only when Basculer returns true is the current panel shown again; the button is refreshed
    // either way.
    if (FVerrou.Basculer()) AfficherPanneauCourant();
    ActualiserBoutonVerrou();
}

void TEcranPrincipalRazide::BasculerActivation() {
    if (!Authentifier()) return;
    try {
        const Ref<IAdministrationGestionPublication> publication = GetAdministrationGestionPublication();
        // A missing publication administrator is thrown like any other failure, so it gets the
        // same error message as a failed start or stop.
        if (!publication) throw EExceptionGestionPublication(GestionPublication_RS_ActivationImpossible.Texte());
        if (EstActif())
            publication->ArreterPublication();
        else
            publication->DemarrerPublication();
    } catch (...) {
        // Any exception is shown with a close button, and the state is refreshed whatever the
        // outcome.
        AfficherMessage(MessageDException(std::current_exception()), {}, BM_Erreur, kBoutonFermer);
    }
    ActualiserEtat();
    // With a lock, each action ends by showing the current panel again.
    if (AvecVerrou()) AfficherPanneauCourant();
}

void TEcranPrincipalRazide::EnregistrerService() {
    if (!Authentifier()) return;
    // The commands are refreshed from the service's new Etat().
    FService.Installer();
    ActualiserCommandesService();
    if (AvecVerrou()) AfficherPanneauCourant();
}

void TEcranPrincipalRazide::SupprimerService() {
    if (!Authentifier()) return;
    FService.Supprimer();
    ActualiserCommandesService();
    if (AvecVerrou()) AfficherPanneauCourant();
}

// ---- Closing

bool TEcranPrincipalRazide::PeutFermer() {
    // Confirmation is asked here only when no user is connected; with users connected, the server
    // is stopped directly. The window may close only if the server is no longer active afterwards,
    // so a refused or failed stop keeps it open.
    if (!Authentifier()) return false;
    qint32 utilisateurs = 0, serveursNet = 0;
    CompterConnectes(utilisateurs, serveursNet);
    if (utilisateurs == 0 &&
        AfficherMessage(EcranPrincipal_RS_ConfirmerQuitter.Texte(), {}, BM_Confirmation, kBoutonOui | kBoutonNon) !=
            kReponseOui) {
        if (AvecVerrou()) AfficherPanneauCourant();
        return false;
    }
    if (FServeur) FServeur->Arreter();
    return !EstActif();
}

void TEcranPrincipalRazide::closeEvent(QCloseEvent* evenement) {
    bool fermer = false;
    // An exception inside PeutFermer leaves fermer false, so the close is refused.
    SansException([&] { fermer = PeutFermer(); });
    if (!fermer) {
        evenement->ignore();
        return;
    }
    evenement->accept();
    SansException([this] {
        const auto arreter = [this] {
            if (FServeur) FServeur->Arreter();
        };
        // Run as a service, the server is stopped before the panel is freed; in every case it is
        // stopped again afterwards, and then the service is told to end.
        if (FService.EstService()) arreter();
        LibererPanneau();
        arreter();
        FService.Terminer();
    });
}

void TEcranPrincipalRazide::SurFinDeSession(QSessionManager& session) {
    // A service never asks.
    if (FService.EstService()) return;
    // Without interaction allowed, nothing is asked and the session's end is never cancelled.
    if (!session.allowsInteraction()) return;
    const bool fermer = PeutFermer();
    session.release();
    // The session is released before any cancel, and it is cancelled only when PeutFermer refuses.
    if (!fermer) session.cancel();
}

// ---- Events

bool TEcranPrincipalRazide::eventFilter(QObject* objet, QEvent* evenement) {
    // Each resize of the picture label rescales the picture.
    if (objet == FImage && evenement->type() == QEvent::Resize) SansException([this] { AjusterImage(); });
    if (evenement->type() == QEvent::MouseButtonPress) {
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        if (objet == FBtnVerrou && souris->button() == Qt::RightButton) {
            // A right click on the lock opens the delay menu and is consumed.
            FVerrou.ProposerDelais(*FBtnVerrou);
            return true;
        }
        if (souris->button() == Qt::LeftButton && objet != FBtnVerrou) {
            // An input in progress is validated before the banner acts.
            TerminerSaisieEnCours(false);
            // The clicked button turns yellow and the others white at once, before the click
            // itself is handled.
            for (THvFlatBoutonImage* bouton : FBoutons) bouton->SetCouleurPolice(bouton == objet ? kJaune : kBlanc);
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

void TEcranPrincipalRazide::CompterConnectes(qint32& utilisateurs, qint32& serveursNet) const {
    utilisateurs = serveursNet = 0;
    if (!FServeur) return;
    // Web servers are counted apart, Razide clients are not counted, and every other kind counts
    // as a user.
    for (const TLigneUtilisateurConnecte& client : FServeur->Utilisateurs(false)) {
        if (client.GenreClient == GP_ServeurHttp)
            ++serveursNet;
        else if (client.GenreClient != GP_Razide)
            ++utilisateurs;
    }
}

void TEcranPrincipalRazide::SurQueryDesactivation(bool& permis) {
    // A stop already refused asks nothing.
    if (!permis) return;
    qint32 utilisateurs = 0, serveursNet = 0;
    CompterConnectes(utilisateurs, serveursNet);
    QString texte;
    const QString fin = QStringLiteral(".\r\n");
    // For example, three users and one web server give "3 ", the users text and ".\r\n", then the
    // one-server text and "\r\n", then the stop confirmation; with nobody connected, Permis is
    // left unchanged and nothing is asked.
    if (utilisateurs == 1)
        texte += EcranPrincipal_RS_UnUtilisateur.Texte() + fin;
    else if (utilisateurs > 1)
        texte += QString::number(utilisateurs) + u' ' + EcranPrincipal_RS_Utilisateurs.Texte() + fin;
    if (serveursNet == 1)
        texte += EcranPrincipal_RS_UnServeurNet.Texte() + QStringLiteral("\r\n");
    else if (serveursNet > 1)
        texte += QString::number(serveursNet) + u' ' + EcranPrincipal_RS_ServeursNet.Texte() + fin;
    if (texte.isEmpty()) return;
    texte += EcranPrincipal_RS_ConfirmerArret.Texte();
    permis = AfficherMessage(texte, {}, BM_Confirmation, kBoutonOui | kBoutonNon) == kReponseOui;
}

void TEcranPrincipalRazide::SurChangementActivation(bool actif) {
    // Locked, the picture stays: the panel waits for the administrator.
    if (actif && !FVerrou.EstVerrouille()) AfficherPanneau(PP_UtilisateursConnectes);
    // The window is mostly shown before the relay goes in service.
    ActualiserSurveillance();
    ActualiserEtat();
}

void TEcranPrincipalRazide::SurChangementVerrouillage() {
    // Locking frees any panel and shows the picture; unlocking only hides the picture and does not
    // rebuild a panel.
    if (FVerrou.EstVerrouille())
        AfficherImage();
    else
        MasquerImage();
    ActualiserBoutonVerrou();
}
