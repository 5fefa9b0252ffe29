/*
 * Builds the out-of-school frame: a bold comment label, then for each of the two establishments a
 * title, address, TCP port and description edits and a "Se connecter" button, all placed at fixed
 * offsets. Remplir copies each establishment's entry from the known-server list into its edits.
 * The event filter on every edit writes both entries back when an edit loses focus, and asks the
 * client manager to save the parameters. Connecter hands the typed address and port to
 * ConnecterAuServeur.
 */
#include "RelaisIhm/CadresConnexion/FrameParamConnexionHorsEtab.h"

#include "RelaisIhm/CadresConnexion/ConnexionServeur.h"

#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/ControlesSkin/SkinEdit.h"
#include "Ihm/Etiquettes/Label.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Relais/Interfaces/VueClient.h"
#include "Relais/ServeursIP/ServeursIP.h"

#include <QEvent>

namespace {

// Pixel sizes of the fixed layout; the three edits sit side by side with 12 pixels between them.
constexpr int kMargeHorsEtab = 16;
constexpr int kHauteurEditHorsEtab = 17;
constexpr int kLargeurAdresseHorsEtab = 260;
constexpr int kLargeurPortHorsEtab = 90;
constexpr int kLargeurDescriptionHorsEtab = 300;

// The label is moved before adjustSize, so its size follows the caption; gras bolds a copy of its
// font.
THvLabel* LibelleHorsEtab(QWidget* parent, const QString& texte, int x, int y, bool gras = false) {
    auto* libelle = new THvLabel(parent);
    libelle->SetCaption(texte);
    if (gras) {
        QFont police = libelle->font();
        police.setBold(true);
        libelle->setFont(police);
    }
    libelle->move(x, y);
    libelle->adjustSize();
    return libelle;
}

}  // namespace

// The controls must exist before Remplir writes into them.
TFrameParamConnexionHorsEtab::TFrameParamConnexionHorsEtab(QWidget* parent, IEcranConnexion&) : THvSkinFrame(parent) {
    Construire();
    Remplir();
    Loaded();
}

void TFrameParamConnexionHorsEtab::Construire() {
    FCommentaire = LibelleHorsEtab(this, QString(), kMargeHorsEtab, kMargeHorsEtab, true);
    const QString titres[] = {CadreHorsEtablissement_RS_Premier.Texte(), CadreHorsEtablissement_RS_Deuxieme.Texte()};
    // Each block is 110 below the previous one: the titles sit at 46 and 156 and the first edits
    // at 88. Each button is right-aligned under the description edit, whose left is 16 + 260 + 12
    // + 90 + 12 = 390, so the button starts at 390 + 300 - 130 = 560.
    for (int n = 1; n <= 2; ++n) {
        TEtablissement& e = FEtablissements[size_t(n - 1)];
        const int haut = kMargeHorsEtab + 30 + (n - 1) * 110;
        e.Titre = LibelleHorsEtab(this, titres[n - 1], kMargeHorsEtab, haut, true);
        const int y = haut + 24;
        int x = kMargeHorsEtab;
        LibelleHorsEtab(this, CadreHorsEtablissement_RS_Adresse.Texte(), x, y);
        e.EditAdresseIP = new THvbsSkinEdit(this);
        e.EditAdresseIP->setGeometry(x, y + 18, kLargeurAdresseHorsEtab, kHauteurEditHorsEtab);
        // The maximum lengths are the capacities of the short-string types the entry's fields come
        // from.
        e.EditAdresseIP->setMaxLength(TypeChaineCourte60::Capacite);
        x += kLargeurAdresseHorsEtab + 12;
        LibelleHorsEtab(this, CadreHorsEtablissement_RS_PortTcp.Texte(), x, y);
        e.EditPortTCP = new THvbsSkinEdit(this);
        e.EditPortTCP->setGeometry(x, y + 18, kLargeurPortHorsEtab, kHauteurEditHorsEtab);
        e.EditPortTCP->setMaxLength(TypeChaineCourte32::Capacite);
        x += kLargeurPortHorsEtab + 12;
        LibelleHorsEtab(this, CadreHorsEtablissement_RS_Description.Texte(), x, y);
        e.EditDescription = new THvbsSkinEdit(this);
        e.EditDescription->setGeometry(x, y + 18, kLargeurDescriptionHorsEtab, kHauteurEditHorsEtab);
        e.EditDescription->setMaxLength(TypeChaineCourte50::Capacite);
        e.ButtonConnecter = new THvbsSkinButton(this);
        e.ButtonConnecter->SetCaption(CadreHorsEtablissement_RS_SeConnecter.Texte());
        e.ButtonConnecter->setGeometry(x + kLargeurDescriptionHorsEtab - 130, y + 44, 130, 25);
        // n is captured by value, so each button connects its own establishment.
        e.ButtonConnecter->OnClick = [this, n] { SansException([this, n] { Connecter(n); }); };
        for (QWidget* edit : {static_cast<QWidget*>(e.EditAdresseIP), static_cast<QWidget*>(e.EditPortTCP),
                              static_cast<QWidget*>(e.EditDescription)})
            edit->installEventFilter(this);
    }
}

