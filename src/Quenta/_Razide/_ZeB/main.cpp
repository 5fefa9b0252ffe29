// The relay program: the libraries' initialisations in the system's order,
// then the application object's whole run, whose answer is the exit status.
// The window mode (no parameters, or a command line of neither mode) is not
// built: once the installation is checked, the program says so.

#include "Cadre/Application/ApplicationOrvo.h"
#include "Cadre/Cadre.h"
#include "Cadre/Traduction/DictionnaireTraductions.h"
#include "Communication/Communication.h"
#include "Donnees/Donnees.h"
#include "Objets/Objets.h"
#include "Plateforme/JournalSysteme/JournalSysteme.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Relais/Application/ApplicationRazideZeB.h"
#include "Relais/Relais.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <memory>
#include <string_view>
#include <vector>

namespace {

constexpr int kSortieLigneDeCommande = 2;

constexpr const char* kAide =
    "Razide ZEB : le relais entre les clients extérieurs et le serveur de données.\n"
    "\n"
    "Usage :\n"
    "  RazideZEB ADRESSE PORT\n"
    "      Au premier plan : se connecte au serveur de données ADRESSE (port TCP PORT), récupère la base\n"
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
    "      chiffré, il va dans /etc/credstore/ID.secret (lisible par root seul), que l'unité remet au service\n"
    "      (LoadCredential) ; rien de secret sur la ligne de commande. L'identifiant, le titre et le groupe\n"
    "      par défaut viennent de la version et du dossier du programme.\n"
    "  RazideZEB -DesinstallerServiceNT [-Identifiant ID]\n"
    "      Supprime le service et son secret (root).\n"
    "  RazideZEB --help\n"
    "\n"
    "Paramètres d'écoute (ports, adresse, UDP, sécurité) : le fichier RazideZEB.xcfg à côté du programme,\n"
    "éléments « ParametresConnexionServeur » et « PARAMETRESSECURITECLIENTSERVEUR » ; un port 0 y est un port\n"
    "éphémère choisi par le système. Sans paramètres d'écoute : UDP 55300, TCP 49600.\n"
    "\n"
    "Codes de sortie : 0 arrêt demandé ; 1 échec (démarrage, mot de passe absent, reconnexion abandonnée) ;\n"
    "2 ligne de commande incorrecte (et le mode fenêtré, pas encore construit).\n";

constexpr const char* kModeFenetre =
    "RazideZEB : le mode fenêtré n'est pas encore construit. Lancez « RazideZEB ADRESSE PORT » au premier\n"
    "plan, ou le service (voir « RazideZEB --help »).\n";

bool EstOption(std::string_view parametre) {
    return parametre.size() > 1 && (parametre.front() == '-' || parametre.front() == '/');
}

bool EgalSansCasse(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The options that install or remove a service, which the application treats.
bool EstOptionService(std::string_view parametre) {
    if (!EstOption(parametre)) return false;
    parametre.remove_prefix(1);
    for (const std::string_view nom : {"InstallerServiceNT", "DesinstallerServiceNT", "DesinstallerServicesNTOrvo"})
        if (EgalSansCasse(parametre, nom)) return true;
    return false;
}

// The system journal, also written to standard error (a run in a terminal).
class TJournalSystemeEtTerminal : public IJournalSysteme {
public:
    explicit TJournalSystemeEtTerminal(std::unique_ptr<IJournalSysteme> suivant) : FSuivant(std::move(suivant)) {}
    void Ecrire(const TEvenementSysteme& evenement) override {
        if (FSuivant) FSuivant->Ecrire(evenement);
        std::fprintf(stderr, "%s\n", TexteEvenementSysteme(evenement).toUtf8().constData());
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

enum class TMode { Aide, Fenetre, PremierPlan, Service, Installation };

TMode Mode(int argc, char** argv) {
    std::vector<std::string_view> parametres;
    // The debugging parameters after "--" are not the program's.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) parametres.emplace_back(argv[i]);
    bool service = false;
    qsizetype positionnels = 0;
    for (const std::string_view parametre : parametres) {
        if (parametre == "--help" || parametre == "-h" || parametre == "-?") return TMode::Aide;
        if (EstOptionService(parametre)) return TMode::Installation;
        if (EstOption(parametre) && EgalSansCasse(parametre.substr(1), "svc"))
            service = true;
        else
            ++positionnels;
    }
    if (service && positionnels == 3 && parametres.size() == 4) return TMode::Service;
    if (!service && parametres.size() == 2) return TMode::PremierPlan;
    return TMode::Fenetre;
}

// The installation is checked as for every start (the language module);
// then the mode itself is refused.
int ModeFenetre(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    try {
        VerifierModuleDeRessources();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", EchapperControles(e.Message()).toUtf8().constData());
        return kSortieEchec;
    }
    std::fputs(kModeFenetre, stderr);
    return kSortieLigneDeCommande;
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(MessageQt);
    const TMode mode = Mode(argc, argv);
    if (mode == TMode::Aide) {
        std::fputs(kAide, stdout);
        return 0;
    }
    if (mode == TMode::PremierPlan) {
        JournalSysteme();  // syslog's, made on first use, goes on behind
        RemplacerJournalSysteme(std::make_unique<TJournalSystemeEtTerminal>(RemplacerJournalSysteme(nullptr)));
    }

    InitialiserObjets();
    InitialiserDonnees();
    InitialiserCommunication();
    InitialiserCadre();
    InitialiserRelais();
    int sortie = kSortieEchec;
    if (mode == TMode::Fenetre)
        sortie = ModeFenetre(argc, argv);
    else
        try {
            sortie = CreerInstanceApplication()->Executer();
        } catch (...) {
            // Executer answers every failure; only the construction can get here.
        }
    FinaliserObjets();
    return sortie;
}
