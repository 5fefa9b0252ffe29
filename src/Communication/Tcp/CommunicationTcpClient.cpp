/*
 * The client end of the TCP transport. It holds at most one link (FLien): it either connects out
 * to a server (ModeConnexion 0) or listens and takes a single caller (ModeConnexion 1). Received
 * orders reach the handlers registered in the constructor. Frames go out only to unique
 * destinations, encrypted under the emission format. The handshake draws 16 scattered positions
 * that DisperserOctets later reuses to hide the server's challenge. A synchronous send waits until
 * PrendreReponse sees the matching reply and calls TerminerAttente, or until the delay runs out.
 */
#include "Communication/Tcp/CommunicationTcpClient.h"

#include "Communication/Adresses/AdresseIP.h"
#include "Communication/Adresses/Ports.h"
#include "Communication/Adresses/TextesTransport.h"
#include "Communication/Chiffrement/ChiffreurClientServeur.h"
#include "Communication/Ip/TraceReseau.h"
#include "Communication/Messages/CorpsIdentConnexion.h"
#include "Communication/Messages/CorpsIdentification.h"
#include "Communication/Messages/CorpsLogin.h"
#include "Communication/Messages/CorpsModeExclusif.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/Messages/CorpsTraitementLong.h"
#include "Communication/Trames/TranscodeurFlux.h"
#include "Objets/Services/BoitesMessage.h"
#include "Objets/Services/ServicesInterfaceUtilisateur.h"
#include "Plateforme/Crypto/SourceAleatoire.h"

namespace {

// One byte from the random source; EnvoyerIdentification takes only its upper three bits.
quint8 OctetAleatoire() {
    quint8 octet = 0;
    SourceAleatoire().Remplir(&octet, 1);
    return octet;
}

}  // namespace

TCommunicationTcpClient::TCommunicationTcpClient(const TServicesTransport& services) : TCommunicationTcp(services) {
    // Both request brackets go to TraiterRequete, which tells them apart by the order's ident.
    InitialiserInfosFluxDonnees(InfosFluxDonnees);
    using T = TCommunicationTcpClient;
    EnregistrerOrdre(CM_ENVOYER_IDENT_CONNEXION, TypeTraitementOrdre::De<&T::TraiterIdentConnexion>(this));
    EnregistrerOrdre(CM_DEBUT_REQUETE, TypeTraitementOrdre::De<&T::TraiterRequete>(this));
    EnregistrerOrdre(CM_FIN_REQUETE, TypeTraitementOrdre::De<&T::TraiterRequete>(this));
    EnregistrerOrdre(CM_REPONDRE_ORDRE_UTIL, TypeTraitementOrdre::De<&T::TraiterReponseOrdreUtil>(this));
    EnregistrerOrdre(CM_REPONDRE_TRAITEMENT_LONG, TypeTraitementOrdre::De<&T::TraiterReponseTraitementLong>(this));
    EnregistrerOrdre(CM_TRAITEMENT_LONG_MODIFIE, TypeTraitementOrdre::De<&T::TraiterTraitementLongModifie>(this));
}

TCommunicationTcpClient::~TCommunicationTcpClient() {
    // An active transport is deactivated with no application cause before its members go.
    if (EstActif()) DesactiverCommunication(MDA_Aucun);
}

// ---- Activation

void TCommunicationTcpClient::NouveauLien(std::unique_ptr<ISocketTcp> socket) {
    // Any link held before is replaced. Its key grows by one, so processing still posted for the
    // older key no longer matches in ActualiserContexte and is dropped.
    FLien = std::make_unique<TConnexionTcp>();
    FLien->Cle = ++FDerniereCle;
    FLien->Socket = std::move(socket);
    LierEvenements(*FLien);
}

