// The relay's application object: what it registers and removes, its main
// objects and ports, the pairing and the server parties, the command line
// that connects at once, the service's identity and its installation.

#include "Cadre/Application/Signalement.h"
#include "Cadre/LigneDeCommande/LigneDeCommande.h"
#include "Cadre/ParametresXML/PersistanceParametresApplicatif.h"
#include "Cadre/ServiceSystemd/SecretService.h"
#include "Cadre/ServiceSystemd/ServiceNTOrvo.h"
#include "Cadre/ServiceSystemd/SystemdEssai.h"
#include "Communication/CryptageInternet/CryptageInternet.h"
#include "Communication/Razide/ClientRazide.h"
#include "Communication/Razide/ServeurRazide.h"
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/Interlocuteurs/InterlocuteurServeur.h"
#include "Donnees/OrdresUtilisateurs/GestionNetBaseUtilisateurs.h"
#include "Donnees/Utilisateurs/AccesBaseUtilisateurs.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Communication/ClientServeur/UtilisateurConnecte.h"
#include "Objets/Outils/RepertoireApplication.h"
#include "Objets/Services/InformationApplication.h"
#include "Objets/Services/JournauxEvenements.h"
#include "Relais/ApplicationRazide/ApplicationRazideZeB.h"
#include "Relais/Connexion/InformationsConnexion.h"
#include "Relais/Identite/IdentiteService.h"
#include "Relais/Identite/InformationApplicationZEB.h"
#include "Relais/ModuleClient/ModuleClientRazide.h"
#include "Relais/ModuleServeur/ModuleServeurRazide.h"
#include "Relais/ParametresSecurite/ParametreSecuriteClientServeur.h"
#include "Relais/Interfaces/GestionPublication.h"
#include "Relais/Verrouillage/AuthentificationZEB.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Needs no language module; its windows are the headless ones.
class TApplicationRazideEssai : public TApplicationRazideZeB {
    ORVO_CLASSE(TApplicationRazideEssai, TApplicationRazideZeB)
public:
    // Collects each SignalerEnService call as "tcp/udp" text in call order;
    // ChaqueMiseEnServiceDitSesPorts reads its size and its last entry.
    QStringList EnService;

protected:
    // Left empty, so the base class's installation check is not run under test.
    void VerifierInstallation() override {}
    // The qualified call skips TApplicationRazideZeB's own version, if it has one, and takes the
    // windows from TApplicationRazide.
    Ref<IFenetresRazide> CreerFenetres() override { return TApplicationRazide::CreerFenetres(); }
    // Answers true unconditionally, so anything the application allows only to an administrator is
    // granted under test.
    bool EstAdministrateur() const override { return true; }
    // For TCP 49600 and UDP "55300" this stores "49600/55300"; an empty UDP text gives "49600/",
    // whose second part after splitting on '/' is empty, as the test expects when UDP is off.
    void SignalerEnService(quint16 portTcp, const QString& portUdp) override {
        EnService << QStringLiteral("%1/%2").arg(portTcp).arg(portUdp);
    }
};

// Pairs a readable name with an interface id, so a failed comparison lists names rather than
// GUIDs.
struct TService {
    const char* Nom;
    TGUID Iid;
};

// Registered from Initialiser (or the main objects) to Finaliser.
const TService kServices[] = {
    {"IJournauxEvenements", IJournauxEvenements::IID},
    {"IPersistanceParametresApplicatif", IPersistanceParametresApplicatif::IID},
    {"IInformationsConnexion", IInformationsConnexion::IID},
    {"IStockageParametresConnexionServeur", IStockageParametresConnexionServeur::IID},
    {"IGestionBaseUtilisateurs", IGestionBaseUtilisateurs::IID},
    {"IGestionNetBaseUtilisateurs", IGestionNetBaseUtilisateurs::IID},
    {"IGestionUtilisateurConnecte", IGestionUtilisateurConnecte::IID},
    {"IAdministrationAuthentification", IAdministrationAuthentification::IID},
    {"IPersonnalisationRazide", IPersonnalisationRazide::IID},
    {"IServeur", IServeur::IID},
    {"IAdministrationGestionPublication", IAdministrationGestionPublication::IID},
    {"IAdminParametresSecuriteClientServeur", IAdminParametresSecuriteClientServeur::IID},
    {"IGestionnaireInterlocuteurs", IGestionnaireInterlocuteurs::IID},
};

// An id counts as registered when the extension dictionary returns a non-null reference for it.
bool Enregistre(const TGUID& iid) { return bool(TSingletonDictionnaireExtensions::GetExtension(iid)); }

