// Sheets of the security panels over a security service of their own: the
// parameters panel stopped with a range in each list, in service
// (everything disabled, management by authorisation), its connections' tab,
// and the control panel alone over its gallery report.

#include "Planche.h"
#include "PlanchePanneauControle.h"

#include "RelaisIhm/PanneauControle/FichePanneauControleSecuriteClientServeur.h"

#include "RelaisIhm/FenetreParametresSecurite/FicheParametreSecuriteClientServeur.h"

#include "Communication/ClientServeur/Serveur.h"
#include "Communication/ControleAcces/BlackListageClientServeur.h"
#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Pages/SkinPageControl.h"
#include "Ihm/GestionSkin/SkinData.h"
#include "Relais/ModuleServeur/VueServeurRazide.h"
#include "Relais/ParametresSecurite/ParametreSecuriteClientServeur.h"

namespace {

// The security service as the panel sees it: the text kept, a short report.
class TAdminSecuriteGalerie : public TObjetInterfacable, public virtual IAdminParametresSecuriteClientServeur {
    // Declares TAdminSecuriteGalerie to the object framework with TObjetInterfacable as its base.
    ORVO_CLASSE(TAdminSecuriteGalerie, TObjetInterfacable)

public:
    explicit TAdminSecuriteGalerie(const QString& texte) : TObjetInterfacable(true), FTexte(texte) {}
    QString GetParametres() override { return FTexte; }
    // The report is the prefix "IPPosteConnecte?", then twelve fields joined with ';' and read as
    // two groups of six (a black-listing status text, an address, an empty field, a time and two
    // numbers), then a tail carrying a saturation date.
    QString GetRapport() override {
        return QStringLiteral("IPPosteConnecte?") +
               QStringList{BlackListageClientServeur_RS_PasEnBlackListe.Texte(), QStringLiteral("10.0.0.5"), QString(),
                           QStringLiteral("09:58:10"), QStringLiteral("0"), QStringLiteral("3"),
                           BlackListageClientServeur_RS_EnBlackListe.Texte(), QStringLiteral("172.16.4.7"), QString(),
                           QStringLiteral("10:20:31"), QStringLiteral("3"), QStringLiteral("250")}
                   .join(u';') +
               QStringLiteral(";?PosteConnecteIdentifie??DateHeureSaturation?14/12/2026 10:05:12;?");
    }
    // Only the text is kept, so a later GetParametres returns what the panel saved. It returns
    // null, meaning no result object.
    Ref<IResultat> SetParametres(const QString& texte) override {
        FTexte = texte;
        return nullptr;
    }
    // Both mode getters answer false whatever was set, because the setters ignore their argument.
    bool GetModePasDeBlackListage() override { return false; }
    void SetModePasDeBlackListage(bool) override {}
    bool GetModeMachine() override { return false; }
    void SetModeMachine(bool) override {}

protected:
    // Answers the security interface from this object first and falls back to the base class's
    // lookup for every other interface.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IAdminParametresSecuriteClientServeur>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    // Starts as the filled template and is replaced by each SetParametres.
    QString FTexte;
};

// A server component that says whether it runs, owned by the panel it is
// shown with.
class TServeurGalerieSecurite : public THvServeur {
public:
    // The answer is fixed at construction: true for the in-service sheet, false otherwise.
    explicit TServeurGalerieSecurite(bool actif) : FActif(actif) {}
    bool EstActif() override { return FActif; }

private:
    bool FActif;
};

// What a sheet's panel is given, freed after the panel's own children: the
// server component and skin data in the sheet's set, as the main window's
// has one chosen (the environment's has none, and choosing one there would
// change the other themes' sheets).
class TDonneesPlancheSecurite : public QObject {
public:
    // Serveur must be declared before Vue, since Vue's initializer reads Serveur.get() and members
    // are built in declaration order. jeu must be a valid index into JeuxCouleursPredefinis().
    TDonneesPlancheSecurite(bool actif, int jeu) : Serveur(Creer<TServeurGalerieSecurite>(actif)) {
        Skin.SetSkinJeuxCouleurs(JeuxCouleursPredefinis()[jeu]);
    }
    Possede<TServeurGalerieSecurite> Serveur;
    Possede<TVueServeurRazide> Vue{Creer<TVueServeurRazide>(Ref<IServeur>(Serveur.get()))};
    THvbsSkinData Skin;
};

// %1 is the GererParInterdiction flag. CreerFicheSecuriteGalerie fills in 0 for the in-service
// sheet and 1 for the stopped one. There are seven IP entries, one range per kind, and the last
// one has both bounds empty.
const QString kTexteGalerieSecurite = QStringLiteral(
    "version 1.0;NiveauSecurite:4;BOOLEAN:GererParInterdiction:%1;BOOLEAN:FiltrageDesApplications:1;"
    "IP:10.0.0.1:10.0.0.9:ParametreSecuriteClientServeur_AdressePrivilegiee:ParametreSecuriteClientServeur_Aucune;"
    "IP:192.168.1.10:192.168.1.20:ParametreSecuriteClientServeur_AdressePrivilegiee:ParametreSecuriteClientServeur_Aucune;"
    "IP:172.16.0.1:172.16.0.254:ParametreSecuriteClientServeur_AdresseControlee:ParametreSecuriteClientServeur_Aucune;"
    "IP:203.0.113.5:203.0.113.5:ParametreSecuriteClientServeur_AdresseInderdite:ParametreSecuriteClientServeur_Aucune;"
    "IP:198.51.100.1:198.51.100.50:ParametreSecuriteClientServeur_AdresseServeurHttp:ParametreSecuriteClientServeur_Aucune;"
    "IP:10.1.0.1:10.1.0.3:ParametreSecuriteClientServeur_AdresseRazide:ParametreSecuriteClientServeur_Aucune;"
    "IP:::ParametreSecuriteClientServeur_AdresseServeurHttp:ParametreSecuriteClientServeur_AdresseClient;;");

// The admin has to be registered before the panel is built, since the panel looks the interface up
// in the extensions while it is constructed. The local Ref is released when the function returns.
TFicheParametreSecuriteClientServeur* CreerFicheSecuriteGalerie(bool enService, int jeu) {
    const Ref<TAdminSecuriteGalerie> admin =
        CreerRef<TAdminSecuriteGalerie>(kTexteGalerieSecurite.arg(enService ? 0 : 1));
    TSingletonDictionnaireExtensions::AjouterExtension(IAdminParametresSecuriteClientServeur::IID,
                                                       static_cast<IAdminParametresSecuriteClientServeur*>(admin.get()));
    // Raw allocation, owned by the panel once setParent(fiche) runs below.
    auto* donnees = new TDonneesPlancheSecurite(enService, jeu);
    auto* fiche = new TFicheParametreSecuriteClientServeur(
        nullptr, TContextePanneau{Ref<IVueServeurRazide>(donnees->Vue.get()), &donnees->Skin});
    // The panel keeps what it was given: the registration can go.
    TSingletonDictionnaireExtensions::SupprimerExtension(IAdminParametresSecuriteClientServeur::IID);
    donnees->setParent(fiche);
    // Fixed size so that every capture has the same 820×600 frame.
    fiche->setFixedSize(820, 600);
    return fiche;
}

std::unique_ptr<QWidget> PlancheParametresSecurite(const TContextePlanche& contexte) {
    auto planche = std::make_unique<TPlanche>(1);
    // Stopped: the template gets GererParInterdiction:1 and the server reports itself inactive.
    planche->Ajouter(QStringLiteral("arrêté : niveau élevé, filtrage, une plage par liste"),
                     CreerFicheSecuriteGalerie(false, contexte.Jeu));
    return planche;
}

std::unique_ptr<QWidget> PlancheParametresSecuriteEnService(const TContextePlanche& contexte) {
    auto planche = std::make_unique<TPlanche>(1);
    // In service: the template gets GererParInterdiction:0 and the server reports itself active.
    planche->Ajouter(QStringLiteral("en service : tout est désactivé, gestion par autorisation"),
                     CreerFicheSecuriteGalerie(true, contexte.Jeu));
    return planche;
}

std::unique_ptr<QWidget> PlancheConnexionsSecurite(const TContextePlanche& contexte) {
    auto planche = std::make_unique<TPlanche>(1);
    TFicheParametreSecuriteClientServeur* fiche = CreerFicheSecuriteGalerie(false, contexte.Jeu);
    // Index 1 selects the second page of the control named PageControlSecurite, which is the
    // connections tab the caption names.
    fiche->findChild<THvbsSkinPageControl*>(QStringLiteral("PageControlSecurite"))->SetTabIndex(1);
    planche->Ajouter(QStringLiteral("onglet « Voir les connexions »"), fiche);
    return planche;
}

std::unique_ptr<QWidget> PlanchePanneauControleSecurite(const TContextePlanche& contexte) {
    auto planche = std::make_unique<TPlanche>(1);
    // The panel's data is built here only for its skin, then parented to the panel so it is freed
    // with it.
    auto* donnees = new TDonneesPlancheSecurite(false, contexte.Jeu);
    std::unique_ptr<TFichePanneauControleSecuriteClientServeur> panneau =
        PanneauControleGalerie({&donnees->Skin, contexte.Jeu});
    donnees->setParent(panneau.get());
    // release() stops the unique_ptr from deleting the panel, which goes to Ajouter as a raw
    // pointer.
    planche->Ajouter(QStringLiteral("mode machine, trié par adresse"), panneau.release());
    return planche;
}

}  // namespace

// Each name is the key the gallery's command line selects by, and it becomes the window title or
// the PNG file name.
std::vector<TypePlanche> PlanchesSecurite() {
    return {{QStringLiteral("securite_parametres"), PlancheParametresSecurite},
            {QStringLiteral("securite_parametres_service"), PlancheParametresSecuriteEnService},
            {QStringLiteral("securite_connexions"), PlancheConnexionsSecurite},
            {QStringLiteral("securite_panneau_controle"), PlanchePanneauControleSecurite}};
}
