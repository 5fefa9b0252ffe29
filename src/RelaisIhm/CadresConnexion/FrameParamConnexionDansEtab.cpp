/*
 * A settings frame with two lists of data servers to connect to, a UDP port field and two buttons
 * that act on the one selected row. The upper list shows the servers the client module's view
 * reports as present, and the lower list shows the direct address entries kept in Serveurs(). The
 * frame subscribes to the view so each report of present servers refills the lists. The list
 * widgets drive drawing and editing through callbacks: before each row is drawn, a walk callback
 * sets FRangPresent or FRangDirect to that row's rank, and the draw methods read that rank. Edits
 * and deletions of direct entries go through Serveurs() and are saved at once through the client
 * module.
 */
#include "RelaisIhm/CadresConnexion/FrameParamConnexionDansEtab.h"

#include "RelaisIhm/CadresConnexion/ConnexionServeur.h"
#include "RelaisIhm/Raccourcis/Raccourci.h"

#include "Cadre/MiseAJour/MajAutomatique.h"
#include "Ihm/Activation/MonsieurFiche.h"
#include "Ihm/Bandeaux/SkinPanelTitre.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/ControlesSkin/HvbsSkinPanel.h"
#include "Ihm/Editeurs/SaisiePort.h"
#include "Ihm/Editeurs/SaisiesCellule.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Listes/TexteCellule.h"
#include "Ihm/ListesSkin/SkinListe.h"
#include "Ihm/PanneauxSkin/SkinPanel.h"
#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Objets/Outils/Horloge.h"
#include "Objets/Services/BoitesMessage.h"
#include "Plateforme/Rtl/Format.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

namespace {

// Layout sizes in pixels, shared by MiseEnPage, the buttons and the banners.
constexpr int kHauteurBandeauDansEtab = 25;
constexpr int kHauteurBoutonDansEtab = 25;
constexpr int kLargeurBoutonDansEtab = 130;
constexpr int kLargeurPortUdpDansEtab = 80;
constexpr int kEcartDansEtab = 5;

// Cells of the lists: the background, then the text inside a margin.
void TexteCelluleConnexion(TCanevasListe& canevas, const QRect& rectangle, const QString& texte, quint32 alignement) {
    // The whole cell is filled first, so an empty text still paints the background.
    canevas.Remplir(rectangle);
    // 3 pixels of margin on each side. Vertical centring and a single line are always added to the
    // caller's horizontal alignment.
    DessinerTexte(canevas, rectangle.adjusted(3, 0, -3, 0), texte, alignement | DT_VCENTER | DT_SINGLELINE);
}

// The titles in bold.
TZeBDrawCellProc TitreColonneConnexion(const QString& titre) {
    // The title is captured by value, so the closure stays valid after ConstruireColonnes returns.
    return [titre](TZeBStringList* liste, qint32, qint32, QRect& rectangle, TListZeBDrawState) {
        TCanevasListe& canevas = *liste->Canvas();
        canevas.Police.setBold(true);
        TexteCelluleConnexion(canevas, rectangle, titre, DT_CENTER);
    };
}

THvbsSkinButton* BoutonCadreConnexion(QWidget* parent, const QString& libelle, std::function<void()> clic) {
    auto* bouton = new THvbsSkinButton(parent);
    bouton->SetCaption(libelle);
    bouton->resize(kLargeurBoutonDansEtab, kHauteurBoutonDansEtab);
    // The click is moved into the handler and run through SansException rather than called
    // directly.
    bouton->OnClick = [clic = std::move(clic)] { SansException(clic); };
    return bouton;
}

THvSkinPanelTitre* BandeauCadreConnexion(QWidget* parent, const QString& titre) {
    auto* bandeau = new THvSkinPanelTitre(parent);
    bandeau->SetTypeTitre(EnumTypeTitre::TT_Secondaire);
    bandeau->SetCaption(titre);
    // The width of 400 is only a starting size, because MiseEnPage sets the real geometry.
    bandeau->resize(400, kHauteurBandeauDansEtab);
    return bandeau;
}

}  // namespace

// The order matters here: the widgets must exist before the port caption and columns are set, and
// the selections are cleared before the first fill. Without a client module yet, RemplirListes
// does nothing, so the rows come with a later Actualiser or view event.
TFrameParamConnexionDansEtab::TFrameParamConnexionDansEtab(QWidget* parent, IEcranConnexion& ecran)
    : THvSkinFrame(parent), FEcran(ecran) {
    Construire();
    // The menu command is shown but disabled until AppliquerRegleSelection finds exactly one
    // selected row.
    FEcran.SetCommandeConnexion(true, false);
    FSaisiePortUdp->SetCaption(FEcran.GetPortUdpServeur());
    ConstruireColonnes();
    FListeConnexions->Liste().ViderSelection();
    FListeDirectes->Liste().ViderSelection();
    RemplirListes();
    Loaded();
}

TFrameParamConnexionDansEtab::~TFrameParamConnexionDansEtab() {
    // Unsubscribes first, so a view event after destruction cannot reach the lambda that captured
    // this.
    AbonnerVue(nullptr);
    // Hides the window's command, which the constructor made visible.
    FEcran.SetCommandeConnexion(false, false);
}

