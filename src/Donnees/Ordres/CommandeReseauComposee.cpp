/*
 * Builds, runs and transmits a command that owns a list of sub-commands. Ajouter and Commande fill
 * and index the list. Traiter runs each entry in place through the shared local behaviour and
 * folds the results into one error. The request writes the count and then each entry as an object,
 * and reading rebuilds the list from the stream.
 */
#include "Donnees/Ordres/CommandeReseauComposee.h"

TCommandeReseauComposee::TCommandeReseauComposee(bool reponseAttendue, const Ref<IInterlocuteur>& interlocuteur)
    : TCommandeReseau(interlocuteur) {
    SetReponseAttendue(reponseAttendue);
}

void TCommandeReseauComposee::Ajouter(Possede<TCommandeReseau> commande) {
    // A null pointer is dropped without notice, so Nombre counts only real commands and Traiter
    // never dereferences nil.
    if (commande) FCommandes.push_back(std::move(commande));
}

TCommandeReseau& TCommandeReseauComposee::Commande(qint32 index) const {
    // An index out of range raises EListError before the vector is touched; for example, index 3
    // in a list of 3.
    if (index < 0 || index >= Nombre()) throw EListError(MessagesRtl::IndiceHorsLimites(index));
    return *FCommandes[size_t(index)];
}

Ref<IResultat> TCommandeReseauComposee::Traiter() {
    Ref<IErreur> erreur;
    for (const Possede<TCommandeReseau>& commande : FCommandes)
        ChainerErreurTexte(commande->Executer(TComportementLocal::Instance(), 0), erreur, QString());
    return erreur;
}

void TCommandeReseauComposee::SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TCommandeReseau::SerialiserRequete(formatter, format);
    formatter->WriteInteger(Nombre());
    for (const Possede<TCommandeReseau>& commande : FCommandes)
        formatter->WriteInterface(commande.get(), format);
}

void TCommandeReseauComposee::DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // The list is cleared first, so commands held before are freed; when the stream fails midway,
    // the list holds only the commands read so far.
    FCommandes.clear();
    TCommandeReseau::DeserialiserRequete(formatter, format);
    qint32 nombre = 0;
    if (!LectureReussie(formatter) || formatter->ReadInteger(nombre) < 0) return;
    // A command takes at least its name's length and its Synchrone byte.
    formatter->VerifierNombreLu(nombre, 5);
    for (qint32 i = 0; i < nombre; ++i) {
        Possede<TObject> lu = formatter->ReadObject(format);
        if (!LectureReussie(formatter)) return;
        auto* commande = dynamic_cast<TCommandeReseau*>(lu.get());
        if (!commande) throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
        // Ownership moves from lu to the list only after the cast succeeds; on EInvalidCast, lu
        // still frees the object.
        lu.release();
        FCommandes.emplace_back(commande);
    }
}

void DeclarerCommandesReseauComposees() {
    TCommandeReseauComposee::DeclarerMetaInfoClasse();
    TNotificationsReseau::DeclarerMetaInfoClasse();
}
