// The client side of the handshake on its own link: identification,
// authentication (the link is enciphered with the session key from then
// on), login, then the fetch of the user base.

#include "Communication/ClientServeur/Client.h"

#include "Communication/Chiffrement/ChiffreurClientServeur.h"
#include "Communication/Chiffrement/ExceptionChiffrement.h"
#include "Communication/ClientServeur/UtilisateurConnecte.h"
#include "Communication/Messages/CorpsLogin.h"

namespace {

// The envelope's clear bytes when they are `taille` long; empty otherwise.
QByteArray Ouvrir(TChiffreurClientServeur& chiffreur, QByteArrayView enveloppe, qsizetype taille) {
    // The buffer is zero-filled, but it is returned only when the envelope announces exactly
    // `taille` bytes and deciphers; cipher exceptions are swallowed.
    QByteArray clair(taille, '\0');
    try {
        if (TChiffreurClientServeur::TailleApresDechiffrement(enveloppe) == quint64(taille) &&
            chiffreur.TryDechiffrer(enveloppe, clair.data(), quint64(taille)))
            return clair;
    } catch (const EExceptionChiffrement&) {
    }
    return {};
}

}  // namespace

void THvClient::MemoriserIdentifiants(qint32 ident, quint8 mode, const TypeLoginCrypte& login,
                                      const TypeMotDePasseCrypte& motDePasse, const TypeLoginCrypte& loginEtendu,
                                      const TypeMotDePasseCrypte& motDePasseEtendu) {
    // Credentials for any connection other than this client's own are ignored.
    if (ident != GetIdentConnexion()) return;
    FModeLogin = mode;
    FLogin = login;
    FMotDePasse = motDePasse;
    FLoginEtendu = loginEtendu;
    FMotDePasseEtendu = motDePasseEtendu;
}

void THvClient::DemanderIdentification(qint32 ident, quint8 mode, const TypeLoginCrypte& login,
                                       const TypeMotDePasseCrypte& motDePasse, const TypeLoginCrypte& loginEtendu,
                                       const TypeMotDePasseCrypte& motDePasseEtendu) {
    // Stored before sending, so that the answer handlers can build the same four-part key; only
    // the two login parts go out.
    MemoriserIdentifiants(ident, mode, login, motDePasse, loginEtendu, motDePasseEtendu);
    TcpClient().EnvoyerIdentification(ident, mode, login, loginEtendu);
}

// An ident of 0 cancels the login of this client's own connection.
void THvClient::AnnulerLogin(qint32 ident) { TcpClient().EnvoyerAnnulationLogin(ident != 0 ? ident : GetIdentConnexion()); }

bool THvClient::TraiterReconnexion(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView) {
    const qint32 propre = GetIdentConnexion();
    // Reconnection replays the identification with the credentials stored by the last request.
    DemanderIdentification(propre, FModeLogin, FLogin, FMotDePasse, FLoginEtendu, FMotDePasseEtendu);
    return true;
}

bool THvClient::TraiterReponseIdentification(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                             QByteArrayView corps) {
    return ReponseIdentification(infos.IdentConnexion, corps);
}

bool THvClient::TraiterReponseAuthentification(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                               QByteArrayView corps) {
    return ReponseAuthentification(infos.IdentConnexion, corps);
}

bool THvClient::TraiterReponseLogin(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                    QByteArrayView corps) {
    return ReponseLogin(infos.IdentConnexion, corps);
}

