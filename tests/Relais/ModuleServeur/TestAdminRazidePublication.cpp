// Putting the relay in and out of service: both transports or none, the
// port that could not be opened named, the administrator's stop counted
// only when it happened.

#include "Relais/ModuleServeur/AdminRazidePublication.h"

#include "Communication/ApplicationEssai.h"
#include "EssaiModuleServeur.h"

#include <QTcpServer>

namespace {

// Answers the stop question as told.
struct TQuestionArret {
    // `Permis` is the answer written back to the publisher, and `Questions` counts how often the
    // stop was asked.
    bool Permis = true;
    int Questions = 0;
    // For the stop query, the publisher's argument is read as a pointer to bool. Writing false
    // into it refuses the stop.
    void Repondre(TPublisher*, const QStringList&, void* argument) {
        ++Questions;
        *static_cast<bool*>(argument) = Permis;
    }
};

struct Publication : EssaiModuleServeur {
    Ref<TAdminRazidePublication> Admin;

    // The ports are set before the administrator object is built. These 55300 and 49600 are the
    // ones ReinitialiserPorts brings back in PortsEtDeconnexionPassentAuServeur.
    void SetUp() override {
        EssaiModuleServeur::SetUp();
        Serveur().SetPortUdpServeur(QStringLiteral("55300"));
        Serveur().SetPortTcpServeur(QStringLiteral("49600"));
        Admin = CreerRef<TAdminRazidePublication>(Ref<IServeur>(&Serveur()));
    }
    void TearDown() override {
        // The administrator's reference to the server is released before the base TearDown
        // destroys the module that owns the server.
        Admin = nullptr;
        EssaiModuleServeur::TearDown();
    }
    // The message of the start's failure; empty when it started.
    QString Demarrer() {
        // Demarrer turns a failed start into the exception's message, so each case compares
        // strings.
        try {
            Admin->DemarrerPublication();
        } catch (const EExceptionGestionPublication& e) {
            return e.Message();
        }
        return {};
    }
};

TEST_F(Publication, DemarrerExigeTcpEtUdpQuandIlEstAutorise) {
    struct Cas {
        const char* Nom;
        bool UdpAutorise;
        qint32 ErreurUdp;
        bool Udp, Tcp;
        QString Port;  // named in the failure; empty: started
    };
    const Cas cas[] = {
        {"les deux", true, 0, true, true, {}},
        {"UDP interdit", false, 0, false, true, {}},
        {"port UDP pris", true, kErreurUdpAdresseUtilisee, false, false, QStringLiteral("UDP 55300")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Each case starts from both transports stopped, whatever the previous case left up.
        Serveur().Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
        // A non-zero ErreurLiaisonUdp makes the fake UDP bind fail with that code, while 0 lets it
        // bind. When UDP is not allowed, the start succeeds with TCP alone. When UDP is allowed
        // but its port is taken, neither transport stays up.
        Sockets.ErreurLiaisonUdp = c.ErreurUdp;
        Serveur().SetUdpAutorise(c.UdpAutorise);
        const QString message = Demarrer();
        EXPECT_EQ(Serveur().UdpActif(), c.Udp);
        EXPECT_EQ(Serveur().TcpActif(), c.Tcp);
        if (c.Port.isEmpty()) {
            EXPECT_EQ(message, QString());
        } else {
            // The failure message starts with the activation-impossible text and then names the
            // transport and port, here "UDP 55300".
            EXPECT_TRUE(message.startsWith(GestionPublication_RS_ActivationImpossible.Texte())) << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("Le port ") + c.Port + QStringLiteral(" n'a pas pu être ouvert.")))
                << message.toStdString();
        }
        // Neither a successful nor a failed start counts as a stop by the administrator.
        EXPECT_FALSE(Admin->EstArreteeParAdministrateur());
    }
}

// Putting in service only reads what came up: the owner's handler of the
// component's UDP activation is neither replaced nor skipped.
TEST_F(Publication, LeGestionnaireDuProprietaireResteEnPlace) {
    // `activations` counts calls to the owner's handler, which the putting in service must keep in
    // place.
    qint32 activations = 0;
    Serveur().SurActivationUdp = [&](THvClientServeur&) { ++activations; };
    Sockets.ErreurLiaisonUdp = 0;
    ASSERT_EQ(Demarrer(), QString());
    EXPECT_EQ(activations, 1);
    Serveur().Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
    // Started again outside the putting in service: still heard.
    Serveur().Activer();
    EXPECT_EQ(activations, 2);
    // OuvertsParActivation reports the transports the last Activer opened: both here, none on the
    // next call while they are already up.
    EXPECT_EQ(Serveur().OuvertsParActivation(), kTransportUdp | kTransportTcp);
    // An activation that finds UDP up brings nothing up.
    Serveur().Activer();
    EXPECT_TRUE(Serveur().OuvertsParActivation().Vide());
}

