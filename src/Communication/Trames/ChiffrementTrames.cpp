/*
 * Enciphers outgoing frames and deciphers incoming ones, according to each frame's stream entry.
 * Both directions go through Chiffreur, which keeps one cipher per direction and rekeys it only
 * when the entry's key bytes change. Output goes into FTrame or FClair, which the RendreMemoire
 * methods may later free.
 */
#include "Communication/Trames/ChiffrementTrames.h"

#include "Communication/Chiffrement/ExceptionChiffrement.h"
#include "Communication/Trames/EnteteTrame.h"
#include "Plateforme/TypeInfo/CodecEnregistrement.h"

#include <cstring>

TChiffrementTrames::TChiffrementTrames() = default;
TChiffrementTrames::~TChiffrementTrames() = default;

// Same key bytes as last time: the cipher is reused. First use: the cipher is built from the key
// text. A key change: the derived key is looked up by its bytes, or derived and cached; once 1024
// keys are cached, the whole cache is cleared.
TChiffreurClientServeur& TChiffrementTrames::Chiffreur(TCle& cle, const TypeEntreeFluxDonnees& entree) {
    if (cle.Chiffreur && std::memcmp(cle.Octets.data(), entree.Cle.Octets, cle.Octets.size()) == 0)
        return *cle.Chiffreur;
    if (!cle.Chiffreur) {
        cle.Chiffreur = std::make_unique<TChiffreurClientServeur>(entree.TexteCle());
    } else {
        const QByteArray octets(reinterpret_cast<const char*>(entree.Cle.Octets), qsizetype(cle.Octets.size()));
        auto trouvee = FCles.constFind(octets);
        if (trouvee == FCles.constEnd()) {
            if (FCles.size() >= kClesGardees) FCles.clear();
            trouvee = FCles.insert(octets, TChiffreurAES128::CleDeTexte(entree.TexteCle()));
        }
        cle.Chiffreur->Chiffreur().SetCle(*trouvee);
    }
    std::memcpy(cle.Octets.data(), entree.Cle.Octets, cle.Octets.size());
    return *cle.Chiffreur;
}

QByteArrayView TChiffrementTrames::ChiffrerTrame(QByteArrayView trame, const TypeEntreeFluxDonnees& emission) {
    if (emission.Format != FT_Chiffre) return trame;
    const quint64 taille = TChiffreurClientServeur::TailleApresChiffrement(quint64(trame.size()));
    // The exception is thrown before FTrame is resized, so the previous buffer is left as it was.
    if (taille > kTailleMaxTrame) throw EExceptionChiffrement();
    const TypeEnteteTrame entete{kVersionTrame, FT_Chiffre, quint32(taille)};
    FTrame.resize(kTailleEnteteTrame + qsizetype(taille));
    EcrireEnregistrement(DispositionDe<TypeEnteteTrame>(), &entete, FTrame.data(), kTailleEnteteTrame);
    Chiffreur(FEmission, emission).Chiffrer(trame, FTrame.data() + kTailleEnteteTrame, taille);
    return FTrame;
}

bool TChiffrementTrames::DechiffrerTrame(QByteArrayView enveloppe, const TypeEntreeFluxDonnees& reception,
                                         QByteArrayView& clair) {
    clair = {};
    if (reception.Format != FT_Chiffre) return false;
    const quint64 taille = TChiffreurClientServeur::TailleApresDechiffrement(enveloppe);
    FClair.resize(qsizetype(taille));
    if (!Chiffreur(FReception, reception).TryDechiffrer(enveloppe, FClair.data(), taille)) return false;
    clair = QByteArrayView(FClair.constData(), qsizetype(taille));
    return true;
}
