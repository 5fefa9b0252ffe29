#pragma once
// What the connection window and its frames are tested over: the relay's
// real client half on fake sockets and manual timers, a client module that
// gives it and counts the saves (writing "Client.cfg" when asked), the
// connection information, a start-up that records its states, the relay's
// identity (20.0.1.11), the message boxes recorded, and an empty list of
// known servers. A cell input is driven from inside its loop
// (`PendantSaisieConnexion`).

#include "RelaisIhm/CadresConnexion/FrameParamConnexionDansEtab.h"

#include "Communication/Razide/ClientRazide.h"
#include "Ihm/ListesSkin/SkinListe.h"
#include "Ihm/Editeurs/ChampsSaisie.h"
#include "Ihm/Saisies/ControleDynamiqueSaisie.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Outils/HorlogeManuelle.h"
#include "Objets/Outils/MinuteursManuels.h"
#include "Objets/Outils/RegistreApplication.h"
#include "Plateforme/Registre/RucheIni.h"
#include "Plateforme/Registre/RuchesSysteme.h"
#include "Objets/Services/SansEcran.h"
#include "Plateforme/Reseau/SocketsEssai.h"
#include "Relais/Connexion/InformationsConnexion.h"
#include "Relais/Identite/InformationApplicationZEB.h"
#include "Relais/Interfaces/GestionClient.h"
#include "Relais/Interfaces/InterfaceDemarrage.h"
#include "Relais/ModuleClient/VueClientRazide.h"
#include "Relais/ServeursIP/ParametresClient.h"
#include "Relais/ServeursIP/ServeursIP.h"
#include "ServiceEnPlace.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>

class TGestionClientConnexionEssai : public TObjetInterfacable, public virtual IGestionClient {
    ORVO_CLASSE(TGestionClientConnexionEssai, TObjetInterfacable)

public:
    explicit TGestionClientConnexionEssai(THvClientRazide* client)
        : TObjetInterfacable(true), FClient(client), FVue(Creer<TVueClientRazide>(client)) {}
    THvClientRazide* GetClient() override { return FClient; }
    IVueClientRazide* GetVue() override { return FVue.get(); }
    TDateTime GetFinSuspension() override { return FinSuspension; }
    qint32 GetCodeEnTete() override { return 0; }
    TObject* GetModule() override { return nullptr; }
    void SauverParametres() override {
        ++Sauvegardes;
        if (EcrireClientCfg) SauverParametresClient(*FClient, 0);
    }
    void AfficherMessageEnAttente() override {}
    void OublierMessageEnAttente() override {}

    TDateTime FinSuspension = 0;
    qint32 Sauvegardes = 0;
    bool EcrireClientCfg = false;  // each save also writes "Client.cfg", as the relay does

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IGestionClient>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    THvClientRazide* FClient;
    Possede<TVueClientRazide> FVue;
};

class TDemarrageConnexionEssai : public TObjetInterfacable, public virtual IPersonnalisationRazide {
    ORVO_CLASSE(TDemarrageConnexionEssai, TObjetInterfacable)

public:
    TDemarrageConnexionEssai() : TObjetInterfacable(true) {}
    QList<TypeEtatRazide> Etats;
    qint32 APropos = 0;
    void AfficherAPropos() override { ++APropos; }
    QString GetTitreFenetre() override { return {}; }
    void ExecuterEtape(bool& fait) override { fait = true; }
    void LibererDialogueConnexion() override {}
    TypeEtatRazide GetEtat() override { return Etats.isEmpty() ? ER_Debut : Etats.last(); }
    void SetEtat(TypeEtatRazide etat) override { Etats << etat; }
    void SetGestionClient(IGestionClient*) override {}
    void ChargerParametresConnexion(IGestionClient*) override {}
    void SauverParametresConnexion(IGestionClient*) override {}
    bool VerifierVersionServeur(const TypeVersion&, bool&) override { return true; }
    void VerifierReconnexion() override {}
    void Signaler(TypeEvenementDemarrage) override {}

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IPersonnalisationRazide>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

// Registered for the fixture's life.
// The boxes recorded; `SurMessage` runs once after the next one (what the
// user does next, queued into the input that goes on).
class TBoitesConnexionEssai : public TServicesInterfaceUtilisateurSansEcran {
public:
    using TServicesInterfaceUtilisateurSansEcran::TServicesInterfaceUtilisateurSansEcran;
    std::function<void()> SurMessage;

