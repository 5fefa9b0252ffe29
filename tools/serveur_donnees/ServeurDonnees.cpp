/*
 * Turns the server component into a test server. The constructor installs the host-record filler,
 * the pre-login order filter and the static handlers of the echo and control orders, all capturing
 * this, which is why main resets those handlers once the server is gone. Every received order,
 * plain or large, passes through PanneSurOrdre: it is traced, echo orders are counted in FEchos,
 * and AppliquerPanne may take the order once that count reaches PanneApres. The connection,
 * disconnection and login hooks add tracing, a delay for child connections, and forced login
 * refusals around THvServeur's own handling.
 */
#include "ServeurDonnees.h"

#include "ClientsLogues.h"
#include "OrdresEssaiReseau.h"
#include "TraceTrames.h"

#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/Trames/OrdresReseau.h"
#include "Communication/Trames/TranscodeurFlux.h"
#include "Donnees/OrdresUtilisateurs/CommandeReseauBaseUtilisateurs.h"
#include "Donnees/OrdresUtilisateurs/GlobalesNotificationBaseUtilisateurs.h"
#include "Donnees/OrdresUtilisateurs/OrdresBaseUtilisateurs.h"
#include "Donnees/Utilisateurs/AccesBaseUtilisateurs.h"
#include "Objets/Serialisation/Resultat.h"

#include <QTimer>

TServeurDonnees::TServeurDonnees(const TServicesTransport& services, const TOptionsServeurDonnees& options)
    : THvServeur(services), FOptions(options) {
    RemplirHost = [this](TCommunicationIp&, qint32, TypeEnvoiHostServeur& host) {
        host.VersionBase.Definir(FOptions.Version);
    };
    if (FOptions.Trace) BrancherTraceTrames(*this);
    SurTraitementOrdreReseauAutorise = [this](qint32 ident, const QString& nomClasse, qint32, qint32 interlocuteur) {
        return OrdreAutorise(ident, nomClasse, interlocuteur);
    };
    // With the ReponseEnorme fault active, the payload from echo PanneApres on becomes
    // TailleEnorme 'E' bytes. Otherwise an echo of exactly EchoEnorme bytes is padded with 'E' up
    // to TailleEnorme: 5 bytes with TailleEnorme 20 keep their 5 and gain 15. EchoEnorme -1 never
    // matches a size.
    TOrdreEcho::TraitementServeur = [this](TOrdreEcho& ordre) {
        if (FOptions.Panne == TypePanne::ReponseEnorme && FEchos >= FOptions.PanneApres)
            ordre.Octets = QByteArray(FOptions.TailleEnorme, 'E');
        else if (ordre.Octets.size() == FOptions.EchoEnorme && FOptions.TailleEnorme > ordre.Octets.size())
            ordre.Octets.append(QByteArray(FOptions.TailleEnorme - ordre.Octets.size(), 'E'));
    };
    TOrdrePilotage::TraitementServeur = [this](const QString& action, qint32 source) {
        return Piloter(action, source);
    };
}

bool TServeurDonnees::OrdreAutorise(qint32 ident, const QString& nomClasse, qint32 interlocuteur) {
    TypeClientIP client;
    // Any order from a connected client passes. A failed lookup falls through to the pre-login
    // rule.
    if (LireClientConnecte(ident, client) && client.EstConnecte()) return true;
    // The user-base party's fetch, whatever the case of its class name.
    const bool permis = interlocuteur == 8 && nomClasse.compare(TCommandeRecupererBaseUtilisateurs::ClasseStatique()->NomClasse(),
                                                                Qt::CaseInsensitive) == 0;
    if (!permis && FOptions.Trace) EcrireLigne(QStringLiteral("ordre refusé avant login #%1 %2").arg(ident).arg(nomClasse));
    return permis;
}

