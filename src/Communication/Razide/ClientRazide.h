#pragma once
// The relay's client half, linked to the data server. Besides its own
// connection it carries one connection m per outside client n of the
// server half it is paired with (Apparier): what the data server sends to
// the relay itself is treated here (the client component's own destination
// filter), and what it sends to m, its broadcasts included, is handed to
// the server half under m, which alone reaches n's row and link
// (THvServeurRazide::Descendre..., RelaisDescendant.cpp).

#include "Communication/ClientServeur/Client.h"

class THvServeurRazide;

class THvClientRazide : public THvClient {
    ORVO_CLASSE(THvClientRazide, THvClient)

public:
    explicit THvClientRazide(const TServicesTransport& services = {});
    ~THvClientRazide() override;

    // The server half it is paired with; nil until then.
    THvServeurRazide* ServeurApparie() const;
    // Inside m to outside n, asked of the server half: 0 for 0, without a
    // pair or without a row.
    qint32 IdentCorrespondant(qint32 identInterieur) const;

protected:
    void DeconnexionServeur(qint32 ident, qint32 identServeur) override;
    void TraiterDeconnexionApplicatif(qint32 ident, TypeModeDeconnexionApplicatif cause, TDateTime date) override;
    void CommunicationPrete(qint32 ident, qint32 demandeur) override;
    bool RecevoirHostServeur(qint32 ident, const sockaddr_in& distant, const TypeEnvoiHostServeur& host,
                             bool parUdp) override;
    void RemplirHostClient(qint32 ident, TypeEnvoiHostClient& host) override;
    void RecevoirOrdre(TypeTransport transport, const sockaddr_in& source,
                       const TypeCorpsEnvoyerOrdreReseau& requete) override;
    void RecevoirReponse(TypeTransport transport, const TypeInfosEchange& source, const QString& nomClasse,
                         QByteArrayView reponse) override;
    bool ReceptionMessageDe(const TypeMessageStr& message, qint32 source) override;
    bool ReponseIdentification(qint32 ident, QByteArrayView corps) override;
    bool ReponseAuthentification(qint32 ident, QByteArrayView corps) override;
    bool ReponseLogin(qint32 ident, QByteArrayView corps) override;
    bool ReponseDemandeModeExclusif(qint32 ident, QByteArrayView corps) override;
    bool ReponseLiberationModeExclusif(qint32 ident, QByteArrayView corps) override;
    bool ModeExclusifModifie(qint32 ident, QByteArrayView corps) override;
    bool VerrouModeExclusifModifie(qint32 ident, QByteArrayView corps) override;
    void IdentAttribue(qint32 identExterieur, qint32 identInterieur) override;
    void ReponseOrdreUtil(qint32 ident, quint8 code, quint32 valeur) override;
    void DebutRequete() override;
    void FinRequete() override;
    void RequeteCommencee() override;

private:
    // The paired server half when its TCP is up; nil otherwise.
    THvServeurRazide* ServeurActif() const;
    // An answer to an exclusive-mode request (or else release), passed down.
    bool PasserReponseModeExclusif(bool demande, qint32 ident, QByteArrayView corps);
};

// Points each half at the other (neither owns the other).
void Apparier(THvServeurRazide& serveur, THvClientRazide& client);