// Keeps kServices' order, so equality with TousLesNoms means every one of the 13 ids is
// registered, and an empty list means none is.
QStringList Enregistres() {
    QStringList noms;
    for (const TService& s : kServices)
        if (Enregistre(s.Iid)) noms << QString::fromLatin1(s.Nom);
    return noms;
}

// Every name of kServices in table order, whatever is registered.
QStringList TousLesNoms() {
    QStringList noms;
    for (const TService& s : kServices) noms << QString::fromLatin1(s.Nom);
    return noms;
}

// Each test starts with no parameter file and a command line holding only the program path, and
// ends with the application destroyed, the file removed and the platform's own parameters back.
struct ApplicationRazide : ::testing::Test {
    const QString Parametres = TPersistanceParametresApplicatif::NomFichierParDefaut();

    ApplicationRazide() {
        // Removed first, so a file left by an earlier run cannot change the defaults a test
        // expects.
        QFile::remove(Parametres);
        LigneDeCommande({});
    }
    ~ApplicationRazide() override {
        // The application goes before the parameter file and the command line it was started with
        // are reset.
        Application.reset();
        QFile::remove(Parametres);
        // nullopt drops the replacement; the service singleton must reread or it would keep the
        // test's last command line.
        TCmdLine::RemplacerParametresPlateforme(std::nullopt);
        TServiceNTOrvo::Instance().RelireLigneDeCommande();
    }
    static void LigneDeCommande(const QStringList& parametres) {
        // The fake program path comes first, so the test's parameters start at index 1 as on a
        // real command line.
        TCmdLine::RemplacerParametresPlateforme(QStringList{QStringLiteral("/opt/RazideZEB")} + parametres);
        TServiceNTOrvo::Instance().RelireLigneDeCommande();
    }
    void Ecrire(const QString& xml) {
        QFile fichier(Parametres);
        // An ASSERT inside a void helper returns only from the helper; the calling test goes on.
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(("<ROOT>" + xml + "</ROOT>").toUtf8());
    }
    TApplicationRazideEssai& Demarrer() {
        Application.reset();  // one identity at a time
        Application.reset(Creer<TApplicationRazideEssai>());
        // Initialiser then LancerApplication, the order in which EnregistrementsPuisRetraits sees
        // the registrations appear.
        Application->Initialiser();
        Application->LancerApplication();
        return *Application;
    }
    bool PasseIdle() {
        // Starts at true and returns what OnIdle leaves in it; the connecting test expects false
        // on the pass that starts the connection.
        bool fait = true;
        Application->Plateforme().OnIdle(fait);
        return fait;
    }
    // Read through the personalisation service the running application registered, so it needs a
    // started application.
    TypeEtatRazide Etat() { return GetPersonnalisationRazide()->GetEtat(); }

    Possede<TApplicationRazideEssai> Application;
};

// The identity is registered by the constructor and removed by the destructor; the 13 services
// exist only between LancerApplication and Finaliser.
TEST_F(ApplicationRazide, EnregistrementsPuisRetraits) {
    Application.reset(Creer<TApplicationRazideEssai>());
    // The identity, from the constructor to the destructor, under both interfaces.
    EXPECT_TRUE(Enregistre(IInformationApplication::IID));
    EXPECT_TRUE(Enregistre(IInformationApplicationZEB::IID));
    // Constructed but not initialised: none of the table's services yet.
    EXPECT_EQ(Enregistres(), QStringList());
    Application->Initialiser();
    Application->LancerApplication();
    EXPECT_EQ(Enregistres(), TousLesNoms());
    // One object under both user-base interfaces.
    EXPECT_EQ(TSingletonDictionnaireExtensions::GetExtension(IGestionBaseUtilisateurs::IID).get(),
              TSingletonDictionnaireExtensions::GetExtension(IGestionNetBaseUtilisateurs::IID).get());
    // After Finaliser, none of the 13 remain, yet the identity stays until the object is
    // destroyed.
    Application->Finaliser();
    EXPECT_EQ(Enregistres(), QStringList());
    EXPECT_TRUE(Enregistre(IInformationApplication::IID));
    Application.reset();
    EXPECT_FALSE(Enregistre(IInformationApplication::IID));
    EXPECT_FALSE(Enregistre(IInformationApplicationZEB::IID));
}

// Three registrations are removed behind the application's back; Finaliser must neither throw on
// them nor leave any other registration behind.
TEST_F(ApplicationRazide, UnEnregistrementDejaRetireNArretePasLaFinalisation) {
    Demarrer();
    for (const TGUID& iid : {IServeur::IID, IPersonnalisationRazide::IID, IJournauxEvenements::IID})
        TSingletonDictionnaireExtensions::SupprimerExtension(iid);
    EXPECT_NO_THROW(Application->Finaliser());
    EXPECT_EQ(Enregistres(), QStringList());
}

