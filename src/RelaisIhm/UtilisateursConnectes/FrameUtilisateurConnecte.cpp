/*
 * Shows the connected-users list in a skinned grid with two title rows and six columns. The data
 * source fills the table, and the frame registers itself with the source as the object it
 * refreshes. Each refresh refills the table and then reselects the same connections by key,
 * because row numbers change. The grid draws one cell at a time after calling AllerA, which loads
 * the current row into FLigne, so every drawer reads that row. Disconnection goes through a
 * confirmation and then the source, row by row.
 */
#include "RelaisIhm/UtilisateursConnectes/FrameUtilisateurConnecte.h"

#include "Ihm/Dessin/Polices.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Images/GestionCacheImages.h"
#include "Ihm/Listes/TexteCellule.h"
#include "Ihm/Menus/MenuUtilitaires.h"
#include "Ihm/Menus/PopupMenu.h"
#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Objets/Services/BoitesMessage.h"

#include <QBitmap>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace {

// Two fixed rows: the merged group title and the column titles. Grid row Y is rank Y - 2 + 1, so
// row 2 is the first data row.
constexpr qint32 kLignesTitresUtilisateurs = 2;
constexpr int kMargeCoteUtilisateurs = 5;
constexpr int kMargeHautUtilisateurs = 2;
// Repaint period for the duration column.
constexpr int kPeriodeDureesMs = 1000;

// A text from the network as a menu caption: "&" shown as itself.
QString SansMnemoniqueUtilisateurs(QString texte) { return texte.replace(u'&', QStringLiteral("&&")); }

}  // namespace

TFrameUtilisateurConnecte::TFrameUtilisateurConnecte(QWidget* parent, THvbsSkinData* skinData)
    : THvSkinFrame(parent, skinData),
      FListe(new THvSkinListe(this)),
      FTable(new TAffichageListeUtilisateurConnecte),
      FHorloge(&HorlogeSysteme()),
      FMinuteurDurees(new QTimer(this)) {
    FListe->setObjectName(QStringLiteral("ListeConnections"));
    // Without skin data, the list keeps whatever skin it has by default.
    if (skinData) FListe->SetHvSkinData(skinData);
    TZeBStringList& liste = FListe->Liste();
    QFont police = PolicePoints(QStringLiteral("Arial"), 8);
    police.setPixelSize(11);
    liste.setFont(police);
    liste.SetDefaultRowHeight(18);
    liste.SetFixedCols(0);
    // The number of fixed rows set here is the same one AllerA reads back through FixedRows().
    FListe->SetFixedRows(kLignesTitresUtilisateurs);
    FListe->SetZeBOptions(AvecMultiSelec | AvecSuppression | AvecModification);
    FListe->SetShowHint(true);
    ConstruireColonnes();
    BrancherListe();
    // The list starts empty; the first rows come from SetAction.
    FListe->SetNombreLignes(0, 0, 0);
    // The durations run on without any change of the peers.
    FMinuteurDurees->setObjectName(QStringLiteral("MinuteurDurees"));
    FMinuteurDurees->setInterval(kPeriodeDureesMs);
    connect(FMinuteurDurees, &QTimer::timeout, this, [this] {
        // Only a visible list is repainted; no table refill is done, only the durations are drawn
        // again against the clock.
        if (FListe && FListe->isVisible()) FListe->Liste().update();
    });
    FMinuteurDurees->start();
    Loaded();
}

TFrameUtilisateurConnecte::~TFrameUtilisateurConnecte() {
    // Detaching first keeps the source from calling Actualiser on a frame being destroyed.
    if (FAction) FAction->SetObjetAActualiser(nullptr);
    // The list calls back into this frame: it goes first, wherever it was put.
    delete FListe.data();
}