// An establishment with no stored entry keeps a default TypeServeursIP, and its edits show that
// default's fields. A successful search leaves the found entry as the list's current one, which is
// then read.
void TFrameParamConnexionHorsEtab::Remplir() {
    FCommentaire->SetCaption(CadreHorsEtablissement_RS_Commentaire.Texte());
    FCommentaire->adjustSize();
    setEnabled(true);
    TXiServeursIP& serveurs = TSingletonServeursIP::Liste();
    for (int n = 1; n <= 2; ++n) {
        TEtablissement& e = FEtablissements[size_t(n - 1)];
        TypeServeursIP entree;
        if (serveurs.ChercherEtablissement(quint32(n))) entree = serveurs.Donnees(serveurs.Courant());
        e.EditAdresseIP->setText(entree.NomMachine);
        e.EditPortTCP->setText(entree.NomPort);
        e.EditDescription->setText(entree.Designation);
    }
    ActualiserBoutons();
}

void TFrameParamConnexionHorsEtab::ActualiserBoutons() {
    // A button is enabled only while its address edit is non-empty; the port may be empty.
    for (TEtablissement& e : FEtablissements) e.ButtonConnecter->setEnabled(!e.EditAdresseIP->text().isEmpty());
}

// Both establishments are written every time, whichever edit changed, as out-of-school entries
// numbered 1 and 2. Without a client manager the list is updated but not saved.
void TFrameParamConnexionHorsEtab::EnregistrerEtablissements() {
    TXiServeursIP& serveurs = TSingletonServeursIP::Liste();
    for (int n = 1; n <= 2; ++n) {
        const TEtablissement& e = FEtablissements[size_t(n - 1)];
        TypeServeursIP entree;
        entree.HorsEtablissement = true;
        entree.NumeroEtablissement = quint32(n);
        entree.NomMachine = e.EditAdresseIP->text();
        entree.NomPort = e.EditPortTCP->text();
        entree.Designation = e.EditDescription->text();
        serveurs.EnregistrerEtablissement(quint32(n), entree);
    }
    if (FGestionClient) FGestionClient->SauverParametres();
}

void TFrameParamConnexionHorsEtab::Connecter(int numero) {
    // Etablissement indexes numero - 1, so numero must be 1 or 2.
    const TEtablissement& e = Etablissement(numero);
    ConnecterAuServeur(e.EditAdresseIP->text(), e.EditPortTCP->text(), std::nullopt);
}

// The event is always passed on to the base filter and never consumed. Leaving the address edit
// also refreshes the buttons.
bool TFrameParamConnexionHorsEtab::eventFilter(QObject* objet, QEvent* evenement) {
    const QEvent::Type type = evenement->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        for (TEtablissement& e : FEtablissements) {
            if (objet == e.EditAdresseIP && type == QEvent::FocusOut) {
                SansException([this] {
                    EnregistrerEtablissements();
                    ActualiserBoutons();
                });
            } else if (objet == e.EditDescription && type == QEvent::FocusOut) {
                SansException([this] { EnregistrerEtablissements(); });
            } else if (objet == e.EditPortTCP && type == QEvent::FocusOut) {
                SansException([this] { EnregistrerEtablissements(); });
            } else if (objet == e.EditPortTCP && e.EditPortTCP->text().isEmpty()) {
                SansException([this, &e] {
                    if (IVueClientRazide* vue = FGestionClient ? FGestionClient->GetVue() : nullptr)
                        e.EditPortTCP->setText(vue->PortTcpServeur());
                    EnregistrerEtablissements();
                });
            }
        }
    }
    return THvSkinFrame::eventFilter(objet, evenement);
}
