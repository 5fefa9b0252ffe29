/*
 * Shows the visible nodes of one collection as a row of tab widgets, kept in FOnglets in model
 * order and owned by this control. SetCollection deletes every tab and rebuilds the row.
 * MettreAJour keeps the tabs whose nodes are still visible and replaces the rest. Disposer lays
 * out the tabs and chooses between full and short captions. Activation calls the page handler and
 * repaints. Before tabs are deleted, the shared TUTabTimer is stopped, because it may be following
 * one of them.
 */
#include "Ihm/Onglets/ControleCollectionAffichage.h"

#include "Ihm/Affichages/CollectionAffichage.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Onglets/GraphicTab.h"
#include "Ihm/Onglets/UTabTimer.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

THvControleCollectionAffichage::THvControleCollectionAffichage(QWidget* parent) : QWidget(parent) {
    setFont(PolicePoints(QStringLiteral("Arial"), 9));
    InitialiserCouleursPolices();
    SetHauteurOnglet(20);
}

THvControleCollectionAffichage::~THvControleCollectionAffichage() {
    // The shared timer is stopped only when it follows a tab of this control; timers following
    // other controls' tabs are left running.
    if (TUTabTimer* minuteur = TUTabTimer::SiCree(); minuteur && minuteur->Onglet() &&
                                                     &minuteur->Onglet()->Controle() == this)
        minuteur->Arreter();
}

void THvControleCollectionAffichage::InitialiserCouleursPolices() {
    // The selection and disabled fonts are bold copies of the widget font. changeEvent rebuilds
    // them when that font changes.
    FPoliceSelection = font();
    FPoliceSelection.setBold(true);
    FPoliceDesactivee = FPoliceSelection;
    FPoliceSurvol = font();
    FPoliceSurvol.setBold(true);
    CouleurPolice = Qt::black;
    CouleurPoliceSelection = Qt::black;
    CouleurPoliceDesactivee = QColor(128, 128, 128);
    CouleurPoliceSurvol = Qt::white;
}

void THvControleCollectionAffichage::SetHauteurOnglet(int hauteur) {
    FHauteurOnglet = hauteur;
    // For example, a tab height of 20 plus the base SurHauteur of 3 gives a fixed height of 23.
    // During this base constructor, the virtual call resolves to the base SurHauteur, so derived
    // classes set the height again.
    setFixedHeight(hauteur + SurHauteur());
    Disposer();
}

TGraphicTab* THvControleCollectionAffichage::OngletDe(const TObjetAffichage* objet) const {
    // Linear search by node identity; it returns nullptr for a node that has no tab, such as a
    // hidden one.
    const auto it = std::find_if(FOnglets.begin(), FOnglets.end(), [&](TGraphicTab* o) { return &o->Objet() == objet; });
    return it == FOnglets.end() ? nullptr : *it;
}

TGraphicTab* THvControleCollectionAffichage::OngletCourant() const {
    return FCollection ? OngletDe(FCollection->ObjetAffichageCourant()) : nullptr;
}

TGraphicTab* THvControleCollectionAffichage::CreerOnglet(TObjetAffichage& objet) { return new TGraphicTab(*this, objet); }

void THvControleCollectionAffichage::ViderOnglets() {
    std::vector<TGraphicTab*> onglets;
    // Swapping first means that FOnglets is already empty while each tab's destructor runs.
    onglets.swap(FOnglets);
    for (TGraphicTab* onglet : onglets) delete onglet;
}

void THvControleCollectionAffichage::SetCollection(TCollectionAffichage* collection) {
    // The timer may be following a tab that is about to be deleted.
    if (TUTabTimer* minuteur = TUTabTimer::SiCree()) minuteur->Arreter();
    ViderOnglets();
    FCollection = collection;
    if (collection) {
        // Walking backwards while inserting at the front leaves the tabs in model order. For
        // example, nodes 0, 1 and 2 with node 1 hidden give the tabs [0, 2].
        for (int i = collection->Nombre() - 1; i >= 0; --i) {
            TObjetAffichage* objet = collection->Objet(i);
            if (objet->Visible()) FOnglets.insert(FOnglets.begin(), CreerOnglet(*objet));
        }
        const TObjetAffichage* courant = collection->ObjetAffichageCourant();
        // Only while enabled: a missing, hidden or inactive current node is replaced by the last
        // tab's node.
        if (isEnabled() && !FOnglets.empty() && (!courant || !courant->Visible() || !courant->Actif()))
            collection->SetObjetAffichageCourant(&FOnglets.back()->Objet());
    }
    Disposer();
    // Tabs are shown only after Disposer has given them their geometry.
    for (TGraphicTab* onglet : FOnglets) onglet->show();
    // A disabled control activates nothing. Here the activation runs as immediate.
    if (TGraphicTab* courant = OngletCourant(); courant && isEnabled()) Activation(*courant, true);
    update();
}