// After the start both modules exist, the client and server halves point at each other through
// Apparie, and IServeur is the server half itself.
TEST_F(ApplicationRazide, ObjetsPrincipauxAppariesEtPartiesDuServeur) {
    TApplicationRazideEssai& application = Demarrer();
    ASSERT_TRUE(application.ModuleServeur());
    ASSERT_TRUE(application.ModuleClient());
    THvServeurRazide& serveur = application.ModuleServeur()->Serveur();
    THvClientRazide* client = application.Client();
    ASSERT_EQ(client, &application.ModuleClient()->Client());
    EXPECT_EQ(serveur.Apparie, client);
    EXPECT_EQ(client->Apparie, &serveur);
    // Compared through IServeur*, since the cast to the interface can move the address away from
    // &serveur.
    EXPECT_EQ(GetService<IServeur>().get(), static_cast<IServeur*>(&serveur));
    const Ref<IGestionnaireInterlocuteurs> gestionnaire = GetGestionnaireInterlocuteurs();
    // The server parties are found by genre 2, 8, 4 and 16; genre 1 has none.
    for (const qint32 genre : {2, 8, 4, 16}) {
        SCOPED_TRACE(genre);
        const Ref<IInterlocuteurServeur> partie = Supports<IInterlocuteurServeur>(gestionnaire->Chercher(genre));
        ASSERT_TRUE(partie);
        EXPECT_EQ(partie->GetCommuniquantReseau().get(), nullptr);  // the link is down
    }
    EXPECT_FALSE(gestionnaire->Chercher(1));
    // The application's title: the product's name and year.
    EXPECT_EQ(application.Titre(), GetInformationApplication()->TitreVersion(GetInformationApplication()->GetVersion(), 1, {}));
    EXPECT_TRUE(application.Titre().startsWith(QStringLiteral("ZEB ")));
    // Finaliser drops the client and the server module, which the two checks below show.
    Application->Finaliser();
    EXPECT_FALSE(application.Client());
    EXPECT_FALSE(application.ModuleServeur());
}

// No stored file gives UDP 55300 and TCP 49600; stored ports come back as their text, and a stored
// "0" stays "0".
TEST_F(ApplicationRazide, PortsParDefautOuEnregistres) {
    struct TCas {
        const char* Nom;
        QString Xml;
        QString Udp, Tcp;
    };
    const TCas cas[] = {
        {"aucun paramètre enregistré", {}, "55300", "49600"},
        {"ports enregistrés", "<ParametresConnexionServeur><PortUDP>1111</PortUDP><PortTCP>2222</PortTCP>"
                              "</ParametresConnexionServeur>", "1111", "2222"},
        {"ports éphémères", "<ParametresConnexionServeur><PortUDP>0</PortUDP><PortTCP>0</PortTCP>"
                            "</ParametresConnexionServeur>", "0", "0"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Each case starts from no file, or from its own XML, and a fresh application.
        QFile::remove(Parametres);
        if (!c.Xml.isEmpty()) Ecrire(c.Xml);
        TApplicationRazideEssai& application = Demarrer();
        EXPECT_EQ(GetAdministrationGestionPublication()->GetPortUDP(), c.Udp);
        EXPECT_EQ(GetAdministrationGestionPublication()->GetPortTCP(), c.Tcp);
        // The data server is looked for and reached on its own ports.
        EXPECT_EQ(application.Client()->Udp()->PortServeur, QStringLiteral("55200"));
        EXPECT_EQ(application.Client()->Tcp()->PortServeur, QStringLiteral("49500"));
        EXPECT_EQ(application.Client()->NomApplication(), QStringLiteral("ZEB"));
        Application->Finaliser();
        // Finalised and destroyed, so the next case builds its own application over its own file.
        Application.reset();
    }
}

// Each putting in service is told once, with the ports listened on: those
// the system chose for a stored "0", no UDP port when presence answers are off.
TEST_F(ApplicationRazide, ChaqueMiseEnServiceDitSesPorts) {
    // Run with presence answers on and off; both store 0 for each port so the system picks them.
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp);
        Ecrire(QStringLiteral("<ParametresConnexionServeur><ActivationUDP>%1</ActivationUDP><PortUDP>0</PortUDP>"
                              "<PortTCP>0</PortTCP></ParametresConnexionServeur>")
                   .arg(udp ? "true" : "false"));
        TApplicationRazideEssai& application = Demarrer();
        THvServeurRazide& serveur = application.ModuleServeur()->Serveur();
        // Bound to the loopback address before publication is started.
        serveur.Tcp()->AdresseLocale = QStringLiteral("127.0.0.1");
        serveur.Udp()->AdresseLocale = QStringLiteral("127.0.0.1");
        PasseIdle();
        // An idle pass without publication reports nothing.
        EXPECT_EQ(application.EnService, QStringList());
        // Two start/stop cycles: after each start and two idle passes the list holds exactly as
        // many entries as cycles, so a start is told once and a stop never.
        for (int fois = 1; fois <= 2; ++fois) {
            GetAdministrationGestionPublication()->DemarrerPublication();
            PasseIdle();
            PasseIdle();
            ASSERT_EQ(application.EnService.size(), fois);
            const QStringList ports = application.EnService.last().split(u'/');
            // The TCP part is the port the TCP server listens on, above 0 because 0 asked the
            // system for one.
            EXPECT_EQ(ports[0].toInt(), serveur.TcpServeur().PortEcoute());
            EXPECT_GT(ports[0].toInt(), 0);
            // With UDP on, the second part is the bound UDP port, above 0; with it off, the part
            // is empty.
            EXPECT_EQ(ports[1], udp ? QString::number(serveur.UdpServeur().PortLie()) : QString());
            if (udp) {
                EXPECT_GT(ports[1].toInt(), 0);
            }
            GetAdministrationGestionPublication()->ArreterPublication();
            // Publication stopped and one idle pass before the next cycle starts it again.
            PasseIdle();
        }
        Application->Finaliser();
        Application.reset();
    }
}

