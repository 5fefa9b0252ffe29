#pragma once
// Scrambled records: logins and passwords are held only in this form. A
// record starts with a 4-byte random seed, stored in clear; the rest is
// XOR-ed with a keystream drawn from that seed, so the same text gives a
// different record each time and the same operation unscrambles. No key:
// this hides texts from casual reading, it does not protect them.

#include "Objets/Types/RegistresTypes.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <cstring>

ORVO_CHAINE_RESSOURCE(Cryptage, TamponImpair, u"La mémoire tampon de cryptage doit être de taille paire")

inline constexpr qsizetype kTailleGraineCryptage = 4;
inline constexpr qsizetype kTailleLoginCrypte = 68;       // 32 characters
inline constexpr qsizetype kTailleMotDePasseCrypte = 28;  // 12 characters

// Both records are carried as their bytes on the wire and in files.
struct TypeLoginCrypte {
    quint8 FValeurCryptee[kTailleLoginCrypte] = {};
    friend bool operator==(const TypeLoginCrypte& a, const TypeLoginCrypte& b) {
        return std::memcmp(a.FValeurCryptee, b.FValeurCryptee, sizeof a.FValeurCryptee) == 0;
    }
};
static_assert(sizeof(TypeLoginCrypte) == 68 && offsetof(TypeLoginCrypte, FValeurCryptee) == 0);

struct TypeMotDePasseCrypte {
    quint8 FValeurCryptee[kTailleMotDePasseCrypte] = {};
    friend bool operator==(const TypeMotDePasseCrypte& a, const TypeMotDePasseCrypte& b) {
        return std::memcmp(a.FValeurCryptee, b.FValeurCryptee, sizeof a.FValeurCryptee) == 0;
    }
};
static_assert(sizeof(TypeMotDePasseCrypte) == 28 && offsetof(TypeMotDePasseCrypte, FValeurCryptee) == 0);

// XORs the little-endian 16-bit words that follow the first `tailleGraine`
// bytes with the keystream seeded by those bytes; a last odd byte stays as it
// is. Unless odd sizes are allowed, an odd remainder raises ERangeError.
// Scrambling and unscrambling are this same operation.
void CrypterTampon(void* tampon, qsizetype taille, qsizetype tailleGraine, bool tailleImpaireAutorisee);

// A new 32-bit seed from the process's random source.
quint32 GraineAleatoire();

// The record (tailleEnregistrement bytes, at least the seed): a fresh seed,
// then as many data bytes as fit, zeros after, all but the seed scrambled.
void CrypterEnregistrement(const void* donnees, qsizetype tailleDonnees, void* enregistrement,
                           bool tailleImpaireAutorisee, qsizetype tailleEnregistrement);
// The data (tailleDonnees bytes, zeros beyond what the record holds) of an
// unscrambled copy of the record.
void DecrypterEnregistrement(const void* enregistrement, qsizetype tailleEnregistrement, void* donnees,
                             bool tailleImpaireAutorisee, qsizetype tailleDonnees);

// The text's UTF-16 code units, cut to (taille - 4) / 2.
void CrypterChaine(const QString& texte, void* enregistrement, qsizetype taille);
// The text of the record, up to its first NUL.
QString DecrypterChaine(const void* enregistrement, qsizetype taille);
// The record's data as single-byte characters, up to the first NUL byte (older
// records, whose text was 8-bit).
QByteArray DecrypterChaineAnsi(const void* enregistrement, qsizetype taille);

// 0 for identical records; otherwise their texts compared ignoring case
// (French collation): -1, 0 or 1. Two records of one text differ in their
// seeds, so equality is decided on the texts.
int ComparerChainesCryptees(const void* enregistrement1, const void* enregistrement2, qsizetype taille);

// The comparers the two record types declare: identical records are equal,
// otherwise their texts decide, ignoring case. Field comparers and indexes
// find them through the comparers' registry.
class TComparerLoginCrypte : public TComparerDecl {
public:
    // Index searches compare each login many times: the collation keys of
    // the logins compared lately are kept (logins only, never passwords), and
    // two logins compare by their keys.
    static qint32 ComparerLoginsCryptes(const void* A, const void* B);
    // How many logins are kept before the keys are dropped and made again.
    static constexpr qsizetype kLoginsGardes = 1 << 18;
    TComparateur_ GetComparateur() const override { return &ComparerLoginsCryptes; }
};

class TComparerMotDePasseCrypte : public TComparerDecl {
public:
    static qint32 ComparerMotDePasseCryptes(const void* A, const void* B) {
        return ComparerChainesCryptees(A, B, kTailleMotDePasseCrypte);
    }
    TComparateur_ GetComparateur() const override { return &ComparerMotDePasseCryptes; }
};

ORVO_RECORD(TypeLoginCrypte, ORVO_CHAMP(FValeurCryptee), DefaultComparer(Decl<TComparerLoginCrypte>()))
ORVO_RECORD(TypeMotDePasseCrypte, ORVO_CHAMP(FValeurCryptee), DefaultComparer(Decl<TComparerMotDePasseCrypte>()))
