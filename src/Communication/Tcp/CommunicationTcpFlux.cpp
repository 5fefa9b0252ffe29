// Large messages passed on as a stream: the codec offers them, the owner
// (the relay) takes them, and the pool finishes each off the event loop and
// writes it on its link in its turn.

#include "Communication/Tcp/CommunicationTcp.h"

#include "Communication/Ip/TraceReseau.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Plateforme/JournalSysteme/ExceptionsBoucle.h"
#include "Plateforme/Rtl/Format.h"

#include <QObject>

namespace {

// The first bytes of a network order read to admit it: enough of the order
// to tell whether it awaits its reply.
constexpr qsizetype kPrefixeOrdre = 4096;

// A streamed frame's memory, counted in the budget under a link.
class TCompteBudgetFlux final : public ICompteMemoire {
public:
    TCompteBudgetFlux(TBudgetMemoire& budget, qint32 cle) : FTenue(budget, cle) {}
    void Definir(qint64 octets) override { FTenue.Definir(octets); }

private:
    TBudgetMemoire::TTenue FTenue;
};

}  // namespace

bool TCommunicationTcp::TranscodageEnFlux(const TypeContexteReception&) {
    return SurMessageVolumineux || SurOrdreReseauEnFlux || SurReponseVolumineuse;
}

bool TCommunicationTcp::PrendreMessageVolumineux(const TypeContexteReception& contexte, const TypeMessageRecu& message,
                                                 std::unique_ptr<TTranscodeurFlux>& transcodeur) {
    TypeInfosEchange admis = message.InfosEchange;
    if (!AdmettreMessage(contexte, admis)) {
        // Dropped and scored, as on the direct road, without inflating it.
        transcodeur.reset();
        return true;
    }
    if (FBudget) {
        // The frame now holds its bytes, which the link's queue lets go:
        // counted under the link until delivered or dropped.
        if (const TConnexionTcp* lien = Connexion(contexte.Cle)) CompterOctets(*lien);
        transcodeur->Compter(std::make_unique<TCompteBudgetFlux>(*FBudget, contexte.Cle));
    }
    const bool suite = message.OrdreId == CM_ENVOYER_OrdreReseau && SurOrdreReseauEnFlux
                           ? PrendreOrdreVolumineux(contexte, admis, message, transcodeur)
                       : SurMessageVolumineux ? SurMessageVolumineux(contexte, admis, message, transcodeur)
                       : message.OrdreId == CM_REPONDRE_OrdreReseau && SurReponseVolumineuse
                           ? PrendreReponseVolumineuse(contexte, admis, message, transcodeur)
                           : true;
    if (!transcodeur) AvantTraiterOrdre(contexte, admis, message.OrdreId);
    return suite;
}

bool TCommunicationTcp::PrendreOrdreVolumineux(const TypeContexteReception& contexte, const TypeInfosEchange& infos,
                                               const TypeMessageRecu& message,
                                               std::unique_ptr<TTranscodeurFlux>& transcodeur) {
    // A stream that fails within its first bytes is left to the direct
    // road, which fails at the same point. Anything else ends here as the
    // direct road would end it, the rest of the body never inflated: a
    // frame whose body says little can still announce the largest.
    if (!transcodeur->LirePrefixe(qsizetype(sizeof(TypeEnteteEnvoyerOrdreReseau)) + kPrefixeOrdre)) return true;
    TypeCorpsEnvoyerOrdreReseau requete;
    try {
        requete = TypeCorpsEnvoyerOrdreReseau::LireDebut(transcodeur->Prefixe(), message.TailleCorps);
    } catch (const Exception& e) {
        AbandonnerMalforme(contexte, transcodeur, e);
        return true;
    }
    requete.Destination = infos;
    // Not told by its first bytes: counted as an order that cannot be read.
    const bool compte = AttendReponse(requete.Ordre).value_or(false);
    if (!OrdreReseauAutorise(contexte, requete)) {
        CompterOrdreEnVol(contexte, compte);
        TracerReseau(QStringLiteral("TCommunicationTcp(%x/#%d) : ordre réseau %s non autorisé"),
                     {IdTrace(), infos.IdentConnexion, requete.NomClasse}, 2);
        // Its first bytes are the transcoder's: read before it goes.
        RefuserOrdreReseau(infos, requete.Ordre);
        transcodeur.reset();
        const TConnexionTcp* lien = Connexion(contexte.Cle);
        return !lien || !Retenue(*lien);
    }
    // A frame that fails later is reported, and its slot in flight freed:
    // no reply will come for it.
    SurOrdreReseauEnFlux(contexte.AdresseDistant, requete, transcodeur,
                         [this, contexte, compte](const QString& raison) {
                             SignalerEchangeMalforme(contexte, raison);
                             if (TConnexionTcp* lien = Connexion(contexte.Cle); lien && compte)
                                 LibererOrdresEnVol(*lien);
                         });
    if (transcodeur) return true;
    CompterOrdreEnVol(contexte, compte);
    // The link's next frames wait while it is held, as after any order.
    const TConnexionTcp* lien = Connexion(contexte.Cle);
    return !lien || !Retenue(*lien);
}

