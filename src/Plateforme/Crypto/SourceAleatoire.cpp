#include "Plateforme/Crypto/SourceAleatoire.h"

#include "Plateforme/Crypto/ContexteCrypto.h"

#include <QtEndian>
#include <climits>
#include <cstring>
#include <mutex>
#include <openssl/err.h>
#include <openssl/rand.h>
#include <pthread.h>

namespace {
TSourceAleatoireSysteme gSourceSysteme;
std::unique_ptr<TSourceAleatoire> gSourceInstallee;

void TirerGenerateur(unsigned char* octets, qsizetype taille) {
    while (taille > 0) {
        const int n = int(qMin<qsizetype>(taille, INT_MAX));
        ERR_clear_error();
        if (RAND_bytes(octets, n) != 1) LeverErreurCrypto("RAND_bytes");
        octets += n;
        taille -= n;
    }
}

// The generator's fixed cost per call outweighs a short draw (an
// initialisation vector for every frame sent, a character of a random text):
// short draws are served from a block drawn at once, one per thread, each
// byte handed out once and wiped. A child process never takes its parent's.
struct TReserveAleatoire {
    static constexpr qsizetype kTaille = 4096;
    static constexpr qsizetype kTirageMax = 64;
    unsigned char Octets[kTaille];
    qsizetype Position = kTaille;

    void Remplir(unsigned char* sortie, qsizetype taille) {
        if (kTaille - Position < taille) {
            TirerGenerateur(Octets, kTaille);
            Position = 0;
        }
        std::memcpy(sortie, Octets + Position, size_t(taille));
        std::memset(Octets + Position, 0, size_t(taille));
        Position += taille;
    }
};
thread_local TReserveAleatoire tReserve;
std::once_flag gOubliAuFork;

}  // namespace

void TSourceAleatoireSysteme::Remplir(void* tampon, qsizetype taille) {
    auto* octets = static_cast<unsigned char*>(tampon);
    if (taille > 0 && taille <= TReserveAleatoire::kTirageMax) {
        // The child has only the forking thread: its reserve is the one to forget.
        std::call_once(gOubliAuFork, [] { pthread_atfork(nullptr, nullptr, [] { tReserve.Position = TReserveAleatoire::kTaille; }); });
        tReserve.Remplir(octets, taille);
        return;
    }
    TirerGenerateur(octets, taille);
}

void TSourceAleatoireFixe::Remplir(void* tampon, qsizetype taille) {
    auto* octets = static_cast<char*>(tampon);
    if (FOctets.isEmpty()) {
        if (taille > 0) std::memset(octets, 0, size_t(taille));
        return;
    }
    for (qsizetype i = 0; i < taille; ++i) {
        octets[i] = FOctets.at(FPosition);
        FPosition = (FPosition + 1) % FOctets.size();
    }
}

TSourceAleatoire& SourceAleatoire() { return gSourceInstallee ? *gSourceInstallee : gSourceSysteme; }

std::unique_ptr<TSourceAleatoire> RemplacerSourceAleatoire(std::unique_ptr<TSourceAleatoire> source) {
    std::swap(gSourceInstallee, source);
    return source;
}

void OctetsAleatoires(void* tampon, qsizetype taille) { SourceAleatoire().Remplir(tampon, taille); }

quint32 Aleatoire32() {
    uchar octets[4];
    OctetsAleatoires(octets, sizeof octets);
    return qFromLittleEndian<quint32>(octets);
}

quint32 AleatoireBorne(quint32 borne) { return quint32((quint64(Aleatoire32()) * borne) >> 32); }

TGUID GUIDAleatoire() {
    quint8 octets[16];
    OctetsAleatoires(octets, sizeof octets);
    TGUID guid;
    guid.D1 = qFromLittleEndian<quint32>(octets);
    guid.D2 = qFromLittleEndian<quint16>(octets + 4);
    guid.D3 = quint16((qFromLittleEndian<quint16>(octets + 6) & 0x0FFF) | 0x4000);
    std::memcpy(guid.D4, octets + 8, sizeof guid.D4);
    guid.D4[0] = quint8((guid.D4[0] & 0x3F) | 0x80);
    return guid;
}
