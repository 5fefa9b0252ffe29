#pragma once
// A Huffman code of a deflate block (TDeflateurCourt): its lengths from the
// symbols' frequencies, then the canonical codes RFC 1951 derives from them.

#include <QtGlobal>

struct TCodeHuffman {
    // The most symbols of a deflate alphabet (literals and lengths), and the
    // longest code.
    static constexpr int kSymbolesMax = 288;
    static constexpr int kLongueurMax = 15;

    // Of the alphabet's symbols (the first `nombre` given to Construire).
    quint8 Longueurs[kSymbolesMax];  // 0 for a symbol without a code
    int ParLongueur[kLongueurMax + 1];  // how many symbols have each length
    quint16 Utilises[kSymbolesMax];  // the symbols with a code, in order
    int NombreUtilises;
    // Each code as the writer takes it: its bits reversed (deflate sends a
    // code from its first bit, the writer from the lowest), its length from
    // bit 16, and from bit 24 that length with the extra bits that follow
    // the symbol.
    quint32 Codes[kSymbolesMax];

    // The lengths of an optimal prefix code for the symbols of non-zero
    // frequency among the first `nombre` (at most kSymbolesMax, and at most
    // 2^limite), none longer than `limite`. A code too long is shortened by
    // moving its least frequent symbols up the tree, which keeps it
    // complete and nearly optimal. Fewer than two symbols used get the
    // first unused ones as partners, so that every code is complete: zlib's
    // inflate refuses any other incomplete code than a single one-bit one.
    // Answers the bits the symbols take: each frequency times its length.
    quint32 Construire(const quint16* frequences, int nombre, int limite);
    // The codes of the symbols used, from their lengths; `supplements`
    // gives the extra bits of each symbol.
    void Numeroter(const quint8* supplements);
};
