#pragma once
// The sized binary format: every simple value is preceded by its size as a
// 32-bit number, so that a reader can check it and skip what it does not
// expect; blocks enclose any part of the stream as a 32-bit size followed by
// their bytes, nesting to any depth. The user base travels in it.

#include "Objets/Serialisation/BinaryFormatter.h"

#include <memory>
#include <vector>

#include "Plateforme/Rtl/Flux.h"

class TBinaryFormatterWithSize : public TBinaryFormatter {
    ORVO_CLASSE(TBinaryFormatterWithSize, TBinaryFormatter)

public:
    using TBinaryFormatter::TBinaryFormatter;
    ~TBinaryFormatterWithSize() override;

    // The innermost open block's stream, or the formatter's stream.
    TStream* GetStream() override;
    qint32 GetTailleEnteteValeur() override { return 4; }

    // The size, then the bytes.
    qint32 WriteBuffer(const void* donnees, qint32 taille) override;
    // A stored size other than `taille` raises the read error, or answers -1
    // having skipped the stored bytes, leaving `donnees` untouched.
    qint32 ReadBuffer(void* donnees, qint32 taille) override;

    // The name is not written.
    qint32 DebutEcritureBloc(const QString& nom) override;
    // Writes the closed block into the enclosing stream; -1 with no open block.
    qint32 FinEcritureBloc() override;
    // Takes the whole block from the current stream; the reads that follow
    // take their bytes from it.
    qint32 DebutLectureBloc() override;
    // What was left unread in the block is skipped; -1 with no open block.
    qint32 FinLectureBloc() override;

    qint32 ProfondeurBloc() const { return FProfondeur; }

private:
    // The block stream of the current depth, created on first use, emptied.
    TMemoryStream& BlocCourant();

    std::vector<std::unique_ptr<TMemoryStream>> FBlocs;
    qint32 FProfondeur = 0;
};
