// Every text the relay's windows draw stands at 4.5:1 or more against its
// background as drawn on screen (HarnaisIhm/TextesDessines reads the pixels),
// in the program's skin: the skin file built beside the programs, the main
// windows in the set "Violette" and the dialogs in "Souris", as the
// application sets them. Each window is shown in its states of interest
// (active tabs, selected rows, the relay stopped and in service) and walked
// whole, then again with its skinned buttons under the pointer and held
// down, where each caption must also stay inside its button's face; a
// failure lists window, control, text and pair. Disabled texts are exempt
// from the minimum (inactive controls), but must stay distinguishable from
// their background; the port fields, disabled in service but showing the
// ports listened on, the password dialog's account, greyed but named for
// the administrator, and the security settings in force, locked in
// service, are not exempt. Every list with rows is also walked with all its
// rows selected: a coloured text must read on the highlight too.

#include "RelaisIhm/EcranPrincipal/EssaiEcranPrincipal.h"
#include "RelaisIhm/FenetreParametresSecurite/ControlesFicheSecurite.h"

#include "HarnaisIhm/Contraste.h"
#include "HarnaisIhm/TextesDessines.h"

#include "HarnaisIhm/Modale.h"
#include "Ihm/Bulles/Hint.h"
#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Etiquettes/Label.h"
#include "Ihm/BoitesMessage/AfficherMessages.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/ControlesSkin/SkinEdit.h"
#include "Ihm/FenetreMiseAJour/FicheSkinMAJAuto.h"
#include "Ihm/Patience/FichePatience.h"
#include "Objets/Services/BoitesMessage.h"
#include "Relais/Identite/InformationApplicationZEB.h"
#include "Relais/Verrouillage/VerificationMDP.h"
#include "RelaisIhm/APropos/AboutBox.h"
#include "RelaisIhm/EcranClient/EcranClient.h"
#include "RelaisIhm/VerificationMDP/DlgVerificationMDP.h"
#include "Ihm/ListesSkin/SkinListe.h"
#include "Ihm/Listes/StringList.h"
#include "Ihm/Pages/SkinPageControl.h"
#include "RelaisIhm/SkinsProduit/ImplGestionSkinRazide.h"
#include "RelaisIhm/ApplicationFenetres/ApplicationRazideZeBFenetres.h"
#include "RelaisIhm/ParametresConnexion/FicheParametresConnexion.h"
#include "RelaisIhm/FenetreParametresSecurite/FicheParametreSecuriteClientServeur.h"
#include "RelaisIhm/UtilisateursConnectes/FrameUtilisateurConnecte.h"
#include "RelaisIhm/UtilisateursConnectes/FrameUtilisateursConnectesServeur.h"

#include "galerie/Planche.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QList>
#include <QPointer>
#include <QSet>

using namespace EssaiEcranPrincipal;

