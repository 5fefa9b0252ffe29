#pragma once
// The journal's open file: every write goes to the end of the file
// (O_APPEND), at once (unbuffered), whatever another process appended
// meanwhile; reads and seeks work as on any file stream, so that the file
// can be read and emptied through it. Writers share an advisory lock on the
// file while they write; the repair of a cut end takes it alone, so that it
// never mistakes another process's write in progress for a cut one.

#include "Plateforme/Rtl/Flux.h"

class TFluxJournal : public TStream {
    ORVO_CLASSE(TFluxJournal, TStream)
public:
    // Opens an existing file for reading and appending; EFOpenError otherwise.
    explicit TFluxJournal(const QString& nomFichier);

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() override { return FFichier.size(); }
    void SetSize(qint64 taille) override;

    // The file's size as the system knows it now (other processes append to
    // it too); -1 once its name was removed: what is written goes nowhere.
    qint64 TailleSiNomme();

    // A writer killed in the middle of a write leaves its last line, or the
    // head written after a roll-over, cut short. A file that is the
    // beginning of `entete` gets the rest of it; otherwise a last line
    // without its end is cut off (looked for in the last 64 KiB, never inside
    // the head), so that what comes next starts a line of its own.
    void ReparerFin(const QByteArray& entete);

private:
    QFile FFichier;
};
