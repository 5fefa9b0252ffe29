/*
 * Implements the encoding-independent part of a formatter. Typed values are dispatched by type
 * kind and number storage to the simple-value methods that concrete formats supply. Classes and
 * objects travel as a meta-information name, with "NIL" for none, and buffers default to
 * byte-by-byte calls. EchecLecture and ErreurLecture keep only the first failure in FStatut; once
 * one is kept, LireObjet builds no further object. Object reads run ReadInterface/ReadObject, then
 * LireObjet (status check and depth bound), then LireInstance (name, factory and
 * format.Deserialiser). An object dropped on the way goes through AbandonnerObjetLu.
 */
#include "Objets/Serialisation/CustomFormatter.h"

#include "Objets/Serialisation/FormatSerialisation.h"
#include "Objets/Noyau/Instanciateur.h"

#include "Plateforme/Rtl/Flux.h"
#include "Plateforme/Rtl/Format.h"
#include "Plateforme/TypeInfo/TypeInfo.h"

#include <cstring>

namespace {
const QString kNil = QStringLiteral("NIL");
const QByteArray kNilUtf8 = QByteArrayLiteral("NIL");

// The class name of an interfaced object, for messages.
QString NomClasse(IInterface* objet) {
    auto* o = dynamic_cast<TObject*>(objet);
    return o ? o->ClassName() : QStringLiteral("?");
}
}  // namespace

TCustomFormatter::TCustomFormatter(TEncoding encoding, TModeErreur modeErreur, IInterface* conteneur)
    : TCustomFormatter(encoding, modeErreur, Possede<TStream>(new TMemoryStream), conteneur) {}

TCustomFormatter::TCustomFormatter(TEncoding encoding, TModeErreur modeErreur, TStream& flux, IInterface* conteneur)
    : TObjetInterfacable(conteneur, false), FFlux(&flux), FModeErreur(modeErreur), FEncoding(encoding) {}

TCustomFormatter::TCustomFormatter(TEncoding encoding, TModeErreur modeErreur, Possede<TStream> flux,
                                   IInterface* conteneur)
    : TObjetInterfacable(conteneur, false),
      FFluxPossede(flux ? std::move(flux) : Possede<TStream>(new TMemoryStream)),
      FFlux(FFluxPossede.get()),
      FModeErreur(modeErreur),
      FEncoding(encoding) {}

TCustomFormatter::~TCustomFormatter() = default;

bool TCustomFormatter::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IFormatterTypesSimples, IFormatter>(this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}

EReadError TCustomFormatter::CreerErreurLecture() { return EReadError(QStringLiteral("Erreur de lecture du flux")); }

EWriteError TCustomFormatter::CreerErreurEcriture() {
    return EWriteError(QStringLiteral("Erreur d'écriture dans le flux"));
}

// ---- failed reads

void TCustomFormatter::NoterEchec(TStatutLecture cause) {
    // Only the first failure is kept. Later causes never overwrite it until ReinitialiserStatut.
    if (FStatut == TStatutLecture::Ok) FStatut = cause;
}

qint32 TCustomFormatter::EchecLecture(TStatutLecture cause) {
    NoterEchec(cause);
    // In status mode the caller gets -1 and may go on reading.
    if (FModeErreur == TModeErreur::Exception) throw CreerErreurLecture();
    return -1;
}

void TCustomFormatter::ErreurLecture(TStatutLecture cause) {
    NoterEchec(cause);
    throw CreerErreurLecture();
}

void TCustomFormatter::VerifierNombreLu(qint64 nombre, qint32 tailleMinimale) {
    if (nombre < 0) ErreurLecture(TStatutLecture::DonneesInvalides);
    TStream* flux = GetStream();
    // Clamped to 0, so a position past the end counts as no bytes left rather than a negative
    // number.
    const qint64 restants = qMax<qint64>(0, flux->Size() - flux->Position());
    // Dividing instead of multiplying cannot overflow. For example, with 10 bytes left and a
    // minimum size of 4, 10 / 4 = 2, so a count of 3 raises DonneesManquantes. A minimum size of 0
    // or less is treated as 1.
    if (nombre > restants / qMax(1, tailleMinimale)) ErreurLecture(TStatutLecture::DonneesManquantes);
}