namespace {

// Disabled texts: exempt from the minimum (greyed on purpose, the
// platform's disabled palette draws most of them), but still seen.
constexpr double kContrasteInactifMinimal = 1.5;

// The first descendant of that class (the toolkit's controls carry no
// meta-object of their own: findChild would stop at their Qt base).
template <class T>
T* Descendant(QWidget& w) {
    for (QWidget* enfant : w.findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(enfant)) return t;
    return nullptr;
}

// A download that notes the window while it runs.
class TTelechargementLisible : public ITelechargementMaj {
public:
    std::function<void()> Pendant;
    bool Telecharger() override {
        if (Pendant) Pendant();
        return true;
    }
    void Annuler() override {}
};

struct TLigneLisibilite {
    QString Fenetre;
    TTexteDessine Texte;
};

// The security panel's settings in force, locked in service: the level
// chosen (its name under the slider, its title and lines), the management
// mode chosen, the filtering ticked or not and, while it filters, the
// client's prohibitions ticked or not. The other levels and mode, and what
// the filtering off leaves out, are no setting in force.
QSet<const QWidget*> ReglagesEnVigueur(QWidget& fiche) {
    const TControlesFicheSecurite c(fiche);
    QSet<const QWidget*> reglages{c.NomNiveau(c.Niveau().Value()).findChild<THvLabel*>(),
                                  &c.TitreNiveau(),
                                  &c.ProtectionIdentifiants(),
                                  &c.JournalisationSaturation(),
                                  &c.LimitationTentatives(),
                                  &c.Filtrage().CaseACocher()};
    for (THvSkinRadioButton* mode : {&c.GestionParInterdiction(), &c.GestionParAutorisation()})
        if (mode->Checked()) reglages << mode;
    if (c.Filtrage().CBChecked()) reglages << &c.InterdireClientNet() << &c.InterdireClientRelais();
    return reglages;
}

// Disabled, yet showing what the administrator needs: read, never exempt.
// The port fields of the listening parameters while the relay is in service
// (the ports it listens on); the password dialog's account when it cannot
// be changed (whose password is asked); the security settings in force.
QSet<const QWidget*> ValeursLuesInactives(QWidget& w) {
    QSet<const QWidget*> valeurs;
    QList<QWidget*> controles = w.findChildren<QWidget*>();
    controles.prepend(&w);
    for (QWidget* controle : std::as_const(controles)) {
        if (auto* dialogue = dynamic_cast<TDlgVerificationMDP*>(controle)) valeurs << dialogue->PUserName();
        if (auto* fiche = dynamic_cast<TFicheParametresConnexion*>(controle))
            valeurs << fiche->PanelSaisiePortDEcouteUDP() << fiche->PanelSaisiePortDEcouteTCP();
        if (dynamic_cast<TFicheParametreSecuriteClientServeur*>(controle)) valeurs += ReglagesEnVigueur(*controle);
    }
    return valeurs;
}

// Each shown list of the window with rows, all of them selected while it
// lives (one list at a time: a window may keep one selection among its
// lists); its selection back at the end.
class TLignesSelectionnees {
public:
    TLignesSelectionnees(THvSkinListe& liste) : FListe(liste.Liste()) {
        for (qint32 n = 1; n <= FListe.NombreLignesSelectionnees(); ++n) FAvant << FListe.LigneSelectionnee(n);
        for (qint32 ligne = 1; ligne <= FListe.RowCount() - FListe.FixedRows(); ++ligne)
            FListe.AjouterLigneSelection(quint32(ligne));
    }
    ~TLignesSelectionnees() {
        FListe.ViderSelection();
        for (const quint32 ligne : std::as_const(FAvant)) FListe.AjouterLigneSelection(ligne);
    }
    TLignesSelectionnees(const TLignesSelectionnees&) = delete;
    TLignesSelectionnees& operator=(const TLignesSelectionnees&) = delete;

    static QList<THvSkinListe*> Listes(QWidget& w) {
        QList<THvSkinListe*> listes;
        for (QWidget* enfant : w.findChildren<QWidget*>())
            if (auto* liste = dynamic_cast<THvSkinListe*>(enfant);
                liste && liste->isVisibleTo(&w) && liste->Liste().RowCount() > liste->Liste().FixedRows())
                listes << liste;
        return listes;
    }

private:
    TZeBStringList& FListe;
    QList<quint32> FAvant;
};

// Every enabled skinned button of the window under the pointer, then also
// held down; back to rest at the end.
class TBoutonsSurvoles {
public:
    explicit TBoutonsSurvoles(QWidget& w) {
        for (QWidget* enfant : w.findChildren<QWidget*>())
            if (auto* bouton = dynamic_cast<THvbsSkinButton*>(enfant);
                bouton && bouton->isEnabled() && bouton->isVisibleTo(&w))
                Boutons << bouton;
        for (THvbsSkinButton* bouton : std::as_const(Boutons)) {
            QEnterEvent entree(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QCoreApplication::sendEvent(bouton, &entree);
        }
    }
    void Enfoncer() {
        for (THvbsSkinButton* bouton : std::as_const(Boutons))
            if (!bouton->GroupIndex()) bouton->SetDown(true);
    }
    ~TBoutonsSurvoles() {
        for (THvbsSkinButton* bouton : std::as_const(Boutons)) {
            if (!bouton->GroupIndex()) bouton->SetDown(false);
            QEvent sortie(QEvent::Leave);
            QCoreApplication::sendEvent(bouton, &sortie);
        }
    }
    QList<QPointer<THvbsSkinButton>> Boutons;
};

// The texts of the windows walked, checked together at the end; the
// skinned buttons also under the pointer and held down (their captions turn
// bold), where each caption must also stay inside its face.
class TTableLisibilite {
public:
    void Relever(const QString& fenetre, QWidget& w) {
        QCoreApplication::processEvents();
        const QSet<const QWidget*> lues = ValeursLuesInactives(w);
        const auto noter = [&](const QString& nom, bool boutonsSeuls) {
            QCoreApplication::processEvents();
            const QList<TTexteDessine> textes = TextesDessines(w);
            if (!boutonsSeuls) {
                EXPECT_FALSE(textes.isEmpty()) << nom.toStdString();
            }
            for (TTexteDessine t : textes) {
                const auto* bouton = dynamic_cast<const THvbsSkinButton*>(t.Source);
                if (boutonsSeuls && !bouton) continue;
                if (lues.contains(t.Source)) t.Actif = true;
                if (bouton) VerifierLegende(nom, *bouton, w, t);
                Lignes.append({nom, t});
            }
        };
        noter(fenetre, false);
        const QList<THvSkinListe*> listes = TLignesSelectionnees::Listes(w);
        for (qsizetype n = 0; n < listes.size(); ++n) {
            const TLignesSelectionnees selection(*listes[n]);
            noter(fenetre + QStringLiteral(", lignes sélectionnées de la liste %1").arg(n + 1), false);
        }
        TBoutonsSurvoles survol(w);
        if (survol.Boutons.isEmpty()) return;
        noter(fenetre + QStringLiteral(", survol"), true);
        survol.Enfoncer();
        noter(fenetre + QStringLiteral(", enfoncé"), true);
    }

