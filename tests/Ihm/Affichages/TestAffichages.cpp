// The display model: IDs, activation walks with their vetoes and
// notifications, the update walk, addresses, colours and menu pictures.

#include "Ihm/Affichages/Affichage.h"
#include "Ihm/Affichages/Affichages.h"
#include "Ihm/Affichages/GroupeDeTravail.h"
#include "Ihm/Affichages/Onglet.h"
#include "Ihm/Affichages/Onglets.h"
#include "Ihm/Dessin/CouleursSysteme.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QStringList>

namespace {

// A work group "G" with tabs A (displays A1, A2) and B (displays B1, B2);
// every handler writes what it saw into the journal.
struct TArbreEssai {
    Possede<TGroupeDeTravail> Groupe{Creer<TGroupeDeTravail>(QStringLiteral("G"))};
    TOnglet* A = Creer<TOnglet>(Groupe->Onglets(), QStringLiteral("A"));
    TOnglet* B = Creer<TOnglet>(Groupe->Onglets(), QStringLiteral("B"));
    TAffichage* A1 = Creer<TAffichage>(A->Affichages(), QStringLiteral("A1"));
    TAffichage* A2 = Creer<TAffichage>(A->Affichages(), QStringLiteral("A2"));
    TAffichage* B1 = Creer<TAffichage>(B->Affichages(), QStringLiteral("B1"));
    TAffichage* B2 = Creer<TAffichage>(B->Affichages(), QStringLiteral("B2"));
    QStringList Journal;

    TArbreEssai() {
        for (TObjetAffichage* objet : {static_cast<TObjetAffichage*>(Groupe.get()), static_cast<TObjetAffichage*>(A),
                                       static_cast<TObjetAffichage*>(B), static_cast<TObjetAffichage*>(A1),
                                       static_cast<TObjetAffichage*>(A2), static_cast<TObjetAffichage*>(B1),
                                       static_cast<TObjetAffichage*>(B2)}) {
            objet->SurRequeteActiver = [this](TObjetAffichage& o, int, bool&) { Journal << "?" + o.ID(); };
            objet->SurDesactiver = [this](TObjetAffichage& o, int) { Journal << "-" + o.ID(); };
            objet->SurActiver = [this](TObjetAffichage& o, int drapeau, bool cible) {
                Journal << "+" + o.ID() + (cible ? "*" : "") + QString::number(drapeau);
            };
        }
        A->Affichages().SetAffichageCourant(A1);
        B->Affichages().SetAffichageCourant(B1);
        Groupe->Onglets().SetOngletCourant(A);
    }
};

}  // namespace

TEST(Affichages, UnIdentifiantNeDiffererQueParLaCasseEstRefuse) {
    TArbreEssai arbre;
    TOnglets& onglets = arbre.Groupe->Onglets();
    Possede<TOnglet> double1(Creer<TOnglet>(onglets, QStringLiteral("a")));  // refused by the constructor
    EXPECT_EQ(double1->Position(), -1);
    EXPECT_EQ(double1->Collection(), nullptr);
    EXPECT_EQ(onglets.Inserer(double1.get(), 0), -1);
    EXPECT_EQ(onglets.Nombre(), 2);
    EXPECT_EQ(onglets.ChercherOnglet(QStringLiteral("b")), arbre.B);
    // "é" and "É" are the same ID too.
    Possede<TOnglet> accent(Creer<TOnglet>(onglets, QStringLiteral("été")));
    EXPECT_EQ(accent->Position(), 2);
    Possede<TOnglet> accentMaj(Creer<TOnglet>(onglets, QStringLiteral("ÉTÉ")));
    EXPECT_EQ(accentMaj->Position(), -1);
    // A node of another collection is not taken (it would be freed twice).
    EXPECT_EQ(arbre.B->Affichages().Ajouter(arbre.A1), -1);
    EXPECT_EQ(onglets.Supprimer(accent.get()), 2);  // detached: the holder frees it
    EXPECT_EQ(accent->Position(), -1);
    EXPECT_TRUE(TCollectionAffichage::IDValide(QStringLiteral("A1")));
    EXPECT_FALSE(TCollectionAffichage::IDValide(QStringLiteral("A.1")));
}

TEST(Affichages, UnVetoDuSommetArreteToutAvantLaMoindreDesactivation) {
    TArbreEssai arbre;
    arbre.Groupe->SurRequeteActiver = [&](TObjetAffichage& o, int, bool& accepter) {
        arbre.Journal << "?" + o.ID();
        accepter = false;
    };
    EXPECT_FALSE(arbre.B2->Activer(true, 0));
    EXPECT_EQ(arbre.Journal, QStringList{"?G"});
    EXPECT_TRUE(arbre.A->EstCourant());
    EXPECT_TRUE(arbre.B1->EstCourant());

    // A refusal lower down: the nodes above were asked, nothing else ran.
    arbre.Journal.clear();
    arbre.Groupe->SurRequeteActiver = nullptr;
    arbre.B->SurRequeteActiver = [&](TObjetAffichage&, int, bool& accepter) { accepter = false; };
    EXPECT_FALSE(arbre.B2->Activer(true, 0));
    EXPECT_TRUE(arbre.Journal.isEmpty());
}

