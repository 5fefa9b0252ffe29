/*
 * Builds the security control panel: a caption with a refresh button, the sorted list of connected
 * addresses with an unblock button and the level reminder, and the list of saturation dates.
 * AfficherRapport decodes a report into the two tables, then PreparerListes rebuilds both lists'
 * columns and row counts. The lists draw through callbacks: the walk callbacks set FPosteCourant
 * or FSaturationCourante for a row, and the draw callbacks then read that article. Refresh hides
 * both lists while SurRafraichir runs; unblocking asks the server to clear its blacklist, then
 * refreshes.
 */
#include "RelaisIhm/PanneauControle/FichePanneauControleSecuriteClientServeur.h"

#include "RelaisIhm/PanneauControle/CellulesPanneauControle.h"

#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/Couleurs/UtilitairesCouleur.h"
#include "Ihm/Etiquettes/Label.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Listes/TexteCellule.h"
#include "Ihm/ListesSkin/DispositionListe.h"
#include "Ihm/ListesSkin/SkinListe.h"
#include "Objets/Calendrier/Calendrier.h"
#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Relais/ParametresSecurite/ParametreSecuriteClientServeur.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Row height shared by both lists.
constexpr qint32 kHauteurLigneControle = 15;
constexpr TColor kRougeControle = 0x000000ED;       // under the suspended mark: black reads on it
constexpr TColor kRougeTexteControle = 0x000000C0;  // the suspensions on the lists' white, antialiased
// A journalled record is cut there: the detail says what was wrong, not all of it.
constexpr qsizetype kLongueurRejetJournalise = 200;

// Describes one column of the connected-addresses list; a null Hint gives the column an empty
// hint.
struct TColonnePosteConnecte {
    const char16_t* Nom;
    qint32 Largeur;
    const TChaineRessource& Titre;
    const TChaineRessource* Hint;
};

// By order: column k + 1 sorts in order k + 1.
const TColonnePosteConnecte kColonnesPostesConnectes[] = {
    {u"ColPosteconnecteHeure", 94, PanneauControleSecurite_RS_TitreHeure, nullptr},
    {u"ColPosteconnecteIP", 240, PanneauControleSecurite_RS_TitreIP, &PanneauControleSecurite_RS_HintIP},
    {u"ColPosteconnecteEtat", 54, PanneauControleSecurite_RS_TitreEtat, &PanneauControleSecurite_RS_HintEtat},
    {u"ColPosteconnecteNbSusp", 68, PanneauControleSecurite_RS_TitreNbSusp, &PanneauControleSecurite_RS_HintNbSusp},
};

// The bold style is set on a copy of the label's font, then applied back.
THvLabel* LabelControle(QWidget* parent, const QString& texte, bool gras) {
    auto* label = new THvLabel(parent);
    label->SetCaption(texte);
    if (gras) {
        QFont police = label->font();
        police.setBold(true);
        label->setFont(police);
    }
    return label;
}

THvbsSkinButton* BoutonControle(QWidget* parent, const QString& texte) {
    auto* bouton = new THvbsSkinButton(parent);
    bouton->SetCaption(texte);
    return bouton;
}

// One fixed header row and no fixed column; the header row's Y is what AllerAuPoste and
// AllerASaturation subtract.
THvSkinListe* ListeControle(QWidget* parent) {
    auto* liste = new THvSkinListe(parent);
    TZeBStringList& l = liste->Liste();
    l.SetFixedCols(0);
    l.SetFixedRows(1);
    l.SetDefaultRowHeight(kHauteurLigneControle);
    l.SetZeBOptions(TZeBOptions(0));
    return liste;
}

// What a list needs to show all its columns beside its vertical bar, even
// while the bar is hidden.
int LargeurAvecBarre(THvSkinListe& liste) {
    // For example, the four connected-address columns total 94 + 240 + 54 + 68 = 456, plus
    // kEpaisseurBarreListe - 1 while the bar is hidden.
    return liste.LargeurTotaleColonnes() + (liste.BarreVerticale().isHidden() ? kEpaisseurBarreListe - 1 : 0);
}