bool TCommunicationTcp::PrendreReponseVolumineuse(const TypeContexteReception& contexte,
                                                  const TypeInfosEchange& infos, const TypeMessageRecu& message,
                                                  std::unique_ptr<TTranscodeurFlux>& transcodeur) {
    if (!transcodeur->LirePrefixe(qsizetype(sizeof(TypeEnteteRepondreOrdreReseau)))) return true;
    QString classe;
    try {
        classe = TypeCorpsRepondreOrdreReseau::LireDebut(transcodeur->Prefixe(), message.TailleCorps).NomClasse;
    } catch (const Exception& e) {
        AbandonnerMalforme(contexte, transcodeur, e);
        return true;
    }
    if (!SurReponseVolumineuse(infos, classe)) transcodeur.reset();
    return true;
}

void TCommunicationTcp::AbandonnerMalforme(const TypeContexteReception& contexte,
                                           std::unique_ptr<TTranscodeurFlux>& transcodeur, const Exception& e) {
    // As the direct road reports a body it cannot read, the rest never inflated.
    transcodeur.reset();
    SignalerEchangeMalforme(contexte, Format(Trames_RS_ExceptionDecodage_S.Texte(), {e.Message()}));
}

TPoolCodec& TCommunicationTcp::PoolCodec() {
    if (FPoolCodec) return *FPoolCodec;
    FLivraisonCodec = Minuteurs().CreerMinuteur([this] { LivrerFlux(); }, true);
    if (TravailleursCodec <= 0) {
        FPoolCodec = std::make_unique<TPoolCodec>(0, [this] { FLivraisonCodec->Demarrer(0); });
    } else {
        FPorteCodec = std::make_unique<QObject>();
        QObject* porte = FPorteCodec.get();
        // From a worker: a queued call on the main thread, dropped with the porte.
        FPoolCodec = std::make_unique<TPoolCodec>(TravailleursCodec, [this, porte] {
            QMetaObject::invokeMethod(porte, [this] { LivrerFlux(); }, Qt::QueuedConnection);
        });
    }
    return *FPoolCodec;
}

void TCommunicationTcp::LivrerFlux() {
    if (FPoolCodec) ExecuterDepuisBoucle("TCommunicationTcp::LivrerFlux", [this] { FPoolCodec->Livrer(); });
}

void TCommunicationTcp::EnvoyerEnFlux(qint32 cle, const TypeEntreeFluxDonnees& emission,
                                      const TypeEnteteMessage& entete, std::unique_ptr<TTranscodeurFlux> transcodeur,
                                      std::function<void(const QString&)> echec) {
    transcodeur->Destiner(entete, emission);
    // One read where no budget counts it (from the data server) is counted
    // under the link it goes to, as it will be once queued there.
    if (FBudget && Connexion(cle)) transcodeur->Compter(std::make_unique<TCompteBudgetFlux>(*FBudget, cle));
    std::shared_ptr<TTranscodeurFlux> trame(std::move(transcodeur));
    PoolCodec().Soumettre(
        CleTour(cle, TourFlux(entete.Destination)), [trame] { trame->Transcoder(); },
        [this, cle, trame, echec = std::move(echec)] {
            if (trame->Echec() == TypeEchecFlux::Aucun) EcrireEnTour(cle, trame->Trame());
            else if (echec) echec(trame->Raison());
        },
        [trame] { trame->Recompter(); });
}

void TCommunicationTcp::EcrireEnTour(qint32 cle, QByteArrayView trame) {
    TConnexionTcp* connexion = Connexion(cle);
    if (!connexion) return;
    FLivraisonFlux = true;
    struct TFin {
        bool& Drapeau;
        ~TFin() { Drapeau = false; }
    } fin{FLivraisonFlux};
    EnvoyerSurSocket(*connexion, trame);
}

bool TCommunicationTcp::AttendreTourFlux(TConnexionTcp& connexion, QByteArrayView trame, qint32 tour) {
    const qint32 cle = connexion.Cle;
    if (FLivraisonFlux || !FPoolCodec || !FPoolCodec->EnAttente(CleTour(cle, tour))) return false;
    FPoolCodec->Soumettre(CleTour(cle, tour), {}, [this, cle, copie = trame.toByteArray()] { EcrireEnTour(cle, copie); });
    return true;
}
