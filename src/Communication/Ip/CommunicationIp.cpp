/*
 * Implements the transport base shared by the TCP and UDP transports. The constructor registers
 * the host and disconnection handlers. Every handler registered through EnregistrerOrdre is
 * wrapped in a filter record, so the codec calls the static Filtrer, which runs AdmettreMessage
 * and AvantTraiterOrdre before the handler itself. Activer and Desactiver first ask the owner's
 * request callbacks, then call the overridable ActiverCommunication or DesactiverCommunication,
 * then raise the notification callback, all inside indented trace lines. The senders build bodies
 * for the codec's EnvoyerOrdre, and the codec reports back through the IHoteCodec overrides at the
 * end.
 */
#include "Communication/Ip/CommunicationIp.h"

#include "Communication/Adresses/AdresseIP.h"
#include "Communication/Ip/TraceReseau.h"
#include "Communication/Messages/CorpsDeconnexion.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/ControleAcces/BlackListageClientServeur.h"
#include "Objets/Outils/RechercheReseau.h"

// s_addr is already in network order and is handed unchanged to TIPAddress, whose text form is
// returned.
QString TexteAdresse(const sockaddr_in& adresse) { return TIPAddress(qint32(adresse.sin_addr.s_addr)).ToString(); }

TCommunicationIp::TCommunicationIp(TypeDefinitionProtocole protocole, const TServicesTransport& services)
    : FProtocole(protocole), FServices(services), FCodec(*this) {
    // Registered through EnregistrerOrdre rather than on the codec, so these handlers also pass
    // AdmettreMessage; the returned flags are not checked.
    EnregistrerOrdre(CM_DEMANDER_HOST, TypeTraitementOrdre::De<&TCommunicationIp::TraiterDemandeHost>(this));
    EnregistrerOrdre(CM_ENVOYER_HOST, TypeTraitementOrdre::De<&TCommunicationIp::TraiterHostRecu>(this));
    EnregistrerOrdre(CM_DECONNEXION, TypeTraitementOrdre::De<&TCommunicationIp::TraiterDeconnexion>(this));
}

TCommunicationIp::~TCommunicationIp() = default;

bool TCommunicationIp::EnregistrerOrdre(quint32 ordreId, TypeTraitementOrdre traitement) {
    // The filter is stored before the codec sees it: a deque keeps the addresses of existing
    // elements on push_back and pop_back, so the pointer handed to the codec stays valid while
    // later orders are added.
    FFiltres.push_back({this, traitement});
    if (FCodec.EnregistrerOrdre(ordreId, TypeTraitementOrdre{&FFiltres.back(), &TCommunicationIp::Filtrer})) return true;
    // When the codec refuses the order, the record is removed so that no filter is left that
    // nothing points to.
    FFiltres.pop_back();
    return false;
}

bool TCommunicationIp::Filtrer(void* filtre, const TypeContexteReception& contexte, const TypeInfosEchange& infos,
                               quint32 ordreId, QByteArrayView corps) {
    const TFiltre& f = *static_cast<const TFiltre*>(filtre);
    // A copy, so that AdmettreMessage can change the ident without touching the caller's infos; if
    // it rewrites IdentConnexion from 5 to 12, both AvantTraiterOrdre and the handler see 12.
    TypeInfosEchange admis = infos;
    // A refused message counts as handled (true) and is dropped without reaching the handler.
    if (!f.Transport->AdmettreMessage(contexte, admis)) return true;
    f.Transport->AvantTraiterOrdre(contexte, admis, ordreId);
    return f.Traitement ? f.Traitement(contexte, admis, ordreId, corps) : false;
}

QString TCommunicationIp::NomProtocole() const {
    switch (FProtocole) {
    case UDP:
        return QStringLiteral("UDP");
    case TCP:
        return QStringLiteral("TCP");
    }
    // Reached for any protocol value other than UDP or TCP.
    return QStringLiteral("???");
}

// ---- Activation

