#pragma once
// Driving an in-place input from a test: the input runs its own nested
// loop; what the user does is queued before it starts and runs from inside
// that loop, with the editor. Messages shown meanwhile are recorded, and a
// watchdog ends an input that would never end (and fails the test).

#include "Ihm/Editeurs/ChampsSaisie.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Services/SansEcran.h"
#include "ServiceEnPlace.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

// The message boxes, recorded; `SurMessage` runs once after the next one (a
// user's answer to it, queued into the input that goes on).
class TBoitesSaisies : public TServicesInterfaceUtilisateurSansEcran {
public:
    std::function<void()> SurMessage;

    qint32 AfficherMessage(const QString& texte, const QString& titre, quint32 type, quint32 boutons) override {
        const qint32 reponse = TServicesInterfaceUtilisateurSansEcran::AfficherMessage(texte, titre, type, boutons);
        if (const std::function<void()> suite = std::exchange(SurMessage, {})) suite();
        return reponse;
    }
};

class EssaiSaisies : public ::testing::Test {
protected:
    void SetUp() override {
        FinSaisie() = 0;
        SetControleDynamiqueSaisie(nullptr);
        Fenetre.resize(300, 200);
        Autre = new QLineEdit(&Fenetre);
        Autre->setGeometry(0, 170, 100, 20);
        Fenetre.show();
        Fenetre.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Fenetre));
        Autre->setFocus();
        Garde.setSingleShot(true);
        QObject::connect(&Garde, &QTimer::timeout, [] {
            ADD_FAILURE() << "la saisie ne s'est pas terminée";
            TerminerSaisieEnCours(true);
        });
        Garde.start(10000);
    }
    void TearDown() override {
        // Whatever happened, no input is left running.
        EXPECT_FALSE(ControleDynamiqueSaisie());
    }

    // The editor of the running input, if any.
    QLineEdit* Editeur() const {
        for (QLineEdit* edition : Fenetre.findChildren<QLineEdit*>())
            if (dynamic_cast<TChampsSaisie*>(edition)) return edition;
        return nullptr;
    }

    // Runs `action` with the editor once the input's loop runs.
    void Pendant(std::function<void(QLineEdit& editeur)> action) {
        QMetaObject::invokeMethod(
            &Fenetre,
            [this, action] {
                QLineEdit* editeur = Editeur();
                ASSERT_NE(editeur, nullptr);
                action(*editeur);
            },
            Qt::QueuedConnection);
    }

    QStringList Messages() const {
        QStringList messages;
        for (const auto& boite : Boites->Boites()) messages << boite.Texte;
        return messages;
    }

    const QRect Rectangle{10, 10, 120, 22};
    QWidget Fenetre;
    QLineEdit* Autre = nullptr;
    QTimer Garde;
    const Ref<TBoitesSaisies> Boites = CreerRef<TBoitesSaisies>();
    const TServiceEnPlace BoitesEnPlace{IServicesInterfaceUtilisateur::IID,
                                        static_cast<IServicesInterfaceUtilisateur*>(Boites.get())};
};