void TFrameUtilisateurConnecte::ConstruireColonnes() {
    struct TDefinition {
        const char16_t* Nom;
        qint32 Largeur;
        TColonne Colonne;
    };
    // Widths are in pixels. The name of each column is also the key used for its title, its hint
    // and its merged group.
    static constexpr TDefinition kColonnes[] = {
        {u"Poste", 130, TColonne::Poste}, {u"EtatCnx", 160, TColonne::EtatCnx}, {u"Base", 171, TColonne::Base},
        {u"Mode", 80, TColonne::Mode},    {u"NomUtil", 155, TColonne::NomUtil}, {u"DureeCnx", 55, TColonne::DureeCnx},
    };
    TZeBStringList& liste = FListe->Liste();
    for (const TDefinition& d : kColonnes) {
        const QString nom = QString::fromUtf16(d.Nom);
        FListe->AjouterColonne(
            nom, d.Largeur,
            [this](TZeBStringList* l, qint32 col, qint32 row, QRect& r, TListZeBDrawState) {
                DessinerTitre(*l, col, row, r);
            },
            nullptr,
            [this, c = d.Colonne](TZeBStringList* l, qint32, qint32, QRect& r, TListZeBDrawState etat) {
                DessinerCellule(*l, c, r, etat);
            },
            nullptr);
        // Every column but the machine's under the merged "Connexion" title.
        if (d.Colonne != TColonne::Poste) liste.SetGroupeCelluleTitre(nom, 1, 0);
    }
}

void TFrameUtilisateurConnecte::BrancherListe() {
    // The grid saves and restores its current row around its own moves. Restoring rereads FLigne
    // from the table so later drawing matches FNumero.
    FListe->SurSauverPointeurs = [this](QWidget*) { FNumeroSauve = FNumero; };
    FListe->SurRestaurerPointeurs = [this](QWidget*) {
        FNumero = FNumeroSauve;
        FTable->Lire(FNumero, FLigne);
    };
    FListe->SurAccederAuPremier = [this](QWidget*, TListCoord c) { return AllerA(c); };
    FListe->SurAvancer = [this](QWidget*, TListCoord c) { return AllerA(c); };
    FListe->SurRequeteModification = [this](QWidget*, TListCoord c) {
        // A modification request on a relay row folds or unfolds it, and the grid row is converted
        // to a rank first.
        BasculerDeploiement(c.Y - kLignesTitresUtilisateurs + 1);
        return false;  // no in-place editing
    };
    FListe->SurRequeteSuppression = [this](QWidget*, TListCoord) {
        // Deletion is offered when at least one selected row can be disconnected in the current
        // mode.
        const QList<TypeAffUtilisateurConnecte> lignes = LignesSelectionnees();
        return std::any_of(lignes.begin(), lignes.end(), [this](const TypeAffUtilisateurConnecte& l) {
            return PeutEtreDeconnecte(l, FModeDeconnexion, FIdentPropre);
        });
    };
    FListe->SurSuppression = [this](QWidget*) { DeconnecterSelection(); };
    FListe->SurAccederInfoFantome = [this](QWidget*, qint32, qint32) {
        const QList<TypeAffUtilisateurConnecte> lignes = LignesSelectionnees();
        return lignes.isEmpty() ? QStringLiteral("???") : TexteIdentite(lignes.first());
    };
    FListe->SurAccederHint = [this](QWidget*, qint32, qint32 rang, QString& nom, int&) { return TexteHint(rang, nom); };
    FListe->SurAutoriserHint = [](QWidget*, qint32, const QString&) { return true; };
    QMenu& menu = FListe->GetMenuContextuel();
    connect(&menu, &QMenu::aboutToShow, this, [this, &menu] { SansException([&] { ConstruireMenu(menu); }); });
}

void TFrameUtilisateurConnecte::SetAction(Ref<IActionAffichageUtilisateurConnecte> action) {
    if (FAction) FAction->SetObjetAActualiser(nullptr);
    // The own ident is reset before the new source answers, so with no source the own connection
    // is not highlighted.
    FIdentPropre = 0;
    FAction = std::move(action);
    if (FAction) {
        FAction->SetObjetAActualiser(this);
        FIdentPropre = FAction->GetIdentConnexionPropre();
    }
    // Refreshes at once, also when the source is removed, which empties the list.
    Actualiser();
}

