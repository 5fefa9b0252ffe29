// A client's orders, executed under the identity of the client's user.

#include "Communication/ClientServeur/Serveur.h"
#include "Communication/ClientServeur/UtilisateurConnecte.h"

#include "Communication/Ip/TraceReseau.h"
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/Interlocuteurs/InterlocuteurServeur.h"
#include "Donnees/Utilisateurs/GestionBaseUtilisateurs.h"

ORVO_CHAINE_RESSOURCE(Serveur, RetransmissionImpossible,
                      u"Impossible de retransmettre l'ordre réseau au destinataire approprié (non actif) !")

namespace {

// A guest or another program acts as the supervisor.
quint32 UtilisateurExecution(const TypeClientIP& client) {
    TXiUtilisateur* utilisateurs = GetTableUtilisateurs();
    if (!utilisateurs) return client.IdentUtilisateur;
    const quint32 spr = utilisateurs->NumeroSPR();
    const quint32 identSpr = spr != 0 ? utilisateurs->Donnees(spr).Ident : 0;
    if (client.GenreClient != GP_Client && client.GenreClient != GP_ServiceWeb) return identSpr;
    const quint32 inv = utilisateurs->NumeroINV();
    if (inv != 0 && utilisateurs->Donnees(inv).Ident == client.IdentUtilisateur) return identSpr;
    return client.IdentUtilisateur;
}

// Sets the connection's user for the execution and restores the previous one.
class TUtilisateurExecution {
public:
    explicit TUtilisateurExecution(const TypeClientIP& client) : FService(GetGestionUtilisateurConnecte()) {
        if (!FService) return;
        FPrecedent = FService->Lire();
        FService->Definir({client.Statut, client.GenreUtilisateur, UtilisateurExecution(client), client.IdentEtendu});
    }
    ~TUtilisateurExecution() {
        if (FService) FService->Definir(FPrecedent);
    }
    TUtilisateurExecution(const TUtilisateurExecution&) = delete;
    TUtilisateurExecution& operator=(const TUtilisateurExecution&) = delete;

private:
    Ref<IGestionUtilisateurConnecte> FService;
    TypeUtilisateurConnecte FPrecedent;
};

}  // namespace

void THvServeur::RecevoirOrdre(quint8 transport, const sockaddr_in& source, const TypeInfosEchange& infos,
                               const QString& nomClasse, qint32 autorisationsSpeciales,
                               qint32 identifiantInterlocuteur, QByteArrayView ordre) {
    if (transport == 0) {
        if (infos.Genre != GE_Unique && infos.Genre != GE_Diffusion) return;
        THvClientServeur::RecevoirOrdre(transport, source, infos, nomClasse, autorisationsSpeciales,
                                        identifiantInterlocuteur, ordre);
        return;
    }
    if (infos.Genre != GE_Unique) return;
    if (TrouverClasseOrdre(nomClasse) &&
        ExecuterPourClient(source, infos, nomClasse, autorisationsSpeciales, identifiantInterlocuteur, ordre))
        return;
    RetransmettreOrdre(infos, nomClasse, autorisationsSpeciales, identifiantInterlocuteur, ordre);
}

void THvServeur::RetransmettreOrdre(const TypeInfosEchange& infos, const QString&, qint32, qint32,
                                    QByteArrayView ordre) {
    TcpServeur().RefuserOrdreReseau(infos, ordre, Serveur_RS_RetransmissionImpossible.Texte());
}

bool THvServeur::ExecuterPourClient(const sockaddr_in& source, const TypeInfosEchange& infos,
                                    const QString& nomClasse, qint32 autorisationsSpeciales,
                                    qint32 identifiantInterlocuteur, QByteArrayView ordre) {
    const Ref<IGestionnaireInterlocuteurs> gestionnaire = GetGestionnaireInterlocuteurs();
    const Ref<IInterlocuteur> interlocuteur = gestionnaire ? gestionnaire->Chercher(identifiantInterlocuteur) : nullptr;
    if (!interlocuteur || Supports<IInterlocuteurServeur>(interlocuteur)) return false;
    TypeClientIP client;
    if (!LireClientConnecte(infos.IdentConnexion, client)) return true;
    const TUtilisateurExecution utilisateur(client);
    try {
        return DeserialiserEtGererOrdreReseau(1, source, infos, nomClasse, autorisationsSpeciales,
                                              identifiantInterlocuteur, ordre, true);
    } catch (const Exception& e) {
        GestionExceptionArretServeur(e, QStringLiteral("DeserialiserEtGererOrdreReseauTcp"));
        return true;
    }
}