void TFrameParamConnexionDansEtab::Construire() {
    FPanelPrincipal = new THvSkinPanel(this);
    // Each resize of the panel lays out the children again.
    FPanelPrincipal->OnPostResize = [this] { MiseEnPage(); };

    FBandeauUdp = BandeauCadreConnexion(FPanelPrincipal, CadreDansEtablissement_RS_TitreUdp.Texte());
    FSaisiePortUdp = new THvbsSkinPanelEdit(FBandeauUdp);
    FSaisiePortUdp->resize(kLargeurPortUdpDansEtab, 17);
    FSaisiePortUdp->setCursor(Qt::IBeamCursor);
    // eventFilter catches left presses on this field to open the port input.
    FSaisiePortUdp->installEventFilter(this);
    FBtnDefaut = BoutonCadreConnexion(FBandeauUdp, CadreDansEtablissement_RS_ReinitialiserPort.Texte(),
                                      [this] { ReinitialiserPortUdp(); });
    FBtnDefaut->resize(160, 19);

    FListeConnexions = new THvSkinListe(FPanelPrincipal);
    // Present servers can only be activated (SurModification), never created or deleted.
    FListeConnexions->SetZeBOptions(AvecModification);
    FListeConnexions->Liste().SetFixedCols(0);
    FListeConnexions->SetFixedRows(1);

    FBandeauIp = BandeauCadreConnexion(FPanelPrincipal, CadreDansEtablissement_RS_TitreIp.Texte());
    // The help button opens the help page for the network settings.
    FBandeauIp->SetBoutonAide(true);
    FBandeauIp->OnAideClick = [](QWidget*) {
        SansException([] {
            if (const Ref<IMonsieurFiche> aide = GetMonsieurFiche())
                aide->AfficherAide(QStringLiteral("MFicheReseauEOLE"));
        });
    };

    FListeDirectes = new THvSkinListe(FPanelPrincipal);
    FListeDirectes->SetZeBOptions(AvecCreation | AvecSuppression | AvecModification);
    FListeDirectes->Liste().SetFixedCols(0);
    FListeDirectes->SetFixedRows(2);  // the titles, then the creation row
    FListeDirectes->SetLibelleCreationCourt(CadreDansEtablissement_RS_Nouveau.Texte());
    FListeDirectes->SetLibelleCreationLong(CadreDansEtablissement_RS_NouveauLong.Texte());

    FBtnConnexion = BoutonCadreConnexion(FPanelPrincipal, CadreDansEtablissement_RS_SeConnecter.Texte(),
                                         [this] { ConnecterServeurSelectionne(); });
    FBtnCreerRaccourci = BoutonCadreConnexion(FPanelPrincipal, CadreDansEtablissement_RS_CreerUnRaccourci.Texte(),
                                              [this] { CreerRaccourciSelectionne(); });

    // The row walks: the present servers by rank of the table's order, the
    // direct entries by rank of order B.
    FListeConnexions->SurSauverPointeurs = [this](QWidget*) { FSauvePresent = FRangPresent; };
    // Saving and restoring the rank lets the list walk rows for its own needs without losing the
    // rank the drawing uses.
    FListeConnexions->SurRestaurerPointeurs = [this](QWidget*) { FRangPresent = FSauvePresent; };
    FListeConnexions->SurAccederAuPremier = FListeConnexions->SurAvancer = [this](QWidget*, TListCoord c) {
        // Converts the grid row into a 1-based rank. With one fixed title row, grid row 1 gives
        // rank 1.
        FRangPresent = c.Y - FListeConnexions->Liste().FixedRows() + 1;
        return true;
    };
    // The second list is passed so that selecting in one list clears the other.
    FListeConnexions->SurSelection = [this](QWidget*) { SurSelection(*FListeConnexions, *FListeDirectes); };
    // Activating a present server (the list's modify action) connects at once.
    FListeConnexions->SurModification = [this](QWidget*) { ConnecterServeurSelectionne(); };

    FListeDirectes->SurSauverPointeurs = [this](QWidget*) { FSauveDirect = FRangDirect; };
    FListeDirectes->SurRestaurerPointeurs = [this](QWidget*) { FRangDirect = FSauveDirect; };
    FListeDirectes->SurAccederAuPremier = FListeDirectes->SurAvancer = [this](QWidget*, TListCoord c) {
        // With two fixed rows (titles and creation row), grid row 2 gives rank 1.
        FRangDirect = c.Y - FListeDirectes->Liste().FixedRows() + 1;
        return true;
    };
    FListeDirectes->SurSelection = [this](QWidget*) { SurSelection(*FListeDirectes, *FListeConnexions); };
    FListeDirectes->SurSuppression = [this](QWidget*) { SupprimerDirect(); };
    // Reports, once, whether ValiderDirect created an entry. std::exchange resets the flag so the
    // next creation starts false.
    FListeDirectes->SurTerminerCreation = [this](TZeBStringList*) { return std::exchange(FCree, false); };
    FListeDirectes->SurRequeteCreation = [this](QWidget*, TListCoord cellule) {
        DebuterCreation(cellule);
        // Always accepts the creation request after resetting the pending entry.
        return true;
    };
    FListeDirectes->SurContinuerEdition = [this](TZeBStringList* liste, TListCoord cellule,
                                                 TypeToucheDeValidation touche, TListCoord& offset) {
        // The offset chosen here tells the list which cell to edit next.
        offset = CelluleSuivanteDirecte(*liste, cellule, touche);
    };
    FListeDirectes->SurAccederInfoFantome = [this](QWidget*, qint32, qint32 ligne) {
        // Returns the designation of the row's entry, or an empty text when the rank has no entry.
        const quint32 article = ArticleDirect(ligne - FListeDirectes->Liste().FixedRows() + 1);
        return article ? Serveurs().Donnees(article).Designation.ToString() : QString();
    };
}

