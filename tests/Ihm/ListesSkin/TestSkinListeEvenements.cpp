// The panel's relays of the list's pointer, key and context-menu events, its
// context menu (replaced, asked for from the keyboard), the hover hint
// taken from the list's own hint when no owner gives the cells' texts, and
// the drags over its parts told as its own.

#include "Ihm/ListesSkin/PanneauListeEssai.h"
#include "Ihm/Bulles/Hint.h"
#include "Ihm/Menus/PopupMenu.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// A context menu asked for on the list, by the mouse or the keyboard.
void DemanderMenu(TZeBStringList& liste, QPoint point, QContextMenuEvent::Reason raison) {
    QContextMenuEvent evenement(raison, point, liste.mapToGlobal(point));
    QApplication::sendEvent(&liste, &evenement);
}

}  // namespace

TEST(SkinListeEvenements, RelaisAvecLePanneauPourEmetteur) {
    TPanneauListeEssai e;
    QStringList recus;
    const auto noter = [&](const char* nom, QWidget* emetteur) {
        recus << QString::fromLatin1(nom) + (emetteur == e.Panneau ? QString() : QStringLiteral("?"));
    };
    e.Panneau->OnMouseDown = [&](QWidget* s, Qt::MouseButtons, Qt::KeyboardModifiers, int, int) { noter("bas", s); };
    e.Panneau->OnMouseUp = [&](QWidget* s, Qt::MouseButtons, Qt::KeyboardModifiers, int, int) { noter("haut", s); };
    e.Panneau->OnDblClick = [&](QWidget* s) { noter("double", s); };
    const QPoint cellule = e.Liste().RectangleCellule(1, 2).center();
    QTest::mouseClick(&e.Liste(), Qt::LeftButton, {}, cellule);
    EXPECT_EQ(recus, (QStringList{"bas", "haut"}));

    // The pointer's moves, after the panel's hover hint.
    recus.clear();
    QPoint vu;
    e.Panneau->OnMouseMove = [&](QWidget* s, Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
        noter("survol", s);
        vu = QPoint(x, y);
    };
    QTest::mouseMove(&e.Liste(), cellule + QPoint(3, 1));
    EXPECT_TRUE(recus.contains(QStringLiteral("survol")));
    EXPECT_EQ(vu, cellule + QPoint(3, 1));

    // The double click of every left double press.
    recus.clear();
    QTest::mouseDClick(&e.Liste(), Qt::LeftButton, {}, cellule);
    EXPECT_EQ(recus.count(QStringLiteral("double")), 1);

    // A key the owner drops does not move the selection.
    e.Liste().setFocus();
    e.Panneau->OnKeyDown = [&](QWidget* s, int& touche, Qt::KeyboardModifiers) {
        noter("touche", s);
        if (touche == Qt::Key_Down) touche = 0;
    };
    recus.clear();
    const qint32 avant = e.Liste().LigneSelectionnee(1);
    QTest::keyClick(&e.Liste(), Qt::Key_Down);
    EXPECT_EQ(recus, QStringList{"touche"});
    EXPECT_EQ(e.Liste().LigneSelectionnee(1), avant);
}

TEST(SkinListeEvenements, MenuContextuel) {
    TPanneauListeEssai e;
    THvSkinPopupMenu& propre = e.Panneau->GetMenuContextuel();
    propre.addAction(QStringLiteral("Propre"));
    auto* autre = new THvSkinPopupMenu(&e.Fenetre);
    autre->addAction(QStringLiteral("Autre"));
    e.Panneau->SetMenuContextuel(autre);
    EXPECT_EQ(&e.Panneau->GetMenuContextuel(), autre);

    e.Liste().AjouterLigneSelection(2);
    const QPoint selectionnee = e.Liste().RectangleCellule(1, 2).center();
    const QPoint autreLigne = e.Liste().RectangleCellule(1, 3).center();
    struct TCas {
        const char* Nom;
        QPoint Point;
        QContextMenuEvent::Reason Raison;
        bool Traite;
        bool Montre;
    };
    const TCas cas[] = {
        {"ligne sélectionnée", selectionnee, QContextMenuEvent::Mouse, false, true},
        {"ligne non sélectionnée", autreLigne, QContextMenuEvent::Mouse, false, false},
        {"clavier", autreLigne, QContextMenuEvent::Keyboard, false, true},
        {"traité par le propriétaire", selectionnee, QContextMenuEvent::Mouse, true, false},
        {"clavier, traité", selectionnee, QContextMenuEvent::Keyboard, true, false},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        QWidget* emetteur = nullptr;
        e.Panneau->OnContextPopup = [&](QWidget* s, QPoint, bool& traite) {
            emetteur = s;
            traite = c.Traite;
        };
        DemanderMenu(e.Liste(), c.Point, c.Raison);
        EXPECT_EQ(emetteur, e.Panneau);
        EXPECT_EQ(autre->isVisible(), c.Montre);
        EXPECT_FALSE(propre.isVisible());
        autre->hide();
    }

    // No menu at all: nothing shows, nothing breaks.
    e.Panneau->OnContextPopup = nullptr;
    e.Panneau->SetMenuContextuel(nullptr);
    DemanderMenu(e.Liste(), selectionnee, QContextMenuEvent::Keyboard);
    DemanderMenu(e.Liste(), selectionnee, QContextMenuEvent::Mouse);
    EXPECT_FALSE(autre->isVisible());
    EXPECT_FALSE(propre.isVisible());
}

