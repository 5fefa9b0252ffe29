// The relay program: the mode chosen from the command line and the display,
// the libraries' initialisations in the system's order, then the application
// object's whole run, whose answer is the exit status. Only the window mode
// makes Qt's widget application and initialises the window libraries: the
// terminal and the service never create a widget.

#include "Cadre/Application/ApplicationOrvo.h"
#include "Cadre/Cadre.h"
#include "Cadre/Traduction/DictionnaireTraductions.h"
#include "Communication/Communication.h"
#include "Donnees/Donnees.h"
#include "Objets/Objets.h"
#include "Plateforme/JournalSysteme/JournalSysteme.h"
#include "Plateforme/Reseau/LimiteDescripteurs.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Cadre/LigneDeCommande/LigneDeCommande.h"
#include "Cadre/Utilitaires/Programme.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Ihm.h"
#include "Relais/ApplicationRazide/ApplicationRazideZeB.h"
#include "Relais/ApplicationRazide/ModeProgramme.h"
#include "Relais/Relais.h"
#include "RelaisIhm/ApplicationFenetres/ApplicationRazideZeBFenetres.h"
#include "RelaisIhm/RelaisIhm.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace {

constexpr int kSortieLigneDeCommande = 2;

constexpr const char* kAide =
    "Razide ZEB : le relais entre les clients extérieurs et le serveur de données.\n"
    "\n"
    "Usage :\n"
    "  RazideZEB [ADRESSE PORT]\n"
    "      Avec un écran (DISPLAY ou WAYLAND_DISPLAY) : le mode fenêtré. La fenêtre de connexion propose les\n"
    "      serveurs de données ; avec ADRESSE PORT (les raccourcis du bureau), la connexion part aussitôt.\n"
    "      Le mot de passe de SPR est demandé dans une fenêtre, puis la fenêtre principale montre le relais.\n"
    "  RazideZEB --terminal ADRESSE PORT   (ou sans écran : RazideZEB ADRESSE PORT)\n"
    "      Au premier plan, sans fenêtre : se connecte au serveur de données ADRESSE (port TCP PORT), récupère la base\n"
    "      des utilisateurs, se connecte en « INV » étendu par « SPR » (le mot de passe de SPR est demandé\n"
    "      sur le terminal, ou lu sur l'entrée standard), puis se met en service. Le journal s'écrit aussi\n"
    "      sur la sortie d'erreur ; une fois en service, la sortie standard reçoit la ligne\n"
    "      « En service : port TCP <q>, port UDP <p> ». Le lien perdu, il se reconnecte de lui-même\n"
    "      (attentes doublées, abandon au bout de 30 minutes : code 1). SIGTERM ou Ctrl-C : arrêt, code 0.\n"
    "  RazideZEB ADRESSE PORT MOTDEPASSE -svc\n"
    "      En service (lancé par systemd) : MOTDEPASSE est « @NOM », le secret NOM que systemd remet au service\n"
    "      dans $CREDENTIALS_DIRECTORY (l'installation ci-dessous l'écrit), ou le mot de passe de SPR chiffré.\n"
    "  RazideZEB -InstallerServiceNT ADRESSE PORT [-Identifiant ID] [-Titre T] [-Descriptif D] [-Groupe G]\n"
    "            [-NomApplication N]\n"
    "      Installe le service systemd (root) : le mot de passe de SPR est demandé, jamais écrit en clair ;\n"
    "      chiffré, il va dans /etc/credstore/ID.secret (lisible par root seul), chiffré de plus sous la\n"
    "      clé de la machine par systemd-creds quand il existe ; l'unité le remet au service\n"
    "      (LoadCredentialEncrypted, sinon LoadCredential) ; rien de secret sur la ligne de commande.\n"
    "      L'identifiant, le titre et le groupe par défaut viennent de la version et du dossier du programme.\n"
    "  RazideZEB -DesinstallerServiceNT [-Identifiant ID]\n"
    "      Supprime le service et son secret (root).\n"
    "  RazideZEB --help\n"
    "\n"
    "Paramètres d'écoute (ports, adresse, UDP, sécurité) : le fichier RazideZEB.xcfg à côté du programme,\n"
    "éléments « ParametresConnexionServeur » et « PARAMETRESSECURITECLIENTSERVEUR » ; un port 0 y est un port\n"
    "éphémère choisi par le système. Sans paramètres d'écoute : UDP 55300, TCP 49600.\n"
    "\n"
    "Codes de sortie : 0 arrêt demandé ; 1 échec (démarrage, mot de passe absent, reconnexion abandonnée) ;\n"
    "2 ligne de commande incorrecte.\n";

