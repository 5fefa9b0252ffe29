// Identification and authentication answered by a server that stands alone,
// over the network user base. A user's extended identity is empty, except
// the guest's, which may name another user: a program that logs in as the
// guest under the identity of a user of the base (a relay: "INV", then
// "SPR" and its password).
//
// Identification: the 16 positions come enciphered under the two-part key
// text (login, extended login); the user is the one whose key with an empty
// extended login deciphers them, else the guest with the user whose login
// does. The answer carries the user's fields (and the extended ident),
// result 0, and a fresh 16-byte challenge under the four-part key text
// (login, password, extended login, extended password).
// An unknown login gets result 4 (LoginInconnu) and an envelope of the same
// size under a random key, so that the answer's size tells nothing.
//
// Authentication: the 32-byte block must hold the challenge at the
// positions' low 5 bits. The answer then carries result 0 and the session
// key text, a random text of 60 characters, plain at offset 44 and
// enciphered after the head; from then on both directions of the link are
// enciphered with it. Anything else gets result 3 (MotDePasseIncorrect), an
// envelope of the same size, and is scored as a failed "Authentification".
//
// The login itself is set on the connection only once authenticated, so a
// login request after a mere identification finds no user.

#include "Communication/ClientServeur/Serveur.h"

#include "Communication/Chiffrement/ChiffreurClientServeur.h"
#include "Communication/Chiffrement/ExceptionChiffrement.h"
#include "Donnees/Utilisateurs/AccesBaseUtilisateurs.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Objets/Outils/Codage.h"
#include "Plateforme/Crypto/SourceAleatoire.h"

#include <optional>

namespace {

constexpr qsizetype kTailleDefi = 16;
constexpr qsizetype kTailleBloc = 32;
constexpr qsizetype kLongueurCleSession = 60;

TypeLoginCrypte LoginVide() { return ChaineEnLoginCrypte(QString()); }
TypeMotDePasseCrypte MotDePasseVide() { return ChaineEnMotDePasseCrypte(QString()); }

QByteArray OctetsAleatoires(qsizetype taille) {
    QByteArray octets(taille, '\0');
    SourceAleatoire().Remplir(octets.data(), octets.size());
    return octets;
}

// An envelope of `taille` clear bytes that no peer can open.
QByteArray EnveloppeLeurre(qsizetype taille) {
    return TChiffreurClientServeur(QString::fromLatin1(OctetsAleatoires(16).toHex())).Chiffrer(OctetsAleatoires(taille));
}

// Each of the 16 positions must name its own byte of the block.
bool PositionsDistinctes(const std::array<quint8, 16>& positions) {
    quint32 vues = 0;
    for (quint8 p : positions) vues |= 1u << (p & 0x1F);
    return qPopulationCount(vues) == 16;
}

bool Dechiffrer(TChiffreurClientServeur& chiffreur, QByteArrayView enveloppe, char* clair, qsizetype taille) {
    try {
        return TChiffreurClientServeur::TailleApresDechiffrement(enveloppe) == quint64(taille) &&
               chiffreur.TryDechiffrer(enveloppe, clair, quint64(taille));
    } catch (const EExceptionChiffrement&) {
        return false;
    }
}

// The four-part key text of a user and its extended identity (none: empty).
TChiffreurClientServeur CleQuatreParties(const TypeUtilisateur& utilisateur, const TypeUtilisateur* etendu) {
    return etendu ? TChiffreurClientServeur(utilisateur.LoginUtilisateur, utilisateur.MotDePasse,
                                            etendu->LoginUtilisateur, etendu->MotDePasse)
                  : TChiffreurClientServeur(utilisateur.LoginUtilisateur, utilisateur.MotDePasse, LoginVide(),
                                            MotDePasseVide());
}

}  // namespace

// Answered here or passed on by a relay: a child whose pair is black-listed,
// or cannot be scored, gets no further try at a password.
bool THvServeur::TraiterDemandeIdentification(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                              QByteArrayView corps) {
    return !TcpServeur().IdentificationAutorisee(infos.IdentConnexion) ||
           TraiterIdentification(infos.IdentConnexion, corps);
}

