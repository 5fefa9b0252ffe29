// The sheets of the rounded forms, the wait windows, the help window and the
// update window.

#include "Planche.h"

#include "Ihm/Aide/MrFicheEditeur.h"
#include "Ihm/Aide/TraductionEditeur.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/ControlesSkin/SkinGauge.h"
#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/Formes/SkinFormArrondie.h"
#include "Ihm/FenetreMiseAJour/FicheSkinMAJAuto.h"
#include "Ihm/Patience/FichePatience.h"
#include "Ihm/Patience/GaugeInfinie.h"
#include "Ihm/Patience/SkinPatience.h"
#include "Ihm/Patience/Patienter.h"
#include "Ihm/GestionSkin/SkinData.h"

#include "Objets/Outils/HorlogeManuelle.h"
#include "Objets/Outils/MinuteursManuels.h"

#include <QApplication>
#include <QLabel>

namespace {

// The windows' colours: skin data in the set "Olive", kept by the sheet (the
// environment's skin data has no set chosen, and choosing one there would
// change the other themes' sheets). Their controls take the environment's.
struct TCouleursFenetres : QObject {
    explicit TCouleursFenetres(QWidget& planche) : QObject(&planche) {
        Skin.SetSkinJeuxCouleurs(JeuxCouleursPredefinis()[kJeuOlive]);
    }
    THvbsSkinData Skin;
};

THvbsSkinData* CouleursFenetres(QWidget& planche) { return &(new TCouleursFenetres(planche))->Skin; }

// A skinned rounded form, active or not, with a line of text in its client
// area; laid out as a control of the sheet.
QWidget* FormeExemple(THvbsSkinData* couleurs, const QString& titre, bool active) {
    auto* forme = new THvSkinFormArrondie;
    forme->SetHvSkinData(couleurs);
    forme->SetCaption(titre);
    forme->SetAide(true);
    forme->SetClientSize({240, 70});
    forme->BandeauDlg()->SetActive(active);
    auto* texte = new QLabel(QStringLiteral("Zone client"), forme->Client());
    texte->setTextFormat(Qt::PlainText);
    texte->move(8, 8);
    forme->setFixedSize(forme->size());
    return forme;
}

// Fixed at its own size in the sheet's grid.
template <class T>
T* Figer(T* fenetre) {
    fenetre->setFixedSize(fenetre->size());
    return fenetre;
}

std::unique_ptr<QWidget> PlancheFormes(const TContextePlanche&) {
    auto planche = std::make_unique<TPlanche>(2);
    THvbsSkinData* couleurs = CouleursFenetres(*planche);
    planche->Ajouter(QStringLiteral("Active"), FormeExemple(couleurs, QStringLiteral("Fenêtre active"), true));
    planche->Ajouter(QStringLiteral("Inactive"), FormeExemple(couleurs, QStringLiteral("Fenêtre inactive"), false));
    return planche;
}

// A form with a few controls as drawn, then scaled down to 75 % as a form
// too large for its screen is: the controls' places, sizes and fonts follow.
std::unique_ptr<QWidget> PlancheFormesALEchelle(const TContextePlanche& contexte) {
    auto planche = std::make_unique<TPlanche>(2);
    THvbsSkinData* couleurs = CouleursFenetres(*planche);
    const auto forme = [&](int pourcentage) {
        auto* fenetre = new THvSkinFormArrondie;
        fenetre->SetHvSkinData(couleurs);
        fenetre->SetCaption(QStringLiteral("Paramètres"));
        fenetre->SetClientSize({300, 120});
        auto* libelle = new QLabel(QStringLiteral("Adresse du serveur :"), fenetre->Client());
        libelle->setTextFormat(Qt::PlainText);
        libelle->setFont(PolicePoints(QStringLiteral("Arial"), 10));
        libelle->setGeometry(12, 14, 276, 20);
        auto* valeur = new QLabel(QStringLiteral("192.168.1.20 : 49600"), fenetre->Client());
        valeur->setTextFormat(Qt::PlainText);
        valeur->setFont(PolicePoints(QStringLiteral("Arial"), 10, fsBold));
        valeur->setGeometry(12, 40, 276, 20);
        auto* bouton = new THvbsSkinButton(fenetre->Client());
        bouton->SetHvSkinData(contexte.Skin);
        bouton->SetCaption(QStringLiteral("Fermer"));
        bouton->move(300 - 12 - bouton->width(), 120 - 12 - bouton->height());
        fenetre->MettreALEchelle(pourcentage, 100);
        return Figer(fenetre);
    };
    planche->Ajouter(QStringLiteral("100 %"), forme(100));
    planche->Ajouter(QStringLiteral("75 %"), forme(75));
    return planche;
}

// The treatment's wait window with its gauge, trace and button, and the
// small "Patienter" window.
std::unique_ptr<QWidget> PlanchePatience(const TContextePlanche& contexte) {
    auto planche = std::make_unique<TPlanche>(2);
    THvbsSkinData* couleurs = CouleursFenetres(*planche);
    std::unique_ptr<TFichePatience> fiche = CreerFichePatience(
        couleurs, QStringLiteral("Patientez"), QStringLiteral("Vérification de la base"), true, true, true, false);
    fiche->ProgressBar()->SetHvSkinData(contexte.Skin);
    fiche->ProgressBar()->SetValue(40);
    fiche->BtnInterrompre()->SetHvSkinData(contexte.Skin);
    fiche->AjouterTrace(QStringLiteral("Lecture des utilisateurs\r\nLecture des profils\r\n"));
    fiche->SetClientSize(fiche->TailleAffichee());
    planche->Ajouter(QStringLiteral("Fiche de patience"), Figer(fiche.release()));
    planche->Ajouter(QStringLiteral("Patienter"), new TPatienter(nullptr, QStringLiteral("Chargement en cours ...")));
    return planche;
}

// The small wait windows: a gauge with its percentage, information and
// button; the endless gauge stopped at a set place (manual timers, moved
// by hand).
std::unique_ptr<QWidget> PlanchePatienceSkin(const TContextePlanche& contexte) {
    struct TTemps : QObject {
        THorlogeManuelle Horloge;
        TMinuteursManuels Minuteurs{Horloge};
    };
    auto planche = std::make_unique<TPlanche>(1);
    auto* temps = new TTemps;
    THvbsSkinData* couleurs = CouleursFenetres(*planche);
    auto* jauge = new THvSkinPatience(nullptr, couleurs,
                                      THvMerePatience::kOptionBouton | THvMerePatience::kOptionInformation |
                                          THvMerePatience::kOptionPourcentage,
                                      QStringLiteral("Copie des fichiers"), temps->Minuteurs);
    jauge->JaugeSkin()->SetHvSkinData(contexte.Skin);
    jauge->BoutonInterrompre()->SetHvSkinData(contexte.Skin);
    jauge->SetTexteInfoProgression(QStringLiteral("Fichier 3 sur 5"));
    jauge->SetValeur(60);
    planche->Ajouter(QStringLiteral("Jauge, information, bouton"), Figer(jauge));
    auto* infinie = new THvSkinPatience(nullptr, couleurs, THvMerePatience::kOptionJaugeInfinie,
                                        QStringLiteral("Connexion au serveur"), temps->Minuteurs);
    planche->Ajouter(QStringLiteral("Jauge sans fin"), Figer(infinie));
    // Freed after the windows, whose timers it made.
    temps->setParent(planche.get());
    planche->show();
    QApplication::processEvents();
    temps->Minuteurs.Avancer(40 * THvGaugeInfinie::kPasMs);
    return planche;
}

// The update window in its modes: the offer, the up-to-date notice, the
// download under way (which "Fermer" cancels) and the downloaded installer
// waiting for its own click.
std::unique_ptr<QWidget> PlancheMiseAJour(const TContextePlanche& contexte) {
    auto planche = std::make_unique<TPlanche>(2);
    THvbsSkinData* couleurs = CouleursFenetres(*planche);
    std::vector<TFicheSkinMAJAuto*> fenetres;
    const auto fenetre = [&](const QString& legende) {
        auto* f = new TFicheSkinMAJAuto;
        fenetres.push_back(f);
        f->SetHvSkinData(couleurs);
        for (THvbsSkinButton* b : {f->BtnFermer(), f->BtnAnnuler()}) b->SetHvSkinData(contexte.Skin);
        f->IEbsSkinGauge()->SetHvSkinData(contexte.Skin);
        planche->Ajouter(legende, f);
        return f;
    };
    const QString version = QStringLiteral("Nouvelle mise à jour disponible : 2027  1.2.3");
    fenetre(QStringLiteral("Offre"))->AfficherOffre(version, QStringLiteral("01/12/2026"), QStringLiteral("https://www.example.org"));
    fenetre(QStringLiteral("À jour"))
        ->AfficherAJour(QStringLiteral("Vous êtes déjà en possession de la dernière version de :  ZEB 2027  1.2.3"));
    TFicheSkinMAJAuto* telechargement = fenetre(QStringLiteral("Téléchargement"));
    telechargement->AfficherOffre(version, QStringLiteral("01/12/2026"), {});
    telechargement->PasserEnTelechargement();
    telechargement->Progresser(40, 100);
    TFicheSkinMAJAuto* termine = fenetre(QStringLiteral("Téléchargement terminé"));
    termine->AfficherOffre(version, QStringLiteral("01/12/2026"), {});
    termine->PasserEnTelechargement();
    termine->Progresser(100, 100);
    termine->TelechargementTermine();
    for (TFicheSkinMAJAuto* f : fenetres) Figer(f);
    return planche;
}

// The help window (the help-style box) showing a sample page of the
// language module.
std::unique_ptr<QWidget> PlancheAide(const TContextePlanche& contexte) {
    auto planche = std::make_unique<TPlanche>(1);
    THvTraductionEditeur editeur(CouleursFenetres(*planche));
    if (!editeur.Charger(LireRessourcePageAide(QStringLiteral("MFicheParametresSecurite")))) return planche;
    std::unique_ptr<THvCustomBoiteDeDialogue> fenetre = editeur.PrendreBoite();
    if (!fenetre) return planche;
    if (THvbsSkinButton* fermer = fenetre->Bouton(HvBFermer)) fermer->SetHvSkinData(contexte.Skin);
    planche->Ajouter(QStringLiteral("Page d'aide"), Figer(fenetre.release()));
    return planche;
}

// The other boxes a help page may ask for: a plain dialog with its title
// and buttons, an information box, a confirmation box.
std::unique_ptr<QWidget> PlancheAideParGenre(const TContextePlanche& contexte) {
    auto planche = std::make_unique<TPlanche>(3);
    const struct {
        QString legende;
        QByteArray proprietes;
    } genres[] = {
        {QStringLiteral("Dialogue"), "  Boite.Possible = True\r\n  Boite.Boutons = [HvBYes, HvBNo]\r\n  TypeCourant = HvBoite\r\n"},
        {QStringLiteral("Information"), "  Information.Possible = True\r\n  TypeCourant = HvInformation\r\n"},
        {QStringLiteral("Confirmation"),
         "  Confirmation.Possible = True\r\n  Confirmation.Boutons = [HvBCancel, HvBOK]\r\n  TypeCourant = HvConfirmation\r\n"},
    };
    for (const auto& genre : genres) {
        THvTraductionEditeur editeur(CouleursFenetres(*planche));
        const QByteArray page = "object Editeur: THvTraductionEditeur\r\n  Header = 'Largeur=3402;Hauteur=1134'\r\n"
                                "  TexteRiche = '<p>Une page d''aide dans une bo'#238'te de ce genre.</p>'\r\n"
                                "  Titre = 'Page d''aide'\r\n" +
                                genre.proprietes + "end\r\n";
        if (!editeur.Charger(page)) continue;
        std::unique_ptr<THvCustomBoiteDeDialogue> boite = editeur.PrendreBoite();
        if (!boite) continue;
        for (THvBDBouton b : {HvBYes, HvBNo, HvBOK, HvBCancel, HvBFermer})
            if (THvbsSkinButton* bouton = boite->Bouton(b)) bouton->SetHvSkinData(contexte.Skin);
        planche->Ajouter(genre.legende, Figer(boite.release()));
    }
    return planche;
}

}  // namespace

std::vector<TypePlanche> PlanchesFormes() {
    return {
        {QStringLiteral("formes_arrondies"), PlancheFormes},
        {QStringLiteral("formes_a_l_echelle"), PlancheFormesALEchelle},
        {QStringLiteral("fiche_patience"), PlanchePatience},
        {QStringLiteral("patience_skin"), PlanchePatienceSkin},
        {QStringLiteral("mise_a_jour"), PlancheMiseAJour},
        {QStringLiteral("fenetre_aide"), PlancheAide},
        {QStringLiteral("aide_par_genre"), PlancheAideParGenre},
    };
}
