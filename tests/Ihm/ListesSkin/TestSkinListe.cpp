// The skinned list panel: its layout and corner, labels, free zone, hover
// hints, sort cursors, the column widths filling it, the visibility token
// and its colour sets.

#include "Ihm/ListesSkin/PanneauListeEssai.h"
#include "Ihm/ListesSkin/SaisieEnCoursEssai.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/ListesSkin/SkinListe.h"
#include "Ihm/Menus/PopupMenu.h"
#include "Ihm/GestionSkin/SkinData.h"
#include "galerie/Planche.h"
#include "Restauration.h"

#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

TEST(SkinListe, Disposition) {
    TPanneauListeEssai e;
    // Both bars shown at creation: a curved lower right corner.
    EXPECT_EQ(e.Panneau->ScrollBars(), ssBoth);
    EXPECT_EQ(e.Panneau->GetCoinsArrondis(), akBasDroit);
    EXPECT_EQ(e.Liste().geometry(), QRect(1, 1, 302, 182));

    // No bar, no label, no button: the list fills the panel within a pixel,
    // the corner is square.
    e.Panneau->SetScrollBars(ssNone);
    e.Panneau->LibelleExtraction().SetVisible(false);
    e.Panneau->LibelleSelection().SetVisible(false);
    EXPECT_EQ(e.Liste().geometry(), QRect(1, 1, 318, 198));
    EXPECT_EQ(e.Panneau->GetCoinsArrondis(), 0);
    EXPECT_TRUE(e.Panneau->BarreHorizontale().isHidden());

    // One sort cursor: a 13-pixel header, the vertical bar from 14.
    e.Panneau->SetScrollBars(ssBoth);
    e.Panneau->SetNombreTris(1);
    EXPECT_TRUE(e.Panneau->EnTete().isVisible());
    EXPECT_EQ(e.Panneau->EnTete().geometry(), QRect(1, 1, 318, 13));
    EXPECT_EQ(e.Panneau->BarreVerticale().y(), 14);
}

TEST(SkinListe, LibellesAutomatiques) {
    TPanneauListeEssai e(3);
    e.Liste().grab();  // a paint
    EXPECT_EQ(e.Panneau->LibelleExtraction().Caption(), QStringLiteral("3"));
    e.Panneau->SetNombreLignes(12, 0, 0);
    e.Liste().grab();  // a paint
    EXPECT_EQ(e.Panneau->LibelleExtraction().Caption(), QStringLiteral("12"));
    e.Liste().AjouterLigneSelection(2);
    e.Liste().AjouterLigneSelection(5);
    e.Liste().grab();  // a paint
    EXPECT_EQ(e.Panneau->LibelleSelection().Caption(), QStringLiteral("2"));
    // Fewer rows: the selected rows gone leave the selection, and the count
    // shown is that of the rows highlighted.
    e.Panneau->SetNombreLignes(4, 0, 0);
    e.Liste().grab();  // a paint
    EXPECT_EQ(e.Liste().NombreLignesSelectionnees(), 1);
    EXPECT_TRUE(e.Liste().EstSelectionnee(2));
    EXPECT_EQ(e.Panneau->LibelleSelection().Caption(), QStringLiteral("1"));
    e.Panneau->SetNombreLignes(0, 0, 0);
    e.Liste().grab();  // a paint
    EXPECT_EQ(e.Panneau->LibelleSelection().Caption(), QStringLiteral("0"));
}

TEST(SkinListe, ZoneLibre) {
    TPanneauListeEssai e(2);
    TInfosZoneLibre& zone = e.Panneau->LibelleZoneLibre();
    zone.SetCaption(QStringLiteral("Aucun poste connecté"));
    zone.SetVisible(true);
    // Below the last row of a short list.
    EXPECT_TRUE(zone.isVisible());
    EXPECT_GE(zone.y(), e.Liste().y() + e.Liste().RectangleCellule(0, 2).bottom());
    // Scrolled down, or too little room left: hidden.
    e.Panneau->SetNombreLignes(40, 0, 0);
    e.Panneau->Disposer();
    EXPECT_FALSE(zone.isVisible());
    e.Liste().SetLigneHaut(5);
    EXPECT_FALSE(zone.isVisible());
}

