// The named columns: numbers, the display order and its moves, positions
// along x, merged title cells, the creation pictures' room, and the text
// routines.

#include "ListeEssai.h"

#include "Donnees/Tables/ExceptionsXi.h"
#include "Ihm/Listes/TexteCellule.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Services/BoitesMessage.h"
#include "Objets/Services/SansEcran.h"
#include "ServiceEnPlace.h"

#include <gtest/gtest.h>

namespace {

// Lists names by display position from 1 to NombreColonnes, so moves show up as a change of order.
QStringList Ordre(const TZeBStringList& liste) {
    QStringList noms;
    for (qint32 p = 1; p <= liste.NombreColonnes(); ++p) noms << liste.NomColonneAffichee(p);
    return noms;
}

// Every column gets the same width and no callbacks.
void AjouterColonnes(TZeBStringList& liste, const QStringList& noms, qint32 largeur = 40) {
    for (const QString& nom : noms) liste.AjouterColonne(nom, largeur, {}, {}, {}, {});
}

}  // namespace

TEST(ListeChaines, ColonnesNumeroteesEtLargeurs) {
    TListeEssai essai;
    TZeBStringList& liste = *essai.Liste;
    // With 16 as the smallest width, B's asked-for 10 is stored as 16.
    liste.SetDefaultMinColWidth(16);
    // Named columns are numbered from 1, while grid columns start at 0: "A" is number 1 and grid
    // column 0.
    EXPECT_EQ(liste.AjouterColonne(QStringLiteral("A"), 50, {}, {}, {}, {}), 1);
    EXPECT_EQ(liste.AjouterColonne(QStringLiteral("B"), 10, {}, {}, {}, {}), 2);
    EXPECT_EQ(liste.AjouterColonne(QStringLiteral("C"), 70, {}, {}, {}, {}), 3);
    EXPECT_EQ(liste.ColCount(), 3);
    EXPECT_EQ(liste.RightFixedCols(), 0);
    EXPECT_EQ(liste.ColWidths(0), 50);
    EXPECT_EQ(liste.ColWidths(1), 16);
    EXPECT_EQ(liste.ColWidths(2), 70);
    // A second "A" is told in the plain box (no type of message box, no
    // button of the mask: its own OK) and added all the same; the name finds
    // the first. So is an empty name.
    const Ref<TServicesInterfaceUtilisateurSansEcran> boites = CreerRef<TServicesInterfaceUtilisateurSansEcran>();
    TServiceEnPlace boitesEnPlace(IServicesInterfaceUtilisateur::IID,
                                  static_cast<IServicesInterfaceUtilisateur*>(boites.get()));
    EXPECT_EQ(liste.AjouterColonne(QStringLiteral("A"), 20, {}, {}, {}, {}), 4);
    TListeEssai autre;
    EXPECT_EQ(autre.Liste->AjouterColonne(QString(), 20, {}, {}, {}, {}), 1);
    // The service is withdrawn before its boxes are read, so later lists do not report to it.
    boitesEnPlace.Retirer();
    ASSERT_EQ(boites->Boites().size(), 2);
    EXPECT_EQ(boites->Boites()[0].Texte, QStringLiteral("ATTENTION : la colonne nommée 'A' existe déjà "));
    EXPECT_EQ(boites->Boites()[1].Texte, QStringLiteral("ATTENTION : impossible de gérer une colonne nommée '' "));
    for (const auto& boite : boites->Boites()) {
        EXPECT_EQ(boite.Type, quint32(BM_Titre));
        EXPECT_EQ(boite.Boutons, 0u);
    }
    EXPECT_EQ(liste.NumeroColonne(QStringLiteral("A")), 1);
    EXPECT_EQ(liste.NumeroColonne(QStringLiteral("Z")), -1);
    // Only numbers 1 to 4 name a column; 0 and 5 give an empty name, and display lookups give -1
    // or false.
    EXPECT_EQ(liste.NomColonne(0), QString());
    EXPECT_EQ(liste.NomColonne(5), QString());
    EXPECT_EQ(liste.NumeroColonneAffichee(0), -1);
    EXPECT_FALSE(liste.EstAffichee(5));
    EXPECT_EQ(liste.LargeurColonneNommee(QStringLiteral("C")), 70);
    // A width set by the grid goes back to its column, which is told.
    QList<qint32> changees;
    liste.SurTailleColonneChangee = [&](QWidget*, qint32 numero) { changees << numero; };
    // Grid column 2 is column number 3 ("C"), so its named width becomes 90.
    liste.SetColWidths(2, 90);
    EXPECT_EQ(liste.LargeurColonne(3), 90);
    EXPECT_EQ(changees, (QList<qint32>{2, 3}));  // B, raised to 16, is synced too
    // Clearing the named columns leaves the grid's column count at 4.
    liste.ViderColonnes();
    EXPECT_EQ(liste.NombreColonnes(), 0);
    EXPECT_EQ(liste.ColCount(), 4);
}