void TFrameUtilisateurConnecte::Actualiser() {
    // The selection is read before the refill, while the ranks still match the old rows, and kept
    // as connection keys that survive the rebuild.
    const QSet<qint64> selection = ConnexionsSelectionnees();
    if (FAction)
        FAction->Remplir(*FTable);
    else
        FTable->Vider();
    // The numbers are reset so no stale row is restored or drawn before the grid moves again.
    FNumero = FNumeroSauve = 0;
    RedessinerLignes(selection);
}

QSet<qint64> TFrameUtilisateurConnecte::ConnexionsSelectionnees() {
    QSet<qint64> connexions;
    if (!FListe) return connexions;
    for (const TypeAffUtilisateurConnecte& ligne : LignesSelectionnees()) connexions.insert(CleConnexion(ligne));
    return connexions;
}

void TFrameUtilisateurConnecte::RedessinerLignes(const QSet<qint64>& selection) {
    if (!FListe) return;
    TZeBStringList& liste = FListe->Liste();
    const qint32 nombre = FTable->NombreLignesAffichees();
    TypeEnsembleCardinal rangs;
    // Scanning stops once as many ranks are found as keys were selected. For example, with one
    // selected key found at rank 3, ranks 4 and after are not read.
    for (qint32 rang = 1; rang <= nombre && rangs.Count() < selection.size(); ++rang) {
        quint32 numero;
        TypeAffUtilisateurConnecte ligne;
        if (FTable->LireLigneAffichee(rang, numero, ligne) && selection.contains(CleConnexion(ligne)))
            rangs.Ajouter(quint32(rang));
    }
    // The row count is set before the selection so the ranks chosen exist in the grid.
    FListe->SetNombreLignes(nombre, 0, 0);
    liste.ChangerSelection(rangs);
    liste.Rafraichir();
}

bool TFrameUtilisateurConnecte::AllerA(TListCoord cellule) {
    // Fills FNumero and FLigne for the drawers; false past the last row shown ends the grid's
    // walk.
    return FTable->LireLigneAffichee(cellule.Y - FListe->Liste().FixedRows() + 1, FNumero, FLigne);
}

QList<TypeAffUtilisateurConnecte> TFrameUtilisateurConnecte::LignesSelectionnees() {
    QList<TypeAffUtilisateurConnecte> lignes;
    const TZeBStringList& liste = FListe->Liste();
    for (qint32 n = 1; n <= liste.NombreLignesSelectionnees(); ++n) {
        quint32 numero;
        TypeAffUtilisateurConnecte ligne;
        // The grid's selection holds ranks among the rows shown; a rank no longer shown is
        // skipped.
        if (FTable->LireLigneAffichee(qint32(liste.LigneSelectionnee(n)), numero, ligne)) lignes.append(ligne);
    }
    return lignes;
}

bool TFrameUtilisateurConnecte::BasculerDeploiement(qint32 rang) {
    quint32 numero;
    TypeAffUtilisateurConnecte ligne;
    // Only a connection row whose client is a relay (GP_Razide) can fold. Presences and other
    // clients are left as they are, and false is returned.
    if (!FTable->LireLigneAffichee(rang, numero, ligne) || ligne.Present || ligne.GenreClient != GP_Razide)
        return false;
    const QSet<qint64> selection = ConnexionsSelectionnees();
    const bool deploye = !ligne.Deploye;
    FTable->SetDeploye(numero, deploye);
    // Children follow the relay's new state: folded hides them from the rows shown until the next
    // refill, which shows them again.
    for (const quint32 enfant : FTable->Enfants(numero)) FTable->SetAffiche(enfant, deploye);
    RedessinerLignes(selection);
    return true;
}

