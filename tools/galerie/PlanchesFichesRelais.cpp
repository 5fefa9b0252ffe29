// Sheets of the listening parameters panel, the password dialog, the delay
// menu and the about window, over fake data: a server component whose
// running state the sheet sets, fixed local addresses, the product's
// identity.

#include "Planche.h"

#include "RelaisIhm/APropos/AboutBox.h"
#include "RelaisIhm/ParametresConnexion/AdressesLocales.h"
#include "RelaisIhm/ParametresConnexion/FicheParametresConnexion.h"
#include "RelaisIhm/VerificationMDP/DlgVerificationMDP.h"

#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Menus/PopupMenu.h"
#include "Ihm/GestionSkin/SkinData.h"

#include "Communication/ClientServeur/Serveur.h"
#include "Objets/Outils/MinuteursManuels.h"
#include "Relais/Identite/InformationApplicationZEB.h"
#include "Relais/ModuleServeur/AdminRazidePublication.h"
#include "Relais/ModuleServeur/VueServeurRazide.h"
#include "Relais/Verrouillage/VerificationMDP.h"
#include "Relais/Verrouillage/VerrouillageAdmin.h"

#include <QAction>
#include <QLabel>

namespace {

// A server component that is running or not as the sheet says.
class TServeurFichesPlanche : public THvServeur {
public:
    // Starts as not running. Each sheet sets it before building its panel.
    bool Actif = false;
    bool EstActif() override { return Actif; }
};

// What the sheet keeps for its panels' life: its colours and its server.
struct TDonneesFichesPlanche : QObject {
    // Parented to the sheet, so it is destroyed with it. The jeu argument must be a valid index
    // into the predefined colour sets.
    TDonneesFichesPlanche(QWidget& planche, int jeu) : QObject(&planche) {
        Skin.SetSkinJeuxCouleurs(JeuxCouleursPredefinis()[jeu]);
        Serveur->SetPortUdpServeur(QStringLiteral("55300"));
        Serveur->SetPortTcpServeur(QStringLiteral("49600"));
    }
    THvbsSkinData Skin;
    Possede<TServeurFichesPlanche> Serveur{Creer<TServeurFichesPlanche>()};
    // Built after the server it refers to. Declaration order must keep Serveur first.
    Possede<TVueServeurRazide> Vue{Creer<TVueServeurRazide>(Ref<IServeur>(Serveur.get()))};
};

// A service registered while the object lives, when none is.
template <class I>
class TServiceFichesPlanche {
public:
    explicit TServiceFichesPlanche(I* service) : FAjoute(!GetService<I>()) {
        if (FAjoute) TSingletonDictionnaireExtensions::AjouterExtension(I::IID, service);
    }
    ~TServiceFichesPlanche() {
        if (FAjoute) TSingletonDictionnaireExtensions::SupprimerExtension(I::IID);
    }
    TServiceFichesPlanche(const TServiceFichesPlanche&) = delete;
    TServiceFichesPlanche& operator=(const TServiceFichesPlanche&) = delete;

private:
    bool FAjoute;
};

// The addresses the panel lists, for one sheet.
class TAdressesFichesPlanche {
public:
    // Keeps the current address source and puts in one that returns the given list. The destructor
    // puts the old one back. Copying is disabled so the restore happens once.
    explicit TAdressesFichesPlanche(QStringList adresses) : FPrecedente(SourceAdressesLocales()) {
        SourceAdressesLocales() = [adresses] { return adresses; };
    }
    ~TAdressesFichesPlanche() { SourceAdressesLocales() = FPrecedente; }
    TAdressesFichesPlanche(const TAdressesFichesPlanche&) = delete;
    TAdressesFichesPlanche& operator=(const TAdressesFichesPlanche&) = delete;

private:
    TSourceAdressesLocales FPrecedente;
};

std::unique_ptr<QWidget> PlancheParametresConnexion(const TContextePlanche& contexte, bool actif,
                                                    const QStringList& adresses) {
    auto planche = std::make_unique<TPlanche>(1);
    auto* donnees = new TDonneesFichesPlanche(*planche, contexte.Jeu);
    donnees->Serveur->Actif = actif;
    const Ref<IServeur> serveur(donnees->Serveur.get());
    const Ref<TAdminRazidePublication> publication = CreerRef<TAdminRazidePublication>(serveur);
    // This registration and the address source below are local, so both are undone when the
    // function returns. They cover only what the panel does while it is being built here.
    const TServiceFichesPlanche<IAdministrationGestionPublication> service(publication.get());
    const TAdressesFichesPlanche source(adresses);
    auto* fiche = new TFicheParametresConnexion(nullptr, {Ref<IVueServeurRazide>(donnees->Vue.get()), &donnees->Skin});
    fiche->setFixedSize(fiche->size());
    // The legend follows the server state set above.
    planche->Ajouter(actif ? QStringLiteral("Razide en service") : QStringLiteral("Razide arrêté"), fiche);
    return planche;
}

std::unique_ptr<QWidget> PlancheVerificationMDP(const TContextePlanche& contexte) {
    auto planche = std::make_unique<TPlanche>(2);
    auto* donnees = new TDonneesFichesPlanche(*planche, contexte.Jeu);
    // Each dialog is skinned, filled from its description, fixed at its own size, then added to
    // the sheet.
    const auto ajouter = [&](const QString& legende, const TDialogueVerificationMDP& dialogue) {
        auto* fenetre = new TDlgVerificationMDP;
        fenetre->SetHvSkinData(&donnees->Skin);
        fenetre->Remplir(dialogue);
        fenetre->setFixedSize(fenetre->size());
        planche->Ajouter(legende, fenetre);
    };
    // The user name cannot be changed and a password is filled in.
    TDialogueVerificationMDP administrateur;
    administrateur.Titre = QStringLiteral("Identification");
    administrateur.Utilisateur = QStringLiteral("SPR");
    administrateur.UtilisateurModifiable = false;
    administrateur.MotDePasse = QStringLiteral("SECRET");
    ajouter(QStringLiteral("Administrateur (identifiant figé)"), administrateur);
    // Only the user name is set. The other fields keep their defaults.
    TDialogueVerificationMDP connexion;
    connexion.Utilisateur = QStringLiteral("DUPONT");
    ajouter(QStringLiteral("Connexion au serveur de données"), connexion);
    return planche;
}

std::unique_ptr<QWidget> PlancheMenuDelais(const TContextePlanche& contexte) {
    auto planche = std::make_unique<TPlanche>(2);
    auto* donnees = new TDonneesFichesPlanche(*planche, contexte.Jeu);
    THorlogeManuelle horloge;
    TMinuteursManuels minuteurs(horloge);
    TMulticastEventsManager evenements;
    // The lock runs on a manual clock and timers that live only during this function. Its callback
    // always answers true.
    const Ref<TVerrouillageAdmin> verrou =
        CreerRef<TVerrouillageAdmin>(true, true, nullptr, evenements, minuteurs, [] { return true; });
    const auto ajouter = [&](const QString& legende, quint32 delai, THvbsSkinData* skin) {
        // The delay is set before the menu is built, so the menu reflects it. Delays are in
        // seconds: 300 is the "5 min" entry, and 240 is a delay the menu does not list.
        verrou->SetDelai(delai);
        auto* proprietaire = new QWidget;
        QPointer<THvPopupMenu> menu;
        verrou->CreerMenuDelais(proprietaire, menu, {}, skin);
        menu->adjustSize();
        // Highlights the second entry. value(1) gives null when there are fewer than two actions.
        menu->setActiveAction(menu->actions().value(1));
        // The menu is drawn into an image because it is freed right after. The sheet shows only
        // this picture, on a transparent background.
        QImage image(menu->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        menu->render(&image);
        // The menu is released and its owner deleted before the next call builds another one.
        verrou->LibererMenuDelais(menu);
        delete proprietaire;
        auto* etiquette = new QLabel;
        etiquette->setPixmap(QPixmap::fromImage(image));
        planche->Ajouter(legende, etiquette);
    };
    ajouter(QStringLiteral("5 min, couleurs du skin"), 300, &donnees->Skin);
    ajouter(QStringLiteral("Délai hors du menu, sans skin"), 240, nullptr);
    return planche;
}

std::unique_ptr<QWidget> PlancheAPropos(const TContextePlanche& contexte) {
    auto planche = std::make_unique<TPlanche>(2);
    auto* donnees = new TDonneesFichesPlanche(*planche, contexte.Jeu);
    const Ref<TInformationApplicationZEB> information =
        CreerRef<TInformationApplicationZEB>(QStringLiteral("Razide"), QStringLiteral("Razide"), 1, QString());
    // The product's identity is registered only while this function runs, which covers building
    // both windows.
    const TServiceFichesPlanche<IInformationApplication> service(information.get());
    const auto ajouter = [&](const QString& legende, const TypeInfosHalvorne& infos) {
        auto* fenetre = new TAboutBox;
        fenetre->SetHvSkinData(&donnees->Skin);
        fenetre->RemplirContact(infos);
        fenetre->setFixedSize(fenetre->size());
        planche->Ajouter(legende, fenetre);
    };
    ajouter(QStringLiteral("France"), RemplirInfosHalvorne(0));
    TypeInfosHalvorne sansAdresse = RemplirInfosHalvorne(2);
    // An address line holding only spaces, which the legend calls empty.
    sansAdresse.Adresse1 = QStringLiteral("  ");
    ajouter(QStringLiteral("Première ligne d'adresse vide"), sansAdresse);
    return planche;
}

}  // namespace

// The two connection sheets share one builder. They differ in the server state and in the local
// addresses listed: two when stopped, one when running.
std::vector<TypePlanche> PlanchesFichesRelais() {
    return {
        {QStringLiteral("parametres_connexion_arrete"),
         [](const TContextePlanche& c) {
             return PlancheParametresConnexion(c, false, {QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.5")});
         }},
        {QStringLiteral("parametres_connexion_en_service"),
         [](const TContextePlanche& c) { return PlancheParametresConnexion(c, true, {QStringLiteral("192.168.1.20")}); }},
        {QStringLiteral("verification_mdp"), PlancheVerificationMDP},
        {QStringLiteral("menu_delais"), PlancheMenuDelais},
        {QStringLiteral("a_propos"), PlancheAPropos},
    };
}
