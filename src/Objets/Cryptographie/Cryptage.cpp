#include "Objets/Cryptographie/Cryptage.h"

#include "Plateforme/Crypto/SourceAleatoire.h"
#include "Plateforme/Rtl/Chaines.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QCollator>
#include <QVarLengthArray>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The keystream's starting words W0 .. W5, which every party that reads or
// writes scrambled records must share. The values 78797, 71417 and 93655 of
// W1, W3 and W4 do not fit in a 16-bit word: they are kept as storing them in
// one keeps them, reduced modulo 65536. A record written by the data server
// will confirm these three values or correct them, here only.
constexpr quint16 kMotsInitiaux[6] = {
    56197,
    quint16(78797 % 65536),  // 13261
    0,
    quint16(71417 % 65536),  // 5881
    quint16(93655 % 65536),  // 28119
    1,
};

constexpr int kTailleTable = 146;

class TFluxCle {
public:
    explicit TFluxCle(const quint8* graine, qsizetype taille) {
        std::copy(std::begin(kMotsInitiaux), std::end(kMotsInitiaux), W);
        for (qsizetype i = 0; i < taille; ++i) {
            const quint16 b = graine[i];
            Pas(W[0], W[1], W[2]);
            W[0] = quint16(W[1] + b);
            Pas(W[0], W[4], W[2]);
            W[3] = quint16(W[4] + b);
            Pas(W[3], W[1], W[2]);
            W[1] = quint16(W[1] + b);
            Pas(W[3], W[4], W[2]);
            W[4] = quint16(W[4] + b);
        }
        for (quint16& t : T) t = Pas(W[0], W[1], W[2]);
    }

    quint16 Suivant() {
        const int k = Pas(W[3], W[4], W[5]) % kTailleTable;
        const quint16 resultat = T[k];
        T[k] = Pas(W[0], W[1], W[2]);
        return resultat;
    }

private:
    static quint16 Echanger(quint16 x) { return quint16(x << 8 | x >> 8); }

    // One step on two state words with its counter; answers the new y.
    static quint16 Pas(quint16& x, quint16& y, quint16& compteur) {
        const quint16 t = quint16(x + y + compteur);
        ++compteur;
        x = y;
        y = Echanger(t);
        return y;
    }

    quint16 W[6];
    quint16 T[kTailleTable];
};

void VerifierTailleEnregistrement(qsizetype taille) {
    if (taille < kTailleGraineCryptage) throw ERangeError(MessagesRtl::ErreurEtendue());
}

void VerifierParite(qsizetype taille, qsizetype tailleGraine, bool tailleImpaireAutorisee) {
    if (!tailleImpaireAutorisee && (taille - tailleGraine) % 2 != 0)
        throw ERangeError(Cryptage_RS_TamponImpair.Texte());
}

}  // namespace

void CrypterTampon(void* tampon, qsizetype taille, qsizetype tailleGraine, bool tailleImpaireAutorisee) {
    VerifierParite(taille, tailleGraine, tailleImpaireAutorisee);
    const qsizetype mots = (taille - tailleGraine) / 2;
    if (mots <= 0) return;
    auto* octets = static_cast<quint8*>(tampon);
    TFluxCle flux(octets, tailleGraine);
    for (quint8* p = octets + tailleGraine; p < octets + tailleGraine + 2 * mots; p += 2)
        qToLittleEndian<quint16>(qFromLittleEndian<quint16>(p) ^ flux.Suivant(), p);
}

quint32 GraineAleatoire() { return Aleatoire32(); }

void CrypterEnregistrement(const void* donnees, qsizetype tailleDonnees, void* enregistrement,
                           bool tailleImpaireAutorisee, qsizetype tailleEnregistrement) {
    VerifierTailleEnregistrement(tailleEnregistrement);
    VerifierParite(tailleEnregistrement, kTailleGraineCryptage, tailleImpaireAutorisee);
    // Built aside: the caller's record never holds the clear data.
    QVarLengthArray<quint8, 256> copie(tailleEnregistrement, 0);
    qToLittleEndian<quint32>(GraineAleatoire(), copie.data());
    const qsizetype n = qBound<qsizetype>(0, tailleDonnees, tailleEnregistrement - kTailleGraineCryptage);
    if (n > 0) std::memcpy(copie.data() + kTailleGraineCryptage, donnees, size_t(n));
    CrypterTampon(copie.data(), tailleEnregistrement, kTailleGraineCryptage, tailleImpaireAutorisee);
    std::memcpy(enregistrement, copie.constData(), size_t(tailleEnregistrement));
}