void TCustomFormatter::RefuserValeurLue() { ErreurLecture(TStatutLecture::DonneesInvalides); }

void TCustomFormatter::RefuserValeurHorsEtendue() {
    NoterEchec(TStatutLecture::DonneesInvalides);
    // The status is set here because an ERangeError is thrown instead of the read error; the two
    // share only the message.
    throw ERangeError(CreerErreurLecture().Message());
}

// ---- forwarding reads: the value is stored only when the read succeeded

// ---- meta-information and classes

qint32 TCustomFormatter::WriteMetaInfo(IMetaInfo* metaInfo) {
    // A null meta-information is written as the name NIL, which ReadMetaInfo turns back into null.
    return WriteStringUtf8(metaInfo ? metaInfo->GetNomUtf8() : kNilUtf8);
}

qint32 TCustomFormatter::WriteStringUtf8(const QByteArray& utf8) { return WriteString(QString::fromUtf8(utf8)); }

qint32 TCustomFormatter::ReadMetaInfo(Ref<IMetaInfo>& metaInfo) {
    // Cleared first, so a failed read or a NIL leaves it null.
    metaInfo = nullptr;
    QString nom;
    const qint32 n = ReadString(nom);
    // On a failed read the negative count is answered. A NIL answers its positive count, with
    // metaInfo null.
    if (n < 0 || nom == kNil) return n;
    metaInfo = TSingletonMetaInfo::GetMetaInfoParNom(nom);
    // An unknown name throws whatever the error mode.
    if (!metaInfo) throw Exception(Format(MetaInfo_RS_MetaInfoIncomplete_S.Texte(), {nom}));
    return n;
}

qint32 TCustomFormatter::WriteClass(TClass valeur) {
    TVerrouMetaInfo verrou;
    Ref<IMetaInfoClasse> metaInfo;
    if (valeur) metaInfo = TSingletonMetaInfo::GetMetaInfoClasse(valeur);
    return WriteMetaInfo(metaInfo.get());
}

qint32 TCustomFormatter::ReadClass(TClass& valeur) {
    TVerrouMetaInfo verrou;
    Ref<IMetaInfo> metaInfo;
    const qint32 n = ReadMetaInfo(metaInfo);
    if (n < 0) return n;
    // A name whose meta-information is not a class gives a null class, not an error.
    const Ref<IMetaInfoClasse> metaInfoClasse = Supports<IMetaInfoClasse>(metaInfo);
    valeur = metaInfoClasse ? metaInfoClasse->GetClasse() : nullptr;
    return n;
}

// ---- typed values

