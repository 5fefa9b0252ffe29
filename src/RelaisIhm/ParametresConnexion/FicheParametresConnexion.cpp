/*
 * Builds the connection-parameters panel, lays it out and keeps it in step with the relay's state.
 * The constructor creates every child and wires the reset button, the copy-on-click of the address
 * list and the option box; Initialiser then sets captions and addresses, and calls Disposer and
 * Actualiser. Actualiser asks the server view each time whether the relay runs, and switches the
 * port fields between editable settings and the ports in service. The port fields are labels:
 * eventFilter turns a left click into a queued SaisirPortChamp, which writes a valid entry through
 * the publication service.
 */
#include "RelaisIhm/ParametresConnexion/FicheParametresConnexion.h"

#include "RelaisIhm/ParametresConnexion/AdressesLocales.h"
#include "RelaisIhm/VerificationMDP/Placement.h"

#include "Ihm/Bandeaux/SkinPanelTitre.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/Cases/CustomCBRB.h"
#include "Ihm/ControlesSkin/SkinListBox.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Dessin/ValeurInactiveLisible.h"
#include "Ihm/Editeurs/SaisiePort.h"
#include "Ihm/Etiquettes/Label.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Groupes/GroupBox.h"
#include "Ihm/PanneauxSkin/SkinPanel.h"

#include "Objets/Services/BoitesMessage.h"
#include "Cadre/Application/Signalement.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

ORVO_CHAINE_RESSOURCE(FicheParametresConnexion, Titre, u"Paramètres de connexion")
ORVO_CHAINE_RESSOURCE(FicheParametresConnexion, Message,
                      u"La modification des paramètres de connexion nécessite l'arrêt du razide.")
ORVO_CHAINE_RESSOURCE(FicheParametresConnexion, Reinitialiser, u"Réinitialiser les paramètres")
ORVO_CHAINE_RESSOURCE(FicheParametresConnexion, PortUdp, u"Port d'écoute UDP du razide :")
ORVO_CHAINE_RESSOURCE(FicheParametresConnexion, CommentaireUdp,
                      u"A saisir dans le client pour une recherche automatique des razide accessibles.")
ORVO_CHAINE_RESSOURCE(FicheParametresConnexion, PortTcp, u"Port d'écoute TCP du razide :")
ORVO_CHAINE_RESSOURCE(FicheParametresConnexion, CommentaireTcp,
                      u"A saisir dans le client pour une connexion directe au razide (réseau EOLE ou connexion à "
                      u"l'extérieur de l'établissement).")
ORVO_CHAINE_RESSOURCE(FicheParametresConnexion, AdresseIP, u"Adresse IP :")
ORVO_CHAINE_RESSOURCE(FicheParametresConnexion, AdressesIP, u"Adresses IP :")
ORVO_CHAINE_RESSOURCE(FicheParametresConnexion, LibellePortTCP, u"Port TCP :")
ORVO_CHAINE_RESSOURCE(FicheParametresConnexion, Options, u"Options")
ORVO_CHAINE_RESSOURCE(FicheParametresConnexion, ChargerBase, u"Charger automatiquement la dernière base lue")
ORVO_CHAINE_RESSOURCE(FicheParametresConnexion, SauvegardeImpossible,
                      u"Les paramètres de connexion n'ont pas pu être enregistrés.")

namespace {

constexpr int kHauteurTitreFiche = 26;
constexpr int kHauteurHautFiche = 45;
constexpr int kMargeFiche = 10;
constexpr int kLargeurDefautFiche = 190;
constexpr int kHauteurBoutonFiche = 25;
constexpr int kHauteurGroupeUdpFiche = 84;
constexpr int kHauteurGroupeTcpFiche = 148;
constexpr QSize kTailleChampFiche{80, 21};
constexpr TColor kRougeFiche = 0x000000E3;  // readable on the panel's lightest shade

// Sizes the label to its text at creation. A caller that sets new text later must call adjustSize
// again, as Initialiser does.
QLabel* EtiquetteFiche(QWidget* parent, const QString& texte = {}) {
    auto* etiquette = new THvLabel(parent);
    etiquette->setText(texte);
    etiquette->adjustSize();
    return etiquette;
}

// The port field: the port's text in a sunken white box, clicked to edit.
// Disabled while the relay is in service, it then shows the port listened
// on: its text stays as readable as when it can be edited.
THvLabel* ChampPortFiche(QWidget* parent) {
    auto* champ = new THvLabel(parent);
    champ->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    champ->setAutoFillBackground(true);
    QPalette palette = champ->palette();
    palette.setColor(QPalette::Window, Qt::white);
    champ->setPalette(palette);
    GarderValeurLisibleInactive(*champ);
    champ->Marges().SetLeft(4);
    champ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    champ->resize(kTailleChampFiche);
    champ->setCursor(Qt::IBeamCursor);
    return champ;
}

// Where a group box's children start.
QPoint InterieurFiche(const QWidget& groupe) { return groupe.contentsRect().topLeft(); }

}  // namespace

