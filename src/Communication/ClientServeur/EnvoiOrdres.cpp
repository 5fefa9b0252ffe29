// Sending orders and taking in their replies.

#include "Communication/ClientServeur/ClientServeur.h"

#include "Communication/Ip/TraceReseau.h"
#include "Communication/Tcp/CommunicationTcpServeur.h"
#include "Donnees/Ordres/FormatsOrdres.h"
#include "Donnees/Ordres/OrdreDeclencherException.h"
#include "Donnees/NetFormat/FluxEmprunte.h"
#include "Objets/Serialisation/BinaryFormatter.h"
#include "Objets/Services/ServicesInterfaceUtilisateur.h"
#include "Plateforme/Rtl/Chaines.h"
#include "Plateforme/Rtl/Flux.h"
#include "Plateforme/Rtl/Format.h"

#include <algorithm>

namespace {

// The formatter's stream is cast to TMemoryStream without a check, and all the bytes it holds are
// returned.
QByteArray Octets(TBinaryFormatter& formatter) { return static_cast<TMemoryStream*>(formatter.GetStream())->Bytes(); }

}  // namespace

// Without a party the formatter has no context. With one, the context is the party's communicant.
Possede<TBinaryFormatter> THvClientServeur::NouveauFormatter(const Ref<IInterlocuteur>& interlocuteur) {
    Possede<TBinaryFormatter> formatter(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception));
    if (interlocuteur) formatter->SetContexte(interlocuteur->GetCommuniquant().get());
    return formatter;
}

Possede<TBinaryFormatter> THvClientServeur::FormatterSur(const Ref<IInterlocuteur>& interlocuteur,
                                                         QByteArrayView octets) {
    Possede<TBinaryFormatter> formatter = FormatterSurOctetsRecus(octets);
    if (interlocuteur) formatter->SetContexte(interlocuteur->GetCommuniquant().get());
    return formatter;
}

// Both send paths call this before the order counts as sent, so an exception raised while writing
// leaves no entry behind it.
QByteArray THvClientServeur::EcrireRequete(TOrdreReseau& ordre) {
    const Possede<TBinaryFormatter> formatter = NouveauFormatter(ordre.GetInterlocuteur());
    formatter->WriteInterface(&ordre, TFSModeRequete::Instance());
    return Octets(*formatter);
}

// Does nothing when that transport is not set. The party's genre goes as IdentifiantInterlocuteur,
// or 0 without a party. The class name goes as is, and replies are matched on its upper-cased
// form.
void THvClientServeur::Envoyer(TypeTransport transport, const TypeInfosEchange& destination, TOrdreReseau& ordre,
                               qint32 autorisationsSpeciales, const QByteArray& octets) {
    TCommunicationIp* cible = Transport(transport);
    if (!cible) return;
    const Ref<IInterlocuteur> interlocuteur = ordre.GetInterlocuteur();
    TypeCorpsEnvoyerOrdreReseau requete;
    requete.Destination = destination;
    requete.NomClasse = ordre.ClassName();
    requete.AutorisationsSpeciales = autorisationsSpeciales;
    requete.IdentifiantInterlocuteur = interlocuteur ? interlocuteur->GetGenre() : 0;
    requete.Ordre = octets;
    cible->EnvoyerOrdreReseau(requete);
}

// ---- Synchronous sending

