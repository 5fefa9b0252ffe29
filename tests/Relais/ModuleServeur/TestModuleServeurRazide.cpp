// The server module: the component's events published by name, the host
// record filled from the data server's base, socket errors shown (headless:
// journalled) and the listening parameters saved at shutdown.

#include "EssaiModuleServeur.h"

#include "Relais/Identite/InformationApplicationZEB.h"
#include "Relais/ModuleClient/InfosServeurDonnee.h"
#include "ServiceEnPlace.h"

namespace {

// Every event published, by name; the activation's with its argument.
struct TEcouteServeur {
    // `Evenements` holds each published event's path, joined with '/'.
    QStringList Evenements;
    void Noter(TPublisher*, const QStringList& chemin, void* argument) {
        QString nom = chemin.join(u'/');
        // Only the TCP activation event carries an argument, read as a quint8. It appears as "=1"
        // on start and "=0" on stop.
        if (nom == u"ES_OnChangementActivationTcp") nom += u'=' + QString::number(*static_cast<quint8*>(argument));
        Evenements << nom;
    }
};

// The fixture hears every event, listens on TCP 49600 and forbids UDP, so Activer brings up TCP
// only.
struct ModuleServeur : EssaiModuleServeur {
    TEcouteServeur Ecoute;
    TypeCallbackNotification Rappel{&Ecoute, &TEcouteServeur::Noter};

