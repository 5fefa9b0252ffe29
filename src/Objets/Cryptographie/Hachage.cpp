/*
 * Holds one process-wide cryptographic context, acquired on first use from the default provider
 * and dropped by the finaliser it registers. CalculerHachage and CalculerHachageFlux fetch that
 * context, build a THachage on it, feed it the data and check the digest's size; the byte, text
 * and MD5 variants forward to them. A provider that cannot be loaded raises an exception naming
 * it, and a failed hashing step raises one with its code and message. A memory stream is hashed
 * straight from its buffer; any other stream is rewound, read in 16 KiB pieces and put back at its
 * position.
 */
#include "Objets/Cryptographie/Hachage.h"

#include "Objets/Outils/Hexadecimal.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Flux.h"
#include "Plateforme/Rtl/Format.h"

#include <cstring>
#include <memory>

namespace {
std::unique_ptr<TContexteCrypto> gContexte;

// Streams other than memory streams are read in pieces of this size.
constexpr qint64 kTailleMorceau = 0x4000;

// Turns the platform's ECrypto into an exception whose text names the provider, so a start-up
// failure tells which provider could not be loaded.
std::unique_ptr<TContexteCrypto> Acquerir(const char* fournisseur) {
    try {
        return TContexteCrypto::Acquerir(fournisseur);
    } catch (const ECrypto&) {
        throw Exception(Format(Hachage_RS_FournisseurIntrouvable_S.Texte(), {QString::fromLatin1(fournisseur)}));
    }
}

// Marked noreturn so the catch blocks that call it can end without a return statement.
[[noreturn]] void EchecHachage(const ECrypto& e) {
    throw Exception(Format(Hachage_RS_EchecHachage_XS.Texte(), {e.Code(), e.Message()}));
}

// Checks the digest's length against what the caller expects; MD5 callers pass 16, so any other
// size raises TailleInattendue instead of being copied.
QByteArray Valeur(THachage& hachage, qsizetype tailleAttendue) {
    const QByteArray empreinte = hachage.Valeur();
    if (empreinte.size() != tailleAttendue) throw Exception(Hachage_RS_TailleInattendue.Texte());
    return empreinte;
}

// Expects at least 16 bytes, which Valeur's size check with 16 ensures for each MD5 caller.
TypeEmpreinteMD5 EnEmpreinteMD5(const QByteArray& octets) {
    TypeEmpreinteMD5 empreinte;
    std::memcpy(empreinte.data(), octets.constData(), empreinte.size());
    return empreinte;
}
}  // namespace

// ---- TSingletonCryptographieMS

void TSingletonCryptographieMS::Initialiser() {
    // Later calls return at once, so the finaliser is registered once per acquisition; after
    // Finaliser resets the context, the next call acquires and registers again.
    if (gContexte) return;
    gContexte = Acquerir(TContexteCrypto::kFournisseurParDefaut);
    Enregistrer(&Finaliser);
}

const TContexteCrypto& TSingletonCryptographieMS::GetContexte() {
    Initialiser();
    return *gContexte;
}

void TSingletonCryptographieMS::EssayerFournisseur(const char* fournisseur) { Acquerir(fournisseur); }

void TSingletonCryptographieMS::Finaliser() { gContexte.reset(); }

// ---- Digests

QByteArray CalculerHachage(TAlgorithmeHachage algorithme, const void* donnees, qsizetype taille,
                           qsizetype tailleAttendue) {
    const TContexteCrypto& contexte = TSingletonCryptographieMS::GetContexte();
    try {
        THachage hachage(contexte, algorithme);
        hachage.Ajouter(donnees, taille);
        return Valeur(hachage, tailleAttendue);
    } catch (const ECrypto& e) {
        EchecHachage(e);
    }
}

QByteArray CalculerHachageOctets(TAlgorithmeHachage algorithme, const QByteArray& octets, qsizetype tailleAttendue) {
    return CalculerHachage(algorithme, octets.constData(), octets.size(), tailleAttendue);
}

QByteArray CalculerHachageTexte(TAlgorithmeHachage algorithme, const QString& texte, qsizetype tailleAttendue) {
    return CalculerHachageOctets(algorithme, texte.toUtf8(), tailleAttendue);
}

QByteArray CalculerHachageFlux(TAlgorithmeHachage algorithme, TStream& flux, qsizetype tailleAttendue) {
    // A memory stream is hashed whole from its buffer, without reading or moving its position.
    if (auto* memoire = dynamic_cast<TMemoryStream*>(&flux))
        return CalculerHachage(algorithme, memoire->Memory(), memoire->Size(), tailleAttendue);

    const TContexteCrypto& contexte = TSingletonCryptographieMS::GetContexte();
    const qint64 position = flux.Position();
    // Its destructor puts the position back on a normal return and on an exception alike.
    struct RestaurerPosition {
        TStream& Flux;
        qint64 Position;
        ~RestaurerPosition() {
            try {
                Flux.SetPosition(Position);
            } catch (...) {  // the error that brought us here matters more
            }
        }
    } restaurer{flux, position};
    try {
        THachage hachage(contexte, algorithme);
        QByteArray morceau(kTailleMorceau, Qt::Uninitialized);
        // Rewinds because the digest covers the whole stream, whatever the caller's position.
        flux.SetPosition(0);
        // Reads Size() bytes in pieces of at most 16384; a 40000-byte stream gives 16384, 16384,
        // then 7232.
        for (qint64 reste = flux.Size(); reste > 0;) {
            const qint64 n = qMin(reste, kTailleMorceau);
            flux.ReadBuffer(morceau.data(), n);
            hachage.Ajouter(morceau.constData(), n);
            reste -= n;
        }
        return Valeur(hachage, tailleAttendue);
    } catch (const ECrypto& e) {
        EchecHachage(e);
    }
}

TypeEmpreinteMD5 MD5Tampon(const void* donnees, qsizetype taille) {
    // 16 is the MD5 digest's length in bytes.
    return EnEmpreinteMD5(CalculerHachage(TAlgorithmeHachage::MD5, donnees, taille, 16));
}

TypeEmpreinteMD5 MD5Texte(const QString& texte) {
    return EnEmpreinteMD5(CalculerHachageTexte(TAlgorithmeHachage::MD5, texte, 16));
}

TypeEmpreinteMD5 MD5Flux(TStream& flux) {
    return EnEmpreinteMD5(CalculerHachageFlux(TAlgorithmeHachage::MD5, flux, 16));
}

QString EmpreinteEnHexa(const TypeEmpreinteMD5& empreinte) {
    return EncoderHexa(empreinte.data(), qsizetype(empreinte.size()));
}
