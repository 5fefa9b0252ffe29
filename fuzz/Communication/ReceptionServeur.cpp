// A server connection's reception path over a fake socket: arbitrary bytes,
// cut into arbitrary reads, from connection 1 while connection 2 listens.
// The first byte sets the scene (bit 0: connection 1 is a logged-in
// intermediary; bit 1: its frames are enciphered) and the length of the
// reads; the rest is what the peer sends. Checked after every read: the
// bytes queued for processing stay within one frame plus one read, the
// unsent bytes stay within the reading threshold plus the answers to one
// reception queue (the peer never reads), nothing is handled or announced
// under an ident that is not connection 1 or a child of it, and connection 2
// is sent nothing.

#include "Communication/ControleAcces/BlackListageClientServeur.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/Tcp/CommunicationTcpServeur.h"
#include "Objets/Outils/MinuteursManuels.h"
#include "Plateforme/Reseau/SocketsEssai.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class TServeurSonde : public TCommunicationTcpServeur {
public:
    using TCommunicationTcpServeur::Connexion;
    using TCommunicationTcpServeur::TCommunicationTcpServeur;
};

void Verifier(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    if (taille < 1) return 0;
    const quint8 scene = donnees[0];
    THorlogeManuelle horloge;
    TMinuteursManuels minuteurs(horloge);
    TFabriqueSocketsEssai sockets;
    TClassBlackListageClientServeur blackListage(horloge);
    blackListage.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotAdresse, 1000000000);
    blackListage.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotMachine, 1000000000);
    blackListage.DeclarerEvenement(QStringLiteral("EchangeDonnées"), true, true, 1, 0);
    {
        Possede<TServeurSonde> serveur(Creer<TServeurSonde>(TServicesTransport{&sockets, &minuteurs}));
        serveur->BlackListage = &blackListage;
        serveur->SurTraitementOrdreReseauAutorise = [](qint32, const QString&, qint32, qint32) { return true; };
        const auto aSoi = [&](qint32 ident) {
            const quint32 ancetre = serveur->TrouverAncetre(ident);
            Verifier(ancetre != 0 && serveur->ClientsConnectes().Donnees(ancetre).IdentConnexion == 1);
        };
        serveur->SurOrdreReseau = [&](TCommunicationIp&, const sockaddr_in&,
                                      const TypeCorpsEnvoyerOrdreReseau& requete) {
            aSoi(requete.Destination.IdentConnexion);
        };
        serveur->SurReceptionHostClient = [&](TCommunicationIp&, qint32 ident, const TypeEnvoiHostClient&) {
            aSoi(ident);
        };
        if (!serveur->Activer()) std::abort();
        TSocketEssai* a = sockets.DernierServeur()->Accepter(AdresseSocket(0x0A000001, 5000));
        TSocketEssai* b = sockets.DernierServeur()->Accepter(AdresseSocket(0x0A000002, 5000));
        Verifier(a && b);
        // Set once both are accepted: they announce their own idents.
        serveur->OnDeconnexionApplicatif = [&](TCommunicationTcp&, qint32 ident, TypeModeDeconnexionApplicatif,
                                               TDateTime) { aSoi(ident); };
        serveur->SurIdentConnexion = [&](TCommunicationTcp&, qint32, qint32 attribue) { aSoi(attribue); };
        serveur->SurChangementTraitementLongEnCours = [&](TCommunicationTcp&, bool, TypeGenreProcess genre,
                                                          qint32 ident) {
            if (genre == GP_Client) aSoi(ident);
        };
        quint32 numero = 0;
        TypeClientIP client;
        Verifier(serveur->LireClient(1, numero, client));
        if (scene & 1) {
            client.Statut = AutoriseModif;
            client.GenreClient = GP_Razide;
        }
        if (scene & 2) ChiffrerInfosFluxDonnees(client.InfosFluxDonnees, QStringLiteral("cle"));
        serveur->EcrireClient(numero, client, false);
        b->Ecrits.clear();
        const qint64 lecture = 1 + (scene >> 2) * 41;
        const qint64 limite =
            qint64(TCodecTrames::LongueurMaxTrame(kTailleMaxTrame)) + kTailleEnteteTrame + lecture;
        for (size_t position = 1; position < taille && !a->FermeParProprietaire;) {
            const size_t n = std::min<size_t>(size_t(lecture), taille - position);
            a->Arriver(QByteArray(reinterpret_cast<const char*>(donnees + position), qsizetype(n)));
            position += n;
            minuteurs.Executer();
            if (TConnexionTcp* lien = serveur->Connexion(1)) {
                Verifier(lien->Reception->GetSize() <= limite);
                Verifier(lien->Emission->GetSize() + a->OctetsNonEcrits() <=
                         TCommunicationTcp::kOctetsNonEnvoyesLecture + 64 * limite);
            }
            Verifier(b->Ecrits.isEmpty());
            a->Ecrits.clear();
        }
        do {
            minuteurs.Executer();
        } while (sockets.Livrer());
    }
    minuteurs.Executer();
    return 0;
}