    void SetUp() override {
        EssaiModuleServeur::SetUp();
        Serveur().GetPublisherServeur()->AbonnerATout(Rappel);
        Serveur().SetPortTcpServeur(QStringLiteral("49600"));
        Serveur().SetUdpAutorise(false);
    }
    void TearDown() override {
        // It unsubscribes only while the module exists, because some tests reset it before
        // TearDown.
        if (Module) Serveur().GetPublisherServeur()->Desabonner({}, Rappel);
        EssaiModuleServeur::TearDown();
    }
};

TEST_F(ModuleServeur, LesEvenementsDuComposantSontPubliesParNom) {
    struct Cas {
        const char* Nom;
        std::function<void(ModuleServeur&)> Action;
        QStringList Attendus;  // in this order among those published
    };
    // The cases run in order and build on each other: activation first gives the fake listening
    // server that "client connecté" accepts on, and "arrêt" comes last.
    const Cas cas[] = {
        {"activation", [](ModuleServeur& m) { m.Serveur().Activer(); }, {"ES_OnChangementActivationTcp=1"}},
        {"client connecté",
         [](ModuleServeur& m) {
             // A fake connection arrives from test address 7, and Executer runs the pending work
             // so the server takes it in.
             m.Sockets.DernierServeur()->Accepter(AdresseEssai(7));
             m.Executer();
         },
         {"ES_OnChangementClientsConnectes"}},
        {"mode exclusif", [](ModuleServeur& m) { m.Serveur().TcpServeur().ModifierModeExclusif(true, GP_Serveur, 0); },
         {"ES_OnChangementModeExclusif"}},
        {"verrou du mode exclusif",
         [](ModuleServeur& m) { m.Serveur().TcpServeur().ModifierVerrouModeExclusif(true, GP_Serveur, 0); },
         {"ES_OnChangementModeExclusif"}},
        {"client à contacter",
         [](ModuleServeur& m) {
             m.Serveur().AjouterClientAContacter(QStringLiteral("poste"), QStringLiteral("1"), QStringLiteral("P"));
         },
         {"ES_OnChangementClientsAContacter"}},
        {"arrêt", [](ModuleServeur& m) { m.Serveur().Desactiver(MDA_Aucun, kTransportTcp, false); },
         {"ES_QueryDesactivation", "ES_OnChangementActivationTcp=0"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Ecoute.Evenements.clear();
        c.Action(*this);
        // `depuis` makes each expected event count only if it comes after the previous one. For
        // "arrêt", the query must precede "ES_OnChangementActivationTcp=0", and other events may
        // come in between.
        qsizetype depuis = 0;
        for (const QString& attendu : c.Attendus) {
            const qsizetype position = Ecoute.Evenements.indexOf(attendu, depuis);
            EXPECT_GE(position, 0) << attendu.toStdString() << " in " << Ecoute.Evenements.join(u' ').toStdString();
            depuis = position + 1;
        }
    }
}

TEST_F(ModuleServeur, UnAbonneRefuseLArret) {
    struct TRefus {
        void Repondre(TPublisher*, const QStringList&, void* argument) { *static_cast<bool*>(argument) = false; }
    } refus;
    const TypeCallbackNotification rappel(&refus, &TRefus::Repondre);
    const QStringList question = TPublisherServeur::EvenementServeur(ES_QueryDesactivation);
    Serveur().GetPublisherServeur()->Abonner(question, rappel);
    // TCP is activated so there is something to stop. The refusal keeps it up even for a stop by
    // the administrator.
    Serveur().Activer();
    Serveur().Desactiver(MDA_DeconnexionParAdministrateur, kTransportTcp, false);
    EXPECT_TRUE(Serveur().TcpActif());
    Serveur().GetPublisherServeur()->Desabonner(question, rappel);
}

TEST_F(ModuleServeur, LHoteVientDeLaBaseDuServeurDeDonnees) {
    const Ref<TInformationApplication> information =
        CreerRef<TInformationApplication>(QStringLiteral("ZEB"), TypeVersion::Creer({20, 0, 1, 11}, QStringLiteral("ZEB")));
    const TServiceEnPlace informationEnPlace(IInformationApplication::IID, information.get());
    TMulticastEventsManager evenements;
    // The module subscribes on the manager before `infos` publishes its changes through it.
    Module->AbonnerInfosServeurDonnee(evenements);
    const Ref<TImplInfosServeurDonnee> infos = CreerRef<TImplInfosServeurDonnee>();
    infos->SetGestionnaireEvenements(&evenements);

    // The identifier is copied with the next base name.
    infos->SetNomServeur(QStringLiteral("ID-1"));
    // A 60-character base name comes out as 50 characters in the host record, so the name is
    // truncated to 50.
    infos->SetNomBase(QString(60, u'b'));
    // ID-2, set after the last base name, does not reach the record, which still holds ID-1.
    infos->SetNomServeur(QStringLiteral("ID-2"));
    const TypeEnvoiHostServeur host = Serveur().Tcp()->HostServeur(0);
    EXPECT_EQ(host.NomFichier.ToString(), QString(50, u'b'));
    EXPECT_EQ(host.IdentifiantBase.ToString(), QStringLiteral("ID-1"));
    const TypeNetVersion version = host.VersionBase.Valeur();
    EXPECT_EQ(version.NoVersion, 20u);
    EXPECT_EQ(version.NoRelease, 1u);
    EXPECT_EQ(version.NoSousRelease, 11u);
    const quint16 port = host.PortTCP;  // packed: read by copy
    // The record's TCP port is the port the TCP server listens on.
    EXPECT_EQ(port, Serveur().TcpServeur().PortEcoute());

    // Another kind of change, or after the module is gone, changes nothing.
    Module.reset();
    infos->SetNomBase(QStringLiteral("apres"));
}

// A window that follows the base name too: both hear it, the module first,
// and the window's leaving takes nothing from the module.
TEST_F(ModuleServeur, DeuxAuditeursDuNomDeBase) {
    // The window reads the module's base name when its own handler runs. Seeing "A" there shows
    // the module had already taken the change.
    struct TFenetre {
        TModuleServeurRazide* Module = nullptr;
        QStringList VusParLeModule;
        void Noter(IInfosServeurDonnee*, TypeEventInfosServeurDonnee) { VusParLeModule << Module->NomBase(); }
    } fenetre{Module.get(), {}};
    TMulticastEventsManager evenements;
    Module->AbonnerInfosServeurDonnee(evenements);
    const TInfosServeurDonneeChangeEvent ecoute(&fenetre, &TFenetre::Noter);
    evenements.Event<TInfosServeurDonneeChangeEvent>().Add(ecoute);
    const Ref<TImplInfosServeurDonnee> infos = CreerRef<TImplInfosServeurDonnee>();
    infos->SetGestionnaireEvenements(&evenements);
    infos->SetNomBase(QStringLiteral("A"));
    // After the window is removed, "B" still reaches the module. Its subscription is separate from
    // the window's.
    evenements.Event<TInfosServeurDonneeChangeEvent>().Remove(ecoute);
    infos->SetNomBase(QStringLiteral("B"));
    EXPECT_EQ(fenetre.VusParLeModule, QStringList{QStringLiteral("A")});
    EXPECT_EQ(Module->NomBase(), QStringLiteral("B"));
    Module.reset();
}

TEST_F(ModuleServeur, ErreursDeSocket) {
    // Connections in a row from one address are not what is tested here.
    TClassBlackListageClientServeur& b = Serveur().BlackListage();
    // The limits are raised so the four connections from the same address in a row are not
    // blacklisted.
    b.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotAdresse, 100000);
    b.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotMachine, 100000);
    Serveur().Activer();
    // `Affiche` means one message is shown, and `Ferme` means the owner closes the socket.
    struct Cas {
        TypeErreurSocket Type;
        bool Affiche;
        bool Ferme;
    };
    // A disconnection closes the socket without a message. A send error shows a message but keeps
    // the socket. Read and accept errors do both.
    const Cas cas[] = {
        {TypeErreurSocket::Deconnexion, false, true},
        {TypeErreurSocket::Envoi, true, false},
        {TypeErreurSocket::Lecture, true, true},
        {TypeErreurSocket::Acceptation, true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.Type));
        // Each case gets a fresh connection from address 9, accepted by the last fake listening
        // server.
        TSocketEssai* socket = Sockets.DernierServeur()->Accepter(AdresseEssai(9));
        Executer();
        ASSERT_TRUE(socket);
        ASSERT_FALSE(socket->FermeParProprietaire);
        const qint32 avant = Ui->NombreMessages();
        Horloge.Avancer(10000);  // the previous message has closed itself
        socket->Echouer(c.Type, 104);
        EXPECT_EQ(Ui->NombreMessages() - avant, c.Affiche ? 1 : 0);
        EXPECT_EQ(socket->FermeParProprietaire, c.Ferme);
        if (c.Type == TypeErreurSocket::Lecture) {
            EXPECT_EQ(Ui->DernierMessage(),
                      QStringLiteral("Une erreur réseau est survenue (\"Erreur de lecture\" sur le socket "
                                     "\"192.168.1.9\").\r\nVérifier les paramètres de communication et l'état des "
                                     "applications."));
        }
        // The peer closes, and Executer lets the server clean up before the next case accepts
        // again.
        socket->FermerParPair();
        Executer();
    }
}

