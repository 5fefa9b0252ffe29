// A network order that its sender may not have executed: a synchronous one
// (or one whose head cannot be read, whose sender may be waiting) gets the
// exception order as its reply, so that the sender's wait ends; an
// asynchronous one is dropped.

#include "Communication/Tcp/CommunicationTcp.h"
#include "Donnees/Interlocuteurs/InterlocuteurClient.h"
#include "Donnees/Ordres/OrdreDeclencherException.h"

ORVO_CHAINE_RESSOURCE(CommunicationTcp, ReponseForcee, u" Réponse forcée sur requete non autorisée")

void TCommunicationTcp::RefuserOrdreReseau(const TypeInfosEchange& infos, QByteArrayView ordre,
                                           const QString& texte) {
    if (AttendReponse(ordre).value_or(true)) RepondreRefus(infos, texte);
}

void TCommunicationTcp::RepondreRefus(const TypeInfosEchange& infos, const QString& texte) {
    const Ref<IInterlocuteur> anonyme =
        CreerRef<TInterlocuteurClientUnique>(0, nullptr, TypeTransport::Udp, infos.IdentConnexion);
    const TypeReponseException reponse =
        ReponseException(Exception(texte.isEmpty() ? CommunicationTcp_RS_ReponseForcee.Texte() : texte), anonyme);
    RepondreOrdreReseau(infos, reponse.NomClasse, reponse.Octets);
}