// Only exactly two parameters, address and port, leave the state at ER_Connexion after the start;
// one, three, or a service line keep ER_Debut.
TEST_F(ApplicationRazide, LaLigneDeCommandeADeuxParametresConnecteAuPremierPassage) {
    struct TCas {
        const char* Nom;
        QStringList Parametres;
        TypeEtatRazide Etat;  // after the start
    };
    const TCas cas[] = {
        {"adresse et port", {"127.0.0.1", "1"}, ER_Connexion},
        {"un seul paramètre", {"127.0.0.1"}, ER_Debut},
        {"la ligne du service", {"127.0.0.1", "1", "X", "-svc"}, ER_Debut},
        {"trois paramètres", {"127.0.0.1", "1", "X"}, ER_Debut},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        LigneDeCommande(c.Parametres);
        Demarrer();
        EXPECT_EQ(Etat(), c.Etat);
        if (c.Etat == ER_Connexion) {
            // The connection information holds the address and the port exactly as given.
            const Ref<IInformationsConnexion> infos = GetInformationsConnexion();
            EXPECT_EQ(infos->GetAdresseServeur(), QStringLiteral("127.0.0.1"));
            EXPECT_EQ(infos->GetPortServeur(), QStringLiteral("1"));
            // The first idle pass connects.
            EXPECT_FALSE(PasseIdle());
            // The state moves from ER_Connexion to ER_ConnexionEnCours on that pass.
            EXPECT_EQ(Etat(), ER_ConnexionEnCours);
        }
        Application->Finaliser();
        Application.reset();
    }
}

TEST_F(ApplicationRazide, IdentiteDuService) {
    // Set to "avant" beforehand, to show it is kept while there is no client half.
    TServiceNTOrvo::Instance().SetParametresLigneDeCommande(QStringLiteral("avant"));
    Application.reset(Creer<TApplicationRazideEssai>());
    // The expected identity comes from the same IdentiteServiceRazide helper, with the name
    // "Razide ZEB", the version and the program folder.
    const TIdentiteService attendue = IdentiteServiceRazide(
        QStringLiteral("Razide ZEB"), GetInformationApplication()->GetVersion(), DossierProgrammePourService());
    EXPECT_EQ(Application->GetIdentifiantServiceNT(), attendue.Identifiant);
    EXPECT_EQ(Application->GetTitreServiceNT(), attendue.Titre);
    EXPECT_EQ(Application->GetDescriptionServiceNT(), QStringLiteral("Service du Razide ZEB"));
    EXPECT_EQ(Application->GetGroupeServiceNT(), QStringLiteral("ZEB"));
    // No client half yet: the parameters are left as they were.
    EXPECT_EQ(Application->GetParametresServiceNT(), QStringLiteral("avant"));

    Application->Initialiser();
    Application->LancerApplication();
    Application->Client()->Tcp()->AdresseServeur = QStringLiteral("192.0.2.7");
    Application->Client()->Tcp()->PortServeur = QStringLiteral("49501");
    GetInformationsConnexion()->SetMotDePasseEtendu(ChaineEnMotDePasseCrypte(QStringLiteral("SECRET")));
    Application->DefinirIdentiteService();
    // The password is the service's secret, never one of its parameters.
    EXPECT_EQ(Application->GetParametresServiceNT(), QStringLiteral("192.0.2.7 49501"));
    // Deciphering the secret (false) gives back the "SECRET" that was stored.
    EXPECT_EQ(TCryptageInternet::CryptageStringService(Application->GetSecretServiceNT(), false), QStringLiteral("SECRET"));
    Application->Finaliser();
}