void TFrameParamConnexionDansEtab::ConstruireColonnes() {
    Ref<IRestaurationVisibilite> jeton;
    // The token from ViderColonnes is held until all three columns are added back, then released
    // by setting it to null.
    FListeConnexions->ViderColonnes(true, jeton);
    const QString presents[] = {CadreDansEtablissement_RS_Poste.Texte(), CadreDansEtablissement_RS_NomBase.Texte(),
                                CadreDansEtablissement_RS_Version.Texte()};
    // The widths are initial values. MiseEnPage later refits the last shown column.
    const qint32 largeursPresents[] = {162, 425, 150};
    for (int colonne = 1; colonne <= 3; ++colonne)
        FListeConnexions->AjouterColonne(
            QString::number(colonne), largeursPresents[colonne - 1], TitreColonneConnexion(presents[colonne - 1]),
            nullptr,
            [this, colonne](TZeBStringList* l, qint32, qint32, QRect& r, TListZeBDrawState) {
                DessinerPresent(*l, colonne, r);
            },
            nullptr);
    // Releases the token before the second list reuses the variable.
    jeton = nullptr;

    FListeDirectes->ViderColonnes(true, jeton);
    const QString directes[] = {CadreDansEtablissement_RS_Adresse.Texte(), CadreDansEtablissement_RS_PortTcp.Texte(),
                                CadreDansEtablissement_RS_Designation.Texte()};
    const qint32 largeursDirectes[] = {140, 97, 297};
    for (int colonne = 1; colonne <= 3; ++colonne)
        FListeDirectes->AjouterColonne(
            QString::number(colonne), largeursDirectes[colonne - 1], TitreColonneConnexion(directes[colonne - 1]),
            [this, colonne](TZeBStringList* l, qint32, qint32 ligne, QRect& r, TListZeBDrawState) {
                DessinerDirect(*l, colonne, ligne, r, true);
            },
            [this, colonne](TZeBStringList* l, qint32, qint32 ligne, QRect& r, TListZeBDrawState) {
                DessinerDirect(*l, colonne, ligne, r, false);
            },
            [this, colonne](TZeBStringList* l, qint32 col, qint32 ligne, TypeToucheDeValidation& touche, bool& suite) {
                EditerDirect(*l, colonne, col, ligne, touche, suite);
            });
    jeton = nullptr;
    // The new columns need the last shown column refitted to the list's width.
    MiseEnPage();
}

IVueClientRazide* TFrameParamConnexionDansEtab::Vue() const {
    // Without a client module there is no view, and every caller then treats the lists as empty.
    return FGestionClient ? FGestionClient->GetVue() : nullptr;
}

void TFrameParamConnexionDansEtab::SetGestionClient(IGestionClient* gestionClient) {
    FGestionClient = gestionClient;
    // Switching modules moves the subscription to the new view, or drops it when the module is
    // null.
    AbonnerVue(Vue());
}

void TFrameParamConnexionDansEtab::AbonnerVue(IVueClientRazide* vue) {
    // Subscribing the same view twice is avoided, so the same handler never runs twice for one
    // event.
    if (vue == FVueAbonnee) return;
    if (FVueAbonnee) FVueAbonnee->Desabonner(FAbonnement);
    FVueAbonnee = vue;
    // The token is reset before any new subscription, so a null view leaves no stale token for
    // Desabonner.
    FAbonnement = 0;
    if (FVueAbonnee)
        FAbonnement = FVueAbonnee->Abonner([this](TypeEvenementVueClient evenement) {
            // Only reports of present servers refill the lists; every other event is ignored.
            if (evenement == TypeEvenementVueClient::ServeursPresents) RemplirListes();
        });
}

void TFrameParamConnexionDansEtab::Actualiser() {
    RemplirListes();
    FSaisiePortUdp->SetCaption(FEcran.GetPortUdpServeur());
    ActualiserEtats();
    MiseEnPage();
}

void TFrameParamConnexionDansEtab::ActualiserEtats() {
    FSaisiePortUdp->setEnabled(true);
    FBtnDefaut->setVisible(true);
    IVueClientRazide* vue = Vue();
    // The lists and buttons stay disabled without a view, and also while the view listens instead
    // of searching.
    FPanelPrincipal->setEnabled(vue && !vue->ModeEcoute());
    // The command's state depends on the selection and on the view's search state, which may have
    // changed.
    AppliquerRegleSelection();
}

void TFrameParamConnexionDansEtab::Reconstruire() {
    ConstruireColonnes();
    Actualiser();
}

qint32 TFrameParamConnexionDansEtab::NombreDirectes() const {
    qint32 nombre = 0;
    // Only entries with HorsEtablissement false are counted; these are the rows of the direct
    // list.
    for (const TypeServeursIP& entree : Serveurs().EnOrdre())
        if (!entree.HorsEtablissement) ++nombre;
    return nombre;
}

