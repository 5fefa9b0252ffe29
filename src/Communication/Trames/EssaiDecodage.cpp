/*
 * Runs a byte string through a real frame codec twice, once as a clear connection and once as an
 * enciphered one, and totals the messages that reach a handler. THoteEssai stands in for the
 * connection: it supplies the reception entry, drops what is sent or reported, and checksums each
 * body given to Traiter.
 */
#include "Communication/Trames/EssaiDecodage.h"

#include "Communication/Trames/CodecTrames.h"

namespace {

class THoteEssai : public IHoteCodec {
public:
    explicit THoteEssai(TypeFormatTrame format) {
        FEntree.Format = format;
        // Only the enciphered pass gets a key; the clear pass sets none.
        if (format == FT_Chiffre) FEntree.SetTexteCle(QString::fromUtf16(kCleEssaiDecodage));
    }
    bool Actif() override { return true; }
    bool ActualiserContexte(TypeContexteReception& contexte) override {
        contexte.Reception = FEntree;
        return true;
    }
    void EnvoyerTrameTransport(const TypeInfosEchange&, QByteArrayView) override {}
    void SignalerEchangeMalforme(const TypeContexteReception&, const QString&) override {}

    bool Traiter(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView corps) {
        // Every byte of the body is touched, so that a read past it shows.
        quint8 somme = 0;
        for (char octet : corps) somme = quint8(somme + quint8(octet));
        FSomme = quint8(FSomme ^ somme);
        ++FMessages;
        return true;
    }

    qint32 FMessages = 0;
    quint8 FSomme = 0;

private:
    TypeEntreeFluxDonnees FEntree;
};

qint32 Decoder(TypeFormatTrame format, QByteArrayView octets) {
    // Declared before the codec, so the host outlives it: every handler registered below points at
    // it.
    THoteEssai hote(format);
    TCodecTrames codec(hote);
    for (const TypeDefinitionOrdre& ordre : DefinitionsOrdres())
        codec.EnregistrerOrdre(ordre.OrdreID, TypeTraitementOrdre::De<&THoteEssai::Traiter>(&hote));
    const Ref<TBufferDynamique> buffer = CreerRef<TBufferDynamique>();
    TypeContexteReception contexte;
    // In two reads, so that frames cut between reads are met too.
    const qsizetype moitie = octets.size() / 2;
    // For 7 bytes moitie is 3, so the first read gets 3 bytes and the second 4; a single byte
    // makes the first read empty.
    buffer->Put(octets.first(moitie));
    codec.TraiterDonneesRecues(*buffer, contexte);
    buffer->Put(octets.sliced(moitie));
    codec.TraiterDonneesRecues(*buffer, contexte);
    return hote.FMessages;
}

}  // namespace

qint32 DecoderOctetsRecus(const quint8* donnees, size_t taille) {
    const QByteArrayView octets(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    // Each pass builds its own host and codec, so nothing decoded in the clear pass carries into
    // the enciphered one.
    return Decoder(FT_Clair, octets) + Decoder(FT_Chiffre, octets);
}
