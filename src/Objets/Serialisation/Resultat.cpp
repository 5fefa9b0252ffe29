#include "Objets/Serialisation/Resultat.h"

#include "Objets/Serialisation/CustomFormatter.h"

namespace {

// Results nest on the stream, and each level is read by a nested call: a
// stream nested beyond any real error tree would exhaust the stack. Deeper
// nesting is a read error.
constexpr int kProfondeurMaximale = 256;
thread_local int gProfondeurLecture = 0;

class TNiveauLecture {
public:
    TNiveauLecture() {
        if (gProfondeurLecture >= kProfondeurMaximale) throw TCustomFormatter::CreerErreurLecture();
        ++gProfondeurLecture;
    }
    ~TNiveauLecture() { --gProfondeurLecture; }
    TNiveauLecture(const TNiveauLecture&) = delete;
    TNiveauLecture& operator=(const TNiveauLecture&) = delete;
};

// An object read where a result was expected is dropped; one that does not
// free itself at zero (an exception, an owned object) is ours to free.
void Abandonner(Ref<IInterface> objet) {
    auto* instance = dynamic_cast<TObject*>(objet.get());
    auto* interfacable = dynamic_cast<TObjetInterfacable*>(instance);
    const bool aLiberer = instance && !(interfacable && interfacable->LibererAZero());
    objet.Vider();
    if (aLiberer) Liberer(instance);
}

// The object read as a result; nil when it is none (then dropped).
Ref<IResultat> LireResultat(IFormatter* formatter, TCustomFormatSerialisation& format) {
    Ref<IInterface> objet = formatter->ReadInterface(format);
    Ref<IResultat> resultat = Supports<IResultat>(objet);
    if (!resultat && objet) Abandonner(std::move(objet));
    return resultat;
}

}  // namespace

// ---- TResultat

TResultat::TResultat(bool) : TObjetSerialisable(true) {}

bool TResultat::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IResultat>(this, iid, obj) || TObjetSerialisable::ChercherInterface(iid, obj);
}

TableauResultats TResultat::GetTousLesResultats() {
    TableauResultats tous;
    for (const Ref<IResultat>& enfant : FResultats) {
        tous.append(enfant);
        tous.append(enfant->GetTousLesResultats());
    }
    return tous;
}

void TResultat::Declencher() {
    const Ref<IResultat> moi(this);
    if (EstAnnulation()) throw EResultatAnnulation(moi);
    throw EResultat(moi);
}

void TResultat::AjouterResultat(const Ref<IResultat>& enfant) {
    if (enfant) FResultats.append(enfant);
}

void TResultat::AjouterAuResultat(const Ref<IResultat>& parent) {
    if (parent) parent->AjouterResultat(this);
}

void TResultat::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    formatter->WriteInteger(qint32(FResultats.size()));
    for (const Ref<IResultat>& enfant : FResultats) formatter->WriteInterface(enfant.get(), format);
}

void TResultat::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    const TNiveauLecture niveau;
    qint32 nombre = 0;
    formatter->ReadInteger(nombre);
    // Children are appended as they come: a false count ends at the stream's
    // end, never in a large allocation.
    for (qint32 i = 0; i < nombre; ++i) AjouterResultat(LireResultat(formatter, format));
}

// ---- TErreur_, TErreur

bool TErreur_::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IErreur>(this, iid, obj) || TResultat::ChercherInterface(iid, obj);
}

void TErreur_::AjouterAErreur(Ref<IErreur>& racine, const QString& message) {
    if (!racine) racine = CreerRef<TErreur>(message);
    racine->AjouterResultat(this);
}

void TErreur::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TErreur_::Serialiser(formatter, format);
    formatter->WriteString(FMessage);
}

void TErreur::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TErreur_::Deserialiser(formatter, format);
    formatter->ReadString(FMessage);
}

// ---- EResultat

EResultat::EResultat(const Ref<IResultat>& resultat)
    : EExceptionSerialisable(resultat ? resultat->GetMessage() : QString()), FResultat(resultat) {}

bool EResultat::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IExceptionAvecResultat>(this, iid, obj) || EExceptionSerialisable::ChercherInterface(iid, obj);
}

void EResultat::AjouterResultatParent(const Ref<IResultat>& parent) {
    if (!parent) return;
    parent->AjouterResultat(FResultat);
    FResultat = parent;
    SetMessage(parent->GetMessage());
}

void EResultat::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    EExceptionSerialisable::Serialiser(formatter, format);
    formatter->WriteInterface(FResultat.get(), format);
}

void EResultat::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    const TNiveauLecture niveau;
    EExceptionSerialisable::Deserialiser(formatter, format);
    FResultat = LireResultat(formatter, format);
    if (FResultat) SetMessage(FResultat->GetMessage());
}

// ---- chaining

void ChainerErreurTexte(const Ref<IResultat>& source, Ref<IErreur>& racine, const QString& texte) {
    if (!source) return;
    if (!racine) racine = CreerRef<TErreur>(texte);
    racine->AjouterResultat(source);
}

void ChainerResultatFormat(const Ref<IResultat>& source, Ref<IErreur>& racine, const QString& format,
                           std::initializer_list<TVarRec> arguments) {
    if (!source) return;
    if (!racine) racine = CreerRef<TErreur>(Format(format, arguments));
    racine->AjouterResultat(source);
}

void ChainerErreur(const Ref<IInterface>& source, Ref<IErreur>& racine, const QString& texte) {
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