namespace {
// Numbers go through the formatter's operation of their storage; the
// descriptor's storage table reads and stores them in raw memory.
qint32 EcrireNombre(IFormatterTypesSimples& f, const TOperationsNombre& nombre, const void* valeur) {
    // Integers are read at 64 bits and narrowed to the stored width. Both 64-bit storages share
    // WriteInt64.
    switch (nombre.Stockage) {
    case snSByte: return f.WriteShortInt(qint8(nombre.LireEntier(valeur)));
    case snUByte: return f.WriteByte(quint8(nombre.LireEntier(valeur)));
    case snSWord: return f.WriteSmallInt(qint16(nombre.LireEntier(valeur)));
    case snUWord: return f.WriteWord(quint16(nombre.LireEntier(valeur)));
    case snSLong: return f.WriteInteger(qint32(nombre.LireEntier(valeur)));
    case snULong: return f.WriteCardinal(quint32(nombre.LireEntier(valeur)));
    case snInt64:
    case snUInt64: return f.WriteInt64(nombre.LireEntier(valeur));
    case snSingle: return f.WriteSingle(float(nombre.LireFlottant(valeur)));
    case snDouble: return f.WriteDouble(double(nombre.LireFlottant(valeur)));
    case snExtended: return f.WriteExtended(nombre.LireFlottant(valeur));
    }
    // A storage not listed writes nothing and answers 0.
    return 0;
}

// Reads with `lire` into a local and stores it only when the read succeeded.
template <class T, class Lire>
qint32 LireEntier(const TOperationsNombre& nombre, void* valeur, Lire lire) {
    // The value is initialised. The widened value is handed to EcrireEntier, which stores it in
    // the descriptor's own width.
    T lu{};
    const qint32 n = lire(lu);
    if (n >= 0) nombre.EcrireEntier(valeur, qint64(lu));
    return n;
}
template <class T, class Lire>
qint32 LireFlottant(const TOperationsNombre& nombre, void* valeur, Lire lire) {
    T lu{};
    const qint32 n = lire(lu);
    if (n >= 0) nombre.EcrireFlottant(valeur, lu);
    return n;
}

qint32 LireNombre(IFormatterTypesSimples& f, const TOperationsNombre& nombre, void* valeur) {
    switch (nombre.Stockage) {
    case snSByte: return LireEntier<qint8>(nombre, valeur, [&f](qint8& v) { return f.ReadShortInt(v); });
    case snUByte: return LireEntier<quint8>(nombre, valeur, [&f](quint8& v) { return f.ReadByte(v); });
    case snSWord: return LireEntier<qint16>(nombre, valeur, [&f](qint16& v) { return f.ReadSmallInt(v); });
    case snUWord: return LireEntier<quint16>(nombre, valeur, [&f](quint16& v) { return f.ReadWord(v); });
    case snSLong: return LireEntier<qint32>(nombre, valeur, [&f](qint32& v) { return f.ReadInteger(v); });
    case snULong: return LireEntier<quint32>(nombre, valeur, [&f](quint32& v) { return f.ReadCardinal(v); });
    case snInt64:
    // Both 64-bit storages read through ReadInt64, as EcrireNombre writes them.
    case snUInt64: return LireEntier<qint64>(nombre, valeur, [&f](qint64& v) { return f.ReadInt64(v); });
    case snSingle: return LireFlottant<float>(nombre, valeur, [&f](float& v) { return f.ReadSingle(v); });
    case snDouble: return LireFlottant<double>(nombre, valeur, [&f](double& v) { return f.ReadDouble(v); });
    case snExtended:
        return LireFlottant<long double>(nombre, valeur, [&f](long double& v) { return f.ReadExtended(v); });
    }
    return 0;
}
}  // namespace

qint32 TCustomFormatter::Write(const void* valeur, const TTypeInfo* info) {
    // A null info is treated as tkUnknown and reaches the exception below.
    switch (info ? info->Kind : tkUnknown) {
    case tkInteger:
    case tkInt64:
    case tkFloat: return info->Nombre ? EcrireNombre(*this, *info->Nombre, valeur) : 0;  // Comp, Currency: nothing
    case tkClassRef: return WriteClass(*static_cast<const TClass*>(valeur));
    case tkUString: return WriteString(*static_cast<const QString*>(valeur));
    default: break;
    }
    throw Exception(Format(Serialisation_RS_EcritureTypeNonPrisEnCharge_SS.Texte(),
                           {ClassName(), NomGenreType(info ? info->Kind : tkUnknown)}));
}

qint32 TCustomFormatter::Read(void* valeur, const TTypeInfo* info) {
    switch (info ? info->Kind : tkUnknown) {
    case tkInteger:
    case tkInt64:
    case tkFloat: return info->Nombre ? LireNombre(*this, *info->Nombre, valeur) : 0;
    case tkClassRef: return ReadClass(*static_cast<TClass*>(valeur));
    case tkUString: {
        auto& texte = *static_cast<QString*>(valeur);
        // The target is emptied before the read, so it never keeps its old text.
        texte.clear();
        return ReadString(texte);
    }
    default: break;
    }
    throw Exception(Format(Serialisation_RS_LectureTypeNonPrisEnCharge_SS.Texte(),
                           {ClassName(), NomGenreType(info ? info->Kind : tkUnknown)}));
}

qint32 TCustomFormatter::WriteNombres(const void* valeurs, qint32 nombre, const TOperationsNombre& nombres) {
    const auto* valeur = static_cast<const char*>(valeurs);
    qint32 total = 0;
    // valeur steps by the descriptor's Taille, so the values are a packed array. Three values of
    // Taille 2 sit at byte offsets 0, 2 and 4.
    for (qint32 i = 0; i < nombre; ++i, valeur += nombres.Taille) {
        const qint32 n = EcrireNombre(*this, nombres, valeur);
        // The first failure stops the loop with -1, and the values already written stay in the
        // stream.
        if (n < 0) return -1;
        total += n;
    }
    return total;
}

