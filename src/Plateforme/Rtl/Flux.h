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
// are a copy and a bump inline; anything else takes the general path.
class TMemoryStream : public TStream {
    ORVO_CLASSE(TMemoryStream, TStream)
public:
    qint64 Read(void* buffer, qint64 count) override {
        // A position past the end leaves less than nothing: the general path.
        if (count <= 0 || count > FTaille - FPosition) return LireFin(buffer, count);
        std::memcpy(buffer, FOctets.get() + FPosition, size_t(count));
        FPosition += count;
        return count;
    }
    qint64 Write(const void* buffer, qint64 count) override {
        char* place = count > 0 ? EcrireEnPlace(count) : nullptr;
        if (!place) return 0;
        std::memcpy(place, buffer, size_t(count));
        return count;
    }
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() override { return FTaille; }
    void SetSize(qint64 taille) override;
    const char* LireEnPlace(qint64 count) override {
        if (count < 0 || count > FTaille - FPosition) return nullptr;
        const char* octets = FOctets.get() + FPosition;
        FPosition += count;
        return octets;
    }
    // The room for the next `count` bytes (at least one) at the position,
    // which moves past them, the content growing to hold them: writers
    // encode in place. Null, nothing changed, beyond the largest size.
    char* EcrireEnPlace(qint64 count) {
        char* place = EcrireDansLaPlace(count);
        return place ? place : EcrireEnPlaceAgrandi(count);
    }
    // The same when the room is already there and the position within the
    // content; otherwise null, nothing changed: the inline part alone.
    char* EcrireDansLaPlace(qint64 count) {
        const qint64 position = FPosition;
        if (position > FTaille || count > FCapacite - position) return nullptr;
        FPosition = position + count;
        FTaille = qMax(FTaille, FPosition);
        return FOctets.get() + position;
    }

    // The content: Size() bytes, followed by room for what comes next; null
    // before anything was held.
    void* Memory() { return FOctets.get(); }
    const void* Memory() const { return FOctets.get(); }
    // A copy of the content.
    QByteArray Bytes() const { return QByteArray(FOctets.get(), FTaille); }
    // Bytes held for the content, at least Size().
    qint64 Capacity() const { return FCapacite; }
    void Clear();
    // Replaces the content with the whole source, read from its start.
    void LoadFromStream(TStream& source);
    // Writes the whole content at the destination's position.
    void SaveToStream(TStream& destination) const;

private:
    // Read and EcrireEnPlace beyond the inline case: a short or empty read,
    // a write that outgrows the room or starts past the end (the gap gets
    // zeros).
    qint64 LireFin(void* buffer, qint64 count);
    char* EcrireEnPlaceAgrandi(qint64 count);
    // Room for at least `taille` bytes, growing geometrically so that
    // appends stay linear; what is not content yet is left as is.
    void Reserver(qint64 taille);

    std::unique_ptr<char[]> FOctets;  // the room; its first FTaille bytes are the content
    qint64 FCapacite = 0;
    qint64 FTaille = 0;
    qint64 FPosition = 0;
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
