/*
 * Shows and edits the security parameters. It has a level slider with four step names, a tab of
 * address lists and filtering choices, and a tab holding the connections report. The stored text
 * is decoded into the controls and into one table of address records that the four list controls
 * share by reference. A user change goes to Signaler, which builds the whole text with
 * ProduireParametres and passes it through SurChangementParametres to EnregistrerParametres and
 * the administration object. SurChangementParametres is nil while loading and tearing down, so
 * changes made by code write nothing. Editing is allowed only when there is no server or it is
 * inactive.
 */
#include "RelaisIhm/FenetreParametresSecurite/FicheParametreSecuriteClientServeur.h"

#include "RelaisIhm/PanneauControle/FichePanneauControleSecuriteClientServeur.h"
#include "RelaisIhm/FenetreParametresSecurite/ListeAdressesSecurite.h"
#include "RelaisIhm/FenetreParametresSecurite/NiveauxSecurite.h"

#include "Relais/ParametresSecurite/ParametreSecuriteClientServeur.h"
#include "Relais/ParametresSecurite/TexteParametresSecurite.h"

#include "Ihm/Bandeaux/SkinPanelTitre.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Cases/CustomCBRB.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Dessin/ValeurInactiveLisible.h"
#include "Ihm/ControlesSkin/SkinSlider.h"
#include "Ihm/Etiquettes/Label.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Groupes/CheckBoxGroupBox.h"
#include "Ihm/Groupes/GroupBox.h"
#include "Ihm/Pages/SkinPageControl.h"
#include "Ihm/PanneauxSkin/SkinPanel.h"
#include "Objets/Services/InformationApplication.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

ORVO_CHAINE_RESSOURCE(FicheParametreSecurite, GestionDesAdresses, u"Gestion des adresses")
ORVO_CHAINE_RESSOURCE(FicheParametreSecurite, VoirLesConnexions, u"Voir les connexions")
ORVO_CHAINE_RESSOURCE(FicheParametreSecurite, PrivilegierDesAdresses, u"Privilégier des adresses")
ORVO_CHAINE_RESSOURCE(FicheParametreSecurite, FiltrageDesApplications, u"Filtrage des applications")
ORVO_CHAINE_RESSOURCE(FicheParametreSecurite, ConnecterTavelonNet, u"Connecter TAVELON.net uniquement depuis :")
ORVO_CHAINE_RESSOURCE(FicheParametreSecurite, InterdireClient, u"Interdire ces adresses pour le client")
ORVO_CHAINE_RESSOURCE(FicheParametreSecurite, ConnecterRazide, u"Connecter le razide TAVELON uniquement :")
ORVO_CHAINE_RESSOURCE(FicheParametreSecurite, AdressesControlees, u"Adresses contrôlées")
ORVO_CHAINE_RESSOURCE(FicheParametreSecurite, GererParInterdiction, u"Gérer les adresses par interdiction")
ORVO_CHAINE_RESSOURCE(FicheParametreSecurite, GererParAutorisation, u"Gérer les adresses par autorisation")
ORVO_CHAINE_RESSOURCE(FicheParametreSecurite, ControleDesAdresses, u"Contrôle des adresses IP non privilégiées")

namespace {

// The level shown at creation, and kept when the stored text is unreadable, unrecognised or gives
// no level.
constexpr int kNiveauSecuriteCreation = 3;
// Widths in pixels: the slider, each step name under it, and the gap between the slider and the
// names.
constexpr int kLargeurGlissiereNiveau = 320;
constexpr int kLargeurTexteNiveau = 80;
constexpr int kEcartTextesNiveau = 6;
constexpr TColor kSecuriteVert = 0x00008000;
constexpr TColor kSecuriteBleu = 0x00FF0000;
constexpr TColor kSecuriteRouge = 0x000000E3;  // readable on the panel's lightest shade
constexpr TColor kSecuriteGris = 0x00767676;  // the lightest grey readable on white
constexpr TColor kSecuriteNoir = 0x00000000;

// Plain text, so addresses and messages are never read as rich text.
THvLabel* LibelleSecurite(QWidget* parent, const QString& texte, bool retourALaLigne = false) {
    auto* libelle = new THvLabel(parent);
    libelle->setTextFormat(Qt::PlainText);
    libelle->setWordWrap(retourALaLigne);
    libelle->setText(texte);
    return libelle;
}

}  // namespace