qint32 TCustomFormatter::ReadNombres(void* valeurs, qint32 nombre, const TOperationsNombre& nombres) {
    auto* valeur = static_cast<char*>(valeurs);
    qint32 total = 0;
    for (qint32 i = 0; i < nombre; ++i, valeur += nombres.Taille) {
        const qint32 n = LireNombre(*this, nombres, valeur);
        // The values before the failing one are already stored, and the rest are left untouched.
        if (n < 0) return -1;
        total += n;
    }
    return total;
}

// ---- buffers, byte by byte

qint32 TCustomFormatter::WriteBuffer(const void* donnees, qint32 taille) {
    const auto* octets = static_cast<const quint8*>(donnees);
    qint32 total = 0;
    for (qint32 i = 0; i < taille; ++i) {
        // total adds each call's own count, which includes any bytes a format writes around the
        // byte.
        const qint32 n = WriteByte(octets[i]);
        if (n < 0) return -1;
        total += n;
    }
    return total;
}

qint32 TCustomFormatter::ReadBuffer(void* donnees, qint32 taille) {
    auto* octets = static_cast<quint8*>(donnees);
    qint32 total = 0;
    for (qint32 i = 0; i < taille; ++i) {
        const qint32 n = ReadByte(octets[i]);
        if (n < 0) return -1;
        total += n;
    }
    return total;
}

// ---- objects

qint32 TCustomFormatter::WriteInterface(IInterface* objet, TCustomFormatSerialisation& format) {
    // A null object is written as NIL, like a null class.
    if (!objet) return WriteMetaInfo(nullptr);
    const Ref<IAvecMetaInfoClasse> avecMetaInfo = Supports<IAvecMetaInfoClasse>(objet);
    // Writing nothing would leave the reader out of step with the stream.
    if (!avecMetaInfo) throw Exception(Format(Serialisation_RS_ObjetSansMetaInfo_S.Texte(), {NomClasse(objet)}));
    qint32 n;
    {
        // The one lock of the write: a declared class is found without another.
        TVerrouMetaInfo verrou;
        // The lock is released at the end of this scope, before format.Serialiser writes the
        // content after the name.
        n = WriteMetaInfo(avecMetaInfo->GetMetaInfoClasse().get());
    }
    format.Serialiser(objet, this);
    // The answer counts only the name's bytes, not the content that Serialiser wrote.
    return n;
}

qint32 TCustomFormatter::WriteObject(TObject* objet, TCustomFormatSerialisation& format) {
    if (!objet) return WriteMetaInfo(nullptr);
    // Only objects that are also an IInterface can go through WriteInterface. Others raise the
    // same message as an object without meta-information.
    auto* interface = dynamic_cast<IInterface*>(objet);
    if (!interface) throw Exception(Format(Serialisation_RS_ObjetSansMetaInfo_S.Texte(), {objet->ClassName()}));
    return WriteInterface(interface, format);
}

void TCustomFormatter::LireInstance(TCustomFormatSerialisation& format, TObject*& objet, Ref<IInterface>& interface) {
    // Both outputs are reset, so every early return leaves them null.
    objet = nullptr;
    interface = nullptr;
    {
        TVerrouMetaInfo verrou;
        Ref<IMetaInfo> metaInfo;
        // The caller cannot be told -1: a name that could not be read raises.
        if (ReadMetaInfo(metaInfo) < 0) throw CreerErreurLecture();
        // NIL: both outputs stay null.
        if (!metaInfo) return;
        // A name without a factory would leave its content unread and the
        // rest of the stream out of step.
        TInstanceEtInterface cree;
        // Meta-information that is not an IInstanciateur leaves cree empty, which raises below.
        if (const Ref<IInstanciateur> instanciateur = Supports<IInstanciateur>(metaInfo))
            cree = instanciateur->CreerInstanceEtInterface();
        if (!cree.Instance) throw Exception(Format(MetaInfo_RS_MetaInfoIncomplete_S.Texte(), {metaInfo->GetNom()}));
        objet = cree.Instance;
        interface = cree.Interface;
    }
    // An instance without an interface is handed back with no content read, because Deserialiser
    // takes the interface.
    if (!interface) return;
    try {
        format.Deserialiser(interface.get(), this);
    } catch (...) {
        // The object is dropped before the error goes on. objet is cleared so that the caller
        // never holds a pointer to a freed instance.
        AbandonnerObjetLu(std::move(interface));
        objet = nullptr;
        throw;
    }
    // Without raise mode a failed read answered -1 and the content went on:
    // what was read is not the object that was written.
    if (FStatut != TStatutLecture::Ok) {
        AbandonnerObjetLu(std::move(interface));
        objet = nullptr;
    }
}

