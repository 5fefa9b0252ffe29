// The sheets of the lists: the list page (a skinned panel over a million
// records, with a creation row, merged titles, sort cursors, editable
// columns and drag-to-delete, beside a short list showing its free zone),
// an in-place editor over a cell, and the ghosts the lists show.

#include "EnregistrementsGalerie.h"
#include "Planche.h"

#include "Ihm/Dessin/Polices.h"
#include "Ihm/Editeurs/SaisiesCellule.h"
#include "Ihm/Fantome/Fantome.h"
#include "Ihm/Listes/TexteCellule.h"
#include "Ihm/ListesSkin/SkinListe.h"
#include "Ihm/GestionSkin/SkinData.h"

namespace {

// A ghost as a list makes and places it, then shown in a cell of the
// sheet, where it is a plain child of its size.
struct TModeleFantome {
    QString Legende;
    QString Texte;
    QSize Taille;
    TColor Fond, Encre;
    bool Bulle, MultiLigne, EnPlace, AncreEnBas, AvecPointe, PointeADroite;
};

// Builds a sheet of eight ghosts, one per row of modeles, each set up from its row, placed, then
// frozen at its placed size and added under its caption.
std::unique_ptr<QWidget> PlancheFantomes(const TContextePlanche&) {
    auto planche = std::make_unique<TPlanche>(4);
    const QString selection = QStringLiteral("Sélection");
    const QString titre = QStringLiteral("Nom de l'établissement\r\nsur deux lignes");
    // Each row gives, in field order, the caption, the text, the start size, the background and
    // text colours, then Bulle, MultiLigne, EnPlace, AncreEnBas, AvecPointe and PointeADroite; the
    // last two rows differ only in PointeADroite.
    const TModeleFantome modeles[] = {
        {QStringLiteral("suppression"), selection, {64, 24}, 0x000000FF, 0x00FFFFFF, false, false, true, false, false,
         false},
        {QStringLiteral("déplacement"), selection, {64, 24}, 0x00008000, 0x00FFFFFF, false, false, true, false, false,
         false},
        {QStringLiteral("sur la liste"), QStringLiteral("<b>Dupont</b> & Cie"), {80, 24}, 0x0000FFFF, 0x00000000,
         false, true, true, false, false, false},
        {QStringLiteral("skin, hors liste"), selection, {80, 24}, 0x000000FF, 0x00FFFFFF, false, true, true, false,
         false, false},
        {QStringLiteral("titre"), titre, {64, 24}, 0x00E1FFFF, 0x00000000, true, false, true, true, false, false},
        {QStringLiteral("titre, skin"), titre, {300, 29}, 0x00FFFFFF, 0x00000000, true, true, true, true, false,
         false},
        {QStringLiteral("pointe à gauche"), titre, {300, 40}, 0x00E1FFFF, 0x00000000, false, true, false, false, true,
         false},
        {QStringLiteral("pointe à droite"), titre, {300, 40}, 0x00E1FFFF, 0x00000000, false, true, false, false, true,
         true},
    };
    for (const TModeleFantome& m : modeles) {
        // Made without a parent; the sheet receives it through Ajouter at the end of the loop.
        auto* fantome = new TFantome(nullptr);
        fantome->resize(m.Taille);
        // Only bubbles get the 8-point Arial font, and it is set before the text so the text is
        // laid out in it.
        if (m.Bulle) fantome->setFont(PolicePoints(QStringLiteral("Arial"), 8));
        fantome->SetTexte(m.Texte);
        fantome->SetCouleur(m.Fond);
        fantome->SetCouleurTexte(m.Encre);
        fantome->SetEnPlace(m.EnPlace);
        fantome->SetAncreEnBas(m.AncreEnBas);
        fantome->SetPointeADroite(m.PointeADroite);
        fantome->SetMultiLigne(m.MultiLigne);
        fantome->SetAvecPointe(m.AvecPointe);
        fantome->SetBulle(m.Bulle);
        // Every ghost is placed as if shown at the point (200, 200), whatever its flags.
        PlacerFantome(*fantome, QPoint(200, 200), false);
        // Pins the ghost at whatever size it has once placed, so the sheet's layout can neither
        // stretch nor shrink it.
        fantome->setFixedSize(fantome->size());
        planche->Ajouter(m.Legende, fantome);
    }
    return planche;
}

// The owner of a panel: it walks its records as the list asks, draws and
// edits their fields, creates, deletes and sorts them.
class TProprietaireGalerie : public QObject {
public:
    // Parented to the panel through QObject, so the owner is destroyed with the panel; the record
    // store is built from nombre.
    TProprietaireGalerie(THvSkinListe& panneau, qint32 nombre) : QObject(&panneau), FPanneau(panneau), FDonnees(nombre) {
        TZeBStringList& liste = panneau.Liste();
        // With three fixed rows, list row r shows record r - 3; Aller, Editer and the creation
        // test all derive from FixedRows().
        liste.SetFixedRows(3);  // merged titles over two rows, then the creation row
        liste.SetFixedCols(0);
        liste.SetZeBOptions(AvecMultiSelec | AvecCreation | AvecSuppression | AvecModification);
        panneau.SetLibelleCreationLong(QStringLiteral("Cliquer ici pour créer un poste"));
        panneau.SetLibelleCreationCourt(QStringLiteral("Créer"));
        // Indexed by field in the loop below, so it needs one width per field.
        const qint32 largeurs[] = {130, 90, 70, 70};
        // Each field gets a column with the shared title drawer, no second callback, a cell drawer
        // and an editor that both capture the field number.
        for (int champ = 0; champ < TEnregistrementsGalerie::kNombreChamps; ++champ)
            panneau.AjouterColonne(
                TEnregistrementsGalerie::NomChamp(champ), largeurs[champ],
                [this](TZeBStringList* l, qint32 col, qint32 row, QRect& r, TListZeBDrawState) { Titre(*l, col, row, r); },
                nullptr,
                [this, champ](TZeBStringList* l, qint32, qint32, QRect& r, TListZeBDrawState) {
                    // Draws the field of the record FRang points at, so it relies on the list
                    // having called SurAccederAuPremier or SurAvancer for that row first; text is
                    // inset 3 pixels each side, fields 0 and 1 left-aligned, fields 2 and up
                    // right-aligned.
                    DessinerTexte(*l->Canvas(), r.adjusted(3, 0, -3, 0), FDonnees.Champ(FRang, champ),
                                  (champ >= 2 ? DT_RIGHT : DT_LEFT) | DT_VCENTER);
                },
                [this, champ](TZeBStringList* l, qint32 col, qint32 row, TypeToucheDeValidation& touche, bool& suite) {
                    Editer(*l, champ, col, row, touche, suite);
                });
        // Ville and Code under one title on the first row.
        liste.SetGroupeCelluleTitre(QStringLiteral("Ville"), 1, 0);
        liste.SetGroupeCelluleTitre(QStringLiteral("Code"), 1, 0);
        // One save slot only: a second save before a restore overwrites the first.
        panneau.SurSauverPointeurs = [this](QWidget*) { FSauve = FRang; };
        panneau.SurRestaurerPointeurs = [this](QWidget*) { FRang = FSauve; };
        // First and next map a cell to a record the same way, through Aller.
        panneau.SurAccederAuPremier = [this](QWidget*, TListCoord c) { return Aller(c); };
        panneau.SurAvancer = [this](QWidget*, TListCoord c) { return Aller(c); };
        panneau.SurSuppression = [this](QWidget*) { Supprimer(); };
        // The list gets Creer's verdict, so a creation with an empty first field is refused.
        panneau.SurTerminerCreation = [this](TZeBStringList*) { return Creer(); };
        // Gives the list its row count before any walk over the records.
        Recompter();
    }

