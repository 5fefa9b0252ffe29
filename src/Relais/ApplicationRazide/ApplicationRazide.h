#pragma once
// What every relay product's application object shares: the services it
// registers (journals, settings file, connection information, listening
// parameters' storage), its main objects (the server module, the client
// module and the putting in service), the pairing of the server half with
// the client half, the four server parties, the registry root, and the
// two-parameter command line that connects at once. Products give their
// code, their ports and their own services. What is registered is removed
// in reverse order, each removal tolerating a registration already gone.
//
// Without windows the relay runs headless (the start-up's windows stand-in,
// the terminal's); the window mode's application derives from the product's
// and fills the hooks below: the services that come with the windows, the
// wait window, the windows themselves.

#include "Cadre/Application/ApplicationCommuneOrvo.h"
#include "Relais/Interfaces/FenetresRazide.h"

#include <functional>

// Registers the object as the service I.
template <class I>
void EnregistrerService(I* service) {
    TSingletonDictionnaireExtensions::AjouterExtension(I::IID, service);
}
// A registration already gone is no error.
inline void RetirerService(const TGUID& iid) { TSingletonDictionnaireExtensions::SupprimerExtension(iid); }

class THvClientRazide;
class TModuleClientRazide;
class TModuleServeurRazide;

ORVO_CHAINE_RESSOURCE(ApplicationRazide, EnService_SS, u"En service : port TCP %s, port UDP %s")
ORVO_CHAINE_RESSOURCE(ApplicationRazide, Aucun, u"aucun")

class TApplicationRazide : public TApplicationCommuneOrvo {
    ORVO_CLASSE(TApplicationRazide, TApplicationCommuneOrvo)

public:
    // The server parties registered after pairing, in this order.
    static constexpr qint32 kPartiesServeur[] = {2, 8, 4, 16};

    TApplicationRazide();
    ~TApplicationRazide() override;

    virtual QString GetCodeProduit() const = 0;
    virtual QString GetNomFichierSkin() const = 0;

    void Initialiser() override;
    void LancerApplication() override;
    void Finaliser() override;

    // The product's name and year.
    const QString& Titre() const { return FTitre; }
    TModuleServeurRazide* ModuleServeur() const { return FModuleServeur.get(); }
    TModuleClientRazide* ModuleClient() const { return FModuleClient.get(); }
    // The client half, nil until the client module exists.
    THvClientRazide* Client() const { return FClient; }

    // Called each time the relay is put in service, with the ports it
    // listens on (UDP: empty when presence answers are off). The standard
    // output tells them by default, on one line.
    virtual void SignalerEnService(quint16 portTcp, const QString& portUdp);

protected:
    // The services that come with the windows, each registered and removed
    // at its place in the order of the others.
    enum class TServiceFenetres { GestionSkin, MonsieurFiche, CacheImages };
    virtual void EnregistrerServiceFenetres(TServiceFenetres /*service*/) {}
    virtual void RetirerServiceFenetres(TServiceFenetres /*service*/) {}
    // Someone answers the windows (the login dialog, the boxes).
    virtual bool AvecFenetres() const { return false; }
    // Runs the procedure under the wait window showing that text.
    virtual void Patienter(const QString& texte, const std::function<void()>& procedure);
    // One step of the start-up, from the application's idle event.
    virtual void EtapeDemarrage(bool& fait);

    virtual void CreerObjetsPrincipaux();
    virtual void LibererObjetsPrincipaux();
    // The windows the start-up drives: headless, the terminal's in the
    // foreground (set by the product).
    virtual Ref<IFenetresRazide> CreerFenetres();
    // Both halves stopped: the outside clients told that the relay stops,
    // the data server that it goes; the loop then runs until those messages
    // are written out and the sockets closed (bounded).
    void ArreterLiaisons();
    // The client half forgotten before it goes: the server parties that
    // reach it and the pairing.
    void OublierClient();

    Possede<TModuleServeurRazide> FModuleServeur;
    THvClientRazide* FClient = nullptr;
    Possede<TModuleClientRazide> FModuleClient;

private:
    // The application's idle event: one step of the start-up, then whether
    // the relay has just been put in service.
    void SurIdle(bool& fait);
    void EnregistrerPartiesServeur();

    QString FTitre;
    bool FEnService = false;
};
