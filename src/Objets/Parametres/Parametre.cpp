/*
 * Gives typed parameters their shared behaviour: interface lookup, the complete and elements
 * forms, copying and tracing. The value itself goes through the typed subclass's SerialiserValeur,
 * RemplacerValeur and CopierValeur. Reading stages the name, flag and Attribut in locals and
 * stores them only once the value has been replaced, so a failed read leaves the parameter as it
 * was.
 */
#include "Objets/Parametres/Parametre.h"

#include "Objets/Serialisation/FormatSerialisation.h"

bool TCustomParametre::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<ICustomParametre, IFSElements, ITracable>(this, iid, obj) ||
           TObjetSerialisable::ChercherInterface(iid, obj);
}

// ---- forms

void TCustomParametre::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // The first negative formatter result stops the writing, so no field follows a failed one; the
    // value's own result is dropped.
    if (SerialiserBase(formatter) < 0 || formatter->WriteString(FNom) < 0 ||
        formatter->WriteBoolean(FLibererValeur) < 0 || formatter->WriteInteger(FAttribut) < 0)
        return;
    SerialiserValeur(formatter, format);
}

void TCustomParametre::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    QString nom;
    bool libererValeur = false;
    qint32 attribut = 0;
    if (DeserialiserBase(formatter) < 0 || formatter->ReadString(nom) < 0 ||
        formatter->ReadBoolean(libererValeur) < 0 || formatter->ReadInteger(attribut) < 0)
        return;
    // The old value is cleared under the current FLibererValeur before that flag is overwritten.
    // For a pointer value, libererValeur becomes whether an object was read.
    if (RemplacerValeur(formatter, format, libererValeur) < 0) return;
    FNom = nom;
    FLibererValeur = libererValeur;
    FAttribut = attribut;
}

void TCustomParametre::SerialiserElements(IFormatter* formatter, TCustomFormatSerialisation& format) {
    SerialiserValeur(formatter, format);
}

void TCustomParametre::DeserialiserElements(IFormatter* formatter, TCustomFormatSerialisation& format) {
    DeserialiserValeur(formatter, format);
}

qint32 TCustomParametre::DeserialiserValeur(IFormatter* formatter, TCustomFormatSerialisation& format) {
    bool libererValeur = FLibererValeur;
    const qint32 n = RemplacerValeur(formatter, format, libererValeur);
    // The stream's flag, as corrected by RemplacerValeur, is kept only when the read succeeded.
    if (n >= 0) FLibererValeur = libererValeur;
    return n;
}

// ---- copy

void TCustomParametre::Assigner(TCustomParametre& source) {
    if (&source == this) return;
    // The throw comes before the name is copied, so a source of another class leaves this
    // parameter's name unchanged.
    if (!CopierValeur(source)) throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
    FNom = source.FNom;
}

// ---- trace

QString TCustomParametre::TracerEntete(TCustomTraceur*) { return {}; }

QString TCustomParametre::TracerContenu(bool, TCustomTraceur*) { return {}; }

QString TCustomParametre::Tracer(bool complet, TCustomTraceur* traceur) {
    return TracerObjet(*this, ClassName(), complet, traceur);
}

QString TCustomParametre::TracerTexte() { return GetTraceActive() ? Tracer(false, nullptr) : QString(); }
