// The messages a TCP server handles and answers: host records, child
// connections, long processing, and the answers it sends or passes down.

#include "Communication/Adresses/AdresseIP.h"
#include "Communication/Ip/TraceReseau.h"
#include "Communication/Messages/CorpsIdentConnexion.h"
#include "Communication/Messages/CorpsIdentification.h"
#include "Communication/Messages/CorpsLogin.h"
#include "Communication/Messages/CorpsModeExclusif.h"
#include "Communication/Messages/CorpsTraitementLong.h"
#include "Communication/ControleAcces/BlackListageClientServeur.h"
#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Communication/Tcp/CommunicationTcpServeur.h"
#include "Objets/Outils/Codage.h"
#include "Objets/Services/JournauxEvenements.h"

// Each kind of process has its own allow list. Any kind other than the five listed, GP_Inconnu
// included, is refused. Example: GP_Client is checked with EstUneIPClientAutorise.
bool TCommunicationTcpServeur::AutoriserIpParGenreProcess(quint8 genre, const QString& adresse) {
    switch (genre) {
    case GP_Serveur:
        return BlackListage->EstUneIPServeurAutorise(adresse);
    case GP_Client:
        return BlackListage->EstUneIPClientAutorise(adresse);
    case GP_ServeurHttp:
        return BlackListage->EstUneIPServeurHttpAutorise(adresse);
    case GP_Razide:
        return BlackListage->EstUneIPRazideAutorise(adresse);
    case GP_ServiceWeb:
        return BlackListage->EstUneIPServiceWebAutorise(adresse);
    default:
        return false;
    }
}

// A body not of client size, or a connection without a record, is ignored and true is returned.
// Only a root whose address is refused for the kind it claims is disconnected, and that case alone
// returns false. Otherwise the kind, host and version are stored, and the server record is sent
// back.
bool TCommunicationTcpServeur::TraiterHostRecu(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                               QByteArrayView corps) {
    if (!CorpsEnvoyerHost::EstFormeClient(corps.size())) return true;
    quint32 numero = 0;
    TypeClientIP client;
    if (!LireClient(infos.IdentConnexion, numero, client)) return true;
    const TypeEnvoiHostClient host = CorpsEnvoyerHost::LireClient(corps);
    const QString nom = host.Host.ToString();
    // Children were admitted through their intermediary: their kind is not checked.
    if (client.EstRacine()) {
        const sockaddr_in adresse = client.Adresse.EnSockAddrIn();
        SignalerEvenementSecurite(QStringLiteral("IdentificationMachine"), adresse, nom,
                                  QStringLiteral("Identification machine"));
        if (!AutoriserIpParGenreProcess(host.Genre, TexteAdresse(adresse))) {
            DeconnecterClientParIdent(client.IdentConnexion, MDA_AdresseIpInterditeACeTypeDeClient, TDateTime());
            return false;
        }
    }
    // A kind this system does not know is kept as unknown.
    client.GenreClient = host.Genre <= GP_ServiceWeb ? TypeGenreProcess(host.Genre) : GP_Inconnu;
    client.Host = nom;
    client.Version = host.Version.Valeur();
    EcrireClient(numero, client, false);
    SignalerHostClientRecu(client.IdentConnexion, host);
    // Answered on the ident it came under, a child's included: an
    // intermediary passes the server's record on to its client.
    const TypeInfosEchange destination = DestinationUnique(client.IdentConnexion);
    // A body exactly the size of TypeEnvoiHostClient gets the current server record; any other
    // client-form size gets the record written by EcrireServeurAncien.
    if (corps.size() == sizeof(TypeEnvoiHostClient))
        EnvoyerHostServeur(destination);
    else
        EnvoyerOrdre(destination, CM_ENVOYER_HOST, CorpsEnvoyerHost::EcrireServeurAncien(HostServeur(client.IdentConnexion)));
    return true;
}

// Answers without looking up the sender's record.
bool TCommunicationTcpServeur::TraiterDemandeHost(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                                  QByteArrayView) {
    EnvoyerHostServeur(DestinationUnique(infos.IdentConnexion));
    return true;
}