    void Verifier() {
        QString echecs, exemptes;
        for (const TLigneLisibilite& l : Lignes) {
            const QString ligne = l.Fenetre + QStringLiteral(" | ") + DecrireTexte(l.Texte) + u'\n';
            if (l.Texte.Rapport < (l.Texte.Actif ? kContrasteMinimal : kContrasteInactifMinimal)) echecs += ligne;
            else if (!l.Texte.Actif && l.Texte.Rapport < kContrasteMinimal) exemptes += ligne;
        }
        EXPECT_TRUE(echecs.isEmpty()) << "textes sous le contraste minimal :\n" << echecs.toStdString();
        EXPECT_TRUE(Coupees.isEmpty()) << "légendes de boutons coupées :\n" << Coupees.toStdString();
        // The whole table, for a review: ORVO_LISIBILITE_TABLE=1.
        if (qEnvironmentVariableIsSet("ORVO_LISIBILITE_TABLE"))
            for (const TLigneLisibilite& l : Lignes)
                std::printf("%s | %s\n", qUtf8Printable(l.Fenetre), qUtf8Printable(DecrireTexte(l.Texte)));
        if (!exemptes.isEmpty()) std::printf("textes inactifs, exemptés :\n%s", qUtf8Printable(exemptes));
    }

private:
    // The caption's ink stays inside the face, off its frame: what passes
    // the button's edge is cut.
    void VerifierLegende(const QString& fenetre, const THvbsSkinButton& bouton, QWidget& w, const TTexteDessine& t) {
        const QRect face = QRect(bouton.mapTo(&w, QPoint(0, 0)), bouton.size()).adjusted(kMargeFace, kMargeFace,
                                                                                          -kMargeFace, -kMargeFace);
        if (!face.contains(t.Boite))
            Coupees += QStringLiteral("%1 | « %2 » encre (%3,%4 %5×%6) hors de la face (%7,%8 %9×%10)\n")
                           .arg(fenetre, t.Texte)
                           .arg(t.Boite.x())
                           .arg(t.Boite.y())
                           .arg(t.Boite.width())
                           .arg(t.Boite.height())
                           .arg(face.x())
                           .arg(face.y())
                           .arg(face.width())
                           .arg(face.height());
    }

    // The ink's box carries one pixel around the ink; the face's frame is one
    // pixel wide.
    static constexpr int kMargeFace = 1;
    QList<TLigneLisibilite> Lignes;
    QString Coupees;
};

}  // namespace

struct LisibiliteFenetres : EcranPrincipal {
    Ref<TGestionSkinRazide> Skin;
    TTableLisibilite Table;

