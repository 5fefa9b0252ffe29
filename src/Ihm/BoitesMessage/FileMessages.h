#pragma once
// The process-wide state of the message boxes: FileMessages, the boxes
// waiting to be shown, oldest first, and PileMessages, the boxes on screen,
// most recent last. A box waiting for the screen to be free waits in a
// nested event loop that wakes when a box of the stack hides or goes, never
// by polling. Boxes still queued at finalisation are freed with the state.

#include <QList>
#include <QPointer>

class THvCustomMessage;

namespace MessagesIhm {

QList<QPointer<THvCustomMessage>>& FileMessages();
QList<QPointer<THvCustomMessage>>& PileMessages();

// Pushes the box on the stack, shows it modally, pops it; its answer.
qint32 MontrerDansLaPile(THvCustomMessage& boite);
// Shows the queued boxes one after the other, oldest first; those that
// free themselves are freed once closed.
void ViderFile();
// Waits until no box of the stack is visible (a box whose result is set is
// hidden first).
void AttendreEcranLibre();
// A box of the stack hid or went: the waits look again.
void SignalerChangement();
// At the next pass of the event loop, the queue is drained when no box of
// the stack is visible; otherwise the box on screen drains it once closed.
// A box queued without waiting is so shown without a later box to wait
// for.
void ViderFilePlusTard();

}  // namespace MessagesIhm

// A message box of this family is on screen.
bool MessageEnCours();
