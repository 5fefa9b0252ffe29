#pragma once
// The relay ZEB with its windows: the product's application object, plus
// what only a display has. Before anything else the toolkit's user-interface
// services (message boxes, wait windows); the skin manager (main windows in
// the set "Violette", dialogs in "Souris"), the help pages and the image
// cache at their places among the other services; the main window and the
// connection window created hidden with the main objects, under the wait
// window "Chargement en cours ..."; each idle pass frees the panels the main
// window let go and steps the start-up machine, which shows and hides the
// windows; the wait window of the data server's long answers and the report
// window. Never made in a terminal or a service.

#include "Relais/ApplicationRazide/ApplicationRazideZeB.h"
#include "RelaisIhm/ApplicationFenetres/PiloteDemarrageFenetres.h"

#include <QPointer>
#include <QWidget>

class TEcranPrincipalRazide;
class TFenetresRazideIhm;

class TApplicationRazideZeBFenetres : public TApplicationRazideZeB {
    ORVO_CLASSE(TApplicationRazideZeBFenetres, TApplicationRazideZeB)

public:
    // The main windows' colour set (skin data 0) and the dialogs' (skin data 1),
    // by their numbers in the table of predefined sets.
    static constexpr int kJeuFenetresPrincipales = 8;  // "Violette"
    static constexpr int kJeuDialogues = 0;            // "Souris"

    TApplicationRazideZeBFenetres();
    ~TApplicationRazideZeBFenetres() override;

    void Initialiser() override;
    void Finaliser() override;
    // In the report window.
    void AfficherCompteRendu(const QString& titre, const QString& message) override;

    // Nil outside the main objects' lifetime.
    TEcranPrincipalRazide* EcranPrincipal() const;
    TFenetresRazideIhm* Fenetres() const { return FFenetresIhm.get(); }
    QWidget* EcranClient() const { return FEcranClient; }

protected:
    // The toolkit's user-interface services, registered when Qt has a display.
    virtual void InstallerServicesInterfaceUtilisateur();
    // The language module, then the named cursors from it.
    void VerifierInstallation() override;
    void EnregistrerServiceFenetres(TServiceFenetres service) override;
    void RetirerServiceFenetres(TServiceFenetres service) override;
    bool AvecFenetres() const override { return true; }
    void Patienter(const QString& texte, const std::function<void()>& procedure) override;
    void EtapeDemarrage(bool& fait) override;
    Ref<IFenetresRazide> CreerFenetres() override;
    void CreerObjetsPrincipaux() override;
    void LibererObjetsPrincipaux() override;

private:
    void CreerEcranPrincipal();
    void LibererEcranPrincipal();
    void CreerEcranClient();
    void LibererEcranClient();

    TPiloteDemarrageFenetres FPilote;
    QPointer<QWidget> FEcranPrincipal;
    QPointer<QWidget> FEcranClient;
    Ref<TFenetresRazideIhm> FFenetresIhm;
};

// Constructs the relay's window-mode application object and declares it as
// the program's single instance.
TApplicationOrvo* CreerInstanceApplicationFenetres();