qint32 TFrameParamConnexionDansEtab::NombrePresentsVisibles() const {
    IVueClientRazide* vue = Vue();
    // Zero without a view, so the list then shows no rows.
    return vue ? qint32(vue->ServeursPresents().size()) : 0;
}

std::optional<TServeurPresentVue> TFrameParamConnexionDansEtab::ServeurPresent(qint32 rang) const {
    IVueClientRazide* vue = Vue();
    if (!vue || rang < 1) return std::nullopt;
    // The list is taken from the view on each call, so it reflects the view's state at that
    // moment.
    const QList<TServeurPresentVue> presents = vue->ServeursPresents();
    // Ranks are 1-based: rank 1 is presents[0], and any rank past the end gives nullopt.
    if (rang > presents.size()) return std::nullopt;
    return presents[rang - 1];
}

quint32 TFrameParamConnexionDansEtab::ArticleDirect(qint32 rang) const {
    // Returns 0 for any rank outside 1..NombreDirectes(), and every caller treats 0 as "no entry".
    if (rang < 1 || rang > NombreDirectes()) return 0;
    // The rank is looked up through the FParGenre index, the same order RangDuNumero uses when a
    // row is reselected.
    return Serveurs().FParGenre->NumeroAuRang(rang);
}

void TFrameParamConnexionDansEtab::RemplirListes() {
    if (!FGestionClient) return;
    // Only the row counts are set here. Cell contents are read through the draw callbacks when the
    // lists repaint.
    FListeConnexions->SetNombreLignes(NombrePresentsVisibles(), 0, 0);
    FListeDirectes->SetNombreLignes(NombreDirectes(), 0, 0);
    AppliquerRegleSelection();
    update();
}

bool TFrameParamConnexionDansEtab::UneLigneSelectionnee() const {
    // True only when exactly one row is selected across both lists: one in each, or none at all,
    // gives false.
    return FListeConnexions->Liste().NombreLignesSelectionnees() +
               FListeDirectes->Liste().NombreLignesSelectionnees() ==
           1;
}

void TFrameParamConnexionDansEtab::AppliquerRegleSelection() {
    IVueClientRazide* vue = Vue();
    // Both buttons and the menu command follow the same rule, so they stay in step.
    const bool actif = UneLigneSelectionnee() && vue && vue->RechercheActive();
    FBtnConnexion->setEnabled(actif);
    FBtnCreerRaccourci->setEnabled(actif);
    FEcran.SetCommandeConnexion(true, actif);
}

void TFrameParamConnexionDansEtab::SurSelection(THvSkinListe& liste, THvSkinListe& autre) {
    // Both lists are cleared only when each has a selection, which keeps a single selection across
    // the two lists.
    if (liste.Liste().NombreLignesSelectionnees() > 0 && autre.Liste().NombreLignesSelectionnees() > 0) {
        autre.Liste().ViderSelection();
        // Repaints the other list so its cleared selection stops showing.
        autre.Liste().Rafraichir();
    }
    AppliquerRegleSelection();
}

void TFrameParamConnexionDansEtab::Sauver() {
    // Does nothing without a client module.
    if (FGestionClient) FGestionClient->SauverParametres();
}

// ---- the present servers

TypeCompatibiliteVersion TFrameParamConnexionDansEtab::EtatCompatibiliteVersion(const TypeVersion& serveur) {
    // Only the first four version components are compared, on both sides.
    const int comparaison =
        TypeVersion::Comparer(TypeVersion::Tronquer(serveur, 4), TypeVersion::Tronquer(VersionRelais(), 4));
    if (comparaison == 0) return CV_Identique;
    if (comparaison < 0) return CV_PlusAncienne;
    // A newer server is marked as updatable only when the executable's volume is readable and
    // automatic update is on.
    return VolumeExecutableLisible() && MajAutomatiqueActivee() ? CV_PlusRecenteMiseAJour : CV_PlusRecente;
}

TApparenceCellule TFrameParamConnexionDansEtab::ApparenceServeurPresent(const TServeurPresentVue& serveur,
                                                                        int colonne) {
    TApparenceCellule apparence;
    // A server without a base file shows its address in italics, then one "undetermined server"
    // text across columns 2 and 3.
    if (serveur.Fichier.isEmpty()) {
        apparence.Italique = true;
        apparence.Texte = colonne == 1 ? serveur.Adresse
                                       : CadreDansEtablissement_RS_ServeurIndetermine.Texte();
        apparence.FusionneeAvecSuivante = colonne == 2;
        return apparence;
    }
    switch (colonne) {
        case 1:
            // Host and TCP port, for example "pc" and 5000 give "pc : 5000".
            apparence.Texte = QStringLiteral("%1 : %2").arg(serveur.Host).arg(serveur.PortTcp);
            break;
        case 2:
            apparence.Texte = serveur.Fichier;
            break;
        default: {
            const TypeVersion& version = serveur.Version;
            apparence.Texte = TypeVersion::ToString(TypeVersion::Tronquer(version, 4));
            // Both newer states share one colour; only an identical version keeps the default
            // colour.
            switch (EtatCompatibiliteVersion(version)) {
                case CV_Identique:
                    break;
                case CV_PlusAncienne:
                    apparence.Couleur = kCouleurPlusAncienne;
                    break;
                default:
                    apparence.Couleur = kCouleurPlusRecente;
                    break;
            }
        }
    }
    return apparence;
}

