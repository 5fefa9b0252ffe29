// What the data server sends for the outside clients, handed down by the
// client half under their inside idents: connections given, handshake
// answers, logins, orders and their replies, host records, server messages,
// disconnections and the exclusive mode. The outside rows and links are
// reached here only.

#include "Communication/Razide/ServeurRazide.h"

#include "Communication/Chiffrement/InfosFluxDonnees.h"
#include "Communication/Ip/TraceReseau.h"
#include "Communication/Messages/CorpsLogin.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"

// ---- The road of a new outside client

bool THvServeurRazide::ConnexionInterieureAttribuee(qint32 identExterieur, qint32 identInterieur) {
    // Attribuer fills numero with the row's number and present with whether its client is still
    // there; a false return passes straight back.
    quint32 numero = 0;
    bool present = false;
    if (!FIdents.Attribuer(identExterieur, identInterieur, numero, present)) return false;
    // Gone meanwhile: its row goes, and the data server hears of it.
    if (!present) TcpServeur().ClientNumeroDeconnecte(numero, true);
    // True whether or not the client was still present; only a failed mapping returns false.
    return true;
}

void THvServeurRazide::ConnexionInterieureRefusee(qint32 identExterieur) {
    quint32 numero = 0;
    TypeClientIP client;
    // Only a row that still has no inside ident is refused, so one that got m meanwhile keeps it;
    // a missing row means nothing to do.
    if (TcpServeur().LireClient(identExterieur, numero, client) && client.IdentConnexionServeur == 0)
        RefuserConnexion(numero, client);
}

void THvServeurRazide::RefuserConnexion(quint32 numero, const TypeClientIP& client) {
    TCommunicationTcpServeur& tcp = TcpServeur();
    TracerReseau(QStringLiteral("THvServeurRazide(%x) : pas de connexion intérieure pour la connexion #%d"),
                 {quint64(quintptr(this)), client.IdentConnexion}, 2);
    if (client.EstRacine()) {
        // Told why, then closed once the message is out.
        tcp.DeconnecterClient(numero, kCauseSansConnexion, TDateTime());
        return;
    }
    // Taking the number erases it, so the intermediary is answered once; 0 means none was stored,
    // and the intermediary hears nothing.
    const qint32 demandeur = PrendreDemandeurEnfant(client.IdentConnexion);
    if (demandeur != 0) tcp.EnvoyerIdentConnexion(client.IdentConnexionParent, demandeur, 0);
    // In the child case the row is dropped right after its intermediary was told.
    tcp.ClientNumeroDeconnecte(numero, true);
}

void THvServeurRazide::ConnexionInterieurePrete(qint32 identInterieur) {
    // n gets its own ident, sent to n itself along with the number its intermediary gave (0 for a
    // direct client); taking that number erases it, so a later refusal finds none.
    if (const qint32 exterieur = IdentExterieur(identInterieur))
        TcpServeur().EnvoyerIdentConnexion(exterieur, PrendreDemandeurEnfant(exterieur), exterieur);
}

void THvServeurRazide::DescendreHostServeur(qint32 identInterieur, const TypeEnvoiHostServeur& host) {
    // The host record goes to n alone as a CM_ENVOYER_HOST order; an m with no outside row sends
    // nothing.
    if (const qint32 exterieur = IdentExterieur(identInterieur))
        Tcp()->EnvoyerOrdre(TcpServeur().DestinationUnique(exterieur), CM_ENVOYER_HOST,
                            CorpsEnvoyerHost::EcrireServeur(host));
}

void THvServeurRazide::DescendreReponseOrdreUtil(qint32 identInterieur, quint8 code, quint32 valeur) {
    // The down-link check comes first; IdentExterieur gives 0 for an unmapped m, which the if
    // takes as false.
    if (!TcpActif()) return;
    if (const qint32 exterieur = IdentExterieur(identInterieur)) Tcp()->EnvoyerReponseOrdreUtil(exterieur, code, valeur);
}

void THvServeurRazide::DescendreDeconnexion(qint32 identInterieur, TypeModeDeconnexionApplicatif cause) {
    if (!TcpActif()) return;
    if (const qint32 exterieur = IdentExterieur(identInterieur))
        EnvoyerDeconnexionTcp(TcpServeur().DestinationUnique(exterieur), cause);
}

// ---- Handshake and login answers

