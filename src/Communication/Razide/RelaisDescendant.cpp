// What the data server sends for the outside clients, passed down by the
// client half: handshake answers, logins, orders and their replies, server
// messages and the exclusive mode.

#include "Communication/Razide/ClientRazide.h"

#include "Communication/Razide/ServeurRazide.h"

#include "Communication/Chiffrement/InfosFluxDonnees.h"
#include "Communication/Messages/CorpsLogin.h"
#include "Communication/Messages/CorpsModeExclusif.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"

void THvClientRazide::Scorer(const TypeClientIP& client, const QString& evenement, bool echec) {
    if (THvServeurRazide* serveur = ServeurApparie()) serveur->ScorerClient(client, evenement, echec, evenement);
}

// ---- Handshake and login answers

bool THvClientRazide::ReponseIdentification(qint32 ident, QByteArrayView corps) {
    if (ident == GetIdentConnexion()) return THvClient::ReponseIdentification(ident, corps);
    quint32 numero = 0;
    TypeClientIP client;
    if (corps.size() < kTailleMinReponseIdentification || !LigneExterieure(ident, numero, client)) return true;
    const TypeCorpsRepondreIdentification reponse = TypeCorpsRepondreIdentification::Lire(corps);
    const bool identifie = reponse.Entete.Resultat == 0;
    if (identifie) {
        client.GenreUtilisateur = quint8(reponse.Entete.GenreUtilisateur);
        client.IdentUtilisateur = reponse.Entete.IdentUtilisateur;
        client.Login = reponse.Entete.Login;
        client.IdentEtendu = reponse.Entete.IdentEtendu;
        ServeurApparie()->TcpServeur().EcrireClient(numero, client, false);
    }
    const QString evenement = QStringLiteral("Identification");
    Scorer(client, evenement, !identifie);
    // A client connected directly does not get its login back.
    ServeurApparie()->TcpServeur().TransmettreReponseIdentification(client.IdentConnexion, !client.EstRacine(), corps);
    return true;
}

bool THvClientRazide::ReponseAuthentification(qint32 ident, QByteArrayView corps) {
    if (ident == GetIdentConnexion()) return THvClient::ReponseAuthentification(ident, corps);
    quint32 numero = 0;
    TypeClientIP client;
    if (!LigneExterieure(ident, numero, client)) return true;
    TCommunicationTcpServeur& tcp = ServeurApparie()->TcpServeur();
    const TypeCorpsRepondreAuthentification reponse = TypeCorpsRepondreAuthentification::Lire(corps);
    const QString evenement = QStringLiteral("Authentification");
    switch (reponse.Entete.Resultat) {
    case 0: {
        if (client.PointsBlackListageConnexionARecuperer) {
            Scorer(client, evenement, false);
            client.PointsBlackListageConnexionARecuperer = false;
            tcp.EcrireClient(numero, client, false);
        }
        const QString cle = reponse.Entete.CleSession.Valeur().TexteBorne();
        // A client connected directly gets a decoy in place of the key.
        tcp.TransmettreReponseAuthentification(client.IdentConnexion, corps, !client.EstRacine());
        // The answer left in clear; all that follows is enciphered with the key.
        if (!tcp.LireClient(client.IdentConnexion, numero, client)) return true;
        ChiffrerInfosFluxDonnees(client.InfosFluxDonnees, cle);
        client.GenreUtilisateur = quint8(reponse.Entete.GenreUtilisateur);
        client.IdentUtilisateur = reponse.Entete.IdentUtilisateur;
        client.IdentEtendu = reponse.Entete.IdentEtendu;
        tcp.EcrireClient(numero, client, false);
        break;
    }
    case MotDePasseIncorrect:
        Scorer(client, evenement, true);
        tcp.TransmettreReponseAuthentification(client.IdentConnexion, corps, false);
        break;
    default: Scorer(client, evenement, true); break;
    }
    return true;
}

bool THvClientRazide::ReponseLogin(qint32 ident, QByteArrayView corps) {
    if (ident == GetIdentConnexion()) return THvClient::ReponseLogin(ident, corps);
    quint32 numero = 0;
    TypeClientIP client;
    if (corps.size() != 2 || !LigneExterieure(ident, numero, client)) return true;
    const TypeCorpsRepondreLogin reponse = TypeCorpsRepondreLogin::Lire(corps);
    TCommunicationTcpServeur& tcp = ServeurApparie()->TcpServeur();
    tcp.EnvoyerReponseLogin(client.IdentConnexion, reponse.Statut, reponse.Resultat);
    client.Statut = reponse.Statut;
    // Logged in under an exclusive mode: the client is told it.
    tcp.EcrireClient(numero, client, client.EstConnecte());
    return true;
}

// ---- Orders and their replies

