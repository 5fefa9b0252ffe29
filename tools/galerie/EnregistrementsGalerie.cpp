/*
 * Serves a large list of records without storing them. Each record's fields are derived from a
 * hash of its number. FOrdre maps display place to record number, and FChanges overrides single
 * fields under the key number × 8 + field. Deleting removes numbers from FOrdre only, and numbers
 * are never reused because FSuivant only grows. Sorting reorders FOrdre.
 */
#include "EnregistrementsGalerie.h"

#include <algorithm>
#include <numeric>

namespace {

const char* const kSyllabes[] = {"ba", "ro", "li", "ne", "ta", "mu", "ze", "do", "vi", "ca", "lo", "pe", "su", "ri"};
const char* const kVilles[] = {"Namur", "Liège", "Mons", "Arlon", "Wavre", "Gand", "Bruges", "Spa", "Dinant", "Huy"};
// Room for up to 8 fields per record in the key; only kNombreChamps (4) are used.
constexpr qint64 kCleChamp = 8;

}  // namespace

// Records 0 to nombre − 1 are shown in number order, and the next one created gets number nombre.
TEnregistrementsGalerie::TEnregistrementsGalerie(qint32 nombre) : FOrdre(size_t(nombre)), FSuivant(nombre) {
    std::iota(FOrdre.begin(), FOrdre.end(), 0);
}

QString TEnregistrementsGalerie::NomChamp(int champ) {
    static const char* const noms[kNombreChamps] = {"Nom", "Ville", "Code", "Port"};
    return champ >= 0 && champ < kNombreChamps ? QString::fromLatin1(noms[champ]) : QString();
}

QString TEnregistrementsGalerie::Genere(qint32 numero, int champ) const {
    // Unsigned multiplication, so it wraps modulo 2^32 rather than overflowing.
    const quint32 graine = quint32(numero) * 2654435761u;
    switch (champ) {
        case 0: {
            QString nom;
            quint32 reste = graine;
            // Three base-14 digits of the seed pick the syllables: record 0 has seed 0 and gives
            // "ba" three times, hence "Bababa 1".
            for (int i = 0; i < 3; ++i, reste /= 14) nom += QString::fromLatin1(kSyllabes[reste % 14]);
            nom[0] = nom[0].toUpper();
            return nom + QStringLiteral(" ") + QString::number(numero + 1);
        }
        case 1: return QString::fromUtf8(kVilles[(graine >> 8) % 10]);
        // Always five digits, zero-padded: seed 0 gives "00000".
        case 2: return QStringLiteral("%1").arg((graine >> 4) % 100000, 5, 10, QLatin1Char('0'));
        // Always between 49152 and 65535.
        case 3: return QString::number(49152 + (graine >> 12) % 16384);
        default: return {};
    }
}

QString TEnregistrementsGalerie::Champ(qint32 rang, int champ) const {
    if (rang < 0 || rang >= Nombre()) return {};
    const qint32 numero = FOrdre[size_t(rang)];
    // A stored change for this record's field wins over the generated value.
    const auto change = FChanges.constFind(qint64(numero) * kCleChamp + champ);
    return change != FChanges.constEnd() ? *change : Genere(numero, champ);
}

void TEnregistrementsGalerie::Modifier(qint32 rang, int champ, const QString& valeur) {
    if (rang < 0 || rang >= Nombre()) return;
    FChanges.insert(qint64(FOrdre[size_t(rang)]) * kCleChamp + champ, valeur);
}

qint32 TEnregistrementsGalerie::Creer(const QString& nom, const QString& ville) {
    const qint32 numero = FSuivant++;
    FOrdre.push_back(numero);
    // Only Nom and Ville are stored; Code and Port are still generated from the new number.
    FChanges.insert(qint64(numero) * kCleChamp, nom);
    FChanges.insert(qint64(numero) * kCleChamp + 1, ville);
    return Nombre() - 1;
}

void TEnregistrementsGalerie::Supprimer(std::vector<qint32> rangs) {
    // Places are erased from the highest down, so each erasure leaves the lower places still to
    // erase where they were. Duplicates are dropped so a place is not erased twice, and
    // out-of-range places are ignored.
    std::sort(rangs.begin(), rangs.end(), std::greater<>());
    rangs.erase(std::unique(rangs.begin(), rangs.end()), rangs.end());
    for (const qint32 rang : rangs)
        if (rang >= 0 && rang < Nombre()) FOrdre.erase(FOrdre.begin() + rang);
}

void TEnregistrementsGalerie::Trier(int champ) {
    std::vector<std::pair<QString, qint32>> cles;
    cles.reserve(FOrdre.size());
    for (qint32 rang = 0; rang < Nombre(); ++rang) cles.emplace_back(Champ(rang, champ), FOrdre[size_t(rang)]);
    // Pairs sort by text and then by record number, so equal fields keep a fixed order. QString
    // compares by UTF-16 code units, not by locale.
    std::sort(cles.begin(), cles.end());
    for (size_t i = 0; i < cles.size(); ++i) FOrdre[i] = cles[i].second;
}