bool THvClient::ReponseIdentification(qint32 ident, QByteArrayView corps) {
    // Answers of 84 bytes or less are not read, whatever the table admits.
    if (ident != GetIdentConnexion() || corps.size() < kTailleMinReponseIdentification) return true;
    const TypeCorpsRepondreIdentification reponse = TypeCorpsRepondreIdentification::Lire(corps);
    switch (reponse.Entete.Resultat) {
    case 0: {
        FGenreUtilisateur = reponse.Entete.GenreUtilisateur;
        FIdentUtilisateur = reponse.Entete.IdentUtilisateur;
        FIdentEtendu = reponse.Entete.IdentEtendu;
        // Same four-part key as the server's challenge envelope, built from the stored
        // credentials.
        TChiffreurClientServeur chiffreur(FLogin, FMotDePasse, FLoginEtendu, FMotDePasseEtendu);
        const QByteArray defi = Ouvrir(chiffreur, reponse.Enveloppe, 16);
        std::array<quint8, 16> octets{};
        // If the challenge does not open, the 16 bytes stay zero and the authentication is still
        // sent.
        if (!defi.isEmpty()) std::memcpy(octets.data(), defi.constData(), octets.size());
        TcpClient().EnvoyerAuthentification(ident, TcpClient().DisperserOctets(octets), FLogin, FMotDePasse,
                                            FLoginEtendu, FMotDePasseEtendu);
        break;
    }
    // An unknown login is reported without user fields; any other non-zero result gets no
    // callback.
    case LoginInconnu: SignalerLogin(ident, NonAutorise, LoginInconnu, false); break;
    default: break;
    }
    return true;
}

bool THvClient::ReponseAuthentification(qint32 ident, QByteArrayView corps) {
    if (ident != GetIdentConnexion()) return true;
    const TypeCorpsRepondreAuthentification reponse = TypeCorpsRepondreAuthentification::Lire(corps);
    switch (reponse.Entete.Resultat) {
    case 0: {
        TChiffreurClientServeur chiffreur(FLogin, FMotDePasse, FLoginEtendu, FMotDePasseEtendu);
        // Empty when the envelope does not open, in which case the stream is keyed with an empty
        // text.
        const QByteArray cle = Ouvrir(chiffreur, reponse.Enveloppe, TypeChaineCourte60::Taille);
        const QString texte = cle.isEmpty() ? QString() : TypeChaineCourte60::LireOctets(cle.constData()).TexteBorne();
        // The link is keyed before the login request, so that request already goes enciphered.
        ChiffrerInfosFluxDonnees(TcpClient().InfosFluxDonnees, texte);
        TcpClient().EnvoyerDemandeLogin(IdentProfilServeur, ident, StatutDemande);
        break;
    }
    case MotDePasseIncorrect: SignalerLogin(ident, NonAutorise, MotDePasseIncorrect, false); break;
    default: break;
    }
    return true;
}

bool THvClient::ReponseLogin(qint32 ident, QByteArrayView corps) {
    // Only 2-byte answers for this client's own connection are read.
    if (corps.size() != 2 || ident != GetIdentConnexion()) return true;
    const TypeCorpsRepondreLogin reponse = TypeCorpsRepondreLogin::Lire(corps);
    TypeStatutConnection statut = reponse.Statut;
    TypeResultatReponseLogin resultat = reponse.Resultat;
    // A login without its user base is no login: it is cancelled and told refused.
    if (resultat == LoginOk && statut < DemandeModif && !ChargerBaseUtilisateursComplete()) {
        if (TcpActif()) AnnulerLogin(ident);
        statut = NonAutorise;
        resultat = ConnexionRefusee;
    }
    // The connected user is set even on refusal, with the fields kept from identification.
    if (const Ref<IGestionUtilisateurConnecte> utilisateur = GetGestionUtilisateurConnecte())
        utilisateur->Definir({statut, FGenreUtilisateur, FIdentUtilisateur, FIdentEtendu});
    SignalerLogin(ident, statut, resultat, true);
    return true;
}

void THvClient::SignalerLogin(qint32 ident, TypeStatutConnection statut, TypeResultatReponseLogin resultat,
                              bool avecUtilisateur) {
    // Without a handler nothing is reported; without user fields, zeros replace genre and idents.
    if (!SurReponseLogin) return;
    if (avecUtilisateur)
        SurReponseLogin(ident, FGenreUtilisateur, FIdentUtilisateur, FIdentEtendu, statut, resultat);
    else
        SurReponseLogin(ident, 0, 0, 0, statut, resultat);
}