void TCommunicationTcpClient::OublierLien() {
    if (!FLien) return;
    // FLien is emptied before the socket is written and closed, so that anything run meanwhile
    // sees no link to send on or to process.
    std::unique_ptr<TConnexionTcp> lien = std::move(FLien);
    if (lien->Socket) {
        // What is queued (a disconnection message written during a pass) and
        // what the socket took still leave, as far as the socket takes them.
        TSocketTampon tampon(*lien->Socket);
        lien->Emission->EcrireSocket(tampon);
        lien->Socket->Fermer();
        // The socket goes to the event loop for destruction, since this may run inside one of its
        // events; the link object itself ends with this scope.
        LibererPlusTard(std::move(lien->Socket));
    }
}

bool TCommunicationTcpClient::ActiverCommunication() {
    TracerReseau(QStringLiteral("TCommunicationTcpClient(%x).ActiverCommunication (port serveur = \"%s\", adresse "
                                "serveur = \"%s\") --->"),
                 {IdTrace(), PortServeur, AdresseServeur}, 1);
    // SocketsCrees is set first and put back to false below if activation fails; the own ident
    // starts at 0 until the server assigns one.
    bool actif = false;
    SocketsCrees = true;
    FIdentConnexionPropre = 0;
    try {
        if (ModeConnexion == 0) {
            const quint16 port = ConvertirPortOuLever(PortServeur, QStringLiteral("tcp"));
            QString hote = AdresseServeur;
            hote.remove(u' ');
            QString pointee;
            if (!TIPAddress::TryParse(hote, pointee)) hote = pointee;
            NouveauLien(FabriqueSockets().CreerSocketTcp());
            // The connection completes later and is reported through the events bound in
            // NouveauLien.
            FLien->Socket->Connecter(hote, port);
            actif = TCommunicationTcp::ActiverCommunication();
        } else if (ModeConnexion == 1) {
            const quint16 port = ConvertirPortOuLever(PortLocal, QStringLiteral("tcp"));
            FSocketEcoute = FabriqueSockets().CreerServeurTcp();
            // In listening mode the accepted socket is already connected, so ConnexionSocket is
            // called directly for it.
            FSocketEcoute->DefinirSurConnexion([this](std::unique_ptr<ISocketTcp> socket) {
                // While a link is held, a further caller is not taken.
                if (FLien) {
                    socket->Abandonner();
                    // A refused caller is dropped, and its socket is freed later, since this runs
                    // inside the listener's event.
                    LibererPlusTard(std::move(socket));
                    return;
                }
                NouveauLien(std::move(socket));
                ConnexionSocket(*FLien);
            });
            // Activation counts only if listening succeeded.
            if (FSocketEcoute->Ecouter(AdresseSocket(0, port))) actif = TCommunicationTcp::ActiverCommunication();
        }
    } catch (const Exception& e) {
        // An exception here, such as an unreadable port from ConvertirPortOuLever, leaves the
        // transport inactive.
        TracerReseau(QStringLiteral("TCommunicationTcpClient(%x).ActiverCommunication : %s"), {IdTrace(), e.Message()}, 1);
        actif = false;
    }
    if (!actif) {
        // On failure everything built above is undone: the link, the listener and the sockets
        // flag.
        OublierLien();
        FSocketEcoute.reset();
        SocketsCrees = false;
    }
    TracerReseau(QStringLiteral("TCommunicationTcpClient(%x).ActiverCommunication () <---"), {IdTrace()}, 1);
    return actif;
}

bool TCommunicationTcpClient::DesactiverCommunication(TypeModeDeconnexionApplicatif mode) {
    TracerReseau(QStringLiteral("TCommunicationTcpClient(%x).DesactiverCommunication () --->"), {IdTrace()}, 1);
    // The base is deactivated first. OublierLien then still writes out what is queued. The
    // client's exclusive states are then cleared through the usual steps, so their events fire.
    // The server's mirrored states are reset directly, without events.
    TCommunicationTcp::DesactiverCommunication(mode);
    OublierLien();
    FConnecte = false;
    SocketsCrees = false;
    ModifierVerrouModeExclusif(false, GP_Client, 0);
    ModifierModeExclusif(false, GP_Client, 0);
    FSocketEcoute.reset();
    InitialiserInfosFluxDonnees(InfosFluxDonnees);
    // Ends a synchronous wait under way with no reply, so EnvoyerOrdreSynchrone returns false.
    TerminerAttente(false);
    ModeExclusifServeur = false;
    VerrouModeExclusifServeur = false;
    FIdentConnexionPropre = 0;
    TracerReseau(QStringLiteral("TCommunicationTcpClient(%x).DesactiverCommunication () <---"), {IdTrace()}, 1);
    return true;
}