TFicheParametreSecuriteClientServeur::TFicheParametreSecuriteClientServeur(QWidget* parent,
                                                                           const TContextePanneau& contexte)
    : THvSkinFrame(parent, contexte.Skin),
      FAdresses(std::make_unique<TAdressesSecurite>()),
      FAdmin(GetAdminParametresSecuriteClientServeur()),
      FServeur(contexte.Serveur) {
    // FRazide hides the relay's own address list and chooses which help page the title's help
    // button opens.
    if (const Ref<IInformationApplication> identite = GetInformationApplication())
        FRazide = identite->GetComposant() == QStringLiteral("RAZIDE");
    Construire();
    InitialiserTextes();
    // The connections control is placed in its tab after Construire has made that tab's panel and
    // layout.
    FPanneauControle = new TFichePanneauControleSecuriteClientServeur(PanelVoirLesConnexions, contexte);
    FPanneauControle->setObjectName(QStringLiteral("PanneauControle"));
    PanelVoirLesConnexions->layout()->addWidget(FPanneauControle);
    FPanneauControle->SurRafraichir = [this] { RafraichirConnexions(); };
    // Loading comes after the controls and texts exist, since decoding sets them.
    ChargerParametres();
    ZeBPanelTitre->SetBoutonAide(true);
    ZeBPanelTitre->SetIdentifiantAide(FRazide ? QStringLiteral("MFicheParametreSecuriteRazide")
                                              : QStringLiteral("MFicheParametresSecurite"));
    Loaded();
}

TFicheParametreSecuriteClientServeur::~TFicheParametreSecuriteClientServeur() {
    // The lists draw from the table: they go first.
    SurChangementParametres = nullptr;
    delete ZeBPanelPrincipal;
}

void TFicheParametreSecuriteClientServeur::Construire() {
    auto* cadre = new QVBoxLayout(this);
    cadre->setContentsMargins(0, 0, 0, 0);
    ZeBPanelPrincipal = new THvSkinPanel(this);
    ZeBPanelPrincipal->setObjectName(QStringLiteral("ZeBPanelPrincipal"));
    cadre->addWidget(ZeBPanelPrincipal);
    auto* corps = new QVBoxLayout(ZeBPanelPrincipal);
    corps->setContentsMargins(6, 0, 6, 6);

    ZeBPanelTitre = new THvSkinPanelTitre(ZeBPanelPrincipal);
    ZeBPanelTitre->setObjectName(QStringLiteral("ZeBPanelTitre"));
    corps->addWidget(ZeBPanelTitre);
    // The level, above the tabs: hidden on the connections' tab.
    corps->addWidget(ConstruireNiveau());
    corps->addWidget(ConstruireOnglets(), 1);
    BrancherControles();
}