// The installation with the relay's own identity: the password typed on
// the standard input (or given enciphered), enciphered into the secret's
// file, the unit referring to it.
TEST_F(ApplicationRazide, InstallationAvecLeMotDePasseDemande) {
    // Entree is what the standard input receives, Sortie the expected exit code, Unite whether the
    // unit file must exist.
    struct TCas {
        const char* Nom;
        QStringList Parametres;
        QByteArray Entree;
        int Sortie;
        bool Unite;
    };
    const TCas cas[] = {
        {"adresse et port, mot de passe tapé", {"-InstallerServiceNT", "192.0.2.7", "49500"}, "secret\n",
         kSortieNormale, true},
        {"mot de passe déjà chiffré", {"-InstallerServiceNT", "192.0.2.7", "49500",
                                        TCryptageInternet::CryptageStringService(QStringLiteral("SECRET"), true)},
         "", kSortieNormale, true},
        {"entrée vide", {"-InstallerServiceNT", "192.0.2.7", "49500"}, "", kSortieEchec, false},
        {"sans adresse", {"-InstallerServiceNT"}, "secret\n", kSortieEchec, false},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TSystemdEssai systemd;
        LigneDeCommande(c.Parametres);
        // The input is written into a pipe and its write end closed, so reading gets the bytes
        // then end of file; the "entrée vide" case reaches end of file at once.
        int tube[2];
        ASSERT_EQ(::pipe(tube), 0);
        ASSERT_EQ(::write(tube[1], c.Entree.constData(), c.Entree.size()), c.Entree.size());
        ::close(tube[1]);
        // The real standard input is saved with dup and put back after Executer, so later cases
        // and tests read from it again.
        const int entree = ::dup(STDIN_FILENO);
        ::dup2(tube[0], STDIN_FILENO);
        ::close(tube[0]);
        Application.reset();  // one identity at a time
        Application.reset(Creer<TApplicationRazideEssai>());
        // Executer runs the whole program against the replaced command line and returns its exit
        // code.
        const int sortie = Application->Executer();
        ::dup2(entree, STDIN_FILENO);
        ::close(entree);
        EXPECT_EQ(sortie, c.Sortie);
        // The unit is looked for as <systemd's units folder>/<service id>.service.
        const QString unite = systemd.Unites + u'/' + Application->GetIdentifiantServiceNT() + QStringLiteral(".service");
        ASSERT_EQ(QFile::exists(unite), c.Unite);
        // A failing case stops once it has checked that no unit was written.
        if (!c.Unite) continue;
        QFile fichier(unite);
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        const QString texte = QString::fromUtf8(fichier.readAll());
        // Neither the password nor its enciphered form: only the credential's name.
        // What the service reads once systemd has deciphered the file.
        const QString secret = QString::fromUtf8(
            TSystemdEssai::SecretDechiffre(LireFichier(FichierSecret(Application->GetIdentifiantServiceNT()))));
        EXPECT_EQ(TCryptageInternet::CryptageStringService(secret, false), QStringLiteral("SECRET"));
        EXPECT_FALSE(texte.contains(QStringLiteral("SECRET")));
        EXPECT_FALSE(texte.contains(secret));
        // The ExecStart line up to its end, split on spaces with empties skipped: the program,
        // address, port, "@secret" and -svc make 5 words.
        const QString ligne = texte.section(QStringLiteral("ExecStart="), 1).section(u'\n', 0, 0);
        const QStringList mots = ligne.split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(mots.size(), 5) << ligne.toStdString();
        // Each quoted for systemd.
        EXPECT_EQ(mots[1], QStringLiteral("\"192.0.2.7\""));
        EXPECT_EQ(mots[2], QStringLiteral("\"49500\""));
        // Only the credential's name appears on the line, quoted like the others.
        EXPECT_EQ(mots[3], QStringLiteral("\"@secret\""));
        EXPECT_EQ(mots[4], QStringLiteral("-svc"));
    }
}

}  // namespace
