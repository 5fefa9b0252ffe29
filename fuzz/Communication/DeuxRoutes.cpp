// One frame given to both roads of reception, the direct one and the stream
// one (Communication/Trames/DeuxRoutes.h): they must read it to the same
// message or refuse it the same way, else the run aborts. The input
// describes the frame, so that large and enciphered frames are met:
//
//     u8 choice, u32 body size, i8 announced size's change, u32 bytes past
//     the message, u8 clear size modulo 16, u32 altered byte, u8 its mask,
//     u8 bytes cut off the stream, then the body's pattern
//     choice: 0x80 enciphered, 0x40 random body (the pattern seeds it),
//             0x20 the byte altered in the envelope (else in the clear
//             frame), 0x10 checksum altered, 0x0F zlib's level (above 9: 6)
//
// The clear content of an enciphered frame is padded (bytes past the inner
// frame are ignored) to the size modulo 16 asked for.

#include "Communication/Chiffrement/ChiffreurClientServeur.h"
#include "Communication/Trames/DeuxRoutes.h"
#include "Communication/Trames/EssaiDecodage.h"
#include "Plateforme/TypeInfo/CodecEnregistrement.h"

#include <QtEndian>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <zlib.h>

namespace {

// Past the stream threshold by a few blocks, and past one inflated block.
constexpr quint32 kCorpsMaxRoutes = 3 * TTranscodeurFlux::kSeuil;

class TLecteurRoutes {
public:
    TLecteurRoutes(const uint8_t* donnees, size_t taille) : FDonnees(donnees), FReste(taille) {}
    template <class T>
    bool Lire(T& valeur) {
        if (sizeof(T) > FReste) return false;
        std::memcpy(&valeur, FDonnees, sizeof(T));
        FDonnees += sizeof(T);
        FReste -= sizeof(T);
        return true;
    }
    QByteArray Reste() const { return QByteArray(reinterpret_cast<const char*>(FDonnees), qsizetype(FReste)); }

private:
    const uint8_t* FDonnees;
    size_t FReste;
};

void Alterer(QByteArray& octets, quint32 position, quint8 masque) {
    if (masque != 0 && !octets.isEmpty()) octets[position % octets.size()] = char(octets[position % octets.size()] ^ masque);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    TLecteurRoutes lecteur(donnees, taille);
    quint8 choix = 0, reste16 = 0, masque = 0, coupe = 0;
    quint32 tailleCorps = 0, position = 0;
    qint8 ecart = 0;
    quint32 auDela = 0;
    if (!lecteur.Lire(choix) || !lecteur.Lire(tailleCorps) || !lecteur.Lire(ecart) || !lecteur.Lire(auDela) ||
        !lecteur.Lire(reste16) || !lecteur.Lire(position) || !lecteur.Lire(masque) || !lecteur.Lire(coupe))
        return 0;
    const QByteArray motif = lecteur.Reste();
    tailleCorps %= kCorpsMaxRoutes + 1;
    // Past one inflated block and what ISA-L decodes ahead of it.
    auDela %= quint32(2 * TTranscodeurFlux::kTailleBloc + 1);

    // The message and what the stream yields past it.
    QByteArray message(kTailleEnteteMessage + qsizetype(tailleCorps) + auDela, '\0');
    TypeEnteteMessage entete;
    entete.OrdreID = kOrdreDeuxRoutes;
    entete.Destination = {7, GE_Unique};
    entete.TailleCorps = quint32(qint64(tailleCorps) + ecart);
    EcrireEnregistrement(DispositionDe<TypeEnteteMessage>(), &entete, message.data(), kTailleEnteteMessage);
    quint32 graine = 1;
    for (char octet : motif) graine = graine * 31u + quint8(octet);
    for (qsizetype i = kTailleEnteteMessage; i < message.size(); ++i) {
        graine = graine * 1103515245u + 12345u;
        message[i] = (choix & 0x40) || motif.isEmpty() ? char(graine >> 24) : motif[i % motif.size()];
    }
    const int niveau = (choix & 0x0F) > 9 ? 6 : (choix & 0x0F);
    uLongf compresse = compressBound(uLong(message.size()));
    QByteArray flux(qsizetype(compresse), '\0');
    if (compress2(reinterpret_cast<Bytef*>(flux.data()), &compresse, reinterpret_cast<const Bytef*>(message.constData()),
                  uLong(message.size()), niveau) != Z_OK)
        std::abort();
    flux.truncate(qsizetype(compresse));
    if (choix & 0x10) flux[flux.size() - 1] = char(flux[flux.size() - 1] ^ 1);
    flux.chop(qMin<qsizetype>(coupe, flux.size()));

    QByteArray trame = TeteTrameRoutes(FT_Clair, flux.size()) + flux;
    TypeEntreeFluxDonnees reception;
    if (choix & 0x80) {
        if (!(choix & 0x20)) Alterer(trame, position, masque);
        trame += QByteArray((reste16 - trame.size()) & 15, 'p');
        reception.Format = FT_Chiffre;
        reception.SetTexteCle(QString::fromUtf16(kCleEssaiDecodage));
        const QByteArray enveloppe = TChiffreurClientServeur(reception.TexteCle()).Chiffrer(trame);
        trame = TeteTrameRoutes(FT_Chiffre, enveloppe.size()) + enveloppe;
        if (choix & 0x20) Alterer(trame, position, masque);
    } else {
        Alterer(trame, position, masque);
    }

    const TypeLectureRoute directe = LireRouteDirecte(trame, reception);
    const TypeLectureRoute route = LireRouteFlux(trame, reception);
    if (!(directe == route)) {
        std::fprintf(stderr, "routes : directe %s (corps de %lld octets), flux %s (corps de %lld octets)\n",
                     NomIssueRoute(directe.Issue), static_cast<long long>(directe.Corps.size()),
                     NomIssueRoute(route.Issue), static_cast<long long>(route.Corps.size()));
        std::abort();
    }
    return 0;
}