    // From now on a sort cursor moved sorts the records.
    void TrierSurDemande() {
        FPanneau.SurTrierColonnes = [this](QWidget*, TTrisChanges) {
            const int champ = FPanneau.Liste().NumeroColonne(FPanneau.GetLibelleTri(1)) - 1;
            if (champ < 0) return;
            FDonnees.Trier(champ);
            FPanneau.Liste().Rafraichir();
        };
    }

private:
    bool Aller(TListCoord cellule) {
        // Example: with three fixed rows, cell Y = 3 is record 0 and Y = 10 is record 7; every row
        // is reported as present.
        FRang = cellule.Y - FPanneau.Liste().FixedRows();
        return true;
    }

    void Recompter() { FPanneau.SetNombreLignes(FDonnees.Nombre(), 0, 0); }

    // Column names are looked up one-based, hence col + 1; the rectangle is passed by reference to
    // the merge query and the fill and text use it after that call.
    void Titre(TZeBStringList& liste, qint32 col, qint32 row, QRect& rectangle) {
        const QString nom = liste.NomColonneAffichee(col + 1);
        const bool groupe = liste.CelluleTitreFusionnee(nom, col + 1, rectangle, row) != 0;
        liste.Canvas()->Remplir(rectangle);
        DessinerTexte(*liste.Canvas(), rectangle, groupe ? QStringLiteral("Localisation") : nom, DT_CENTER | DT_VCENTER);
    }