bool THvServeur::TraiterDemandeAuthentification(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                                QByteArrayView corps) {
    return !TcpServeur().IdentificationAutorisee(infos.IdentConnexion) ||
           TraiterAuthentification(infos.IdentConnexion, corps);
}

void THvServeur::ScorerEvenement(qint32 ident, const QString& evenement, bool echec) {
    quint32 numero = 0;
    TypeClientIP client;
    if (!TcpServeur().LireClient(ident, numero, client)) return;
    // Identification is scored either way; a successful authentication only
    // takes off the connection's points, once.
    const bool authentification = evenement == QLatin1String("Authentification");
    if (authentification && !echec && !client.PointsBlackListageConnexionARecuperer) return;
    ScorerClient(client, evenement, echec, evenement);
    if (!authentification || echec) return;
    client.PointsBlackListageConnexionARecuperer = false;
    TcpServeur().EcrireClient(numero, client, false);
}

bool THvServeur::TraiterIdentification(qint32 ident, QByteArrayView corps) {
    TypeClientIP client;
    if (!LireClientConnecte(ident, client)) return true;
    FIdentifications.erase(ident);
    const TypeCorpsDemanderIdentification demande = TypeCorpsDemanderIdentification::Lire(corps);
    TXiUtilisateur* utilisateurs = GetTableUtilisateurs();
    TIdentificationEnCours identification;
    // True when the key of that login and extended login deciphers the
    // positions (then the search ends: they are distinct or refused).
    const auto essayer = [&](quint32 numero, quint32 numeroEtendu, const TypeLoginCrypte& loginEtendu) {
        try {
            TChiffreurClientServeur chiffreur(utilisateurs->Donnees(numero).LoginUtilisateur, loginEtendu);
            if (!Dechiffrer(chiffreur, demande.Enveloppe, reinterpret_cast<char*>(identification.Positions.data()),
                            kTailleDefi))
                return false;
        } catch (const Exception&) {
            return false;  // a login that cannot make a key text
        }
        if (PositionsDistinctes(identification.Positions)) {
            identification.NumeroUtilisateur = numero;
            identification.NumeroEtendu = numeroEtendu;
        }
        return true;
    };
    if (utilisateurs) {
        const QList<quint32> numeros = utilisateurs->ListeNumeros();
        const TypeLoginCrypte vide = LoginVide();
        bool trouve = std::any_of(numeros.begin(), numeros.end(), [&](quint32 n) { return essayer(n, 0, vide); });
        for (quint32 invite : numeros) {
            if (trouve) break;
            if (utilisateurs->Donnees(invite).GenreUtilisateur != GU_Invite) continue;
            for (quint32 etendu : numeros)
                if (etendu != invite && (trouve = essayer(invite, etendu, utilisateurs->Donnees(etendu).LoginUtilisateur)))
                    break;
        }
    }
    TypeCorpsRepondreIdentification reponse;
    if (identification.NumeroUtilisateur == 0) {
        reponse.Entete.Resultat = LoginInconnu;
        reponse.Enveloppe = EnveloppeLeurre(kTailleDefi);
    } else {
        const TypeUtilisateur& utilisateur = utilisateurs->Donnees(identification.NumeroUtilisateur);
        const std::optional<TypeUtilisateur> etendu =
            identification.NumeroEtendu != 0 ? std::optional(utilisateurs->Donnees(identification.NumeroEtendu))
                                             : std::nullopt;
        SourceAleatoire().Remplir(identification.Defi.data(), kTailleDefi);
        reponse.Entete.GenreUtilisateur = utilisateur.GenreUtilisateur;
        reponse.Entete.IdentUtilisateur = utilisateur.Ident;
        reponse.Entete.IdentEtendu = etendu ? etendu->Ident : 0;
        reponse.Entete.Login = utilisateur.LoginUtilisateur;
        reponse.Enveloppe = CleQuatreParties(utilisateur, etendu ? &*etendu : nullptr)
                                .Chiffrer(QByteArrayView(identification.Defi.data(), kTailleDefi));
        FIdentifications[ident] = identification;
    }
    ScorerEvenement(ident, QStringLiteral("Identification"), reponse.Entete.Resultat != 0);
    TcpServeur().TransmettreReponseIdentification(ident, !client.EstRacine(), reponse.Ecrire());
    return true;
}

