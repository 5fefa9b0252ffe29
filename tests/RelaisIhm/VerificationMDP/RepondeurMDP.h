#pragma once
// Answering the password dialog and the message boxes that follow it, as
// each shows: the test's action for the kind of window runs from inside
// its wait (a queued call, once the window is active) and must close it.
// Each showing is noted: "dialogue" for the password dialog, the box's
// texts for a box. A watchdog fails the test and closes what is still
// open after 10 s.

#include "RelaisIhm/VerificationMDP/DlgVerificationMDP.h"

#include "Ihm/Dialogues/BoiteDeDialogue.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

class TRepondeurMDP : public QObject {
public:
    std::function<void(TDlgVerificationMDP& dialogue)> SurDialogue;
    std::function<void(THvCustomBoiteDeDialogue& boite)> SurBoite;
    QStringList Journal;

    TRepondeurMDP() {
        qApp->installEventFilter(this);
        FChien.setSingleShot(true);
        connect(&FChien, &QTimer::timeout, this, [] {
            ADD_FAILURE() << "a window was still open after 10 s: closed by the watchdog";
            for (QWidget* fenetre : QApplication::topLevelWidgets())
                if (fenetre->isVisible() && (dynamic_cast<TDlgVerificationMDP*>(fenetre) ||
                                             dynamic_cast<THvCustomBoiteDeDialogue*>(fenetre)))
                    fenetre->hide();
        });
        FChien.start(10000);
    }
    ~TRepondeurMDP() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() != QEvent::Show) return false;
        auto* fenetre = qobject_cast<QWidget*>(objet);
        if (!fenetre || !fenetre->isWindow()) return false;
        if (auto* dialogue = dynamic_cast<TDlgVerificationMDP*>(fenetre)) {
            Journal << QStringLiteral("dialogue");
            Repondre(dialogue, [this](QWidget& w) {
                if (SurDialogue) SurDialogue(static_cast<TDlgVerificationMDP&>(w));
            });
        } else if (auto* boite = dynamic_cast<THvCustomBoiteDeDialogue*>(fenetre)) {
            QStringList textes;
            for (const QLabel* libelle : boite->findChildren<QLabel*>())
                if (!libelle->text().isEmpty()) textes << libelle->text();
            Journal << textes.join(u'|');
            Repondre(boite, [this](QWidget& w) {
                if (SurBoite) SurBoite(static_cast<THvCustomBoiteDeDialogue&>(w));
            });
        }
        return false;
    }

private:
    void Repondre(QWidget* fenetre, std::function<void(QWidget&)> action) {
        const QPointer<QWidget> garde(fenetre);
        QTimer::singleShot(0, this, [garde, action] {
            if (garde) (void)QTest::qWaitForWindowActive(garde);
            if (garde) action(*garde);
        });
    }

    QTimer FChien;
};