void TFrameUtilisateurConnecte::DeconnecterSelection() {
    QList<TLigneADeconnecter> selection;
    for (const TypeAffUtilisateurConnecte& ligne : LignesSelectionnees())
        selection.append({ligne.IdentConnexion, ligne.GenreClient, TexteIdentite(ligne),
                          PeutEtreDeconnecte(ligne, FModeDeconnexion, FIdentPropre)});
    // An empty question means nothing to ask, and nothing is disconnected.
    const QString question = QuestionDeconnexion(selection);
    if (question.isEmpty() || !FAction) return;
    // The source is kept: the frame may go while the question waits, and
    // each disconnection may refill the table.
    const Ref<IActionAffichageUtilisateurConnecte> action = FAction;
    if (AfficherMessage(question, QString(), BM_Confirmation, kBoutonOui | kBoutonNon) != kReponseOui) return;
    // The rows are taken from last to first, and rows that cannot be disconnected are skipped
    // without a message.
    for (auto ligne = selection.crbegin(); ligne != selection.crend(); ++ligne)
        if (ligne->Deconnectable) action->DeconnecterClient(ligne->Ident);
}

void TFrameUtilisateurConnecte::ConstruireMenu(QMenu& menu) {
    menu.clear();
    const QList<TypeAffUtilisateurConnecte> lignes = LignesSelectionnees();
    // With nothing selected the menu is left empty.
    if (lignes.isEmpty()) return;
    QAction* item;
    if (lignes.size() == 1) {
        const TypeAffUtilisateurConnecte& ligne = lignes.first();
        item = menu.addAction(SansMnemoniqueUtilisateurs(LibelleMenuDeconnexion(ligne)));
        // A presence or the frame's own connection cannot be disconnected from here, so the item
        // is greyed.
        item->setEnabled(!ligne.Present && ligne.IdentConnexion != FIdentPropre);
    } else {
        item = menu.addAction(UtilisateursConnectes_RS_MenuSelection.Texte());
    }
    // Both captions lead to the same confirmation, which sorts out what can be disconnected.
    TMenuUtilitaires::SurClic(*item, [this] { DeconnecterSelection(); });
}

QString TFrameUtilisateurConnecte::TexteHint(qint32 rang, const QString& nomColonne) {
    quint32 numero;
    TypeAffUtilisateurConnecte ligne;
    // Only the state column of a row whose exclusive mode is locked has a hint.
    if (nomColonne != u"EtatCnx" || !FTable->LireLigneAffichee(rang, numero, ligne) || !ligne.ModeExclusifVerrouille)
        return {};
    return UtilisateursConnectes_RS_HintVerrou.Texte();
}

void TFrameUtilisateurConnecte::DessinerTitre(TZeBStringList& liste, qint32 colonne, qint32 ligne, QRect& rectangle) {
    TCanevasListe* canevas = liste.Canvas();
    if (!canevas) return;
    const QString nom = liste.NomColonneAffichee(colonne + 1);
    // A title cell inside the merged group gets the rectangle of the merge and the group title.
    const bool groupe = liste.CelluleTitreFusionnee(nom, colonne + 1, rectangle, ligne) != 0;
    static const QHash<QString, const TChaineRessource*> kTitres = {
        {QStringLiteral("Poste"), &UtilisateursConnectes_RS_TitrePoste},
        {QStringLiteral("EtatCnx"), &UtilisateursConnectes_RS_TitreEtat},
        {QStringLiteral("Base"), &UtilisateursConnectes_RS_TitreBase},
        {QStringLiteral("Mode"), &UtilisateursConnectes_RS_TitreMode},
        {QStringLiteral("NomUtil"), &UtilisateursConnectes_RS_TitreUtilisateur},
        {QStringLiteral("DureeCnx"), &UtilisateursConnectes_RS_TitreDuree},
    };
    // A name with no resource is drawn as its raw column name.
    const TChaineRessource* titre = groupe ? &UtilisateursConnectes_RS_TitreConnexion : kTitres.value(nom);
    canevas->Remplir(rectangle);
    canevas->Police.setBold(true);
    DessinerTexte(*canevas, rectangle.adjusted(0, kMargeHautUtilisateurs, 0, 0), titre ? titre->Texte() : nom,
                  DT_CENTER);
}

