#pragma once
// The formatter interfaces: what serialisable objects see of the object that
// writes and reads their values on a stream.
//
// Every write and read answers the number of bytes it moved on the stream, or
// -1 when it failed and the formatter does not raise on errors. Reads deliver
// their value through a reference: a simple value is stored only when it was
// read whole, a text or an array is emptied, an object is nil. Every failed
// read is kept in the formatter's status (GetStatut), the first one winning,
// so that a reader of nested content can stop at the first failure.
//
// Which view of an object is written is chosen by a serialisation format
// (TCustomFormatSerialisation, FormatSerialisation.h), passed along as an
// instance: TFSComplet::Instance(), TFSElements::Instance(), ...

#include "Plateforme/Rtl/Guid.h"
#include "Plateforme/Rtl/Interface.h"
#include "Plateforme/Rtl/Flux.h"
#include "Plateforme/Rtl/Objet.h"
#include "Plateforme/TypeInfo/DateTime.h"

#include <QString>
#include <QStringConverter>
#include <QtEndian>
#include <QtGlobal>

#include <bit>

class TCustomFormatSerialisation;
struct TTypeInfo;  // type descriptor (Plateforme/TypeInfo)
struct TOperationsNombre;  // the operations of a number storage (Plateforme/TypeInfo)

// Text encoding of a formatter's strings; the system's formatters use Utf8.
using TEncoding = QStringConverter::Encoding;

// What a formatter does when a transfer fails: raise the stream error, or
// answer -1 and keep the failure in its status. The system's formatters raise.
enum class TModeErreur { Exception, Statut };

// The outcome of a formatter's reads so far. A failure is either a stream
// that ends too soon (a frame still arriving, a cut file) or bytes that
// cannot be what the reader expects (a negative count, an unknown class name,
// a value out of its range, objects nested too deep).
enum class TStatutLecture { Ok, DonneesManquantes, DonneesInvalides };

// The values of fixed size, by name and type: X(Nom, T) for each.
#define ORVO_VALEURS_FIXES(X)                                                                                  \
    X(Boolean, bool)                                                                                           \
    X(Char, QChar)                                                                                             \
    X(ShortInt, qint8)                                                                                         \
    X(SmallInt, qint16)                                                                                        \
    X(LongInt, qint32)                                                                                         \
    X(Int64, qint64)                                                                                           \
    X(Byte, quint8)                                                                                            \
    X(Word, quint16)                                                                                           \
    X(LongWord, quint32)                                                                                       \
    X(Single, float)                                                                                           \
    X(Double, double)                                                                                          \
    X(DateTime, TDateTime)

// A format's own operations of the fixed-size values, declared with
// ORVO_VALEURS_FIXES(ORVO_DECLARER_AUTREMENT).
#define ORVO_DECLARER_AUTREMENT(Nom, T)                                                                        \
    qint32 Write##Nom##Autrement(T valeur) override;                                                           \
    qint32 Read##Nom##Autrement(T& valeur) override;

// The bytes of a fixed-size value, in memory order, as an integer of their
// size, and back: the integers are their own.
template <class T>
struct TOctetsValeur {
    using Type = T;
    static T Vers(T valeur) { return valeur; }
    static T Depuis(T octets) { return octets; }
};
template <class T, class O>
struct TOctetsCopies {
    using Type = O;
    static O Vers(T valeur) { return std::bit_cast<O>(valeur); }
    static T Depuis(O octets) { return std::bit_cast<T>(octets); }
};
template <>
struct TOctetsValeur<bool> {
    using Type = quint8;
    static quint8 Vers(bool valeur) { return valeur ? 1 : 0; }
    static bool Depuis(quint8 octet) { return octet != 0; }
};
template <>
struct TOctetsValeur<QChar> : TOctetsCopies<QChar, quint16> {};
template <>
struct TOctetsValeur<float> : TOctetsCopies<float, quint32> {};
template <>
struct TOctetsValeur<double> : TOctetsCopies<double, quint64> {};
template <>
struct TOctetsValeur<TDateTime> : TOctetsCopies<TDateTime, quint64> {};

