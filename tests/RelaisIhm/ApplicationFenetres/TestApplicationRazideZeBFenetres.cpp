// The window mode's application object: the services that come with the
// windows registered and removed at their places, the colour sets of the
// two skin data, the main window created hidden with the main objects and
// freed with them.

#include "RelaisIhm/ApplicationFenetres/ApplicationRazideZeBFenetres.h"

#include "Cadre/LigneDeCommande/LigneDeCommande.h"
#include "Cadre/ParametresXML/PersistanceParametresApplicatif.h"
#include "Cadre/ServiceSystemd/ServiceNTOrvo.h"
#include "Communication/Razide/ClientRazide.h"
#include "Donnees/Utilisateurs/AccesBaseUtilisateurs.h"
#include "Ihm/Activation/MonsieurFiche.h"
#include "Ihm/Images/GestionCacheImages.h"
#include "Ihm/Menus/MainMenu.h"
#include "Ihm/FenetreMiseAJour/FicheSkinMAJAuto.h"
#include "Ihm/GestionSkin/GestionSkin.h"
#include "Ihm/GestionSkin/SkinData.h"
#include "Objets/Outils/RepertoireApplication.h"
#include "Relais/Connexion/InformationsConnexion.h"
#include "Relais/Interfaces/GestionPublication.h"
#include "RelaisIhm/EcranPrincipal/EcranPrincipalRazide.h"
#include "RelaisIhm/Fenetres/FenetresRazideIhm.h"

#include "galerie/Planche.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Pairs a printed name with the interface id that Noter looks up in the extension dictionary to
// tell whether that service is registered at the moment.
struct TServiceVoisin {
    const char* Nom;
    TGUID Iid;
};

// The services whose presence places each of the windows' services.
const TServiceVoisin kVoisins[] = {
    {"Persistance", IPersistanceParametresApplicatif::IID},
    {"Connexion", IInformationsConnexion::IID},
    {"Stockage", IStockageParametresConnexionServeur::IID},
    {"BaseUtilisateurs", IGestionBaseUtilisateurs::IID},
    {"Personnalisation", IPersonnalisationRazide::IID},
    {"Publication", IAdministrationGestionPublication::IID},
};

// Turns off the installation check, the user-interface services and the in-service signal. It
// records in Ordre each registration and removal of a window service, along with the neighbour
// services present at that point.
class TApplicationFenetresEssai : public TApplicationRazideZeBFenetres {
    ORVO_CLASSE(TApplicationFenetresEssai, TApplicationRazideZeBFenetres)
public:
    // "+GestionSkin: Persistance", the services registered at that moment.
    QStringList Ordre;

protected:
    // Overridden with an empty body, so the installation check does nothing in these tests.
    void VerifierInstallation() override {}
    // The headless boxes stay: nothing modal in this test.
    void InstallerServicesInterfaceUtilisateur() override {}
    // The in-service signal is dropped, whatever its number and text.
    void SignalerEnService(quint16, const QString&) override {}
    // Noted before the base registers the service, so the neighbours printed are those present
    // just before it joins.
    void EnregistrerServiceFenetres(TServiceFenetres service) override {
        Noter(u'+', service);
        TApplicationRazideZeBFenetres::EnregistrerServiceFenetres(service);
    }
    // Noted after the base removes the service, so the neighbours printed are those still present
    // once the removal has run.
    void RetirerServiceFenetres(TServiceFenetres service) override {
        TApplicationRazideZeBFenetres::RetirerServiceFenetres(service);
        Noter(u'-', service);
    }

private:
    // Walks kVoisins in its fixed order and keeps the names whose interface is found. kNoms is
    // read at int(service), so only service values 0 to 2 are named.
    void Noter(QChar sens, TServiceFenetres service) {
        static const char* const kNoms[] = {"GestionSkin", "MonsieurFiche", "CacheImages"};
        QStringList presents;
        for (const TServiceVoisin& v : kVoisins)
            if (TSingletonDictionnaireExtensions::GetExtension(v.Iid)) presents << QString::fromLatin1(v.Nom);
        // Each entry is the sign, the service's name, ": ", then the present names joined by
        // spaces. For example, "+GestionSkin: Persistance" means only the persistence service was
        // registered then.
        Ordre << sens + QString::fromLatin1(kNoms[int(service)]) + QStringLiteral(": ") + presents.join(u' ');
    }
};