// The initialisers run in the class's declaration order. FHaut and the group boxes are declared
// before the widgets parented to them, so each parent exists when its child is built.
TFicheParametresConnexion::TFicheParametresConnexion(QWidget* parent, const TContextePanneau& contexte)
    : THvSkinFrame(parent, contexte.Skin),
      FServeur(contexte.Serveur),
      FPublication(GetAdministrationGestionPublication()),
      FTitre(new THvSkinPanelTitre(this)),
      FHaut(new THvSkinPanel(this)),
      FMessage(EtiquetteFiche(FHaut)),
      FDefaut(new THvbsSkinButton(FHaut)),
      FGroupeUdp(new THvSkinGroupBox(this)),
      FGroupeTcp(new THvSkinGroupBox(this)),
      FPortUdp(EtiquetteFiche(FGroupeUdp)),
      FCommentaireUdp(EtiquetteFiche(FGroupeUdp)),
      FPortTcp(EtiquetteFiche(FGroupeTcp)),
      FCommentaireTcp(EtiquetteFiche(FGroupeTcp)),
      FChamps{ChampPortFiche(FGroupeUdp), ChampPortFiche(FGroupeTcp)},
      FAdresseIP(EtiquetteFiche(FGroupeTcp)),
      FAdresses(new THvbsSkinListBox(FGroupeTcp)),
      FLibellePortTCP(EtiquetteFiche(FGroupeTcp)),
      FValeurPortTCP(EtiquetteFiche(FGroupeTcp)),
      FOptions(new THvSkinGroupBox(this)),
      FChargerBase(new THvSkinCheckBox(FOptions)) {
    // Presses and releases on both port fields reach eventFilter, which turns a click into an
    // input.
    for (THvLabel* champ : FChamps) champ->installEventFilter(this);
    FDefaut->resize(kLargeurDefautFiche, kHauteurBoutonFiche);
    FDefaut->SetCharteGraphique(false);
    FDefaut->OnClick = [this] {
        // Back to the relay's first ports; a failure leaves them as they are.
        try {
            if (FPublication) FPublication->ReinitialiserPorts();
        } catch (const std::exception&) {
        }
        // Runs whether the reset succeeded or not, so the fields show the ports the service now
        // holds.
        Actualiser();
    };
    FAdresses->setSelectionMode(QAbstractItemView::SingleSelection);
    // With single selection, a click copies the clicked address's text to the clipboard. A click
    // that leaves the item unselected copies nothing.
    QObject::connect(FAdresses, &QListWidget::itemClicked, this, [](QListWidgetItem* item) {
        if (item && item->isSelected()) QGuiApplication::clipboard()->setText(item->text());
    });
    FChargerBase->OnClick = [this](QWidget*) { SansException([this] { ChangerChargementAutomatique(); }); };
    FCommentaireTcp->setWordWrap(true);
    FCommentaireUdp->setWordWrap(true);
    // Height 26 + 45 + 84 + 148 + 3 × 10 = 333. The options group is not counted, since
    // Initialiser hides it.
    resize(560, kHauteurTitreFiche + kHauteurHautFiche + kHauteurGroupeUdpFiche + kHauteurGroupeTcpFiche + 3 * kMargeFiche);
    Initialiser();
    Loaded();
}

void TFicheParametresConnexion::Initialiser() {
    FTitre->SetCaption(QStringLiteral(" ") + FicheParametresConnexion_RS_Titre.Texte());
    FMessage->setText(FicheParametresConnexion_RS_Message.Texte());
    FMessage->setWordWrap(true);
    FDefaut->SetCaption(FicheParametresConnexion_RS_Reinitialiser.Texte());
    FPortUdp->setText(FicheParametresConnexion_RS_PortUdp.Texte());
    FPortUdp->adjustSize();
    FCommentaireUdp->setText(FicheParametresConnexion_RS_CommentaireUdp.Texte());
    FPortTcp->setText(FicheParametresConnexion_RS_PortTcp.Texte());
    FPortTcp->adjustSize();
    FCommentaireTcp->setText(FicheParametresConnexion_RS_CommentaireTcp.Texte());
    FLibellePortTCP->setText(FicheParametresConnexion_RS_LibellePortTCP.Texte());
    FLibellePortTCP->adjustSize();
    FOptions->SetCaption(FicheParametresConnexion_RS_Options.Texte());
    FChargerBase->SetCaption(FicheParametresConnexion_RS_ChargerBase.Texte());

    const TSourceAdressesLocales& source = SourceAdressesLocales();
    // An empty source function gives no address instead of being called.
    const QStringList adresses = source ? source() : QStringList();
    // The singular caption is used for 0 or 1 address, the plural from 2 on.
    FAdresseIP->setText(adresses.size() < 2 ? FicheParametresConnexion_RS_AdresseIP.Texte()
                                            : FicheParametresConnexion_RS_AdressesIP.Texte());
    FAdresseIP->adjustSize();
    FAdresses->clear();
    FAdresses->addItems(adresses);
    // Without a publication service, the TCP value stays empty.
    FValeurPortTCP->setText(FPublication ? FPublication->GetPortTCP() : QString());

    // Once hidden, the group also stops Actualiser from syncing the checkbox.
    FOptions->hide();
    QPalette palette = FMessage->palette();
    palette.setColor(QPalette::WindowText, CouleurQt(kRougeFiche));
    FMessage->setPalette(palette);
    Disposer();
    Actualiser();
}

