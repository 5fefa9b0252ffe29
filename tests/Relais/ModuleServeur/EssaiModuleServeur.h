#pragma once
// The relay's server module over fake sockets and manual timers, its
// settings in a file of a temporary folder, the user interface headless,
// and the listening parameters' storage registered as the application
// registers it.

#include "Relais/ModuleServeur/ModuleServeurRazide.h"
#include "Relais/ModuleServeur/StockageParametresConnexionServeur.h"

#include "Communication/Tcp/EssaiTcp.h"
#include "ServiceEnPlace.h"

#include <QFile>
#include <QTemporaryDir>

struct EssaiModuleServeur : EssaiTransport {
    QTemporaryDir Dossier;
    Ref<TPersistanceParametresApplicatif> Parametres =
        CreerRef<TPersistanceParametresApplicatif>(Dossier.filePath(QStringLiteral("razide.xcfg")), Horloge);
    Ref<TStockageParametresConnexionServeur> Stockage = CreerRef<TStockageParametresConnexionServeur>(Parametres);
    Ref<TServicesInterfaceUtilisateurSansEcran> Ui = CreerRef<TServicesInterfaceUtilisateurSansEcran>(Horloge);
    Possede<TModuleServeurRazide> Module{Creer<TModuleServeurRazide>(Parametres, Services)};
    TServiceEnPlace UiEnPlace{IServicesInterfaceUtilisateur::IID, Ui.get()};
    const TServiceEnPlace StockageEnPlace{IStockageParametresConnexionServeur::IID, Stockage.get()};

    void TearDown() override {
        Module.reset();
        Executer();
    }

    THvServeurRazide& Serveur() { return Module->Serveur(); }

    // The settings file holds `contenu` under its root, and is read again.
    void Ecrire(const QString& contenu) {
        QFile fichier(Parametres->NomFichier());
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fichier.write((QStringLiteral("<?xml version=\"1.0\"?><ROOT>") + contenu + QStringLiteral("</ROOT>")).toUtf8());
        fichier.close();
        Parametres->Charger();
    }
    // The settings file as saved.
    QString Lire() {
        QFile fichier(Parametres->NomFichier());
        if (!fichier.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(fichier.readAll());
    }
};
