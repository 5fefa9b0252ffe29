// A client's orders, executed under the identity of the client's user.

#include "Communication/ClientServeur/Serveur.h"
#include "Communication/ClientServeur/UtilisateurConnecte.h"

#include "Communication/Ip/TraceReseau.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/Trames/TranscodeurFlux.h"
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/Interlocuteurs/InterlocuteurServeur.h"
#include "Donnees/NetFormat/FluxEmprunte.h"
#include "Donnees/Ordres/FormatsOrdres.h"
#include "Donnees/OrdresUtilisateurs/OrdresBaseUtilisateurs.h"
#include "Donnees/Utilisateurs/AccesBaseUtilisateurs.h"
#include "Objets/Serialisation/BinaryFormatter.h"

// Text that RetransmettreOrdre and RecevoirOrdreVolumineux send back when refusing an order that
// is not executed on this server.
ORVO_CHAINE_RESSOURCE(Serveur, RetransmissionImpossible,
                      u"Impossible de retransmettre l'ordre réseau au destinataire approprié (non actif) !")

namespace {

// A guest or another program acts as the supervisor.
quint32 UtilisateurExecution(const TypeClientIP& client) {
    // With no user table, the client's own user ident is kept unchanged.
    TXiUtilisateur* utilisateurs = GetTableUtilisateurs();
    if (!utilisateurs) return client.IdentUtilisateur;
    const quint32 spr = utilisateurs->NumeroSPR();
    // identSpr stays 0 when the table reports no SPR number, so such clients then run under ident
    // 0.
    const quint32 identSpr = spr != 0 ? utilisateurs->Donnees(spr).Ident : 0;
    // Any client kind other than GP_Client or GP_ServiceWeb, such as another program, runs as the
    // SPR user.
    if (client.GenreClient != GP_Client && client.GenreClient != GP_ServiceWeb) return identSpr;
    const quint32 inv = utilisateurs->NumeroINV();
    // A client logged in as the INV user also runs as SPR; every other client keeps its own ident.
    if (inv != 0 && utilisateurs->Donnees(inv).Ident == client.IdentUtilisateur) return identSpr;
    return client.IdentUtilisateur;
}

// Sets the connection's user for the execution and restores the previous one.
class TUtilisateurExecution {
public:
    // Without a connected-user service nothing is saved or set, and the destructor then does
    // nothing either.
    explicit TUtilisateurExecution(const TypeClientIP& client) : FService(GetGestionUtilisateurConnecte()) {
        if (!FService) return;
        FPrecedent = FService->Lire();
        FService->Definir({client.Statut, client.GenreUtilisateur, UtilisateurExecution(client), client.IdentEtendu});
    }
    // Runs when ExecuterPourClient leaves its scope, whether by return or by exception, so the
    // previous user is always put back.
    ~TUtilisateurExecution() {
        if (FService) FService->Definir(FPrecedent);
    }
    // Copying is forbidden so that the saved user is restored exactly once.
    TUtilisateurExecution(const TUtilisateurExecution&) = delete;
    TUtilisateurExecution& operator=(const TUtilisateurExecution&) = delete;

private:
    Ref<IGestionUtilisateurConnecte> FService;
    TypeUtilisateurConnecte FPrecedent;
};

// Whether the order is the partial user-base fetch: its name first, so that
// nothing else is built from a stranger's bytes, then what its bytes hold.
bool EstRecuperationPartielle(const QString& nomClasse, QByteArrayView ordre) {
    // Compared case-insensitively; for any other class name the bytes are never deserialized.
    if (nomClasse.compare(TCommandeRecupererBaseUtilisateurs::ClasseStatique()->NomClasse(), Qt::CaseInsensitive) != 0)
        return false;
    try {
        // A read that throws, or that yields an object of another class, counts as not partial.
        const Possede<TObject> lu = FormatterSurOctetsRecus(ordre)->ReadObject(TFSModeRequete::Instance());
        const auto* recuperation = dynamic_cast<const TCommandeRecupererBaseUtilisateurs*>(lu.get());
        return recuperation && recuperation->GetPartielle();
    } catch (const Exception&) {
        return false;
    }
}

}  // namespace