void TFrameParamConnexionDansEtab::DessinerPresent(TZeBStringList& liste, int colonne, QRect& rectangle) {
    TCanevasListe& canevas = *liste.Canvas();
    const std::optional<TServeurPresentVue> serveur = ServeurPresent(FRangPresent);
    // A rank with no server left (for instance, the view's list shrank) paints only the
    // background.
    if (!serveur) {
        canevas.Remplir(rectangle);
        return;
    }
    // A server without base: columns 2 and 3 show one text across both.
    const bool suite = serveur->Fichier.isEmpty() && colonne == 3;
    // Column 3 of a merged row uses column 2's appearance, so both cells compute the same text.
    const TApparenceCellule apparence = ApparenceServeurPresent(*serveur, suite ? 2 : colonne);
    canevas.Police.setItalic(apparence.Italique);
    if (apparence.Couleur) canevas.ColorerTexte(*apparence.Couleur);
    QRect texte = rectangle;
    // The text rectangle reaches over the neighbouring column so the merged text lines up across
    // both cells.
    if (apparence.FusionneeAvecSuivante) texte.setRight(texte.right() + liste.LargeurColonne(3));
    if (suite) texte.setLeft(texte.left() - liste.LargeurColonne(2));
    canevas.Remplir(rectangle);
    QPainter& painter = canevas.Painter();
    painter.save();
    // Clipping to this cell keeps each cell painting only its own part of the shared text.
    painter.setClipRect(rectangle, Qt::IntersectClip);
    DessinerTexte(canevas, texte.adjusted(3, 0, -3, 0), apparence.Texte, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    painter.restore();
}

void TFrameParamConnexionDansEtab::ConnecterServeurSelectionne() {
    // Listening, the data server calls: the server chosen plays no part.
    if (!FEcran.ModeRecherche()) {
        LancerConnexion();
        return;
    }
    if (FGestionClient &&
        DateHeureLocale(FEcran.Horloge().Maintenant()).Valeur <= FGestionClient->GetFinSuspension().Valeur) {
        AfficherMessageAvecDelai(CadreDansEtablissement_RS_AccesSuspendu.Texte() + QStringLiteral("\r\n") +
                                     CadreDansEtablissement_RS_Patienter.Texte(),
                                 CadreDansEtablissement_RS_AccesSuspenduTitre.Texte(), 10000, kBoutonFermer,
                                 BM_Information);
        return;
    }
    // The present list takes priority, but only one row can be selected across both lists anyway.
    if (FListeConnexions->Liste().NombreLignesSelectionnees() > 0) {
        const std::optional<TServeurPresentVue> serveur =
            ServeurPresent(qint32(FListeConnexions->Liste().LigneSelectionnee(1)));
        if (!serveur) return;
        // A present server's own reported version is passed as the version required.
        ConnecterAuServeur(serveur->Adresse, QString::number(serveur->PortTcp), serveur->Version);
        return;
    }
    const quint32 article = FListeDirectes->Liste().NombreLignesSelectionnees() > 0
                                ? ArticleDirect(qint32(FListeDirectes->Liste().LigneSelectionnee(1)))
                                : 0;
    if (!article) {
        AfficherMessage(CadreDansEtablissement_RS_AucunServeurConnexion.Texte(), QString(), BM_Information,
                        kBoutonFermer);
        return;
    }
    const TypeServeursIP& entree = Serveurs().Donnees(article);
    // A direct entry has no reported version, so the relay's own version is required instead.
    ConnecterAuServeur(entree.NomMachine, entree.NomPort, VersionRelais());
}

void TFrameParamConnexionDansEtab::CreerRaccourciSelectionne() {
    QString nom, adresse, port;
    if (FListeConnexions->Liste().NombreLignesSelectionnees() > 0) {
        const std::optional<TServeurPresentVue> serveur =
            ServeurPresent(qint32(FListeConnexions->Liste().LigneSelectionnee(1)));
        if (!serveur) return;
        adresse = serveur->Adresse;
        // A server without base is named by its address: no name ends blank.
        const QString base = serveur->Fichier.trimmed();
        nom = base.isEmpty() ? Format(CadreDansEtablissement_RS_NomRaccourciServeur_S.Texte(), {adresse})
                             : Format(CadreDansEtablissement_RS_NomRaccourciBase_S.Texte(), {base});
        port = QString::number(serveur->PortTcp);
    } else {
        const quint32 article = FListeDirectes->Liste().NombreLignesSelectionnees() > 0
                                    ? ArticleDirect(qint32(FListeDirectes->Liste().LigneSelectionnee(1)))
                                    : 0;
        if (!article) {
            AfficherMessage(CadreDansEtablissement_RS_AucunServeurRaccourci.Texte(), QString(), BM_Information,
                            kBoutonFermer);
            return;
        }
        const TypeServeursIP& entree = Serveurs().Donnees(article);
        const QString designation = entree.Designation.ToString().trimmed();
        nom = Format(CadreDansEtablissement_RS_NomRaccourciServeur_S.Texte(),
                     {designation.isEmpty() ? entree.NomMachine.ToString() : designation});
        adresse = entree.NomMachine;
        port = entree.NomPort;
    }
    // The shortcut launches this executable with the address and port as its two arguments, and is
    // placed on the desktop.
    const quint8 resultat = CreerRaccourci(nom, QCoreApplication::applicationFilePath(), {adresse, port}, QString(),
                                           Format(CadreDansEtablissement_RS_DescriptionRaccourci_S.Texte(), {adresse}),
                                           QString(), ERC_Bureau, QString());
    QString message;
    switch (resultat) {
        case RR_Cree:
            message = CadreDansEtablissement_RS_RaccourciCree.Texte();
            break;
        case RR_Erreur:
            message = CadreDansEtablissement_RS_RaccourciImpossible.Texte();
            break;
        case RR_Existe:
            message = CadreDansEtablissement_RS_RaccourciExiste.Texte();
            break;
        default:
            // Any other result shows no message.
            return;
    }
    AfficherMessage(message, QString(), BM_Information, kBoutonFermer);
}

// ---- the UDP port

void TFrameParamConnexionDansEtab::SaisirPortUdp() {
    IVueClientRazide* vue = Vue();
    // Without a view there is no port to edit.
    if (!vue) return;
    QString port = vue->PortUdpServeur();
    TypeToucheDeValidation touche = tvAucune;
    // SaisirPort runs its own input loop, during which the frame can be destroyed; the guard tells
    // whether this is still alive.
    const QPointer<TFrameParamConnexionDansEtab> vivant(this);
    if (!SaisirPort(port, kProtocolePortUdp, *FSaisiePortUdp, FSaisiePortUdp->RectangleEdition(), touche, true) ||
        !vivant)
        return;
    FSaisiePortUdp->SetCaption(port);
    // The view takes the new port before the lists are refilled and the window refreshes the
    // client's state.
    vue->ChangerPortUdp(port);
    RemplirListes();
    FEcran.ActualiserEtatClient();
    Sauver();
}

void TFrameParamConnexionDansEtab::ReinitialiserPortUdp() {
    IVueClientRazide* vue = Vue();
    if (!vue) return;
    // The view restores its default port, which is saved before Actualiser reads it back into the
    // field.
    vue->ReinitialiserPortUdp();
    Sauver();
    Actualiser();
}

bool TFrameParamConnexionDansEtab::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == FSaisiePortUdp && evenement->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton) {
        // When TerminerSaisieEnCours returns false, the port input is queued to run after this
        // press.
        if (!TerminerSaisieEnCours(true)) {
            // After the press is handled: the input runs its own loop.
            QMetaObject::invokeMethod(
                this, [this] { SansException([this] { SaisirPortUdp(); }); }, Qt::QueuedConnection);
        }
        // Every left press on the field is consumed, whether or not the input opens.
        return true;
    }
    return THvSkinFrame::eventFilter(objet, evenement);
}

