// Executing the orders a peer sends, and answering them.

#include "Communication/ClientServeur/ClientServeur.h"

#include "Communication/Ip/TraceReseau.h"
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/Ordres/FormatsOrdres.h"
#include "Donnees/Ordres/OrdreDeclencherException.h"
#include "Objets/Parametres/ExceptionNet.h"
#include "Objets/Noyau/MetaInfo.h"
#include "Objets/Serialisation/BinaryFormatter.h"
#include "Plateforme/Rtl/Flux.h"

// The meta-info lock is held during the lookup. An unknown name, or a class that does not derive
// from TOrdreReseau, gives nullptr.
TClass THvClientServeur::TrouverClasseOrdre(const QString& nomClasse) {
    const TVerrouMetaInfo verrou;
    const Ref<IMetaInfoClasse> meta = Supports<IMetaInfoClasse>(TSingletonMetaInfo::GetMetaInfoParNom(nomClasse));
    const TClass classe = meta ? meta->GetClasse() : nullptr;
    return classe && classe->HeriteDe(TOrdreReseau::ClasseStatique()) ? classe : nullptr;
}

// An unknown class is traced and dropped with no reply. Only TCP requests may be handled directly
// first.
void THvClientServeur::RecevoirOrdre(TypeTransport transport, const sockaddr_in& source,
                                     const TypeCorpsEnvoyerOrdreReseau& requete) {
    if (!TrouverClasseOrdre(requete.NomClasse)) {
        TracerReseau(QStringLiteral("THvClientServeur(%x).RecevoirOrdre : classe %s inconnue"),
                     {quint64(quintptr(this)), requete.NomClasse}, 1);
        return;
    }
    DeserialiserEtGererOrdreReseau(transport, source, requete, transport == TypeTransport::Tcp);
}

bool THvClientServeur::DeserialiserEtGererOrdreReseau(TypeTransport transport, const sockaddr_in& source,
                                                      const TypeCorpsEnvoyerOrdreReseau& requete, bool verifierDirect) {
    if (verifierDirect && TraiterOrdreDirectement(source, requete)) return true;
    const TypeInfosEchange& infos = requete.Destination;
    const QString& nomClasse = requete.NomClasse;
    const qint32 identifiantInterlocuteur = requete.IdentifiantInterlocuteur;
    const Ref<IGestionnaireInterlocuteurs> gestionnaire = GetGestionnaireInterlocuteurs();
    // With no manager, or no party with that ident, the order is dropped.
    const Ref<IInterlocuteur> interlocuteur = gestionnaire ? gestionnaire->Chercher(identifiantInterlocuteur) : nullptr;
    if (!interlocuteur) {
        // Dropped unanswered; traced, so that a misconfiguration shows.
        TracerReseau(QStringLiteral("THvClientServeur(%x).RecevoirOrdre : aucun interlocuteur de genre %d pour %s"),
                     {quint64(quintptr(this)), identifiantInterlocuteur, nomClasse}, 1);
        return true;
    }
    // Until the order is decoded, an error is answered only when pending orders are not kept. Once
    // decoded, the order's synchronous flag decides.
    bool repondreSurErreur = !ConserveOrdresEnAttente();
    Possede<TObject> lu;
    try {
        const Possede<TBinaryFormatter> formatter = FormatterSur(interlocuteur, requete.Ordre);
        lu = formatter->ReadObject(TFSModeRequete::Instance());
        auto* ordre = dynamic_cast<TOrdreReseau*>(lu.get());
        // Thrown here so the catch below answers it like any decoding failure.
        if (!ordre) throw Exception(QStringLiteral("%1 n'est pas un ordre réseau").arg(nomClasse));
        ordre->SetInterlocuteur(interlocuteur);
        ordre->SetIdentConnexionSource(infos.IdentConnexion);
        repondreSurErreur = ordre->GetSynchrone();
        ExecuterOrdre(*ordre, transport);
    } catch (const Exception& e) {
        // The decoded object is freed before the error reply is built.
        lu.reset();
        if (repondreSurErreur) {
            try {
                if (TCommunicationIp* cible = Transport(transport)) {
                    const TypeReponseException reponse = ReponseException(e, interlocuteur);
                    cible->RepondreOrdreReseau({infos.IdentConnexion, GE_Unique}, reponse.NomClasse, reponse.Octets);
                }
            } catch (const Exception& envoi) {
                // A failure to send the error reply is only traced.
                TracerReseau(QStringLiteral("THvClientServeur(%x).RecevoirOrdre : %s"),
                             {quint64(quintptr(this)), envoi.Message()}, 1);
            }
        }
        // Exceptions that call for a server stop are rethrown after the reply. Other Exceptions
        // end here, and the order still counts as handled.
        if (dynamic_cast<const IArretServeurNecessaire*>(&e)) throw;
    }
    return true;
}

// ApresExecution runs whether execution succeeds or throws. Only a successful synchronous order is
// answered here; a failure goes up to the caller, which answers with the exception.
void THvClientServeur::ExecuterOrdre(TOrdreReseau& ordre, TypeTransport transport) {
    AvantExecution(ordre);
    try {
        ordre.ExecuterLocalement();
    } catch (...) {
        ApresExecution(ordre);
        throw;
    }
    ApresExecution(ordre);
    if (ordre.GetSynchrone()) RepondreOrdre(transport, ordre, ordre.GetIdentConnexionSource());
}

// If the order cannot be serialized, an exception reply is sent instead, so a synchronous peer
// still gets an answer. This relies on NouveauFormatter writing to a TMemoryStream.
void THvClientServeur::RepondreOrdre(TypeTransport transport, TOrdreReseau& ordre, qint32 ident) {
    TCommunicationIp* cible = Transport(transport);
    if (!cible) return;
    const Ref<IInterlocuteur> interlocuteur = ordre.GetInterlocuteur();
    TypeReponseException reponse;
    try {
        const Possede<TBinaryFormatter> formatter = NouveauFormatter(interlocuteur);
        formatter->WriteInterface(&ordre, TFSModeReponse::Instance());
        reponse = {ordre.ClassName(), static_cast<TMemoryStream*>(formatter->GetStream())->Bytes()};
    } catch (const Exception& e) {
        reponse = ReponseException(e, interlocuteur);
    }
    cible->RepondreOrdreReseau({ident, GE_Unique}, reponse.NomClasse, reponse.Octets);
}