void THvServeurRazide::DescendreReponseIdentification(qint32 identInterieur, QByteArrayView corps) {
    quint32 numero = 0;
    TypeClientIP client;
    // An answer for an m that no row holds is dropped.
    if (!LireParIdentServeur(identInterieur, numero, client)) return;
    const TypeCorpsRepondreIdentification reponse = TypeCorpsRepondreIdentification::Lire(corps);
    // Resultat 0 means identified; only then are the user fields copied into the row and written
    // back, so a failed answer leaves the row as it was.
    const bool identifie = reponse.Entete.Resultat == 0;
    if (identifie) {
        client.GenreUtilisateur = quint8(reponse.Entete.GenreUtilisateur);
        client.IdentUtilisateur = reponse.Entete.IdentUtilisateur;
        client.Login = reponse.Entete.Login;
        client.IdentEtendu = reponse.Entete.IdentEtendu;
        TcpServeur().EcrireClient(numero, client, false);
    }
    const QString evenement = QStringLiteral("Identification");
    // The event name serves as both event and reason; the third argument is true on failure.
    ScorerClient(client, evenement, !identifie, evenement);
    // A client connected directly does not get its login back.
    TcpServeur().TransmettreReponseIdentification(client.IdentConnexion, !client.EstRacine(), corps);
}

void THvServeurRazide::DescendreReponseAuthentification(qint32 identInterieur, QByteArrayView corps) {
    quint32 numero = 0;
    TypeClientIP client;
    if (!LireParIdentServeur(identInterieur, numero, client)) return;
    TCommunicationTcpServeur& tcp = TcpServeur();
    const TypeCorpsRepondreAuthentification reponse = TypeCorpsRepondreAuthentification::Lire(corps);
    const QString evenement = QStringLiteral("Authentification");
    // There are three outcomes. 0 accepts and switches the link to enciphered, MotDePasseIncorrect
    // scores the failure and forwards the refusal without a decoy, and any other result is only
    // scored, with nothing sent back.
    switch (reponse.Entete.Resultat) {
    case 0: {
        // When the flag is set, a success is scored and the flag is cleared in the row, so this
        // happens at most once for a row.
        if (client.PointsBlackListageConnexionARecuperer) {
            ScorerClient(client, evenement, false, evenement);
            client.PointsBlackListageConnexionARecuperer = false;
            tcp.EcrireClient(numero, client, false);
        }
        // The session key is read from the answer before it is forwarded, for enciphering the
        // row's stream below.
        const QString cle = reponse.Entete.CleSession.Valeur().TexteBorne();
        // A client connected directly gets a decoy in place of the key.
        tcp.TransmettreReponseAuthentification(client.IdentConnexion, corps, !client.EstRacine());
        // The answer left in clear; all that follows is enciphered with the key.
        if (!tcp.LireClient(client.IdentConnexion, numero, client)) return;
        ChiffrerInfosFluxDonnees(client.InfosFluxDonnees, cle);
        // The user fields are copied again, onto the freshly read copy.
        client.GenreUtilisateur = quint8(reponse.Entete.GenreUtilisateur);
        client.IdentUtilisateur = reponse.Entete.IdentUtilisateur;
        client.IdentEtendu = reponse.Entete.IdentEtendu;
        tcp.EcrireClient(numero, client, false);
        break;
    }
    case MotDePasseIncorrect:
        ScorerClient(client, evenement, true, evenement);
        tcp.TransmettreReponseAuthentification(client.IdentConnexion, corps, false);
        break;
    // Any other result is scored as a failure and nothing is sent to the client.
    default: ScorerClient(client, evenement, true, evenement); break;
    }
}

void THvServeurRazide::DescendreReponseLogin(qint32 identInterieur, QByteArrayView corps) {
    quint32 numero = 0;
    TypeClientIP client;
    // A login answer is exactly two bytes; any other size is dropped, as is an answer for an
    // unknown m.
    if (corps.size() != 2 || !LireParIdentServeur(identInterieur, numero, client)) return;
    const TypeCorpsRepondreLogin reponse = TypeCorpsRepondreLogin::Lire(corps);
    TCommunicationTcpServeur& tcp = TcpServeur();
    // The client gets status and result before the row records the new status.
    tcp.EnvoyerReponseLogin(client.IdentConnexion, reponse.Statut, reponse.Resultat);
    client.Statut = reponse.Statut;
    NommerClient(client);
    // Logged in under an exclusive mode: the client is told it.
    tcp.EcrireClient(numero, client, client.EstConnecte());
}

// ---- Orders and their replies

void THvServeurRazide::DescendreOrdre(const TypeCorpsEnvoyerOrdreReseau& requete) {
    TypeCorpsEnvoyerOrdreReseau descendu = requete;
    // TcpActif is tested first, so the mapping is not tried on a down link; an order whose
    // destination cannot be mapped outside is dropped.
    if (TcpActif() && FIdents.DestinationExterieure(requete.Destination, descendu.Destination))
        Tcp()->EnvoyerOrdreReseau(descendu);
}