QWidget* TFicheParametreSecuriteClientServeur::ConstruireNiveau() {
    GroupBoxNiveauSecurite = new THvSkinGroupBox(ZeBPanelPrincipal);
    GroupBoxNiveauSecurite->setObjectName(QStringLiteral("GroupBoxNiveauSecurite"));
    auto* niveau = new QGridLayout(GroupBoxNiveauSecurite);
    niveau->setHorizontalSpacing(0);
    // The slider takes rows 0 to 1 and columns 0 to 3, and the bold title sits beside it. Column 5
    // takes the spare width, so both stay on the left.
    niveau->addWidget(ConstruireGlissiereNiveau(), 0, 0, 2, 4);
    LabelTitreTexteNiveauSecurite = LibelleSecurite(GroupBoxNiveauSecurite, QString());
    LabelTitreTexteNiveauSecurite->setObjectName(QStringLiteral("LabelTitreTexteNiveauSecurite"));
    QFont gras = LabelTitreTexteNiveauSecurite->font();
    gras.setBold(true);
    LabelTitreTexteNiveauSecurite->setFont(gras);
    LabelTitreTexteNiveauSecurite->setContentsMargins(16, 0, 0, 0);
    niveau->addWidget(LabelTitreTexteNiveauSecurite, 0, 4, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    niveau->setColumnStretch(5, 1);
    LabelProtectionDesIdentifiants = LibelleSecurite(GroupBoxNiveauSecurite, QString(), true);
    LabeljournalisationSaturation = LibelleSecurite(GroupBoxNiveauSecurite, QString(), true);
    LabelLimitationDuNombreDeTentative = LibelleSecurite(GroupBoxNiveauSecurite, QString(), true);
    LabelProtectionDesIdentifiants->setObjectName(QStringLiteral("LabelProtectionDesIdentifiants"));
    LabeljournalisationSaturation->setObjectName(QStringLiteral("LabeljournalisationSaturation"));
    LabelLimitationDuNombreDeTentative->setObjectName(QStringLiteral("LabelLimitationDuNombreDeTentative"));
    niveau->addWidget(LabelProtectionDesIdentifiants, 2, 0, 1, 6);
    niveau->addWidget(LabeljournalisationSaturation, 3, 0, 1, 6);
    niveau->addWidget(LabelLimitationDuNombreDeTentative, 4, 0, 1, 6);
    // Locked in service, the level in force still reads.
    for (THvLabel* texte : {LabelTitreTexteNiveauSecurite, LabelProtectionDesIdentifiants,
                            LabeljournalisationSaturation, LabelLimitationDuNombreDeTentative})
        GarderValeurLisibleInactive(*texte);
    return GroupBoxNiveauSecurite;
}

QWidget* TFicheParametreSecuriteClientServeur::ConstruireGlissiereNiveau() {
    // The slider and its step names, each name centred under its stop.
    auto* glissiere = new QWidget(GroupBoxNiveauSecurite);
    TrackBarNiveauSecurite = new THvbsSkinSlider(glissiere);
    TrackBarNiveauSecurite->setObjectName(QStringLiteral("TrackBarNiveauSecurite"));
    TrackBarNiveauSecurite->SetMinValue(1);
    TrackBarNiveauSecurite->SetMaxValue(4);
    TrackBarNiveauSecurite->setFixedWidth(kLargeurGlissiereNiveau);
    // Example: if the first stop's centre lies 10 pixels into the slider, the slider moves right
    // by 40 − 10 = 30. The first 80-pixel name, centred on that stop, then starts at 0 and is not
    // cut off.
    const int premierArret = TrackBarNiveauSecurite->CentreArret(1);
    TrackBarNiveauSecurite->move(std::max(0, kLargeurTexteNiveau / 2 - premierArret), 0);
    static const char* const kNomsNiveaux[] = {"ZeBPanelTexteNiveauDesactive", "ZeBPanelTexteNiveauFaible",
                                               "ZeBPanelTexteNiveauMoyen", "ZeBPanelTexteNiveauEleve"};
    int hauteurTextes = 0;
    for (int i = 0; i < 4; ++i) {
        FPanneauxNiveaux[size_t(i)] = new THvSkinPanel(glissiere);
        FPanneauxNiveaux[size_t(i)]->setObjectName(QString::fromLatin1(kNomsNiveaux[i]));
        auto* rangee = new QHBoxLayout(FPanneauxNiveaux[size_t(i)]);
        rangee->setContentsMargins(0, 0, 0, 0);
        FTextesNiveaux[size_t(i)] = LibelleSecurite(FPanneauxNiveaux[size_t(i)], QString());
        FTextesNiveaux[size_t(i)]->setAlignment(Qt::AlignCenter);
        rangee->addWidget(FTextesNiveaux[size_t(i)]);
        // Every name uses the same height: the font's line height plus 4 pixels.
        hauteurTextes = FTextesNiveaux[size_t(i)]->fontMetrics().height() + 4;
        const int centre = TrackBarNiveauSecurite->x() + TrackBarNiveauSecurite->CentreArret(i + 1);
        // Each name panel is centred on its stop's x and placed the gap's width below the slider.
        FPanneauxNiveaux[size_t(i)]->setGeometry(centre - kLargeurTexteNiveau / 2,
                                                 TrackBarNiveauSecurite->height() + kEcartTextesNiveau,
                                                 kLargeurTexteNiveau, hauteurTextes);
    }
    // The holder is sized by hand, since its children are placed without a layout: as wide as the
    // last name's right edge, as tall as the slider, gap and names.
    glissiere->setFixedSize(FPanneauxNiveaux[3]->geometry().right() + 1,
                            TrackBarNiveauSecurite->height() + kEcartTextesNiveau + hauteurTextes);
    return glissiere;
}

QWidget* TFicheParametreSecuriteClientServeur::ConstruireOnglets() {
    ZeBPanelConteneur = new THvSkinPanel(ZeBPanelPrincipal);
    ZeBPanelConteneur->setObjectName(QStringLiteral("ZeBPanelConteneur"));
    auto* conteneur = new QVBoxLayout(ZeBPanelConteneur);
    conteneur->setContentsMargins(0, 0, 0, 0);
    PageControlSecurite = new THvbsSkinPageControl(ZeBPanelConteneur);
    PageControlSecurite->setObjectName(QStringLiteral("PageControlSecurite"));
    conteneur->addWidget(PageControlSecurite);
    TabSheetTouteConnexion = PageControlSecurite->AjouterPage(QString());
    TabSheetTouteConnexion->setObjectName(QStringLiteral("TabSheetTouteConnexion"));
    TabSheetVoirLesConnexions = PageControlSecurite->AjouterPage(QString());
    TabSheetVoirLesConnexions->setObjectName(QStringLiteral("TabSheetVoirLesConnexions"));
    PageControlSecurite->SetTabIndex(0);
    // These filters let PageControlSecuriteChange run when either page is shown or hidden.
    TabSheetTouteConnexion->installEventFilter(this);
    TabSheetVoirLesConnexions->installEventFilter(this);

    auto* page = new QHBoxLayout(TabSheetTouteConnexion);
    page->setContentsMargins(4, 6, 4, 4);
    page->setSpacing(4);
    page->addWidget(ConstruirePrivilegiees());
    page->addWidget(ConstruireAdressesControlees());
    page->addWidget(ConstruireFiltrage(), 1);  // its captions are the longest
    ConstruireVoirLesConnexions();
    return ZeBPanelConteneur;
}

TListeAdressesSecurite* TFicheParametreSecuriteClientServeur::NouvelleListe(QWidget* parent, const char* nom) {
    // Every list draws from and edits the same table, *FAdresses, through the callbacks set below.
    auto* liste = new TListeAdressesSecurite(parent, *FAdresses);
    liste->setObjectName(QString::fromLatin1(nom));
    // At least two address columns wide plus 20 pixels, and 90 pixels high.
    liste->setMinimumSize(2 * TListeAdressesSecurite::kLargeurColonne + 20, 90);
    liste->CouleurGenre = [this](quint32 genre) { return CouleurGenre(genre); };
    liste->SurNouvellePlage = [this](quint32 genre, const QString& debut, const QString& fin) {
        NouvellePlage(genre, debut, fin);
    };
    liste->SurSuppressionPlages = [this](const QList<quint32>& articles) { SupprimerPlages(articles); };
    // The list's creation hook sends the current parameters and answers true.
    liste->SurCreation = [this](QWidget*) {
        Signaler();
        return true;
    };
    return liste;
}

QWidget* TFicheParametreSecuriteClientServeur::ConstruirePrivilegiees() {
    GroupBoxPrivilegiees = new THvSkinGroupBox(TabSheetTouteConnexion);
    GroupBoxPrivilegiees->setObjectName(QStringLiteral("GroupBoxPrivilegiees"));
    auto* privilegiees = new QVBoxLayout(GroupBoxPrivilegiees);
    ZeBStringListAdressesPrivilegieesClient = NouvelleListe(GroupBoxPrivilegiees, "ZeBStringListAdressesPrivilegieesClient");
    privilegiees->addWidget(ZeBStringListAdressesPrivilegieesClient);
    return GroupBoxPrivilegiees;
}

QWidget* TFicheParametreSecuriteClientServeur::ConstruireAdressesControlees() {
    GroupBoxAdressesControlees = new THvSkinGroupBox(TabSheetTouteConnexion);
    GroupBoxAdressesControlees->setObjectName(QStringLiteral("GroupBoxAdressesControlees"));
    auto* controlees = new QVBoxLayout(GroupBoxAdressesControlees);
    RadioButtonadresseinterdiction = new THvSkinRadioButton(GroupBoxAdressesControlees);
    RadioButtonadresseinterdiction->setObjectName(QStringLiteral("RadioButtonadresseinterdiction"));
    RadioButtonadresseautorisation = new THvSkinRadioButton(GroupBoxAdressesControlees);
    RadioButtonadresseautorisation->setObjectName(QStringLiteral("RadioButtonadresseautorisation"));
    controlees->addWidget(RadioButtonadresseinterdiction);
    controlees->addWidget(RadioButtonadresseautorisation);
    ZeBStringListAdresseInterditeCLient = NouvelleListe(GroupBoxAdressesControlees, "ZeBStringListAdresseInterditeCLient");
    controlees->addWidget(ZeBStringListAdresseInterditeCLient, 1);
    return GroupBoxAdressesControlees;
}

QWidget* TFicheParametreSecuriteClientServeur::ConstruireFiltrage() {
    GroupBoxadressetavelonnet = new THvSkinCheckBoxGroupBox(TabSheetTouteConnexion);
    GroupBoxadressetavelonnet->setObjectName(QStringLiteral("GroupBoxadressetavelonnet"));
    auto* filtrage = new QVBoxLayout(GroupBoxadressetavelonnet);
    LabelautoriserTavelonnet = LibelleSecurite(GroupBoxadressetavelonnet, QString(), true);
    ZeBStringListSaisissezIPPosteNet = NouvelleListe(GroupBoxadressetavelonnet, "ZeBStringListSaisissezIPPosteNet");
    CheckBoxTavelonNetInterdireClient = new THvSkinCheckBox(GroupBoxadressetavelonnet);
    CheckBoxTavelonNetInterdireClient->setObjectName(QStringLiteral("CheckBoxTavelonNetInterdireClient"));
    LabelautoriserRazide = LibelleSecurite(GroupBoxadressetavelonnet, QString(), true);
    LabelautoriserRazide->setObjectName(QStringLiteral("LabelautoriserRazide"));
    ZeBStringListSaisissezIPPosteRazide = NouvelleListe(GroupBoxadressetavelonnet, "ZeBStringListSaisissezIPPosteRazide");
    CheckBoxRazideInterdireClient = new THvSkinCheckBox(GroupBoxadressetavelonnet);
    CheckBoxRazideInterdireClient->setObjectName(QStringLiteral("CheckBoxRazideInterdireClient"));
    for (QWidget* w : std::initializer_list<QWidget*>{LabelautoriserTavelonnet, ZeBStringListSaisissezIPPosteNet,
                                                      CheckBoxTavelonNetInterdireClient, LabelautoriserRazide,
                                                      ZeBStringListSaisissezIPPosteRazide, CheckBoxRazideInterdireClient})
        filtrage->addWidget(w, dynamic_cast<TListeAdressesSecurite*>(w) ? 1 : 0);
    // Ticked or not, the filtering in force.
    GarderValeurLisibleInactive(GroupBoxadressetavelonnet->CaseACocher());
    return GroupBoxadressetavelonnet;
}

void TFicheParametreSecuriteClientServeur::ConstruireVoirLesConnexions() {
    auto* connexions = new QVBoxLayout(TabSheetVoirLesConnexions);
    connexions->setContentsMargins(0, 0, 0, 0);
    PanelVoirLesConnexions = new THvSkinPanel(TabSheetVoirLesConnexions);
    PanelVoirLesConnexions->setObjectName(QStringLiteral("PanelVoirLesConnexions"));
    connexions->addWidget(PanelVoirLesConnexions);
    (new QVBoxLayout(PanelVoirLesConnexions))->setContentsMargins(0, 0, 0, 0);
}

void TFicheParametreSecuriteClientServeur::BrancherControles() {
    // The controls' events; each does nothing while loading.
    TrackBarNiveauSecurite->OnChange = [this] { ChangerLeNiveauDeSecurite(); };
    GroupBoxadressetavelonnet->SetOnCBClick([this](QWidget*) { SignalerModification(); });
    for (THvCustomCBRB* caseOuBouton :
         std::initializer_list<THvCustomCBRB*>{CheckBoxTavelonNetInterdireClient, CheckBoxRazideInterdireClient,
                                               RadioButtonadresseinterdiction, RadioButtonadresseautorisation})
        caseOuBouton->OnClick = [this](QWidget*) { SignalerModification(); };
}

void TFicheParametreSecuriteClientServeur::InitialiserTextes() {
    // The title is shown with a leading space.
    ZeBPanelTitre->SetCaption(QStringLiteral(" ") + FicheParametreSecurite_RS_Titre.Texte());
    TabSheetTouteConnexion->SetCaption(FicheParametreSecurite_RS_GestionDesAdresses.Texte());
    TabSheetVoirLesConnexions->SetCaption(FicheParametreSecurite_RS_VoirLesConnexions.Texte());
    GroupBoxPrivilegiees->SetCaption(FicheParametreSecurite_RS_PrivilegierDesAdresses.Texte());
    GroupBoxadressetavelonnet->SetCaption(FicheParametreSecurite_RS_FiltrageDesApplications.Texte());
    LabelautoriserTavelonnet->setText(FicheParametreSecurite_RS_ConnecterTavelonNet.Texte());
    CheckBoxTavelonNetInterdireClient->SetCaption(FicheParametreSecurite_RS_InterdireClient.Texte());
    LabelautoriserRazide->setText(FicheParametreSecurite_RS_ConnecterRazide.Texte());
    CheckBoxRazideInterdireClient->SetCaption(FicheParametreSecurite_RS_InterdireClient.Texte());
    GroupBoxAdressesControlees->SetCaption(FicheParametreSecurite_RS_AdressesControlees.Texte());
    RadioButtonadresseinterdiction->SetCaption(FicheParametreSecurite_RS_GererParInterdiction.Texte());
    RadioButtonadresseautorisation->SetCaption(FicheParametreSecurite_RS_GererParAutorisation.Texte());
    GroupBoxNiveauSecurite->SetCaption(FicheParametreSecurite_RS_ControleDesAdresses.Texte());
    const TChaineRessource* etapes[] = {&NiveauxSecurite_RS_Desactive, &NiveauxSecurite_RS_Faible,
                                        &NiveauxSecurite_RS_Moyen, &NiveauxSecurite_RS_Eleve};
    for (size_t i = 0; i < 4; ++i) FTextesNiveaux[i]->setText(etapes[i]->Texte());
    // The relay's own addresses are no list of the relay.
    for (QWidget* w : std::initializer_list<QWidget*>{LabelautoriserRazide, ZeBStringListSaisissezIPPosteRazide,
                                                      CheckBoxRazideInterdireClient})
        w->setVisible(!FRazide);
    // Each list shows the ranges of one list type. The second list switches between forbidden and
    // controlled in ActualiserActivationFiltrage.
    ZeBStringListAdressesPrivilegieesClient->SetGenre(ParametreSecuriteClientServeur_AdressePrivilegiee);
    ZeBStringListAdresseInterditeCLient->SetGenre(ParametreSecuriteClientServeur_AdresseInderdite);
    ZeBStringListSaisissezIPPosteNet->SetGenre(ParametreSecuriteClientServeur_AdresseServeurHttp);
    ZeBStringListSaisissezIPPosteRazide->SetGenre(ParametreSecuriteClientServeur_AdresseRazide);
    // Called before any loading, so the controls start from the creation values.
    EtatDeCreation();
}

void TFicheParametreSecuriteClientServeur::EtatDeCreation() {
    // Creation values: an empty table, level 3, management by prohibition, filtering off, neither
    // client prohibition ticked.
    FAdresses->Vider();
    TrackBarNiveauSecurite->SetValue(kNiveauSecuriteCreation);
    RadioButtonadresseinterdiction->SetChecked(true);
    GroupBoxadressetavelonnet->SetCBChecked(false);
    CheckBoxTavelonNetInterdireClient->SetChecked(false);
    CheckBoxRazideInterdireClient->SetChecked(false);
    AfficherNiveau();
    AfficherListes();
    ActualiserActivationFiltrage();
}

void TFicheParametreSecuriteClientServeur::ChargerParametres() {
    // With the callback nil, the clicks and value changes set during decoding send nothing:
    // Signaler and SignalerModification both return early.
    SurChangementParametres = nullptr;
    // With no administration object, an empty text is decoded.
    DecoderParametres(FAdmin ? FAdmin->GetParametres() : QString());
    SurChangementParametres = [this](QWidget*, const QString& texte) { EnregistrerParametres(texte); };
    // Editable only when there is no server or it is not active.
    AutoriserModification(!FServeur || !FServeur->EstActif());
}

void TFicheParametreSecuriteClientServeur::DecoderParametres(const QString& texte) {
    // Everything the text leaves out keeps its creation value.
    EtatDeCreation();
    Ref<IResultat> erreur;
    const std::optional<TypeParametresSecurite> parametres = TexteParametresSecurite::Decoder(texte, erreur);
    // An unreadable text is logged with the decoder's message and the text itself, and the
    // creation state stays shown.
    if (!parametres) {
        JournaliserSecurite(FicheParametreSecurite_RS_ParametresIllisibles.Texte(),
                            (erreur ? erreur->GetMessage() : QString()) + QStringLiteral(" : ") + texte);
        return;
    }
    // A readable but unrecognised text leaves the creation state without any log entry.
    if (!parametres->Reconnu) return;
    if (parametres->Niveau) TrackBarNiveauSecurite->SetValue(*parametres->Niveau);
    if (parametres->GererParInterdiction)
        (*parametres->GererParInterdiction ? RadioButtonadresseinterdiction : RadioButtonadresseautorisation)
            ->SetChecked(true);
    if (parametres->FiltrageDesApplications) GroupBoxadressetavelonnet->SetCBChecked(*parametres->FiltrageDesApplications);
    for (const TypeParametresSecurite::TypeElementIP& element : parametres->ElementsIP) {
        TypeEnregistrementParametreSecuriteClientServeur e;
        e.TypeAdresse = element.Liste;
        // Every prohibition goes into the table. Only the client kind on the application-server
        // and relay lists ticks a box, and ProduireParametres writes those two from the boxes
        // alone.
        if (element.EstInterdiction()) {
            e.Interdiction = element.Genre;
            if (element.Genre == ParametreSecuriteClientServeur_AdresseClient) {
                if (element.Liste == ParametreSecuriteClientServeur_AdresseServeurHttp)
                    CheckBoxTavelonNetInterdireClient->SetChecked(true);
                if (element.Liste == ParametreSecuriteClientServeur_AdresseRazide)
                    CheckBoxRazideInterdireClient->SetChecked(true);
            }
        } else {
            // A range is a range, whatever kind the text gave it.
            e.IP1 = TexteParametresSecurite::AdresseNormalisee(element.Debut).value_or(QString());
            e.IP2 = TexteParametresSecurite::AdresseNormalisee(element.Fin).value_or(QString());
            e.Interdiction = ParametreSecuriteClientServeur_Aucune;
        }
        // A record equal to one already in the table is dropped.
        FAdresses->Creer(e);
    }
    AfficherNiveau();
    AfficherListes();
    ActualiserActivationFiltrage();
}

QString TFicheParametreSecuriteClientServeur::ProduireParametres() {
    // The text is the default header for the level, mode and filtering, then the table's ranges.
    // The two client prohibitions follow when their boxes are ticked, and a closing ";" ends it.
    return TexteParametresSecurite::ProduireTexteParDefaut(TrackBarNiveauSecurite->Value(),
                                                           RadioButtonadresseinterdiction->Checked(),
                                                           GroupBoxadressetavelonnet->CBChecked()) +
           FAdresses->ProduireTexteAdresses() +
           (CheckBoxTavelonNetInterdireClient->Checked()
                ? QStringLiteral("IP:::ParametreSecuriteClientServeur_AdresseServeurHttp:"
                                 "ParametreSecuriteClientServeur_AdresseClient;")
                : QString()) +
           (CheckBoxRazideInterdireClient->Checked()
                ? QStringLiteral("IP:::ParametreSecuriteClientServeur_AdresseRazide:"
                                 "ParametreSecuriteClientServeur_AdresseClient;")
                : QString()) +
           QStringLiteral(";");
}

void TFicheParametreSecuriteClientServeur::EnregistrerParametres(const QString& texte) {
    if (!FAdmin) return;
    // SetParametres answers an error result or nil; an error is logged together with the text that
    // was refused.
    if (const Ref<IResultat> erreur = FAdmin->SetParametres(texte))
        JournaliserSecurite(erreur->GetMessage(), texte);
}

void TFicheParametreSecuriteClientServeur::Signaler() {
    // Nothing is sent while loading or tearing down, since the callback is then nil.
    if (SurChangementParametres) SurChangementParametres(this, ProduireParametres());
}

void TFicheParametreSecuriteClientServeur::ChangerLeNiveauDeSecurite() {
    AfficherNiveau();
    Signaler();
}

void TFicheParametreSecuriteClientServeur::AfficherNiveau() {
    const int niveau = TrackBarNiveauSecurite->Value();
    for (int i = 0; i < 4; ++i) {
        THvLabel& etape = *FTextesNiveaux[size_t(i)];
        QFont police = etape.font();
        // Only the step of the current level is bold: at level 2, the second name.
        police.setBold(i + 1 == niveau);
        etape.setFont(police);
        // The disabled look stays the platform's, but for the level in force:
        // it still reads while locked.
        QPalette palette = etape.palette();
        // The first name turns red only when level 1 is chosen; every other case is black.
        const QColor couleur = CouleurQt(i == 0 && niveau == 1 ? kSecuriteRouge : kSecuriteNoir);
        palette.setColor(QPalette::Active, QPalette::WindowText, couleur);
        palette.setColor(QPalette::Inactive, QPalette::WindowText, couleur);
        etape.setPalette(palette);
        // Only the current step's name keeps its colour when disabled; the others take the
        // platform's disabled look.
        GarderValeurLisibleInactive(etape, i + 1 == niveau);
    }
    // The title and the three explanation lines all come from the level chosen.
    const TypeTexteNiveauSecurite textes = TexteNiveauSecurite(niveau);
    LabelTitreTexteNiveauSecurite->setText(textes.Titre);
    LabelProtectionDesIdentifiants->setText(textes.Identifiants);
    LabeljournalisationSaturation->setText(textes.Journal);
    LabelLimitationDuNombreDeTentative->setText(textes.Tentatives);
}

void TFicheParametreSecuriteClientServeur::SignalerModification() {
    // No refresh during loading either. The decoder refreshes once at its end.
    if (!SurChangementParametres) return;
    Signaler();
    ActualiserActivationFiltrage();
    AfficherListes();
}

void TFicheParametreSecuriteClientServeur::AfficherListes() {
    for (TListeAdressesSecurite* liste :
         {ZeBStringListAdressesPrivilegieesClient, ZeBStringListAdresseInterditeCLient, ZeBStringListSaisissezIPPosteNet,
          ZeBStringListSaisissezIPPosteRazide})
        liste->Afficher();
}

void TFicheParametreSecuriteClientServeur::ActualiserActivationFiltrage() {
    // The filtering controls can be used only when the panel is editable and the filtering box is
    // ticked.
    const bool filtrage = FModifiable && GroupBoxadressetavelonnet->CBChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{LabelautoriserTavelonnet, ZeBStringListSaisissezIPPosteNet,
                                                      CheckBoxTavelonNetInterdireClient, LabelautoriserRazide,
                                                      ZeBStringListSaisissezIPPosteRazide, CheckBoxRazideInterdireClient})
        w->setEnabled(filtrage);
    // Locked in service, what is in force still reads: the management mode
    // chosen, and the client's prohibitions while the filtering is on.
    for (THvSkinRadioButton* mode : {RadioButtonadresseinterdiction, RadioButtonadresseautorisation})
        GarderValeurLisibleInactive(*mode, mode->Checked());
    for (THvSkinCheckBox* interdiction : {CheckBoxTavelonNetInterdireClient, CheckBoxRazideInterdireClient})
        GarderValeurLisibleInactive(*interdiction, GroupBoxadressetavelonnet->CBChecked());
    // Management by authorisation shows the controlled ranges in place of
    // the forbidden ones; both stay in the table.
    const quint32 genre = RadioButtonadresseinterdiction->Checked() ? ParametreSecuriteClientServeur_AdresseInderdite
                                                                     : ParametreSecuriteClientServeur_AdresseControlee;
    // The list is redrawn only when its type really changes.
    if (ZeBStringListAdresseInterditeCLient->Genre() != genre) {
        ZeBStringListAdresseInterditeCLient->SetGenre(genre);
        ZeBStringListAdresseInterditeCLient->Afficher();
    }
}

