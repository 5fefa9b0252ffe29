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

    qint32 WriteExtended(long double valeur) override;
    qint32 ReadExtended(long double& valeur) override;
    qint32 WriteString(const QString& valeur) override;
    qint32 ReadString(QString& valeur) override;
    qint32 WriteGUID(const TGUID& valeur) override;
    qint32 ReadGUID(TGUID& valeur) override;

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

    // The fixed-size values that do not go straight to the memory.
    ORVO_VALEURS_FIXES(ORVO_DECLARER_AUTREMENT)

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
    // A fixed-size value's little-endian bytes, through the memory stream
    // when there is one (the room grown as needed), else through the raw
    // transfers; a failed read stores nothing.
    template <class T>
    qint32 EcrireLE(T valeur);
    template <class T>
    qint32 LireLE(T& valeur);
    // A value that the memory stream holds only in part: what is left is
    // taken, as a short read takes it, and the read fails.
    qint32 LectureMemoireCourte(TMemoryStream& memoire);
    // The memory stream that simple values may go straight to, or null;
    // known on first use, then published to the inline path.
    TMemoryStream* MemoireDirecte() { return FMemoireDirecte ? FMemoireDirecte : ConnaitreMemoireDirecte(); }
    TMemoryStream* ConnaitreMemoireDirecte();
    // Whether a run of `nombre` numbers moves as its memory bytes.
    bool SuiteDirecte(qint32 nombre, const TOperationsNombre& nombres);

    bool FMemoireDirecteConnue = false;
};