Ref<IResultat> TServeurDonnees::Piloter(const QString& action, qint32 source) {
    // "diffuser sauf N" sets the party's broadcast exclusion to N for one nested "diffuser", for
    // example "diffuser sauf 7" skips connection 7. The exclusion is set back to 0 even when the
    // nested call fails, so later broadcasts reach every logged-in client. A non-numeric N, or a
    // party that is not a TClientsLogues, gives an error.
    static const QString kSauf = QStringLiteral("diffuser sauf ");
    if (action.startsWith(kSauf)) {
        bool nombre = false;
        const qint32 exclu = action.mid(kSauf.size()).toInt(&nombre);
        auto* partie = dynamic_cast<TClientsLogues*>(TCommandeReseauBaseUtilisateurs::InterlocuteurBaseUtilisateurs().get());
        if (!nombre || !partie) return CreerRef<TErreur>(QStringLiteral("Action incorrecte : %1").arg(action));
        partie->Diffusion.IdentConnexion = exclu;
        const Ref<IResultat> resultat = Piloter(QStringLiteral("diffuser"), source);
        partie->Diffusion.IdentConnexion = 0;
        return resultat;
    }
    // Renames the user with the last number to "Diffusion k", where k counts calls from 1, then
    // notifies the change as a modification. A null result means success.
    if (action == QStringLiteral("diffuser")) {
        const Ref<IGestionBaseUtilisateurs> service = GetGestionBaseUtilisateurs();
        TBaseXiUtilisateurs* base = service ? service->BaseUtilisateurs() : nullptr;
        if (!base || base->Utilisateurs().NombreArticles() == 0)
            return CreerRef<TErreur>(QStringLiteral("Aucun utilisateur à modifier"));
        TXiUtilisateur& table = base->Utilisateurs();
        const quint32 numero = table.ListeNumeros().last();
        TypeUtilisateur utilisateur = table.Donnees(numero);
        utilisateur.NomUtilisateur = QStringLiteral("Diffusion %1").arg(++FDiffusions);
        if (!table.Modifier(numero, utilisateur)) return CreerRef<TErreur>(QStringLiteral("Modification refusée"));
        NotifierChangementUtilisateurs(&table, GM_Modification, utilisateur.Ident);
        EcrireLigne(QStringLiteral("diffusion utilisateur %1 « %2 »").arg(utilisateur.Ident).arg(utilisateur.NomUtilisateur));
        return nullptr;
    }
    if (action.startsWith(QStringLiteral("message "))) {
        // "message " is 8 characters, so mid(8) is the text: "message bonjour" sends "bonjour" to
        // the asking connection.
        EnvoyerMessageSimple(source, action.mid(8));
        return nullptr;
    }
    return CreerRef<TErreur>(QStringLiteral("Action inconnue : %1").arg(action));
}

void TServeurDonnees::CommunicationPrete(qint32 ident, qint32 demandeur) {
    if (FOptions.Trace) EcrireLigne(QStringLiteral("connexion #%1 (demandeur %2)").arg(ident).arg(demandeur));
    // Top-level connections (demandeur 0), or any connection when no positive delay is set, become
    // ready at once. Child connections otherwise become ready RetardConnexionFille ms later.
    if (demandeur == 0 || FOptions.RetardConnexionFille <= 0) {
        THvServeur::CommunicationPrete(ident, demandeur);
        return;
    }
    // With FContexte as the context, Qt drops the pending call if the server is destroyed first.
    QTimer::singleShot(FOptions.RetardConnexionFille, &FContexte,
                       [this, ident, demandeur] { THvServeur::CommunicationPrete(ident, demandeur); });
}

void TServeurDonnees::TraiterDeconnexionApplicatif(qint32 ident, TypeModeDeconnexionApplicatif cause,
                                                   TDateTime date) {
    if (FOptions.Trace) EcrireLigne(QStringLiteral("déconnexion demandée #%1 cause %2").arg(ident).arg(int(cause)));
    THvServeur::TraiterDeconnexionApplicatif(ident, cause, date);
}