void TFicheParametreSecuriteClientServeur::AutoriserModification(bool autorise) {
    FModifiable = autorise;
    for (QWidget* w : std::initializer_list<QWidget*>{
             TrackBarNiveauSecurite, ZeBStringListAdressesPrivilegieesClient, ZeBStringListAdresseInterditeCLient,
             RadioButtonadresseinterdiction, RadioButtonadresseautorisation, LabelTitreTexteNiveauSecurite,
             LabelProtectionDesIdentifiants, LabeljournalisationSaturation, LabelLimitationDuNombreDeTentative})
        w->setEnabled(autorise);
    // The four step-name panels follow the same enabled state as the slider.
    for (THvSkinPanel* etape : FPanneauxNiveaux) etape->setEnabled(autorise);
    for (THvCustomGroupBox* groupe : std::initializer_list<THvCustomGroupBox*>{
             GroupBoxadressetavelonnet, GroupBoxNiveauSecurite, GroupBoxAdressesControlees, GroupBoxPrivilegiees})
        groupe->SetEnabled(autorise);
    // Filtering enablement depends on FModifiable, so it is worked out again here.
    ActualiserActivationFiltrage();
}

void TFicheParametreSecuriteClientServeur::NouvellePlage(quint32 genre, const QString& debut, const QString& fin) {
    TypeEnregistrementParametreSecuriteClientServeur e;
    e.IP1 = debut;
    e.IP2 = fin;
    e.TypeAdresse = genre;
    e.Interdiction = ParametreSecuriteClientServeur_Aucune;
    // The same range twice is one range.
    if (!FAdresses->Creer(e)) return;
    AfficherListes();
    Signaler();
}