// ---- the direct list

void TFrameParamConnexionDansEtab::DessinerDirect(TZeBStringList& liste, int colonne, qint32 ligne, QRect& rectangle,
                                                  bool creation) {
    TCanevasListe& canevas = *liste.Canvas();
    QString texte;
    if (creation) {
        // While the address and port of a new entry are typed.
        canevas.CouleurFond = 0x00FFFFFF;
        if (colonne == 1) texte = FEnAttente.NomMachine;
        if (colonne == 2) texte = FEnAttente.NomPort;
    } else if (const quint32 article = ArticleDirect(FRangDirect)) {
        const TypeServeursIP& entree = Serveurs().Donnees(article);
        texte = colonne == 1   ? entree.NomMachine.ToString()
                : colonne == 2 ? entree.NomPort.ToString()
                               : entree.Designation.ToString();
    }
    Q_UNUSED(ligne);
    TexteCelluleConnexion(canevas, rectangle, texte, DT_LEFT);
}

bool TFrameParamConnexionDansEtab::ExisteDirect(const TypeServeursIP& entree) const {
    TypeServeursIP cle = entree;
    // The key is built as an entry inside the establishment with number 0, so duplicates are
    // looked for among the direct entries.
    cle.HorsEtablissement = false;
    cle.NumeroEtablissement = 0;
    bool trouve = false;
    // Only whether the key is found is used; the rank returned is ignored.
    Serveurs().FParGenre->RangCle(&cle, 4, trouve);
    return trouve;
}

void TFrameParamConnexionDansEtab::DebuterCreation(TListCoord cellule) {
    // Each new creation starts from an empty pending entry, with the view's TCP port as its
    // default port.
    FEnAttente = TypeServeursIP();
    if (IVueClientRazide* vue = Vue()) FEnAttente.NomPort = vue->PortTcpServeur();
    const TInfoColonne* pressee = FListeDirectes->Liste().ColonneAffichee(cellule.X + 1);
    // The pressed cell's column becomes the first one edited. Without column information, editing
    // starts at column 1.
    FColonneDepart = pressee ? pressee->Numero : 1;
    FRetourAdresse = false;
}