TEST(Affichages, ActiverUnAffichageDUnOngletNonCourantAvecSesAncetres) {
    TArbreEssai arbre;
    ASSERT_TRUE(arbre.B2->Activer(true, 7));
    EXPECT_TRUE(arbre.B->EstCourant());
    EXPECT_TRUE(arbre.B2->EstCourant());
    EXPECT_FALSE(arbre.B1->EstCourant());
    // Vetoes from the top down, then the previous tab's path is left before
    // the new path becomes current, top first.
    const QStringList attendu{"?G", "?B", "?B2", "+G7", "-A", "-A1", "+B7", "-B1", "+B2*7"};
    EXPECT_EQ(arbre.Journal, attendu);

    // Without ancestors, from a tab: the tab and the path below it.
    arbre.Journal.clear();
    ASSERT_TRUE(arbre.A->Activer(false, 0));
    const QStringList attenduOnglet{"?A", "?A1", "-B", "-B2", "+A*0", "-A1", "+A10"};
    EXPECT_EQ(arbre.Journal, attenduOnglet);
    EXPECT_TRUE(arbre.A1->EstCourant());
}

TEST(Affichages, UneMiseAJourQuiCacheLOngletCourantPasseAuSuivantActivable) {
    TArbreEssai arbre;
    Creer<TOnglet>(arbre.Groupe->Onglets(), QStringLiteral("C"));  // without displays: its handler alone decides
    TOnglets& onglets = arbre.Groupe->Onglets();
    TChangementsUpdateCollectionAffichage changements = 99;
    onglets.Update(nullptr, changements);
    EXPECT_EQ(changements, TChangementsUpdateCollectionAffichage(0));  // C has no children to count

    // A is hidden; B's displays are both disabled, so B follows them.
    arbre.A->SurMiseAJour = [](TObject*, TObjetAffichage&, TEtatMiseAJour& etat) { etat.Visible = false; };
    for (TAffichage* affichage : {arbre.B1, arbre.B2})
        affichage->SurMiseAJour = [](TObject*, TObjetAffichage& o, TEtatMiseAJour& etat) {
            etat.Actif = false;
            o.SetLibelle(QStringLiteral("nouveau"));
        };
    onglets.Update(nullptr, changements);
    EXPECT_EQ(changements, TChangementsUpdateCollectionAffichage(CUCA_Structure | CUCA_Libelles));
    EXPECT_FALSE(arbre.A->Visible());
    EXPECT_TRUE(arbre.B->Visible());  // its displays are visible, though inactive
    EXPECT_TRUE(onglets.OngletCourant() == arbre.B);
    EXPECT_EQ(arbre.B->PositionVisible(), 0);
    EXPECT_EQ(onglets.NombreVisibles(), 2);

    // Hidden children hide their tab: C, the only one left, becomes current.
    // Force counts a node that did not change.
    for (TAffichage* affichage : {arbre.B1, arbre.B2})
        affichage->SurMiseAJour = [](TObject*, TObjetAffichage&, TEtatMiseAJour& etat) { etat.Visible = false; };
    onglets.Update(nullptr, changements);
    EXPECT_FALSE(arbre.B->Visible());
    EXPECT_EQ(onglets.OngletCourant(), onglets.Objet(2));
    arbre.B->Affichages().Update(nullptr, changements);
    EXPECT_EQ(changements, TChangementsUpdateCollectionAffichage(0));
    onglets.Objet(2)->SurMiseAJour = [](TObject*, TObjetAffichage&, TEtatMiseAJour& etat) { etat.Force = true; };
    onglets.Update(nullptr, changements);
    EXPECT_EQ(changements, TChangementsUpdateCollectionAffichage(CUCA_Structure));
    EXPECT_EQ(onglets.OngletCourant(), onglets.Objet(2));
}

TEST(Affichages, SuivantActivableRemonteQuandLeParentEstInactif) {
    TArbreEssai arbre;
    EXPECT_EQ(arbre.A1->SuivantActivable(true), arbre.A2);
    EXPECT_EQ(arbre.A1->SuivantActivable(false), arbre.A2);
    TSetupObjetAffichage::SetActif(*arbre.A, false);
    EXPECT_EQ(arbre.A1->SuivantActivable(true), arbre.A2);
    EXPECT_EQ(arbre.A1->SuivantActivable(false), arbre.B);  // the parent's sibling
    TSetupObjetAffichage::SetVisible(*arbre.A2, false);
    EXPECT_EQ(arbre.A1->SuivantActivable(true), nullptr);
    EXPECT_EQ(arbre.A2->PositionVisible(), 1);
    EXPECT_EQ(arbre.A1->Parent(), arbre.A);
    EXPECT_EQ(arbre.A1->Racine(), arbre.Groupe.get());
    EXPECT_EQ(arbre.Groupe->Parent(), nullptr);
}

