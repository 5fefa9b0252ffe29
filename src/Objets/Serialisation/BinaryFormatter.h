#pragma once
// The system's binary format: every value in its native little-endian form,
// with no framing (texts and streams carry a 32-bit byte count). Carries the
// network orders, their results and exceptions; base of the network formatters.

#include "Objets/Serialisation/CustomFormatter.h"

#include "Plateforme/Rtl/Flux.h"

#include <QtEndian>

ORVO_CHAINE_RESSOURCE(BinaryFormatter, TypeElementsInconnu_S,
                      u"Les éléments d'un tableau de type %s n'ont pas d'informations de type à l'exécution")

class TBinaryFormatter : public TCustomFormatter, public virtual IBinaryFormatter {
    ORVO_CLASSE(TBinaryFormatter, TCustomFormatter)

public:
    using TCustomFormatter::TCustomFormatter;

    // Adds a count to a running total; -1 on either side makes it -1 for good.
    static void CumulerTaille(qint32& total, qint32 taille);

    qint32 WriteBoolean(bool valeur) override;
    qint32 ReadBoolean(bool& valeur) override;
    qint32 WriteChar(QChar valeur) override;
    qint32 ReadChar(QChar& valeur) override;
    qint32 WriteShortInt(qint8 valeur) override;
    qint32 ReadShortInt(qint8& valeur) override;
    qint32 WriteSmallInt(qint16 valeur) override;
    qint32 ReadSmallInt(qint16& valeur) override;
    qint32 WriteLongInt(qint32 valeur) override;
    qint32 ReadLongInt(qint32& valeur) override;
    qint32 WriteInt64(qint64 valeur) override;
    qint32 ReadInt64(qint64& valeur) override;
    qint32 WriteByte(quint8 valeur) override;
    qint32 ReadByte(quint8& valeur) override;
    qint32 WriteWord(quint16 valeur) override;
    qint32 ReadWord(quint16& valeur) override;
    qint32 WriteLongWord(quint32 valeur) override;
    qint32 ReadLongWord(quint32& valeur) override;
    qint32 WriteSingle(float valeur) override;
    qint32 ReadSingle(float& valeur) override;
    qint32 WriteDouble(double valeur) override;
    qint32 ReadDouble(double& valeur) override;
    qint32 WriteExtended(long double valeur) override;
    qint32 ReadExtended(long double& valeur) override;
    qint32 WriteDateTime(TDateTime valeur) override;
    qint32 ReadDateTime(TDateTime& valeur) override;
    qint32 WriteString(const QString& valeur) override;
    qint32 ReadString(QString& valeur) override;
    qint32 WriteGUID(const TGUID& valeur) override;
    qint32 ReadGUID(TGUID& valeur) override;

    // The forwarding pairs: straight to the memory stream when there is one,
    // else through their long-named operation, which a descendant may reshape.
    qint32 WriteInteger(qint32 valeur) final {
        return EcrireDirect(valeur, [this, valeur] { return WriteLongInt(valeur); });
    }
    qint32 ReadInteger(qint32& valeur) final {
        return LireDirect(valeur, [this, &valeur] { return TCustomFormatter::ReadInteger(valeur); });
    }
    qint32 WriteCardinal(quint32 valeur) final {
        return EcrireDirect(valeur, [this, valeur] { return WriteLongWord(valeur); });
    }
    qint32 ReadCardinal(quint32& valeur) final {
        return LireDirect(valeur, [this, &valeur] { return TCustomFormatter::ReadCardinal(valeur); });
    }
    qint32 WriteReal(double valeur) final {
        return EcrireDirect(valeur, [this, valeur] { return WriteDouble(valeur); });
    }
    qint32 ReadReal(double& valeur) final {
        return LireDirect(valeur, [this, &valeur] { return TCustomFormatter::ReadReal(valeur); });
    }

    qint32 Write(const void* valeur, const TTypeInfo* info) override;
    qint32 Read(void* valeur, const TTypeInfo* info) override;
    // Straight to or from the memory stream when there is one.
    qint32 WriteNombres(const void* valeurs, qint32 nombre, const TOperationsNombre& nombres) override;
    qint32 ReadNombres(void* valeurs, qint32 nombre, const TOperationsNombre& nombres) override;
    // The raw bytes, without a length.
    qint32 WriteBuffer(const void* donnees, qint32 taille) override;
    qint32 ReadBuffer(void* donnees, qint32 taille) override;

    // Blocks leave no trace in this format.
    qint32 DebutEcritureBloc(const QString& nom) override;
    qint32 DebutLectureBloc() override { return 0; }
    qint32 FinEcritureBloc() override { return 0; }
    qint32 FinLectureBloc() override { return 0; }