// Four outcomes. A sender that is not a logged-in direct intermediary is reported with no reply.
// When a limit is reached, the event is logged and ident 0 is sent. A refused child gets ident 0
// as well. Otherwise a ready record is created under FProchainIdent, inheriting the intermediary's
// server profile when it has one. Returns true in every case.
bool TCommunicationTcpServeur::TraiterDemandeIdentConnexion(const TypeContexteReception& contexte,
                                                            const TypeInfosEchange& infos, quint32, QByteArrayView corps) {
    TracerReseau(QStringLiteral("TCommunicationTcpServeur.TraiterDemandeIdentConnexion () --->"), {}, 2);
    const TypeCorpsDemanderIdentConnexion demande = TypeCorpsDemanderIdentConnexion::Lire(corps);
    quint32 numeroParent = 0;
    TypeClientIP parent;
    // Only a logged-in intermediary connected directly may announce clients,
    // and only so many.
    const bool intermediaire = LireClient(infos.IdentConnexion, numeroParent, parent) && EstIntermediaire(parent);
    if (!intermediaire) {
        SignalerEchangeMalforme(contexte, Format(CommunicationTcpServeur_RS_DemandeIdentRefusee_D.Texte(),
                                                 {infos.IdentConnexion}));
    } else if (const bool propres = FClients->NombreEnfants(parent.IdentConnexion) >= EnfantsMax;
               propres || FEnfants >= EnfantsIntermediairesMax) {
        const QString& genre = propres ? CommunicationTcpServeur_RS_TropDEnfants_DD.Texte()
                                       : CommunicationTcpServeur_RS_TropDEnfantsIntermediaires_DD.Texte();
        JournaliserParSource(parent.Adresse.EnSockAddrIn(), genre,
                             QStringLiteral("Sécurité"), QStringLiteral("TraiterDemandeIdentConnexion"),
                             Format(genre, {parent.IdentConnexion, int(propres ? EnfantsMax : EnfantsIntermediairesMax)}));
        // Told at once, rather than left waiting for an ident that never comes.
        EnvoyerIdentConnexion(parent.IdentConnexion, demande.IdentClient, 0);
    } else if (!EnfantAutorise(parent, demande.Adresse.EnSockAddrIn())) {
        EnvoyerIdentConnexion(parent.IdentConnexion, demande.IdentClient, 0);
    } else {
        const qint32 ident = FProchainIdent;
        TypeClientIP client = NouveauClientIP(ident, parent.IdentConnexion, demande.Adresse,
                                              DateHeureLocale(Minuteurs().Horloge().Maintenant()));
        client.ConnexionPrete = true;
        if (parent.IdentProfilServeur != 0) client.IdentProfilServeur = parent.IdentProfilServeur;
        const TIPAddress ip(qint32(demande.Adresse.EnSockAddrIn().sin_addr.s_addr));
        TracerReseau(QStringLiteral("Client #%d connecté à travers un intermédiaire (adresse:%d.%d.%d.%d)"),
                     {ident, ip.Octet(1), ip.Octet(2), ip.Octet(3), ip.Octet(4)}, 2);
        // Counters and notifications advance only when Creer returns a non-zero number. On failure
        // the same ident is reused next time, and the intermediary gets no answer.
        if (FClients->Creer(client) != 0) {
            ++FProchainIdent;
            ++FEnfants;
            if (SurIdentConnexion) SurIdentConnexion(*this, demande.IdentClient, ident);
            SignalerChangementClients(client.IdentProfilServeur, GCCC_Creation, ident);
        }
    }
    TracerReseau(QStringLiteral("TCommunicationTcpServeur.TraiterDemandeIdentConnexion () <---"), {}, 2);
    return true;
}

// The black list judges the announced address together with the intermediary's address. A refusal
// is logged under the intermediary's address, with its ident and the child's address, and the exit
// date in sortie is not used here.
bool TCommunicationTcpServeur::EnfantAutorise(const TypeClientIP& parent, const sockaddr_in& annoncee) {
    TDateTime sortie;
    const QString adresse = TexteAdresse(annoncee);
    const sockaddr_in intermediaire = parent.Adresse.EnSockAddrIn();
    if (BlackListage->AutoriserEnfant(TexteAdresse(intermediaire), adresse, sortie)) return true;
    const QString& genre = CommunicationTcpServeur_RS_EnfantRefuse_DS.Texte();
    JournaliserParSource(intermediaire, genre, QStringLiteral("Sécurité"),
                         QStringLiteral("TraiterDemandeIdentConnexion"), Format(genre, {parent.IdentConnexion, adresse}));
    return false;
}

// An unknown ident, one without an ancestor, or a root itself passes. A child is checked again
// against its root's address, and on refusal the record goes to DeconnecterBlackListe with the
// date the black list gave.
bool TCommunicationTcpServeur::IdentificationAutorisee(qint32 ident) {
    const quint32 numero = FClients->NumeroDepuisIdent(ident);
    const quint32 racine = TrouverAncetre(ident);
    if (numero == 0 || racine == 0 || racine == numero) return true;
    TDateTime sortie;
    if (BlackListage->AutoriserEnfant(TexteAdresse(FClients->Donnees(racine).Adresse.EnSockAddrIn()),
                                           TexteAdresse(FClients->Donnees(numero).Adresse.EnSockAddrIn()), sortie))
        return true;
    DeconnecterBlackListe(numero, sortie);
    return false;
}