    qint32 AfficherMessage(const QString& texte, const QString& titre, quint32 type, quint32 boutons) override {
        const qint32 reponse = TServicesInterfaceUtilisateurSansEcran::AfficherMessage(texte, titre, type, boutons);
        if (const std::function<void()> suite = std::exchange(SurMessage, {})) suite();
        return reponse;
    }
};

// The per-user settings in a hive of their own while it lives.
class TRegistreConnexionEssai {
public:
    TRegistreConnexionEssai() {
        InitialiserRegistre(TInformationApplicationZEB::VersionZEB(), 5);
        FAvant = RemplacerRuche(TypeRuche::Utilisateur,
                                std::make_unique<TRucheIni>(FDossier.filePath(QStringLiteral("utilisateur.ini"))));
    }
    ~TRegistreConnexionEssai() { RemplacerRuche(TypeRuche::Utilisateur, std::move(FAvant)); }
    TRegistreConnexionEssai(const TRegistreConnexionEssai&) = delete;
    TRegistreConnexionEssai& operator=(const TRegistreConnexionEssai&) = delete;

private:
    QTemporaryDir FDossier;
    std::unique_ptr<IRuche> FAvant;
};

class EssaiConnexion : public ::testing::Test {
protected:
    THorlogeManuelle Horloge{QDateTime(QDate(2026, 12, 14), QTime(7, 0))};
    TMinuteursManuels Minuteurs{Horloge};
    TFabriqueSocketsEssai Sockets;
    Possede<THvClientRazide> Client{Creer<THvClientRazide>(TServicesTransport{&Sockets, &Minuteurs})};
    Ref<TGestionClientConnexionEssai> Gestion = CreerRef<TGestionClientConnexionEssai>(Client.get());
    Ref<TInformationsConnexion> Informations = CreerRef<TInformationsConnexion>(Horloge);
    Ref<TDemarrageConnexionEssai> Demarrage = CreerRef<TDemarrageConnexionEssai>();
    Ref<TBoitesConnexionEssai> Boites = CreerRef<TBoitesConnexionEssai>(Horloge);
    Ref<TInformationApplicationZEB> Identite = CreerRef<TInformationApplicationZEB>(
        QStringLiteral("ZEB"), QStringLiteral("Razide ZEB"), 3, QStringLiteral("RAZIDE"));
    TServiceEnPlace EnregistrementInformations{IInformationsConnexion::IID,
                                               static_cast<IInformationsConnexion*>(Informations.get())};
    TServiceEnPlace EnregistrementDemarrage{IPersonnalisationRazide::IID,
                                            static_cast<IPersonnalisationRazide*>(Demarrage.get())};
    TServiceEnPlace EnregistrementBoites{IServicesInterfaceUtilisateur::IID,
                                         static_cast<IServicesInterfaceUtilisateur*>(Boites.get())};
    TServiceEnPlace EnregistrementIdentite{IInformationApplication::IID,
                                           static_cast<IInformationApplication*>(Identite.get())};
    TServiceEnPlace EnregistrementIdentiteZEB{IInformationApplicationZEB::IID,
                                              static_cast<IInformationApplicationZEB*>(Identite.get())};
    QTimer GardeSaisie;

    void SetUp() override {
        FinSaisie() = 0;
        SetControleDynamiqueSaisie(nullptr);
        TSingletonServeursIP::RecreerServeurs();
        Client->SetNomApplication(QStringLiteral("ZEB"));
        Client->SetPortUdpServeur(QStringLiteral("55200"));
        Client->SetPortTcpServeur(QStringLiteral("49300"));
        GardeSaisie.setSingleShot(true);
        QObject::connect(&GardeSaisie, &QTimer::timeout, [] {
            ADD_FAILURE() << "la saisie ne s'est pas terminée";
            TerminerSaisieEnCours(true);
        });
    }
    void TearDown() override {
        FTapeur.stop();
        Client->Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
        Minuteurs.Executer();
        Sockets.Livrer();
        TSingletonServeursIP::Liberer();
        EXPECT_FALSE(ControleDynamiqueSaisie());
    }

