/*
 * Implements the part shared by all modification commands: the datum's name is written after the
 * base order's request and alone in command files. Reading the name resolves the datum through the
 * formatter's context. The two older read forms skip their leading fields and then read like the
 * current form. Executing a command hands it to its datum, or returns an error result when there
 * is none.
 */
#include "Donnees/Commandes/CommandeModification.h"

#include "Objets/Parametres/ExceptionNet.h"

#include "Plateforme/Rtl/Format.h"

bool TCommandeModification::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IFSFichierCommandes, IFSFichierCommandesPlusFormat,
                         IFSFichierCommandesAvantArticleNetXiSerialise, ICommandeModification>(this, iid, obj) ||
           TNotificationReseau::ChercherInterface(iid, obj);
}

Ref<IResultat> TCommandeModification::Traiter() {
    // The missing datum is returned as an error result rather than raised. The message carries the
    // concrete class name.
    if (!FNetDonnee) return CreerRef<TErreur>(Format(CommandeModification_RS_SansNetDonnee_S.Texte(), {ClassName()}));
    return FNetDonnee->AppliquerCommande(*this);
}

// ---- the datum's name

void TCommandeModification::EcrireNomNetDonnee(IFormatter* formatter) {
    // Raised before anything is written, so no entry without a name reaches a file or a request.
    if (!FNetDonnee)
        throw EExceptionEcritureCommande(
            CreerRef<TErreur>(Format(CommandeModification_RS_SansNetDonnee_S.Texte(), {ClassName()})));
    formatter->WriteString(FNetDonnee->GetNomNetDonnee());
}

void TCommandeModification::LireNomNetDonnee(IFormatter* formatter) {
    // Cleared first, so a failed or aborted read leaves no datum, and Traiter then reports the
    // error.
    FNetDonnee = nullptr;
    QString nom;
    // Stops when the formatter is already failing or ReadString returns a negative count. Unknown
    // names raise inside NetDonneeDuContexte.
    if (!LectureReussie(formatter) || formatter->ReadString(nom) < 0) return;
    FNetDonnee = NetDonneeDuContexte(formatter, nom);
}

// ---- command files

void TCommandeModification::EcrireFichierCommandes(IFormatter* formatter, TCustomFormatSerialisation&) {
    EcrireNomNetDonnee(formatter);
}

void TCommandeModification::LireFichierCommandes(IFormatter* formatter, TCustomFormatSerialisation&) {
    LireNomNetDonnee(formatter);
}

void TCommandeModification::LirePlusFormat(IFormatter* formatter, TCustomFormatSerialisation& format) {
    QString ignore;
    bool ignoreAussi = false;
    // The older form's leading text and Boolean are read and discarded. A negative result stops
    // before the name is read.
    if (formatter->ReadString(ignore) < 0 || formatter->ReadBoolean(ignoreAussi) < 0) return;
    LireFichierCommandes(formatter, format);
}

void TCommandeModification::LireAvantArticleNetXiSerialise(IFormatter* formatter,
                                                           TCustomFormatSerialisation& format) {
    bool ignore = false;
    if (formatter->ReadBoolean(ignore) < 0) return;
    LireFichierCommandes(formatter, format);
}

// ---- requests

void TCommandeModification::SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // The base request comes first, and DeserialiserRequete reads in that same order. Swapping
    // either side would misalign the stream.
    TNotificationReseau::SerialiserRequete(formatter, format);
    EcrireNomNetDonnee(formatter);
}

void TCommandeModification::DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TNotificationReseau::DeserialiserRequete(formatter, format);
    LireNomNetDonnee(formatter);
}

// ---- reading one command

Possede<TCommandeModification> LireCommandeModification(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // lu owns the object until the cast succeeds. A failed cast therefore frees it as EInvalidCast
    // unwinds, and release happens only after success.
    Possede<TObject> lu = formatter->ReadObject(format);
    if (!LectureReussie(formatter)) return nullptr;
    auto* commande = dynamic_cast<TCommandeModification*>(lu.get());
    if (!commande) throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
    lu.release();
    return Possede<TCommandeModification>(commande);
}
