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

#include "Communication/ClientServeur/Serveur.h"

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

    explicit THvServeurRazide(const TServicesTransport& services = {});
    ~THvServeurRazide() override;

    // The client half it is paired with; nil until then.
    THvClientRazide* ClientApparie() const;

    // Outside n to inside m: 0 without a row or before m is known.
    qint32 IdentCorrespondant(qint32 identExterieur);
    // Inside m to outside n: 0 for 0 or without a row.
    qint32 IdentExterieur(qint32 identInterieur);
    // The row whose inside ident is m.
    bool LireParIdentServeur(qint32 identInterieur, quint32& numero, TypeClientIP& client);

    // A base loaded by an outside client, told by the data server: its row
    // takes the kind of base; nothing is sent.
    void SignalerChargementBase(qint32 identInterieur, TypeGenreBaseDemandee genre, const QString& texte) override;
    // The data server's requests in progress, for the relay's owner.
    void SignalerRequeteServeur(bool debut);
    // The number an outside intermediary gave a child connection that waits
    // for its inside one; 0 for any other (each is taken once).
    qint32 PrendreDemandeurEnfant(qint32 identExterieur);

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
    void RetransmettreOrdre(const TypeInfosEchange& infos, const QString& nomClasse, qint32 autorisationsSpeciales,
                            qint32 identifiantInterlocuteur, QByteArrayView ordre) override;

private:
    // The inside destination of n's message when it may go up: paired, the
    // link to the data server up and m known. A message of n sent before
    // m is known is dropped and scored.
    bool DestinationAmont(qint32 identExterieur, quint32 ordreId, TypeInfosEchange& destination);
    // Asks the data server for the inside connection of outside row n.
    void DemanderConnexionInterieure(quint32 numero, TypeClientIP& client);

    std::unordered_map<qint32, qint32> FDemandeursEnfants;
};