// Each test starts with no parameters file, a fresh copy of the skin file and a one-entry platform
// command line. Each test ends with both files gone and the command line restored.
struct ApplicationFenetres : ::testing::Test {
    const QString Parametres = TPersistanceParametresApplicatif::NomFichierParDefaut();
    const QString Skin = RepertoireApplication() + QStringLiteral("ZEBSkin2011.skn");
    Possede<TApplicationFenetresEssai> Application;

    // A function-local static: the planches environment is built on first use and shared by every
    // later test in the run.
    static const TEnvironnementPlanches& EnvironnementApplicationFenetres() {
        static const TEnvironnementPlanches environnement(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE));
        return environnement;
    }

    ApplicationFenetres() {
        EnvironnementApplicationFenetres();
        // Removed first because QFile::copy does not overwrite an existing file; the same goes for
        // the skin just below.
        QFile::remove(Parametres);
        QFile::remove(Skin);
        QFile::copy(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE "/ZEBSkin2011.skn"), Skin);
        TCmdLine::RemplacerParametresPlateforme(QStringList{QStringLiteral("/opt/RazideZEB")});
        // The service rereads the command line so that the replaced platform parameters take
        // effect for the application created next.
        TServiceNTOrvo::Instance().RelireLigneDeCommande();
    }
    ~ApplicationFenetres() override {
        // The application is freed first, while its parameters and skin files still exist and the
        // test's command line still holds.
        Application.reset();
        QFile::remove(Parametres);
        QFile::remove(Skin);
        // std::nullopt gives back the platform's own parameters, and the reread below makes them
        // current again.
        TCmdLine::RemplacerParametresPlateforme(std::nullopt);
        TServiceNTOrvo::Instance().RelireLigneDeCommande();
    }
};

}  // namespace

TEST_F(ApplicationFenetres, LesServicesDesFenetresVontEtViennentALeurPlace) {
    Application.reset(Creer<TApplicationFenetresEssai>());
    Application->Initialiser();
    EXPECT_TRUE(GetGestionSkin());
    EXPECT_TRUE(GetMonsieurFiche());
    EXPECT_TRUE(GetGestionCacheImages());
    // The update's offer goes to its window, not to the journal.
    EXPECT_TRUE(dynamic_cast<TInterfaceMiseAJourFenetre*>(GetInterfaceMiseAJour().get()));
    Application->LancerApplication();
    // Finaliser removes the three window services and puts the update interface back to a type
    // other than the window one.
    Application->Finaliser();
    EXPECT_FALSE(GetGestionSkin());
    EXPECT_FALSE(GetMonsieurFiche());
    EXPECT_FALSE(GetGestionCacheImages());
    EXPECT_FALSE(dynamic_cast<TInterfaceMiseAJourFenetre*>(GetInterfaceMiseAJour().get()));
    // Registration runs GestionSkin, MonsieurFiche, CacheImages, each after more neighbours have
    // joined. Removal runs in reverse, with Publication present by then and GestionSkin last, with
    // only Persistance and Stockage left.
    EXPECT_EQ(Application->Ordre, (QStringList{
                                      QStringLiteral("+GestionSkin: Persistance"),
                                      QStringLiteral("+MonsieurFiche: Persistance Connexion Stockage"),
                                      QStringLiteral("+CacheImages: Persistance Connexion Stockage BaseUtilisateurs "
                                                     "Personnalisation"),
                                      QStringLiteral("-CacheImages: Persistance Connexion Stockage BaseUtilisateurs Personnalisation "
                                                     "Publication"),
                                      QStringLiteral("-MonsieurFiche: Persistance Connexion Stockage Publication"),
                                      QStringLiteral("-GestionSkin: Persistance Stockage"),
                                  }));
}