// ---- The link

bool TCommunicationTcpClient::ActualiserContexte(TypeContexteReception& contexte) {
    // One link, the server's: it may send anything from the start.
    if (!FLien || FLien->Cle != contexte.Cle) return false;
    // A context for a replaced or forgotten link has already returned false. The address is left
    // zeroed once the socket is gone. Ident 0 marks the server's own link.
    contexte.AdresseDistant = FLien->Socket ? FLien->Socket->AdresseDistante() : sockaddr_in{};
    contexte.IdentConnexion = 0;
    contexte.Reception = InfosFluxDonnees.Format[TypeInfosFluxDonnees::kReception];
    contexte.TailleMaxCorps = kTailleMaxTrame;
    return true;
}

void TCommunicationTcpClient::EnvoyerTrameTransport(const TypeInfosEchange& destination, QByteArrayView trame) {
    // Broadcast destinations have no meaning with a single link and are dropped here. The
    // encrypted frame keeps its turn behind streamed frames (TourFlux).
    if (destination.Genre != GE_Unique || !FLien) return;
    EnvoyerSurSocket(*FLien, Codec().ChiffrerTrame(trame, InfosFluxDonnees.Format[TypeInfosFluxDonnees::kEmission]),
                     TourFlux(destination));
}

void TCommunicationTcpClient::EnvoyerOrdreReseauEnFlux(const TypeInfosEchange& destination,
                                                       std::unique_ptr<TTranscodeurFlux> transcodeur,
                                                       std::function<void(const QString&)> echec) {
    // The head is built here and the body is finished on the codec pool by EnvoyerEnFlux. With no
    // link, or a destination that is not unique, this returns at once without sending.
    if (destination.Genre != GE_Unique || !FLien) return;
    TracerEnvoi(destination, CM_ENVOYER_OrdreReseau);
    TypeEnteteMessage entete;
    entete.OrdreID = CM_ENVOYER_OrdreReseau;
    entete.Destination = destination;
    EnvoyerEnFlux(FLien->Cle, InfosFluxDonnees.Format[TypeInfosFluxDonnees::kEmission], entete, std::move(transcodeur),
                  std::move(echec));
}

void TCommunicationTcpClient::CouperConnexion(TConnexionTcp& connexion, TypeModeDeconnexionApplicatif cause) {
    // Marks the link cut, then deactivates the whole transport, since this link is the client's
    // only one.
    connexion.Coupee = true;
    // Forced: the owner cannot keep a link whose stream may hold a cut frame.
    Desactiver(cause, true);
}

void TCommunicationTcpClient::EnvoyerKeepAlive() { EnvoyerOrdre(DestinationParDefaut(), CM_KEEP_ALIVE); }

void TCommunicationTcpClient::SignalerErreurSocket(TConnexionTcp& connexion, TypeErreurSocket type, qint32) {
    // Every error is traced. A disconnection shows nothing more, since DeconnexionSocket handles
    // it.
    TracerReseau(QStringLiteral("TCommunicationTcpClient(%x) : %s"), {IdTrace(), TexteErreur(type)}, 2);
    if (type == TypeErreurSocket::Deconnexion) return;
    // One message at a time: errors in a row do not pile boxes up.
    const Ref<IServicesInterfaceUtilisateur> ui = GetServicesInterfaceUtilisateur();
    // While a message box is already open, a further error is only traced.
    if (ui->MessageEnCours()) return;
    // The remote address is shown while the socket is connected; otherwise the configured server
    // address is shown.
    const QString distant = connexion.Socket && connexion.Socket->EstConnecte()
                                ? TexteAdresse(connexion.Socket->AdresseDistante())
                                : AdresseServeur;
    ui->AfficherMessageAvecDelai(Format(Type_CommIp_RS_ErreurReseauFormat.Texte(), {TexteErreur(type), distant}) +
                                     u'\n' + Type_CommIp_RS_VerifierParametresCommunication.Texte(),
                                 QString(), 5000, BM_Information, kBoutonFermer, true);
}