void TFrameUtilisateurConnecte::DessinerCellule(TZeBStringList& liste, TColonne colonne, QRect& rectangle,
                                                TListZeBDrawState etat) {
    TCanevasListe* canevas = liste.Canvas();
    if (!canevas) return;
    const TypeAffUtilisateurConnecte& ligne = FLigne;
    // The own connection gets a light background unless the cell is selected, so the selection
    // colour still shows.
    if (FIdentPropre != 0 && ligne.IdentConnexion == FIdentPropre && !(etat & gdSelected))
        canevas->CouleurFond = THvSkinListe::CouleurLegereListe(&liste);
    // A connection through a relay: italic, indented under its relay.
    const QString decalage = ligne.EstEnfant() ? QStringLiteral("  ") : QString();
    if (ligne.EstEnfant()) canevas->Police.setItalic(true);
    QString texte;
    switch (colonne) {
    case TColonne::Poste:
        texte = decalage + ligne.Poste;
        break;
    case TColonne::NomUtil:
        texte =
            decalage + TexteNomUtilisateur(ligne, ligne.GenreClient == GP_Razide ? FTable->Enfants(FNumero).size() : 0);
        break;
    case TColonne::Base:
        texte = TexteBase(ligne);
        break;
    case TColonne::Mode:
        texte = TexteMode(ligne);
        break;
    case TColonne::DureeCnx:
        texte = TexteDuree(ligne, DateHeureLocale(FHorloge->Maintenant()));
        break;
    case TColonne::EtatCnx:
        // The state column draws its own content, a bar or text plus an optional lock, instead of
        // one text.
        return DessinerEtat(liste, rectangle, decalage);
    }
    DessinerTexteAvecMarges(*canevas, rectangle, kMargeCoteUtilisateurs, kMargeHautUtilisateurs, texte, DT_LEFT);
}

void TFrameUtilisateurConnecte::DessinerEtat(TZeBStringList& liste, const QRect& rectangle, const QString& decalage) {
    // The canvas was checked by DessinerCellule, the only caller.
    TCanevasListe& canevas = *liste.Canvas();
    const TEtatConnexionAffiche etat = EtatConnexion(FLigne, FTable->ModeExclusifServeur);
    if (etat.Barre) {
        QPainter& p = canevas.Painter();
        p.fillRect(rectangle, Qt::white);
        // Only the part LargeurRemplie gives is painted in the skin's colour; zero or less leaves
        // the white bar empty.
        const int rempli = LargeurRemplie(etat, rectangle.width());
        if (rempli > 0)
            p.fillRect(QRect(rectangle.topLeft(), QSize(rempli, rectangle.height())),
                       CouleurQt(THvSkinListe::JeuCouleursListe(&liste).CouleurMoyen2));
    } else {
        DessinerTexteAvecMarges(canevas, rectangle, kMargeCoteUtilisateurs, kMargeHautUtilisateurs,
                                decalage + etat.Texte, DT_LEFT);
    }
    if (FLigne.ModeExclusifVerrouille) {
        const TGraphique verrou = ChargerImageCache(QStringLiteral("VerrouRouge"), TClasseGraphique::Png, false);
        QPixmap image = QPixmap::fromImage(verrou.Image());
        // A picture with no transparent colour of its own is masked with the artwork's transparent
        // colour.
        const QRgb transparent = verrou.Transparent() ? verrou.CouleurTransparente() : kCouleurTransparenteArtwork;
        image.setMask(QBitmap::fromImage(verrou.Image().createMaskFromColor(transparent, Qt::MaskOutColor)));
        // The lock is placed 15 px from the cell's right edge and 2 px down, over any text or bar.
        canevas.Painter().drawPixmap(rectangle.left() + rectangle.width() - 15, rectangle.top() + 2, image);
    }
}
