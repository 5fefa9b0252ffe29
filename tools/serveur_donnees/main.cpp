// The stand-in data server: see --help. It prints "écoute udp P tcp Q" once
// its ports are bound (0 asks for ephemeral ones), then serves until it is
// stopped (SIGTERM, SIGINT).

#include "Arguments.h"
#include "ClientsLogues.h"
#include "EnvironnementOutil.h"
#include "OrdresEssaiReseau.h"
#include "ServeurDonnees.h"
#include "SignauxArret.h"
#include "TraceTrames.h"
#include "VersionTexte.h"

#include "FixtureBaseUtilisateurs.h"
#include "ServiceBaseUtilisateursEssai.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// Each entry gives a name, a kind, a help text and, for numbers, the range. For example,
// taille-enorme and echo-enorme accept up to 200 × 1024 × 1024 = 209 715 200 bytes, and graine and
// profil-annonce accept the full 0 to 0xFFFFFFFF range of a quint32.
std::vector<TOptionOutil> Options() {
    using O = TOptionOutil;
    return {
        {QStringLiteral("adresse"), O::Texte, QStringLiteral("adresse d'écoute TCP (défaut 0.0.0.0)")},
        {QStringLiteral("port-udp"), O::Nombre, QStringLiteral("port des demandes de présence (défaut 55200, celui que le relais cherche)"), 0, 65535},
        {QStringLiteral("port-tcp"), O::Nombre, QStringLiteral("port d'écoute TCP (défaut 49500, celui que le relais vise)"), 0, 65535},
        {QStringLiteral("sans-udp"), O::Drapeau, QStringLiteral("ne répond pas aux demandes de présence")},
        {QStringLiteral("application"), O::Texte, QStringLiteral("nom d'application répondu (défaut ZEB)")},
        {QStringLiteral("base"), O::Texte, QStringLiteral("base utilisateurs écrite par ecrire_base_utilisateurs (base_entiere.bin)")},
        {QStringLiteral("utilisateurs"), O::Nombre, QStringLiteral("sans --base : utilisateurs de la base faite au départ (défaut 10)"), 0, 1000000},
        {QStringLiteral("groupes"), O::Nombre, QStringLiteral("sans --base : groupes (défaut 2)"), 0, 100000},
        {QStringLiteral("profils"), O::Nombre, QStringLiteral("sans --base : profils (défaut 1)"), 1, 1000},
        {QStringLiteral("graine"), O::Nombre, QStringLiteral("sans --base : graine des identifiants brouillés"), 0, 0xFFFFFFFFLL},
        {QStringLiteral("version"), O::Texte, QStringLiteral("version annoncée A.B.C.D (défaut 20.0.1.11)")},
        {QStringLiteral("trace"), O::Drapeau, QStringLiteral("écrit chaque trame décodée, chaque ordre, chaque login et chaque départ")},
        {QStringLiteral("panne"), O::Texte,
         QStringLiteral("fermer | silence | trame-malformee | reponse-enorme : à partir de l'ordre d'écho --panne-apres")},
        {QStringLiteral("panne-apres"), O::Nombre, QStringLiteral("rang de l'ordre d'écho où la panne commence (défaut 1)"), 1, 1000000000},
        {QStringLiteral("taille-enorme"), O::Nombre, QStringLiteral("octets de la réponse énorme (défaut 20 Mio)"), 0, 200 * 1024 * 1024},
        {QStringLiteral("echo-enorme"), O::Nombre, QStringLiteral("un ordre d'écho de ce nombre d'octets reçoit --taille-enorme octets, les siens en tête"), 0, 200 * 1024 * 1024},
        {QStringLiteral("retard-connexion-fille"), O::Nombre, QStringLiteral("ms avant de répondre à une connexion fille"), 0, 600000},
        {QStringLiteral("supprimer-profil"), O::Nombre,
         QStringLiteral("numéro d'un profil supprimé avant de servir : ceux qui le suivent ne sont plus numérotés "
                        "comme chez un client"),
         1, 1000},
        {QStringLiteral("profil-annonce"), O::Nombre, QStringLiteral("ident du profil serveur annoncé dans son record d'hôte (défaut : aucun)"), 0, 0xFFFFFFFFLL},
        {QStringLiteral("refuser-logins"), O::Drapeau, QStringLiteral("refuse tout login")},
        {QStringLiteral("descriptions-autres-noms"), O::Drapeau,
         QStringLiteral("décrit les services distants sous d'autres noms, leurs numéros d'article en Cardinal simple")},
        {QStringLiteral("delai-blacklistage"), O::Nombre,
         QStringLiteral("secondes qu'une adresse reste en liste noire (défaut 120)"), 1, 86400},
        {QStringLiteral("limite-blacklistage"), O::Nombre,
         QStringLiteral("points au-delà desquels une adresse est mise en liste noire (défaut 1000 : trois mots de passe refusés)"), 1, 1000000000},
        {QStringLiteral("delai-login"), O::Nombre,
         QStringLiteral("secondes qu'une connexion peut rester sans login avant d'être coupée (défaut 120)"), 1, 86400},
        {QStringLiteral("adresse-privilegiee"), O::Texte,
         QStringLiteral("adresse jamais notée ni refusée, ni ses connexions filles (celle du relais)")},
    };
}

