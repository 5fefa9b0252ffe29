#pragma once
// The raw deflate (RFC 1951) of one short message as a single final block,
// for the codec's messages below TCompresseurZlib::kTailleMinEntiere. zlib
// at level 1 spends two thirds of such a message building its Huffman trees
// with a heap; this one parses as zlib's level 1 does (greedy, 3-byte hash,
// chains of 4, matches of 3 to 258 within the message) and builds its codes
// from the symbols used alone, sorted (TCodeHuffman). The block is stored,
// in fixed codes or in dynamic ones, whichever is shortest in bytes: fixed
// ones rather than dynamic ones of the same size (their reader builds no
// tables), stored ones rather than either of the same size. Nothing is
// cleared per message but the symbol counts: the hash table's entries carry
// an offset that grows from message to message, so that an entry of an
// earlier message is never taken. Main thread only.

#include <QByteArrayView>
#include <memory>

class TDeflateurCourt {
public:
    // The longest message deflated.
    static constexpr qsizetype kTailleMax = 4096;

    TDeflateurCourt();
    ~TDeflateurCourt();
    TDeflateurCourt(const TDeflateurCourt&) = delete;
    TDeflateurCourt& operator=(const TDeflateurCourt&) = delete;

    // Writes `message` deflated into `sortie` and answers its size, at most
    // the message's size and 5. Answers 0, and writes nothing, when that
    // does not fit in `place` or when the message is longer than kTailleMax.
    qsizetype Deflater(QByteArrayView message, char* sortie, qsizetype place);

private:
    struct TEtat;
    std::unique_ptr<TEtat> FEtat;  // some 38 KiB, allocated once
};
