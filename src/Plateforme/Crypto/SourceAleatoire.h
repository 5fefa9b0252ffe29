#pragma once
// The process's source of random bytes: OpenSSL's generator, replaceable so
// that tests draw reproducible values. Every random draw of the system (record
// seeds, random texts, later the ciphers' initialisation vectors) goes through
// it. Main thread only.

#include "Plateforme/Rtl/Guid.h"

#include <QByteArray>
#include <QtGlobal>
#include <memory>

class TSourceAleatoire {
public:
    virtual ~TSourceAleatoire() = default;
    // Fills `taille` bytes; raises ECrypto when it cannot.
    virtual void Remplir(void* tampon, qsizetype taille) = 0;
};

// OpenSSL's cryptographically strong generator; draws of up to 64 bytes come
// from a block of its output drawn at once per thread.
class TSourceAleatoireSysteme : public TSourceAleatoire {
public:
    void Remplir(void* tampon, qsizetype taille) override;
};

// Replays its bytes in a loop, from the first (zeros when given none).
class TSourceAleatoireFixe : public TSourceAleatoire {
public:
    explicit TSourceAleatoireFixe(const QByteArray& octets) : FOctets(octets) {}
    void Remplir(void* tampon, qsizetype taille) override;

private:
    QByteArray FOctets;
    qsizetype FPosition = 0;
};

// The process-wide source: the system's until replaced.
TSourceAleatoire& SourceAleatoire();
// Installs a source and answers the one it replaces (null when that was the
// system's); null puts the system's back.
std::unique_ptr<TSourceAleatoire> RemplacerSourceAleatoire(std::unique_ptr<TSourceAleatoire> source);

// Installs a source for its own lifetime, then puts the previous one back.
class TSourceAleatoireTemporaire {
public:
    explicit TSourceAleatoireTemporaire(std::unique_ptr<TSourceAleatoire> source)
        : FPrecedente(RemplacerSourceAleatoire(std::move(source))) {}
    ~TSourceAleatoireTemporaire() { RemplacerSourceAleatoire(std::move(FPrecedente)); }
    TSourceAleatoireTemporaire(const TSourceAleatoireTemporaire&) = delete;
    TSourceAleatoireTemporaire& operator=(const TSourceAleatoireTemporaire&) = delete;

private:
    std::unique_ptr<TSourceAleatoire> FPrecedente;
};

void OctetsAleatoires(void* tampon, qsizetype taille);
// Four bytes of the source, little-endian.
quint32 Aleatoire32();
// A value from 0 to borne - 1, as (Aleatoire32 × borne) >> 32: one draw per
// value, whatever the source gives. 0 when borne is 0.
quint32 AleatoireBorne(quint32 borne);
// A random GUID (version 4, variant of RFC 4122) drawn from the source, so
// that tests can draw known ones.
TGUID GUIDAleatoire();
