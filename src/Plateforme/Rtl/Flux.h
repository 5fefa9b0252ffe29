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

// A stream in memory, growing as it is written.
class TMemoryStream : public TStream {
    ORVO_CLASSE(TMemoryStream, TStream)
public:
    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() override { return FDonnees.size(); }
    void SetSize(qint64 taille) override;
    const char* LireEnPlace(qint64 count) override;

    void* Memory() { return FDonnees.data(); }
    const void* Memory() const { return FDonnees.constData(); }
    const QByteArray& Bytes() const { return FDonnees; }
    void Clear();
    // Replaces the content with the whole source, read from its start.
    void LoadFromStream(TStream& source);
    // Writes the whole content at the destination's position.
    void SaveToStream(TStream& destination) const;

private:
    QByteArray FDonnees;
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

private:
    QString FNomFichier;
    QFile FFichier;
};