// A caption over a list that takes the height left.
QBoxLayout* ColonneControle(QWidget* titre, QWidget* liste) {
    auto* colonne = new QVBoxLayout;
    colonne->addWidget(titre);
    colonne->addWidget(liste, 1);
    return colonne;
}

// Two controls side by side, the first or the second taking the width left.
QBoxLayout* LigneControle(QWidget* premier, QWidget* second, bool premierEtire) {
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(premier, premierEtire ? 1 : 0);
    ligne->addWidget(second, premierEtire ? 0 : 1);
    return ligne;
}

// Shows a list hidden for a refresh again, whatever the refresh did.
struct TReaffichageListes {
    QWidget* Listes[2];
    ~TReaffichageListes() {
        // Runs on scope exit, so both lists reappear even when SurRafraichir is unset or throws.
        for (QWidget* liste : Listes) liste->show();
    }
};

}  // namespace

TFichePanneauControleSecuriteClientServeur::TFichePanneauControleSecuriteClientServeur(
    QWidget* parent, const TContextePanneau& contexte)
    : THvSkinFrame(parent, contexte.Skin), FServeur(contexte.Serveur) {
    // The two empty captions stay empty until AfficherRappelNiveau gets a level from 1 to 4.
    LabelDerniereConnexion = LabelControle(this, {}, true);
    ZeBSpeedButtonRafraichir = BoutonControle(this, PanneauControleSecurite_RS_Rafraichir.Texte());
    LabelIPPosteConnecte = LabelControle(this, PanneauControleSecurite_RS_AdressesConnectees.Texte(), false);
    ZeBSortedStringListIPPosteConnecte = ListeControle(this);
    HvbsSkinButtonViderListeIPSuspendues1 = BoutonControle(this, PanneauControleSecurite_RS_DebloquerIP.Texte());
    LabelRappelNiveauSecurite = LabelControle(this, {}, false);
    Labeltitredernieresaturation = LabelControle(this, PanneauControleSecurite_RS_TitreSaturations.Texte(), true);
    ZeBStringListSaturation = ListeControle(this);
    // The lists keep their columns' width: the long captions wrap instead.
    LabelRappelNiveauSecurite->setWordWrap(true);
    Labeltitredernieresaturation->setWordWrap(true);

    // Left, the connected addresses; right, the saturations.
    QBoxLayout* gauche = ColonneControle(LabelIPPosteConnecte, ZeBSortedStringListIPPosteConnecte);
    // premierEtire is false, so the button keeps its size and the reminder takes the width left.
    gauche->addLayout(LigneControle(HvbsSkinButtonViderListeIPSuspendues1, LabelRappelNiveauSecurite, false));
    // The addresses keep every column in view; the saturations take the
    // width left, their date column giving way.
    auto* corps = new QHBoxLayout;
    // Stretch 0 keeps the addresses at their minimum width; stretch 1 gives the rest to the
    // saturations.
    corps->addLayout(gauche, 0);
    corps->addLayout(ColonneControle(Labeltitredernieresaturation, ZeBStringListSaturation), 1);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(8, 8, 8, 8);
    disposition->addLayout(LigneControle(LabelDerniereConnexion, ZeBSpeedButtonRafraichir, true));
    disposition->addLayout(corps, 1);

    // A single sort criterion; PreparerListePostesConnectes reads and writes it as label 1.
    ZeBSortedStringListIPPosteConnecte->SetNombreTris(1);
    // The first-row and advance callbacks both set FPosteCourant before a row is drawn; returning
    // false leaves the row's cells empty.
    ZeBSortedStringListIPPosteConnecte->SurAccederAuPremier = [this](QWidget*, TListCoord c) { return AllerAuPoste(c); };
    ZeBSortedStringListIPPosteConnecte->SurAvancer = [this](QWidget*, TListCoord c) { return AllerAuPoste(c); };
    // A header click rebuilds the panel, so FOrdreTri and the row order follow the new sort
    // column.
    ZeBSortedStringListIPPosteConnecte->SurTrierColonnes = [this](QWidget*, TTrisChanges) {
        SansException([this] { PreparerListes(); });
    };
    ZeBStringListSaturation->SurAccederAuPremier = [this](QWidget*, TListCoord c) { return AllerASaturation(c); };
    ZeBStringListSaturation->SurAvancer = [this](QWidget*, TListCoord c) { return AllerASaturation(c); };
    ZeBSpeedButtonRafraichir->OnClick = [this] { SansException([this] { ZeBSpeedButtonRafraichirClick(); }); };
    HvbsSkinButtonViderListeIPSuspendues1->OnClick = [this] {
        SansException([this] { HvbsSkinButtonViderListeIPSuspendues1Click(); });
    };

    // With empty tables this builds the columns and the header rows only.
    PreparerListes();
    Loaded();
}

