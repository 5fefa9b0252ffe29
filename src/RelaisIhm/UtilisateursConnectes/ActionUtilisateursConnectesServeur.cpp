#include "RelaisIhm/UtilisateursConnectes/ActionUtilisateursConnectesServeur.h"

#include "RelaisIhm/UtilisateursConnectes/AffichageListeUtilisateurConnecte.h"

#include "Communication/Adresses/PointTerminalIP.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Plateforme/TypeInfo/CodecEnregistrement.h"

namespace {

constexpr TypeEvenementServeur kEvenementsUtilisateursSuivis[] = {
    ES_OnChangementClientsPresents, ES_OnChangementClientsConnectes, ES_OnChangementModeExclusif};

}  // namespace

QString PosteClient(const TypeClientIP& client) {
    const quint16 port = quint16((client.Adresse.Port[0] << 8) | client.Adresse.Port[1]);
    const quint8* octets = client.Adresse.Adresse;
    QString poste =
        !client.Host.isEmpty()
            ? client.Host + QStringLiteral(" : ") + QString::number(port)
            : TIPEndPoint(TIPAddress::DepuisOctets(octets[0], octets[1], octets[2], octets[3]), port).ToString();
    if (!client.EstRacine()) {
        const qsizetype deuxPoints = poste.indexOf(u':');
        if (deuxPoints >= 0) poste.truncate(deuxPoints);
    }
    return poste;
}

TypeInfosFichierEmis InfosFichierEmis(const TypeClientIP& client) {
    return DecoderEnregistrement<TypeInfosFichierEmis>(QByteArrayView(
        reinterpret_cast<const char*>(client.InfosEmissionFichier), qsizetype(sizeof(client.InfosEmissionFichier))));
}

TActionUtilisateursConnectesServeur::TActionUtilisateursConnectesServeur(Ref<IServeur> serveur, bool connectesSeulement,
                                                                         int intervalleMs)
    : TObjetInterfacable(true), FServeur(std::move(serveur)), FConnectesSeulement(connectesSeulement) {
    FActualisation.setSingleShot(true);
    FActualisation.setInterval(intervalleMs);
    QObject::connect(&FActualisation, &QTimer::timeout, [this] { ActualiserObjet(); });
    Abonner(true);
}

TActionUtilisateursConnectesServeur::~TActionUtilisateursConnectesServeur() { Abonner(false); }

void TActionUtilisateursConnectesServeur::Abonner(bool abonner) {
    TPublisherServeur* publisher = FServeur ? FServeur->GetPublisherServeur() : nullptr;
    if (!publisher) return;
    const TypeCallbackNotification rappel(this, &TActionUtilisateursConnectesServeur::ChangementServeur);
    for (const TypeEvenementServeur evenement : kEvenementsUtilisateursSuivis)
        publisher->AbonnerOuDesabonner(abonner, TPublisherServeur::EvenementServeur(evenement), rappel);
}

void TActionUtilisateursConnectesServeur::SetObjetAActualiser(IActualisable* objet) {
    FObjetAActualiser = objet;
    if (!objet) FActualisation.stop();
}

void TActionUtilisateursConnectesServeur::ChangementServeur(TPublisher*, const QStringList&, void*) {
    // Raised by the server's module while it handles a peer: the refresh
    // comes later, from the event loop.
    if (FObjetAActualiser && !FActualisation.isActive()) FActualisation.start();
}

void TActionUtilisateursConnectesServeur::ActualiserObjet() {
    // A failed refresh is shown, never thrown into the event loop.
    if (FObjetAActualiser) SansException([this] { FObjetAActualiser->Actualiser(); });
}

void TActionUtilisateursConnectesServeur::Remplir(TAffichageListeUtilisateurConnecte& table) {
    table.Vider();
    table.ModeExclusifServeur = false;
    if (!FServeur) return;
    TXiClientConnecte& connectes = FServeur->GetClientsConnectes();
    for (const quint32 numero : connectes.ListeNumeros()) {
        const TypeClientIP& client = connectes.Donnees(numero);
        const TypeInfosFichierEmis fichier = InfosFichierEmis(client);
        TypeAffUtilisateurConnecte ligne;
        ligne.IdentConnexion = client.IdentConnexion;
        ligne.IdentConnexionParent = client.IdentConnexionParent;
        ligne.ModeExclusifVerrouille = client.ModeExclusifVerrouille;
        ligne.ModeExclusif = client.ModeExclusif;
        ligne.TailleTotale = fichier.Taille;
        ligne.TailleRecu = fichier.NbRecu;
        ligne.HeureConnexion = client.HeureConnexion;
        ligne.GenreUtilisateur = client.GenreUtilisateur;
        ligne.GenreBaseDemandee = client.GenreBaseDemandee;
        ligne.StrBase = client.StrBaseDemandee;
        ligne.StrIdentite = client.StrIdentiteClient;
        ligne.Poste = PosteClient(client);
        ligne.Statut = client.Statut;
        ligne.GenreClient = client.GenreClient;
        ligne.Protocole = client.Proto;
        table.Ajouter(ligne);
    }
    if (!FConnectesSeulement) {
        TXiClientPresent& presents = FServeur->GetClientsPresents();
        for (const quint32 numero : presents.ListeNumeros()) {
            const TypeClientIP& client = presents.Donnees(numero);
            TypeAffUtilisateurConnecte ligne;
            ligne.IdentConnexion = client.IdentConnexion;
            ligne.IdentConnexionParent = client.IdentConnexionParent;
            ligne.StrBase = QStringLiteral("-");
            ligne.StrIdentite = QStringLiteral("-");
            ligne.Poste = PosteClient(client);
            ligne.Statut = client.Statut;
            ligne.GenreClient = client.GenreClient;
            ligne.Protocole = client.Proto;
            table.Ajouter(ligne);
        }
    }
    table.ModeExclusifServeur = FServeur->GetModeExclusif();
}

void TActionUtilisateursConnectesServeur::DeconnecterClient(qint32 ident, TypeModeDeconnexionApplicatif cause) {
    if (FServeur) FServeur->DeconnecterClient(ident, cause);
}
