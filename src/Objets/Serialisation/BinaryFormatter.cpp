#include "Objets/Serialisation/BinaryFormatter.h"

#include "Plateforme/Rtl/Flux.h"
#include "Plateforme/Rtl/Format.h"
#include "Plateforme/TypeInfo/TypeInfo.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QSysInfo>
#include <QVarLengthArray>
#include <QtEndian>
#include <bit>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <limits>

void TBinaryFormatter::CumulerTaille(qint32& total, qint32 taille) {
    if (total == -1 || taille == -1)
        total = -1;
    else
        total += taille;
}

bool TBinaryFormatter::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IBinaryFormatter>(this, iid, obj) || TCustomFormatter::ChercherInterface(iid, obj);
}

// ---- raw transfer

qint32 TBinaryFormatter::EchecEcriture() {
    if (GetExceptionSurErreur()) throw CreerErreurEcriture();
    return -1;
}

qint32 TBinaryFormatter::EcrireOctets(const void* donnees, qint32 taille) {
    if (GetStream()->Write(donnees, taille) != qMax(taille, 0)) return EchecEcriture();
    return taille;
}

qint32 TBinaryFormatter::LireOctets(void* donnees, qint32 taille) {
    if (GetStream()->Read(donnees, taille) != qMax(taille, 0)) return EchecLecture(TStatutLecture::DonneesManquantes);
    return taille;
}

qint32 TBinaryFormatter::WriteBuffer(const void* donnees, qint32 taille) { return EcrireOctets(donnees, taille); }

qint32 TBinaryFormatter::ReadBuffer(void* donnees, qint32 taille) { return LireOctets(donnees, taille); }

qint32 TBinaryFormatter::WriteStringUtf8(const QByteArray& utf8) {
    if (GetEncoding() != QStringConverter::Utf8) return TCustomFormatter::WriteStringUtf8(utf8);
    return EcrireTexteEncode(utf8.constData(), utf8.size());
}

qint32 TBinaryFormatter::EcrireTexteEncode(const char* octets, qint64 taille) {
    if (taille > std::numeric_limits<qint32>::max()) return EchecEcriture();
    quint8 compte[4];
    qToLittleEndian<qint32>(qint32(taille), compte);
    if (GetStream()->Write(compte, 4) < 4) return EchecEcriture();
    // Once the count is out, a short write of the bytes raises whatever the mode.
    if (GetStream()->Write(octets, taille) < taille) throw CreerErreurEcriture();
    return 4 + qint32(taille);
}

qint64 TBinaryFormatter::OctetsRestants() {
    TStream* flux = GetStream();
    return qMax<qint64>(0, flux->Size() - flux->Position());
}

qint32 TBinaryFormatter::LireTaille(qint32& taille, bool negatifRefuse) {
    quint8 octets[4];
    if (LireOctets(octets, 4) < 0) return -1;
    taille = qFromLittleEndian<qint32>(octets);
    // Counts come from outside: nothing is allocated on a count that the
    // stream cannot hold, and the bytes they announce cannot be skipped.
    if (taille < 0 && negatifRefuse) ErreurLecture(TStatutLecture::DonneesInvalides);
    if (taille > OctetsRestants()) ErreurLecture(TStatutLecture::DonneesManquantes);
    return 4;
}

// ---- simple values

// Only the plain binary format on a plain memory stream moves simple values
// straight to the memory: descendants of either (sized and network formats,
// filtered streams) may reshape the transfers, so they always go through
// them. The stream never changes.
TMemoryStream* TBinaryFormatter::ConnaitreMemoireDirecte() {
    if (!FMemoireDirecteConnue) {
        FMemoireDirecteConnue = true;
        TStream* flux = GetStream();
        if (typeid(*this) == typeid(TBinaryFormatter) && typeid(*flux) == typeid(TMemoryStream))
            FMemoireDirecte = static_cast<TMemoryStream*>(flux);
    }
    return FMemoireDirecte;
}