void TCommunicationTcpClient::ConnexionSocket(TConnexionTcp&) {
    TracerReseau(QStringLiteral("TCommunicationTcpClient.ConnexionSocket() --->"), {}, 2);
    // Clears the last error and marks the link connected. It tells the owner, with the own ident
    // (0 before the server assigns one), then starts the keep-alive.
    EffacerCodeErreur();
    FConnecte = true;
    if (SurConnexion) SurConnexion(*this, FIdentConnexionPropre, 0);
    RelancerKeepAlive();
    TracerReseau(QStringLiteral("TCommunicationTcpClient.ConnexionSocket() <---"), {}, 2);
}

void TCommunicationTcpClient::DeconnexionSocket(TConnexionTcp&) {
    TracerReseau(QStringLiteral("TCommunicationTcpClient.DeconnexionSocket() --->"), {}, 2);
    FConnecte = false;
    // The ident is kept before Desactiver, which resets FIdentConnexionPropre to 0, so the owner
    // learns which connection ended.
    const qint32 ident = FIdentConnexionPropre;
    if (EstActif()) Desactiver(MDA_Aucun, true);
    if (SurDeconnexion) SurDeconnexion(*this, ident, 0);
    TracerReseau(QStringLiteral("TCommunicationTcpClient.DeconnexionSocket() <---"), {}, 2);
}

// ---- Handlers

bool TCommunicationTcpClient::TraiterIdentConnexion(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                                    QByteArrayView corps) {
    const TypeCorpsEnvoyerIdentConnexion ident = TypeCorpsEnvoyerIdentConnexion::Lire(corps);
    // A requester of 0 means the answer is for this transport itself. When the same ident is
    // attributed again, the answer is dropped. Otherwise the own ident is taken from the
    // exchange's header.
    if (ident.IdentDemandeur == 0) {
        if (ident.IdentAttribue == FIdentConnexionPropre) return true;  // a repeated answer
        FIdentConnexionPropre = infos.IdentConnexion;
    }
    if (SurIdentConnexionRecue) SurIdentConnexionRecue(ident.IdentDemandeur, ident.IdentAttribue);
    // The ident 0 for a child: refused, no connection is ready.
    if (SurIdentConnexion && (ident.IdentDemandeur == 0 || ident.IdentAttribue != 0))
        SurIdentConnexion(*this, ident.IdentDemandeur, ident.IdentAttribue);
    // Once its own ident is known, the client sends its host information to the server.
    if (ident.IdentDemandeur == 0) EnvoyerHostClient(DestinationUnique(0));
    return true;
}

bool TCommunicationTcpClient::TraiterRequete(const TypeContexteReception&, const TypeInfosEchange&, quint32 ordreId,
                                             QByteArrayView) {
    // One handler serves both brackets: CM_DEBUT_REQUETE raises SurDebutRequete, and any other
    // order raises SurFinRequete.
    const TSurRequete& evenement = ordreId == CM_DEBUT_REQUETE ? SurDebutRequete : SurFinRequete;
    if (evenement) evenement(*this);
    return true;
}

bool TCommunicationTcpClient::TraiterReponseOrdreUtil(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                                      QByteArrayView corps) {
    const TypeCorpsRepondreOrdreUtil reponse = TypeCorpsRepondreOrdreUtil::Lire(corps);
    // The code and value are kept only for a reply to this transport or to the request being
    // waited on. Either way, PrendreReponse ends a matching wait.
    if (PrendreReponse(infos.IdentConnexion, CM_REPONDRE_ORDRE_UTIL)) {
        CodeReponseOrdreUtil = reponse.Code;
        ValeurReponseOrdreUtil = reponse.Valeur;
    }
    // Every answer goes on to the owner, which passes a child's down.
    if (SurReponseOrdreUtil) SurReponseOrdreUtil(infos.IdentConnexion, reponse.Code, reponse.Valeur);
    return true;
}