TEST(SkinListe, ColonnesAjustees) {
    TPanneauListeEssai e;
    const qint32 largeur = e.Panneau->LargeurAjusteeColonne(3);
    e.Liste().SetLargeurColonne(3, largeur);
    EXPECT_EQ(e.Panneau->LargeurTotaleColonnes(), e.Panneau->width());
}

TEST(SkinListe, JetonEtJeuxDeCouleurs) {
    TPanneauListeEssai e;
    Ref<IRestaurationVisibilite> jeton;
    e.Panneau->ViderColonnes(true, jeton);
    ASSERT_TRUE(jeton);
    EXPECT_FALSE(e.Panneau->isVisible());
    jeton = nullptr;
    EXPECT_TRUE(e.Panneau->isVisible());
    e.Panneau->hide();
    e.Panneau->ViderColonnes(true, jeton);
    EXPECT_FALSE(jeton);

    // A list outside a skinned panel: the set Souris.
    TZeBStringList seule;
    EXPECT_EQ(THvSkinListe::JeuCouleursListe(&seule), JeuxCouleursPredefinis()[kJeuSouris]);
    EXPECT_EQ(THvSkinListe::CouleurLegereListe(&seule), 0x00808080u);
}

TEST(SkinListe, CurseursDeTri) {
    TPanneauListeEssai e;
    QList<TTrisChanges> tris;
    e.Panneau->SurTrierColonnes = [&tris](QWidget*, TTrisChanges changes) { tris << changes; };

    // One cursor: a header click on B sorts by B, and again.
    e.Panneau->SetNombreTris(1);
    QWidget& enTete = e.Panneau->EnTete();
    const int xB = e.Liste().XColonneNommee(QStringLiteral("B")) + 10;
    QTest::mouseClick(&enTete, Qt::LeftButton, {}, QPoint(xB, 5));
    QTest::mouseClick(&enTete, Qt::LeftButton, {}, QPoint(xB, 5));
    EXPECT_EQ(tris, (QList<TTrisChanges>{1, 1}));
    EXPECT_EQ(e.Panneau->GetLibelleTri(1), QStringLiteral("B"));

    // Two cursors, only the first placed: moving it tells nothing.
    tris.clear();
    e.Panneau->SetNombreTris(2);
    e.Panneau->SetLibelleTri(1, QStringLiteral("A"));
    EXPECT_TRUE(tris.isEmpty());

    // Cursor 1 on A, cursor 2 on B: cursor 1 dropped on B puts cursor 2 on
    // A, one notification for both.
    e.Panneau->SetLibelleTri(2, QStringLiteral("B"));
    tris.clear();
    TCurseurTri& curseur = e.Panneau->CurseurTri(1);
    const QPoint prise(curseur.Image().width() / 2, 3);
    QTest::mousePress(&curseur, Qt::LeftButton, {}, prise);
    QTest::mouseRelease(&curseur, Qt::LeftButton, {}, prise + QPoint(xB - curseur.x() - prise.x(), 0));
    EXPECT_EQ(e.Panneau->GetLibelleTri(1), QStringLiteral("B"));
    EXPECT_EQ(e.Panneau->GetLibelleTri(2), QStringLiteral("A"));
    EXPECT_EQ(tris, QList<TTrisChanges>{3});
}

