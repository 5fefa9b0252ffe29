// The server's routing: a network order of 64 B or 1 KiB arrives on
// connection 1 among 1, 100 or 10,000 connections and is forwarded to the
// last one (to itself when alone), as the relay forwards its clients'
// orders: the socket's bytes queued, the posted processing, the frame
// decoded, the ident admitted, the order read and written again, the frame
// built, routed by ident through the table and written on the destination's
// socket. The baseline is the codec alone doing the same codec work on the
// same bytes: decode, read the order, write it again, build the frame.

#include "Routage.h"

#include "Lancement.h"
#include "RapportRatios.h"

#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/ControleAcces/BlackListageClientServeur.h"
#include "Communication/Tcp/CommunicationTcpServeur.h"
#include "Objets/Outils/MinuteursManuels.h"
#include "Plateforme/Reseau/SocketsEssai.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Both sides put this class name in each order body.
const QString kClasse = QStringLiteral("TOrdreBanc");

QByteArray Ordre(qsizetype taille) {
    QByteArray octets(taille, Qt::Uninitialized);
    // The bytes are deterministic, e.g. byte 13 is 91+1 = 92.
    for (qsizetype i = 0; i < taille; ++i) octets[i] = char(i * 7 + i / 13);
    return octets;
}

// The frame connection 1 sends: an order for the server's party.
QByteArray TrameEntrante(qsizetype taille) {
    // Only EncoderTrame is used here, so every host callback does nothing.
    struct THote : IHoteCodec {
        bool Actif() override { return true; }
        bool ActualiserContexte(TypeContexteReception&) override { return true; }
        void EnvoyerTrameTransport(const TypeInfosEchange&, QByteArrayView) override {}
        void SignalerEchangeMalforme(const TypeContexteReception&, const QString&) override {}
    } hote;
    TCodecTrames codec(hote);
    const QByteArray ordre = Ordre(taille);
    TypeCorpsEnvoyerOrdreReseau corps;
    corps.Destination = {1, GE_Unique};
    corps.NomClasse = kClasse;
    corps.Ordre = ordre;
    // toByteArray copies the frame out of the codec, which is destroyed when this returns.
    return codec.EncoderTrame({1, GE_Unique}, CM_ENVOYER_OrdreReseau, corps.Ecrire()).toByteArray();
}

class TCoteRoutage {
public:
    TCoteRoutage(int connexions, qsizetype taille) : FTrame(TrameEntrante(taille)) {
        // The limit on the address slot is set to one billion, far above what a run sends.
        FBlackListage.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotAdresse, 1000000000);
        FServeur.reset(Creer<TCommunicationTcpServeur>(TServicesTransport{&FSockets, &FMinuteurs}));
        FServeur->BlackListage = &FBlackListage;
        // Every network order is authorised.
        FServeur->SurTraitementOrdreReseauAutorise = [](qint32, const QString&, qint32, qint32) { return true; };
        FServeur->Activer();
        for (int i = 0; i < connexions; ++i)
            FSockets.DernierServeur()->Accepter(AdresseSocket(0x0A000000 + quint32(i) + 1, 40000));
        // Running the posted work completes the accepts before the sockets are picked.
        FMinuteurs.Executer();
        FSource = FSockets.Sockets().front();
        // The first socket is the source and the last is the destination. With one connection,
        // they are the same socket.
        FDestination = FSockets.Sockets().back();
        const qint32 destination = connexions;
        // Each received order is copied and sent on to the ident equal to the connection count.
        FServeur->SurOrdreReseau = [this, destination](TCommunicationIp&, const sockaddr_in&,
                                                       const TypeCorpsEnvoyerOrdreReseau& requete) {
            TypeCorpsEnvoyerOrdreReseau routee = requete;
            routee.Destination = {destination, GE_Unique};
            FServeur->EnvoyerOrdreReseau(routee);
        };
    }
    ~TCoteRoutage() {
        // The server goes first. Timers and socket delivery then run in turns until Livrer reports
        // nothing left, draining whatever the teardown posts.
        FServeur.reset();
        do {
            FMinuteurs.Executer();
        } while (FSockets.Livrer());
    }
    // The bytes written to the destination.
    qsizetype Router() {
        // The frame arrives as socket bytes. Executer then runs the posted processing, which
        // routes the frame and writes it on the destination.
        FSource->Arriver(FTrame);
        FMinuteurs.Executer();
        const qsizetype ecrits = FDestination->Ecrits.size();
        FDestination->Ecrits.clear();
        // Clearing and draining the destination keeps its buffers from growing across iterations,
        // so each count is one frame.
        FDestination->Ecouler();
        return ecrits;
    }

