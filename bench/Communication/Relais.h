#pragma once
// The relay's work on one frame it forwards: read it (decipher, inflate),
// give it its new destination ident, and write it again (deflate,
// encipher). Done by the codec (the project's side) and by the bare zlib and
// OpenSSL calls on the same bytes (the baseline): compress()/uncompress(),
// one cipher and one digest context kept, as lean a use of the libraries as
// there is.

#include "Communication/Trames/CodecTrames.h"

#include <QByteArray>
#include <QByteArrayView>
#include <memory>
#include <string>
#include <vector>

inline constexpr qint32 kIdentEntrant = 12;
inline constexpr qint32 kIdentSortant = 34;
inline constexpr qsizetype kTailleMaxCorpsBanc = qsizetype(1) << 20;
inline const QString kCleRelais = QStringLiteral("CleDeSessionDuBanc");

// A body of that size, as compressible as an order's serialisation.
QByteArray CorpsBanc(qsizetype taille);

// The bodies of one echo order of the scripted client's load, carrying
// `taille` bytes: the request as the client sends it and the reply as the
// data server gives it back, each with its order, as written by the
// project's own serialisation.
struct TCorpsRelaye {
    quint32 OrdreId;
    QByteArray Corps;
};
std::vector<TCorpsRelaye> CorpsEcho(qsizetype taille);

class TCoteProjet : private IHoteCodec {
public:
    explicit TCoteProjet(TypeFormatTrame format);
    // The frame received, to the frame sent.
    QByteArrayView Relayer(QByteArrayView trame);
    // The frame a peer sends, for the given body (format of the side).
    QByteArray TrameEntrante(const QByteArray& corps, quint32 ordreId = CM_ENVOYER_OrdreReseau);
    // The body a frame carries (reading with the side's format).
    QByteArray Corps(QByteArrayView trame, qint32& ident);

private:
    bool Actif() override { return true; }
    bool ActualiserContexte(TypeContexteReception& contexte) override {
        contexte.Reception = FEntree;
        return true;
    }
    void EnvoyerTrameTransport(const TypeInfosEchange&, QByteArrayView) override {}
    void SignalerEchangeMalforme(const TypeContexteReception&, const QString&) override {}

    TCodecTrames FCodec{*this};
    Ref<TBufferDynamique> FBuffer = CreerRef<TBufferDynamique>();
    // An authenticated link: the protocol's largest bodies are accepted.
    TypeContexteReception FContexte = ContexteAuthentifie();
    static TypeContexteReception ContexteAuthentifie() {
        TypeContexteReception contexte;
        contexte.TailleMaxCorps = kTailleMaxTrame;
        return contexte;
    }
    TypeEntreeFluxDonnees FEntree;
};

class TCoteReference {
public:
    explicit TCoteReference(TypeFormatTrame format);
    ~TCoteReference();
    TCoteReference(const TCoteReference&) = delete;
    TCoteReference& operator=(const TCoteReference&) = delete;

    QByteArrayView Relayer(QByteArrayView trame);

private:
    void Chiffrer(bool chiffrer, const unsigned char* vecteur);

    bool FChiffre;
    unsigned char FCle[16];
    EVP_CIPHER_CTX* FChiffreur = nullptr;
    EVP_MD_CTX* FHachage = nullptr;
    std::vector<unsigned char> FClair;  // the deciphered format-1 frame
    std::vector<unsigned char> FMessage;
    std::vector<unsigned char> FTrame;  // the format-1 frame written
    std::vector<unsigned char> FSortie;  // the frame sent
    qsizetype FTailleSortie = 0;
};

// Both sides agree on every body and format: each side's output carries the
// body to the new ident (any zlib stream is a valid payload, so the bytes
// may differ). Answers what differs, empty when nothing.
std::string VerifierRelais(TypeFormatTrame format, const TCorpsRelaye& corps);
