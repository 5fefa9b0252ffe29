// The relay core as a program of its own, until the relay application
// exists: see --help. It prints "écoute udp P tcp Q" once logged in on the
// data server and listening (0 asks for ephemeral ports), then relays until
// it is stopped (SIGTERM, SIGINT: code 0) or loses the data server (code 1).

#include "Arguments.h"
#include "EnvironnementOutil.h"
#include "RelaisEssai.h"
#include "SignauxArret.h"

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Relais/Identite/InformationApplication.h"

#include "ServiceBaseUtilisateursEssai.h"

#include <QCoreApplication>

namespace {

// Each entry gives a name, a kind and a help text, and for numbers the accepted range. For
// example, niveau accepts 1 to 4, and delai-sortie-blacklistage accepts 0 to 24 × 3600 × 1000 = 86
// 400 000 ms, one day.
std::vector<TOptionOutil> Options() {
    using O = TOptionOutil;
    return {
        {QStringLiteral("serveur"), O::Texte, QStringLiteral("adresse du serveur de données (défaut 127.0.0.1)")},
        {QStringLiteral("port-serveur"), O::Nombre, QStringLiteral("port TCP du serveur de données (défaut 49500)"), 1, 65535},
        {QStringLiteral("mot-de-passe"), O::Texte, QStringLiteral("mot de passe de « SPR », l'identité étendue du relais (défaut vide)")},
        {QStringLiteral("adresse"), O::Texte, QStringLiteral("adresse d'écoute TCP des clients (défaut 0.0.0.0)")},
        {QStringLiteral("port-udp"), O::Nombre, QStringLiteral("port des demandes de présence (défaut 55300, 0 : éphémère)"), 0, 65535},
        {QStringLiteral("port-tcp"), O::Nombre, QStringLiteral("port d'écoute TCP des clients (défaut 49600, 0 : éphémère)"), 0, 65535},
        {QStringLiteral("sans-udp"), O::Drapeau, QStringLiteral("ne répond pas aux demandes de présence")},
        {QStringLiteral("niveau"), O::Nombre,
         QStringLiteral("niveau de sécurité : 1 sans liste noire, 4 le plus strict (défaut 3)"), 1, 4},
        {QStringLiteral("delai-sortie-blacklistage"), O::Nombre,
         QStringLiteral("essais : ms avant qu'une adresse sorte de la liste noire, au lieu de celui du niveau"), 0,
         24LL * 3600 * 1000},
        {QStringLiteral("attente"), O::Nombre,
         QStringLiteral("borne des attentes synchrones en ms, démarrage compris (défaut 60000)"), 1, 600000},
        {QStringLiteral("trace"), O::Drapeau,
         QStringLiteral("écrit chaque trame décodée : « aval » côté clients, « amont » côté serveur de données")},
    };
}

// Command-line errors go to stderr with exit code 2, kept apart from the 0 and 1 that Relayer
// returns.
int Refuser(const QString& message) {
    QTextStream(stderr) << "relais_essai : " << message << Qt::endl;
    return 2;
}

// 0 when stopped by a signal, 1 when the start fails or the data server is lost.
int Relayer(const TOptionsRelais& options) {
    // The relay's copy of the user base (mode 2), its parties, the headless
    // user interface, its identity (whose version the data server must share).
    TServiceEnregistre base(CreerRef<TServiceBaseUtilisateursEssai>(2));
    TEnvironnementOutil environnement;
    // The relay's identity is registered as the IInformationApplication extension for the whole
    // run and removed only after the relay is destroyed, so it stays available while the relay
    // lives.
    const Ref<TInformationApplicationZEB> information =
        CreerRef<TInformationApplicationZEB>(QStringLiteral("ZEB"), QStringLiteral("Razide ZEB"), 3, QStringLiteral("RAZIDE"));
    TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID,
                                                       static_cast<IInformationApplication*>(information.get()));
    // Stays 1 when Demarrer fails.
    int code = 1;
    {
        // The inner scope destroys the relay, stopping both its halves, before the extension is
        // removed and before the environment and the base service go.
        TRelaisEssai relais(TServicesTransport{}, options);
        bool perdu = false;
        // Marks the loss and leaves the event loop. Leaving the loop any other way, such as by a
        // stop signal, leaves perdu false and so gives 0.
        relais.SurLienPerdu = [&perdu] {
            perdu = true;
            QCoreApplication::quit();
        };
        if (relais.Demarrer()) {
            // Runs until quit is called, either by SurLienPerdu or by whatever a stop signal
            // triggers.
            QCoreApplication::exec();
            code = perdu ? 1 : 0;
        }
    }
    // Removed after the relay is gone, so its destructor can still find the extension.
    TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    TArgumentsOutil arguments(
        QStringLiteral("relais_essai"),
        QStringLiteral("Cœur du relais seul : se connecte au serveur de données, y vérifie la version, se logue "
                       "(« INV » sans mot de passe, étendu par « SPR »), reçoit la base utilisateurs, puis écoute les "
                       "clients extérieurs.\nCode de sortie : 0 arrêté par SIGTERM ou SIGINT ; 1 démarrage impossible "
                       "ou lien avec le serveur de données perdu ; 2 ligne de commande incorrecte."),
        Options());
    int code = 0;
    // When Lire returns false, the program exits with the code it left in code.
    if (!arguments.Lire(application.arguments(), code)) return code;
    TOptionsRelais options;
    options.AdresseServeur = arguments.Texte(QStringLiteral("serveur"), options.AdresseServeur);
    options.PortServeur = quint16(arguments.Nombre(QStringLiteral("port-serveur"), options.PortServeur));
    // No default is passed here; by the option's help text, an absent password is empty.
    options.MotDePasse = arguments.Texte(QStringLiteral("mot-de-passe"));
    options.Adresse = arguments.Texte(QStringLiteral("adresse"), options.Adresse);
    options.PortUdp = quint16(arguments.Nombre(QStringLiteral("port-udp"), options.PortUdp));
    options.PortTcp = quint16(arguments.Nombre(QStringLiteral("port-tcp"), options.PortTcp));
    options.Udp = !arguments.Present(QStringLiteral("sans-udp"));
    options.Niveau = int(arguments.Nombre(QStringLiteral("niveau"), options.Niveau));
    // Set only when the option is given, so the optional stays empty otherwise and the level's own
    // exit delay is kept. The 0 default is never used, since presence is checked first.
    if (arguments.Present(QStringLiteral("delai-sortie-blacklistage")))
        options.DelaiSortieBlackListage = arguments.Nombre(QStringLiteral("delai-sortie-blacklistage"), 0);
    options.Attente = arguments.Nombre(QStringLiteral("attente"), options.Attente);
    options.Trace = arguments.Present(QStringLiteral("trace"));
    // UDP off makes a UDP port meaningless, so asking for both is a command-line error with code
    // 2.
    if (arguments.Present(QStringLiteral("sans-udp")) && arguments.Present(QStringLiteral("port-udp")))
        return Refuser(QStringLiteral("--sans-udp exclut --port-udp"));
    // Stop signals are hooked before anything starts. A failure here also exits with code 2.
    if (!BrancherSignauxArret()) return Refuser(QStringLiteral("socketpair impossible"));

    // Relayer's result, 0 or 1, becomes the exit code through ExecuterOutil.
    return ExecuterOutil(QStringLiteral("relais_essai"), [&] { return Relayer(options); });
}
