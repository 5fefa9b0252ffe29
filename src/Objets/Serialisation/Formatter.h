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

struct IFormatterTypesSimples : virtual IInterface {
    ORVO_GUID("{19CEF9EA-8FAD-4D17-AABF-FB3AC0893777}")
    // The values of fixed size, the bulk of what is serialised one at a time:
    // inline, straight into or out of the memory stream that the formatter
    // publishes, else through its own operation (...Autrement): no memory
    // stream, the end of its room or of its content, another format.
    qint32 WriteBoolean(bool valeur) {
        return EcrireDirect<quint8>(valeur ? 1 : 0) ? 1 : WriteBooleanAutrement(valeur);
    }
    qint32 ReadBoolean(bool& valeur) {
        quint8 octet;
        if (!LireDirect(octet)) return ReadBooleanAutrement(valeur);
        valeur = octet != 0;
        return 1;
    }
    qint32 WriteChar(QChar valeur) { return EcrireDirect(valeur.unicode()) ? 2 : WriteCharAutrement(valeur); }
    qint32 ReadChar(QChar& valeur) {
        quint16 code;
        if (!LireDirect(code)) return ReadCharAutrement(valeur);
        valeur = QChar(code);
        return 2;
    }
    qint32 WriteShortInt(qint8 valeur) { return EcrireDirect(valeur) ? 1 : WriteShortIntAutrement(valeur); }
    qint32 ReadShortInt(qint8& valeur) { return LireDirect(valeur) ? 1 : ReadShortIntAutrement(valeur); }
    qint32 WriteSmallInt(qint16 valeur) { return EcrireDirect(valeur) ? 2 : WriteSmallIntAutrement(valeur); }
    qint32 ReadSmallInt(qint16& valeur) { return LireDirect(valeur) ? 2 : ReadSmallIntAutrement(valeur); }
    qint32 WriteLongInt(qint32 valeur) { return EcrireDirect(valeur) ? 4 : WriteLongIntAutrement(valeur); }
    qint32 ReadLongInt(qint32& valeur) { return LireDirect(valeur) ? 4 : ReadLongIntAutrement(valeur); }
    qint32 WriteInt64(qint64 valeur) { return EcrireDirect(valeur) ? 8 : WriteInt64Autrement(valeur); }
    qint32 ReadInt64(qint64& valeur) { return LireDirect(valeur) ? 8 : ReadInt64Autrement(valeur); }
    qint32 WriteByte(quint8 valeur) { return EcrireDirect(valeur) ? 1 : WriteByteAutrement(valeur); }
    qint32 ReadByte(quint8& valeur) { return LireDirect(valeur) ? 1 : ReadByteAutrement(valeur); }
    qint32 WriteWord(quint16 valeur) { return EcrireDirect(valeur) ? 2 : WriteWordAutrement(valeur); }
    qint32 ReadWord(quint16& valeur) { return LireDirect(valeur) ? 2 : ReadWordAutrement(valeur); }
    qint32 WriteLongWord(quint32 valeur) { return EcrireDirect(valeur) ? 4 : WriteLongWordAutrement(valeur); }
    qint32 ReadLongWord(quint32& valeur) { return LireDirect(valeur) ? 4 : ReadLongWordAutrement(valeur); }
    qint32 WriteSingle(float valeur) {
        return EcrireDirect(std::bit_cast<quint32>(valeur)) ? 4 : WriteSingleAutrement(valeur);
    }
    qint32 ReadSingle(float& valeur) {
        quint32 bits;
        if (!LireDirect(bits)) return ReadSingleAutrement(valeur);
        valeur = std::bit_cast<float>(bits);
        return 4;
    }
    qint32 WriteDouble(double valeur) {
        return EcrireDirect(std::bit_cast<quint64>(valeur)) ? 8 : WriteDoubleAutrement(valeur);
    }
    qint32 ReadDouble(double& valeur) {
        quint64 bits;
        if (!LireDirect(bits)) return ReadDoubleAutrement(valeur);
        valeur = std::bit_cast<double>(bits);
        return 8;
    }
    qint32 WriteDateTime(TDateTime valeur) {
        return EcrireDirect(std::bit_cast<quint64>(valeur)) ? 8 : WriteDateTimeAutrement(valeur);
    }
    qint32 ReadDateTime(TDateTime& valeur) {
        quint64 bits;
        if (!LireDirect(bits)) return ReadDateTimeAutrement(valeur);
        valeur = std::bit_cast<TDateTime>(bits);
        return 8;
    }
    // Other names of the same values.
    qint32 WriteInteger(qint32 valeur) { return WriteLongInt(valeur); }
    qint32 ReadInteger(qint32& valeur) { return ReadLongInt(valeur); }
    qint32 WriteCardinal(quint32 valeur) { return WriteLongWord(valeur); }
    qint32 ReadCardinal(quint32& valeur) { return ReadLongWord(valeur); }
    qint32 WriteReal(double valeur) { return WriteDouble(valeur); }
    qint32 ReadReal(double& valeur) { return ReadDouble(valeur); }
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
    virtual qint32 WriteBooleanAutrement(bool valeur) = 0;
    virtual qint32 ReadBooleanAutrement(bool& valeur) = 0;
    virtual qint32 WriteCharAutrement(QChar valeur) = 0;
    virtual qint32 ReadCharAutrement(QChar& valeur) = 0;
    virtual qint32 WriteShortIntAutrement(qint8 valeur) = 0;
    virtual qint32 ReadShortIntAutrement(qint8& valeur) = 0;
    virtual qint32 WriteSmallIntAutrement(qint16 valeur) = 0;
    virtual qint32 ReadSmallIntAutrement(qint16& valeur) = 0;
    virtual qint32 WriteLongIntAutrement(qint32 valeur) = 0;
    virtual qint32 ReadLongIntAutrement(qint32& valeur) = 0;
    virtual qint32 WriteInt64Autrement(qint64 valeur) = 0;
    virtual qint32 ReadInt64Autrement(qint64& valeur) = 0;
    virtual qint32 WriteByteAutrement(quint8 valeur) = 0;
    virtual qint32 ReadByteAutrement(quint8& valeur) = 0;
    virtual qint32 WriteWordAutrement(quint16 valeur) = 0;
    virtual qint32 ReadWordAutrement(quint16& valeur) = 0;
    virtual qint32 WriteLongWordAutrement(quint32 valeur) = 0;
    virtual qint32 ReadLongWordAutrement(quint32& valeur) = 0;
    virtual qint32 WriteSingleAutrement(float valeur) = 0;
    virtual qint32 ReadSingleAutrement(float& valeur) = 0;
    virtual qint32 WriteDoubleAutrement(double valeur) = 0;
    virtual qint32 ReadDoubleAutrement(double& valeur) = 0;
    virtual qint32 WriteDateTimeAutrement(TDateTime valeur) = 0;
    virtual qint32 ReadDateTimeAutrement(TDateTime& valeur) = 0;

private:
    // A value's little-endian bytes into the room of the memory stream, or
    // out of its content (stored only when there whole); false, nothing
    // moved, otherwise.
    template <class T>
    bool EcrireDirect(T valeur) {
        const T octets = qToLittleEndian(valeur);
        TMemoryStream* memoire = FMemoireDirecte;
        return memoire && memoire->EcrireDansLaPlace(&octets, qint64(sizeof(T)));
    }
    template <class T>
    bool LireDirect(T& valeur) {
        T octets;
        TMemoryStream* memoire = FMemoireDirecte;
        if (!memoire || !memoire->LireDansLaPlace(&octets, qint64(sizeof(T)))) return false;
        valeur = qFromLittleEndian(octets);
        return true;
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