Ref<IResultat> THvClientServeur::EnvoyerOrdreReseauSynchrone(TypeTransport transport, TypeInfosEchange destination,
                                                             TOrdreReseau& ordre, qint32 autorisationsSpeciales) {
    // An order that is not synchronous sends nothing here and gets nil.
    if (!ordre.GetSynchrone()) return nullptr;
    // A second synchronous send, which the nested wait makes possible, gets an error result
    // instead of an exception.
    if (FAttente || FRequeteEnCours) return CreerRef<TErreur>(ClientServeur_RS_Reentrance.Texte());
    FRequeteEnCours = true;
    TAttente attente;
    attente.Ordre = &ordre;
    attente.Classe = MajusculesAscii(ordre.ClassName());
    attente.Transport = transport;
    attente.Ident = IdentAttendu(transport, destination);
    // Components that keep a list also list the synchronous order, so replies match it in send
    // order. The others match only against FAttente.
    const bool enListe = ConserveOrdresEnAttente();
    if (enListe) FEnAttente.push_back({MEO_Synchrone, &ordre, attente.Classe, transport, attente.Ident});
    bool envoye = false;
    const auto terminer = [&] {
        // Sent over TCP: its entry stays without its order, so that its late
        // reply is dropped (or passed over by another's) until the link is
        // cut. Not sent, or over UDP, where a lost datagram's entry would
        // wait for ever and take the reply of the next order of its class:
        // it goes.
        if (envoye && transport == TypeTransport::Tcp) {
            for (TInfosOrdreEnAttente& infos : FEnAttente)
                if (infos.Ordre == &ordre) infos.Ordre = nullptr;
        } else {
            std::erase_if(FEnAttente, [&](const TInfosOrdreEnAttente& infos) { return infos.Ordre == &ordre; });
        }
        // Cleared on every path, so the next send is not refused as a reentrance.
        FAttente = nullptr;
        FinRequeteSynchrone();
        FRequeteEnCours = false;
    };
    try {
        DebutRequeteSynchrone();
        const QByteArray requete = EcrireRequete(ordre);
        // Set before sending, so a reply that comes during Envoyer's own event handling still
        // finds the wait.
        FAttente = &attente;
        Envoyer(transport, destination, ordre, autorisationsSpeciales, requete);
        envoye = true;
        // Terminee may already be set by a reply or a link loss during Envoyer; then no wait
        // begins.
        if (ordre.GetSynchrone() && !attente.Terminee) {
            AttendreReponse(attente);
            if (!attente.Terminee && transport == TypeTransport::Tcp) CouperLienSansReponse(destination);
        }
    } catch (...) {
        terminer();
        throw;
    }
    terminer();
    // The reply's error, such as the peer's exception or a reply of another class, is raised only
    // after cleanup, so the component can send again.
    if (attente.Erreur) attente.Erreur->Relancer();
    // The wait ended unread, either by timeout or by a link loss that set Terminee without Lue;
    // this is reported as a lost connection.
    if (!attente.Lue && ordre.GetSynchrone()) throw Exception(ClientServeur_RS_PerteConnexion.Texte());
    return attente.Resultat;
}

// The window appears only when the 1500 ms single-shot timer fires before the reply. Other windows
// stay disabled for the whole wait and come back even when the wait throws.
void THvClientServeur::AttendreReponse(TAttente& attente) {
    const Ref<IServicesInterfaceUtilisateur> ui = GetServicesInterfaceUtilisateur();
    // The component's wait window when it gives one, else the interface's.
    bool indicateur = false;
    Ref<IProgression> progression;
    std::unique_ptr<IMinuteur> minuteur;
    if (AvecIndicateurAttente()) {
        minuteur = FServices.Minuteurs->CreerMinuteur(
            [&] {
                // The timer can fire after the reply; it then shows nothing.
                if (indicateur || attente.Terminee) return;
                indicateur = true;
                progression = CreerIndicateurAttente();
                if (progression)
                    progression->Afficher();
                else
                    ui->AfficherAttente(QString());
            },
            true);
        minuteur->Demarrer(kDelaiIndicateurAttente);
    }
    ui->DesactiverAutresFenetres();
    const auto retablir = [&] {
        minuteur.reset();
        ui->ReactiverFenetres();
        if (progression)
            progression->Masquer();
        else if (indicateur)
            ui->MasquerAttente();
        progression = nullptr;
    };
    try {
        // Returns once a reply or a link loss sets Terminee, or after DelaiAttenteReponse ms
        // (60000 unless the owner changed it).
        FServices.Minuteurs->AttendreQue([&] { return attente.Terminee; }, DelaiAttenteReponse);
    } catch (...) {
        retablir();
        throw;
    }
    retablir();
    if (!attente.Terminee)
        TracerReseau(QStringLiteral("THvClientServeur(%x).AttendreReponse : pas de réponse à %s après %d ms"),
                     {quint64(quintptr(this)), attente.Ordre->ClassName(), DelaiAttenteReponse}, 1);
}

// Only a TCP server sending to a single connection names it: a destination ident of 7 gives 7. A
// TCP client, a broadcast or any UDP send gives -1, which AttendDe takes as any source.
qint32 THvClientServeur::IdentAttendu(TypeTransport transport, const TypeInfosEchange& destination) const {
    const bool serveur = transport == TypeTransport::Tcp && dynamic_cast<const TCommunicationTcpServeur*>(FTcp.get());
    return serveur && destination.Genre == GE_Unique ? destination.IdentConnexion : -1;
}