TEST_F(Publication, ArretCompteSeulementQuandIlALieu) {
    TQuestionArret question;
    const TypeCallbackNotification rappel(&question, &TQuestionArret::Repondre);
    // The question object answers ES_QueryDesactivation, the query the server publishes before
    // stopping.
    Serveur().GetPublisherServeur()->Abonner(TPublisherServeur::EvenementServeur(ES_QueryDesactivation), rappel);
    ASSERT_EQ(Demarrer(), QString());

    // With a refusing answer, the stop is asked but does not happen. The server stays active, and
    // the flag stays false.
    question.Permis = false;
    Admin->ArreterPublication();
    EXPECT_GT(question.Questions, 0);
    EXPECT_TRUE(Serveur().EstActif());
    EXPECT_FALSE(Admin->EstArreteeParAdministrateur());

    // With an accepting answer, the server goes down and only now is the stop counted as the
    // administrator's.
    question.Permis = true;
    Admin->ArreterPublication();
    EXPECT_FALSE(Serveur().EstActif());
    EXPECT_TRUE(Admin->EstArreteeParAdministrateur());

    // Starting again clears the administrator-stop flag.
    ASSERT_EQ(Demarrer(), QString());
    EXPECT_FALSE(Admin->EstArreteeParAdministrateur());
    // The callback is unsubscribed because `question` is local and the publisher would otherwise
    // keep it.
    Serveur().GetPublisherServeur()->Desabonner(TPublisherServeur::EvenementServeur(ES_QueryDesactivation), rappel);
}

TEST_F(Publication, PortsEtDeconnexionPassentAuServeur) {
    // The administrator's setters pass straight through to the server, as the server's own getters
    // show.
    Admin->SetPortTCP(QStringLiteral("1234"));
    Admin->SetPortUDP(QStringLiteral("5678"));
    Admin->SetUdpAutorise(false);
    EXPECT_EQ(Serveur().GetPortTcpLocal(), QStringLiteral("1234"));
    EXPECT_EQ(Admin->GetPortUDP(), QStringLiteral("5678"));
    EXPECT_FALSE(Serveur().GetUdpAutorise());
    // The first ports set come back.
    Admin->ReinitialiserPorts();
    EXPECT_EQ(Admin->GetPortTCP(), QStringLiteral("49600"));
    EXPECT_EQ(Admin->GetPortUDP(), QStringLiteral("55300"));

    // Saving writes the disallowed UDP as the text "false" in the settings file.
    Admin->SauverParametresConnexion();
    EXPECT_TRUE(Lire().contains(QStringLiteral("<ActivationUDP>false</ActivationUDP>"))) << Lire().toStdString();
}

// Over the machine's sockets: another program holds the TCP port.
TEST(PublicationReelle, PortTcpPris) {
    const std::unique_ptr<QCoreApplication> application = ApplicationEssai();
    QTcpServer occupant;
    // Port 0 lets the system pick a free port, which `occupant` then holds for the rest of the
    // test.
    ASSERT_TRUE(occupant.listen(QHostAddress::LocalHost, 0));
    const QString port = QString::number(occupant.serverPort());

    QTemporaryDir dossier;
    const Ref<TPersistanceParametresApplicatif> parametres =
        CreerRef<TPersistanceParametresApplicatif>(dossier.filePath(QStringLiteral("razide.xcfg")));
    Possede<TModuleServeurRazide> module{Creer<TModuleServeurRazide>(parametres)};
    THvServeurRazide& serveur = module->Serveur();
    // Both transports use the loopback address, and UDP port 0 lets its bind succeed, so only the
    // TCP port can fail.
    serveur.Udp()->AdresseLocale = QStringLiteral("127.0.0.1");
    serveur.Tcp()->AdresseLocale = QStringLiteral("127.0.0.1");
    serveur.SetPortUdpServeur(QStringLiteral("0"));
    serveur.SetPortTcpServeur(port);
    const Ref<TAdminRazidePublication> admin = CreerRef<TAdminRazidePublication>(Ref<IServeur>(&serveur));

    QString message;
    try {
        admin->DemarrerPublication();
    } catch (const EExceptionGestionPublication& e) {
        message = e.Message();
    }
    // The message names the transport and the port as "TCP <port>".
    EXPECT_TRUE(message.contains(QStringLiteral("Le port TCP ") + port + QStringLiteral(" n'a pas pu être ouvert.")))
        << message.toStdString();
    // Half in service is out of service.
    EXPECT_FALSE(serveur.EstActif());

    // Once the occupant releases the port, the same start succeeds and brings both transports up.
    occupant.close();
    admin->DemarrerPublication();
    EXPECT_TRUE(serveur.TcpActif());
    EXPECT_TRUE(serveur.UdpActif());
    // Both transports are stopped, so real sockets are closed before the module is destroyed.
    serveur.Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
}

}  // namespace