TEST(ListeChaines, DeplacementsDeColonnes) {
    struct TCas {
        qint32 numero, position;
        QStringList attendu;
    };
    // Moving to position 0 changes nothing, and a position past the end (9) puts the column last.
    const TCas cas[] = {
        {1, 3, {"B", "C", "A"}},
        {3, 1, {"C", "A", "B"}},
        {2, 0, {"A", "B", "C"}},
        {1, 9, {"B", "C", "A"}},
    };
    for (const TCas& c : cas) {
        TListeEssai essai;
        AjouterColonnes(*essai.Liste, {"A", "B", "C"});
        essai.Liste->DeplacerColonne(c.numero, c.position);
        EXPECT_EQ(Ordre(*essai.Liste), c.attendu) << c.numero << "→" << c.position;
        // After each move the first display position and the first order position name the same
        // column.
        EXPECT_EQ(essai.Liste->NumeroColonneOrdre(1), essai.Liste->NumeroColonneAffichee(1));
    }
    // Dragging grid column 0 to 2 by its title gives the same order.
    TListeEssai essai;
    TZeBStringList& liste = *essai.Liste;
    AjouterColonnes(liste, {"A", "B", "C"});
    // With no fixed column, grid column 0 can be dragged by its title.
    liste.SetFixedCols(0);
    liste.SetOptions(liste.Options() | goColMoving);
    QList<qint32> deplacee;
    // OnColumnMoved gets grid indices, here 0 and 2, and not column numbers.
    liste.OnColumnMoved = [&](QWidget*, qint32 de, qint32 vers) { deplacee << de << vers; };
    QTest::mousePress(&liste, Qt::LeftButton, {}, essai.Point(0, 0));
    QTest::mouseMove(&liste, essai.Point(2, 0));
    QTest::mouseRelease(&liste, Qt::LeftButton, {}, essai.Point(2, 0));
    EXPECT_EQ(Ordre(liste), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(deplacee, (QList<qint32>{0, 2}));
    EXPECT_EQ(liste.NomColonneAffichee(3), QStringLiteral("A"));
}

TEST(ListeChaines, PositionsEnX) {
    TListeEssai essai;
    AjouterColonnes(*essai.Liste, {"A", "B", "C"}, 40);  // steps of 41, from 2 with the border
    struct TCas {
        qint32 x;
        QString nom;
    };
    // Columns are 41 apart: x -1 lies before every column, 0 to 43 is A, 44 to 84 is B, and C runs
    // on past the end (500).
    const TCas cas[] = {{-1, ""}, {0, "A"}, {1, "A"}, {43, "A"}, {44, "B"}, {84, "B"}, {85, "C"}, {500, "C"}};
    for (const TCas& c : cas) EXPECT_EQ(essai.Liste->NomColonneEnX(c.x), c.nom) << c.x;
    EXPECT_EQ(essai.Liste->XColonneNommee(QStringLiteral("A")), 3);
    EXPECT_EQ(essai.Liste->XColonneNommee(QStringLiteral("C")), 85);
    // An unknown name gives 126, one step of 41 past C's 85, which is just after the last column.
    EXPECT_EQ(essai.Liste->XColonneNommee(QStringLiteral("Z")), 126);
    // Without the border the limits move down by 2: B starts at 42 instead of 44.
    essai.Liste->SetBorderStyle(bsNone);
    EXPECT_EQ(essai.Liste->NomColonneEnX(41), QStringLiteral("A"));
    EXPECT_EQ(essai.Liste->NomColonneEnX(42), QStringLiteral("B"));
    EXPECT_EQ(essai.Liste->XColonneNommee(QStringLiteral("B")), 42);
}

// Five columns grouped on title row 0, two title rows without creation.
TEST(ListeChaines, CellulesDeTitreFusionnees) {
    TListeEssai essai(600, 200);
    TZeBStringList& liste = *essai.Liste;
    const QStringList noms{"Nom", "EtatCnx", "Debut", "Fin", "Poste", "DureeCnx", "Libre"};
    AjouterColonnes(liste, noms, 50);
    liste.SetRowCount(5);
    liste.SetFixedRows(2);
    // The five columns from EtatCnx to DureeCnx are put in one group on title row 0; Nom and Libre
    // stay out of it.
    for (qint32 i = 1; i <= 5; ++i) liste.SetGroupeCelluleTitre(noms[i], 1, 0);
    QRect groupe = liste.CellRect(1, 0);
    // The cell grows to cover the group and the call returns 1. Each column takes 51 pixels with
    // its line, so the right edge is 51 + 5 × 51 − 2 = 304, and the bottom stays at 23 on row 0.
    EXPECT_EQ(liste.CelluleTitreFusionnee(QStringLiteral("EtatCnx"), 2, groupe, 0), 1u);
    EXPECT_EQ(groupe, QRect(QPoint(51, 0), QPoint(51 + 5 * 51 - 2, 23)));
    QRect milieu = liste.CellRect(3, 0);
    // Starting from any column of the group, here Fin, gives the same merged cell.
    liste.CelluleTitreFusionnee(QStringLiteral("Fin"), 4, milieu, 0);
    EXPECT_EQ(milieu, groupe);
    // An ungrouped column spans both title rows, from either row.
    QRect seul = liste.CellRect(6, 0);
    EXPECT_EQ(liste.CelluleTitreFusionnee(QStringLiteral("Libre"), 7, seul, 0), 0u);
    // The call returns 0, and the height 49 covers both title rows.
    EXPECT_EQ(seul, QRect(306, 0, 50, 49));
    QRect dessous = liste.CellRect(6, 1);
    liste.CelluleTitreFusionnee(QStringLiteral("Libre"), 7, dessous, 1);
    EXPECT_EQ(dessous, seul);
    // A grouped column's second row keeps its own cell.
    QRect second = liste.CellRect(2, 1);
    EXPECT_EQ(liste.CelluleTitreFusionnee(QStringLiteral("Debut"), 3, second, 1), 0u);
    EXPECT_EQ(second, liste.CellRect(2, 1));
}

TEST(ListeChaines, PlaceDesImagesDeCreation) {
    TListeEssai essai;
    TZeBStringList& liste = *essai.Liste;
    QList<QRect> rectangles;
    // Records the rectangle each creation picture is given, which shows how much room it was left.
    auto creation = [&](TZeBStringList*, qint32, qint32, QRect& r, TListZeBDrawState) { rectangles << r; };
    for (const char* nom : {"A", "B"}) liste.AjouterColonne(nom, 60, {}, creation, {}, {});
    liste.SetFixedCols(0);
    liste.SetRowCount(4);
    liste.SetFixedRows(2);
    liste.SetZeBOptions(AvecCreation);
    // Rectangles from earlier paints are dropped so that only this paint is counted.
    rectangles.clear();
    essai.Peindre();
    // One rectangle per column, on the creation row 1.
    ASSERT_EQ(rectangles.size(), 2);
    const int gauche = liste.CellRect(0, 1).left(), droite = liste.CellRect(1, 1).right();
    EXPECT_GT(rectangles[0].left(), gauche + 2);  // after the left picture + 2
    EXPECT_EQ(rectangles[0].right(), liste.CellRect(0, 1).right());
    EXPECT_LT(rectangles[1].right(), droite - 2);  // before the right indicator + 2
    EXPECT_EQ(rectangles[1].left(), liste.CellRect(1, 1).left());
}

// A record gone while painting gives an empty cell; the paint goes on.
TEST(ListeChaines, ArticleInexistantCelluleVide) {
    TListeEssai essai;
    TZeBStringList& liste = *essai.Liste;
    int dessinees = 0;
    // The draw routine fails on row 2 as if its record were gone, and counts every call.
    liste.AjouterColonne(QStringLiteral("A"), 60, {}, {}, [&](TZeBStringList*, qint32, qint32 ligne, QRect&, TListZeBDrawState) {
        ++dessinees;
        if (ligne == 2) throw EExceptionArticleInexistant(nullptr, 7);
    }, {});
    liste.SetRowCount(4);
    liste.SetFixedCols(0);
    EXPECT_EQ(essai.Peindre(), MarcheZone(0, 1, 3) + MarcheZone(0, 1, 3));
    // Rows 1, 2 and 3 are each drawn once: the failure on row 2 does not stop row 3.
    EXPECT_EQ(dessinees, 3);
}

TEST(ListeChaines, RoutinesDeTexte) {
    QImage image(200, 40, QImage::Format_RGB32);
    // Scans columns from left to right and returns the first x holding a dark pixel (grey below
    // 100), or -1 on a blank image.
    auto premiereColonneNoire = [&] {
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 100) return x;
        return -1;
    };
    // Each drawing starts from a white image with black text, so the dark-pixel tests only see
    // this text.
    auto dessiner = [&](const QRect& r, const QString& texte, quint32 format) {
        image.fill(Qt::white);
        QPainter p(&image);
        TCanevasListe canevas(p);
        canevas.CouleurTexte = 0;
        DessinerTexte(canevas, r, texte, format);
    };
    // Centred when it fits; too narrow, it starts 3 pixels inside.
    dessiner(QRect(10, 0, 180, 20), QStringLiteral("Texte"), DT_CENTER);
    // In a rect from 10 to 190, centred text starts well past x 60.
    EXPECT_GT(premiereColonneNoire(), 60);
    dessiner(QRect(10, 0, 20, 20), QStringLiteral("Un texte trop long"), DT_CENTER);
    // The rect starts at 10, so text that is too wide begins about 3 pixels inside it, between 13
    // and 15.
    EXPECT_GE(premiereColonneNoire(), 13);
    EXPECT_LE(premiereColonneNoire(), 15);
    // Wrapped, it stays centred and takes several lines.
    dessiner(QRect(10, 0, 60, 40), QStringLiteral("Un texte trop long"), DT_CENTER | DT_WORDBREAK);
    // Counts the image rows that hold any dark pixel. More than 14 of the 40 rows means the text
    // wrapped onto more than one line.
    int lignesNoires = 0;
    for (int y = 0; y < 40; ++y) {
        bool noire = false;
        for (int x = 0; x < 200; ++x) noire |= qGray(image.pixel(x, y)) < 100;
        lignesNoires += noire;
    }
    EXPECT_GT(lignesNoires, 14);
    // Embossed when inactive: the font colour stays clBtnShadow.
    QPainter p(&image);
    TCanevasListe canevas(p);
    DessinerTexteCentre(canevas, QRect(0, 0, 200, 40), QStringLiteral("Grisé"), false);
    EXPECT_EQ(canevas.CouleurTexte, TColor(clBtnShadow));
}