void DecrypterEnregistrement(const void* enregistrement, qsizetype tailleEnregistrement, void* donnees,
                             bool tailleImpaireAutorisee, qsizetype tailleDonnees) {
    VerifierTailleEnregistrement(tailleEnregistrement);
    QVarLengthArray<quint8, 256> copie(tailleEnregistrement);
    std::memcpy(copie.data(), enregistrement, size_t(tailleEnregistrement));
    CrypterTampon(copie.data(), tailleEnregistrement, kTailleGraineCryptage, tailleImpaireAutorisee);
    if (tailleDonnees <= 0) return;
    std::memset(donnees, 0, size_t(tailleDonnees));
    const qsizetype n = qMin(tailleEnregistrement - kTailleGraineCryptage, tailleDonnees);
    if (n > 0) std::memcpy(donnees, copie.constData() + kTailleGraineCryptage, size_t(n));
}

void CrypterChaine(const QString& texte, void* enregistrement, qsizetype taille) {
    const qsizetype n = qBound<qsizetype>(0, texte.size(), (taille - kTailleGraineCryptage) / 2);
    QVarLengthArray<quint8, 256> octets(2 * n);
    for (qsizetype i = 0; i < n; ++i) qToLittleEndian<quint16>(texte[i].unicode(), octets.data() + 2 * i);
    CrypterEnregistrement(octets.constData(), octets.size(), enregistrement, false, taille);
}

QString DecrypterChaine(const void* enregistrement, qsizetype taille) {
    QVarLengthArray<quint8, 256> octets(2 * qMax<qsizetype>(taille / 2, 0));
    DecrypterEnregistrement(enregistrement, taille, octets.data(), false, octets.size());
    // Up to the first zero, made in one piece.
    qsizetype n = 0;
    while (2 * n + 1 < octets.size() && qFromLittleEndian<quint16>(octets.constData() + 2 * n) != 0) ++n;
    QString texte(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) texte[i] = QChar(qFromLittleEndian<quint16>(octets.constData() + 2 * i));
    return texte;
}

QByteArray DecrypterChaineAnsi(const void* enregistrement, qsizetype taille) {
    QByteArray octets(qMax<qsizetype>(taille, 0), '\0');
    DecrypterEnregistrement(enregistrement, taille, octets.data(), true, octets.size());
    const qsizetype fin = octets.indexOf('\0');
    if (fin >= 0) octets.truncate(fin);
    return octets;
}

int ComparerChainesCryptees(const void* enregistrement1, const void* enregistrement2, qsizetype taille) {
    if (enregistrement1 == enregistrement2 || std::memcmp(enregistrement1, enregistrement2, size_t(taille)) == 0)
        return 0;
    return ComparerTextesFrancais(DecrypterChaine(enregistrement1, taille), DecrypterChaine(enregistrement2, taille),
                                  false);
}

namespace {
// What the comparison of logins needs of one login: the French sort key of
// its clear text, ignoring case (two keys compare as their texts do), and
// whether that text is empty, which the collator puts first whatever the key.
struct TLoginCompare {
    std::optional<QCollatorSortKey> Cle;  // always there once made
    bool Vide;
};

// The logins compared lately, by their scrambled bytes (seed included, so one
// text per record); emptied when it grows large. Its bound holds the logins of
// a large user base, so that the inserts of a whole base keep their keys. An
// open-addressed table of entry numbers, each with its hash, over the entries
// side by side in blocks that never move: a search of an index looks one up
// per comparison, and a missed slot is told by its hash without reading an
// entry.
class TLoginsCompares {
public:
    // Both sides' entries, found before either is read: finding the second
    // may move the first.
    std::pair<const TLoginCompare*, const TLoginCompare*> Logins(const void* a, const void* b) {
        if (FNombre + 2 > quint32(TComparerLoginCrypte::kLoginsGardes)) Vider();
        const quint32 na = Numero(a, 0);
        const quint32 nb = Numero(b, 1);
        return {&Entree(na).Login, &Entree(nb).Login};
    }

private:
    struct TEntree {
        std::array<quint8, kTailleLoginCrypte> Brut;
        TLoginCompare Login;
    };