TListCoord TFrameParamConnexionDansEtab::CelluleSuivanteDirecte(TZeBStringList& liste, TListCoord cellule,
                                                               TypeToucheDeValidation touche) {
    const TListCoord defaut = liste.OffsetSuivantParDefaut(touche);
    // Outside a creation, the list's own next cell is kept.
    if (liste.EtatInteraction() != eiCreation) return defaut;
    // The flag is cleared as it is read, so the jump back happens once.
    if (std::exchange(FRetourAdresse, false)) {
        // Back to the first cell of the edit order, the address.
        const TInfoColonne* info = liste.ColonneAffichee(cellule.X + 1);
        const std::vector<qint32>& ordre = liste.OrdreEdition();
        const auto position = info ? std::find(ordre.begin(), ordre.end(), info->Numero) : ordre.end();
        // The offset goes back by the current cell's position in the edit order. At position 2 the
        // offset is {-2, 0}; a column not in the order gives {0, 0}.
        return {position == ordre.end() ? 0 : -qint32(position - ordre.begin()), 0};
    }
    // Tab goes on to the next cell as Enter does.
    return touche == tvTabulationAvant ? TListCoord{1, 0} : defaut;
}

void TFrameParamConnexionDansEtab::EditerDirect(TZeBStringList& liste, int colonne, qint32 col, qint32 ligne,
                                                TypeToucheDeValidation& touche, bool& suite) {
    suite = false;
    // The creation row is the last fixed row. With two fixed rows it is grid row 1, and data rows
    // start at grid row 2 as rank 1.
    const bool creation = ligne == liste.FixedRows() - 1;
    const quint32 article = creation ? 0 : ArticleDirect(ligne - liste.FixedRows() + 1);
    // A row with no entry behind it is not edited.
    if (!creation && !article) return;
    if (creation && colonne < FColonneDepart) {
        // The input starts at the cell pressed: the cells before it wait.
        touche = tvRetour;
        suite = true;
        return;
    }
    // Once reached, the starting column is reset, so a return to the address is not skipped.
    if (creation) FColonneDepart = 1;
    IVueClientRazide* vue = Vue();
    // A copy is taken, so editing the text never changes the pending or stored entry directly.
    const TypeServeursIP entree = creation ? FEnAttente : Serveurs().Donnees(article);
    QString texte = colonne == 1   ? entree.NomMachine.ToString()
                    : colonne == 2 ? entree.NomPort.ToString()
                                   : entree.Designation.ToString();
    // An empty port starts from the view's TCP port.
    if (colonne == 2 && texte.isEmpty() && vue) texte = vue->PortTcpServeur();
    const QPointer<TFrameParamConnexionDansEtab> vivant(this);
    for (;;) {
        // An address is required; the port and the designation end with Enter or Tab as well.
        const bool valide = colonne == 2 ? SaisirPortCellule(texte, kProtocolePortTcp, liste, col, ligne, touche, true,
                                                             {ToucheRetourOuTabulation, false})
                                         : SaisirChaineCellule(liste, col, ligne,
                                                               colonne == 1 ? kLongueurAdresse : kLongueurDesignation,
                                                               true, colonne == 1, ToucheRetourOuTabulation, touche,
                                                               texte);
        // When the frame was destroyed or the input was cancelled, nothing is saved and suite
        // stays false.
        if (!vivant || !valide) return;
        // Ports are kept as typed; addresses and designations lose their leading and trailing
        // blanks and control characters.
        if (colonne != 2) texte = RognerSaisie(texte);
        if (creation && colonne == 3 && FEnAttente.NomMachine.ToString().isEmpty()) {
            // Begun past the address: the designation waits while it is typed.
            FEnAttente.Designation = texte;
            // CelluleSuivanteDirecte then jumps back to the address cell, and the designation is
            // kept in the pending entry.
            FRetourAdresse = true;
            touche = tvRetour;
            suite = true;
            return;
        }
        // A refused value loops back and edits the same cell again with the typed text.
        if (ValiderDirect(colonne, creation ? 0 : article, creation, texte)) break;
        // Refused: the same cell again, with what was typed.
        if (!vivant) return;
    }
    // Enter or Tab go on to the next cell; a lost focus ends the sequence.
    suite = vivant && touche != tvAucune && !(creation && colonne == 3);
}