    // Runs `action` with the editor of the input once its loop runs; a
    // watchdog ends an input that would never end.
    void PendantSaisieConnexion(QWidget& fenetre, std::function<void(QLineEdit& editeur)> action) {
        GardeSaisie.start(10000);
        QMetaObject::invokeMethod(
            &fenetre,
            [&fenetre, action] {
                QLineEdit* editeur = nullptr;
                for (QLineEdit* edition : fenetre.findChildren<QLineEdit*>())
                    if (dynamic_cast<TChampsSaisie*>(edition) && edition->isVisible()) editeur = edition;
                ASSERT_NE(editeur, nullptr);
                action(*editeur);
            },
            Qt::QueuedConnection);
    }

    // What is typed in one input: the text (a null one keeps the editor's),
    // then the key that ends it.
    struct TFrappeConnexion {
        QString Texte;
        Qt::Key Touche = Qt::Key_Return;
    };

    // Inputs one after the other, each typed once its own editor shows (a
    // press that starts a sequence of inputs runs them all inside it).
    void SaisiesSuccessives(QWidget& fenetre, QList<TFrappeConnexion> frappes) {
        GardeSaisie.start(10000);
        FFrappes = std::move(frappes);
        FDerniereEdition = nullptr;
        FTapeur.setInterval(0);
        FTapeur.disconnect();
        QObject::connect(&FTapeur, &QTimer::timeout, [this, &fenetre] {
            QLineEdit* editeur = nullptr;
            for (QLineEdit* edition : fenetre.findChildren<QLineEdit*>())
                if (dynamic_cast<TChampsSaisie*>(edition) && edition->isVisible()) editeur = edition;
            if (!editeur || editeur == FDerniereEdition) return;
            FDerniereEdition = editeur;
            const TFrappeConnexion frappe = FFrappes.takeFirst();
            if (FFrappes.isEmpty()) FTapeur.stop();
            if (!frappe.Texte.isNull()) editeur->setText(frappe.Texte);
            QTest::keyClick(editeur, frappe.Touche);
        });
        FTapeur.start();
    }
    // The inputs not reached.
    qsizetype FrappesRestantes() const { return FFrappes.size(); }

    // A present server, visible; its version's four numbers.
    void AjouterServeurPresent(quint8 octet4, const QString& host, const QString& fichier, quint16 port,
                               std::array<quint32, 4> version) {
        TypeServeurIP serveur;
        serveur.Adresse.Famille = 2;
        serveur.Adresse.Adresse[0] = 10;
        serveur.Adresse.Adresse[1] = 0;
        serveur.Adresse.Adresse[2] = 0;
        serveur.Adresse.Adresse[3] = octet4;
        serveur.IdentConnexion = octet4;
        serveur.Host = host;
        serveur.Fichier = fichier;
        serveur.PortTCPEcoute = port;
        serveur.VersionBase.NomApplication = QStringLiteral("ZEB");
        serveur.VersionBase.NoVersion = version[0];
        serveur.VersionBase.NoSousVersion = version[1];
        serveur.VersionBase.NoRelease = version[2];
        serveur.VersionBase.NoSousRelease = version[3];
        serveur.Visible = true;
        ASSERT_NE(Client->UdpClient().ServeursPresents().Creer(serveur), 0u);
    }

    // The direct list's cell (column 1 to 3) of a row (from 1; 0 the
    // creation row) edited as the list's sequence does; whether it goes on.
    static bool EditerCelluleDirecte(TFrameParamConnexionDansEtab& cadre, int colonne, qint32 rang) {
        TZeBStringList& liste = cadre.ListeConnexionsDirectes()->Liste();
        TypeToucheDeValidation touche = tvAucune;
        bool suite = true;
        // A creation begins at the address, as a press on it does.
        if (rang == 0 && colonne == 1)
            cadre.ListeConnexionsDirectes()->SurRequeteCreation(cadre.ListeConnexionsDirectes(),
                                                               {0, liste.FixedRows() - 1});
        liste.AppliquerEdition(*liste.Colonne(colonne), colonne - 1, liste.FixedRows() - 1 + rang, touche, suite);
        return suite;
    }

    static quint32 AjouterDirect(const QString& machine, const QString& port, const QString& designation) {
        TypeServeursIP entree;
        entree.NomMachine = machine;
        entree.NomPort = port;
        entree.Designation = designation;
        return TSingletonServeursIP::Liste().Creer(entree);
    }

    QList<TFrappeConnexion> FFrappes;
    QPointer<QLineEdit> FDerniereEdition;
    QTimer FTapeur;

    QStringList Messages() const {
        QStringList messages;
        for (const auto& boite : Boites->Boites()) messages << boite.Texte;
        return messages;
    }
};