void THvServeurRazide::DescendreReponse(qint32 identInterieur, const QString& nomClasse, QByteArrayView reponse) {
    // The reply goes to n alone (GE_Unique); an unmapped m drops it.
    if (const qint32 exterieur = IdentExterieur(identInterieur))
        Tcp()->RepondreOrdreReseau({exterieur, GE_Unique}, nomClasse, reponse);
}

void THvServeurRazide::DescendreReponseEnFlux(qint32 identInterieur, std::unique_ptr<TTranscodeurFlux>& transcodeur,
                                              std::function<void(const QString&)> echec) {
    // The transcoder is taken before the lookup, so the caller's pointer always ends empty; for an
    // unmapped m the stream is destroyed here.
    std::unique_ptr<TTranscodeurFlux> pris = std::move(transcodeur);
    if (const qint32 exterieur = IdentExterieur(identInterieur))
        TcpServeur().RepondreOrdreReseauEnFlux({exterieur, GE_Unique}, std::move(pris), std::move(echec));
}

// ---- Server messages

void THvServeurRazide::DescendreMessage(const TypeMessageStr& message, qint32 source, bool pourRelais) {
    if (!pourRelais) {
        // Not for the relay: the message goes to the outside client mapped from source, if there
        // is one.
        if (const qint32 exterieur = IdentExterieur(source))
            EnvoyerMessageTcp(TcpServeur().DestinationUnique(exterieur), message);
        return;
    }
    // One for the relay itself is neither shown nor passed on.
    if (message.Destinataire != 0) return;
    // Logins are compared as strings: the recipient's is converted once, and each row's on each
    // pass.
    const QString destinataire = LoginCrypteEnChaine(message.UtilisateurDest);
    TXiClientConnecte& clients = TcpServeur().ClientsConnectes();
    // Targets are gathered first and sent after the loop, so no send happens while ListeNumeros is
    // being walked.
    QList<qint32> cibles;
    for (quint32 numero : clients.ListeNumeros()) {
        const TypeClientIP& client = clients.Donnees(numero);
        // Rows whose parent ident equals source are left out.
        if (client.IdentConnexionParent != source && LoginCrypteEnChaine(client.Login) == destinataire)
            cibles.append(client.IdentConnexion);
    }
    for (qint32 cible : cibles) EnvoyerMessageTcp(TcpServeur().DestinationUnique(cible), message);
}

// ---- Exclusive mode

void THvServeurRazide::DescendreReponseModeExclusif(bool demande, qint32 identInterieur, quint8 valeur) {
    const qint32 exterieur = IdentExterieur(identInterieur);
    // Nothing is sent for an unmapped m; demande chooses between the answer to a request and the
    // answer to a release.
    if (exterieur == 0) return;
    TCommunicationTcpServeur& tcp = TcpServeur();
    if (demande)
        tcp.EnvoyerReponseDemandeModeExclusif(tcp.DestinationUnique(exterieur), valeur);
    else
        tcp.EnvoyerReponseLiberationModeExclusif(tcp.DestinationUnique(exterieur), valeur);
}

bool THvServeurRazide::CibleModeExclusif(TypeGenreProcess genre, qint32 identInterieur, qint32& identExterieur) {
    identExterieur = IdentExterieur(identInterieur);
    // With GP_Client and an unmapped m this gives false; any other genre gives true, even when
    // identExterieur is 0.
    return genre != GP_Client || identExterieur != 0;
}

void THvServeurRazide::DescendreModeExclusifModifie(qint32 identInterieur, const TypeCorpsModeExclusifModifie& modifie) {
    qint32 exterieur = 0;
    if (!TcpActif() || !CibleModeExclusif(modifie.Genre, identInterieur, exterieur)) return;
    TCommunicationTcpServeur& tcp = TcpServeur();
    tcp.ActionModeExclusif = modifie.Action;
    // The requester's ident is mapped outside too (0 when unmapped); all three fields are set
    // before the call that applies the change.
    tcp.IdentDemandeurModeExclusif = IdentExterieur(modifie.IdentDemandeur);
    tcp.ValidationModeExclusif = modifie.Validation;
    tcp.ModifierModeExclusif(modifie.Valeur, modifie.Genre, exterieur);
}

void THvServeurRazide::DescendreVerrouModeExclusifModifie(qint32 identInterieur,
                                                          const TypeCorpsVerrouModeExclusifModifie& modifie) {
    qint32 exterieur = 0;
    // The same target rule as above; a lock change stores nothing else on the server.
    if (TcpActif() && CibleModeExclusif(modifie.Genre, identInterieur, exterieur))
        TcpServeur().ModifierVerrouModeExclusif(modifie.Valeur, modifie.Genre, exterieur);
}