void TFicheParametresConnexion::Disposer() {
    const int largeur = width();
    FTitre->setGeometry(0, 0, largeur, kHauteurTitreFiche);
    FHaut->setGeometry(0, kHauteurTitreFiche, largeur, kHauteurHautFiche);
    FDefaut->move(0, kMargeFiche);
    // The button is first placed at the top, then aligned to the right edge; its x then bounds the
    // message's width.
    AlignerBoutonADroite(*FDefaut, nullptr, kMargeFiche);
    // The message keeps left of the button, on two lines when it must.
    const int largeurMessage = std::max(0, FDefaut->x() - 2 * kMargeFiche);
    FMessage->setGeometry(kMargeFiche, 0, largeurMessage, kHauteurHautFiche);

    const int largeurGroupe = largeur - 2 * kMargeFiche;
    // A QRect's bottom() is inclusive, hence the + 1. For example, FHaut spans y 26 to 70, so the
    // UDP group starts at 70 + 1 + 10 = 81.
    FGroupeUdp->setGeometry(kMargeFiche, FHaut->geometry().bottom() + 1 + kMargeFiche, largeurGroupe, kHauteurGroupeUdpFiche);
    FGroupeTcp->setGeometry(kMargeFiche, FGroupeUdp->geometry().bottom() + 1 + kMargeFiche, largeurGroupe, kHauteurGroupeTcpFiche);
    FOptions->setGeometry(kMargeFiche, FGroupeTcp->geometry().bottom() + 1 + kMargeFiche, largeurGroupe, 50);
    FChargerBase->move(InterieurFiche(*FOptions) + QPoint(kMargeFiche, 4));

    // Lays out one group's row. The field is centred vertically on its caption and placed right of
    // it. The comment goes below, wrapped to the group's inner width, with its height taken from
    // heightForWidth for that width.
    const auto ligne = [&](QWidget& groupe, QLabel& libelle, THvLabel& champ, QLabel& commentaire) {
        const QPoint o = InterieurFiche(groupe);
        libelle.move(o + QPoint(kMargeFiche, 8));
        // An x of 0 is only temporary; PlacerADroiteDe sets it. A caption 17 high and a field 21
        // high give a vertical offset of (17 − 21) / 2 = −2.
        champ.move(0, o.y() + 8 + (libelle.height() - champ.height()) / 2);
        PlacerADroiteDe(champ, &libelle, 4);
        commentaire.setGeometry(o.x() + kMargeFiche, champ.geometry().bottom() + 8, groupe.contentsRect().width() - 2 * kMargeFiche,
                                commentaire.heightForWidth(groupe.contentsRect().width() - 2 * kMargeFiche));
    };
    ligne(*FGroupeUdp, *FPortUdp, *FChamps[kChampUdp], *FCommentaireUdp);
    ligne(*FGroupeTcp, *FPortTcp, *FChamps[kChampTcp], *FCommentaireTcp);
    // The address row starts 10 pixels below the TCP comment, whose height depends on its wrapped
    // text.
    const int haut = FCommentaireTcp->geometry().bottom() + 10;
    FAdresseIP->move(InterieurFiche(*FGroupeTcp).x() + kMargeFiche, haut);
    FAdresses->setGeometry(0, haut, 130, 50);
    PlacerADroiteDe(*FAdresses, FAdresseIP, 4);
    // The TCP port caption sits 30 pixels right of the list's right edge.
    FLibellePortTCP->move(FAdresses->geometry().right() + 1 + 3 * kMargeFiche, haut);
    FValeurPortTCP->move(0, haut);
    PlacerADroiteDe(*FValeurPortTCP, FLibellePortTCP, 4);
}