TFichePanneauControleSecuriteClientServeur::~TFichePanneauControleSecuriteClientServeur() {
    // The lists draw from the tables: they go first.
    delete ZeBSortedStringListIPPosteConnecte;
    delete ZeBStringListSaturation;
}

void TFichePanneauControleSecuriteClientServeur::SetNiveauSecurite(int niveau) {
    // The reminder changes at once, without waiting for the next report.
    FNiveauSecurite = niveau;
    AfficherRappelNiveau();
}

void TFichePanneauControleSecuriteClientServeur::AfficherRapport(const QString& rapport) {
    const TypeRapportSecurite lu = DecoderRapportSecurite(rapport);
    // The tables' articles are about to go: no row is current until the next walk.
    FPosteCourant = FSaturationCourante = 0;
    FSaturations.Remplir(lu.Saturations);
    FPostesConnectes.Remplir(lu.PostesConnectes);
    // Stored as decoded; the tables are refilled, this value is replaced.
    FPostesIdentifies = lu.PostesIdentifies;
    JournaliserRejets(lu.Rejets);
    PreparerListes();
}

void TFichePanneauControleSecuriteClientServeur::JournaliserRejets(const QStringList& rejets) {
    // An empty list, or the same rejects as last time, logs nothing. Otherwise the count and the
    // first reject cut at 200 characters are logged, for example "3 : " followed by that text.
    if (rejets.isEmpty() || rejets == FRejetsJournalises) return;
    FRejetsJournalises = rejets;
    JournaliserSecurite(PanneauControleSecurite_RS_EnregistrementsIgnores.Texte(),
                        QString::number(rejets.size()) + QStringLiteral(" : ") +
                            rejets.first().left(kLongueurRejetJournalise));
}

void TFichePanneauControleSecuriteClientServeur::PreparerListes() {
    if (FPreparation) return;  // the sort column put back below tells it again
    // TFin lowers the flag on scope exit, even when a rebuild throws, so later calls are not
    // locked out.
    FPreparation = true;
    struct TFin {
        bool& Drapeau;
        ~TFin() { Drapeau = false; }
    } fin{FPreparation};
    AfficherRappelNiveau();
    PreparerListeSaturations();
    PreparerListePostesConnectes();
}