qint32 TBinaryFormatter::LectureMemoireCourte(TMemoryStream& memoire) {
    if (memoire.Position() < memoire.Size()) memoire.SetPosition(memoire.Size());
    return EchecLecture(TStatutLecture::DonneesManquantes);
}

template <class T>
qint32 TBinaryFormatter::EcrireLE(T valeur) {
    const typename TOctetsValeur<T>::Type octets = TOctetsValeur<T>::Vers(valeur);
    if (TMemoryStream* memoire = MemoireDirecte()) {
        char* place = memoire->EcrireEnPlace(qint64(sizeof octets));
        if (!place) return EchecEcriture();
        qToLittleEndian(octets, place);
        return qint32(sizeof octets);
    }
    quint8 tampon[sizeof octets];
    qToLittleEndian(octets, tampon);
    return WriteBuffer(tampon, sizeof tampon);
}

template <class T>
qint32 TBinaryFormatter::LireLE(T& valeur) {
    using Octets = typename TOctetsValeur<T>::Type;
    if (TMemoryStream* memoire = MemoireDirecte()) {
        const char* place = memoire->TMemoryStream::LireEnPlace(qint64(sizeof(Octets)));
        if (!place) return LectureMemoireCourte(*memoire);
        valeur = TOctetsValeur<T>::Depuis(qFromLittleEndian<Octets>(place));
        return qint32(sizeof(Octets));
    }
    quint8 tampon[sizeof(Octets)];
    const qint32 n = ReadBuffer(tampon, sizeof tampon);
    if (n >= 0) valeur = TOctetsValeur<T>::Depuis(qFromLittleEndian<Octets>(tampon));
    return n;
}

#define ORVO_DEFINIR_AUTREMENT(Nom, T)                                                                         \
    qint32 TBinaryFormatter::Write##Nom##Autrement(T valeur) { return EcrireLE(valeur); }                     \
    qint32 TBinaryFormatter::Read##Nom##Autrement(T& valeur) { return LireLE(valeur); }
ORVO_VALEURS_FIXES(ORVO_DEFINIR_AUTREMENT)
#undef ORVO_DEFINIR_AUTREMENT

// x87 extended: 64-bit significand with its integer bit explicit, then 15-bit
// biased exponent (bias 16383) and the sign. Built arithmetically so that the
// layout does not depend on the compiler's long double.
void TBinaryFormatter::VersExtended80(long double valeur, quint8 (&octets)[10]) {
    constexpr int kBiais = 16383;
    quint64 significande = 0;
    quint16 exposant = 0;
    const bool negatif = std::signbit(valeur);
    const long double absolue = std::fabs(valeur);
    if (std::isnan(valeur)) {
        exposant = 0x7FFF;
        significande = 0xC000000000000000ull;  // quiet NaN
    } else if (std::isinf(valeur)) {
        exposant = 0x7FFF;
        significande = 0x8000000000000000ull;
    } else if (absolue != 0) {
        int e = 0;
        const long double m = std::frexp(absolue, &e);  // absolue = m * 2^e, m in [0.5, 1)
        const int biaise = e - 1 + kBiais;
        if (biaise >= 0x7FFF) {
            exposant = 0x7FFF;
            significande = 0x8000000000000000ull;
        } else if (biaise <= 0) {
            // Denormal: value = significand * 2^(1 - bias - 63).
            significande = quint64(std::ldexp(absolue, kBiais - 1 + 63));
        } else {
            exposant = quint16(biaise);
            significande = quint64(std::ldexp(m, 64));
        }
    }
    qToLittleEndian<quint64>(significande, octets);
    qToLittleEndian<quint16>(quint16(exposant | (negatif ? 0x8000 : 0)), octets + 8);
}