TEST(SkinListeEvenements, BulleDuHintDeLaListe) {
    TPanneauListeEssai e;
    e.Panneau->SetShowHint(true);
    THvHint* bulle = nullptr;  // no meta-object of its own: found by its type
    for (QObject* enfant : e.Panneau->children())
        if (auto* hint = dynamic_cast<THvHint*>(enfant)) bulle = hint;
    ASSERT_NE(bulle, nullptr);
    const auto survoler = [&](qint32 colonne, qint32 ligne) {
        QTest::mouseMove(&e.Liste(), e.Liste().RectangleCellule(colonne, ligne).center());
    };
    // Entering the list empties its hint; a text set afterwards shows over
    // the next cell when it does not fit the column.
    survoler(0, 1);
    const QString long_ = QStringLiteral("un texte bien plus large que la colonne");
    e.Liste().setToolTip(long_);
    survoler(1, 1);
    EXPECT_TRUE(bulle->isVisible());
    EXPECT_EQ(bulle->Texte(), long_);
    // The panel shows it: the platform's tip stays hidden.
    QHelpEvent aide(QEvent::ToolTip, QPoint(5, 5), e.Liste().mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&e.Liste(), &aide);
    EXPECT_FALSE(QToolTip::isVisible());
    // Over the titles the hint goes, and the list's hint with it.
    survoler(1, 0);
    EXPECT_FALSE(bulle->isVisible());
    EXPECT_TRUE(e.Liste().toolTip().isEmpty());
    // A short text fits: no hint, unless the owner allows it.
    e.Liste().setToolTip(QStringLiteral("x"));
    survoler(1, 2);
    EXPECT_FALSE(bulle->isVisible());
    e.Liste().setToolTip(QStringLiteral("x"));
    e.Panneau->SurAutoriserHint = [](QWidget*, qint32, const QString&) { return true; };
    survoler(2, 2);
    EXPECT_TRUE(bulle->isVisible());
    EXPECT_EQ(bulle->Texte(), QStringLiteral("x"));
}

TEST(SkinListeEvenements, GlissementsDesPartiesAuPanneau) {
    TPanneauListeEssai e;
    QMimeData donnees;
    QStringList recus;
    bool accepter = true;
    e.Panneau->OnDragOver = [&](QWidget* s, QObject* source, int x, int y, TDragState etat, bool& accepte) {
        EXPECT_EQ(s, e.Panneau);
        EXPECT_EQ(source, nullptr);  // not from inside the panel
        if (etat != dsDragLeave) recus << QStringLiteral("%1:%2,%3").arg(int(etat)).arg(x).arg(y);
        accepte = accepter;
    };
    e.Panneau->OnDragDrop = [&](QWidget* s, QObject*, int x, int y) {
        EXPECT_EQ(s, e.Panneau);
        recus << QStringLiteral("lâché:%1,%2").arg(x).arg(y);
    };
    // The list and a part of a part (the horizontal bar's count label).
    QWidget* parties[] = {&e.Liste(), &e.Panneau->BarreHorizontale().LabelExtraction()};
    for (QWidget* partie : parties) {
        SCOPED_TRACE(partie == &e.Liste() ? "liste" : "libellé");
        recus.clear();
        const QPoint dansPanneau = partie->mapTo(e.Panneau, QPoint(5, 6));
        QDragEnterEvent entree(QPoint(5, 6), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(partie, &entree);
        EXPECT_TRUE(entree.isAccepted());
        QDragMoveEvent mouvement(QPoint(5, 6), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(partie, &mouvement);
        QDropEvent lache(QPointF(5, 6), Qt::CopyAction, &donnees, Qt::LeftButton, {});
        QApplication::sendEvent(partie, &lache);
        EXPECT_TRUE(lache.isAccepted());
        const QString point = QStringLiteral("%1,%2").arg(dansPanneau.x()).arg(dansPanneau.y());
        EXPECT_EQ(recus, (QStringList{QStringLiteral("%1:").arg(int(dsDragEnter)) + point,
                                      QStringLiteral("%1:").arg(int(dsDragMove)) + point, QStringLiteral("lâché:5,6")}));
    }

    // Refused by the handler, or without handlers.
    accepter = false;
    QDragEnterEvent refusee(QPoint(5, 6), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&e.Liste(), &refusee);
    EXPECT_FALSE(refusee.isAccepted());
    e.Panneau->OnDragOver = nullptr;
    e.Panneau->OnDragDrop = nullptr;
    QDragEnterEvent entree(QPoint(5, 6), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&e.Liste(), &entree);
    EXPECT_FALSE(entree.isAccepted());
    QDropEvent lache(QPointF(5, 6), Qt::CopyAction, &donnees, Qt::LeftButton, {});
    QApplication::sendEvent(&e.Liste(), &lache);
    EXPECT_FALSE(lache.isAccepted());
}