void TFichePanneauControleSecuriteClientServeur::AfficherRappelNiveau() {
    // By level, 1 to 4: the reminder, then the recent-connections caption.
    static constexpr const TChaineRessource* kRappels[4][2] = {
        {&PanneauControleSecurite_RS_RappelNiveau1, &PanneauControleSecurite_RS_Dernieres60},
        {&PanneauControleSecurite_RS_RappelNiveau2, &PanneauControleSecurite_RS_Dernieres30},
        {&PanneauControleSecurite_RS_RappelNiveau3, &PanneauControleSecurite_RS_Dernieres30},
        {&PanneauControleSecurite_RS_RappelNiveau4, &PanneauControleSecurite_RS_Dernieres10},
    };
    // A level outside 1 to 4, such as the initial 0, leaves both captions as they were.
    if (FNiveauSecurite < 1 || FNiveauSecurite > 4) return;
    // Row index is the level minus one: level 2 reads row 1.
    LabelRappelNiveauSecurite->SetCaption(kRappels[FNiveauSecurite - 1][0]->Texte());
    LabelDerniereConnexion->SetCaption(kRappels[FNiveauSecurite - 1][1]->Texte());
}

// Column 1 gets the list's width minus the other columns and the bar. For example, a list 20
// pixels narrower than its columns shrinks that column by 20, but never below
// kLargeurDateSaturationMin nor above kLargeurDateSaturation.
void TFichePanneauControleSecuriteClientServeur::AjusterColonneDate() {
    THvSkinListe& liste = *ZeBStringListSaturation;
    if (liste.Liste().NombreColonnes() < 1) return;
    const int autres = LargeurAvecBarre(liste) - liste.Liste().LargeurColonne(1);
    // std::clamp requires the minimum constant to be no greater than the maximum.
    const int largeur = std::clamp(liste.width() - autres, kLargeurDateSaturationMin, kLargeurDateSaturation);
    // Set only when the width changes, so a resize that leaves it the same does not touch the
    // list.
    if (largeur != liste.Liste().LargeurColonne(1)) liste.Liste().SetLargeurColonne(1, largeur);
}

void TFichePanneauControleSecuriteClientServeur::resizeEvent(QResizeEvent* evenement) {
    THvSkinFrame::resizeEvent(evenement);
    // The layout has placed the lists already.
    AjusterColonneDate();
}

void TFichePanneauControleSecuriteClientServeur::PreparerListeSaturations() {
    THvSkinListe& liste = *ZeBStringListSaturation;
    Ref<IRestaurationVisibilite> jeton;
    liste.ViderColonnes(false, jeton);
    // Returns a header draw callback that holds its own copy of the caption.
    const auto titre = [this](const QString& texte) {
        return [this, texte](TZeBStringList* l, qint32, qint32, QRect& r, TListZeBDrawState) {
            DessinerTitre(*l, r, texte);
        };
    };
    liste.AjouterColonne(QStringLiteral("ColSaturationDate"), kLargeurDateSaturation, titre(PanneauControleSecurite_RS_TitreDate.Texte()),
                         nullptr,
                         [this](TZeBStringList* l, qint32, qint32, QRect& r, TListZeBDrawState) {
                             DessinerCelluleSaturation(*l, true, r);
                         },
                         nullptr);
    liste.AjouterColonne(QStringLiteral("ColSaturationHeure"), 55, titre(PanneauControleSecurite_RS_TitreHeure.Texte()),
                         nullptr,
                         [this](TZeBStringList* l, qint32, qint32, QRect& r, TListZeBDrawState) {
                             DessinerCelluleSaturation(*l, false, r);
                         },
                         nullptr);
    // Rows follow the table's article count; the header row is fixed apart.
    liste.SetNombreLignes(FSaturations.NombreArticles(), 0, 0);
    // The minimum width is the full width less the room column 1 may give up, so the layout cannot
    // squeeze it below its minimum.
    liste.setMinimumWidth(LargeurAvecBarre(liste) - kLargeurDateSaturation + kLargeurDateSaturationMin);
    AjusterColonneDate();
    liste.Liste().Rafraichir();
}