    void Editer(TZeBStringList& liste, int champ, qint32 col, qint32 row, TypeToucheDeValidation& touche, bool& suite) {
        // The creation row is the last fixed row (row 2 with three fixed rows); its text lives in
        // FCreation until Creer takes it.
        const bool creation = row == liste.FixedRows() - 1;
        QString texte = creation ? FCreation[champ] : FDonnees.Champ(row - liste.FixedRows(), champ);
        // Validated by Return or Tab; when suite comes back false nothing is stored.
        suite = SaisirChaineCellule(liste, col, row, 40, true, false, ToucheRetourOuTabulation, touche, texte);
        if (!suite) return;
        if (creation)
            FCreation[champ] = texte;
        else
            FDonnees.Modifier(row - liste.FixedRows(), champ, texte);
    }

    bool Creer() {
        // Only the first two fields reach the store, but every buffered field is cleared below so
        // the next creation row starts empty.
        if (FCreation[0].isEmpty()) return false;
        FDonnees.Creer(FCreation[0], FCreation[1]);
        for (QString& champ : FCreation) champ.clear();
        // Recounts so the new record gets a row.
        Recompter();
        return true;
    }

    void Supprimer() {
        std::vector<qint32> rangs;
        TZeBStringList& liste = FPanneau.Liste();
        for (qint32 n = 1; n <= liste.NombreLignesSelectionnees(); ++n) rangs.push_back(qint32(liste.LigneSelectionnee(n)) - 1);
        FDonnees.Supprimer(std::move(rangs));
        // Cleared after deleting, since the old line numbers would now point at other records.
        liste.ViderSelection();
        Recompter();
        liste.Rafraichir();
    }

    THvSkinListe& FPanneau;
    TEnregistrementsGalerie FDonnees;
    // Current record index, set by Aller and read by every cell drawer.
    qint32 FRang = 0;
    qint32 FSauve = 0;
    // One buffer per field for the creation row, kept between edits until Creer or a later edit.
    QString FCreation[TEnregistrementsGalerie::kNombreChamps];
};

// The owner is a QObject child of the panel, so the raw pointer is not lost; its sort handler is
// installed only after both sort labels are set, so setting them does not go through it.
THvSkinListe* PanneauGalerie(const TContextePlanche& contexte, qint32 nombre, QSize taille) {
    auto* panneau = new THvSkinListe;
    panneau->SetHvSkinData(contexte.Skin);
    panneau->setFixedSize(taille);
    panneau->SetShowHint(true);
    auto* proprietaire = new TProprietaireGalerie(*panneau, nombre);
    panneau->SetNombreTris(2);
    panneau->SetLibelleTri(1, QStringLiteral("Nom"));
    panneau->SetLibelleTri(2, QStringLiteral("Ville"));
    proprietaire->TrierSurDemande();
    return panneau;
}

std::unique_ptr<QWidget> PlancheListe(const TContextePlanche& contexte) {
    auto planche = std::make_unique<TPlanche>(2);
    THvSkinListe* grande = PanneauGalerie(contexte, 1000000, {420, 260});
    grande->SetAvecBouton(blCle, true);
    grande->SetAvecBouton(blPoubelle, true);
    grande->SetNombreNiveaux(3);
    for (const quint32 ligne : {2u, 3u, 5u}) grande->Liste().AjouterLigneSelection(ligne);
    planche->Ajouter(QStringLiteral("un million de postes, sélection, tris, création"), grande);
    // Two records leave room below the rows, where the free-zone label is shown.
    THvSkinListe* courte = PanneauGalerie(contexte, 2, {300, 260});
    courte->LibelleZoneLibre().SetCaption(QStringLiteral("Glisser un poste hors de la liste pour le supprimer"));
    courte->LibelleZoneLibre().SetVisible(true);
    planche->Ajouter(QStringLiteral("liste courte et zone libre"), courte);
    return planche;
}

// An in-place editor over a cell, as an input shows it (its loop not run).
std::unique_ptr<QWidget> PlancheEditeurCellule(const TContextePlanche& contexte) {
    auto planche = std::make_unique<TPlanche>(1);
    THvSkinListe* panneau = PanneauGalerie(contexte, 20, {420, 160});
    planche->Ajouter(QStringLiteral("saisie sur la cellule Ville de la deuxième ligne"), panneau);
    // A child of the list placed directly on column 1, row FixedRows() + 1, that is the second
    // record's row; it is shown without SaisirChaineCellule, so no input loop runs.
    auto* editeur = new TChampsSaisieSimple(&panneau->Liste());
    editeur->setText(QStringLiteral("Louvain-la-Neuve"));
    editeur->setGeometry(panneau->Liste().RectangleCellule(1, panneau->Liste().FixedRows() + 1));
    editeur->show();
    return planche;
}

}  // namespace

// Pairs each sheet's name with the function that builds it.
std::vector<TypePlanche> PlanchesListes() {
    return {{QStringLiteral("listes_panneau"), PlancheListe},
            {QStringLiteral("listes_editeur_cellule"), PlancheEditeurCellule},
            {QStringLiteral("listes_fantomes"), PlancheFantomes}};
}