bool TCommunicationTcpClient::TraiterReponseTraitementLong(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                                           QByteArrayView corps) {
    const quint8 accorde = TypeCorpsRepondreTraitementLong::Lire(corps).Accorde;
    // The grant is kept under the same rule as TraiterReponseOrdreUtil.
    if (PrendreReponse(infos.IdentConnexion, CM_REPONDRE_TRAITEMENT_LONG)) TraitementLongAccorde = accorde;
    return true;
}

bool TCommunicationTcpClient::TraiterTraitementLongModifie(const TypeContexteReception&, const TypeInfosEchange&, quint32,
                                                           QByteArrayView corps) {
    // GP_Serveur routes the change to ChangerTraitementLong, which updates TraitementLongServeur
    // and not the client's own state.
    ModifierTraitementLong(TypeEtatTraitementLong::Lire(corps).Active, GP_Serveur, 0);
    return true;
}

bool TCommunicationTcpClient::TraiterHostRecu(const TypeContexteReception& contexte, const TypeInfosEchange& infos, quint32,
                                              QByteArrayView corps) {
    // A false answer from SignalerHostServeurRecu stops the processing pass.
    return SignalerHostServeurRecu(infos.IdentConnexion, contexte.AdresseDistant, ConvertirHostServeur(corps));
}

bool TCommunicationTcpClient::TraiterDemandeHost(const TypeContexteReception&, const TypeInfosEchange&, quint32,
                                                 QByteArrayView) {
    // The server asked for the host information, so it is answered on the server's link (ident 0).
    EnvoyerHostClient(DestinationUnique(0));
    return true;
}

// ---- Handshake

void TCommunicationTcpClient::EnvoyerIdentification(qint32 ident, quint8 mode, const TypeLoginCrypte& login,
                                                    const TypeLoginCrypte& loginEtendu) {
    // 16 distinct positions among 32, each with random upper bits.
    QList<quint8> libres;
    // Draws 16 distinct positions without repeats: each draw removes its position from libres.
    // Hence k = tirage % (32 - i) stays within the list left; for example, i = 0 picks among 32
    // and i = 15 among 17.
    for (quint8 position = 0; position < 32; ++position) libres.append(position);
    for (int i = 0; i < 16; ++i) {
        quint32 tirage = 0;
        SourceAleatoire().Remplir(&tirage, sizeof tirage);
        const qsizetype k = qsizetype(tirage % quint32(32 - i));
        // A position fits in the low 5 bits; the upper 3 bits are random, and DisperserOctets
        // masks them off with 0x1F.
        FPositionsIdentification[size_t(i)] = quint8(libres.takeAt(k) + (OctetAleatoire() & 0xE0));
    }
    TypeCorpsDemanderIdentification corps;
    corps.ModeLogin = mode;
    // The positions travel encrypted under the login keys; the server needs them to build the
    // block it expects back.
    corps.Enveloppe = TChiffreurClientServeur(login, loginEtendu)
                          .Chiffrer(QByteArrayView(FPositionsIdentification.data(), FPositionsIdentification.size()));
    EnvoyerOrdre(DestinationUnique(ident), CM_DEMANDER_IDENTIFICATION, corps.Ecrire());
}

void TCommunicationTcpClient::EnvoyerIdentificationBrute(qint32 ident, QByteArrayView corps) {
    EnvoyerOrdre(DestinationUnique(ident), CM_DEMANDER_IDENTIFICATION, corps);
}

void TCommunicationTcpClient::EnvoyerAuthentification(qint32 ident, const std::array<quint8, 32>& blocDisperse,
                                                      const TypeLoginCrypte& login,
                                                      const TypeMotDePasseCrypte& motDePasse,
                                                      const TypeLoginCrypte& loginEtendu,
                                                      const TypeMotDePasseCrypte& motDePasseEtendu) {
    // A fresh random value follows the 32 dispersed bytes. The whole is encrypted under the login
    // and password keys, standard and extended.
    SourceAleatoire().Remplir(FAleaAuthentification.data(), qsizetype(FAleaAuthentification.size()));
    QByteArray clair(reinterpret_cast<const char*>(blocDisperse.data()), qsizetype(blocDisperse.size()));
    clair.append(reinterpret_cast<const char*>(FAleaAuthentification.data()), qsizetype(FAleaAuthentification.size()));
    TypeCorpsDemanderAuthentification corps;
    corps.Enveloppe = TChiffreurClientServeur(login, motDePasse, loginEtendu, motDePasseEtendu).Chiffrer(clair);
    EnvoyerOrdre(DestinationUnique(ident), CM_DEMANDER_AUTHENTIFICATION, corps.Ecrire());
}

