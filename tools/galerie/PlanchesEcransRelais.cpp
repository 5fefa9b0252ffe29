// Sheets of the relay's screens, over fake data: the connection window on
// its in-school display (servers found on the network: one of the relay's
// version, a newer one, one without base; two direct entries, one of them
// selected) and on its out-of-school display.

#include "Planche.h"

#include "RelaisIhm/EcranClient/EcranClient.h"

#include "Communication/Razide/ClientRazide.h"
#include "Objets/Outils/HorlogeManuelle.h"
#include "Objets/Outils/MinuteursManuels.h"
#include "Plateforme/Reseau/SocketsEssai.h"
#include "Relais/ModuleClient/VueClientRazide.h"
#include "Relais/ServeursIP/ServeursIP.h"

#include "Ihm/ListesSkin/SkinListe.h"
#include "RelaisIhm/CadresConnexion/FrameParamConnexionDansEtab.h"

#include <QObject>

namespace {

// The client half the window shows, on sockets that reach nothing, with a
// client module that only gives it.
class TClientPlanche : public QObject, public TObjetInterfacable, public virtual IGestionClient {
public:
    // Names the application, gives the server's UDP and TCP ports, and turns on the UDP transport
    // only.
    TClientPlanche() : TObjetInterfacable(false) {
        Client->SetNomApplication(QStringLiteral("ZEB"));
        Client->SetPortUdpServeur(QStringLiteral("55200"));
        Client->SetPortTcpServeur(QStringLiteral("49300"));
        Client->Activer(kTransportUdp);
    }
    // Turns off both transports, whichever of them were turned on.
    ~TClientPlanche() override { Client->Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true); }

    // The client module's answers: the shown client and its view. There is no suspension, the
    // header code is zero, there is no module, and saving and message handling do nothing.
    THvClientRazide* GetClient() override { return Client.get(); }
    IVueClientRazide* GetVue() override { return Vue.get(); }
    TDateTime GetFinSuspension() override { return 0; }
    qint32 GetCodeEnTete() override { return 0; }
    TObject* GetModule() override { return nullptr; }
    void SauverParametres() override {}
    void AfficherMessageEnAttente() override {}
    void OublierMessageEnAttente() override {}

    // Adds a fake server to the list of servers found on the network. The last address byte is
    // also the connection identifier, so each call with a different byte gives a distinct entry.
    // Only the sub-release varies: 11 against 14 makes one server newer than the others.
    void AjouterPresent(quint8 octet, const QString& host, const QString& fichier, quint32 release) {
        TypeServeurIP serveur;
        serveur.Adresse.Famille = 2;
        serveur.Adresse.Adresse[0] = 192;
        serveur.Adresse.Adresse[1] = 168;
        serveur.Adresse.Adresse[2] = 1;
        serveur.Adresse.Adresse[3] = octet;
        serveur.IdentConnexion = octet;
        serveur.Host = host;
        serveur.Fichier = fichier;
        serveur.PortTCPEcoute = 49300;
        serveur.VersionBase.NoVersion = 20;
        serveur.VersionBase.NoRelease = 1;
        serveur.VersionBase.NoSousRelease = release;
        serveur.Visible = true;
        Client->UdpClient().ServeursPresents().Creer(serveur);
    }

    // Members are built in declaration order. The timers need the clock, the client needs the
    // sockets and the timers, and the view needs the client, so this order must be kept.
    THorlogeManuelle Horloge{QDateTime(QDate(2026, 12, 14), QTime(8, 0))};
    TMinuteursManuels Minuteurs{Horloge};
    TFabriqueSocketsEssai Sockets;
    Possede<THvClientRazide> Client{Creer<THvClientRazide>(TServicesTransport{&Sockets, &Minuteurs})};
    Possede<TVueClientRazide> Vue{Creer<TVueClientRazide>(Client.get())};

protected:
    // Answers IGestionClient from this object and leaves any other interface to the base class.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IGestionClient>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

// Appends one entry to the process-wide list of known servers.
void AjouterServeur(bool hors, quint32 numero, const QString& machine, const QString& port,
                    const QString& designation) {
    TypeServeursIP entree;
    entree.HorsEtablissement = hors;
    entree.NumeroEtablissement = numero;
    entree.NomMachine = machine;
    entree.NomPort = port;
    entree.Designation = designation;
    TSingletonServeursIP::Liste().Creer(entree);
}

std::unique_ptr<QWidget> PlancheEcranClient(const QString& legende, const QString& affichage) {
    auto planche = std::make_unique<TPlanche>(1);
    // The client has no parent until the end of the function.
    auto* client = Creer<TClientPlanche>();
    client->AjouterPresent(10, QStringLiteral("SECRETARIAT"), QStringLiteral("Collège Jean Moulin"), 11);
    client->AjouterPresent(12, QStringLiteral("CDI-2"), QStringLiteral("Lycée <b>&</b> annexe"), 14);
    client->AjouterPresent(14, QString(), QString(), 11);
    // The window runs on the client's manual clock and timers. Its callback does nothing.
    auto* ecran = new TEcranClient(nullptr, TServicesEcranClient{&client->Horloge, &client->Minuteurs, [] {}});
    ecran->SetGestionClient(client);
    // The sheet's own known servers, whatever an earlier sheet left.
    TSingletonServeursIP::RecreerServeurs();
    AjouterServeur(false, 0, QStringLiteral("10.0.0.5"), QStringLiteral("49500"), QStringLiteral("Lycée"));
    AjouterServeur(false, 0, QStringLiteral("serveur.college.fr"), QStringLiteral("49300"), QStringLiteral("Collège"));
    AjouterServeur(true, 1, QStringLiteral("relais.exemple.fr"), QStringLiteral("49600"), QStringLiteral("Rectorat"));
    // An entry with every text empty.
    AjouterServeur(true, 2, QString(), QString(), QString());
    // The size is fixed before the window joins the sheet, so the grid keeps it.
    ecran->setFixedSize(ecran->size());
    planche->Ajouter(legende, ecran);
    ecran->PreparerAffichage();
    ecran->AfficherAffichage(affichage);
    // Only the in-school display's frame has the direct-connection list. For the other display the
    // cast yields null and nothing is selected.
    if (auto* cadre = dynamic_cast<TFrameParamConnexionDansEtab*>(ecran->Frame())) {
        // Selects a line of the direct list, then refreshes the frame so that the selection shows.
        cadre->ListeConnexionsDirectes()->Liste().AjouterLigneSelection(2);
        cadre->Actualiser();
    }
    // The client goes after the window that uses it.
    client->setParent(planche.get());
    return planche;
}

}  // namespace

// Both sheets use one builder and differ only in their legend and the name of the display shown.
std::vector<TypePlanche> PlanchesEcransRelais() {
    return {
        {QStringLiteral("ecran_client_dans_etablissement"),
         [](const TContextePlanche&) {
             return PlancheEcranClient(QStringLiteral("Dans l'établissement"), QStringLiteral("PARAMDANSETAB"));
         }},
        {QStringLiteral("ecran_client_hors_etablissement"),
         [](const TContextePlanche&) {
             return PlancheEcranClient(QStringLiteral("Hors établissement"), QStringLiteral("PARAMHORSETAB"));
         }},
    };
}