void TFicheParametresConnexion::Actualiser() {
    // A missing server view counts as stopped.
    const bool actif = FServeur && FServeur->EstActif();
    if (FPublication) {
        // The checkbox is synced only when the options group is visible; Initialiser hides that
        // group, so this step is normally skipped.
        if (FOptions->isVisible()) FChargerBase->SetChecked(FPublication->GetChargementAutomatique());
        // In service, the ports listened on (the system's choice for a "0");
        // stopped, the settings.
        const QString udp = actif ? FServeur->PortUdpEnService() : QString();
        const QString tcp = actif ? FServeur->PortTcpEnService() : QString();
        // An empty in-service port falls back to the setting, even while the relay runs.
        FChamps[kChampUdp]->setText(udp.isEmpty() ? FPublication->GetPortUDP() : udp);
        FChamps[kChampTcp]->setText(tcp.isEmpty() ? FPublication->GetPortTCP() : tcp);
        // Mirrors the TCP field and is resized, because the port's text length can change.
        FValeurPortTCP->setText(FChamps[kChampTcp]->text());
        FValeurPortTCP->adjustSize();
    }
    // Fields and reset are enabled only while the relay is stopped. The message shows only while
    // it runs.
    for (THvLabel* champ : FChamps) champ->setEnabled(!actif);
    FDefaut->setEnabled(!actif);
    FMessage->setVisible(actif);
}

void TFicheParametresConnexion::AvantLiberation() {
    if (!FPublication) return;
    // std exceptions pass their message to the journal, and any other exception journals an empty
    // detail. Nothing propagates out of this method.
    try {
        FPublication->SauverParametresConnexion();
    } catch (const std::exception& e) {
        JournaliserEchec(FicheParametresConnexion_RS_SauvegardeImpossible.Texte(), QString::fromUtf8(e.what()));
    } catch (...) {
        JournaliserEchec(FicheParametresConnexion_RS_SauvegardeImpossible.Texte(), {});
    }
}

void TFicheParametresConnexion::SaisirPortChamp(int tag) {
    // Other tags are ignored, which also keeps the FChamps index in range.
    if (tag != kChampUdp && tag != kChampTcp) return;
    THvLabel& champ = *FChamps[tag];
    // A disabled field, which means the relay runs, or a missing service starts no input.
    if (!champ.isEnabled() || !FPublication) return;
    QString port = champ.text();
    TypeToucheDeValidation touche = tvAucune;
    // The guard becomes null if the panel is destroyed during SaisirPort, so nothing below touches
    // its members then.
    const QPointer<TFicheParametresConnexion> garde(this);
    // "0", which the settings may hold, lets the system choose the port.
    const bool valide = SaisirPort(port, tag == kChampTcp ? kProtocolePortTcp : kProtocolePortUdp, champ,
                                   champ.contentsRect(), touche, true, {nullptr, true});
    if (!garde) return;
    // An invalid or cancelled input writes nothing; Actualiser still sets the field from the
    // service again.
    if (valide) {
        if (tag == kChampTcp)
            FPublication->SetPortTCP(port);
        else
            FPublication->SetPortUDP(port);
        champ.setText(port);
    }
    Actualiser();
}

void TFicheParametresConnexion::ChangerChargementAutomatique() {
    try {
        // A failure is shown in a message box instead of propagating. Actualiser then runs in
        // either case.
        if (FPublication) FPublication->SetChargementAutomatique(FChargerBase->Checked());
    } catch (const std::exception& e) {
        AfficherMessage(QString::fromUtf8(e.what()), QString(), BM_Information, kBoutonFermer);
    }
    Actualiser();
}

bool TFicheParametresConnexion::eventFilter(QObject* objet, QEvent* evenement) {
    // Maps the watched object to its tag; any other object gets −1 and goes straight to the base
    // filter.
    const int tag = objet == FChamps[kChampUdp] ? kChampUdp : objet == FChamps[kChampTcp] ? kChampTcp : -1;
    if (tag >= 0) {
        // A press while an input runs ends it, cancelled, and does nothing else.
        if (evenement->type() == QEvent::MouseButtonPress && TerminerSaisieEnCours(true)) return true;
        // Only a release starts an input, and only with the left button inside the field's
        // rectangle: a release dragged outside does nothing.
        const auto* souris = evenement->type() == QEvent::MouseButtonRelease ? static_cast<QMouseEvent*>(evenement)
                                                                             : nullptr;
        if (souris && souris->button() == Qt::LeftButton &&
            FChamps[tag]->rect().contains(souris->position().toPoint())) {
            // The input runs once the click is over, not inside its delivery.
            QMetaObject::invokeMethod(
                this, [this, tag] { SansException([&] { SaisirPortChamp(tag); }); }, Qt::QueuedConnection);
            // The release is consumed, so the field itself never receives it.
            return true;
        }
    }
    return THvSkinFrame::eventFilter(objet, evenement);
}

void TFicheParametresConnexion::resizeEvent(QResizeEvent* evenement) {
    THvSkinFrame::resizeEvent(evenement);
    // All the geometry depends on the width, so every resize lays the panel out again.
    Disposer();
}
