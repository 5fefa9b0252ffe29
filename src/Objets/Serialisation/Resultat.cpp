/*
 * Implements the result tree. TResultat keeps its children in insertion order and walks them.
 * TErreur_ and TErreur add the error kind and a message. EResultat carries one result as an
 * exception whose message follows that result. Writing puts the child count first, then each child
 * through the formatter. Reading appends children one at a time through LireResultat, which keeps
 * only objects that support IResultat. The chaining functions create a root TErreur when none
 * exists and hang the source under it. DeclarerResultat declares the meta information of each
 * class defined here.
 */
#include "Objets/Serialisation/Resultat.h"

#include "Objets/Serialisation/CustomFormatter.h"

namespace {

// The object read as a result; nil when it is none (then dropped). Nested
// results are read by nested calls: the formatter bounds their depth.
Ref<IResultat> LireResultat(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // The formatter may hand back an object of any declared class, so the object is filtered
    // afterwards.
    Ref<IInterface> objet = formatter->ReadInterface(format);
    Ref<IResultat> resultat = Supports<IResultat>(objet);
    // An object that was read but is not a result is passed to AbandonnerObjetLu; a nil read skips
    // that call.
    if (!resultat && objet) AbandonnerObjetLu(std::move(objet));
    return resultat;
}

}  // namespace

// ---- TResultat

TResultat::TResultat(bool) : TObjetSerialisable(true) {}

// IResultat is looked up on this object first; the serialisable base answers for everything else.
bool TResultat::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IResultat>(this, iid, obj) || TObjetSerialisable::ChercherInterface(iid, obj);
}

TableauResultats TResultat::GetTousLesResultats() {
    TableauResultats tous;
    // The walk is pre-order: for children A (with its own child A1) and B, the list is A, A1, B.
    for (const Ref<IResultat>& enfant : FResultats) {
        tous.append(enfant);
        tous.append(enfant->GetTousLesResultats());
    }
    return tous;
}

void TResultat::Declencher() {
    // Held in a Ref so that the thrown exception keeps a counted reference to this result.
    const Ref<IResultat> moi(this);
    // Cancellations are raised as the more specific EResultatAnnulation, so a handler can catch
    // them apart from other results.
    if (EstAnnulation()) throw EResultatAnnulation(moi);
    throw EResultat(moi);
}

void TResultat::AjouterResultat(const Ref<IResultat>& enfant) {
    // Duplicates are not checked, so adding the same child twice lists it twice.
    if (enfant) FResultats.append(enfant);
}

void TResultat::AjouterAuResultat(const Ref<IResultat>& parent) {
    // The parent's own AjouterResultat decides, so any override in the parent applies.
    if (parent) parent->AjouterResultat(this);
}

void TResultat::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // The count goes first so that Deserialiser knows how many objects follow.
    formatter->WriteInteger(qint32(FResultats.size()));
    for (const Ref<IResultat>& enfant : FResultats) formatter->WriteInterface(enfant.get(), format);
}

void TResultat::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    qint32 nombre = 0;
    // A negative status from ReadInteger ends the read with no child added.
    if (formatter->ReadInteger(nombre) < 0) return;
    // Children are appended as they come: a false count ends at the first
    // failure or at the stream's end, never in a large allocation.
    for (qint32 i = 0; i < nombre && LectureReussie(formatter); ++i) AjouterResultat(LireResultat(formatter, format));
}

// ---- TErreur_, TErreur

bool TErreur_::ChercherInterface(const TGUID& iid, void** obj) {
    // IErreur is answered here; the other interfaces come from TResultat.
    return ChercherParmi<IErreur>(this, iid, obj) || TResultat::ChercherInterface(iid, obj);
}

void TErreur_::AjouterAErreur(Ref<IErreur>& racine, const QString& message) {
    // The first error chained creates the root with the message, and later errors join that same
    // root.
    if (!racine) racine = CreerRef<TErreur>(message);
    racine->AjouterResultat(this);
}

void TErreur::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // Children come before the message, the order in which Deserialiser reads them back.
    TErreur_::Serialiser(formatter, format);
    formatter->WriteString(FMessage);
}

void TErreur::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TErreur_::Deserialiser(formatter, format);
    // The message is cleared first, so a failed earlier read leaves it empty rather than holding
    // the old text.
    FMessage.clear();
    if (LectureReussie(formatter)) formatter->ReadString(FMessage);
}

// ---- EResultat

EResultat::EResultat(const Ref<IResultat>& resultat)
    : EExceptionSerialisable(resultat ? resultat->GetMessage() : QString()), FResultat(resultat) {}

bool EResultat::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IExceptionAvecResultat>(this, iid, obj) || EExceptionSerialisable::ChercherInterface(iid, obj);
}

void EResultat::AjouterResultatParent(const Ref<IResultat>& parent) {
    if (!parent) return;
    // Example: an exception carrying E meets parent P. E becomes P's last child, then the
    // exception carries P and takes P's message.
    parent->AjouterResultat(FResultat);
    FResultat = parent;
    SetMessage(parent->GetMessage());
}

void EResultat::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    EExceptionSerialisable::Serialiser(formatter, format);
    formatter->WriteInterface(FResultat.get(), format);
}

void EResultat::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    EExceptionSerialisable::Deserialiser(formatter, format);
    // Reset before reading, so a failed read leaves no stale result.
    FResultat = nullptr;
    if (!LectureReussie(formatter)) return;
    FResultat = LireResultat(formatter, format);
    // The result's message replaces the one the base read, but only when a result came.
    if (FResultat) SetMessage(FResultat->GetMessage());
}

// ---- chaining

void ChainerErreurTexte(const Ref<IResultat>& source, Ref<IErreur>& racine, const QString& texte) {
    if (!source) return;
    // The root is created only when nil; an existing root keeps its own message.
    if (!racine) racine = CreerRef<TErreur>(texte);
    racine->AjouterResultat(source);
}

void ChainerResultatFormat(const Ref<IResultat>& source, Ref<IErreur>& racine, const QString& format,
                           std::initializer_list<TVarRec> arguments) {
    if (!source) return;
    // Format runs only when a root must be created.
    if (!racine) racine = CreerRef<TErreur>(Format(format, arguments));
    racine->AjouterResultat(source);
}

void ChainerErreur(const Ref<IInterface>& source, Ref<IErreur>& racine, const QString& texte) {
    // The cast happens before the call, so a failed cast leaves the root untouched.
    ChainerErreurTexte(Caster<IResultat>(source), racine, texte);
}

void ChainerErreurFormat(const Ref<IInterface>& source, Ref<IErreur>& racine, const QString& format,
                         std::initializer_list<TVarRec> arguments) {
    ChainerResultatFormat(Caster<IResultat>(source), racine, format, arguments);
}

// ---- declarations

void DeclarerResultat() {
    TracerMessageModule(QStringLiteral("Initialisation du module Resultat."));
    EResultat::DeclarerMetaInfoClasse();
    EResultatAnnulation::DeclarerMetaInfoClasse();
    TResultat::DeclarerMetaInfoClasse();
    TErreur_::DeclarerMetaInfoClasse();
    TErreur::DeclarerMetaInfoClasse();
    TErreurAnnulation::DeclarerMetaInfoClasse();
}