// The main windows take the set numbered 8 in the table of predefined sets,
// the dialogs the one numbered 0; neither is a position in a sorted list.
TEST_F(ApplicationFenetres, LesFenetresPrincipalesSontVioletteEtLesDialoguesSouris) {
    Application.reset(Creer<TApplicationFenetresEssai>());
    Application->Initialiser();
    const Ref<IGestionSkin> skin = GetGestionSkin();
    ASSERT_TRUE(skin);
    const auto& jeux = JeuxCouleursPredefinis();
    // Skin data 0 is the main windows' and holds the set named "Violette", equal to entry 8 of the
    // predefined table.
    EXPECT_EQ(skin->GetSkinData(0)->SkinJeuxCouleurs().Nom, QStringLiteral("Violette"));
    EXPECT_EQ(skin->GetSkinData(0)->SkinJeuxCouleurs(), jeux[8]);
    // Skin data 1 is the dialogs' and holds the "Souris" set at index kJeuSouris.
    EXPECT_EQ(skin->GetSkinData(1)->SkinJeuxCouleurs().Nom, QStringLiteral("Souris"));
    EXPECT_EQ(skin->GetSkinData(1)->SkinJeuxCouleurs(), jeux[kJeuSouris]);
    // The set fetched by key 0 is checked through its dark colour, compared as a TColor value.
    EXPECT_EQ(skin->GetJeuCouleursParCle(0).CouleurFoncee, TColor(0x00A64280));
    Application->Finaliser();
}

TEST_F(ApplicationFenetres, LaFenetrePrincipaleEstCreeeCacheeAvecLesObjetsPrincipaux) {
    Application.reset(Creer<TApplicationFenetresEssai>());
    Application->Initialiser();
    Application->LancerApplication();
    TEcranPrincipalRazide* ecran = Application->EcranPrincipal();
    ASSERT_NE(ecran, nullptr);
    // Once launched, the main window exists but has not been shown.
    EXPECT_FALSE(ecran->isVisible());
    EXPECT_EQ(ecran->TitreRazide(), QStringLiteral("Razide ZEB"));
    EXPECT_EQ(ecran->TexteEtat(), QStringLiteral("Razide arrêté"));
    EXPECT_EQ(Application->Fenetres()->Fenetre(FR_Principale), ecran);
    // Launching also sets the client's callback for progress while it waits for an answer.
    EXPECT_TRUE(bool(Application->Client()->OnRequeteProgressionAttenteReponse));
    // Its menu bar takes the main windows' colours, so its white labels show.
    const THvMainMenu* menu = ecran->findChild<THvMainMenu*>();
    ASSERT_NE(menu, nullptr);
    // The menu's background is the main windows' first middle colour, and it differs from the
    // menu's font colour.
    EXPECT_EQ(menu->Parametres().Color, GetGestionSkin()->GetSkinData(0)->SkinJeuxCouleurs().CouleurMoyen1);
    EXPECT_NE(menu->Parametres().Color, menu->Parametres().FontColor);
    // A QPointer clears itself when its widget is destroyed, so a false garde after Finaliser
    // shows the window was deleted, not only hidden.
    QPointer<QWidget> garde = ecran;
    Application->Finaliser();
    EXPECT_FALSE(garde);
    EXPECT_EQ(Application->EcranPrincipal(), nullptr);
}

// The application steps the start-up machine at each idle pass, the main
// window only shown and hidden by it: given an address and a port, the
// first pass connects.
TEST_F(ApplicationFenetres, TheApplicationStepsTheStartUpWithItsMainWindow) {
    // The path is followed by an address and a port, which makes the start-up state ER_Connexion
    // once the application is launched.
    TCmdLine::RemplacerParametresPlateforme(
        QStringList{QStringLiteral("/opt/RazideZEB"), QStringLiteral("127.0.0.1"), QStringLiteral("1")});
    TServiceNTOrvo::Instance().RelireLigneDeCommande();
    Application.reset(Creer<TApplicationFenetresEssai>());
    Application->Initialiser();
    Application->LancerApplication();
    ASSERT_NE(Application->EcranPrincipal(), nullptr);
    const Ref<IPersonnalisationRazide> demarrage = GetPersonnalisationRazide();
    ASSERT_TRUE(demarrage);
    EXPECT_EQ(demarrage->GetEtat(), ER_Connexion);
    // Set to true first, so that a false value afterwards proves the idle pass wrote the machine's
    // answer into it.
    bool fait = true;
    Application->Plateforme().OnIdle(fait);
    EXPECT_EQ(demarrage->GetEtat(), ER_ConnexionEnCours);
    EXPECT_FALSE(fait);
    Application->Finaliser();
}
