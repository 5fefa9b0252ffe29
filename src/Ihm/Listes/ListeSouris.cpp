// The list's pointer: selection by click, Shift and Ctrl, sizing and moving
// columns and rows (their lines drawn by the paint), the presses that arm
// the drag gestures, the title ghost of a right click, and the context menu
// limited to selected rows.

#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Fantome/Fantome.h"
#include "Ihm/Listes/CustomAbstractList.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

namespace {

// The two delays are passed to ArmerMinuteurGlissement for the delete drag and the move drag. The
// distance is in screen pixels, on either axis, that the pointer must travel while that timer is
// armed before Deplacer starts the drag.
constexpr qint64 kDelaiGlissementSuppression = 400;
constexpr qint64 kDelaiGlissementDeplacement = 10;
constexpr int kDistanceGlissement = 6;

}  // namespace

// ---- Sizing and moving ---------------------------------------------------

bool TZeBCustomAbstractList::TestTaille(const QPoint& point, bool appliquer) {
    // goColSizing governs both column and row boundaries.
    if (!(Options() & goColSizing)) return false;
    const int trait = ListLineWidth();
    // Lines wider than 6 pixels use their own width as the band, starting at the boundary. Thinner
    // lines get a 7-pixel band centred on it: with a 1-pixel line, avant is 3 and a boundary at
    // 100 catches 97 to 103.
    const int bande = trait > 6 ? trait : 7;
    const int avant = trait > 6 ? 0 : (7 - trait) / 2;
    // The cell whose far boundary's band holds the position, along one axis.
    auto chercher = [&](const std::vector<qint32>& indices, const std::vector<qint64>& debuts, bool colonnes,
                        int position) {
        for (size_t i = 0; i < indices.size(); ++i) {
            const qint64 limite = debuts[i] + (colonnes ? ColWidths(indices[i]) : RowHeights(indices[i]));
            if (position < limite - avant || position >= limite - avant + bande) continue;
            if (appliquer) {
                FEtatGrille = colonnes ? egTailleColonne : egTailleLigne;
                FIndiceTaille = indices[i];
                // The offset keeps the line from jumping to the pointer. A press at 98 on a
                // boundary at 100 stores 2, so a later move to 120 puts the line at 122.
                FDecalageTaille = int(limite) - position;
                FPositionTrait = int(limite);
                update();
            }
            return true;
        }
        return false;
    };
    const TDispositionAxe dl = Geometrie().DispositionLignes();
    const TDispositionAxe dc = Geometrie().DispositionColonnes();
    for (const TZoneGrille& zone : Geometrie().Zones()) {
        // Column boundaries are caught only in zones of fixed rows, above the row frontier. Row
        // boundaries are caught only in the zone of fixed columns that starts at column 0, left of
        // the column frontier.
        if (zone.LignesFixes && !zone.Lignes.empty() && point.y() >= zone.Y.front() && point.y() < dl.Frontiere &&
            chercher(zone.Colonnes, zone.X, true, point.x()))
            return true;
        if (zone.ColonnesFixes && zone.PremiereColonne == 0 && point.x() < dc.Frontiere &&
            chercher(zone.Lignes, zone.Y, false, point.y()))
            return true;
    }
    return false;
}

// ---- Press ---------------------------------------------------------------

void TZeBCustomAbstractList::mousePressEvent(QMouseEvent* evenement) {
    SansException([&] { Presser(evenement, false); });
}

void TZeBCustomAbstractList::mouseDoubleClickEvent(QMouseEvent* evenement) {
    SansException([&] { Presser(evenement, true); });
}

