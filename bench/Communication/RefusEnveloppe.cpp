/*
 * Times how long TryDechiffrer takes to refuse a 1 MiB envelope altered in one of two ways.
 * EmpreinteFausse flips one bit of the digest, which starts at offset 16. PaddingFaux starts from
 * that envelope, re-enciphers the body so that its final block decrypts to spaces, then writes
 * back a digest taken from a fresh envelope of the same clear. Both envelopes are built once,
 * outside the timed loop, and every iteration marks the run as failed if the altered envelope is
 * accepted.
 */
#include "RefusEnveloppe.h"

#include "RapportRatios.h"
#include "Lancement.h"

#include "Communication/Chiffrement/ChiffreurAES128.h"
#include "Communication/Chiffrement/ChiffreurClientServeur.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr qsizetype kTailleClaire = 1024 * 1024;
const QString kCle = QStringLiteral("k");

// An envelope whose digest is wrong.
QByteArray EmpreinteFausse(TChiffreurClientServeur& chiffreur, const QByteArray& clair) {
    QByteArray enveloppe = chiffreur.Chiffrer(clair);
    // Flips bit 0 of the digest's first byte. Every other byte of the envelope is left as Chiffrer
    // wrote it.
    enveloppe[16] = char(enveloppe[16] ^ 0x01);
    return enveloppe;
}

// The same size, its last block filled with bytes that are no padding.
QByteArray PaddingFaux(TChiffreurClientServeur& chiffreur, const QByteArray& clair) {
    QByteArray enveloppe = EmpreinteFausse(chiffreur, clair);
    // 1 MiB plus 16 spaces is 1,048,592 bytes, a whole number of 16-byte blocks. Once deciphered,
    // the final block reads as sixteen 0x20 bytes.
    QByteArray blocs = clair + QByteArray(16, char(0x20));
    TChiffreurAES128 aes(kCle, MC_CBC);
    TChiffreurAES128::TypeVecteur vecteur;
    // The envelope's first 16 bytes are its vector. The body is enciphered under that same vector,
    // so it still deciphers against it.
    std::copy_n(enveloppe.constData(), vecteur.size(), vecteur.begin());
    aes.SetVecteurInitialisation(vecteur);
    aes.ChiffrerPaddingMaison(blocs.data(), quint64(blocs.size()));
    // The enciphered body goes in from offset 40, where the ciphertext starts.
    enveloppe.replace(40, blocs.size(), blocs);
    // The right digest: only the padding is wrong.
    enveloppe.replace(16, 16, chiffreur.Chiffrer(clair).sliced(16, 16));
    return enveloppe;
}

template <bool Padding>
void Refuser(benchmark::State& etat) {
    const QByteArray clair(kTailleClaire, 'z');
    TChiffreurClientServeur chiffreur(kCle);
    // The template argument picks the alteration, so both sides share the same loop.
    const QByteArray enveloppe = Padding ? PaddingFaux(chiffreur, clair) : EmpreinteFausse(chiffreur, clair);
    QByteArray sortie(kTailleClaire, '\0');
    for (auto _ : etat) {
        const bool accepte = chiffreur.TryDechiffrer(enveloppe, sortie.data(), quint64(sortie.size()));
        benchmark::DoNotOptimize(accepte);
        // A refusal is the only result expected, and an acceptance stops the case.
        if (accepte) etat.SkipWithError("an altered envelope was accepted");
    }
}

}  // namespace

std::string EnregistrerBancsRefusEnveloppe() {
    // Both refusals are registered under one case name, once as each side.
    EnregistrerCote("envelope-refusal/1MiB", TRapportRatios::kProjet, Refuser<true>)->Unit(benchmark::kMicrosecond);
    EnregistrerCote("envelope-refusal/1MiB", TRapportRatios::kReference, Refuser<false>)
        ->Unit(benchmark::kMicrosecond);
    return {};
}
