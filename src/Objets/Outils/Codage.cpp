/*
 * Draws random strings from an alphabet that leaves out characters easily confused, built on each
 * call from the flags. Every character is an index drawn by AleatoireBorne, bounded by the
 * alphabet's size.
 */
#include "Objets/Outils/Codage.h"

#include "Plateforme/Crypto/SourceAleatoire.h"

namespace {
QString Alphabet(bool AAvecChiffres, bool AMelangerMinEtMaj) {
    QString alphabet = QStringLiteral("ABCDEFHJKMNPQRSTUVWXYZ");
    if (AAvecChiffres) alphabet += QStringLiteral("2345789");
    if (AMelangerMinEtMaj) alphabet += QStringLiteral("abcdefhjkmnpqrstuvwxyz");
    return alphabet;
}
}  // namespace

QString TCustomCodage::GetRandomString(int ANombreCaracteres, bool ASansRepetition, bool AAvecChiffres,
                                       bool AMelangerMinEtMaj) {
    const QString alphabet = Alphabet(AAvecChiffres, AMelangerMinEtMaj);
    // With the 22 capital letters alone, asking for 22 characters allows repeats; asking for 5
    // refuses them.
    const bool sansRepetition = ASansRepetition && ANombreCaracteres < alphabet.size();
    QString texte;
    // A negative count reserves nothing and gives an empty string.
    texte.reserve(qMax(ANombreCaracteres, 0));
    while (texte.size() < ANombreCaracteres) {
        const QChar c = alphabet[AleatoireBorne(quint32(alphabet.size()))];
        if (!sansRepetition || !texte.contains(c)) texte += c;
    }
    return texte;
}