bool THvServeur::TraiterAuthentification(qint32 ident, QByteArrayView corps) {
    quint32 numero = 0;
    TypeClientIP client;
    if (!TcpServeur().LireClient(ident, numero, client)) return true;
    const TypeCorpsDemanderAuthentification demande = TypeCorpsDemanderAuthentification::Lire(corps);
    const auto enCours = FIdentifications.find(ident);
    TXiUtilisateur* utilisateurs = GetTableUtilisateurs();
    bool authentifie = false;
    TypeUtilisateur utilisateur;
    std::optional<TypeUtilisateur> etendu;
    if (enCours != FIdentifications.end() && utilisateurs &&
        utilisateurs->Existe(enCours->second.NumeroUtilisateur) &&
        (enCours->second.NumeroEtendu == 0 || utilisateurs->Existe(enCours->second.NumeroEtendu))) {
        const TIdentificationEnCours identification = enCours->second;
        FIdentifications.erase(enCours);
        utilisateur = utilisateurs->Donnees(identification.NumeroUtilisateur);
        if (identification.NumeroEtendu != 0) etendu = utilisateurs->Donnees(identification.NumeroEtendu);
        TChiffreurClientServeur chiffreur = CleQuatreParties(utilisateur, etendu ? &*etendu : nullptr);
        char clair[kTailleBloc + kTailleDefi] = {};
        if (Dechiffrer(chiffreur, demande.Enveloppe, clair, sizeof clair)) {
            authentifie = true;
            for (qsizetype i = 0; i < kTailleDefi; ++i)
                authentifie &= quint8(clair[identification.Positions[size_t(i)] & 0x1F]) == identification.Defi[size_t(i)];
        }
    }
    TypeCorpsRepondreAuthentification reponse;
    const TypeChaineCourte60 cle(authentifie ? TCustomCodage::GetRandomString(kLongueurCleSession, false, true, true)
                                             : QString());
    QByteArray cleOctets(TypeChaineCourte60::Taille, '\0');
    cle.EcrireOctets(cleOctets.data());
    if (authentifie) {
        reponse.Entete.GenreUtilisateur = utilisateur.GenreUtilisateur;
        reponse.Entete.IdentUtilisateur = utilisateur.Ident;
        reponse.Entete.CleSession.Definir(cle);
        reponse.Enveloppe = CleQuatreParties(utilisateur, etendu ? &*etendu : nullptr).Chiffrer(cleOctets);
    } else {
        reponse.Entete.Resultat = MotDePasseIncorrect;
        reponse.Enveloppe = EnveloppeLeurre(cleOctets.size());
    }
    ScorerEvenement(ident, QStringLiteral("Authentification"), !authentifie);
    TcpServeur().TransmettreReponseAuthentification(ident, reponse.Ecrire(), !client.EstRacine());
    if (!authentifie || !TcpServeur().LireClient(ident, numero, client)) return true;
    // The answer went in clear; what follows is enciphered.
    client.Login = utilisateur.LoginUtilisateur;
    client.MotDePasse = utilisateur.MotDePasse;
    client.LoginEtendu = etendu ? etendu->LoginUtilisateur : LoginVide();
    client.MotDePasseEtendu = etendu ? etendu->MotDePasse : MotDePasseVide();
    client.IdentEtendu = etendu ? etendu->Ident : 0;
    client.GenreUtilisateur = utilisateur.GenreUtilisateur;
    client.IdentUtilisateur = utilisateur.Ident;
    ChiffrerInfosFluxDonnees(client.InfosFluxDonnees, cle.ToString());
    TcpServeur().EcrireClient(numero, client, false);
    return true;
}