// An order passes if it comes over TCP from a logged-in connection, or if it is the partial fetch
// over either transport; refused TCP orders are answered, refused UDP ones are only traced at
// level 2.
bool THvServeur::AdmettreOrdre(TypeTransport transport, const TypeCorpsEnvoyerOrdreReseau& requete) {
    const TypeInfosEchange& infos = requete.Destination;
    // A datagram never comes from a logged-in client.
    if ((transport == TypeTransport::Tcp && Logue(infos.IdentConnexion)) ||
        EstRecuperationPartielle(requete.NomClasse, requete.Ordre))
        return true;
    TracerReseau(QStringLiteral("THvServeur(%x) : ordre %s de #%d refusé avant login"),
                 {quint64(quintptr(this)), requete.NomClasse, infos.IdentConnexion}, 2);
    if (transport == TypeTransport::Tcp) TcpServeur().RefuserOrdreReseau(infos, requete.Ordre);
    return false;
}

void THvServeur::RecevoirOrdre(TypeTransport transport, const sockaddr_in& source,
                               const TypeCorpsEnvoyerOrdreReseau& requete) {
    if (!AdmettreOrdre(transport, requete)) return;
    const TypeGenreEchange genre = requete.Destination.Genre;
    if (transport == TypeTransport::Udp) {
        // Over UDP, only single and broadcast orders are passed to the base client handling.
        if (genre != GE_Unique && genre != GE_Diffusion) return;
        THvClientServeur::RecevoirOrdre(transport, source, requete);
        return;
    }
    if (genre != GE_Unique) return;
    // ExecuterPourClient runs only for orders executable here; a false result from it sends the
    // order to refusal like any other.
    if (ExecutableIci(requete) && ExecuterPourClient(source, requete)) return;
    RetransmettreOrdre(requete);
}

// Nothing is forwarded: the order is refused back to its sender with the resource text.
void THvServeur::RetransmettreOrdre(const TypeCorpsEnvoyerOrdreReseau& requete) {
    TcpServeur().RefuserOrdreReseau(requete.Destination, requete.Ordre, Serveur_RS_RetransmissionImpossible.Texte());
}

bool THvServeur::OrdreVolumineuxLuEntier(const TypeCorpsEnvoyerOrdreReseau& requete) {
    // Only a logged-in connection's order that cannot run here is cut short; all others are read
    // whole.
    return !Logue(requete.Destination.IdentConnexion) || ExecutableIci(requete);
}

void THvServeur::RecevoirOrdreVolumineux(const TypeCorpsEnvoyerOrdreReseau& requete,
                                         std::unique_ptr<TTranscodeurFlux>& transcodeur,
                                         std::function<void(const QString&)>) {
    // Returning early leaves the transcoder in place so that the whole order is read.
    if (OrdreVolumineuxLuEntier(requete)) return;
    // As RetransmettreOrdre refuses it, from its first bytes (the
    // transcoder's: read before it goes).
    if (requete.Destination.Genre == GE_Unique)
        TcpServeur().RefuserOrdreReseau(requete.Destination, requete.Ordre,
                                        Serveur_RS_RetransmissionImpossible.Texte());
    // Dropping the transcoder discards the rest of the order's bytes.
    transcodeur.reset();
}

bool THvServeur::ExecutableIci(const TypeCorpsEnvoyerOrdreReseau& requete) {
    // Unknown order classes, a missing interlocutor manager, unknown interlocutors and server
    // interlocutors all make the order non-executable here.
    if (!TrouverClasseOrdre(requete.NomClasse)) return false;
    const Ref<IGestionnaireInterlocuteurs> gestionnaire = GetGestionnaireInterlocuteurs();
    const Ref<IInterlocuteur> interlocuteur =
        gestionnaire ? gestionnaire->Chercher(requete.IdentifiantInterlocuteur) : nullptr;
    return interlocuteur && !Supports<IInterlocuteurServeur>(interlocuteur);
}

bool THvServeur::ExecuterPourClient(const sockaddr_in& source, const TypeCorpsEnvoyerOrdreReseau& requete) {
    TypeClientIP client;
    // A connection that is gone yields true, so the order counts as handled and is not refused.
    if (!LireClientConnecte(requete.Destination.IdentConnexion, client)) return true;
    const TUtilisateurExecution utilisateur(client);
    try {
        return DeserialiserEtGererOrdreReseau(TypeTransport::Tcp, source, requete, true);
    } catch (const Exception& e) {
        // The exception is reported and true is returned, so a failed execution is not also
        // refused.
        GestionExceptionArretServeur(e, QStringLiteral("DeserialiserEtGererOrdreReseauTcp"));
        return true;
    }
}