    // A stream of more than 2 GiB cannot be written (32-bit size).
    qint64 EcrireFlux(TStream& flux) override;
    // A stored size of 0 or below copies nothing and answers 4; a size beyond
    // the bytes left in the current stream raises the read error.
    qint32 LireFlux(TStream& flux) override;

    // The 10-byte x87 extended layout of a value, and back.
    static void VersExtended80(long double valeur, quint8 (&octets)[10]);
    static long double DepuisExtended80(const quint8 (&octets)[10]);

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

    // N raw bytes to or from the current stream; -1 or the stream error on a
    // short transfer (a short read: not enough bytes).
    virtual qint32 EcrireOctets(const void* donnees, qint32 taille);
    virtual qint32 LireOctets(void* donnees, qint32 taille);
    // A failed write: the write error in raise mode, else -1.
    qint32 EchecEcriture();
    // The range error of a value read that its type cannot hold; the stream
    // is then malformed.
    ERangeError ErreurEtendueLecture();
    // In UTF-8, the count then the bytes as given; otherwise WriteString.
    qint32 WriteStringUtf8(const QByteArray& utf8) override;
    // A text's count then its encoded bytes.
    qint32 EcrireTexteEncode(const char* octets, qint64 taille);

    // Bytes left in the current stream after its position.
    qint64 OctetsRestants();
    // Reads a 32-bit count and checks it against the bytes left (a negative
    // count is refused when `negatifRefuse`); -1 when the read failed. A
    // count that fails the check raises in both modes.
    qint32 LireTaille(qint32& taille, bool negatifRefuse);

private:
    // A simple value's bytes, through the memory stream when there is one
    // (a failed read stores nothing).
    template <class T>
    qint32 EcrireLE(T valeur);
    template <class T>
    qint32 LireLE(T& valeur);
    // A simple value straight to or from the memory stream when there is
    // one, else `autrement()`. Each value read or written alone through the
    // interface takes this path: the usual case is a few instructions
    // inline, with no call and no frame, anything else is out of line.
    template <class T, class Autrement>
    qint32 EcrireDirect(T valeur, Autrement autrement) {
        if (TMemoryStream* memoire = FMemoireDirecte) [[likely]]
            if (char* place = memoire->EcrireDansLaPlace(qint64(sizeof(T)))) [[likely]] {
                qToLittleEndian<T>(valeur, place);
                return qint32(sizeof(T));
            }
        return EcrireDirectLent(valeur, autrement);
    }
    template <class T, class Autrement>
    qint32 LireDirect(T& valeur, Autrement autrement) {
        if (TMemoryStream* memoire = FMemoireDirecte) [[likely]]
            if (const char* octets = memoire->TMemoryStream::LireEnPlace(qint64(sizeof(T)))) [[likely]] {
                valeur = qFromLittleEndian<T>(octets);
                return qint32(sizeof(T));
            }
        return LireDirectLent(valeur, autrement);
    }
    // The rest of those paths: the stream not known yet, a memory stream
    // that must grow, that cannot, or that holds only part of the value,
    // another stream.
    template <class T, class Autrement>
    Q_NEVER_INLINE qint32 EcrireDirectLent(T valeur, Autrement autrement) {
        TMemoryStream* memoire = MemoireDirecte();
        if (!memoire) return autrement();
        char* place = memoire->EcrireEnPlace(qint64(sizeof(T)));
        if (!place) return EchecEcriture();
        qToLittleEndian<T>(valeur, place);
        return qint32(sizeof(T));
    }
    template <class T, class Autrement>
    Q_NEVER_INLINE qint32 LireDirectLent(T& valeur, Autrement autrement) {
        TMemoryStream* memoire = MemoireDirecte();
        if (!memoire) return autrement();
        if (const char* octets = memoire->TMemoryStream::LireEnPlace(qint64(sizeof(T)))) {
            valeur = qFromLittleEndian<T>(octets);
            return qint32(sizeof(T));
        }
        return LectureMemoireCourte(*memoire);
    }
    // A value that the memory stream holds only in part: what is left is
    // taken, as a short read takes it, and the read fails.
    qint32 LectureMemoireCourte(TMemoryStream& memoire);
    // The memory stream that simple values may go straight to, or null;
    // known on first use, only a plain one is then one load away.
    TMemoryStream* MemoireDirecte() { return FMemoireDirecte ? FMemoireDirecte : ConnaitreMemoireDirecte(); }
    TMemoryStream* ConnaitreMemoireDirecte();
    // Whether a run of `nombre` numbers moves as its memory bytes.
    bool SuiteDirecte(qint32 nombre, const TOperationsNombre& nombres);

    TMemoryStream* FMemoireDirecte = nullptr;
    bool FMemoireDirecteConnue = false;
};
