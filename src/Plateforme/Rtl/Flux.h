#pragma once
// The platform's streams: a byte sequence with a position. Read and Write
// answer the bytes moved, possibly fewer than asked (never raise);
// ReadBuffer and WriteBuffer raise on a short transfer. Seeking past the end
// is allowed; a write there fills the gap with zeros. A position or size
// below 0 raises EStreamError.

#include "Plateforme/Rtl/Objet.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <cstring>
#include <memory>

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
    ORVO_CLASSE(TStream, TObject)
public:
    // A count below 0 moves nothing and answers 0.
    virtual qint64 Read(void* buffer, qint64 count) = 0;
    virtual qint64 Write(const void* buffer, qint64 count) = 0;
    // Answers the new position.
    virtual qint64 Seek(qint64 offset, TSeekOrigin origin) = 0;

    qint64 Position() { return Seek(0, soCurrent); }
    void SetPosition(qint64 position) { Seek(position, soBeginning); }
    virtual qint64 Size();
    // Truncates or extends with zeros; a position beyond the new size moves
    // back to it.
    virtual void SetSize(qint64 taille) = 0;

    // EReadError / EWriteError unless exactly `count` bytes move.
    void ReadBuffer(void* buffer, qint64 count);
    void WriteBuffer(const void* buffer, qint64 count);
    // Copies `count` bytes from the source's position; count <= 0 copies the
    // whole source from its start. Answers the bytes copied.
    qint64 CopyFrom(TStream& source, qint64 count);

    // The next `count` bytes where the stream keeps them, the position moved
    // past them: readers decode them in place. Null, nothing moved, when the
    // stream does not keep its bytes in memory or holds fewer. Valid until
    // the stream is next written.
    virtual const char* LireEnPlace(qint64 count);
};

// A stream in memory, growing as it is written. Its buffer keeps room beyond
// the content so that small reads and writes, the formatters' simple values,
// are a copy and a bump inline; anything else takes the general path. The
// inline writes move the position only: the content's end follows it on
// demand (Size), so that a run of values touches nothing else.
class TMemoryStream : public TStream {
    ORVO_CLASSE(TMemoryStream, TStream)
public:
    qint64 Read(void* buffer, qint64 count) override {
        // A position past the end leaves less than nothing: the general path.
        if (count <= 0 || !Disponible(count)) return LireFin(buffer, count);
        std::memcpy(buffer, Avancer(count), size_t(count));
        return count;
    }
    qint64 Write(const void* buffer, qint64 count) override {
        char* place = count > 0 ? EcrireEnPlace(count) : nullptr;
        if (!place) return 0;
        std::memcpy(place, buffer, size_t(count));
        return count;
    }
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() override { return Taille(); }
    void SetSize(qint64 taille) override;
    const char* LireEnPlace(qint64 count) override {
        if (count < 0 || !Disponible(count)) return nullptr;
        return Avancer(count);
    }
    // The room for the next `count` bytes (at least one) at the position,
    // which moves past them, the content growing to hold them: writers
    // encode in place. Null, nothing changed, beyond the largest size.
    char* EcrireEnPlace(qint64 count) {
        if (count > 0 && PlaceLibre(count)) return Avancer(count);
        return EcrireEnPlaceAgrandi(count);
    }
    // The inline parts alone, for a few bytes (at least one): copied in when
    // the room is there and the position within the content, copied out
    // when the content holds them all; otherwise false, nothing changed.
    bool EcrireDansLaPlace(const void* octets, qint64 count) {
        if (!PlaceLibre(count)) return false;
        std::memcpy(Avancer(count), octets, size_t(count));
        return true;
    }
    bool LireDansLaPlace(void* octets, qint64 count) {
        if (!Disponible(count)) return false;
        std::memcpy(octets, Avancer(count), size_t(count));
        return true;
    }

    // The content: Size() bytes, followed by room for what comes next; null
    // before anything was held.
    void* Memory() { return FOctets.get(); }
    const void* Memory() const { return FOctets.get(); }
    // A copy of the content.
    QByteArray Bytes() const { return QByteArray(FOctets.get(), Taille()); }
    // Bytes held for the content, at least Size().
    qint64 Capacity() const { return FCapacite; }
    void Clear();
    // Replaces the content with the whole source, read from its start.
    void LoadFromStream(TStream& source);
    // Writes the whole content at the destination's position.
    void SaveToStream(TStream& destination) const;

private:
    // Between the general operations, the inline paths move the cursor and
    // nothing else; a write past FFinContenu makes the cursor the content's
    // end. The cursor is null while the position is past the content (or
    // nothing is held): the inline paths then find no room and nothing to
    // read, and FPositionHors is the position.
    qint64 PositionCourante() const { return FCurseur ? FCurseur - FOctets.get() : FPositionHors; }
    qint64 Taille() const { return FCurseur ? qMax(FTaille, qint64(FCurseur - FOctets.get())) : FTaille; }
    bool Disponible(qint64 count) const { return count <= FFinContenu - FCurseur; }
    bool PlaceLibre(qint64 count) const { return count <= FFinPlace - FCurseur; }
    // The bytes at the cursor, which moves past them.
    char* Avancer(qint64 count) {
        char* place = FCurseur;
        FCurseur += count;
        return place;
    }
    // FTaille brought to the content's end; answers the position. What the
    // general operations do first.
    qint64 Arreter();
    // The cursor and its limits set for that position in the content of
    // FTaille bytes. What they do last.
    void Placer(qint64 position);
    // Read and EcrireEnPlace beyond the inline case: a short or empty read,
    // a write that outgrows the room or starts past the end (the gap gets
    // zeros).
    qint64 LireFin(void* buffer, qint64 count);
    char* EcrireEnPlaceAgrandi(qint64 count);
    // Room for at least `taille` bytes, growing geometrically so that
    // appends stay linear; what is not content yet is left as is.
    void Reserver(qint64 taille);

    std::unique_ptr<char[]> FOctets;  // the room; its first Taille() bytes are the content
    qint64 FCapacite = 0;
    qint64 FTaille = 0;
    qint64 FPositionHors = 0;
    char* FCurseur = nullptr;
    const char* FFinContenu = nullptr;  // FOctets + FTaille when the cursor is set
    const char* FFinPlace = nullptr;    // FOctets + FCapacite when the cursor is set
};

// The platform's file modes: one access mode, optionally or-ed with a share
// mode (accepted and ignored here), or fmCreate.
enum : quint16 {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareCompat = 0x0000,
    fmShareExclusive = 0x0010,
    fmShareDenyWrite = 0x0020,
    fmShareDenyRead = 0x0030,
    fmShareDenyNone = 0x0040,
    fmCreate = 0xFF00,  // creates or truncates, for reading and writing
};

// A file stream. Failing to open raises EFOpenError, failing to create
// EFCreateError, both with the path and the system's reason.
class TFileStream : public TStream {
    ORVO_CLASSE(TFileStream, TStream)
public:
    TFileStream(const QString& nomFichier, quint16 mode);

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() override { return FFichier.size(); }
    void SetSize(qint64 taille) override;

    const QString& FileName() const { return FNomFichier; }
    // The system's descriptor of the open file (locks, flushing to disk).
    int Handle() const { return FFichier.handle(); }

private:
    QString FNomFichier;
    QFile FFichier;
};