// Exact, case-sensitive match against the four names. Anything else, such as "Fermer", returns
// false and leaves panne unchanged.
bool LirePanne(const QString& texte, TypePanne& panne) {
    const std::pair<const char*, TypePanne> noms[] = {{"fermer", TypePanne::Fermer},
                                                       {"silence", TypePanne::Silence},
                                                       {"trame-malformee", TypePanne::TrameMalformee},
                                                       {"reponse-enorme", TypePanne::ReponseEnorme}};
    for (const auto& [nom, valeur] : noms)
        if (texte == QLatin1String(nom)) {
            panne = valeur;
            return true;
        }
    return false;
}

// Bad options and unreadable inputs exit with code 2.
int Refuser(const QString& message) {
    QTextStream(stderr) << "serveur_donnees : " << message << Qt::endl;
    return 2;
}

// Builds the base, sets up the server from the options, listens and runs the event loop. It
// returns 2 for a bad base or option, 1 when TCP cannot listen, and otherwise the event loop's
// code.
int Servir(const TArgumentsOutil& arguments, const TOptionsServeurDonnees& options) {
    // The base: mode 1, the reference one, whose changes are broadcast.
    TServiceEnregistre base(CreerRef<TServiceBaseUtilisateursEssai>(1));
    // With --base, the whole file is read as one stream. With neither --base nor the fixture
    // options, the fixture defaults build the base.
    if (arguments.Present(QStringLiteral("base"))) {
        QFile fichier(arguments.Texte(QStringLiteral("base")));
        if (!fichier.open(QIODevice::ReadOnly)) return Refuser(QStringLiteral("lecture de %1 impossible").arg(fichier.fileName()));
        // A null result means the stream was read. Any non-null result is reported with its
        // message.
        if (const Ref<IResultat> resultat = base.Service->Bases().LireFlux(fichier.readAll(), false))
            return Refuser(QStringLiteral("base illisible : %1").arg(resultat->GetMessage()));
    } else {
        TOptionsFixtureUtilisateurs fixture;
        // Each fixture count keeps the fixture's own default when its option is absent.
        fixture.Utilisateurs = qint32(arguments.Nombre(QStringLiteral("utilisateurs"), fixture.Utilisateurs));
        fixture.Groupes = qint32(arguments.Nombre(QStringLiteral("groupes"), fixture.Groupes));
        fixture.Profils = qint32(arguments.Nombre(QStringLiteral("profils"), fixture.Profils));
        fixture.Graine = quint32(arguments.Nombre(QStringLiteral("graine"), fixture.Graine));
        // The fill may throw; its message becomes a refusal with code 2.
        try {
            RemplirBaseUtilisateurs(base.Service->Base(), fixture);
        } catch (const Exception& e) {
            return Refuser(e.Message());
        }
    }

    // Done after the base is built and before serving, so the server starts with the gap in
    // profile numbering that the help text describes. A number that does not exist, or that
    // Supprimer refuses, is an error.
    if (arguments.Present(QStringLiteral("supprimer-profil"))) {
        const quint32 numero = quint32(arguments.Nombre(QStringLiteral("supprimer-profil"), 0));
        TXiProfilServeur& profils = base.Service->Base().Profils();
        if (!profils.Existe(numero) || !profils.Supprimer(numero))
            return Refuser(QStringLiteral("suppression du profil %1 impossible").arg(numero));
    }

    TServicesTransport services;
    TEnvironnementOutil environnement;
    int code = 0;
    {
        // The inner scope destroys the server before the environment and the base service go,
        // after its transports are stopped and the manager is emptied.
        Possede<TServeurDonnees> serveur(Creer<TServeurDonnees>(services, options));
        // Registers the party of kind 8 with the server as its communicating object. Each noted
        // service call is printed after "service : ".
        environnement.Gestionnaire().Ajouter(
            {8}, CreerRef<TClientsLogues>(Ref<ICommuniquantReseau>(serveur.get()), base.Service->Base(),
                                          [](const QString& appel) { EcrireLigne(QStringLiteral("service : ") + appel); },
                                          arguments.Present(QStringLiteral("descriptions-autres-noms"))
                                              ? TypeDescriptionsServices::AutresNomsSimples
                                              : TypeDescriptionsServices::References));
        serveur->SetNomApplication(arguments.Texte(QStringLiteral("application"), QStringLiteral("ZEB")));
        // Without --profil-annonce, the server announces 1 when NumeroMonoProfil() is non-zero and
        // 0 otherwise.
        serveur->SetIdentProfilServeur(quint32(arguments.Nombre(
            QStringLiteral("profil-annonce"), base.Service->Base().Profils().NumeroMonoProfil() != 0 ? 1 : 0)));
        serveur->SetUdpAutorise(!arguments.Present(QStringLiteral("sans-udp")));
        serveur->Tcp()->AdresseLocale = arguments.Texte(QStringLiteral("adresse"), QStringLiteral("0.0.0.0"));
        // The default ports, 55200 and 49500, are the ones the help texts name as those the relay
        // looks for and aims at. 49500 is also TOptionsRelais's PortServeur.
        serveur->SetPortUdpServeur(QString::number(arguments.Nombre(QStringLiteral("port-udp"), 55200)));
        serveur->SetPortTcpServeur(QString::number(arguments.Nombre(QStringLiteral("port-tcp"), 49500)));
        TClassBlackListageClientServeur& blackListage = serveur->BlackListage();
        // One limit, 1000 by default, is applied to both the address and the machine slot.
        const quint32 limite = quint32(arguments.Nombre(QStringLiteral("limite-blacklistage"), 1000));
        blackListage.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotAdresse, limite);
        blackListage.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotMachine, limite);
        if (arguments.Present(QStringLiteral("adresse-privilegiee"))) {
            try {
                // A thrown exception becomes a refusal with code 2.
                blackListage.AutorisationIP(arguments.Texte(QStringLiteral("adresse-privilegiee")),
                                            ParametreSecuriteClientServeur_AdressePrivilegiee);
            } catch (const Exception& e) {
                return Refuser(e.Message());
            }
        }
        // Set only when given; otherwise the black-listing keeps the delay it already has.
        if (arguments.Present(QStringLiteral("delai-blacklistage"))) {
            const std::chrono::seconds delai(arguments.Nombre(QStringLiteral("delai-blacklistage"), 120));
            blackListage.SetDelaiSortieBlackList(TClassBlackListageClientServeur::SlotAdresse, delai);
            blackListage.SetDelaiSortieBlackList(TClassBlackListageClientServeur::SlotMachine, delai);
        }
        if (arguments.Present(QStringLiteral("delai-login")))
            serveur->TcpServeur().DelaiLoginMax = arguments.Nombre(QStringLiteral("delai-login"), 120) * 1000;
        serveur->Activer();
        // Only TCP is required. A UDP that failed to start shows as port 0 in the line below.
        if (!serveur->TcpActif()) {
            QTextStream(stderr) << "serveur_donnees : écoute TCP impossible" << Qt::endl;
            code = 1;
        } else {
            EcrireLigne(QStringLiteral("écoute udp %1 tcp %2")
                            .arg(serveur->UdpActif() ? serveur->UdpServeur().PortLie() : 0)
                            .arg(serveur->TcpServeur().PortEcoute()));
            // The event loop's return value becomes the exit code.
            code = QCoreApplication::exec();
        }
        // Both transports are stopped before the manager is emptied, while the server the party
        // uses still exists.
        serveur->Desactiver(MDA_ArretFonctionServeur, kTransportUdp | kTransportTcp, true);
        environnement.Gestionnaire().Vider();
    }
    // The static handlers captured the server destroyed just above; resetting them keeps anything
    // from calling them afterwards.
    TOrdreEcho::TraitementServeur = nullptr;
    TOrdrePilotage::TraitementServeur = nullptr;
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    TArgumentsOutil arguments(QStringLiteral("serveur_donnees"),
                              QStringLiteral("Serveur de données de substitution : identification, authentification, "
                                             "base utilisateurs, ordres d'écho, diffusions, pannes à la demande."),
                              Options());
    int code = 0;
    // When Lire returns false, the program exits with the code it left in code.
    if (!arguments.Lire(application.arguments(), code)) return code;
    TOptionsServeurDonnees options;
    options.Trace = arguments.Present(QStringLiteral("trace"));
    options.RefuserLogins = arguments.Present(QStringLiteral("refuser-logins"));
    options.PanneApres = arguments.Nombre(QStringLiteral("panne-apres"), options.PanneApres);
    options.TailleEnorme = arguments.Nombre(QStringLiteral("taille-enorme"), options.TailleEnorme);
    options.EchoEnorme = arguments.Nombre(QStringLiteral("echo-enorme"), options.EchoEnorme);
    // The 0 default means child connections are not delayed.
    options.RetardConnexionFille = arguments.Nombre(QStringLiteral("retard-connexion-fille"), 0);
    if (!LireVersion(arguments.Texte(QStringLiteral("version"), QStringLiteral("20.0.1.11")), options.Version))
        return Refuser(QStringLiteral("version incorrecte « %1 » (attendu A.B.C.D)").arg(arguments.Texte(QStringLiteral("version"))));
    // Read only when given; otherwise Panne stays Aucune.
    if (arguments.Present(QStringLiteral("panne")) && !LirePanne(arguments.Texte(QStringLiteral("panne")), options.Panne))
        return Refuser(QStringLiteral("panne inconnue « %1 »").arg(arguments.Texte(QStringLiteral("panne"))));
    // A file base and the fixture options cannot be combined, so asking for both is a command-line
    // error.
    if (arguments.Present(QStringLiteral("base")) &&
        (arguments.Present(QStringLiteral("utilisateurs")) || arguments.Present(QStringLiteral("groupes")) ||
         arguments.Present(QStringLiteral("profils")) || arguments.Present(QStringLiteral("graine"))))
        return Refuser(QStringLiteral("--base exclut --utilisateurs, --groupes, --profils et --graine"));

    // Stop signals are hooked before serving. A failure here also exits with code 2.
    if (!BrancherSignauxArret()) return Refuser(QStringLiteral("socketpair impossible"));

    return ExecuterOutil(QStringLiteral("serveur_donnees"), [&] { return Servir(arguments, options); });
}