bool TFrameParamConnexionDansEtab::ValiderDirect(int colonne, quint32 article, bool creation, const QString& texte) {
    bool accepte = true;
    if (creation) {
        // In a creation, the address and port fill the pending entry, and each is refused when an
        // entry with that key already exists.
        if (colonne == 1) FEnAttente.NomMachine = texte;
        if (colonne == 2) FEnAttente.NomPort = texte;
        if (colonne < 3) {
            accepte = !ExisteDirect(FEnAttente);
        } else {
            // The designation completes the entry, which is created as an entry inside the
            // establishment with number 0, as ExisteDirect assumes.
            FEnAttente.HorsEtablissement = false;
            FEnAttente.NumeroEtablissement = 0;
            FEnAttente.Designation = texte;
            const quint32 cree = Serveurs().Creer(FEnAttente);
            // Creer returns 0 on failure, and that counts as a refusal.
            accepte = cree != 0;
            if (accepte) {
                // Read once by SurTerminerCreation to end the list's creation state.
                FCree = true;
                FEnAttente = TypeServeursIP();
                FListeConnexions->Liste().ViderSelection();
                FListeDirectes->Liste().ViderSelection();
                RemplirListes();
                // The new entry's row is selected by its rank in the FParGenre order after the
                // refill.
                FListeDirectes->Liste().AjouterLigneSelection(quint32(Serveurs().FParGenre->RangDuNumero(cree)));
                AppliquerRegleSelection();
                Sauver();
            }
        }
    } else {
        // An existing entry is changed on a copy, then stored with Modifier, which can refuse it.
        TypeServeursIP entree = Serveurs().Donnees(article);
        if (colonne == 1) entree.NomMachine = texte;
        if (colonne == 2) entree.NomPort = texte;
        if (colonne == 3) entree.Designation = texte;
        accepte = Serveurs().Modifier(article, entree);
        if (accepte) {
            FListeDirectes->Liste().ViderSelection();
            // The edited entry is selected again by its rank, which a change of key may have
            // moved.
            FListeDirectes->Liste().AjouterLigneSelection(quint32(Serveurs().FParGenre->RangDuNumero(article)));
            FListeDirectes->Liste().Rafraichir();
            AppliquerRegleSelection();
            Sauver();
        }
    }
    if (!accepte) {
        // Every refusal, whether a duplicate, a failed creation or a refused change, gives the
        // same beep and address message.
        QApplication::beep();
        AfficherMessage(CadreDansEtablissement_RS_AdresseRefusee.Texte(), QString(), BM_Information, kBoutonFermer);
    }
    return accepte;
}

void TFrameParamConnexionDansEtab::SupprimerDirect() {
    const quint32 article = FListeDirectes->Liste().NombreLignesSelectionnees() > 0
                                ? ArticleDirect(qint32(FListeDirectes->Liste().LigneSelectionnee(1)))
                                : 0;
    // Nothing is deleted without a selected row that has an entry.
    if (!article) return;
    // The deletion is saved at once, then the rows are counted again.
    Serveurs().Supprimer(article);
    Sauver();
    FListeDirectes->Liste().ViderSelection();
    RemplirListes();
}

// ---- layout

void TFrameParamConnexionDansEtab::resizeEvent(QResizeEvent* evenement) {
    THvSkinFrame::resizeEvent(evenement);
    // The main panel always fills the whole frame.
    FPanelPrincipal->setGeometry(rect());
}

void TFrameParamConnexionDansEtab::MiseEnPage() {
    if (!FPanelPrincipal) return;
    // Hidden, the frame gets its resize events only when shown.
    if (FPanelPrincipal->geometry() != rect()) FPanelPrincipal->setGeometry(rect());
    const int largeur = FPanelPrincipal->width();
    const int hauteur = FPanelPrincipal->height();
    // The button row is placed only when either button is visible inside the panel.
    const bool boutons =
        FBtnConnexion->isVisibleTo(FPanelPrincipal) || FBtnCreerRaccourci->isVisibleTo(FPanelPrincipal);
    // Both lists share what is left after two banners, the button row and 25 pixels. At a height
    // of 475 each list gets (475 − 50 − 25 − 25) / 2 = 187, and never less than 0.
    const int hauteurListe = std::max(0, (hauteur - 2 * kHauteurBandeauDansEtab - kHauteurBoutonDansEtab - 25) / 2);
    FBandeauUdp->setGeometry(0, kEcartDansEtab, largeur, kHauteurBandeauDansEtab);
    FListeConnexions->setGeometry(0, FBandeauUdp->geometry().bottom() + 1 + kEcartDansEtab, largeur, hauteurListe);
    FBandeauIp->setGeometry(0, FListeConnexions->geometry().bottom() + 1 + kEcartDansEtab, largeur,
                            kHauteurBandeauDansEtab);
    FListeDirectes->setGeometry(0, FBandeauIp->geometry().bottom() + 1 + kEcartDansEtab, largeur, hauteurListe);
    for (THvSkinListe* liste : {FListeConnexions, FListeDirectes}) {
        // The last shown column takes the width left in the list, minus the vertical scroll bar
        // and 4 pixels, and never less than 40.
        const qint32 derniere = liste->Liste().NumeroColonneAffichee(liste->Liste().NombreColonnes());
        if (derniere > 0)
            liste->Liste().SetLargeurColonne(
                derniere, std::max(40, liste->LargeurAjusteeColonne(derniere) - liste->BarreVerticale().width() - 4));
    }
    const int droite = FListeConnexions->geometry().right() + 1;
    // The reset button is placed 20 pixels from the right and centred in the UDP banner; the port
    // field sits 8 pixels to its left.
    FBtnDefaut->move(droite - 20 - FBtnDefaut->width(), (kHauteurBandeauDansEtab - FBtnDefaut->height()) / 2);
    FSaisiePortUdp->move(FBtnDefaut->x() - 8 - FSaisiePortUdp->width(),
                         (kHauteurBandeauDansEtab - FSaisiePortUdp->height()) / 2);
    if (boutons) {
        const int y = hauteur - kHauteurBoutonDansEtab;
        // The connection button sits at the bottom right, and the shortcut button sits to its left
        // with the standard gap.
        FBtnConnexion->move(FListeDirectes->geometry().right() + 1 - FBtnConnexion->width(), y);
        FBtnCreerRaccourci->move(FBtnConnexion->x() - kEcartDansEtab - FBtnCreerRaccourci->width(), y);
    }
}