void TCustomFormatter::LireObjet(TCustomFormatSerialisation& format, TObject*& objet, Ref<IInterface>& interface) {
    objet = nullptr;
    interface = nullptr;
    // After a failure the stream may be out of step: nothing is built from it.
    if (FStatut != TStatutLecture::Ok) {
        // In raise mode this throws. In status mode both outputs stay null and the caller gets no
        // object.
        EchecLecture(FStatut);
        return;
    }
    // Checked before the depth rises. With kProfondeurObjetsMax at 256, depths 0 to 255 are
    // entered, and a read started at depth 256 raises in both modes.
    if (FProfondeurObjets >= kProfondeurObjetsMax) ErreurLecture(TStatutLecture::DonneesInvalides);
    ++FProfondeurObjets;
    // TSortie lowers the depth on every exit, exceptions included, so the bound counts only
    // nesting that is still active.
    struct TSortie {
        int& Profondeur;
        ~TSortie() { --Profondeur; }
    } sortie{FProfondeurObjets};
    try {
        LireInstance(format, objet, interface);
    } catch (...) {
        // An unknown name, a value a class refuses...: what the stream holds
        // is not what was expected, unless an earlier failure says why.
        NoterEchec(TStatutLecture::DonneesInvalides);
        throw;
    }
}

Ref<IInterface> TCustomFormatter::ReadInterface(TCustomFormatSerialisation& format) {
    TObject* objet = nullptr;
    Ref<IInterface> interface;
    LireObjet(format, objet, interface);
    // LireObjet can give an instance without an interface. ReadInterface has nothing to return for
    // it, so it is freed before the error is raised.
    if (objet && !interface) {
        // A plain object has no interface to hand back.
        const QString nom = objet->ClassName();
        Liberer(objet);
        throw EInvalidCast(Format(QStringLiteral("%s : %s"), {nom, MessagesRtl::InterfaceNonSupportee()}));
    }
    return interface;
}

Possede<TObject> TCustomFormatter::ReadObject(TCustomFormatSerialisation& format) {
    TObject* objet = nullptr;
    Ref<IInterface> interface;
    LireObjet(format, objet, interface);
    auto* interfacable = dynamic_cast<TObjetInterfacable*>(objet);
    // A null objet fails the dynamic_cast and comes back as an empty Possede.
    if (interfacable && interfacable->LibererAZero()) {
        // Dropping our reference frees it: never hand it back.
        const QString nom = objet->ClassName();
        AbandonnerObjetLu(std::move(interface));
        throw EInvalidCast(Format(Serialisation_RS_ObjetLibereAZero_S.Texte(), {nom}));
    }
    // The reference is dropped so that the returned Possede is the only holder.
    interface = nullptr;
    return Possede<TObject>(objet);
}

void AbandonnerObjetLu(Ref<IInterface> objet) {
    auto* instance = dynamic_cast<TObject*>(objet.get());
    auto* interfacable = dynamic_cast<TObjetInterfacable*>(instance);
    // Only TObject instances that do not free themselves at zero are freed here. A self-freeing
    // one goes when Vider drops the reference.
    const bool aLiberer = instance && !(interfacable && interfacable->LibererAZero());
    // The reference is dropped before Liberer, so the instance is not freed while this reference
    // still points at it.
    objet.Vider();
    if (aLiberer) Liberer(instance);
}