TEST(Affichages, UnNoeudLibereQuitteSaCollection) {
    TArbreEssai arbre;
    arbre.A1->Free();
    EXPECT_EQ(arbre.A->Affichages().Nombre(), 1);
    EXPECT_EQ(arbre.A->Affichages().AffichageCourant(), nullptr);
    EXPECT_EQ(arbre.A->Affichages().Affichage(0), arbre.A2);
    EXPECT_EQ(arbre.A->Affichages().Affichage(1), nullptr);
    EXPECT_EQ(arbre.A->Affichages().Affichage(-1), nullptr);
}

TEST(Affichages, Adresses) {
    EXPECT_EQ(TCollectionAffichage::FabriqueAdresse(QString(), QStringLiteral("A")), QStringLiteral(".A"));
    EXPECT_EQ(TCollectionAffichage::FabriqueAdresse(QStringLiteral("G.A"), QStringLiteral("A1")),
              QStringLiteral("G.A.A1"));
    const struct {
        const char* adresse;
        QStringList parties;
    } cas[] = {
        {"", {}},
        {".", {}},
        {"..", {""}},
        {"G", {"G"}},
        {"G.A.A1", {"G", "A", "A1"}},
        {"G..A", {"G", "A"}},
        {".G", {"G"}},
        {"G.", {"G"}},
        {"G..", {"G", ""}},
        {"G...", {"G", ""}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TCollectionAffichage::SplitAdresse(QString::fromUtf8(c.adresse)), c.parties) << c.adresse;
}

TEST(Affichages, CouleursSelonLeJeuDuGroupe) {
    TArbreEssai arbre;
    TJeuxCouleurs jeu;
    jeu.CouleurLight = 1;
    jeu.CouleurMoyen1 = 4;
    jeu.CouleurFoncee = 6;
    arbre.Groupe->SetJeuCouleurs(jeu);
    const struct {
        TObjetAffichage* objet;
        TColor couleur, fond, selection, claire;
    } cas[] = {
        {arbre.Groupe.get(), 4, 4, 6, 1},
        {arbre.A, 6, 4, 6, 1},
        {arbre.A1, 4, clBtnFace, clHighlight, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.objet->ID().toStdString());
        EXPECT_EQ(c.objet->GetCouleur(), c.couleur);
        EXPECT_EQ(c.objet->GetCouleurFond(), c.fond);
        EXPECT_EQ(c.objet->GetCouleurSelection(), c.selection);
        EXPECT_EQ(c.objet->GetCouleurClaire(), c.claire);
    }
    // Outside a work group: the base node's colours, and no colour of its own.
    TOnglets seuls;
    auto* seul = Creer<TOnglet>(seuls, QStringLiteral("S"));
    auto* affichage = Creer<TAffichage>(seul->Affichages(), QStringLiteral("S1"));
    EXPECT_EQ(seul->GetCouleur(), 0u);
    EXPECT_EQ(seul->GetCouleurFond(), clBtnFace);
    EXPECT_EQ(seul->GetCouleurSelection(), clHighlight);
    EXPECT_EQ(seul->GetCouleurClaire(), 0u);
    EXPECT_EQ(affichage->GetCouleur(), 0u);
}

TEST(Affichages, LImageDeMenuEstLaQuatriemeVignette) {
    TArbreEssai arbre;
    EXPECT_EQ(arbre.A1->GetImageMenu(), nullptr);  // no picture yet
    // Six 4 × 4 frames; the fourth is blue with a transparent corner.
    QImage bande(24, 4, QImage::Format_ARGB32);
    bande.fill(Qt::red);
    {
        QPainter peintre(&bande);
        peintre.fillRect(12, 0, 4, 4, Qt::blue);
    }
    bande.setPixel(12, 0, 0);
    arbre.A1->SetImage(THvPngImage(bande));
    const TGraphique* image = arbre.A1->GetImageMenu();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Image().size(), QSize(4, 4));
    EXPECT_EQ(image->Image().pixel(0, 0), 0xFFFF00FFu);  // the transparent colour shows through
    EXPECT_EQ(image->Image().pixel(3, 3), 0xFF0000FFu);
    EXPECT_TRUE(image->Transparent());
    EXPECT_EQ(image->CouleurTransparente(), 0xFFFF00FFu);
    EXPECT_EQ(arbre.A1->GetImageMenu(), image);  // kept
}