void TFichePanneauControleSecuriteClientServeur::PreparerListePostesConnectes() {
    THvSkinListe& liste = *ZeBSortedStringListIPPosteConnecte;
    // The sort label is read before the columns are cleared. It maps to the order whose array
    // entry has the same name, and an unknown label falls back to opcHeure; the mapping relies on
    // opcHeure to opcSuspensions matching the array's entries one to one.
    const QString tri = liste.GetLibelleTri(1);
    FOrdreTri = opcHeure;
    for (qint32 ordre = opcHeure; ordre <= opcSuspensions; ++ordre)
        if (tri == QString::fromUtf16(kColonnesPostesConnectes[ordre - 1].Nom)) FOrdreTri = ordre;
    Ref<IRestaurationVisibilite> jeton;
    liste.ViderColonnes(false, jeton);
    for (qint32 colonne = 0; colonne < qint32(std::size(kColonnesPostesConnectes)); ++colonne) {
        const TColonnePosteConnecte& c = kColonnesPostesConnectes[colonne];
        const QString titre = c.Titre.Texte();
        liste.AjouterColonne(
            QString::fromUtf16(c.Nom), c.Largeur,
            [this, titre](TZeBStringList* l, qint32, qint32, QRect& r, TListZeBDrawState) { DessinerTitre(*l, r, titre); },
            nullptr,
            [this, colonne](TZeBStringList* l, qint32, qint32, QRect& r, TListZeBDrawState) {
                // colonne + 1 is the order number that the switch in DessinerCelluleConnexion
                // expects.
                DessinerCelluleConnexion(*l, colonne + 1, r);
            },
            nullptr, c.Hint ? c.Hint->Texte() : QString());
    }
    liste.SetNombreLignes(FPostesConnectes.NombreArticles(), 0, 0);
    liste.setMinimumWidth(LargeurAvecBarre(liste));
    // Putting the label back keeps the user's sort across the rebuild; the SurTrierColonnes call
    // it sets off is stopped by FPreparation.
    liste.SetLibelleTri(1, QString::fromUtf16(kColonnesPostesConnectes[FOrdreTri - 1].Nom));
    liste.Liste().Rafraichir();
}

bool TFichePanneauControleSecuriteClientServeur::AllerAuPoste(TListCoord cellule) {
    const QList<quint32>& ordre = FPostesConnectes.Ordre(FOrdreTri);
    // With one fixed row, Y = 1 gives rang 1, the first article in the current order; the header,
    // Y = 0, gives rang 0 and so no current record.
    const qint32 rang = cellule.Y - ZeBSortedStringListIPPosteConnecte->Liste().FixedRows() + 1;
    FPosteCourant = rang >= 1 && rang <= ordre.size() ? ordre[rang - 1] : 0;
    return FPosteCourant != 0;
}

bool TFichePanneauControleSecuriteClientServeur::AllerASaturation(TListCoord cellule) {
    const qint32 rang = cellule.Y - ZeBStringListSaturation->Liste().FixedRows() + 1;
    // The saturations are not sorted, so the rank maps straight to an article number; 0 means
    // nothing to draw.
    FSaturationCourante = FSaturations.NumeroAuRang(rang);
    return FSaturationCourante != 0;
}

quint32 TFichePanneauControleSecuriteClientServeur::NombreEnregistremenIPDansListeIPPosteConnecteCourant() const {
    if (!FPosteCourant) return 0;
    // Counts the records sharing the current record's address; with no current row it is 0, which
    // TexteAdressePoste treats like a lone record.
    return FPostesConnectes.NombreMemeAdresse(FPostesConnectes.Donnees(FPosteCourant));
}

void TFichePanneauControleSecuriteClientServeur::DessinerTitre(TZeBStringList& liste, QRect& rectangle,
                                                               const QString& titre) {
    // The cell is filled first so that earlier text does not show through; the caption is centred
    // in bold.
    TCanevasListe& canevas = *liste.Canvas();
    canevas.Remplir(rectangle);
    canevas.Police.setBold(true);
    DessinerTexte(canevas, rectangle, titre, DT_CENTER | DT_VCENTER);
}

