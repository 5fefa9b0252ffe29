#pragma once
// The application object's life cycle. The program's entry point creates the
// single application object, declares it (TApplicationOrvo::DeclarerInstance)
// and returns what Executer answers: the command line, the initialisation,
// the start, the message loop and the finalisation, each a virtual operation
// that derived applications fill. The exit status tells what happened: 0 for
// a run that ended normally (a stop asked by the service manager included),
// non-zero for a start that failed, which is journalled.

#include "Cadre/Application/ApplicationPlateforme.h"
#include "Objets/Noyau/ClasseFinalisable.h"
#include "Objets/Noyau/MulticastEvent.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QString>

ORVO_CHAINE_RESSOURCE(ApplicationOrvo, ApplicationNonInitialisee, u"Halvorne : Application non initialisée")
ORVO_CHAINE_RESSOURCE(ApplicationOrvo, EchecDemarrage, u"Echec du démarrage")

// A notification with its sender.
struct TNotifyEvent : TMethode<TObject*> {
    using TMethode::TMethode;
};
// The application is closing.
struct TNotifFermetureApplication : TMethode<> {
    using TMethode::TMethode;
};
// The idle handler of an application: clearing the flag asks for another
// pass at once.
using TIdleEvent = TMethode<bool&>;

// Exit statuses of the program.
inline constexpr int kSortieNormale = 0;
inline constexpr int kSortieEchec = 1;

class TApplicationOrvo : public TObjetInterfacable {
    ORVO_CLASSE(TApplicationOrvo, TObjetInterfacable)

public:
    // Creates Qt's application object when there is none (before the first
    // resource lookup, which may load the language module).
    TApplicationOrvo();
    ~TApplicationOrvo() override;

    // Calls DefinirIdentiteService once the object's own class is known.
    void AfterConstruction() override;

    // Registers the object unless one is registered already: the first one
    // stays, the other is freed. Answers the registered one.
    static TApplicationOrvo* DeclarerInstance(Possede<TApplicationOrvo> application);

    virtual void DefinirIdentiteService() {}
    virtual void AfficherErreur(const QString& titre, const QString& message);
    virtual void AfficherCompteRendu(const QString& titre, const QString& message);
    // True: the program must stop without starting (its exit status set).
    virtual bool TraiterLigneDeCommande() { return false; }
    // The whole run; answers the exit status.
    virtual int Executer();
    virtual void Initialiser();
    virtual void LancerApplication() {}
    virtual void Finaliser();
    virtual void BoucleDeMessages();
    virtual void InstallerServiceNT();
    virtual void DesinstallerServiceNT();

    // The service's identity and state, kept by the service shell.
    QString GetIdentifiantServiceNT() const;
    void SetIdentifiantServiceNT(const QString& valeur);
    QString GetTitreServiceNT() const;
    void SetTitreServiceNT(const QString& valeur);
    QString GetDescriptionServiceNT() const;
    void SetDescriptionServiceNT(const QString& valeur);
    QString GetParametresServiceNT() const;
    void SetParametresServiceNT(const QString& valeur);
    QString GetSecretServiceNT() const;
    void SetSecretServiceNT(const QString& valeur);
    QString GetGroupeServiceNT() const;
    void SetGroupeServiceNT(const QString& valeur);
    bool EstLanceCommeServiceNT() const;
    bool ServiceNTEstInstalle() const;
    qint32 EtatDuServiceNT() const;
    bool InstallerServiceNTEtSignaler(const QString& libelle);
    bool DesinstallerServiceNTEtSignaler(const QString& libelle);

    // The per-application data folder, with a final "/", created when
    // missing: $XDG_DATA_HOME (else ~/.local/share) + "/Halvorne/" + name +
    // "-" + the version's first number + "-" + the class name; the program
    // folder when there is no home.
    QString DossierDonnees() const;
    // The same under the temporary folder ($TMPDIR, else /tmp).
    QString DossierTemporaire() const;
    bool EstSurDisqueDistant() const { return FEstSurDisqueDistant; }
    const QString& NomApplication() const { return FNomApplication; }

    TMulticastEvent<TNotifFermetureApplication>& EvenementFermeture() {
        return FEvenements.Event<TNotifFermetureApplication>();
    }
    TMulticastEvent<TNotifyEvent>& EvenementPremierMessage() { return FPremierMessage; }
    TMulticastEventsManager& GestionnaireEvenements() { return FEvenements; }

    // The application's own idle handler (a derived application's step).
    void SetSurIdle(const TIdleEvent& surIdle) { FSurIdle = surIdle; }
    // Off: idle passes do nothing.
    void SetIdle(bool actif) { FIdle = actif; }

    // The application's part of Qt's application object.
    TApplicationPlateforme& Plateforme() { return *FPlateforme; }
    // Ends the message loop (the framework's terminate request).
    void Terminer() { FPlateforme->Terminate(); }
    // Ends the run as failed: journalled under the title (system journal,
    // and the HTML journal when it exists), the exit status non-zero, the
    // loop asked to end.
    void TerminerEnEchec(const QString& titre, const QString& raison);

    // A start that failed, or a run that cannot go on: journalled (system
    // journal, and the HTML journal when it exists), the exit status
    // non-zero, the loop asked to end.
    void EchecDemarrage(const QString& raison);

    qint32 CompteurInitialisation() const { return FCompteurInitialisation; }
    int CodeSortie() const { return FCodeSortie; }

protected:
    // The last step of the first initialisation: the program does not start
    // without its language module.
    virtual void VerifierInstallation();
    void SetCodeSortie(int code) { FCodeSortie = code; }
    // What the message loop and idle passes raise: shown, never ending the loop.
    virtual void GererException(std::exception_ptr exception);

private:
    void SurIdleApplication(bool& termine);
    QString Dossier(const QString& base) const;

    std::unique_ptr<TApplicationPlateforme> FPlateforme;
    QString FNomApplication;
    qint32 FCompteurInitialisation = 0;
    bool FEstSurDisqueDistant = false;
    TMulticastEvent<TNotifyEvent> FPremierMessage;
    bool FIdle = true;
    TIdleEvent FIdlePrecedent;
    TIdleEvent FSurIdle;
    TMulticastEventsManager FEvenements;
    int FCodeSortie = kSortieNormale;
};

// The registered application object.
class TInstanceApplicationOrvo : public TClasseNonInstanciable {
public:
    static TApplicationOrvo* Instance();
    // Frees the registered object (at the end of the program).
    static void Liberer();

private:
    friend class TApplicationOrvo;
    static void Declarer(Possede<TApplicationOrvo> application);
};

// The registered application identity's label, else the default.
QString LibelleApplication(const QString& defaut);

// The registered object; raises "Halvorne : Application non initialisée"
// when none is.
TApplicationOrvo& GetApplicationOrvo();
