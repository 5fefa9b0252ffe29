#pragma once
// The relay's windows as the start-up drives them, over the real ones: the
// main window and the connection window shown, hidden, enabled or greyed;
// the application restored from its minimised state; the login dialog; the
// about window. Windows are held by guarded pointers: one freed meanwhile
// is simply skipped.
//
// The login dialog is the modal password dialog (IFenetreVerificationMDP).
// Shown enabled by the start-up, it opens from the event loop once the
// current step is over (never inside the idle pass); the start-up's login
// receives what it was answered unless the start-up hid the dialog since
// (the link lost meanwhile): the dialog then closes, its answer dropped.

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Relais/Interfaces/FenetresRazide.h"
#include "Relais/Interfaces/InterfaceDemarrage.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class TFenetresRazideIhm : public TObjetInterfacable,
                           public virtual IFenetresRazide,
                           public virtual IGestionVerificationMDPReseau {
    ORVO_CLASSE(TFenetresRazideIhm, TObjetInterfacable)

public:
    TFenetresRazideIhm();
    ~TFenetresRazideIhm() override;

    // The main window or the connection window (nil: none).
    void SetFenetre(TypeFenetreRazide fenetre, QWidget* widget);
    QWidget* Fenetre(TypeFenetreRazide fenetre) const;
    // Shows the about window (the application's).
    std::function<void()> AfficherAProposFenetre;

    void RestaurerApplication() override;
    void Afficher(TypeFenetreRazide fenetre) override;
    void Masquer(TypeFenetreRazide fenetre) override;
    void Activer(TypeFenetreRazide fenetre, bool actif) override;
    void LibererDialogueConnexion() override;
    void AfficherAPropos() override;

    // The login dialog is asked for (shown enabled) and not answered yet.
    bool DialogueDemande() const { return FDialogueDemande; }
    bool DialogueOuvert() const { return FDialogueOuvert; }

    // IGestionVerificationMDPReseau: the dialog's owner, passing the answer
    // on to the start-up while it still waits for it.
    void GetIdentiteParDefaut(QString& titre, QString& utilisateur, bool& utilisateurModifiable) override;
    void Connecter(const QString& utilisateur, const QString& motDePasse) override;
    void Annuler() override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IFenetresRazide, IGestionVerificationMDPReseau>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    void OuvrirDialogue();
    void OublierDialogue();
    static Ref<IGestionVerificationMDPReseau> Demarrage();

    QPointer<QWidget> FFenetres[2];
    bool FDialogueActif = true;
    bool FDialogueDemande = false;
    bool FDialogueOuvert = false;
    bool FDialogueLibere = false;
    // Changes each time the dialog is hidden: an answer to an older showing is dropped.
    quint32 FGeneration = 0;
    quint32 FGenerationOuverte = 0;
    QObject FContexte;
};
