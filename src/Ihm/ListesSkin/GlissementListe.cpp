// The panel's drag routing: every part it was made with, and theirs, tell
// their drags to the panel's handlers, as the panel's own.

#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/ListesSkin/SkinListe.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

// Direct children are hooked recursively, so the whole tree present now reports here. Widgets
// added later are not hooked unless this is called again for them.
void THvSkinListe::AccrocherGlisser(QWidget& controle) {
    controle.setAcceptDrops(true);
    controle.installEventFilter(this);
    for (QWidget* enfant : controle.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) AccrocherGlisser(*enfant);
}

QObject* THvSkinListe::SourceGlissement(QObject* source) {
    auto* controle = qobject_cast<QWidget*>(source);
    // A drag that starts inside the panel names the panel as its source, so handlers never see its
    // inner widgets. Other sources pass unchanged.
    return controle && (controle == this || isAncestorOf(controle)) ? this : source;
}

bool THvSkinListe::RouterGlissement(QObject* objet, QEvent* evenement) {
    const QEvent::Type type = evenement->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::DragLeave && type != QEvent::Drop)
        return false;
    auto* controle = qobject_cast<QWidget*>(objet);
    // Answering false lets other events, and objects outside the panel, go on as usual; true below
    // consumes the drag event.
    if (!controle || (controle != this && !isAncestorOf(controle))) return false;
    SansException([&] {
        if (type == QEvent::DragLeave) {
            // A leave event carries no position, so the pointer's global place is mapped into the
            // panel. The handler's answer is not used.
            const QPoint point = mapFromGlobal(QCursor::pos());
            bool accepte = true;
            if (OnDragOver) OnDragOver(this, nullptr, point.x(), point.y(), dsDragLeave, accepte);
            return;
        }
        auto* glissement = static_cast<QDropEvent*>(evenement);
        // Refused unless a handler accepts it. In Qt, a refused DragEnter also stops the later
        // moves and the drop for that widget.
        glissement->ignore();
        const QPoint point = glissement->position().toPoint();
        QObject* source = SourceGlissement(glissement->source());
        if (type == QEvent::Drop) {
            if (!OnDragDrop) return;
            // A drop is accepted whenever OnDragDrop is set.
            glissement->acceptProposedAction();
            OnDragDrop(this, source, point.x(), point.y());
            return;
        }
        if (!OnDragOver) return;
        // Positions arrive in the receiving widget's coordinates and are mapped into the panel's
        // before OnDragOver sees them. The handler can clear accepte to refuse.
        const QPoint panneau = controle->mapTo(this, point);
        bool accepte = true;
        OnDragOver(this, source, panneau.x(), panneau.y(), type == QEvent::DragEnter ? dsDragEnter : dsDragMove, accepte);
        if (accepte) glissement->acceptProposedAction();
    });
    return true;
}
