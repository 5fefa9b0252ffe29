// A network order that its sender may not have executed: a synchronous one
// (or one that cannot be read, whose sender may be waiting) gets the
// exception order as its reply, so that the sender's wait ends; an
// asynchronous one is dropped.

#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/Tcp/CommunicationTcp.h"
#include "Donnees/Interlocuteurs/InterlocuteurClient.h"
#include "Donnees/Ordres/FormatsOrdres.h"
#include "Donnees/Ordres/OrdreDeclencherException.h"
#include "Objets/Serialisation/BinaryFormatter.h"
#include "Plateforme/Rtl/Flux.h"

ORVO_CHAINE_RESSOURCE(CommunicationTcp, ReponseForcee, u" Réponse forcée sur requete non autorisée")

void TCommunicationTcp::RefuserOrdreReseau(const TypeInfosEchange& infos, QByteArrayView ordre,
                                           const QString& texte) {
    bool repondre = true;
    try {
        const Possede<TBinaryFormatter> lecture(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception));
        lecture->GetStream()->Write(ordre.data(), ordre.size());
        lecture->GetStream()->SetPosition(0);
        const Possede<TObject> lu = lecture->ReadObject(TFSModeRequete::Instance());
        const auto* requete = dynamic_cast<const TOrdreReseau*>(lu.get());
        repondre = !requete || requete->GetSynchrone();
    } catch (const Exception&) {
        repondre = true;
    }
    if (repondre) RepondreRefus(infos, texte);
}

void TCommunicationTcp::RepondreRefus(const TypeInfosEchange& infos, const QString& texte) {
    const Ref<IInterlocuteur> anonyme = CreerRef<TInterlocuteurClientUnique>(0, nullptr, quint8(0), infos.IdentConnexion);
    const TypeReponseException reponse =
        ReponseException(Exception(texte.isEmpty() ? CommunicationTcp_RS_ReponseForcee.Texte() : texte), anonyme);
    RepondreOrdreReseau(infos, reponse.NomClasse, reponse.Octets);
}