private:
    THorlogeManuelle FHorloge;
    TMinuteursManuels FMinuteurs{FHorloge};
    TFabriqueSocketsEssai FSockets;
    TClassBlackListageClientServeur FBlackListage{FHorloge};
    Possede<TCommunicationTcpServeur> FServeur;
    QByteArray FTrame;
    TSocketEssai* FSource = nullptr;
    TSocketEssai* FDestination = nullptr;
};

class TCoteCodec : public IHoteCodec {
public:
    TCoteCodec(int connexions, qsizetype taille) : FTrame(TrameEntrante(taille)), FDestination{connexions, GE_Unique} {
        // Traiter becomes the handler for network orders, so TraiterDonneesRecues decodes and then
        // calls it.
        FCodec.EnregistrerOrdre(CM_ENVOYER_OrdreReseau, TypeTraitementOrdre::De<&TCoteCodec::Traiter>(this));
    }
    qsizetype Router() {
        FFile->Put(FTrame);
        FCodec.TraiterDonneesRecues(*FFile, FContexte);
        // FEcrits is set by EnvoyerTrameTransport and never reset, so when no frame is sent this
        // returns the previous count.
        return FEcrits;
    }

    bool Actif() override { return true; }
    bool ActualiserContexte(TypeContexteReception& contexte) override {
        contexte.Reception = FEntree;
        return true;
    }
    void EnvoyerTrameTransport(const TypeInfosEchange&, QByteArrayView trame) override { FEcrits = trame.size(); }
    void SignalerEchangeMalforme(const TypeContexteReception&, const QString&) override {}

private:
    // Rebuilds the order field by field, as the server's route does, then sends it, which ends in
    // EnvoyerTrameTransport.
    bool Traiter(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView corps) {
        const TypeCorpsEnvoyerOrdreReseau requete = TypeCorpsEnvoyerOrdreReseau::Lire(corps);
        TypeCorpsEnvoyerOrdreReseau suivant;
        suivant.Destination = FDestination;
        suivant.NomClasse = requete.NomClasse;
        suivant.AutorisationsSpeciales = requete.AutorisationsSpeciales;
        suivant.IdentifiantInterlocuteur = requete.IdentifiantInterlocuteur;
        suivant.Ordre = requete.Ordre;
        FCodec.EnvoyerOrdre(FDestination, CM_ENVOYER_OrdreReseau, suivant.Ecrire());
        return true;
    }

    TCodecTrames FCodec{*this};
    Ref<TBufferDynamique> FFile = CreerRef<TBufferDynamique>();
    TypeContexteReception FContexte;
    TypeEntreeFluxDonnees FEntree;
    QByteArray FTrame;
    TypeInfosEchange FDestination;
    qsizetype FEcrits = 0;
};

template <class Cote>
void Router(benchmark::State& etat, int connexions, qsizetype taille) {
    // The side is built once, outside the timed loop. Each iteration counts as one routed frame.
    Cote cote(connexions, taille);
    for (auto _ : etat) benchmark::DoNotOptimize(cote.Router());
    etat.SetItemsProcessed(qint64(etat.iterations()));
}

}  // namespace

std::string EnregistrerBancsRoutage() {
    {
        // Checked with 3 connections and 64 B: the server must write a non-empty frame of exactly
        // the codec's size, otherwise registration stops with the message.
        TCoteRoutage essai(3, 64);
        const qsizetype ecrits = essai.Router();
        TCoteCodec codec(3, 64);
        const qsizetype attendus = codec.Router();
        if (ecrits == 0 || ecrits != attendus)
            return "routage : " + std::to_string(ecrits) + " octets au lieu de " + std::to_string(attendus);
    }
    const struct {
        qsizetype Taille;
        const char* Nom;
    } tailles[] = {{64, "64B"}, {1024, "1KiB"}};
    // Six cases. The server and the codec alone are registered under each name.
    for (const int connexions : {1, 100, 10000}) {
        for (const auto& taille : tailles) {
            const std::string cas = "routing/" + std::to_string(connexions) + "/" + taille.Nom;
            const qsizetype octets = taille.Taille;
            // The lambdas capture by value, because they outlive the loop variables.
            EnregistrerCote(cas, TRapportRatios::kProjet, [connexions, octets](benchmark::State& etat) {
                Router<TCoteRoutage>(etat, connexions, octets);
            })->Unit(benchmark::kMicrosecond);
            EnregistrerCote(cas, TRapportRatios::kReference, [connexions, octets](benchmark::State& etat) {
                Router<TCoteCodec>(etat, connexions, octets);
            })->Unit(benchmark::kMicrosecond);
        }
    }
    return {};
}