    // The random seed and the first scrambled characters tell records apart.
    static quint32 Hachage(const void* enregistrement) {
        quint64 a, b;
        std::memcpy(&a, enregistrement, sizeof a);
        std::memcpy(&b, static_cast<const char*>(enregistrement) + sizeof a, sizeof b);
        quint64 h = (a ^ (b * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
        return quint32(h >> 32);
    }

    TEntree& Entree(quint32 numero) const { return FBlocs[numero / kParBloc][numero % kParBloc]; }
    bool EstLe(quint32 numero, const void* enregistrement) const {
        return std::memcmp(Entree(numero).Brut.data(), enregistrement, kTailleLoginCrypte) == 0;
    }

    // `cote`: 0 or 1, the side of the comparison; a search keeps one side.
    quint32 Numero(const void* enregistrement, int cote) {
        quint32& dernier = FDerniers[cote];
        if (dernier < FNombre && EstLe(dernier, enregistrement)) return dernier;
        const quint32 hachage = Hachage(enregistrement);
        size_t i = hachage & FMasque;
        for (; FCases[i] != 0; i = (i + 1) & FMasque) {
            const quint32 numero = quint32(FCases[i]) - 1;
            if (quint32(FCases[i] >> 32) == hachage && EstLe(numero, enregistrement)) return dernier = numero;
        }
        const QString clair = DecrypterChaine(enregistrement, kTailleLoginCrypte);
        if (FNombre == FBlocs.size() * kParBloc) FBlocs.push_back(std::make_unique<TEntree[]>(kParBloc));
        dernier = FNombre++;
        TEntree& entree = Entree(dernier);
        std::memcpy(entree.Brut.data(), enregistrement, kTailleLoginCrypte);
        entree.Login = {CollateurFrancais(false).sortKey(clair), clair.isEmpty()};
        FCases[i] = Case(hachage, dernier);
        if (size_t(FNombre) * 2 > FCases.size()) Agrandir();
        return dernier;
    }

    static quint64 Case(quint32 hachage, quint32 numero) { return (quint64(hachage) << 32) | (numero + 1); }

    void Agrandir() {
        FCases.assign(FCases.size() * 2, 0);
        FMasque = FCases.size() - 1;
        for (quint32 numero = 0; numero < FNombre; ++numero) {
            const quint32 hachage = Hachage(Entree(numero).Brut.data());
            size_t i = hachage & FMasque;
            while (FCases[i] != 0) i = (i + 1) & FMasque;
            FCases[i] = Case(hachage, numero);
        }
    }

    void Vider() {
        FBlocs.clear();
        FNombre = 0;
        FCases.assign(kCasesInitiales, 0);
        FMasque = kCasesInitiales - 1;
        FDerniers[0] = FDerniers[1] = kAucun;
    }

    static constexpr size_t kCasesInitiales = 1024;
    static constexpr quint32 kAucun = ~0u;
    static constexpr quint32 kParBloc = 4096;
    std::vector<std::unique_ptr<TEntree[]>> FBlocs;
    quint32 FNombre = 0;
    std::vector<quint64> FCases = std::vector<quint64>(kCasesInitiales, 0);  // hash, then entry number + 1; 0: free
    size_t FMasque = kCasesInitiales - 1;
    quint32 FDerniers[2] = {kAucun, kAucun};
};
}  // namespace

qint32 TComparerLoginCrypte::ComparerLoginsCryptes(const void* A, const void* B) {
    if (A == B || std::memcmp(A, B, size_t(kTailleLoginCrypte)) == 0) return 0;
    thread_local TLoginsCompares logins;
    const auto [pa, pb] = logins.Logins(A, B);
    const TLoginCompare& a = *pa;
    const TLoginCompare& b = *pb;
    if (a.Vide != b.Vide) return a.Vide ? -1 : 1;
    const int r = a.Cle->compare(*b.Cle);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
