/*
 * Gives serialisable exceptions their interface behaviour and their written content. The count
 * stays at -1 until ConfierAuxReferences sets it to 0; until then AddRef and Release answer 1 and
 * never free, so thrown, cloned or read copies stay with their owner. Once handed over, each
 * Release lowers the count and the one that reaches zero deletes the instance. Only the message is
 * written and read back.
 */
#include "Objets/Serialisation/ExceptionSerialisable.h"

HRESULT EExceptionSerialisable::QueryInterface(const TGUID& iid, void** obj) {
    *obj = nullptr;
    if (!ChercherInterface(iid, obj)) return E_NOINTERFACE;
    AddRef();  // counts only an exception handed over to its references
    return S_OK;
}

// A negative count means not yet handed over, so the value is left untouched.
qint32 EExceptionSerialisable::AddRef() { return FReferences.Valeur < 0 ? 1 : ++FReferences.Valeur; }

qint32 EExceptionSerialisable::Release() {
    if (FReferences.Valeur < 0) return 1;
    // Once handed over and counted up to 1, this release brings it to 0 and falls through to
    // delete.
    if (--FReferences.Valeur > 0) return FReferences.Valeur;
    delete this;
    return 0;
}

Ref<IInterface> EExceptionSerialisable::ConfierAuxReferences() {
    Q_ASSERT_X(FReferences.Valeur < 0, "ConfierAuxReferences", "exception déjà confiée à ses références");
    // A second handover would reset a live count, hence the assertion above.
    FReferences.Valeur = 0;
    return Ref<IInterface>(static_cast<IInterface*>(this));
}

bool EExceptionSerialisable::ChercherInterface(const TGUID& iid, void** obj) {
    // Only these three interfaces are answered; Exception offers no lookup to fall back on.
    return ChercherParmi<IInterface, IFSComplet, IAvecMetaInfoClasse>(this, iid, obj);
}

void EExceptionSerialisable::Serialiser(IFormatter* formatter, TCustomFormatSerialisation&) {
    formatter->WriteString(Message());
}

void EExceptionSerialisable::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation&) {
    QString message;
    formatter->ReadString(message);  // empty when the read fails
    SetMessage(message);
}

void DeclarerExceptionSerialisable() {
    TracerMessageModule(QStringLiteral("Initialisation du module ExceptionSerialisable."));
    EExceptionSerialisable::DeclarerMetaInfoClasse();
}