void THvClientRazide::RecevoirOrdre(quint8 transport, const sockaddr_in& source, const TypeInfosEchange& infos,
                                    const QString& nomClasse, qint32 autorisationsSpeciales,
                                    qint32 identifiantInterlocuteur, QByteArrayView ordre) {
    if (transport != 1) {
        THvClient::RecevoirOrdre(transport, source, infos, nomClasse, autorisationsSpeciales,
                                 identifiantInterlocuteur, ordre);
        return;
    }
    const qint32 propre = GetIdentConnexion();
    const auto local = [&] {
        THvClientServeur::RecevoirOrdre(transport, source, infos, nomClasse, autorisationsSpeciales,
                                        identifiantInterlocuteur, ordre);
    };
    const auto transmettre = [&](const TypeInfosEchange& destination) {
        if (THvServeurRazide* serveur = ServeurActif())
            serveur->Tcp()->EnvoyerOrdreReseau(destination, nomClasse, autorisationsSpeciales,
                                               identifiantInterlocuteur, ordre);
    };
    switch (infos.Genre) {
    case GE_Unique:
        if (infos.IdentConnexion == propre)
            local();
        else if (const qint32 exterieur = ServeurActif() ? IdentCorrespondant(infos.IdentConnexion) : 0)
            transmettre({exterieur, GE_Unique});
        break;
    case GE_TousConnectesSauf:
    case GE_TousLoguesSauf:
        // All but the mapped client; an unmapped one excludes no one.
        if (infos.IdentConnexion != propre) local();
        transmettre({IdentCorrespondant(infos.IdentConnexion), infos.Genre});
        break;
    case GE_TousConnectes:
    case GE_TousLogues:
    case GE_TousLoguesAvecBasePublieeDemandee:
        local();
        transmettre(infos);
        break;
    default: break;
    }
}

void THvClientRazide::RecevoirReponse(quint8 transport, const TypeInfosEchange& source, const QString& nomClasse,
                                      QByteArrayView reponse) {
    if (transport != 1 || source.IdentConnexion == GetIdentConnexion()) {
        THvClient::RecevoirReponse(transport, source, nomClasse, reponse);
        return;
    }
    if (!TcpActif()) return;
    if (THvServeurRazide* serveur = ServeurApparie())
        if (const qint32 exterieur = serveur->IdentExterieur(source.IdentConnexion))
            serveur->Tcp()->RepondreOrdreReseau({exterieur, GE_Unique}, nomClasse, reponse);
}

// ---- Server messages

bool THvClientRazide::ReceptionMessageDe(const TypeMessageStr& message, qint32 source) {
    THvServeurRazide* serveur = ServeurApparie();
    if (!serveur) return THvClient::ReceptionMessageDe(message, source);
    if (source != 0 && source != GetIdentConnexion()) {
        if (const qint32 exterieur = serveur->IdentExterieur(source))
            serveur->EnvoyerMessageTcp(serveur->TcpServeur().DestinationUnique(exterieur), message);
        return true;
    }
    // One for the relay itself is neither shown nor passed on.
    if (message.Destinataire != 0) return true;
    const QString destinataire = LoginCrypteEnChaine(message.UtilisateurDest);
    TXiClientConnecte& clients = serveur->TcpServeur().ClientsConnectes();
    QList<qint32> cibles;
    for (quint32 numero : clients.ListeNumeros()) {
        const TypeClientIP& client = clients.Donnees(numero);
        if (client.IdentConnexionParent != source && LoginCrypteEnChaine(client.Login) == destinataire)
            cibles.append(client.IdentConnexion);
    }
    for (qint32 cible : cibles) serveur->EnvoyerMessageTcp(serveur->TcpServeur().DestinationUnique(cible), message);
    return true;
}

// ---- Exclusive mode

bool THvClientRazide::ReponseDemandeModeExclusif(qint32 ident, QByteArrayView corps) {
    return PasserReponseModeExclusif(true, ident, corps);
}

bool THvClientRazide::ReponseLiberationModeExclusif(qint32 ident, QByteArrayView corps) {
    return PasserReponseModeExclusif(false, ident, corps);
}

bool THvClientRazide::PasserReponseModeExclusif(bool demande, qint32 ident, QByteArrayView corps) {
    THvServeurRazide* serveur = ServeurApparie();
    const qint32 exterieur = IdentCorrespondant(ident);
    if (!serveur || exterieur == 0) return true;
    const quint8 valeur = TypeCorpsValeurModeExclusif::Lire(corps).Valeur;
    TCommunicationTcpServeur& tcp = serveur->TcpServeur();
    if (demande)
        tcp.EnvoyerReponseDemandeModeExclusif(tcp.DestinationUnique(exterieur), valeur);
    else
        tcp.EnvoyerReponseLiberationModeExclusif(tcp.DestinationUnique(exterieur), valeur);
    return true;
}

bool THvClientRazide::CibleModeExclusif(TypeGenreProcess genre, qint32 identInterieur, qint32& identExterieur) const {
    identExterieur = IdentCorrespondant(identInterieur);
    return genre != GP_Client || identExterieur != 0;
}

bool THvClientRazide::ModeExclusifModifie(qint32 ident, QByteArrayView corps) {
    const TypeCorpsModeExclusifModifie modifie = TypeCorpsModeExclusifModifie::Lire(corps);
    THvServeurRazide* serveur = ServeurActif();
    qint32 exterieur = 0;
    if (!serveur || !CibleModeExclusif(modifie.Genre, ident, exterieur)) return true;
    TCommunicationTcpServeur& tcp = serveur->TcpServeur();
    tcp.ActionModeExclusif = modifie.Action;
    tcp.IdentDemandeurModeExclusif = IdentCorrespondant(modifie.IdentDemandeur);
    tcp.ValidationModeExclusif = modifie.Validation;
    tcp.ModifierModeExclusif(modifie.Valeur, modifie.Genre, exterieur);
    return true;
}

bool THvClientRazide::VerrouModeExclusifModifie(qint32 ident, QByteArrayView corps) {
    const TypeCorpsVerrouModeExclusifModifie modifie = TypeCorpsVerrouModeExclusifModifie::Lire(corps);
    THvServeurRazide* serveur = ServeurActif();
    qint32 exterieur = 0;
    if (serveur && CibleModeExclusif(modifie.Genre, ident, exterieur))
        serveur->TcpServeur().ModifierVerrouModeExclusif(modifie.Valeur, modifie.Genre, exterieur);
    return true;
}