void THvControleCollectionAffichage::MettreAJour(bool garderStructure) {
    if (!FCollection) return;
    if (!garderStructure) {
        std::vector<TGraphicTab*> onglets;
        for (int i = 0; i < FCollection->Nombre(); ++i) {
            TObjetAffichage* objet = FCollection->Objet(i);
            if (!objet->Visible()) continue;
            TGraphicTab* onglet = OngletDe(objet);
            // A reused tab is taken out of FOnglets, so the tabs left there are exactly the ones
            // no visible node claims.
            if (onglet)
                FOnglets.erase(std::find(FOnglets.begin(), FOnglets.end(), onglet));
            else
                onglet = CreerOnglet(*objet);
            // Reused tabs follow any change of the node's active state.
            onglet->setEnabled(objet->Actif());
            onglets.push_back(onglet);
        }
        // What is left showed nodes that went or were hidden.
        ViderOnglets();
        FOnglets = std::move(onglets);
        for (TGraphicTab* onglet : FOnglets) onglet->show();
    }
    Disposer();
    // Unlike SetCollection, this activation is not immediate.
    if (TGraphicTab* courant = OngletCourant()) Activation(*courant, false);
    update();
}

bool THvControleCollectionAffichage::RequeteActivation(TGraphicTab& onglet) {
    // With no handler, every activation is accepted.
    if (!OnQueryPageActivate) return true;
    bool accepter = true;
    bool repondu = false;
    SansException([&] {
        OnQueryPageActivate(this, onglet.Objet(), accepter);
        repondu = true;
    });
    // If the handler does not return normally, repondu stays false and the activation is refused.
    return repondu && accepter;
}

void THvControleCollectionAffichage::Activation(TGraphicTab& onglet, bool /*immediat*/) {
    if (OnPageActivate) SansException([&] { OnPageActivate(this, onglet.Objet()); });
    for (TGraphicTab* o : FOnglets) o->update();
}

void THvControleCollectionAffichage::Disposer() {
    // The total is an 8 px margin plus each tab's width, less the overlap for every tab after the
    // first. For example, three 60 px tabs with an overlap of 5 give 8 + 60 + 55 + 55 = 178.
    const auto largeurTotale = [this](int mode) {
        int total = 8;
        for (size_t i = 0; i < FOnglets.size(); ++i) total += FOnglets[i]->Largeur(mode) - (i > 0 ? Chevauchement : 0);
        return total;
    };
    // Full captions are used only when their total is strictly narrower than the control.
    const int mode = largeurTotale(0) < width() ? 0 : 1;
    const bool changement = mode != FModeLibelle;
    FModeLibelle = mode;
    // With right alignment, the row starts so that it ends at the control's right edge.
    int x = Alignement == TLeftRight::Left ? 8 : width() - largeurTotale(mode);
    for (TGraphicTab* onglet : FOnglets) {
        const int largeur = onglet->Largeur(mode);
        onglet->Dimensionner(x, largeur);
        x += largeur - Chevauchement;
    }
    // The buttons and other dependants are placed again only when the caption mode switches.
    if (changement) PlacerAffichages(true);
    OrdonnerOnglets();
}

void THvControleCollectionAffichage::OrdonnerOnglets() {
    for (TGraphicTab* onglet : FOnglets) onglet->raise();
    // The current tab is raised last, so it lies over the neighbours it overlaps.
    if (TGraphicTab* courant = OngletCourant()) courant->raise();
}

void THvControleCollectionAffichage::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.fillRect(rect(), CouleurQt(Couleur));
}

void THvControleCollectionAffichage::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    // A new width can switch the caption mode.
    Disposer();
}

void THvControleCollectionAffichage::changeEvent(QEvent* evenement) {
    QWidget::changeEvent(evenement);
    if (evenement->type() == QEvent::FontChange) {
        InitialiserCouleursPolices();
        Disposer();
    } else if (evenement->type() == QEvent::EnabledChange && FCollection) {
        // A disabled control has no current node; enabled again, it picks one.
        if (!isEnabled()) {
            // The current node is cleared, and every tab is repainted to show that.
            FCollection->SetObjetAffichageCourant(nullptr);
            for (TGraphicTab* onglet : FOnglets) onglet->update();
        } else {
            // Rebuilding the tabs lets SetCollection choose a current node again.
            SetCollection(FCollection);
        }
    }
}