TEST_F(ModuleServeur, LesParametresSontEcritsALaFermeture) {
    // With the last argument false, the ports are taken as given. The TCP port is then changed to
    // 40000 by hand.
    Module->SetApplicationEtPorts(QStringLiteral("ZEB"), QStringLiteral("55300"), QStringLiteral("49600"), false);
    Serveur().SetPortTcpServeur(QStringLiteral("40000"));
    // Destroying the module is what writes the listening parameters to the file.
    Module.reset();
    EXPECT_TRUE(Lire().contains(QStringLiteral("<PortTCP>40000</PortTCP>"))) << Lire().toStdString();

    // Read again at the next start, over the ports given.
    Module.reset(Creer<TModuleServeurRazide>(Parametres, Services));
    // With the last argument true, the saved TCP port 40000 wins over the 49600 given. UDP, equal
    // in both, stays 55300.
    Module->SetApplicationEtPorts(QStringLiteral("ZEB"), QStringLiteral("55300"), QStringLiteral("49600"), true);
    EXPECT_EQ(Serveur().GetPortTcpLocal(), QStringLiteral("40000"));
    EXPECT_EQ(Serveur().GetPortUdpLocal(), QStringLiteral("55300"));
    // The ports given are the first ones, which a reset brings back.
    Module->Serveur().ReinitialiserPorts();
    EXPECT_EQ(Serveur().GetPortTcpLocal(), QStringLiteral("49600"));
}

}  // namespace
