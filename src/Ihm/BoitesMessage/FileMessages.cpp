/*
 * Keeps the process-wide queue, the stack and the list of waiting event loops in one shared state,
 * with a finaliser that frees it. MontrerDansLaPile pushes a guarded pointer, shows the box
 * modally, pops the entry and wakes every waiting loop. AttendreEcranLibre checks BoiteVisible
 * again and again, sleeping in a nested event loop between checks. ViderFilePlusTard defers
 * ViderFile to the event loop and skips it while a box of the stack is visible.
 */
#include "Ihm/BoitesMessage/FileMessages.h"

#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/BoitesMessage/Message.h"
#include "Objets/Noyau/ClasseFinalisable.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

struct TEtatMessages {
    QList<QPointer<THvCustomMessage>> File;
    QList<QPointer<THvCustomMessage>> Pile;
    QList<QEventLoop*> Attentes;

    TEtatMessages() = default;
    TEtatMessages(const TEtatMessages&) = delete;
    TEtatMessages& operator=(const TEtatMessages&) = delete;
    ~TEtatMessages() {
        // Never shown: nothing of Qt holds them any more.
        for (const QPointer<THvCustomMessage>& boite : std::exchange(File, {})) delete boite.data();
    }
};

TEtatProcessus<TEtatMessages> gEtat;
void FinaliserMessages() { gEtat.Liberer(); }
TEtatMessages& EtatMessages() { return gEtat.Obtenir(&FinaliserMessages); }

// The most recent visible box of the stack; boxes already answered are
// hidden on the way.
bool BoiteVisible() {
    auto& pile = EtatMessages().Pile;
    for (qsizetype i = pile.size() - 1; i >= 0; --i) {
        THvCustomMessage* boite = pile[i];
        if (!boite || !boite->isVisible()) continue;
        // A visible box with no result is still being answered. One whose result is already set
        // (for example by a delay's expiry) is hidden so it no longer blocks the waits.
        if (boite->ModalResult() == 0) return true;
        boite->hide();
    }
    return false;
}

}  // namespace

namespace MessagesIhm {

QList<QPointer<THvCustomMessage>>& FileMessages() { return EtatMessages().File; }
QList<QPointer<THvCustomMessage>>& PileMessages() { return EtatMessages().Pile; }

qint32 MontrerDansLaPile(THvCustomMessage& boite) {
    // The QPointer turns null if the box is freed during ShowModal, so the entry can still be
    // found afterwards.
    const QPointer<THvCustomMessage> garde(&boite);
    EtatMessages().Pile.append(garde);
    const qint32 reponse = boite.ShowModal();
    auto& pile = EtatMessages().Pile;
    // Its own entry, else (freed meanwhile) the most recent one that went.
    qsizetype i = pile.lastIndexOf(garde);
    if (i < 0 && !garde) i = pile.lastIndexOf(QPointer<THvCustomMessage>());
    if (i >= 0) pile.removeAt(i);
    // Wakes each AttendreEcranLibre loop so it checks the stack again.
    SignalerChangement();
    return reponse;
}

void ViderFile() {
    auto& file = EtatMessages().File;
    while (!file.isEmpty()) {
        // Taken off the queue before it is shown, so a box queued from within a shown box lands at
        // the back and is shown in the same pass.
        const QPointer<THvCustomMessage> boite = file.takeFirst();
        if (!boite) continue;
        MontrerDansLaPile(*boite);
        // Checked again because the box may have been freed while it was shown.
        if (boite && boite->LibererApresFermeture()) delete boite.data();
    }
}

void AttendreEcranLibre() {
    while (BoiteVisible()) {
        QEventLoop boucle;
        // Registered so SignalerChangement can quit it, and removed once exec returns. The
        // visibility check then runs again.
        EtatMessages().Attentes.append(&boucle);
        boucle.exec();
        EtatMessages().Attentes.removeOne(&boucle);
    }
}

void SignalerChangement() {
    for (QEventLoop* boucle : EtatMessages().Attentes) boucle->quit();
}

void ViderFilePlusTard() {
    QTimer::singleShot(0, qApp, [] {
        // Visibility is checked when the timer fires, not when it is scheduled.
        if (!BoiteVisible()) SansException([] { ViderFile(); });
    });
}

}  // namespace MessagesIhm

bool MessageEnCours() {
    const auto& pile = MessagesIhm::PileMessages();
    // Null entries, boxes freed while shown, do not count.
    return std::any_of(pile.begin(), pile.end(), [](const QPointer<THvCustomMessage>& b) { return !b.isNull(); });
}