void TZeBCustomAbstractList::Presser(QMouseEvent* evenement, bool double_) {
    // While a dynamic editor is live, a press only ends its entry and is consumed. An entry in
    // progress only takes the focus back.
    if (const Ref<IControleDynamiqueSaisie> controle = ControleDynamiqueSaisie()) {
        controle->TerminerSaisie(true);
        return;
    }
    if (EstSaisieDynamiqueEnCours() || FSaisieEnCours) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    const Qt::MouseButton bouton = evenement->button();
    // A left press while the title ghost is open is ignored.
    if (bouton == Qt::LeftButton && FFantomeTitreOuvert) return;
    FTexteRecherche.clear();
    setFocus(Qt::MouseFocusReason);
    // If the focus did not land on the list, the press stops here and no handler is told.
    if (window()->focusWidget() != this) return;
    // A handler may destroy the list, so each later step checks the QPointer first.
    QPointer<TZeBCustomAbstractList> vivante(this);
    const bool doubleDejaDit = PresserBouton(evenement, double_);
    // Every left double click is told, after the list's own handling.
    if (vivante && double_ && bouton == Qt::LeftButton && !doubleDejaDit) DoubleClic();
    if (!vivante || !OnMouseDown) return;
    const QPoint point = evenement->position().toPoint();
    try {
        OnMouseDown(this, bouton, evenement->modifiers(), point.x(), point.y());
    } catch (...) {
        // A move line drawn by this press goes; the error goes to the
        // handler, no further.
        if (vivante && (FEtatGrille == egDeplacementColonne || FEtatGrille == egDeplacementLigne)) {
            FEtatGrille = egNormal;
            update();
        }
        TransmettreExceptionIhm(std::current_exception());
    }
}

bool TZeBCustomAbstractList::PresserBouton(QMouseEvent* evenement, bool double_) {
    const Qt::MouseButton bouton = evenement->button();
    const QPoint point = VersClient(evenement->position().toPoint());
    const TListCoord cellule = CelluleSousPoint(point.x(), point.y());
    if (bouton == Qt::RightButton) {
        // A right press opens the title ghost only on a hinted cell of a fixed row, and never on a
        // creation row other than row 0.
        if (!FShowZeBHint || cellule.X < 0 || !AvecHintCellule(cellule)) return false;
        if (cellule.Y >= FixedRows() || (cellule.Y != 0 && EstLigneCreation(cellule.Y))) return false;
        SuspendreHints(true);
        CreerFantomeTitre();
        const QString texte = TexteHintCellule(cellule);
        Fantome()->SetTexte(texte);
        // The flag is set even when the hint text is empty and no ghost is shown, so the next left
        // press is ignored and the right release closes the ghost.
        if (!texte.isEmpty()) {
            PlacerFantomeTitre(cellule);
            Fantome()->show();
        }
        FFantomeTitreOuvert = true;
        return false;
    }
    if (bouton != Qt::LeftButton) return false;
    // A press on a size boundary starts the sizing and does nothing else.
    if (TestTaille(point, true)) return false;
    if (cellule.X < 0 || cellule.Y < 0) return false;
    const Qt::KeyboardModifiers etat = evenement->modifiers();
    QPointer<TZeBCustomAbstractList> vivante(this);
    // A plain double click on a data row of an editable list with AvecModification selects the row
    // if needed and opens the modification editor. It returns true so Presser does not send
    // DoubleClic as well.
    if (double_ && !(etat & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) && cellule.Y >= FixedRows() &&
        (FZeBOptions & AvecModification) && FEditable) {
        if (!EstSelectionnee(quint32(cellule.Y - FixedRows() + 1))) SelectionnerLigne(cellule);
        EditerModification(cellule);
        return true;
    }
    // On the creation row of an editable list, a press opens the creation editor. A press on a
    // fixed column of a data row starts a row move, and a press on a fixed row over a scrolling
    // column starts a column move. Right-fixed columns never move. The source and target both
    // start at the pressed index.
    if (cellule.X < FixedCols() || cellule.Y < FixedRows()) {
        if (EstLigneCreation(cellule.Y) && FEditable) {
            EditerCreation(cellule);
            return false;
        }
        if (cellule.Y >= FixedRows() && cellule.X < FixedCols() && (Options() & goRowMoving)) {
            FEtatGrille = egDeplacementLigne;
            FIndiceTaille = FPositionTrait = cellule.Y;
            update();
        } else if (cellule.Y < FixedRows() && cellule.X >= FixedCols() && cellule.X < ColCount() - RightFixedCols() &&
                   (Options() & goColMoving)) {
            FEtatGrille = egDeplacementColonne;
            FIndiceTaille = FPositionTrait = cellule.X;
            update();
        }
        return false;
    }
    PresserDonnee(cellule, etat);
    if (vivante) Clic();
    // The press point is kept in screen coordinates for the distance test in Deplacer.
    if (vivante && FMinuteurGlissement) FPointPression = evenement->globalPosition().toPoint();
    return false;
}

