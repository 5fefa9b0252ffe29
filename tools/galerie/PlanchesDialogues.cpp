// The sheets of dialogs and message boxes, each built and laid out as it
// would show (not run modally): the three kinds of message box, and the
// check-box content with its scroll bar beside a self-closing box and a
// plain dialog with its button row. Contents are 300 wide so that a sheet
// stays within what a window may take of the test screen.

#include "Planche.h"

#include "Ihm/BoitesMessage/BoitesNCheckBox.h"
#include "Ihm/GestionSkin/ImplGestionSkin.h"
#include "Objets/Outils/Minuteurs.h"

namespace {

constexpr int kLargeur = 300;

const QString kQuestion = QStringLiteral("Voulez-vous vraiment quitter le programme ?");

std::unique_ptr<QWidget> PlancheMessages(const TContextePlanche&) {
    auto planche = std::make_unique<TPlanche>(2);
    auto* information = new THvInformationNCheckBox;
    information->SetLargeur(kLargeur);
    information->SetTitreMessage(QStringLiteral("Connexion établie"));
    information->SetTexteMessage(QStringLiteral("Le serveur de données a répondu.\r\nLes utilisateurs peuvent "
                                                "se connecter."));
    planche->Ajouter(QStringLiteral("information"), information);
    auto* confirmation = new THvConfirmationNCheckBox(nullptr, {HvBYes, HvBNo, HvBCancel});
    confirmation->SetLargeur(kLargeur);
    confirmation->SetTexteMessage(kQuestion);
    confirmation->SetTexte(TFrameNCheckBox::TitreQuestion, QStringLiteral("Attention"));
    confirmation->SetTexte(TFrameNCheckBox::TexteQuestion, QStringLiteral("Les clients seront déconnectés."));
    planche->Ajouter(QStringLiteral("confirmation"), confirmation);
    auto* fiche = new THvMrFicheNCheckBox(nullptr, QStringLiteral("Aide sur les paramètres"));
    fiche->SetLargeur(kLargeur);
    fiche->SetTexteMessage(QStringLiteral("Consultez la fiche d'aide pour régler la sécurité."));
    planche->Ajouter(QStringLiteral("aide"), fiche);
    return planche;
}

std::unique_ptr<QWidget> PlancheNCheckBox(const TContextePlanche&) {
    auto planche = std::make_unique<TPlanche>(2);
    auto* liste = new THvConfirmationNCheckBox(nullptr, {HvBOK, HvBCancel});
    liste->SetLargeur(kLargeur);
    liste->NCheckBox()->SetHauteurMax(250);
    liste->SetTitreMessage(QStringLiteral("Bases à charger"));
    QStringList lignes;
    for (int i = 1; i <= 24; ++i) lignes << QStringLiteral("Base %1 : emploi du temps de l'établissement").arg(i);
    liste->SetTexteMessage(lignes.join(QStringLiteral("\r\n")));
    TFrameNCheckBox* cadre = liste->NCheckBox();
    cadre->AjouterUneCheckBox(QStringLiteral("Charger les bases au démarrage"), 0, {}, -1, true, {});
    cadre->AjouterUneCheckBox(QStringLiteral("Avec leurs sauvegardes"), 2, {}, -1, false, {});
    cadre->AjouterUnRadioButton(QStringLiteral("Tout de suite"), 0, {}, -1, true, {});
    cadre->SetTexte(TFrameNCheckBox::TexteCheckBoxBas, QStringLiteral("Ne plus poser la question"));
    planche->Ajouter(QStringLiteral("cases et barre de défilement"), liste);

    auto* delai = new THvInformationNCheckBoxAvecDelai(FabriqueMinuteursSysteme());
    delai->SetLargeur(kLargeur);
    delai->SetTexteMessage(QStringLiteral("Ce message se fermera tout seul."));
    planche->Ajouter(QStringLiteral("fermeture automatique"), delai);

    auto* dialogue = new THvBoiteDeDialogueGenerale(nullptr, {HvBYes, HvBYesToAll, HvBNo, HvBNoToAll},
                                                    QStringLiteral("Dialogue simple"));
    planche->Ajouter(QStringLiteral("dialogue et boutons"), dialogue);
    return planche;
}

// The message of a start without skin file: the self-closing information
// box, without skin, as the skin manager shows it.
std::unique_ptr<QWidget> PlancheSkinAbsent(const TContextePlanche&) {
    auto planche = std::make_unique<TPlanche>(1);
    auto* message = new THvInformationNCheckBoxAvecDelai(FabriqueMinuteursSysteme());
    message->SetLargeur(kLargeur);
    message->SetTexteMessage(ImplGestionSkin_RS_FichierSkinAbsent.Texte());
    planche->Ajouter(QStringLiteral("fichier de skin absent"), message);
    return planche;
}

}  // namespace

std::vector<TypePlanche> PlanchesDialogues() {
    return {{QStringLiteral("dialogues_messages"), PlancheMessages},
            {QStringLiteral("dialogues_ncheckbox"), PlancheNCheckBox},
            {QStringLiteral("message_skin_absent"), PlancheSkinAbsent}};
}