constexpr const char* kLigneIncorrecte =
    "RazideZEB : ligne de commande incorrecte. Le mode fenêtré demande un écran (DISPLAY ou WAYLAND_DISPLAY) ;\n"
    "au terminal, lancez « RazideZEB --terminal ADRESSE PORT » ; le service : ADRESSE PORT MOTDEPASSE -svc\n"
    "(voir « RazideZEB --help »).\n";

// The system journal, also written to standard error (a run in a terminal),
// in the lines a person reads there.
class TJournalSystemeEtTerminal : public IJournalSysteme {
public:
    explicit TJournalSystemeEtTerminal(std::unique_ptr<IJournalSysteme> suivant) : FSuivant(std::move(suivant)) {}
    void Ecrire(const TEvenementSysteme& evenement) override {
        if (FSuivant) FSuivant->Ecrire(evenement);
        std::fprintf(stderr, "%s\n", TexteTerminalEvenementSysteme(evenement).toUtf8().constData());
        std::fflush(stderr);
    }

private:
    std::unique_ptr<IJournalSysteme> FSuivant;
};

// Qt's own warnings reach standard error escaped as the journal's lines are.
void MessageQt(QtMsgType, const QMessageLogContext&, const QString& message) {
    std::fprintf(stderr, "%s\n", EchapperControles(message).toUtf8().constData());
    std::fflush(stderr);
}

// The installation is checked as for every start (the language module);
// then the command line is refused.
int LigneIncorrecte(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    try {
        VerifierModuleDeRessources();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", EchapperControles(e.Message()).toUtf8().constData());
        return kSortieEchec;
    }
    std::fputs(kLigneIncorrecte, stderr);
    return kSortieLigneDeCommande;
}

// Every connection takes a descriptor: the soft limit goes up to the hard
// one, and the journal says what the relay may hold.
void ReleverDescripteurs() {
    const qint64 limite = ReleverLimiteDescripteurs();
    TEvenementSysteme evenement;
    evenement.Source = NomProgrammeSansExtension();
    evenement.Texte = limite > 0 ? QStringLiteral("Descripteurs de fichiers : %1 au plus").arg(limite)
                                 : QStringLiteral("Descripteurs de fichiers : sans limite");
    JournalSysteme().Ecrire(evenement);
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(MessageQt);
    const TChoixMode choix = ChoisirMode(TCmdLine::ParametresPlateforme(), EcranDisponible());
    if (choix.Mode == TModeProgramme::Aide) {
        std::fputs(kAide, stdout);
        return 0;
    }
    // The application reads its parameters without the mode's switch.
    TCmdLine::RemplacerParametresPlateforme(choix.Parametres);
    if (choix.Mode == TModeProgramme::Terminal) {
        JournalSysteme();  // syslog's, made on first use, goes on behind
        RemplacerJournalSysteme(std::make_unique<TJournalSystemeEtTerminal>(RemplacerJournalSysteme(nullptr)));
    }

    // The window mode's widget application lives until the libraries are
    // finalised (on X11 unless the platform is chosen).
    std::unique_ptr<TApplicationIhm> applicationIhm;
    if (choix.Mode == TModeProgramme::Fenetre) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "xcb");
        applicationIhm = std::make_unique<TApplicationIhm>(argc, argv);
    }

    InitialiserObjets();
    InitialiserDonnees();
    InitialiserCommunication();
    InitialiserCadre();
    InitialiserRelais();
    if (applicationIhm) {
        InitialiserIhm();
        InitialiserRelaisIhm();
    }
    if (choix.Mode != TModeProgramme::Incorrect) ReleverDescripteurs();
    int sortie = kSortieEchec;
    try {
        switch (choix.Mode) {
            case TModeProgramme::Incorrect: sortie = LigneIncorrecte(argc, argv); break;
            case TModeProgramme::Fenetre: sortie = CreerInstanceApplicationFenetres()->Executer(); break;
            default: sortie = CreerInstanceApplication()->Executer(); break;
        }
    } catch (...) {
        // Executer answers every failure; only the construction can get here.
    }
    FinaliserObjets();
    return sortie;
}