void TZeBCustomAbstractList::PresserDonnee(TListCoord cellule, Qt::KeyboardModifiers etat) {
    FEtatInteraction = eiAucun;
    MettreOption(goEditing, goRangeSelect);
    // Selection numbers are 1-based from the first data row: with two fixed rows, row 5 is number
    // 4.
    const quint32 numero = quint32(cellule.Y - FixedRows() + 1);
    const bool multi = FZeBOptions & AvecMultiSelec;
    // Ctrl+Alt never changes the selection; it only arms the move drag when AvecDeplacement is
    // set.
    if ((etat & Qt::ControlModifier) && (etat & Qt::AltModifier)) {
        if (FZeBOptions & AvecDeplacement) {
            FEtatInteraction = eiGlisserDeplacement;
            ArmerMinuteurGlissement(kDelaiGlissementDeplacement, QCursor::pos(), cellule);
        }
        return;
    }
    if (etat & Qt::ShiftModifier) {
        // Shift replaces the selection with a range joining the clicked row to it. With {3,7}
        // selected, clicking 9 gives 3..9, clicking 1 gives 1..7, and clicking 5 does nothing
        // because 5 is already selected. Each row in the range is offered to RequeteSelection, and
        // refused rows are left out.
        if (!multi || FSelection.Count() == 0 || FSelection.Contient(numero)) return;
        const quint32 plusBasse = FSelection.GetItem(0), plusHaute = FSelection.GetItem(FSelection.Count() - 1);
        const quint32 debut = numero > plusHaute ? plusBasse : numero;
        const quint32 fin = numero > plusHaute ? numero : plusHaute;
        TypeEnsembleCardinal ensemble;
        for (quint32 n = debut; n <= fin; ++n)
            if (RequeteSelection({cellule.X, qint32(n + FixedRows() - 1)})) ensemble.Ajouter(n);
        ChangerSelection(ensemble);
        SignalerSelection();
        return;
    }
    // Ctrl or toggle mode flips the clicked row in a multi-selection. In single mode it can only
    // clear a row that is already selected; any other case falls through to the plain select.
    if ((etat & Qt::ControlModifier) || (FZeBOptions & AvecToggle)) {
        if (multi || FSelection.Contient(numero)) {
            TypeEnsembleCardinal ensemble = FSelection;
            ensemble.RendreUnique();
            if (ensemble.Contient(numero))
                ensemble.Supprimer(numero);
            else if (RequeteSelection(cellule))
                ensemble.Ajouter(numero);
            ChangerSelection(ensemble);
            SignalerSelection();
            return;
        }
    }
    // A plain select then arms the delete drag when the list is editable and allows deletion.
    SelectionnerLigne(cellule);
    if (FEditable && (FZeBOptions & AvecSuppression)) {
        FEtatInteraction = eiGlisserSuppression;
        ArmerMinuteurGlissement(kDelaiGlissementSuppression, QCursor::pos(), cellule);
    }
}

// ---- Move ----------------------------------------------------------------

void TZeBCustomAbstractList::mouseMoveEvent(QMouseEvent* evenement) {
    SansException([&] {
        // The drag flag is read before Deplacer, so OnMouseMove is skipped both for a move inside
        // a drag and for the move that starts one.
        const bool glissement = FGlissementEnCours;
        QPointer<TZeBCustomAbstractList> vivante(this);
        Deplacer(evenement);
        const QPoint point = evenement->position().toPoint();
        if (vivante && !glissement && !FGlissementEnCours && OnMouseMove)
            OnMouseMove(this, evenement->buttons(), evenement->modifiers(), point.x(), point.y());
    });
}

