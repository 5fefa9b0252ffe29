/*
 * Presents a server half to the windows through IVueServeurRazide. The constructor subscribes
 * SurEvenementServeur at the root of the server's publisher, and the destructor unsubscribes it.
 * Each published event name is mapped to a TEvenementVueServeur and handed to the subscribers in
 * FAbonnes. Utilisateurs builds rows from the connection and presence tables on every call, using
 * the free functions above it. Commands forward to the server with the administrator's
 * disconnection reason, and each query or command does nothing, or returns an empty or false
 * result, when no server was given.
 */
#include "Relais/ModuleServeur/VueServeurRazide.h"

#include "Communication/Adresses/PointTerminalIP.h"
#include "Plateforme/TypeInfo/CodecEnregistrement.h"

#include <iterator>

namespace {

TypeBaseDemandeeVue BaseDemandeeVue(TypeGenreBaseDemandee genre) {
    // Any kind not listed maps to BDV_Publiee.
    switch (genre) {
        case GBD_BaseAnneePrecedente: return BDV_AnneePrecedente;
        case GBD_BaseArchive: return BDV_Archive;
        case GBD_BaseSauvegarde: return BDV_Sauvegarde;
        default: return BDV_Publiee;
    }
}

quint16 PortClient(const TypeClientIP& client) {
    // The two port bytes are stored high byte first: 0xC3 then 0x50 give 50000.
    return quint16((client.Adresse.Port[0] << 8) | client.Adresse.Port[1]);
}

TIPAddress AdresseClient(const TypeClientIP& client) {
    const quint8* octets = client.Adresse.Adresse;
    // The four address bytes are taken in their stored order.
    return TIPAddress::DepuisOctets(octets[0], octets[1], octets[2], octets[3]);
}

}  // namespace

QString PosteClient(const TypeClientIP& client) {
    const quint16 port = PortClient(client);
    QString poste = !client.Host.isEmpty() ? client.Host + QStringLiteral(" : ") + QString::number(port)
                                           : TIPEndPoint(AdresseClient(client), port).ToString();
    // Only a connection that is not the root one is cut at its first ':'; a root connection keeps
    // the whole text.
    if (!client.EstRacine()) {
        const qsizetype deuxPoints = poste.indexOf(u':');
        if (deuxPoints >= 0) poste.truncate(deuxPoints);
    }
    return poste;
}

TypeInfosFichierEmis InfosFichierEmis(const TypeClientIP& client) {
    // The raw bytes are decoded as the record, with the byte view covering exactly the
    // InfosEmissionFichier array.
    return DecoderEnregistrement<TypeInfosFichierEmis>(QByteArrayView(
        reinterpret_cast<const char*>(client.InfosEmissionFichier), qsizetype(sizeof(client.InfosEmissionFichier))));
}

TLigneUtilisateurConnecte LigneUtilisateur(const TypeClientIP& client, bool present) {
    TLigneUtilisateurConnecte ligne;
    ligne.IdentConnexion = client.IdentConnexion;
    ligne.IdentConnexionParent = client.IdentConnexionParent;
    ligne.Present = present;
    ligne.GenreClient = client.GenreClient;
    ligne.Statut = client.Statut;
    ligne.Poste = PosteClient(client);
    ligne.Adresse = AdresseClient(client).ToString();
    ligne.Port = PortClient(client);
    // Presence rows stop here, leaving base, identity, connection time, transfer sizes and
    // exclusive-mode fields at their defaults.
    if (present) {
        // A presence has chosen no base yet, nor told who it is.
        ligne.StrBase = QStringLiteral("-");
        ligne.StrIdentite = QStringLiteral("-");
        return ligne;
    }
    const TypeInfosFichierEmis fichier = InfosFichierEmis(client);
    ligne.StrIdentite = client.StrIdentiteClient;
    ligne.StrBase = client.StrBaseDemandee;
    ligne.GenreBaseDemandee = BaseDemandeeVue(client.GenreBaseDemandee);
    ligne.GenreUtilisateur = client.GenreUtilisateur;
    ligne.HeureConnexion = client.HeureConnexion;
    // TailleRecu comes from the bytes already sent and TailleTotale from the size being sent.
    ligne.TailleRecu = fichier.NbRecu;
    ligne.TailleTotale = fichier.Taille;
    ligne.ModeExclusif = client.ModeExclusif;
    ligne.ModeExclusifVerrouille = client.ModeExclusifVerrouille;
    return ligne;
}

TVueServeurRazide::TVueServeurRazide(Ref<IServeur> serveur) : TObjetInterfacable(false), FServeur(std::move(serveur)) {
    Brancher(true);
}