// The list is emptied even when TCP is already down. A server drops only that one client, and only
// for a GE_Unique destination. A client deactivates its whole TCP transport, forced.
void THvClientServeur::CouperLienSansReponse(const TypeInfosEchange& destination) {
    TracerReseau(QStringLiteral("THvClientServeur(%x) : lien TCP coupé faute de réponse (#%d)"),
                 {quint64(quintptr(this)), destination.IdentConnexion}, 1);
    ViderOrdresEnAttente();
    if (!FTcp || !FTcp->EstActif()) return;
    if (auto* serveur = dynamic_cast<TCommunicationTcpServeur*>(FTcp.get())) {
        if (destination.Genre == GE_Unique)
            serveur->DeconnecterClientParIdent(destination.IdentConnexion, MDA_Aucun, TDateTime());
        return;
    }
    FTcp->Desactiver(MDA_Aucun, true);
}

// ---- Asynchronous sending

Ref<IResultat> THvClientServeur::EnvoyerOrdreReseauAsynchrone(TypeTransport transport, TypeInfosEchange destination,
                                                              TOrdreReseau& ordre, qint32 autorisationsSpeciales) {
    // Written before it is listed, so a write failure leaves nothing. Only synchronous orders from
    // components that keep a list are listed.
    const QByteArray requete = EcrireRequete(ordre);
    if (ConserveOrdresEnAttente() && ordre.GetSynchrone())
        FEnAttente.push_back({MEO_Asynchrone, &ordre, MajusculesAscii(ordre.ClassName()), transport,
                              IdentAttendu(transport, destination)});
    try {
        Envoyer(transport, destination, ordre, autorisationsSpeciales, requete);
    } catch (...) {
        // The last entry is removed only when it is this order's, that is, the one just pushed.
        if (!FEnAttente.empty() && FEnAttente.back().Ordre == &ordre) FEnAttente.pop_back();
        throw;
    }
    return nullptr;
}

// ---- Replies

namespace {

// An order sent on `envoi` to `ident` (negative: to any) awaits replies
// from that connection.
bool AttendDe(TypeTransport envoi, qint32 ident, TypeTransport transport, qint32 source) {
    // With ident -1 a reply from connection 5 on the same transport is accepted. With ident 3 it
    // is not.
    return envoi == transport && (ident < 0 || ident == source);
}

}  // namespace

// The list is checked first. FAttente counts only for components without a list and only while its
// wait runs.
bool THvClientServeur::ReponseAttendueDe(TypeTransport transport, qint32 ident) {
    for (const TInfosOrdreEnAttente& infos : FEnAttente)
        if (AttendDe(infos.Transport, infos.Ident, transport, ident)) return true;
    return !ConserveOrdresEnAttente() && FAttente && !FAttente->Terminee &&
           AttendDe(FAttente->Transport, FAttente->Ident, transport, ident);
}