long double TBinaryFormatter::DepuisExtended80(const quint8 (&octets)[10]) {
    const quint64 significande = qFromLittleEndian<quint64>(octets);
    const quint16 signeExposant = qFromLittleEndian<quint16>(octets + 8);
    const int exposant = signeExposant & 0x7FFF;
    const bool negatif = (signeExposant & 0x8000) != 0;
    long double valeur;
    if (exposant == 0x7FFF)
        valeur = (significande << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                          : std::numeric_limits<long double>::quiet_NaN();
    else
        valeur = std::ldexp(static_cast<long double>(significande), (exposant == 0 ? 1 : exposant) - 16383 - 63);
    return negatif ? -valeur : valeur;
}

qint32 TBinaryFormatter::WriteExtended(long double valeur) {
    quint8 octets[10];
    VersExtended80(valeur, octets);
    return WriteBuffer(octets, 10);
}

qint32 TBinaryFormatter::ReadExtended(long double& valeur) {
    quint8 octets[10];
    const qint32 n = ReadBuffer(octets, 10);
    if (n >= 0) valeur = DepuisExtended80(octets);
    return n;
}

qint32 TBinaryFormatter::WriteGUID(const TGUID& valeur) {
    quint8 octets[16];
    qToLittleEndian<quint32>(valeur.D1, octets);
    qToLittleEndian<quint16>(valeur.D2, octets + 4);
    qToLittleEndian<quint16>(valeur.D3, octets + 6);
    std::memcpy(octets + 8, valeur.D4, 8);
    return WriteBuffer(octets, 16);
}

qint32 TBinaryFormatter::ReadGUID(TGUID& valeur) {
    quint8 octets[16];
    const qint32 n = ReadBuffer(octets, 16);
    if (n >= 0) {
        valeur.D1 = qFromLittleEndian<quint32>(octets);
        valeur.D2 = qFromLittleEndian<quint16>(octets + 4);
        valeur.D3 = qFromLittleEndian<quint16>(octets + 6);
        std::memcpy(valeur.D4, octets + 8, 8);
    }
    return n;
}

// ---- texts and streams

// Texts are encoded and decoded in one call without state: a character cut
// off at either end becomes the replacement character, as an invalid one does
// anywhere else, instead of waiting in the converter for a next call.

qint32 TBinaryFormatter::WriteString(const QString& valeur) {
    // Encoded on the stack for usual lengths, then written behind its count.
    QStringEncoder encodeur(GetEncoding(), QStringConverter::Flag::Stateless);
    QVarLengthArray<char, 256> octets(encodeur.requiredSpace(valeur.size()));
    const qint64 taille = encodeur.appendToBuffer(octets.data(), valeur) - octets.data();
    return EcrireTexteEncode(octets.constData(), taille);
}

namespace {
// UTF-8 without a leading byte-order mark takes the platform's one-call
// conversion; a leading mark is part of the text, which that conversion
// would drop, so such a text goes through the decoder that keeps it.
QString DecoderTexte(QByteArrayView octets, TEncoding encoding) {
    if (encoding == QStringConverter::Utf8 && !octets.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(octets);
    QStringDecoder decodeur(encoding, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decodeur.decode(octets);
}
}  // namespace

qint32 TBinaryFormatter::ReadString(QString& valeur) {
    valeur.clear();
    qint32 taille = 0;
    TMemoryStream* memoire = MemoireDirecte();
    if (memoire) {
        // The count straight from the memory; the bytes in place below check
        // it against what is left.
        if (LireLE(taille) < 0) return -1;
        if (taille < 0) ErreurLecture(TStatutLecture::DonneesInvalides);
    } else if (LireTaille(taille, true) < 0) {
        return -1;
    }
    if (taille == 0) return 4;
    TStream& flux = *GetStream();
    if (const char* enPlace = memoire ? memoire->TMemoryStream::LireEnPlace(taille) : flux.LireEnPlace(taille)) {
        valeur = DecoderTexte(QByteArrayView(enPlace, taille), GetEncoding());
    } else {
        if (memoire) ErreurLecture(TStatutLecture::DonneesManquantes);
        QByteArray octets(taille, Qt::Uninitialized);
        if (flux.Read(octets.data(), taille) != taille) ErreurLecture(TStatutLecture::DonneesManquantes);
        valeur = DecoderTexte(octets, GetEncoding());
    }
    return 4 + taille;
}

qint64 TBinaryFormatter::EcrireFlux(TStream& flux) {
    const qint64 taille = flux.Size();
    if (taille > std::numeric_limits<qint32>::max()) return EchecEcriture();
    quint8 octets[4];
    qToLittleEndian<qint32>(qint32(taille), octets);
    const qint32 n = EcrireOctets(octets, 4);
    if (n < 0 || taille < 1) return n;
    // Checked copy: a short transfer raises whatever the error mode.
    GetStream()->CopyFrom(flux, 0);
    return 4 + taille;
}

qint32 TBinaryFormatter::LireFlux(TStream& flux) {
    qint32 taille = 0;
    if (LireTaille(taille, false) < 0) return -1;
    if (taille <= 0) return 4;
    // From a stream that keeps its bytes, one write of them all: the
    // destination grows once, to its size, instead of by doubling.
    if (const char* enPlace = GetStream()->LireEnPlace(taille))
        flux.WriteBuffer(enPlace, taille);
    else
        flux.CopyFrom(*GetStream(), taille);
    return 4 + taille;
}

// ---- blocks

qint32 TBinaryFormatter::DebutEcritureBloc(const QString& nom) {
    Q_UNUSED(nom);
    return 0;
}

// ---- typed values

ERangeError TBinaryFormatter::ErreurEtendueLecture() {
    NoterEchec(TStatutLecture::DonneesInvalides);
    return ERangeError(CreerErreurLecture().Message());
}

namespace {
ERangeError ErreurEtendueEcriture() { return ERangeError(TCustomFormatter::CreerErreurEcriture().Message()); }

// A set's stored bytes hold no bit below Min in the first byte nor above Max
// in the last.
bool EnsembleValide(const quint8* octets, const TTypeInfo& info) {
    const qint32 taille = info.TailleEnsemble();
    const int bitMin = int(info.EnsembleMin() % 8);
    const int bitMax = int(info.EnsembleMax() % 8);
    const quint8 sousMin = quint8((1u << bitMin) - 1);
    const quint8 surMax = quint8(~((2u << bitMax) - 1));
    return (octets[0] & sousMin) == 0 && (octets[taille - 1] & surMax) == 0;
}

// The elements of a dynamic array of numbers lie one after the other: they
// go as one run. Enumerations keep their range checks, one by one.
const TOperationsNombre* NombresEnSuite(const TTypeInfo& tableau) {
    const TTypeInfo& element = *tableau.TypeElement;
    const bool nombre = element.Kind == tkInteger || element.Kind == tkInt64 || element.Kind == tkFloat;
    return nombre && element.Nombre && element.Nombre->Taille == tableau.TailleElement ? element.Nombre : nullptr;
}
}  // namespace

// A run goes straight between the memory stream and the values when their
// memory form is their stream form (little-endian, every storage but
// Extended); any other run, or one that the stream cannot hold whole, goes
// value by value, so that its bytes and its failures are those of single
// values.
bool TBinaryFormatter::SuiteDirecte(qint32 nombre, const TOperationsNombre& nombres) {
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian && nombres.VersOctets && nombre > 0 &&
           nombre <= std::numeric_limits<qint32>::max() / nombres.Taille && MemoireDirecte();
}

qint32 TBinaryFormatter::WriteNombres(const void* valeurs, qint32 nombre, const TOperationsNombre& nombres) {
    if (!SuiteDirecte(nombre, nombres)) return TCustomFormatter::WriteNombres(valeurs, nombre, nombres);
    const qint32 taille = nombre * nombres.Taille;
    return MemoireDirecte()->TMemoryStream::Write(valeurs, taille) == taille ? taille : EchecEcriture();
}

qint32 TBinaryFormatter::ReadNombres(void* valeurs, qint32 nombre, const TOperationsNombre& nombres) {
    if (!SuiteDirecte(nombre, nombres)) return TCustomFormatter::ReadNombres(valeurs, nombre, nombres);
    const qint32 taille = nombre * nombres.Taille;
    const char* octets = MemoireDirecte()->TMemoryStream::LireEnPlace(taille);
    if (!octets) return TCustomFormatter::ReadNombres(valeurs, nombre, nombres);
    std::memcpy(valeurs, octets, size_t(taille));
    return taille;
}

qint32 TBinaryFormatter::Write(const void* valeur, const TTypeInfo* info) {
    switch (info ? info->Kind : tkUnknown) {
    case tkEnumeration: {
        const qint64 ordinal = info->Nombre->LireEntier(valeur);
        if (GetExceptionSurErreur() && (ordinal < info->MinValue || ordinal > info->MaxValue))
            throw ErreurEtendueEcriture();
        return WriteCardinal(quint32(ordinal));
    }
    case tkSet:
        if (GetExceptionSurErreur() && !EnsembleValide(static_cast<const quint8*>(valeur), *info))
            throw ErreurEtendueEcriture();
        return WriteBuffer(valeur, info->TailleEnsemble());
    case tkDynArray: {
        if (!info->TypeElement)
            throw Exception(Format(BinaryFormatter_RS_TypeElementsInconnu_S.Texte(), {info->Nom}));
        const TAccesTableauDynamique& acces = info->TableauDynamique;
        const qint32 longueur = acces.Longueur(valeur);
        qint32 total = WriteInteger(longueur);
        if (const TOperationsNombre* nombres = NombresEnSuite(*info); nombres && longueur > 0 && total >= 0)
            CumulerTaille(total, WriteNombres(acces.LireElement(valeur, 0), longueur, *nombres));
        else
            for (qint32 i = 0; i < longueur && total >= 0; ++i)
                CumulerTaille(total, Write(acces.LireElement(valeur, i), info->TypeElement));
        return total;
    }
    default: return TCustomFormatter::Write(valeur, info);
    }
}

qint32 TBinaryFormatter::Read(void* valeur, const TTypeInfo* info) {
    switch (info ? info->Kind : tkUnknown) {
    case tkEnumeration: {
        quint32 stocke = 0;
        const qint32 n = ReadCardinal(stocke);
        if (n > 0) {
            const qint64 ordinal = info->EstSigne() ? qint64(qint32(stocke)) : qint64(stocke);
            if (ordinal < info->MinValue || ordinal > info->MaxValue) throw ErreurEtendueLecture();
            info->Nombre->EcrireEntier(valeur, ordinal);
        }
        return n;
    }
    case tkSet: {
        const qint32 taille = info->TailleEnsemble();
        quint8 octets[32];  // at most 256 elements
        Q_ASSERT(taille > 0 && taille <= qint32(sizeof octets));
        const qint32 n = ReadBuffer(octets, taille);
        if (n > 0) {
            if (!EnsembleValide(octets, *info)) throw ErreurEtendueLecture();
            std::memcpy(valeur, octets, size_t(taille));
        }
        return n;
    }
    case tkDynArray: {
        if (!info->TypeElement)
            throw Exception(Format(BinaryFormatter_RS_TypeElementsInconnu_S.Texte(), {info->Nom}));
        const TAccesTableauDynamique& acces = info->TableauDynamique;
        qint32 longueur = 0;
        qint32 total = ReadInteger(longueur);
        // Every element takes at least one byte: a longer array cannot be in
        // the stream, and must not be allocated.
        if (longueur < 0) ErreurLecture(TStatutLecture::DonneesInvalides);
        if (longueur > OctetsRestants()) ErreurLecture(TStatutLecture::DonneesManquantes);
        acces.SetLongueur(valeur, longueur);
        if (const TOperationsNombre* nombres = NombresEnSuite(*info); nombres && longueur > 0 && total >= 0)
            CumulerTaille(total, ReadNombres(acces.ElementModifiable(valeur, 0), longueur, *nombres));
        else
            for (qint32 i = 0; i < longueur && total >= 0; ++i)
                CumulerTaille(total, Read(acces.ElementModifiable(valeur, i), info->TypeElement));
        if (total < 0) acces.SetLongueur(valeur, 0);  // never a partial array
        return total;
    }
    default: return TCustomFormatter::Read(valeur, info);
    }
}