TEST(SkinListe, BullesDesCellules) {
    TPanneauListeEssai e;
    e.Panneau->SetShowHint(true);
    QString texte = QStringLiteral("court");
    int demandes = 0;
    e.Panneau->SurAccederHint = [&](QWidget*, qint32, qint32, QString&, int&) {
        ++demandes;
        return texte;
    };
    bool autorise = false;
    e.Panneau->SurAutoriserHint = [&autorise](QWidget*, qint32, const QString&) { return autorise; };
    const QPoint cellule = e.Liste().RectangleCellule(1, 1).center();
    const auto survoler = [&](QPoint point) { QTest::mouseMove(&e.Liste(), point); };

    // A text that fits its column: no hint unless allowed.
    survoler(cellule);
    EXPECT_EQ(demandes, 1);
    autorise = true;
    survoler(cellule + QPoint(0, 1));
    EXPECT_EQ(demandes, 2);
    // Moving within the cell that shows it asks nothing more.
    survoler(cellule + QPoint(1, 1));
    EXPECT_EQ(demandes, 2);
    // Over the titles: nothing asked.
    survoler(e.Liste().RectangleCellule(1, 0).center());
    EXPECT_EQ(demandes, 2);
}

TEST(SkinListe, TresGrandeListeParLaBarre) {
    // 134,217,725 rows: the thumb to the end and back, the rows asked those
    // shown.
    TPanneauListeEssai e(134217724);
    ASSERT_EQ(e.Liste().RowCount(), 134217725);
    QList<qint32> premieres;
    e.Panneau->SurAccederAuPremier = [&premieres](QWidget*, TListCoord cellule) {
        premieres << cellule.Y;
        return true;
    };
    THvbsSkinScrollBar& barre = e.Panneau->BarreVerticale().Barre();
    const auto glisser = [&barre](int y) {
        const QPoint prise = barre.Curseur().center();
        QTest::mousePress(&barre, Qt::LeftButton, {}, prise);
        QMouseEvent mouvement(QEvent::MouseMove, QPointF(prise.x(), y), QPointF(prise.x(), y), Qt::NoButton,
                              Qt::LeftButton, {});
        QApplication::sendEvent(&barre, &mouvement);
        QTest::mouseRelease(&barre, Qt::LeftButton, {}, QPoint(prise.x(), y));
    };
    glisser(barre.height() + 50);
    EXPECT_EQ(e.Liste().LigneHaut(), e.Liste().Geometrie().DernierCoin().Y);
    EXPECT_EQ(barre.Position(), barre.PositionMax());
    e.Liste().grab();
    EXPECT_TRUE(premieres.contains(e.Liste().LigneHaut()));
    glisser(-50);
    EXPECT_EQ(e.Liste().LigneHaut(), e.Liste().FixedRows());
    EXPECT_EQ(barre.Position(), 1);
}

TEST(SkinListe, CouleursDuSkin) {
    TPanneauListeEssai e;
    const TJeuxCouleurs& jeu = JeuxCouleursPredefinis()[5];
    THvbsSkinData skin;
    skin.SetSkinJeuxCouleurs(jeu);
    e.Panneau->SetHvSkinData(&skin);
    EXPECT_EQ(e.Panneau->Color(), jeu.CouleurMoyen1);
    EXPECT_EQ(e.Liste().FixedColor(), jeu.CouleurLight);
    EXPECT_EQ(e.Liste().CouleurTexteFixe(), jeu.CouleurFoncee);
    EXPECT_EQ(e.Liste().CouleurZoneVide(), jeu.CouleurLight);
    EXPECT_EQ(e.Liste().CreateColor(), 0x00FFFFFFu);
    EXPECT_EQ(THvSkinListe::JeuCouleursListe(&e.Liste()), jeu);
    EXPECT_EQ(THvSkinListe::CouleurLegereListe(&e.Liste()), jeu.CouleurLegere);
    e.Panneau->SetHvSkinData(nullptr);
}