void TFichePanneauControleSecuriteClientServeur::DessinerCelluleConnexion(TZeBStringList& liste, qint32 colonne,
                                                                          QRect& rectangle) {
    // The header row, or a row past the table, has no current record and draws nothing.
    if (!FPosteCourant) return;
    const TypePointeurAffichageIPPosteConnecte& poste = FPostesConnectes.Donnees(FPosteCourant);
    TCanevasListe& canevas = *liste.Canvas();
    // Text sits 3 pixels in from each side of the cell.
    const QRect texte = rectangle.adjusted(3, 0, -3, 0);
    switch (colonne) {
        case opcHeure:
            DessinerTexte(canevas, texte, HeureEnChaine(poste.Heure), DT_LEFT | DT_VCENTER);
            break;
        case opcAdresse: {
            const TypeTexteCellulePoste cellule =
                TexteAdressePoste(poste, FOrdreTri, NombreEnregistremenIPDansListeIPPosteConnecteCourant());
            canevas.Police.setBold(cellule.Gras);
            canevas.Police.setItalic(cellule.Italique);
            DessinerTexte(canevas, texte, cellule.Texte, DT_LEFT | DT_VCENTER);
            break;
        }
        case opcEtat:
            if (poste.EnBlackListe) {
                // A blacklisted record gets an "S" on a red fill; the text colour is chosen to
                // stay readable against that red.
                canevas.CouleurFond = kRougeControle;
                canevas.Remplir(rectangle);
                // On a selected row too, where the list chose white.
                canevas.CouleurTexte = TUtilitairesCouleur::CouleurTexteLisible(kRougeControle, canevas.CouleurTexte);
                DessinerTexte(canevas, rectangle, QStringLiteral("S"), DT_CENTER | DT_VCENTER);
            }
            break;
        case opcSuspensions:
            // Zero suspensions leave the cell blank.
            if (poste.NombreSuspension > 0) {
                canevas.ColorerTexte(kRougeTexteControle);
                DessinerTexte(canevas, rectangle, QString::number(poste.NombreSuspension), DT_CENTER | DT_VCENTER);
            }
            break;
        default:
            break;
    }
}

void TFichePanneauControleSecuriteClientServeur::DessinerCelluleSaturation(TZeBStringList& liste, bool date,
                                                                           QRect& rectangle) {
    if (!FSaturationCourante) return;
    const TDateTime moment = FSaturations.Donnees(FSaturationCourante).DateHeureSaturation;
    TCanevasListe& canevas = *liste.Canvas();
    canevas.Police.setBold(true);
    // The same instant feeds both columns: its date in one and its time in the other.
    DessinerTexte(canevas, rectangle.adjusted(3, 0, -3, 0), date ? DateEnChaine(moment) : HeureEnChaine(moment),
                  DT_LEFT | DT_VCENTER);
}

// The owner's refresh goes the same way as the button, hiding the lists while the tables change.
void TFichePanneauControleSecuriteClientServeur::Actualiser() { ZeBSpeedButtonRafraichirClick(); }

void TFichePanneauControleSecuriteClientServeur::ZeBSpeedButtonRafraichirClick() {
    // Hidden while the owner rebuilds them, so that no paint reads a table
    // half filled.
    ZeBSortedStringListIPPosteConnecte->hide();
    ZeBStringListSaturation->hide();
    // The guard is built after both hides, so every path out of this method shows both lists
    // again.
    const TReaffichageListes reaffichage{{ZeBSortedStringListIPPosteConnecte, ZeBStringListSaturation}};
    if (SurRafraichir) SurRafraichir();
}

void TFichePanneauControleSecuriteClientServeur::HvbsSkinButtonViderListeIPSuspendues1Click() {
    // Without a server nothing is cleared, but the lists are still refreshed.
    if (FServeur) FServeur->EffacerBlacklist();
    ZeBSpeedButtonRafraichirClick();
}