    void SetUp() override {
        EcranPrincipal::SetUp();
        Skin = CreerRef<TGestionSkinRazide>(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE "/ZEBSkin2011.skn"), nullptr);
        const auto& jeux = JeuxCouleursPredefinis();
        Skin->SetJeuCouleurs(0, jeux[TApplicationRazideZeBFenetres::kJeuFenetresPrincipales]);
        Skin->SetJeuCouleurs(1, jeux[TApplicationRazideZeBFenetres::kJeuDialogues]);
        TSingletonDictionnaireExtensions::AjouterExtension(IGestionSkin::IID, static_cast<IGestionSkin*>(Skin.get()));
        Ecran->SetHvSkinData(Skin->GetSkinData(0));
        Ecran->SetTitre(QStringLiteral("Razide ZEB"));
        Ecran->SetFabriquePanneau(PP_UtilisateursConnectes, [](QWidget* parent, const TContextePanneau& contexte) {
            return new TFrameUtilisateursConnectesServeur(parent, contexte);
        });
        Ecran->SetFabriquePanneau(PP_ParametresConnexion, [](QWidget* parent, const TContextePanneau& contexte) {
            return new TFicheParametresConnexion(parent, contexte);
        });
        Ecran->SetFabriquePanneau(PP_ParametresSecurite, [](QWidget* parent, const TContextePanneau& contexte) {
            return new TFicheParametreSecuriteClientServeur(parent, contexte);
        });
    }
    void TearDown() override {
        Ecran.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TSingletonDictionnaireExtensions::SupprimerExtension(IGestionSkin::IID);
        Skin = nullptr;
        EcranPrincipal::TearDown();
    }

    void Relever(const QString& fenetre, QWidget& w) { Table.Relever(fenetre, w); }
    void VerifierTable() { Table.Verifier(); }
};

TEST_F(LisibiliteFenetres, FenetrePrincipaleEtSesPanneaux) {
    const struct {
        TypePanneauPrincipal Panneau;
        const char* Nom;
    } panneaux[] = {{PP_UtilisateursConnectes, "utilisateurs connectés"},
                    {PP_ParametresConnexion, "paramètres de connexion"},
                    {PP_ParametresSecurite, "paramètres de sécurité"}};
    Ecran->show();
    for (const bool service : {false, true}) {
        if (service) EnService({GP_Client, GP_Razide, GP_Client});
        for (const auto& p : panneaux) {
            Ecran->ChoisirPanneau(p.Panneau);
            QCoreApplication::processEvents();
            const QString nom = QStringLiteral("principale %1, %2")
                                    .arg(service ? QStringLiteral("en service") : QStringLiteral("arrêtée"),
                                         QString::fromUtf8(p.Nom));
            if (auto* utilisateurs = Descendant<TFrameUtilisateurConnecte>(*Ecran)) {
                utilisateurs->Actualiser();
                if (utilisateurs->ListeConnections().Liste().RowCount() > 1)
                    utilisateurs->ListeConnections().Liste().AjouterLigneSelection(1);
            }
            Relever(nom, *Ecran);
            if (auto* pages = Ecran->findChild<THvbsSkinPageControl*>(QStringLiteral("PageControlSecurite"))) {
                pages->SetTabIndex(1);
                Relever(nom + QStringLiteral(", Voir les connexions"), *Ecran);
                pages->SetTabIndex(0);
            }
        }
    }
    // Locked: the home picture instead of the panel.
    Authentification->SetVerrouille(true);
    Liberer();
    Relever(QStringLiteral("principale verrouillée"), *Ecran);
    VerifierTable();
}

// The connection window on both its displays, as the gallery builds it (the
// registered skin manager gives it its colours).
TEST_F(LisibiliteFenetres, FenetreDeConnexion) {
    for (const TypePlanche& type : PlanchesEcransRelais()) {
        const std::unique_ptr<QWidget> planche = type.Construire(Environnement().Contexte());
        planche->show();
        auto* ecran = Descendant<TEcranClient>(*planche);
        ASSERT_NE(ecran, nullptr);
        Relever(type.Nom, *ecran);
    }
    VerifierTable();
}

