/*
 * Measures the sending of one 1 KiB order through the whole client-server component beside the
 * codec encoding the same body alone. TCoteComposant builds a component on fake sockets and manual
 * timers, brings its TCP link up and creates a party and an order; each Envoyer runs the order and
 * returns the bytes written to the socket. TCoteCodecEnvoi serialises that order's request once in
 * its constructor, so each of its Envoyer calls only encodes a frame. Registration first checks,
 * on one pair, that both sides write identical frames.
 */
#include "EnvoiOrdre.h"

#include "Lancement.h"
#include "RapportRatios.h"

#include "Communication/ClientServeur/ClientServeur.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/Tcp/CommunicationTcpClient.h"
#include "Communication/Udp/CommunicationUdpClient.h"
#include "Donnees/Interlocuteurs/InterlocuteurClient.h"
#include "Donnees/Ordres/FormatsOrdres.h"
#include "Objets/Outils/MinuteursManuels.h"
#include "Objets/Serialisation/BinaryFormatter.h"
#include "Plateforme/Reseau/SocketsEssai.h"
#include "Plateforme/Rtl/Flux.h"

namespace {

// The text is 512 'é' characters, 1024 bytes in UTF-8, which SetBytesProcessed counts per order.
constexpr qsizetype kTailleOrdre = 1024;

// A command carrying a text: sent without waiting, nothing pending.
class TOrdreBanc : public TCommandeReseau {
    ORVO_SERIALISABLE(TOrdreBanc, TCommandeReseau)
    ORVO_PROPRIETES(TOrdreBanc, ORVO_PROPRIETE(1, Texte, QString, true, GetParametreString, SetParametreString))

public:
    using TCommandeReseau::TCommandeReseau;

protected:
    Ref<IResultat> Traiter() override { return nullptr; }
};

class TComposantBanc : public THvClientServeur {
    ORVO_CLASSE(TComposantBanc, THvClientServeur)
public:
    // Both transports are built on the same services, so the TCP client opens its socket from the
    // fake factory.
    explicit TComposantBanc(const TServicesTransport& services) : THvClientServeur(services) {
        SetUdp(Possede<TCommunicationUdp>(Creer<TCommunicationUdpClient>(services)));
        SetTcp(Possede<TCommunicationTcp>(Creer<TCommunicationTcpClient>(services)));
    }
};

// A component whose TCP link is up on a fake socket, its party and an order.
struct TCoteComposant {
    THorlogeManuelle Horloge;
    // Declaration order matters: the clock, timers and socket factory are built before the
    // component that uses them.
    TMinuteursManuels Minuteurs{Horloge};
    TFabriqueSocketsEssai Sockets;
    Possede<TComposantBanc> Composant{Creer<TComposantBanc>(TServicesTransport{&Sockets, &Minuteurs})};
    Ref<IInterlocuteur> Interlocuteur;
    Possede<TOrdreBanc> Ordre;
    TSocketEssai* Socket = nullptr;

    TCoteComposant() {
        Composant->Tcp()->AdresseServeur = QStringLiteral("10.0.0.1");
        Composant->Tcp()->PortServeur = QStringLiteral("49600");
        // Activating TCP opens a socket from the fake factory, which DernierSocket then returns.
        Composant->Activer(kTransportTcp);
        Socket = Sockets.DernierSocket();
        // The connection is reported as made, then the manual timers run, so the link is up before
        // the first order is sent.
        Socket->ReussirConnexion();
        Minuteurs.Executer();
        Interlocuteur =
            CreerInterlocuteurClientUnique(8, Ref<ICommuniquantReseau>(Composant.get()), TypeTransport::Tcp, 7);
        Ordre.reset(Creer<TOrdreBanc>(Interlocuteur));
        Ordre->SetParametreString(1, QString(kTailleOrdre / 2, QChar(u'é')).left(kTailleOrdre / 2));
    }
    ~TCoteComposant() {
        // The order, then its party, then the component are released before the sockets, timers
        // and clock they were built on.
        Ordre.reset();
        Interlocuteur = nullptr;
        Composant.reset();
    }
    // The frame written for one order.
    QByteArray Envoyer() {
        // Clearing what was written keeps only this order's frame in the answer.
        Socket->Ecrits.resize(0);
        Socket->Envois.clear();
        Ordre->Executer(TComportementAsynchrone::Instance(), 0);
        // Drains the socket's pending sends, so Ecrits holds the whole frame.
        Socket->Ecouler();
        return Socket->Ecrits;
    }
};

// The codec alone: the same request bytes in the same frame.
struct TCoteCodecEnvoi : IHoteCodec {
    TCodecTrames Codec{*this};
    QByteArray Corps;

    explicit TCoteCodecEnvoi(TOrdreBanc& ordre) {
        // A UTF-8 formatter that raises exceptions on error, writing into a memory stream.
        const Possede<TBinaryFormatter> formatter(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception));
        formatter->WriteInterface(&ordre, TFSModeRequete::Instance());
        TypeCorpsEnvoyerOrdreReseau corps;
        corps.Destination = {7, GE_Unique};
        corps.NomClasse = ordre.ClassName();
        corps.IdentifiantInterlocuteur = 8;
        // The formatter's stream is read as a TMemoryStream to take the request's bytes.
        const QByteArray requete = static_cast<TMemoryStream*>(formatter->GetStream())->Bytes();
        corps.Ordre = requete;
        Corps = corps.Ecrire();
    }
    // Only the frame is encoded per call; the body was built once in the constructor.
    QByteArrayView Envoyer() { return Codec.EncoderTrame({7, GE_Unique}, CM_ENVOYER_OrdreReseau, Corps); }

    // The host accepts every context and drops whatever it is given, so only encoding runs.
    bool Actif() override { return true; }
    bool ActualiserContexte(TypeContexteReception&) override { return true; }
    void EnvoyerTrameTransport(const TypeInfosEchange&, QByteArrayView) override {}
    void SignalerEchangeMalforme(const TypeContexteReception&, const QString&) override {}
};

}  // namespace

std::string EnregistrerBancsEnvoiOrdre() {
    // The class's meta-information is declared before any TOrdreBanc is created or serialised.
    TOrdreBanc::DeclarerMetaInfoClasse();
    {
        TCoteComposant composant;
        TCoteCodecEnvoi codec(*composant.Ordre);
        const QByteArray trame = composant.Envoyer();
        // A view is copied with toByteArray to compare the frames byte for byte.
        if (trame != codec.Envoyer().toByteArray()) return "order/1KiB: the component and the codec write different frames";
    }
    EnregistrerCote("order/1KiB", TRapportRatios::kProjet, [](benchmark::State& etat) {
        TCoteComposant cote;
        // One component per run, built outside the loop; each iteration sends the same order
        // again.
        for (auto _ : etat) benchmark::DoNotOptimize(cote.Envoyer().data());
        etat.SetBytesProcessed(qint64(etat.iterations()) * kTailleOrdre);
    })->Unit(benchmark::kMicrosecond);
    EnregistrerCote("order/1KiB", TRapportRatios::kReference, [](benchmark::State& etat) {
        TCoteComposant composant;
        // A component is built only to supply the order whose request the codec side serialises.
        TCoteCodecEnvoi cote(*composant.Ordre);
        for (auto _ : etat) benchmark::DoNotOptimize(cote.Envoyer().data());
        etat.SetBytesProcessed(qint64(etat.iterations()) * kTailleOrdre);
    })->Unit(benchmark::kMicrosecond);
    return {};
}