void TZeBCustomAbstractList::Deplacer(QMouseEvent* evenement) {
    const QPoint point = VersClient(evenement->position().toPoint());
    const QPoint ecran = evenement->globalPosition().toPoint();
    if (FGlissementEnCours) {
        SuivreGlissement(point, ecran);
        return;
    }
    // While the drag timer is armed, only a move of kDistanceGlissement on either axis starts the
    // drag. A press at (100,100) followed by a move to (104,106) starts it, since dy is 6.
    // DemarrerGlissement may decline, so the flag is checked again.
    if (FMinuteurGlissement) {
        if (std::abs(ecran.x() - FPointPression.x()) >= kDistanceGlissement ||
            std::abs(ecran.y() - FPointPression.y()) >= kDistanceGlissement) {
            DemarrerGlissement();
            if (FGlissementEnCours) SuivreGlissement(point, ecran);
        }
        return;
    }
    switch (FEtatGrille) {
        case egTailleColonne:
            FPositionTrait = point.x() + FDecalageTaille;
            update();
            return;
        case egTailleLigne:
            FPositionTrait = point.y() + FDecalageTaille;
            update();
            return;
        case egDeplacementColonne:
        case egDeplacementLigne: {
            // The pointer is clamped into the client, so dragging past an edge still targets the
            // edge cell. Column targets stay among the scrolling columns, and row targets may be
            // any data row.
            const QPoint borne(std::clamp(point.x(), 0, std::max(Geometrie().LargeurClient() - 1, 0)),
                               std::clamp(point.y(), 0, std::max(Geometrie().HauteurClient() - 1, 0)));
            const TListCoord cible = CelluleSousPoint(borne.x(), borne.y());
            qint32 nouvelle = FPositionTrait;
            if (FEtatGrille == egDeplacementColonne && cible.X >= FixedCols() && cible.X < ColCount() - RightFixedCols())
                nouvelle = cible.X;
            if (FEtatGrille == egDeplacementLigne && cible.Y >= FixedRows()) nouvelle = cible.Y;
            if (nouvelle != FPositionTrait) {
                FPositionTrait = nouvelle;
                update();
            }
            return;
        }
        case egNormal: break;
    }
    const TListCoord cellule = CelluleSousPoint(point.x(), point.y());
    // The split cursor is shown over both column and row boundaries.
    if (TestTaille(point, false)) {
        setCursor(Qt::SplitHCursor);
        return;
    }
    // Title cells are row 0 and any other fixed row that is not the creation row. The open ghost
    // is refreshed only when the hovered cell's text differs from the text it shows.
    const bool titre = cellule.X >= 0 && (cellule.Y == 0 || (cellule.Y < FixedRows() && !EstLigneCreation(cellule.Y)));
    if (FShowZeBHint && titre && AvecHintCellule(cellule)) {
        CurseurIndice(true);
        if (FFantomeTitreOuvert && Fantome() && Fantome()->Texte() != TexteHintCellule(cellule)) {
            Fantome()->SetTexte(TexteHintCellule(cellule));
            PlacerFantomeTitre(cellule);
            Fantome()->show();
            Fantome()->update();
        }
        return;
    }
    // Away from a title, the ghost is hidden and emptied, but it is closed and the hints resumed
    // only once the pointer is outside the widget.
    if (FFantomeTitreOuvert && Fantome()) {
        Fantome()->hide();
        Fantome()->SetTexte({});
        if (!rect().contains(evenement->position().toPoint())) {
            FermerFantome();
            SuspendreHints(false);
            FFantomeTitreOuvert = false;
        }
    }
    CurseurIndice(false);
}

// ---- Release -------------------------------------------------------------

void TZeBCustomAbstractList::mouseReleaseEvent(QMouseEvent* evenement) {
    SansException([&] {
        // The release that closes the title ghost does nothing else.
        const bool titre = evenement->button() == Qt::RightButton && FFantomeTitreOuvert;
        QPointer<TZeBCustomAbstractList> vivante(this);
        Relacher(evenement);
        const QPoint point = evenement->position().toPoint();
        if (vivante && !titre && OnMouseUp) OnMouseUp(this, evenement->button(), evenement->modifiers(), point.x(), point.y());
    });
}

