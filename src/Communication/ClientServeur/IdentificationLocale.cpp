// Identification and authentication answered by a server that stands alone,
// over the network user base. Every user's extended identity is empty.
//
// Identification: the 16 positions come enciphered under the two-part key
// text of the user's login; the user is the one whose key deciphers them.
// The answer carries the user's fields, result 0, and a fresh 16-byte
// challenge under the four-part key text (login, password, empty, empty).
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
#include "Donnees/Utilisateurs/GestionBaseUtilisateurs.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Objets/Outils/Codage.h"
#include "Plateforme/Crypto/SourceAleatoire.h"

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

}  // namespace

bool THvServeur::TraiterDemandeIdentification(const sockaddr_in&, const TypeInfosEchange& infos, quint32,
                                              QByteArrayView corps) {
    return TraiterIdentification(infos.IdentConnexion, corps);
}

bool THvServeur::TraiterDemandeAuthentification(const sockaddr_in&, const TypeInfosEchange& infos, quint32,
                                                QByteArrayView corps) {
    return TraiterAuthentification(infos.IdentConnexion, corps);
}

void THvServeur::ScorerEvenement(qint32 ident, const QString& evenement, bool echec) {
    quint32 numero = 0;
    TypeClientIP client;
    if (!TcpServeur().LireClient(ident, numero, client)) return;
    // Identification is scored either way; a successful authentication only
    // takes off the connection's points, once.
    const bool authentification = evenement == QLatin1String("Authentification");
    if (authentification && !echec && !client.PointsBlackListageConnexionARecuperer) return;
    FBlackListage.EnregistrerResultatEvenement(evenement, TexteAdresse(client.Adresse.EnSockAddrIn()), client.Host,
                                               echec, evenement);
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
    const TypeLoginCrypte vide = LoginVide();
    if (utilisateurs) {
        for (quint32 numero : utilisateurs->ListeNumeros()) {
            try {
                TChiffreurClientServeur chiffreur(utilisateurs->Donnees(numero).LoginUtilisateur, vide);
                if (!Dechiffrer(chiffreur, demande.Enveloppe, reinterpret_cast<char*>(identification.Positions.data()),
                                kTailleDefi))
                    continue;
            } catch (const Exception&) {
                continue;  // a login that cannot make a key text
            }
            if (PositionsDistinctes(identification.Positions)) identification.NumeroUtilisateur = numero;
            break;
        }
    }
    TypeCorpsRepondreIdentification reponse;
    if (identification.NumeroUtilisateur == 0) {
        reponse.Entete.Resultat = LoginInconnu;
        reponse.Enveloppe = EnveloppeLeurre(kTailleDefi);
    } else {
        const TypeUtilisateur& utilisateur = utilisateurs->Donnees(identification.NumeroUtilisateur);
        SourceAleatoire().Remplir(identification.Defi.data(), kTailleDefi);
        reponse.Entete.GenreUtilisateur = utilisateur.GenreUtilisateur;
        reponse.Entete.IdentUtilisateur = utilisateur.Ident;
        reponse.Entete.Login = utilisateur.LoginUtilisateur;
        reponse.Enveloppe = TChiffreurClientServeur(utilisateur.LoginUtilisateur, utilisateur.MotDePasse, vide,
                                                    MotDePasseVide())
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
    if (enCours != FIdentifications.end() && utilisateurs &&
        utilisateurs->Existe(enCours->second.NumeroUtilisateur)) {
        const TIdentificationEnCours identification = enCours->second;
        FIdentifications.erase(enCours);
        utilisateur = utilisateurs->Donnees(identification.NumeroUtilisateur);
        TChiffreurClientServeur chiffreur(utilisateur.LoginUtilisateur, utilisateur.MotDePasse, LoginVide(),
                                          MotDePasseVide());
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
        reponse.Enveloppe = TChiffreurClientServeur(utilisateur.LoginUtilisateur, utilisateur.MotDePasse, LoginVide(),
                                                    MotDePasseVide())
                                .Chiffrer(cleOctets);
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
    client.LoginEtendu = LoginVide();
    client.MotDePasseEtendu = MotDePasseVide();
    client.GenreUtilisateur = utilisateur.GenreUtilisateur;
    client.IdentUtilisateur = utilisateur.Ident;
    ChiffrerInfosFluxDonnees(client.InfosFluxDonnees, cle.ToString());
    TcpServeur().EcrireClient(numero, client, false);
    return true;
}