struct IFormatterTypesSimples : virtual IInterface {
    ORVO_GUID("{19CEF9EA-8FAD-4D17-AABF-FB3AC0893777}")
    // The values of fixed size, the bulk of what is serialised one at a time:
    // inline, straight into or out of the memory stream that the formatter
    // publishes, else through its own operation (...Autrement): no memory
    // stream, the end of its room or of its content, another format.
    // WriteBoolean, ReadBoolean, WriteChar, ... ReadDateTime.
#define ORVO_VALEUR_FIXE(Nom, T)                                                                               \
    qint32 Write##Nom(T valeur) {                                                                              \
        return EcrireFixe(valeur, [this, valeur] { return Write##Nom##Autrement(valeur); });                   \
    }                                                                                                          \
    qint32 Read##Nom(T& valeur) {                                                                              \
        return LireFixe(valeur, [this, &valeur] { return Read##Nom##Autrement(valeur); });                     \
    }
    ORVO_VALEURS_FIXES(ORVO_VALEUR_FIXE)
#undef ORVO_VALEUR_FIXE
    // Other names of the same values.
    qint32 WriteInteger(qint32 valeur) { return WriteLongInt(valeur); }
    qint32 ReadInteger(qint32& valeur) { return ReadLongInt(valeur); }
    qint32 WriteCardinal(quint32 valeur) { return WriteLongWord(valeur); }
    qint32 ReadCardinal(quint32& valeur) { return ReadLongWord(valeur); }
    qint32 WriteReal(double valeur) { return WriteDouble(valeur); }
    qint32 ReadReal(double& valeur) { return ReadDouble(valeur); }
    // 80-bit extended on the stream; long double in memory.
    virtual qint32 WriteExtended(long double valeur) = 0;
    virtual qint32 ReadExtended(long double& valeur) = 0;
    virtual qint32 WriteString(const QString& valeur) = 0;
    // Clears the text first.
    virtual qint32 ReadString(QString& valeur) = 0;
    // A class reference as its meta-information name, "NIL" for none.
    virtual qint32 WriteClass(TClass valeur) = 0;
    virtual qint32 ReadClass(TClass& valeur) = 0;
    virtual qint32 WriteGUID(const TGUID& valeur) = 0;
    virtual qint32 ReadGUID(TGUID& valeur) = 0;
    // `taille` raw bytes.
    virtual qint32 WriteBuffer(const void* donnees, qint32 taille) = 0;
    virtual qint32 ReadBuffer(void* donnees, qint32 taille) = 0;
    // A value described by its type information.
    virtual qint32 Write(const void* valeur, const TTypeInfo* info) = 0;
    virtual qint32 Read(void* valeur, const TTypeInfo* info) = 0;
    // `nombre` numbers of one storage lying one after the other in memory,
    // moved as that many writes or reads of their simple type move them, in
    // one call: the runs of arrays. A failed read may have stored some of
    // them; the caller drops the run.
    virtual qint32 WriteNombres(const void* valeurs, qint32 nombre, const TOperationsNombre& nombres) = 0;
    virtual qint32 ReadNombres(void* valeurs, qint32 nombre, const TOperationsNombre& nombres) = 0;
    virtual qint32 DebutEcritureBloc(const QString& nom) = 0;
    virtual qint32 DebutLectureBloc() = 0;
    virtual qint32 FinEcritureBloc() = 0;
    virtual qint32 FinLectureBloc() = 0;
    // The stream that transfers use now (a block's stream inside a block).
    virtual TStream* GetStream() = 0;
    virtual TEncoding GetEncoding() = 0;
    virtual void SetEncoding(TEncoding encoding) = 0;
    virtual bool GetExceptionSurErreur() = 0;
    virtual void SetExceptionSurErreur(bool valeur) = 0;
    // Ok, or the first failure since creation or the last reset.
    virtual TStatutLecture GetStatut() = 0;
    virtual void ReinitialiserStatut() = 0;
    // The checks of readers of composite content, on the formatter's own
    // failure paths: the cause is kept in the status and the error raised in
    // both modes, since what follows in the stream can no longer be found.
    // A count of elements taking at least `tailleMinimale` bytes each (at
    // least one), before anything is allocated: a negative count is
    // DonneesInvalides, one that the bytes left cannot hold DonneesManquantes.
    virtual void VerifierNombreLu(qint64 nombre, qint32 tailleMinimale) = 0;
    // A value read whole that cannot be what was written (a negative size):
    // DonneesInvalides and the read error.
    [[noreturn]] virtual void RefuserValeurLue() = 0;
    // An ordinal read whole beyond its type's range: DonneesInvalides and
    // the range error.
    [[noreturn]] virtual void RefuserValeurHorsEtendue() = 0;

protected:
    // The memory stream that fixed-size values go straight to or from, or
    // null: the formatter's choice, for a format whose values are their
    // little-endian bytes on a stream that nothing reshapes.
    TMemoryStream* FMemoireDirecte = nullptr;

    // Each fixed-size value when it does not go straight to the memory.
#define ORVO_AUTREMENT(Nom, T)                                                                                 \
    virtual qint32 Write##Nom##Autrement(T valeur) = 0;                                                        \
    virtual qint32 Read##Nom##Autrement(T& valeur) = 0;
    ORVO_VALEURS_FIXES(ORVO_AUTREMENT)
#undef ORVO_AUTREMENT

private:
    // A value's little-endian bytes into the room of the memory stream, or
    // out of its content (stored only when there whole); `autrement()`
    // otherwise.
    template <class T, class Autrement>
    qint32 EcrireFixe(T valeur, Autrement autrement) {
        const typename TOctetsValeur<T>::Type octets = qToLittleEndian(TOctetsValeur<T>::Vers(valeur));
        TMemoryStream* memoire = FMemoireDirecte;
        if (memoire && memoire->EcrireDansLaPlace(&octets, qint64(sizeof octets))) return qint32(sizeof octets);
        return autrement();
    }
    template <class T, class Autrement>
    qint32 LireFixe(T& valeur, Autrement autrement) {
        typename TOctetsValeur<T>::Type octets;
        TMemoryStream* memoire = FMemoireDirecte;
        if (!memoire || !memoire->LireDansLaPlace(&octets, qint64(sizeof octets))) return autrement();
        valeur = TOctetsValeur<T>::Depuis(qFromLittleEndian(octets));
        return qint32(sizeof octets);
    }
};

// Whether every read of the formatter so far succeeded.
inline bool LectureReussie(IFormatterTypesSimples* formatter) {
    return formatter->GetStatut() == TStatutLecture::Ok;
}

// A context of named objects and interfaces that a reader attaches to a
// formatter, so that the objects it reads can find what they refer to by
// name. A formatter only keeps it.
struct IContexteSerialisation : virtual IInterface {
    ORVO_GUID("{665A926C-FCCC-4A68-93AB-744271BB08A1}")
    // The object set under that name, borrowed; a name never set raises
    // EListError.
    virtual TObject* GetObjet(const QString& nom) = 0;
    // Replaces the name's object; nil removes the name.
    virtual void SetObjet(const QString& nom, TObject* objet) = 0;
    // The same for counted interfaces.
    virtual Ref<IInterface> GetInterface(const QString& nom) = 0;
    virtual void SetInterface(const QString& nom, const Ref<IInterface>& valeur) = 0;
};

// A plain base: the inline values then find their stream at a fixed offset.
struct IFormatter : IFormatterTypesSimples {
    ORVO_GUID("{C69B3581-A8CD-40B4-A22A-2E1B4DFB30B3}")
    virtual Ref<IContexteSerialisation> GetContexte() = 0;
    virtual void SetContexte(IContexteSerialisation* contexte) = 0;
    // The object's class name, "NIL" for none, then what the format makes it write.
    virtual qint32 WriteInterface(IInterface* objet, TCustomFormatSerialisation& format) = 0;
    // The object read, nil for "NIL". One that frees at zero lives as long as
    // its references; any other is the caller's to free (AbandonnerObjetLu
    // lets go of either kind). An object whose content failed to read is
    // never handed out: nil without raise mode, the failure in the status.
    virtual Ref<IInterface> ReadInterface(TCustomFormatSerialisation& format) = 0;
    virtual qint32 WriteObject(TObject* objet, TCustomFormatSerialisation& format) = 0;
    // The object read, nil for "NIL", as ReadInterface. Refuses objects that
    // free themselves at zero: those are read with ReadInterface.
    virtual Possede<TObject> ReadObject(TCustomFormatSerialisation& format) = 0;
};

struct IBinaryFormatter : virtual IFormatter {
    ORVO_GUID("{8108BB82-8C3D-43F2-9B13-B5E18CE1B96A}")
    // WriteBuffer and ReadBuffer come from IFormatterTypesSimples.
    // The whole stream, from its start, as a 32-bit size then its bytes;
    // answers the bytes written. A stream of 2 GiB or more, which that size
    // cannot hold, is refused with nothing written.
    virtual qint64 EcrireFlux(TStream& flux) = 0;
    // A sized byte run, copied into the stream at its position.
    virtual qint32 LireFlux(TStream& flux) = 0;
};

// The object writes, or reads, its whole content.
struct IFSComplet : virtual IInterface {
    ORVO_GUID("{F6766612-2D48-4121-A057-46E58AF0585A}")
    virtual void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) = 0;
    virtual void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) = 0;
};

// The object's element view. Named apart from IFSComplet's pair so that one
// class can implement both views differently.
struct IFSElements : virtual IInterface {
    ORVO_GUID("{AAFF827C-3801-422D-9B48-C8EE525F3E50}")
    virtual void SerialiserElements(IFormatter* formatter, TCustomFormatSerialisation& format) = 0;
    virtual void DeserialiserElements(IFormatter* formatter, TCustomFormatSerialisation& format) = 0;
};