void TZeBCustomAbstractList::Relacher(QMouseEvent* evenement) {
    // The timer is stopped on every release, so an armed drag cannot start after the button is up.
    ArreterMinuteurGlissement();
    if (evenement->button() == Qt::RightButton && FFantomeTitreOuvert) {
        FermerFantome();
        SuspendreHints(false);
        FFantomeTitreOuvert = false;
        return;
    }
    if (FGlissementEnCours) {
        FGlissementEnCours = false;
        FermerFantome();
        SuspendreHints(false);
        const QPoint point = evenement->position().toPoint();
        const TEtatInteraction etat = FEtatInteraction;
        FEtatInteraction = eiAucun;
        // A delete drag fires only when it is dropped outside the widget; a move drag always
        // fires, with the drop point.
        if (etat == eiGlisserSuppression && !rect().contains(point)) DeclencherSuppression();
        if (etat == eiGlisserDeplacement)
            DeclencherDeplacement(evenement->button(), evenement->modifiers(), point.x(), point.y());
        return;
    }
    const TEtatGrille etat = FEtatGrille;
    // The state is reset and a repaint is queued before the change is applied, so the dotted line
    // always goes away.
    FEtatGrille = egNormal;
    update();
    switch (etat) {
        case egTailleColonne: {
            const qint64 gauche = Geometrie().DebutColonne(FIndiceTaille);
            // The new width is the line position minus the column start. With a start of 100 and
            // the line at 160 the width becomes 60; widths of 1 or less are ignored.
            if (gauche != kNonAffichee && FPositionTrait - gauche > 1) SetColWidths(FIndiceTaille, qint32(FPositionTrait - gauche));
            break;
        }
        case egTailleLigne: {
            const qint64 haut = Geometrie().DebutLigne(FIndiceTaille);
            if (haut != kNonAffichee && FPositionTrait - haut > 1) SetRowHeights(FIndiceTaille, qint32(FPositionTrait - haut));
            break;
        }
        case egDeplacementColonne:
        case egDeplacementLigne: {
            const bool lignes = etat == egDeplacementLigne;
            const qint32 de = FIndiceTaille, vers = FPositionTrait;
            if (de == vers) break;
            FGeometrie.DeplacerTaille(de, vers, lignes);
            // suivre gives each index its place after the move. With de 2 and vers 5, 2 becomes 5,
            // 3 to 5 become 2 to 4, and all others stay. The current cell and the anchor follow
            // the moved column or row in this way.
            auto suivre = [&](qint32 i) {
                if (i == de) return vers;
                if (de < vers && i > de && i <= vers) return i - 1;
                if (vers < de && i >= vers && i < de) return i + 1;
                return i;
            };
            if (lignes) {
                FCourante.Y = suivre(FCourante.Y), FAncre.Y = suivre(FAncre.Y);
                LigneDeplacee(de, vers);
                HauteursLignesChangees();
            } else {
                FCourante.X = suivre(FCourante.X), FAncre.X = suivre(FAncre.X);
                ColonneDeplacee(de, vers);
                LargeursColonnesChangees();
            }
            break;
        }
        case egNormal: break;
    }
}

void TZeBCustomAbstractList::CurseurIndice(bool indice) {
    if (indice)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

// ---- Focus, pointer exit, context menu -----------------------------------

void TZeBCustomAbstractList::focusInEvent(QFocusEvent* evenement) {
    QWidget::focusInEvent(evenement);
    // Focus changes repaint the current cell, whose look may depend on focus.
    InvaliderCellule(FCourante.X, FCourante.Y);
}

void TZeBCustomAbstractList::focusOutEvent(QFocusEvent* evenement) {
    QWidget::focusOutEvent(evenement);
    InvaliderCellule(FCourante.X, FCourante.Y);
    // Losing focus closes the ghost unless the ghost itself has the focus or a drag is in
    // progress.
    if (Fantome() && !Fantome()->hasFocus() && !FGlissementEnCours) {
        FermerFantome();
        SuspendreHints(false);
        FFantomeTitreOuvert = false;
    }
}

void TZeBCustomAbstractList::enterEvent(QEnterEvent*) {
    if (OnMouseEnter) SansException([&] { OnMouseEnter(this); });
}

void TZeBCustomAbstractList::leaveEvent(QEvent*) {
    // A drag keeps its ghost: it is dropped outside the list.
    if (!FGlissementEnCours) {
        FermerFantome();
        // Hints are resumed only if they were suspended for an open title ghost.
        if (FFantomeTitreOuvert) SuspendreHints(false);
        FFantomeTitreOuvert = false;
    }
    if (OnMouseLeave) SansException([&] { OnMouseLeave(this); });
}

void TZeBCustomAbstractList::contextMenuEvent(QContextMenuEvent* evenement) {
    bool traite = false;
    if (OnContextPopup) SansException([&] { OnContextPopup(this, evenement->pos(), traite); });
    // The menu opens only for a mouse request that the handler left untreated, when a menu is set,
    // and only over a selected data row. Any sizing or move state is cleared before it pops up.
    if (traite || evenement->reason() != QContextMenuEvent::Mouse || !FPopupMenu) return;
    const QPoint point = VersClient(evenement->pos());
    const TListCoord cellule = CelluleSousPoint(point.x(), point.y());
    if (cellule.Y < FixedRows() || !EstSelectionnee(quint32(cellule.Y - FixedRows() + 1))) return;
    FEtatGrille = egNormal;
    FPopupMenu->popup(evenement->globalPos());
}
