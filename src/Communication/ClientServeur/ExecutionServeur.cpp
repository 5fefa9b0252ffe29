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

// Whether the order is the partial user-base fetch: its name first, so that
// nothing else is built from a stranger's bytes, then what its bytes hold.
bool EstRecuperationPartielle(const QString& nomClasse, QByteArrayView ordre) {
    if (nomClasse.compare(TCommandeRecupererBaseUtilisateurs::ClasseStatique()->NomClasse(), Qt::CaseInsensitive) != 0)
        return false;
    try {
        const Possede<TObject> lu = FormatterSurOctetsRecus(ordre)->ReadObject(TFSModeRequete::Instance());
        const auto* recuperation = dynamic_cast<const TCommandeRecupererBaseUtilisateurs*>(lu.get());
        return recuperation && recuperation->GetPartielle();
    } catch (const Exception&) {
        return false;
    }
}

}  // namespace

bool THvServeur::AdmettreOrdre(quint8 transport, const TypeInfosEchange& infos, const QString& nomClasse,
                               QByteArrayView ordre) {
    // A datagram never comes from a logged-in client.
    if ((transport == 1 && Logue(infos.IdentConnexion)) || EstRecuperationPartielle(nomClasse, ordre)) return true;
    TracerReseau(QStringLiteral("THvServeur(%x) : ordre %s de #%d refusé avant login"),
                 {quint64(quintptr(this)), nomClasse, infos.IdentConnexion}, 2);
    if (transport == 1) TcpServeur().RefuserOrdreReseau(infos, ordre);
    return false;
}

void THvServeur::RecevoirOrdre(quint8 transport, const sockaddr_in& source, const TypeInfosEchange& infos,
                               const QString& nomClasse, qint32 autorisationsSpeciales,
                               qint32 identifiantInterlocuteur, QByteArrayView ordre) {
    if (!AdmettreOrdre(transport, infos, nomClasse, ordre)) return;
    if (transport == 0) {
        if (infos.Genre != GE_Unique && infos.Genre != GE_Diffusion) return;
        THvClientServeur::RecevoirOrdre(transport, source, infos, nomClasse, autorisationsSpeciales,
                                        identifiantInterlocuteur, ordre);
        return;
    }
    if (infos.Genre != GE_Unique) return;
    if (ExecutableIci(nomClasse, identifiantInterlocuteur) &&
        ExecuterPourClient(source, infos, nomClasse, autorisationsSpeciales, identifiantInterlocuteur, ordre))
        return;
    RetransmettreOrdre(infos, nomClasse, autorisationsSpeciales, identifiantInterlocuteur, ordre);
}

void THvServeur::RetransmettreOrdre(const TypeInfosEchange& infos, const QString&, qint32, qint32,
                                    QByteArrayView ordre) {
    TcpServeur().RefuserOrdreReseau(infos, ordre, Serveur_RS_RetransmissionImpossible.Texte());
}

bool THvServeur::OrdreVolumineuxLuEntier(const TypeInfosEchange& infos, const TypeCorpsEnvoyerOrdreReseau& requete) {
    return !Logue(infos.IdentConnexion) || ExecutableIci(requete.NomClasse, requete.IdentifiantInterlocuteur);
}

void THvServeur::RecevoirOrdreVolumineux(const TypeInfosEchange& infos, const TypeCorpsEnvoyerOrdreReseau& requete,
                                         std::unique_ptr<TTranscodeurFlux>& transcodeur,
                                         std::function<void(const QString&)>) {
    if (OrdreVolumineuxLuEntier(infos, requete)) return;
    transcodeur.reset();
    if (infos.Genre != GE_Unique) return;
    TcpServeur().RepondreRefus(infos, Serveur_RS_RetransmissionImpossible.Texte());
}

bool THvServeur::ExecutableIci(const QString& nomClasse, qint32 identifiantInterlocuteur) {
    if (!TrouverClasseOrdre(nomClasse)) return false;
    const Ref<IGestionnaireInterlocuteurs> gestionnaire = GetGestionnaireInterlocuteurs();
    const Ref<IInterlocuteur> interlocuteur = gestionnaire ? gestionnaire->Chercher(identifiantInterlocuteur) : nullptr;
    return interlocuteur && !Supports<IInterlocuteurServeur>(interlocuteur);
}

bool THvServeur::ExecuterPourClient(const sockaddr_in& source, const TypeInfosEchange& infos,
                                    const QString& nomClasse, qint32 autorisationsSpeciales,
                                    qint32 identifiantInterlocuteur, QByteArrayView ordre) {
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
