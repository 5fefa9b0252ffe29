// A TCP server calling back the clients that wait to be contacted: every 10
// seconds, each entry neither connected nor being tried is tried again.

#include "Communication/Adresses/Ports.h"
#include "Communication/Ip/TraceReseau.h"
#include "Communication/Tcp/CommunicationTcpServeur.h"

// The fields are cut to 60, 32 and 48 characters. A new entry has no socket and no connection
// ident, so the next ContacterClients call tries it.
void TCommunicationTcpServeur::AjouterClientAContacter(const QString& adresse, const QString& port,
                                                       const QString& nom) {
    TypeClientAContacter entree;
    entree.Adresse = adresse.left(60);
    entree.Port = port.left(32);
    entree.Nom = nom.left(48);
    FAContacter.Creer(entree);
    if (SurChangementClientsAContacter) SurChangementClientsAContacter();
}

void TCommunicationTcpServeur::ContacterClients() {
    bool lance = false;
    for (const quint32 numero : FAContacter.ListeNumeros()) {
        TypeClientAContacter entree = FAContacter.Donnees(numero);
        // Entries with an attempt under way or with a registered connection are left alone.
        if (entree.CnxEnCours || entree.IdentConnexion != 0) continue;
        // An entry whose port text cannot be converted is skipped silently and stays pending, so
        // it is skipped again on each round.
        const std::optional<quint16> port = ConvertirPort(entree.Port, QStringLiteral("tcp"));
        if (!port) continue;
        QString hote = entree.Adresse;
        hote.remove(u' ');
        // The socket of a previous failed attempt is still owned by FSocketsAContacter. It is
        // handed to LibererPlusTard rather than destroyed here.
        if (entree.Socket) {
            const auto ancien = FSocketsAContacter.find(entree.Socket);
            if (ancien != FSocketsAContacter.end()) {
                LibererPlusTard(std::move(ancien->second));
                FSocketsAContacter.erase(ancien);
            }
        }
        std::unique_ptr<ISocketTcp> socket = FabriqueSockets().CreerSocketTcp();
        // The raw pointer is the key that the callbacks, FSocketsAContacter and the entry use to
        // find each other.
        ISocketTcp* cle = socket.get();
        TEvenementsSocket evenements;
        evenements.Connecte = [this, cle] { ClientContacte(cle); };
        evenements.Erreur = [this, cle](TypeErreurSocket, qint32) { ErreurClientAContacter(cle); };
        // A close is handled as an error: the attempt ends and the entry becomes pending again.
        evenements.Ferme = [this, cle] { ErreurClientAContacter(cle); };
        socket->DefinirEvenements(std::move(evenements));
        entree.Socket = cle;
        entree.CnxEnCours = true;
        FAContacter.Modifier(numero, entree);
        FSocketsAContacter.emplace(cle, std::move(socket));
        // Connecter is called only after the entry and the map are updated, so a callback finds
        // both.
        cle->Connecter(hote, *port);
        lance = true;
    }
    // A single notification covers all the attempts started in this round.
    if (lance && SurChangementClientsAContacter) SurChangementClientsAContacter();
}

void TCommunicationTcpServeur::ClientContacte(ISocketTcp* socket) {
    TracerReseau(QStringLiteral("TCommunicationTcpServeur.ClientContacte () --->"), {}, 2);
    const quint32 numero = FAContacter.NumeroDepuisSocket(socket);
    const auto trouve = FSocketsAContacter.find(socket);
    if (numero != 0 && trouve != FSocketsAContacter.end()) {
        // Ownership of the socket moves from the map to Enregistrer. If Enregistrer returns 0, the
        // entry forgets the socket and, with CnxEnCours false and ident 0, is tried again next
        // round.
        std::unique_ptr<ISocketTcp> possede = std::move(trouve->second);
        FSocketsAContacter.erase(trouve);
        const qint32 ident = Enregistrer(std::move(possede), true);
        TypeClientAContacter entree = FAContacter.Donnees(numero);
        entree.IdentConnexion = quint32(ident);
        entree.CnxEnCours = false;
        if (ident == 0) entree.Socket = nullptr;
        FAContacter.Modifier(numero, entree);
        if (SurChangementClientsAContacter) SurChangementClientsAContacter();
    }
    TracerReseau(QStringLiteral("TCommunicationTcpServeur.ClientContacte () <---"), {}, 2);
}

void TCommunicationTcpServeur::ErreurClientAContacter(ISocketTcp* socket) {
    const quint32 numero = FAContacter.NumeroDepuisSocket(socket);
    // Events for sockets no longer in the map, or for entries no longer trying, are ignored. The
    // socket stays owned until the next round releases it.
    if (numero == 0 || !FSocketsAContacter.contains(socket)) return;
    TypeClientAContacter entree = FAContacter.Donnees(numero);
    if (!entree.CnxEnCours) return;
    entree.CnxEnCours = false;
    FAContacter.Modifier(numero, entree);
    if (SurChangementClientsAContacter) SurChangementClientsAContacter();
}

void TCommunicationTcpServeur::LibererClientAContacter(const ISocketTcp* socket, bool oublierSocket) {
    // A record not called back has no socket: it must not match an entry
    // whose socket is not set either.
    const quint32 entree = socket ? FAContacter.NumeroDepuisSocket(socket) : 0;
    // Clearing the ident and the progress flag makes the entry pending again. If the socket is
    // kept, the next round releases it through FSocketsAContacter.
    if (entree == 0) return;
    TypeClientAContacter contact = FAContacter.Donnees(entree);
    contact.IdentConnexion = 0;
    contact.CnxEnCours = false;
    if (oublierSocket) contact.Socket = nullptr;
    FAContacter.Modifier(entree, contact);
}