void THvClientServeur::RecevoirReponse(TypeTransport transport, const TypeInfosEchange& source, const QString& nomRecu,
                                       QByteArrayView reponse) {
    const QString nomClasse = MajusculesAscii(nomRecu);
    // The exception order answers any order, so the class checks below let it through.
    const bool exception = nomClasse == MajusculesAscii(TOrdreDeclencherException::ClasseStatique()->Nom);
    const auto deLa = [&](TypeTransport envoi, qint32 ident) {
        return AttendDe(envoi, ident, transport, source.IdentConnexion);
    };
    const auto premiere = [&] {
        return std::find_if(FEnAttente.begin(), FEnAttente.end(),
                            [&](const TInfosOrdreEnAttente& infos) { return deLa(infos.Transport, infos.Ident); });
    };
    // The orders whose wait ended without their reply are passed over
    // unless this is their reply.
    auto entree = premiere();
    // Oldest first, this drops entries whose wait ended and whose class differs. With [A(over),
    // B], a reply B drops A and lands on B. A reply A stops at A and is dropped below.
    while (entree != FEnAttente.end() && !entree->Ordre && !exception && entree->Classe != nomClasse) {
        FEnAttente.erase(entree);
        entree = premiere();
    }
    TAttente* attente = FAttente;
    if (entree != FEnAttente.end()) {
        const TInfosOrdreEnAttente infos = *entree;
        // The first matching order is of another class: the reply is dropped but the entry stays,
        // so a stray reply does not consume it.
        if (!exception && infos.Classe != nomClasse) {
            SignalerReponseInattendue(transport, source, nomClasse);
            return;
        }
        FEnAttente.erase(entree);
        if (!infos.Ordre) return;  // its wait is over: dropped
        // An asynchronous reply is read into a new object, not the sent order, and finalised
        // there. A failure is only traced.
        if (infos.Mode == MEO_Asynchrone) {
            try {
                TraiterReponseAsynchrone(reponse);
            } catch (const Exception& e) {
                TracerReseau(QStringLiteral("THvClientServeur(%x).RecevoirReponse (%s) : %s"),
                             {quint64(quintptr(this)), nomClasse, e.Message()}, 1);
            }
            return;
        }
        // A listed synchronous order is read only while FAttente still waits for that very order.
        if (!attente || attente->Ordre != infos.Ordre) return;
    } else if (ConserveOrdresEnAttente() || !attente || attente->Terminee ||
               !deLa(attente->Transport, attente->Ident) || (!exception && nomClasse != attente->Classe)) {
        SignalerReponseInattendue(transport, source, nomClasse);
        return;
    }
    LireReponseSynchrone(*attente, reponse);
}

// The wait is marked over and read before decoding, so a decoding failure still ends it. Any
// exception is cloned into Erreur and raised by the requester, not across the event loop.
void THvClientServeur::LireReponseSynchrone(TAttente& attente, QByteArrayView reponse) {
    attente.Terminee = true;
    attente.Lue = true;
    TOrdreReseau& ordre = *attente.Ordre;
    try {
        const Possede<TBinaryFormatter> formatter = FormatterSur(ordre.GetInterlocuteur(), reponse);
        QString classe;
        formatter->ReadString(classe);
        // A reply whose leading class string equals the order's upper-cased name is read back into
        // the same order, in reply mode.
        if (classe == MajusculesAscii(ordre.ClassName())) {
            TCustomFormatSerialisation::DeserialiserObjet(TFSModeReponse::Instance(), &ordre, formatter.get());
            attente.Resultat = ordre.GetResultatTraiter();
            return;
        }
        // Rewound so the whole reply is read as an object. A reading failure leaves lu nil and
        // leads to the unexpected-reply error.
        formatter->GetStream()->SetPosition(0);
        Possede<TObject> lu;
        try {
            lu = formatter->ReadObject(TFSModeReponse::Instance());
        } catch (const Exception&) {
        }
        // Only the exception order is executed: it raises the peer's
        // exception here. Anything else is no reply to this order.
        if (auto* autre = dynamic_cast<TOrdreDeclencherException*>(lu.get())) autre->ExecuterLocalement();
        // Reached when the object is no exception order or its execution raised nothing; the
        // message names the received and expected classes.
        throw Exception(Format(ClientServeur_RS_ReponseInattendue_SS.Texte(), {classe, ordre.ClassName()}));
    } catch (const Exception& e) {
        attente.Erreur.reset(e.Cloner());
    }
}

void THvClientServeur::TraiterReponseAsynchrone(QByteArrayView reponse) {
    // No party context is set here. A reply that reads as no network order is discarded.
    const Possede<TBinaryFormatter> formatter = FormatterSur(nullptr, reponse);
    Possede<TObject> lu = formatter->ReadObject(TFSModeReponse::Instance());
    if (auto* ordre = dynamic_cast<TOrdreReseau*>(lu.get())) {
        Ref<IResultat> resultat = ordre->GetResultatTraiter();
        ordre->Finaliser(resultat);
    }
}

void THvClientServeur::SignalerReponseInattendue(TypeTransport transport, const TypeInfosEchange& source,
                                                 const QString& nomClasse) {
    // Counted for ReponsesInattendues before tracing.
    ++FReponsesInattendues;
    TracerReseau(QStringLiteral("THvClientServeur(%x, %d/#%d).RecevoirReponse : réponse %s sans ordre en attente"),
                 {quint64(quintptr(this)), qint32(transport), source.IdentConnexion, nomClasse}, 1);
}

void THvClientServeur::ViderOrdresEnAttente() { FEnAttente.clear(); }