// The dialogs, in the dialogs' skin data as the program creates them.
TEST_F(LisibiliteFenetres, Dialogues) {
    THvbsSkinData* dialogues = Skin->GetSkinData(1);
    {
        const Ref<TInformationApplicationZEB> information =
            CreerRef<TInformationApplicationZEB>(QStringLiteral("Razide"), QStringLiteral("Razide"), 1, QString());
        const bool ajoute = !GetService<IInformationApplication>();
        if (ajoute) TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, information.get());
        TAboutBox boite;
        boite.SetHvSkinData(dialogues);
        boite.RemplirContact(RemplirInfosHalvorne(0));
        boite.show();
        Relever(QStringLiteral("à propos"), boite);
        if (ajoute) TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
    }
    // At start-up ("Connexion") and to unlock ("Identification"), the
    // account named but not to be changed.
    for (const QString& titre : {QStringLiteral("Connexion"), QStringLiteral("Identification")}) {
        TDlgVerificationMDP dialogue;
        dialogue.SetHvSkinData(dialogues);
        TDialogueVerificationMDP contenu;
        contenu.Titre = titre;
        contenu.Utilisateur = QStringLiteral("SPR");
        contenu.UtilisateurModifiable = false;
        dialogue.Remplir(contenu);
        dialogue.show();
        Relever(QStringLiteral("mot de passe, ") + titre, dialogue);
    }
    {
        const std::unique_ptr<TFichePatience> patience =
            CreerFichePatience(Skin->GetSkinDataDefaut(), QStringLiteral("Razide"),
                               QStringLiteral("Traitement en cours..."), true, true, false, false);
        patience->show();
        Relever(QStringLiteral("attente"), *patience);
    }
    {
        const Ref<TInterfaceMiseAJourFenetre> miseAJour = CreerRef<TInterfaceMiseAJourFenetre>();
        EXPECT_TRUE(RepondreAModale([&] { miseAJour->AfficherAJour(QStringLiteral("Vous êtes à jour")); },
                                    [&](QWidget& m) {
                                        Relever(QStringLiteral("mise à jour, à jour"), m);
                                        m.close();
                                    }));
        // The offer, the download under way, the download done (then refused).
        TTelechargementLisible telechargement;
        telechargement.Pendant = [&] {
            if (TFicheSkinMAJAuto* fenetre = miseAJour->Fenetre())
                Relever(QStringLiteral("mise à jour, téléchargement"), *fenetre);
        };
        TypeOffreMiseAJour offre;
        offre.UrlDetail = QStringLiteral("https://www.example.org/nouveautes");
        offre.Date = QStringLiteral("01/12/2026");
        EXPECT_TRUE(RepondreAModale(
            [&] {
                miseAJour->ProposerMiseAJour(offre, QStringLiteral("Nouvelle mise à jour disponible : 2027"),
                                             telechargement);
            },
            [&](QWidget& m) {
                auto& fenetre = dynamic_cast<TFicheSkinMAJAuto&>(m);
                Relever(QStringLiteral("mise à jour, offre"), fenetre);
                fenetre.BtnFermer()->CliquerBouton();
                Relever(QStringLiteral("mise à jour, téléchargée"), fenetre);
                fenetre.BtnAnnuler()->CliquerBouton();
            }));
    }
    const struct {
        const char* Nom;
        quint8 Type, Boutons;
    } boites[] = {
        {"information", BM_Information, kBoutonFermer},
        {"confirmation", BM_Confirmation, kBoutonOui | kBoutonNon},
        {"titre", BM_Titre, kBoutonsValiderAnnuler},
        {"erreur", BM_Erreur, kBoutonFermer},
    };
    for (const auto& b : boites)
        EXPECT_TRUE(RepondreAModale(
            [&] {
                AfficherMessageIhm(true, QStringLiteral("Voulez-vous vraiment déconnecter l'utilisateur 'DUPONT' ?"),
                                   QStringLiteral("Razide"), b.Type, b.Boutons, nullptr, false, true);
            },
            [&](QWidget& m) {
                Relever(QStringLiteral("boîte ") + QLatin1String(b.Nom), m);
                m.close();
            }))
            << b.Nom;
    for (THvHint* bulle : {new THvHint, static_cast<THvHint*>(new THvHintBulle)}) {
        const std::unique_ptr<THvHint> possede(bulle);
        bulle->ActivateHint(QRect(100, 100, 180, 40), QStringLiteral("Dans l'établissement"));
        Relever(QStringLiteral("bulle"), *bulle);
    }
    VerifierTable();
}

// The relay's gallery sheets over their fake data, in the sets the program
// gives those windows: they fill what the windows above show empty (address
// kinds, suspended stations, servers of another version, users of every
// kind, the delay menu).
TEST(LisibilitePlanches, PlanchesDuRelais) {
    TTableLisibilite table;
    TContextePlanche contexte = EcranPrincipal::Environnement().Contexte();
    const QStringList dialogues = {QStringLiteral("verification_mdp"), QStringLiteral("a_propos")};
    for (auto theme : {PlanchesSecurite, PlanchesUtilisateursConnectes, PlanchesFichesRelais})
        for (const TypePlanche& type : theme()) {
            contexte.Jeu = dialogues.contains(type.Nom) ? TApplicationRazideZeBFenetres::kJeuDialogues
                                                        : TApplicationRazideZeBFenetres::kJeuFenetresPrincipales;
            const std::unique_ptr<QWidget> planche = type.Construire(contexte);
            planche->adjustSize();
            planche->show();
            table.Relever(type.Nom, *planche);
        }
    table.Verifier();
}
