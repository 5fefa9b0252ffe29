#include "Communication/Chiffrement/ChiffreurAES128.h"
#include "Communication/Chiffrement/ExceptionChiffrement.h"
#include "Communication/CryptageInternet/CryptageInternet.h"
#include "Communication/CryptageInternet/OutilsFlux.h"
#include "Objets/Cryptographie/Hachage.h"
#include "Objets/Outils/Hexadecimal.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <array>

using namespace CryptageInternet;

// The service password travels on a command line: a flux under a fixed seed,
// then 100 rounds of enciphering and deciphering under a chain of key texts
// rebuilt from the seed at every call, so that no key lies in a file.

namespace {

constexpr int kTours = 100;
const QString kGraine = QStringLiteral("C7E3B58D4E6C1D7B2");
const QString kFin = QStringLiteral("000000");

// K0 is the seed; K(i) is the digest text of K(i-1) followed by the
// character of code (i × 100 div 7) mod 128, then the seed.
std::array<QString, kTours + 1> ChaineDeCles() {
    std::array<QString, kTours + 1> cles;
    cles[0] = kGraine;
    for (int i = 1; i <= kTours; ++i)
        cles[i] = EmpreinteEnHexa(MD5Texte(cles[i - 1] + QChar(char16_t((i * 100 / 7) % 128)))) + kGraine;
    return cles;
}

void Passer(QByteArray& donnees, const QString& cleChiffrement, const QString& cleDechiffrement) {
    TChiffreurAES128(cleChiffrement, MC_ECB).ChiffrerPaddingMaison(donnees.data(), quint64(donnees.size()));
    TChiffreurAES128(cleDechiffrement, MC_ECB).DechiffrerPaddingMaison(donnees.data(), quint64(donnees.size()));
}

// What the rounds start from when enciphering, and give back when
// deciphering.
QByteArray DonneesClaires(const QString& texte) {
    return EtendreABlocs((TCryptageInternet::FluxCrypteString(texte, kGraine) + kFin).toUtf8());
}

QString Chiffrer(const QString& texte) {
    QByteArray donnees = DonneesClaires(texte);
    const auto cles = ChaineDeCles();
    for (int i = 1; i <= kTours; ++i) Passer(donnees, cles[i - 1], cles[i]);
    return EncoderHexa(donnees);
}

QString Dechiffrer(const QString& hexadecimal) {
    QByteArray donnees = OctetsDeHexadecimal(hexadecimal);
    const auto cles = ChaineDeCles();
    for (int i = kTours; i >= 1; --i) Passer(donnees, cles[i], cles[i - 1]);
    bool correct = false;
    const QString flux = DecoderUtf8(donnees, correct);
    if (!correct || !flux.endsWith(kFin)) throw EExceptionChiffrement();
    QString texte;
    try {
        texte = TCryptageInternet::FluxDecrypteString(flux.chopped(kFin.size()), kGraine);
    } catch (const EConvertError&) {
        throw EExceptionChiffrement();  // deciphered into no flux at all
    }
    // A block altered where it carries no text would still pass the digest.
    if (DonneesClaires(texte) != donnees) throw EExceptionChiffrement();
    return texte;
}

}  // namespace

QString TCryptageInternet::CryptageStringService(const QString& ATexte, bool ACryptage) {
    return ACryptage ? Chiffrer(ATexte) : Dechiffrer(ATexte);
}