bool TCommunicationTcpServeur::TraiterDemandeTraitementLong(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                                            QByteArrayView corps) {
    const TypeEtatTraitementLong demande = TypeEtatTraitementLong::Lire(corps);
    quint32 numero = 0;
    TypeClientIP client;
    if (!LireClient(infos.IdentConnexion, numero, client)) return true;
    // Only a logged-in record may hold the server's long processing.
    quint8 reponse = 0;
    // The reply is 0 when refused: not logged in, or asking for the current state. Example:
    // TraitementLong 0, Active 1 from a logged-in client changes the state and replies 1.
    // Releasing (Active 0 while 1) is carried out but also replies 0.
    if (client.EstConnecte() && demande.Active != TraitementLong) {
        ModifierTraitementLong(demande.Active, GP_Client, infos.IdentConnexion);
        reponse = demande.Active;
    }
    EnvoyerReponseTraitementLong(DestinationUnique(infos.IdentConnexion), reponse);
    return true;
}

// ---- Senders

void TCommunicationTcpServeur::EnvoyerReponseLogin(qint32 ident, TypeStatutConnection statut,
                                                   TypeResultatReponseLogin resultat) {
    TypeCorpsRepondreLogin corps;
    corps.Statut = statut;
    corps.Resultat = resultat;
    EnvoyerOrdre(DestinationUnique(ident), CM_REPONDRE_LOGIN, corps.Ecrire());
}

// An intermediary receives the body untouched to pass on. A direct client's body is decoded, its
// login field rewritten from an empty text by CrypterChaine, then re-encoded.
void TCommunicationTcpServeur::TransmettreReponseIdentification(qint32 ident, bool intermediaire,
                                                                QByteArrayView corps) {
    if (FClients->NumeroDepuisIdent(ident) == 0) return;
    if (intermediaire) {
        EnvoyerOrdre(DestinationUnique(ident), CM_REPONDRE_IDENTIFICATION, corps);
        return;
    }
    // A client connected directly does not get its login back.
    TypeCorpsRepondreIdentification reponse = TypeCorpsRepondreIdentification::Lire(corps);
    CrypterChaine(QString(), &reponse.Entete.Login, sizeof reponse.Entete.Login);
    EnvoyerOrdre(DestinationUnique(ident), CM_REPONDRE_IDENTIFICATION, reponse.Ecrire());
}

void TCommunicationTcpServeur::TransmettreReponseAuthentification(qint32 ident, QByteArrayView corps,
                                                                  bool intermediaire) {
    // A connection gone before the answer comes gets nothing, silently.
    if (FClients->NumeroDepuisIdent(ident) == 0) return;
    if (intermediaire) {
        EnvoyerOrdre(DestinationUnique(ident), CM_REPONDRE_AUTHENTIFICATION, corps);
        return;
    }
    // A client connected directly gets a random text in place of the plain session key.
    TypeCorpsRepondreAuthentification reponse = TypeCorpsRepondreAuthentification::Lire(corps);
    reponse.Entete.CleSession.Definir(TypeChaineCourte60(TCustomCodage::GetRandomString(60, false, true, true)));
    EnvoyerOrdre(DestinationUnique(ident), CM_REPONDRE_AUTHENTIFICATION, reponse.Ecrire());
}

void TCommunicationTcpServeur::EnvoyerReponseTraitementLong(const TypeInfosEchange& destination, quint8 valeur) {
    TypeCorpsRepondreTraitementLong corps;
    corps.Accorde = valeur;
    EnvoyerOrdre(destination, CM_REPONDRE_TRAITEMENT_LONG, corps.Ecrire());
}

// The request and release answers for exclusive mode share one body type and differ only in order.
void TCommunicationTcpServeur::EnvoyerReponseDemandeModeExclusif(const TypeInfosEchange& destination, quint8 valeur) {
    TypeCorpsValeurModeExclusif corps;
    corps.Valeur = valeur;
    EnvoyerOrdre(destination, CM_REPONDRE_DEM_MODE_EXCLUSIF, corps.Ecrire());
}

void TCommunicationTcpServeur::EnvoyerReponseLiberationModeExclusif(const TypeInfosEchange& destination,
                                                                     quint8 valeur) {
    TypeCorpsValeurModeExclusif corps;
    corps.Valeur = valeur;
    EnvoyerOrdre(destination, CM_REPONDRE_LIB_MODE_EXCLUSIF, corps.Ecrire());
}