void TServeurDonnees::ClientDeconnecte(qint32 ident, qint32 identServeur) {
    if (FOptions.Trace) EcrireLigne(QStringLiteral("départ #%1").arg(ident));
    THvServeur::ClientDeconnecte(ident, identServeur);
}

void TServeurDonnees::DeciderLogin(TypeClientIP& client, quint32 profil, TypeStatutConnection demande,
                                   TypeStatutConnection& statut, TypeResultatReponseLogin& resultat) {
    // The base class decides first and RefuserLogins then overrides its choice, so the trace shows
    // the final statut and resultat.
    THvServeur::DeciderLogin(client, profil, demande, statut, resultat);
    if (FOptions.RefuserLogins) {
        statut = NonAutorise;
        resultat = ConnexionRefusee;
    }
    if (FOptions.Trace)
        EcrireLigne(QStringLiteral("login #%1 demande %2 statut %3 résultat %4")
                        .arg(client.IdentConnexion)
                        .arg(int(demande))
                        .arg(int(statut))
                        .arg(int(resultat)));
}

bool TServeurDonnees::AppliquerPanne(const TypeInfosEchange& infos) {
    // The count includes the current echo, so PanneApres 3 lets echoes 1 and 2 through and faults
    // the third and every later one. ReponseEnorme reaches default and returns false, so the echo
    // still runs and its handler enlarges the reply.
    if (FOptions.Panne == TypePanne::Aucune || FEchos < FOptions.PanneApres) return false;
    switch (FOptions.Panne) {
        case TypePanne::Fermer:
            EcrireLigne(QStringLiteral("panne : fermeture des liaisons"));
            // Every TCP link is closed and the order is taken.
            Desactiver(MDA_Aucun, kTransportTcp, true);
            return true;
        case TypePanne::Silence:
            EcrireLigne(QStringLiteral("panne : silence sur l'ordre %1").arg(FEchos));
            // The order is taken and never answered.
            return true;
        case TypePanne::TrameMalformee:
            // A login answer of one byte where two are due.
            EcrireLigne(QStringLiteral("panne : trame malformée vers #%1").arg(infos.IdentConnexion));
            Tcp()->EnvoyerOrdre(TcpServeur().DestinationUnique(infos.IdentConnexion), CM_REPONDRE_LOGIN,
                                QByteArrayView("\x00", 1));
            return true;
        default:
            return false;
    }
}

void TServeurDonnees::RecevoirOrdre(TypeTransport transport, const sockaddr_in& source,
                                    const TypeCorpsEnvoyerOrdreReseau& requete) {
    // A taken order is dropped; any other order gets the normal handling.
    if (PanneSurOrdre(requete.Destination, requete.NomClasse)) return;
    THvServeur::RecevoirOrdre(transport, source, requete);
}

void TServeurDonnees::RecevoirOrdreVolumineux(const TypeCorpsEnvoyerOrdreReseau& requete,
                                              std::unique_ptr<TTranscodeurFlux>& transcodeur,
                                              std::function<void(const QString&)> echec) {
    // One read whole comes to RecevoirOrdre, which counts it then.
    if (!OrdreVolumineuxLuEntier(requete) && PanneSurOrdre(requete.Destination, requete.NomClasse)) {
        // Releasing the transcoder drops the taken order before the base class sees it.
        transcodeur.reset();
        return;
    }
    THvServeur::RecevoirOrdreVolumineux(requete, transcodeur, std::move(echec));
}

bool TServeurDonnees::PanneSurOrdre(const TypeInfosEchange& infos, const QString& nomClasse) {
    // Every order is traced before the class check, so non-echo orders show in the trace too.
    if (FOptions.Trace) TracerOrdre(infos.IdentConnexion, nomClasse);
    // Only echo orders, whatever the case of the name, are counted and can be faulted.
    if (nomClasse.compare(QStringLiteral("TOrdreEcho"), Qt::CaseInsensitive) != 0) return false;
    ++FEchos;
    return AppliquerPanne(infos);
}
