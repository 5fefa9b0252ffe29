// The service options of the command line: what they install or remove,
// what they refuse, and the exit status they leave.

#include "ApplicationEssai.h"

#include "Cadre/LigneDeCommande/LigneDeCommande.h"
#include "Cadre/ServiceSystemd/ServiceNTOrvo.h"
#include "Cadre/ServiceSystemd/UniteSystemd.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Services/SansEcran.h"

#include "Cadre/ServiceSystemd/SystemdEssai.h"
#include "ServiceEnPlace.h"
#include "Restauration.h"

#include <gtest/gtest.h>

namespace {

// One command line and what it should leave behind: the handled flag, CodeSortie, the systemctl
// calls recorded by the fake, and the last message box.
struct TCas {
    const char* Nom;
    QStringList Parametres;
    bool Administrateur;
    bool Traitee;          // the program stops without starting
    int Sortie;
    QStringList Appels;    // of systemctl
    // A null Message is not checked. The empty literal is checked, and since an empty and a null
    // QString compare equal, it passes when no box, or an empty one, was shown.
    QString Message;       // the last one shown, when checked
};

// Builds a full install line for identifier Essai. debut lets a case change how the option is
// spelled, for example "/InstallerServiceNT".
QStringList Installation(const QStringList& debut = {QStringLiteral("-InstallerServiceNT")}) {
    return debut + QStringList{"-Identifiant", "Essai", "-Titre", "Essai ZEB", "-Descriptif", "Un essai",
                               "-NomApplication", "Razide ZEB"};
}

TEST(LigneDeCommandeService, Options) {
    const TCas cas[] = {
        {"install", Installation(), true, true, kSortieNormale, {"daemon-reload", "enable Essai.service"},
         QStringLiteral("Au prochain démarrage de l'ordinateur Razide ZEB sera exécuté comme un service système.")},
        {"install with \"/\"", Installation({"/InstallerServiceNT"}), true, true, kSortieNormale,
         {"daemon-reload", "enable Essai.service"}, {}},
        {"install without root", Installation(), false, true, kSortieEchec, {},
         QStringLiteral("Installer ou supprimer un service nécessite les droits de l'administrateur (root).")},
        {"install and remove: the removal is done", Installation() << "-DesinstallerServiceNT", true, true,
         kSortieEchec, {}, QStringLiteral("Veuillez renouveler l'opération plus tard.")},
        {"missing identifier", {"-InstallerServiceNT", "-Titre", "T"}, true, true, kSortieEchec, {},
         QStringLiteral("Paramètre \"Identifiant\" manquant")},
        {"missing title for an install only", {"-DesinstallerServiceNT", "-Identifiant", "Essai", "-NomApplication", "N"},
         true, true, kSortieEchec, {}, QStringLiteral("Veuillez renouveler l'opération plus tard.")},
        {"another case is not the option", Installation({"-installerservicent"}), true, false, kSortieNormale, {}, {}},
        {"after \"--\" it is not seen", QStringList{"--"} + Installation(), true, false, kSortieNormale, {}, {}},
        {"remove by criterion, nothing found: nothing shown", {"-DesinstallerServicesNTOrvo", "-Critere", "Personne"},
         true, true, kSortieNormale, {}, QStringLiteral("")},
        // A control character in an option never reaches the unit nor the terminal.
        {"escape in the title", {"-InstallerServiceNT", "-Identifiant", "Essai", "-Titre", "T\x1b[2J", "-Descriptif",
                                 "D", "-NomApplication", "N"},
         true, true, kSortieEchec, {}, QStringLiteral("Valeur refusée pour le service (Titre) : T\\x1B[2J")},
        {"newline in the application's name",
         {"-InstallerServiceNT", "-Identifiant", "Essai", "-Titre", "T", "-Descriptif", "D", "-NomApplication",
          "N\nfaux"},
         true, true,
         kSortieEchec, {}, QStringLiteral("Valeur refusée pour le service (NomApplication) : N\\nfaux")},
        {"tab in the description", {"-InstallerServiceNT", "-Identifiant", "Essai", "-Titre", "T", "-Descriptif",
                                    "a\tb", "-NomApplication", "N"},
         true, true, kSortieEchec, {}, QStringLiteral("Valeur refusée pour le service (Descriptif) : a\\tb")},
        {"C1 control in the group", Installation() << "-Groupe" << QStringLiteral("G") + QChar(0x9B), true, true,
         kSortieEchec, {}, QStringLiteral("Valeur refusée pour le service (Groupe) : G\\u009B")},
        {"escape in the identifier", {"-DesinstallerServiceNT", "-Identifiant", "E\x1b", "-NomApplication", "N"}, true,
         true, kSortieEchec, {}, QStringLiteral("Valeur refusée pour le service (Identifiant) : E\\x1B")},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A new fake for each case, so Appels() holds only that case's systemctl calls.
        TSystemdEssai systemd;
        const Ref<TServicesInterfaceUtilisateurSansEcran> boites = CreerRef<TServicesInterfaceUtilisateurSansEcran>();
        // Registers the headless box service under IServicesInterfaceUtilisateur::IID, so the
        // messages shown are collected in boites.
        const TServiceEnPlace boitesEnPlace(IServicesInterfaceUtilisateur::IID,
                                            static_cast<IServicesInterfaceUtilisateur*>(boites.get()));
        // The program path comes first, then the case's options, in argv order.
        TCmdLine::RemplacerParametresPlateforme(QStringList{QStringLiteral("/opt/RazideZEB")} + c.Parametres);
        // The lambda clears the replacement and makes the service singleton reread the line, so
        // this case's options do not reach later tests.
        const TRestauration parametres([] {
            TCmdLine::RemplacerParametresPlateforme(std::nullopt);
            TServiceNTOrvo::Instance().RelireLigneDeCommande();
        });
        // The singleton must reread now, because it otherwise keeps the line it read before the
        // replacement.
        TServiceNTOrvo::Instance().RelireLigneDeCommande();
        {
            const Possede<TApplicationEssai> application(Creer<TApplicationEssai>());
            application->Administrateur = c.Administrateur;
            EXPECT_EQ(application->TraiterLigneDeCommande(), c.Traitee);
            EXPECT_EQ(application->CodeSortie(), c.Sortie);
        }
        EXPECT_EQ(systemd.Appels(), c.Appels);
        if (!c.Message.isNull()) {
            // The last box's text, or a null string when no box was shown.
            const QString message = boites->Boites().isEmpty() ? QString() : boites->Boites().last().Texte;
            EXPECT_EQ(message, c.Message);
        }
    }
}

// Arguments that are not options are stored, each quoted with its inner quotes escaped, while "--"
// and everything after it are left out. For example, mot de "passe" becomes "mot de \"passe\"".
// ExecStart ends with these arguments and then -svc.
TEST(LigneDeCommandeService, ParametresSupplementairesEntreGuillemets) {
    TSystemdEssai systemd;
    TCmdLine::RemplacerParametresPlateforme(QStringList{QStringLiteral("/opt/RazideZEB")} + Installation() +
                                            QStringList{"127.0.0.1", "mot de \"passe\"", "--", "-debogage"});
    const TRestauration parametres([] {
        TCmdLine::RemplacerParametresPlateforme(std::nullopt);
        // Clears the stored arguments as well as the replacement.
        TServiceNTOrvo::Instance().SetParametresLigneDeCommande({});
    });
    {
        const Possede<TApplicationEssai> application(Creer<TApplicationEssai>());
        EXPECT_TRUE(application->TraiterLigneDeCommande());
        EXPECT_EQ(application->CodeSortie(), kSortieNormale);
    }
    EXPECT_EQ(TServiceNTOrvo::Instance().ParametresLigneDeCommande(),
              QStringLiteral(" \"127.0.0.1\" \"mot de \\\"passe\\\"\""));
    // Reads back the unit file written by the install, at the path the fake gives for
    // Essai.service.
    const QString unite = QString::fromUtf8(LireFichier(systemd.Unite(QStringLiteral("Essai.service"))));
    EXPECT_TRUE(ValeurUnite(unite, QStringLiteral("ExecStart")).endsWith(QStringLiteral(" \"127.0.0.1\" \"mot de \\\"passe\\\"\" -svc")));
    EXPECT_EQ(ValeurUnite(unite, QStringLiteral("X-Descriptif")), QStringLiteral("Un essai"));
}

}  // namespace
