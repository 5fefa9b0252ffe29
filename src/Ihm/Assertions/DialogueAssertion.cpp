/*
 * Asks the developer what to do with a failed assertion through the toolkit's message boxes,
 * looping until an answer settles it. A break is returned only when a debugger is attached, and an
 * ignore only once confirmed. Installing makes DialogueAssertionIhm the assertion handler's
 * dialog; uninstalling clears it.
 */
#include "Ihm/Assertions/DialogueAssertion.h"

#include "Cadre/Utilitaires/Programme.h"
#include "Ihm/Dialogues/Ecran.h"
#include "Ihm/BoitesMessage/BoitesNCheckBox.h"

#include <QCoreApplication>

#include <initializer_list>
#include <utility>

namespace {

// A plain box of the toolkit; its answer.
qint32 DemanderParBoite(const QString& caption, const QString& texte, THvBDBoutons boutons,
                std::initializer_list<std::pair<THvBDBouton, QString>> legendes = {}) {
    // No parent: the box is a top-level window of its own.
    THvSkinBoiteDeDialogueNCheckBox boite(nullptr, boutons, caption);
    boite.SetTexteMessage(texte);
    // Only the captions change; each button still answers with its original result, which the
    // caller compares against.
    for (const auto& [bouton, legende] : legendes) boite.RenommerBouton(bouton, legende);
    return boite.ShowModal();
}

}  // namespace

TReponseAssertion DialogueAssertionIhm(const QString& caption, const QString& texte, const QString& confirmation) {
    // Each answer that does not settle the matter shows the first box again.
    for (;;) {
        const qint32 reponse = DemanderParBoite(caption, texte, {HvBYes, HvBNo, HvBCancel},
                                        {{HvBYes, QStringLiteral("Arrêter (INT3)")},
                                         {HvBNo, QStringLiteral("Continuer")},
                                         {HvBCancel, QStringLiteral("Tjs ignorer")}});
        if (reponse == ResultatBouton(HvBYes)) {
            if (DebogueurAttache()) return RA_Arreter;
            // Without a debugger the box says so, naming the program and its process id to attach
            // to, and then the question comes back.
            DemanderParBoite(QStringLiteral("Opération impossible"),
                     QStringLiteral("Aucun débugger n'a été détecté.\r\nVeuiller attacher un debugger au processus "
                                    "actuel.\r\n\r\n") +
                         NomFichierProgramme() + QStringLiteral(" (") +
                         QString::number(QCoreApplication::applicationPid()) + u')',
                     {HvBOK});
        } else if (reponse == ResultatBouton(HvBCancel)) {
            const qint32 confirme =
                DemanderParBoite(QStringLiteral("Confirmation"),
                         confirmation +
                             QStringLiteral("\r\n\r\n(Cliquez sur \"Non\" pour revenir à l'écran précédent)"),
                         {HvBYes, HvBNo});
            // "Non" in the confirmation returns to the first box.
            if (confirme == ResultatBouton(HvBYes)) return RA_Ignorer;
        } else {
            // "Continuer", or the box closed without a button.
            return RA_Continuer;
        }
    }
}

bool InstallerDialogueAssertionIhm(bool forcer) {
    // Without a display, the current handler is left as it was and false is returned.
    if (!forcer && !EcranDisponible()) return false;
    DefinirDialogueAssertion(&DialogueAssertionIhm);
    return true;
}

void DesinstallerDialogueAssertionIhm() { DefinirDialogueAssertion({}); }