TEST(SkinListe, CrayonPendantUneSaisie) {
    TPanneauListeEssai e;
    int clics = 0;
    e.Panneau->OnBoutonCrayonClick = [&clics](QWidget*) { ++clics; };
    e.Panneau->SetAvecBouton(blCrayon, true);
    THvFlatBoutonImage* crayon = e.Panneau->BarreVerticale().Bouton(blCrayon);
    ASSERT_NE(crayon, nullptr);
    QTest::mouseClick(crayon, Qt::LeftButton);
    EXPECT_EQ(clics, 1);
    EXPECT_FALSE(crayon->Down());
    // While an input runs, the pencil only ends it, validated.
    FinSaisie() = 0;
    SetControleDynamiqueSaisie(CreerRef<TSaisieEnCours>());
    const TRestauration sansSaisie([] {
        SetControleDynamiqueSaisie(nullptr);
        FinSaisie() = 0;
    });
    QTest::mouseClick(crayon, Qt::LeftButton);
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(FinSaisie(), kFinSaisieDemandee | kFinSaisieValidee | kFinSaisiePerteFocus);
}

TEST(SkinListe, MenuDeTriEtImagesRecolorees) {
    const TEnvironnementPlanches environnement(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE));
    TPanneauListeEssai e;
    QList<TTrisChanges> tris;
    e.Panneau->SurTrierColonnes = [&tris](QWidget*, TTrisChanges changes) { tris << changes; };
    e.Panneau->SetNombreTris(2);
    e.Panneau->SetLibelleTri(1, QStringLiteral("A"));
    e.Panneau->SetLibelleTri(2, QStringLiteral("B"));
    tris.clear();
    // Two cursors: a header click asks which cursor takes the column.
    const int xC = e.Liste().XColonneNommee(QStringLiteral("C")) + 10;
    QTest::mouseClick(&e.Panneau->EnTete(), Qt::LeftButton, {}, QPoint(xC, 5));
    auto* menu = e.Panneau->EnTete().findChild<THvSkinPopupMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Trier"));
    menu->actions()[1]->trigger();
    menu->hide();
    EXPECT_EQ(e.Panneau->GetLibelleTri(2), QStringLiteral("C"));
    EXPECT_EQ(tris, QList<TTrisChanges>{2});

    // The buttons' pictures follow the skin's colour set.
    e.Panneau->SetAvecBouton(blCle, true);
    const QImage olive = e.Panneau->BarreVerticale().Bouton(blCle)->Bande();
    ASSERT_FALSE(olive.isNull());
    THvbsSkinData skin;
    skin.SetSkinJeuxCouleurs(JeuxCouleursPredefinis()[5]);
    e.Panneau->SetHvSkinData(&skin);
    EXPECT_NE(e.Panneau->BarreVerticale().Bouton(blCle)->Bande(), olive);
    e.Panneau->SetHvSkinData(nullptr);
}

// Without an answer of the panel's own, the editing sequence takes the
// list's next cell: Enter one row down, Tab one column right; with one, the
// panel's.
TEST(SkinListe, CelluleSuivanteParDefautSansReponseDuPanneau) {
    THvSkinListe panneau;
    TZeBStringList& liste = panneau.Liste();
    const struct {
        TypeToucheDeValidation Touche;
        TListCoord Attendu;
    } cas[] = {{tvRetour, {0, 1}}, {tvTabulationAvant, {1, 0}}, {tvFlecheHaut, {0, -1}}, {tvAucune, {0, 0}}};
    for (const auto& c : cas) {
        TListCoord offset{9, 9};
        liste.CelluleSuivante({1, 2}, c.Touche, offset);
        EXPECT_EQ(offset, c.Attendu) << int(c.Touche);
    }
    panneau.SurContinuerEdition = [](TZeBStringList*, TListCoord, TypeToucheDeValidation, TListCoord& offset) {
        offset = {2, 0};
    };
    TListCoord offset;
    liste.CelluleSuivante({1, 2}, tvRetour, offset);
    EXPECT_EQ(offset, (TListCoord{2, 0}));
}