bool TCommunicationIp::Activer(bool force) {
    // Already active returns false, so the result reports only a transition.
    if (FActif) return false;
    TracerReseau(QStringLiteral("TCommunicationIp(%x %s).Activer () --->"), {IdTrace(), NomProtocole()}, 1);
    IndenterTraceReseau();
    // force skips the owner's veto, and an unassigned request callback allows activation; FActif
    // takes ActiverCommunication's result.
    if (force || !SurRequeteActivation || SurRequeteActivation(*this)) FActif = ActiverCommunication();
    if (FActif && SurActivation) SurActivation(*this);
    DesindenterTraceReseau();
    TracerReseau(QStringLiteral("TCommunicationIp(%x %s).Activer () <---"), {IdTrace(), NomProtocole()}, 1);
    return FActif;
}

bool TCommunicationIp::Desactiver(TypeModeDeconnexionApplicatif mode, bool force) {
    // Already inactive returns false, mirroring Activer.
    if (!FActif) return false;
    TracerReseau(QStringLiteral("TCommunicationIp(%x %s).Desactiver () --->"), {IdTrace(), NomProtocole()}, 1);
    IndenterTraceReseau();
    // DesactiverCommunication returns true when the transport is now inactive, hence the negation;
    // after a veto FActif stays true and false is returned.
    if (force || !SurRequeteDesactivation || SurRequeteDesactivation(*this)) FActif = !DesactiverCommunication(mode);
    if (!FActif && SurDesactivation) SurDesactivation(*this);
    DesindenterTraceReseau();
    TracerReseau(QStringLiteral("TCommunicationIp(%x %s).Desactiver () <---"), {IdTrace(), NomProtocole()}, 1);
    return !FActif;
}

bool TCommunicationIp::ActiverCommunication() {
    FActif = true;
    TracerReseau(QStringLiteral("TCommunicationIp(%x %s).ActiverCommunication () !"), {IdTrace(), NomProtocole()}, 1);
    return true;
}

bool TCommunicationIp::DesactiverCommunication(TypeModeDeconnexionApplicatif mode) {
    // With any mode other than MDA_Aucun, a CM_DECONNEXION carrying that cause and a default date
    // goes to DestinationParDefaut while the transport is still marked active.
    if (mode != MDA_Aucun) EnvoyerDeconnexion(DestinationParDefaut(), mode, TDateTime());
    FActif = false;
    TracerReseau(QStringLiteral("TCommunicationIp(%x %s).DesactiverCommunication () !"), {IdTrace(), NomProtocole()},
                 1);
    return true;
}

// ---- Senders

void TCommunicationIp::EnvoyerOrdreReseau(const TypeCorpsEnvoyerOrdreReseau& requete) {
    TracerReseau(QStringLiteral("TCommunicationIp(%x, %s/#%d).EnvoyerOrdreReseau (OrdreReseau : %s)"),
                 {IdTrace(), NomProtocole(), requete.Destination.IdentConnexion, requete.NomClasse}, 3);
    EnvoyerOrdre(requete.Destination, CM_ENVOYER_OrdreReseau, requete.Ecrire());
}

void TCommunicationIp::RepondreOrdreReseau(const TypeInfosEchange& destination, const QString& nomClasse,
                                           QByteArrayView ordre) {
    TracerReseau(QStringLiteral("TCommunicationIp(%x, %s/#%d).RepondreOrdreReseau (OrdreReseau : %s)"),
                 {IdTrace(), NomProtocole(), destination.IdentConnexion, nomClasse}, 3);
    TypeCorpsRepondreOrdreReseau corps;
    corps.NomClasse = nomClasse;
    corps.Ordre = ordre;
    EnvoyerOrdre(destination, CM_REPONDRE_OrdreReseau, corps.Ecrire());
    // The subclass hook runs only after the reply has been handed to the codec.
    OrdreReseauRepondu(destination);
}

void TCommunicationIp::EnvoyerDeconnexion(const TypeInfosEchange& destination, TypeModeDeconnexionApplicatif cause,
                                          TDateTime date) {
    TypeCorpsDeconnexion corps;
    corps.Cause = cause;
    corps.FinBlacklistage = date;
    EnvoyerOrdre(destination, CM_DECONNEXION, corps.Ecrire());
}

void TCommunicationIp::DemanderHost(const TypeInfosEchange& destination) { EnvoyerOrdre(destination, CM_DEMANDER_HOST); }

