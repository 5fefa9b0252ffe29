#pragma once
// What the lock's tests share: a manual clock and its timers, the
// application's events, a settings file in a temporary folder.

#include "Relais/Verrouillage/VerrouillageAdmin.h"
#include "Objets/Outils/MinuteursManuels.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

struct EssaiVerrouillage : ::testing::Test {
    static constexpr qint64 kSeconde = 1000;

    QTemporaryDir Dossier;
    THorlogeManuelle Horloge;
    TMinuteursManuels Minuteurs{Horloge};
    TMulticastEventsManager Evenements;
    bool Active = true;  // whether the application is the active one
    int Changements = 0;  // notifications of a change of the lock

    QString Fichier() const { return Dossier.filePath(QStringLiteral("relais.xcfg")); }

    // The settings file as it is on disk, this text written first unless empty.
    Ref<IPersistanceParametresApplicatif> Parametres(const QByteArray& contenu = QByteArray()) {
        if (!contenu.isEmpty()) {
            QFile fichier(Fichier());
            EXPECT_TRUE(fichier.open(QIODevice::WriteOnly));
            fichier.write(contenu);
        }
        return CreerRef<TPersistanceParametresApplicatif>(Fichier(), Horloge);
    }

    TControleurActiviteUtilisateur::TApplicationActive ApplicationActive() {
        return [this] { return Active; };
    }

    // Counts the changes into Changements (once, however often called).
    void SuivreChangements() {
        auto& evenement = Evenements.Event<TNotificationChangementVerrouillageIU>();
        const auto gestionnaire = Methode(this, &EssaiVerrouillage::Changement);
        if (evenement.IndexOf(gestionnaire) < 0) evenement.Add(gestionnaire);
    }

private:
    void Changement() { ++Changements; }
};
