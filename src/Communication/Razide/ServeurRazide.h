#pragma once
// The relay's server half, which outside clients reach. It decides nothing
// about logins and executes none of their orders: once paired with the
// client half (Apparier), each outside connection n gets a connection m of
// its own on the relay's link to the data server, recorded in n's row
// (IdentConnexionServeur), and the handshake, logins, orders and
// exclusive-mode requests of n go up as messages of m.
//
// Nothing of n goes up before m is known: such a message would leave under
// the relay's own connection. It is dropped, traced and scored as a
// malformed exchange. A child connection that an outside intermediary
// announces takes the same road; the intermediary learns its ident, under
// its own number for it, once its m exists. Before its login, a client's
// orders other than the partial user-base fetch, and its exclusive-mode
// requests, are refused here and never go up.
//
// It is the only way to an outside connection's row or link: the client
// half hands down what the data server sends for an outside client by that
// client's inside ident (the Descendre... operations, RelaisDescendant.cpp),
// and the ident mapping lives in the rows (CorrespondanceIdents.h).

#include "Communication/ClientServeur/Serveur.h"
#include "Communication/Messages/CorpsModeExclusif.h"
#include "Communication/Razide/CorrespondanceIdents.h"

#include <unordered_map>

class THvClientRazide;

class THvServeurRazide : public THvServeur {
    ORVO_CLASSE(THvServeurRazide, THvServeur)

public:
    // Every outside client takes one of the relay's inside connections, of
    // which the data server grants the relay as many as it grants any
    // intermediary (TCommunicationTcpServeur::kEnfantsMax). One outside
    // intermediary may take a quarter of them: three quarters stay for the
    // direct clients and the others, and 1,250 users at once behind one
    // intermediary is still far above a school's peak.
    static constexpr qsizetype kEnfantsParIntermediaire = TCommunicationTcpServeur::kEnfantsMax / 4;
    // All outside intermediaries together hold half of them: however many
    // come, the other half stays for the direct clients.
    static constexpr qsizetype kEnfantsIntermediaires = TCommunicationTcpServeur::kEnfantsMax / 2;
    // The inside connections the relay asks for at most: one per outside row.
    static constexpr qsizetype kConnexionsInterieuresMax = TCommunicationTcpServeur::kEnfantsMax;
    // The cause a client refused for want of an inside connection is told.
    // No cause names a full relay; this one is shown as the connection ended
    // from the server's side, and the client may come back later.
    static constexpr TypeModeDeconnexionApplicatif kCauseSansConnexion = MDA_ArretFonctionServeur;

    explicit THvServeurRazide(const TServicesTransport& services = {});
    ~THvServeurRazide() override;

    // The client half it is paired with; nil until then.
    THvClientRazide* ClientApparie() const;

    // ---- The ident mapping (TCorrespondanceIdents)
    // Outside n to inside m: 0 without a row or before m is known.
    qint32 IdentCorrespondant(qint32 identExterieur) { return FIdents.Interieur(identExterieur); }
    // Inside m to outside n: 0 for 0 or without a row.
    qint32 IdentExterieur(qint32 identInterieur) { return FIdents.Exterieur(identInterieur); }
    // The row whose inside ident is m.
    bool LireParIdentServeur(qint32 identInterieur, quint32& numero, TypeClientIP& client) {
        return FIdents.LigneExterieure(identInterieur, numero, client);
    }

    // A base loaded by an outside client, told by the data server: its row
    // takes the kind of base; nothing is sent.
    void SignalerChargementBase(qint32 identInterieur, TypeGenreBaseDemandee genre, const QString& texte) override;
    // The data server's requests in progress, for the relay's owner.
    void SignalerRequeteServeur(bool debut);
    // The number an outside intermediary gave a child connection that waits
    // for its inside one; 0 for any other (each is taken once).
    qint32 PrendreDemandeurEnfant(qint32 identExterieur);

