#pragma once
// Answering every modal dialog that shows during a test: each is noted (its
// caption) as it shows, then handed to the test's action from inside its
// wait (a queued call, once the window is active: a button takes a click
// only when it can take the focus), which must close it. A watchdog fails the test and
// closes what is still open after 10 s, so that a wrong answer never hangs
// the suite.

#include "Ihm/Dialogues/BoiteDeDialogue.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

class TRepondeurBoites : public QObject {
public:
    using TAction = std::function<void(THvCustomBoiteDeDialogue& boite)>;

    explicit TRepondeurBoites(TAction action) : FAction(std::move(action)) {
        qApp->installEventFilter(this);
        FChien.setSingleShot(true);
        connect(&FChien, &QTimer::timeout, this, [] {
            ADD_FAILURE() << "a dialog was still open after 10 s: closed by the watchdog";
            for (QWidget* fenetre : QApplication::topLevelWidgets())
                if (auto* boite = dynamic_cast<THvCustomBoiteDeDialogue*>(fenetre); boite && boite->isVisible())
                    boite->close();
        });
        FChien.start(10000);
    }
    ~TRepondeurBoites() override { qApp->removeEventFilter(this); }

    QStringList Journal;

    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() != QEvent::Show) return false;
        auto* boite = dynamic_cast<THvCustomBoiteDeDialogue*>(objet);
        if (!boite || !boite->isWindow() || boite->windowModality() == Qt::NonModal) return false;
        Journal << boite->Caption();
        const QPointer<THvCustomBoiteDeDialogue> garde(boite);
        QTimer::singleShot(0, this, [this, garde] {
            // A box that never becomes active is still answered.
            if (garde) (void)QTest::qWaitForWindowActive(garde);
            if (garde) FAction(*garde);
        });
        return false;
    }

private:
    TAction FAction;
    QTimer FChien;
};