void TFicheParametreSecuriteClientServeur::SupprimerPlages(const QList<quint32>& articles) {
    // A number no longer in the table is ignored by the map's erase.
    for (const quint32 article : articles) FAdresses->Supprimer(article);
    AfficherListes();
    Signaler();
}

TColor TFicheParametreSecuriteClientServeur::CouleurGenre(quint32 genre) const {
    switch (genre) {
        case ParametreSecuriteClientServeur_AdresseControlee: return kSecuriteVert;
        case ParametreSecuriteClientServeur_AdressePrivilegiee: return kSecuriteBleu;
        case ParametreSecuriteClientServeur_AdresseInderdite: return kSecuriteRouge;
        case ParametreSecuriteClientServeur_AdresseServeur:
        case ParametreSecuriteClientServeur_AdresseServeurHttp:
        // The lists of the application filter are green while filtering is on and grey while it is
        // off, matching their enabled state.
        case ParametreSecuriteClientServeur_AdresseRazide: return GroupBoxadressetavelonnet->CBChecked() ? kSecuriteVert : kSecuriteGris;
        // Any other type is drawn in black.
        default: return kSecuriteNoir;
    }
}

bool TFicheParametreSecuriteClientServeur::eventFilter(QObject* objet, QEvent* evenement) {
    // A page shown or hidden by the page control, whether the panel shows or not.
    if ((evenement->type() == QEvent::ShowToParent || evenement->type() == QEvent::HideToParent) &&
        (objet == TabSheetTouteConnexion || objet == TabSheetVoirLesConnexions))
        SansException([this] { PageControlSecuriteChange(); });
    return THvSkinFrame::eventFilter(objet, evenement);
}

void TFicheParametreSecuriteClientServeur::PageControlSecuriteChange() {
    const int onglet = PageControlSecurite->TabIndex();
    // A switch hides one page and shows the other, giving two events. The stored index makes the
    // second one do nothing.
    if (onglet == FOngletAffiche) return;
    FOngletAffiche = onglet;
    const bool connexions = PageControlSecurite->ActivePage() == TabSheetVoirLesConnexions;
    // On the connections tab the level group and the help button are hidden.
    GroupBoxNiveauSecurite->setVisible(!connexions);
    ZeBPanelTitre->SetBoutonAide(!connexions);
    if (connexions) AfficherConnexions();
}

void TFicheParametreSecuriteClientServeur::AfficherConnexions() {
    // The report is given the slider's level as shown, which may not be saved yet.
    FPanneauControle->SetNiveauSecurite(TrackBarNiveauSecurite->Value());
    RafraichirConnexions();
}

void TFicheParametreSecuriteClientServeur::RafraichirConnexions() {
    // With no administration object the report is empty.
    FPanneauControle->AfficherRapport(FAdmin ? FAdmin->GetRapport() : QString());
}