void TCommunicationTcpClient::EnvoyerAuthentificationBrute(qint32 ident, QByteArrayView corps) {
    EnvoyerOrdre(DestinationUnique(ident), CM_DEMANDER_AUTHENTIFICATION, corps);
}

void TCommunicationTcpClient::EnvoyerDemandeLogin(quint32 identProfilServeur, qint32 ident,
                                                  TypeStatutConnection statut) {
    TypeCorpsDemanderLogin corps;
    corps.IdentProfilServeur = identProfilServeur;
    corps.Statut = statut;
    EnvoyerOrdre(DestinationUnique(ident), CM_DEMANDER_LOGIN, corps.Ecrire());
}

void TCommunicationTcpClient::EnvoyerAnnulationLogin(qint32 ident) {
    EnvoyerOrdre(DestinationUnique(ident), CM_ANNULER_LOGIN);
    // Cancelling the login clears both exclusive flags directly, without the change events.
    ModeExclusif = false;
    ModeExclusifServeur = false;
}

void TCommunicationTcpClient::EnvoyerDemandeIdentConnexion(qint32 identExterieur,
                                                           const sockaddr_in& adresseExterieure) {
    // Asks the server for an ident on behalf of an outside client, and gives that client's
    // address.
    TypeCorpsDemanderIdentConnexion corps;
    corps.IdentClient = identExterieur;
    corps.AvecAdresse = true;
    corps.Adresse = TypeAdresseSocket::Depuis(adresseExterieure);
    EnvoyerOrdre(DestinationUnique(0), CM_DEMANDER_IDENT_CONNEXION, corps.Ecrire());
}

std::array<quint8, 32> TCommunicationTcpClient::DisperserOctets(const std::array<quint8, 16>& defi) const {
    // Starts from random filler, then puts the 16 challenge bytes at the positions drawn by the
    // last EnvoyerIdentification.
    std::array<quint8, 32> bloc{};
    SourceAleatoire().Remplir(bloc.data(), qsizetype(bloc.size()));
    for (size_t i = 0; i < 16; ++i) bloc[FPositionsIdentification[i] & 0x1F] = defi[i];
    return bloc;
}

// ---- Exclusive mode

void TCommunicationTcpClient::EnvoyerDemandeModeExclusif(const TypeInfosEchange& destination, quint8 valeur) {
    TypeCorpsValeurModeExclusif corps;
    corps.Valeur = valeur;
    EnvoyerOrdre(destination, CM_DEMANDER_MODE_EXCLUSIF, corps.Ecrire());
}

bool TCommunicationTcpClient::EnvoyerQuitterModeExclusif(const TypeInfosEchange& destination, quint8 valeur,
                                                         quint8 secondeValeur, bool synchrone) {
    TypeCorpsQuitterModeExclusif corps;
    corps.Valeur = valeur;
    corps.SecondeValeur = secondeValeur;
    // A synchronous send returns whether the reply came in time; an asynchronous one always
    // returns true.
    if (synchrone) return EnvoyerOrdreSynchrone(destination, CM_QUITTER_MODE_EXCLUSIF, corps.Ecrire());
    EnvoyerOrdre(destination, CM_QUITTER_MODE_EXCLUSIF, corps.Ecrire());
    return true;
}

// On a client the client-side steps change its own states, and the server-side steps change the
// ModeExclusifServeur and VerrouModeExclusifServeur mirrors. These report a change only when the
// value differs.
bool TCommunicationTcpClient::ChangerModeExclusifClient(bool valeur, qint32) { return ChangerEtat(ModeExclusif, valeur); }