void TCommunicationIp::EnvoyerHostClient(const TypeInfosEchange& destination) {
    TypeEnvoiHostClient host;
    // Without a callback the record is sent as default-constructed.
    if (SurRemplirHostClient) SurRemplirHostClient(*this, destination.IdentConnexion, host);
    EnvoyerOrdre(destination, CM_ENVOYER_HOST, CorpsEnvoyerHost::EcrireClient(host));
}

TypeEnvoiHostServeur TCommunicationIp::HostServeur(qint32 ident) {
    TypeEnvoiHostServeur host;
    if (SurRemplirHostServeur) SurRemplirHostServeur(*this, ident, host);
    // Set after the owner's callback, so the local machine name always replaces any Host the
    // callback filled; a 40-character name keeps its first 31.
    host.Host = TypeChaineCourte31Ansi(NomMachineLocale().left(31));
    return host;
}

void TCommunicationIp::EnvoyerHostServeur(const TypeInfosEchange& destination) {
    EnvoyerOrdre(destination, CM_ENVOYER_HOST, CorpsEnvoyerHost::EcrireServeur(HostServeur(destination.IdentConnexion)));
}

void TCommunicationIp::SignalerHostClientRecu(qint32 ident, const TypeEnvoiHostClient& host) {
    if (SurReceptionHostClient) SurReceptionHostClient(*this, ident, host);
}

bool TCommunicationIp::SignalerHostServeurRecu(qint32 ident, const sockaddr_in& distant,
                                               const TypeEnvoiHostServeur& host) {
    // Accepted when no callback is assigned; otherwise the callback's answer decides.
    return !SurReceptionHostServeur || SurReceptionHostServeur(*this, ident, distant, host);
}

bool TCommunicationIp::AutoriserAdresse(const sockaddr_in& adresse) {
    return !SurDemandeCreationClient || SurDemandeCreationClient(adresse);
}

void TCommunicationIp::SignalerClientDeconnecte(qint32 ident, qint32 identServeur) {
    if (SurClientDeconnecte) SurClientDeconnecte(ident, identServeur);
}

void TCommunicationIp::SignalerEvenementSecurite(const QString& evenement, const sockaddr_in& distant,
                                                 const QString& machine, const QString& raison) {
    // The peer is named by its dotted address text.
    if (BlackListage) BlackListage->EnregistrerResultatEvenement(evenement, TexteAdresse(distant), machine, true, raison);
}

// ---- What the codec asks

void TCommunicationIp::SignalerEchangeMalforme(const TypeContexteReception& contexte, const QString& raison) {
    // The frame tool gets a null message with the reason, then the trace at level 2, then the
    // black-listing event.
    if (SurTrame) SurTrame(*this, contexte, nullptr, raison);
    TracerReseau(QStringLiteral("TCommunicationIp(%x, %s/#%d) : %s"),
                 {IdTrace(), NomProtocole(), contexte.IdentConnexion, raison}, 2);
    SignalerEvenementSecurite(CommunicationIp_RS_EvenementEchangeDonnees.Texte(), contexte.AdresseDistant,
                              contexte.IdentifiantMachine, raison);
}

void TCommunicationIp::TracerEnvoi(const TypeInfosEchange& destination, quint32 ordreId) {
    // Checked first so that the NomOrdre lookup and formatting are skipped when level 3 is off.
    if (!TraceReseauActive(3)) return;
    TracerReseau(QStringLiteral("TCommunicationIp(%x, %s/#%d).EnvoyerOrdre (Ordre : %s)"),
                 {IdTrace(), NomProtocole(), destination.IdentConnexion, NomOrdre(ordreId)}, 3);
}

void TCommunicationIp::TracerTraitement(const TypeContexteReception& contexte, const TypeMessageRecu& message) {
    // SurTrame is called with an empty reason whatever the trace level.
    if (SurTrame) SurTrame(*this, contexte, &message, QString());
    if (!TraceReseauActive(4)) return;
    TracerReseau(QStringLiteral("TCommunicationIp(%x, %s/#%d).TraiterOrdreReseau (Ordre : %s(%x)) !"),
                 {IdTrace(), NomProtocole(), message.InfosEchange.IdentConnexion, NomOrdre(message.OrdreId),
                  message.OrdreId},
                 4);
}