TVueServeurRazide::~TVueServeurRazide() { Brancher(false); }

void TVueServeurRazide::Brancher(bool brancher) {
    TPublisherServeur* publisher = FServeur ? FServeur->GetPublisherServeur() : nullptr;
    // With no server or no publisher there is no subscription, and the destructor's call then has
    // nothing to undo.
    if (!publisher) return;
    // At the root: the topic below it names the event.
    publisher->AbonnerOuDesabonner(brancher, {},
                                   TypeCallbackNotification(this, &TVueServeurRazide::SurEvenementServeur));
}

void TVueServeurRazide::SurEvenementServeur(TPublisher*, const QStringList& chemin, void* argument) {
    TypeEvenementServeur genre;
    // Only single-element topics are handled; a name that QuelEvenementServeur does not know is
    // ignored.
    if (chemin.size() != 1 || !TPublisherServeur::QuelEvenementServeur(chemin.first(), genre)) return;
    TEvenementVueServeur evenement;
    switch (genre) {
        case ES_OnChangementClientsConnectes: evenement.Genre = TypeEvenementVueServeur::ClientsConnectes; break;
        case ES_OnChangementClientsPresents: evenement.Genre = TypeEvenementVueServeur::ClientsPresents; break;
        case ES_OnChangementModeExclusif: evenement.Genre = TypeEvenementVueServeur::ModeExclusif; break;
        case ES_OnChangementActivationTcp: {
            const auto* actif = static_cast<const quint8*>(argument);
            evenement.Genre = TypeEvenementVueServeur::Activation;
            // The argument is the quint8 from the module's activation callback; without one, the
            // current state is read from the server.
            evenement.Actif = actif ? *actif != 0 : EstActif();
            break;
        }
        case ES_QueryDesactivation: {
            auto* permis = static_cast<bool*>(argument);
            evenement.Genre = TypeEvenementVueServeur::DemandeArret;
            // Permission defaults to true when no flag is passed; whatever Permis holds after
            // Diffuser is written back, so if a subscriber sets it false, the module's callback
            // returns false.
            evenement.Permis = !permis || *permis;
            Diffuser(evenement);
            if (permis) *permis = evenement.Permis;
            return;
        }
        default: return;
    }
    Diffuser(evenement);
}

void TVueServeurRazide::Diffuser(TEvenementVueServeur& evenement) { FAbonnes.Diffuser(evenement); }

QList<TLigneUtilisateurConnecte> TVueServeurRazide::Utilisateurs(bool presents) {
    QList<TLigneUtilisateurConnecte> lignes;
    if (!FServeur) return lignes;
    TXiClientConnecte& connectes = FServeur->GetClientsConnectes();
    // Rows are rebuilt on every call: connections first, then presences when asked.
    for (const quint32 numero : connectes.ListeNumeros())
        lignes.append(LigneUtilisateur(connectes.Donnees(numero), false));
    if (presents) {
        TXiClientPresent& presences = FServeur->GetClientsPresents();
        for (const quint32 numero : presences.ListeNumeros())
            lignes.append(LigneUtilisateur(presences.Donnees(numero), true));
    }
    return lignes;
}

bool TVueServeurRazide::ModeExclusif() { return FServeur && FServeur->GetModeExclusif(); }
bool TVueServeurRazide::EstActif() { return FServeur && FServeur->EstActif(); }
QString TVueServeurRazide::PortUdpEnService() { return FServeur ? FServeur->GetPortUdpEnService() : QString(); }
QString TVueServeurRazide::PortTcpEnService() { return FServeur ? FServeur->GetPortTcpEnService() : QString(); }

void TVueServeurRazide::Arreter() {
    // Stops both UDP and TCP, recorded as an administrator disconnection.
    if (FServeur) FServeur->Desactiver(MDA_DeconnexionParAdministrateur, kTransportUdp | kTransportTcp, false);
}

void TVueServeurRazide::DeconnecterUtilisateur(qint32 identConnexion) {
    // The connection is named by its IdentConnexion, as carried in each row.
    if (FServeur) FServeur->DeconnecterClient(identConnexion, MDA_DeconnexionParAdministrateur);
}

void TVueServeurRazide::EffacerBlacklist() {
    if (FServeur) FServeur->EffacerBlacklist();
}

qint32 TVueServeurRazide::Abonner(TAbonneVueServeur abonne) { return FAbonnes.Ajouter(std::move(abonne)); }

void TVueServeurRazide::Desabonner(qint32 abonnement) { FAbonnes.Retirer(abonnement); }