bool TCommunicationTcpClient::ChangerModeExclusif(bool valeur) { return ChangerEtat(ModeExclusifServeur, valeur); }

bool TCommunicationTcpClient::ChangerVerrouModeExclusifClients(bool valeur, qint32) {
    return ChangerEtat(VerrouModeExclusif, valeur);
}

bool TCommunicationTcpClient::ChangerVerrouModeExclusif(bool valeur) { return ChangerEtat(VerrouModeExclusifServeur, valeur); }

bool TCommunicationTcpClient::ChangerTraitementLongClient(bool valeur, qint32) {
    // Unlike the mode and lock steps, this returns true even when the value is unchanged.
    TraitementLong = valeur;
    return true;
}

bool TCommunicationTcpClient::ChangerTraitementLong(bool valeur) {
    TraitementLongServeur = valeur;
    return true;
}

// ---- Request brackets

void TCommunicationTcpClient::DebutRequeteTransport() {
    // FDebutRequete is raised before the owner's start handler runs, and lowered only after the
    // end handler.
    FDebutRequete = true;
    if (SurDebutRequeteLocale) SurDebutRequeteLocale(*this);
}

void TCommunicationTcpClient::FinRequeteTransport(QByteArrayView octets) {
    if (SurFinRequeteLocale) SurFinRequeteLocale(octets);
    FDebutRequete = false;
}

// ---- Synchronous sending

void TCommunicationTcpClient::TerminerAttente(bool reponse) {
    // The first ending wins: later calls leave FReponseRecue alone until a new wait clears
    // FAttenteTerminee.
    if (FAttenteTerminee) return;
    FReponseRecue = reponse;
    FAttenteTerminee = true;
}

bool TCommunicationTcpClient::PrendreReponse(qint32 ident, quint32 ordreReponse) {
    const bool propre = ident == FIdentConnexionPropre;
    // A reply ends the wait only if a wait is under way and it comes from the awaited ident. It
    // must also be of the matching kind: a long-processing reply only for
    // CM_ENVOYER_TRAITEMENT_LONG, any other reply only for another order. For example, while ident
    // 5's long-processing request is awaited, a CM_REPONDRE_ORDRE_UTIL from 5 is not taken.
    const bool attendue = !FAttenteTerminee && ident == FRequeteAttendue.Ident &&
                          (ordreReponse == CM_REPONDRE_TRAITEMENT_LONG) ==
                              (FRequeteAttendue.OrdreId == CM_ENVOYER_TRAITEMENT_LONG);
    if (attendue) TerminerAttente(true);
    // A reply to the own ident is taken even when nothing waits for it.
    return attendue || propre;
}

bool TCommunicationTcpClient::EnvoyerOrdreSynchrone(const TypeInfosEchange& destination, quint32 ordreId,
                                                    QByteArrayView corps, qint64 delaiMs) {
    const qint64 delai = delaiMs > 0 ? delaiMs : kDelaiAttenteMax;
    // A handler may send synchronously while an outer wait is under way. This first waits up to
    // kDelaiAttenteMax for that outer wait to end; if it does not, this returns false without
    // sending.
    if (!FAttenteTerminee && !Minuteurs().AttendreQue([this] { return FAttenteTerminee; }, kDelaiAttenteMax))
        return false;
    // The outer wait's result is kept and restored at the end, so the outer caller still sees its
    // own reply.
    const bool reponseGardee = FReponseRecue;
    FReponseRecue = false;
    FAttenteTerminee = false;
    FRequeteAttendue = {destination.IdentConnexion, ordreId};
    EnvoyerOrdre(destination, ordreId, corps);
    // The event loop runs meanwhile; FReponseRecue, not this call's result, tells whether the
    // reply came.
    Minuteurs().AttendreQue([this] { return FAttenteTerminee; }, delai);
    // Forced true so that a reply arriving late is not taken as awaited.
    FAttenteTerminee = true;
    const bool reponse = FReponseRecue;
    FReponseRecue = reponseGardee;
    return reponse;
}