    // ---- What the data server sends for outside clients, handed down by
    // the client half under their inside idents (RelaisDescendant.cpp).
    // Nothing reaches a client without a row; nothing goes out while this
    // half's TCP is down.
    // The data server gave m to n: false when n has no row any more (the
    // data server then lets m go). A row whose socket went meanwhile goes.
    bool ConnexionInterieureAttribuee(qint32 identExterieur, qint32 identInterieur);
    // The data server gave n no inside connection (ident 0): n is refused.
    void ConnexionInterieureRefusee(qint32 identExterieur);
    // m is ready: only now does n learn its ident.
    void ConnexionInterieurePrete(qint32 identInterieur);
    void DescendreHostServeur(qint32 identInterieur, const TypeEnvoiHostServeur& host);
    void DescendreReponseOrdreUtil(qint32 identInterieur, quint8 code, quint32 valeur);
    void DescendreDeconnexion(qint32 identInterieur, TypeModeDeconnexionApplicatif cause);
    // The handshake answers, scored against the client's address; a client
    // connected directly never gets its login copy nor the plain session
    // key, which enciphers its link from the frame after the answer.
    void DescendreReponseIdentification(qint32 identInterieur, QByteArrayView corps);
    void DescendreReponseAuthentification(qint32 identInterieur, QByteArrayView corps);
    void DescendreReponseLogin(qint32 identInterieur, QByteArrayView corps);
    // An order under its inside destination, sent on under the outside one
    // (TCorrespondanceIdents::DestinationExterieure).
    void DescendreOrdre(const TypeCorpsEnvoyerOrdreReseau& requete);
    void DescendreReponse(qint32 identInterieur, const QString& nomClasse, QByteArrayView reponse);
    // A large reply for an inside ident, passed on as a stream to its outside
    // client (taken), or dropped as DescendreReponse drops it.
    void DescendreReponseEnFlux(qint32 identInterieur, std::unique_ptr<TTranscodeurFlux>& transcodeur,
                                std::function<void(const QString&)> echec);
    // A server message for m; one for the relay itself (`pourRelais`) goes
    // to the clients logged in under the login it names, if any.
    void DescendreMessage(const TypeMessageStr& message, qint32 source, bool pourRelais);
    // Exclusive mode: the answer to m's request (or release), and the
    // changes of the server's state (any `genre`) or of a mapped client's.
    void DescendreReponseModeExclusif(bool demande, qint32 identInterieur, quint8 valeur);
    void DescendreModeExclusifModifie(qint32 identInterieur, const TypeCorpsModeExclusifModifie& modifie);
    void DescendreVerrouModeExclusifModifie(qint32 identInterieur, const TypeCorpsVerrouModeExclusifModifie& modifie);

protected:
    void ConnexionServeur(qint32 ident, qint32 identServeur) override;
    void CommunicationPrete(qint32 ident, qint32 demandeur) override;
    void ClientDeconnecte(qint32 ident, qint32 identServeur) override;
    void RecevoirHostClient(qint32 ident, const TypeEnvoiHostClient& host) override;
    bool DemanderModeExclusif(qint32 ident, quint8 valeur) override;
    bool QuitterModeExclusif(qint32 ident, quint8 valeur, quint8 secondeValeur) override;
    bool TraiterIdentification(qint32 ident, QByteArrayView corps) override;
    bool TraiterAuthentification(qint32 ident, QByteArrayView corps) override;
    bool RetransmettreLogin(qint32 ident, quint32 identProfil, TypeStatutConnection statut) override;
    void LoginAnnule(const TypeClientIP& client) override;
    void RetransmettreOrdre(const TypeCorpsEnvoyerOrdreReseau& requete) override;
    // Passed up as a stream when RecevoirOrdre would pass it up unchanged.
    void RecevoirOrdreVolumineux(const TypeCorpsEnvoyerOrdreReseau& requete,
                                 std::unique_ptr<TTranscodeurFlux>& transcodeur,
                                 std::function<void(const QString&)> echec) override;

private:
    // The inside destination of n's message when it may go up: paired, the
    // link to the data server up and m known. A message of n sent before
    // m is known is dropped and scored.
    bool DestinationAmont(qint32 identExterieur, quint32 ordreId, TypeInfosEchange& destination);
    // Asks the data server for the inside connection of outside row n, or
    // refuses n at once past kConnexionsInterieuresMax.
    void DemanderConnexionInterieure(quint32 numero, TypeClientIP& client);
    // An outside row that gets no inside connection: a direct client is
    // disconnected with kCauseSansConnexion, a child's intermediary gets
    // the ident 0 for it; the row goes.
    void RefuserConnexion(quint32 numero, const TypeClientIP& client);

    // The outside ident a change of that kind is for: any for the server's
    // own state, a mapped client's otherwise (false when unmapped).
    bool CibleModeExclusif(TypeGenreProcess genre, qint32 identInterieur, qint32& identExterieur);

    TCorrespondanceIdents FIdents{TcpServeur()};
    std::unordered_map<qint32, qint32> FDemandeursEnfants;
};
