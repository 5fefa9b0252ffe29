#include "Objets/Cryptographie/Cryptage.h"

#include "Plateforme/Crypto/SourceAleatoire.h"
#include "Plateforme/Rtl/Chaines.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QCollator>
#include <QHashFunctions>
#include <QVarLengthArray>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <unordered_map>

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
    QString texte;
    for (qsizetype i = 0; i + 1 < octets.size(); i += 2) {
        const char16_t c = qFromLittleEndian<quint16>(octets.constData() + i);
        if (c == 0) break;
        texte += QChar(c);
    }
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
    QCollatorSortKey Cle;
    bool Vide;
};

// The logins compared lately, by their scrambled bytes (seed included, so one
// text per record); emptied when it grows large. Its bound holds the logins of
// a large user base, so that the inserts of a whole base keep their keys.
class TLoginsCompares {
public:
    // `cote`: 0 or 1, the side of the comparison; a search keeps one side.
    const TLoginCompare& Login(const void* enregistrement, int cote) {
        TDernier& dernier = FDerniers[cote];
        if (dernier.Login && std::memcmp(dernier.Brut.data(), enregistrement, dernier.Brut.size()) == 0)
            return *dernier.Login;
        std::memcpy(dernier.Brut.data(), enregistrement, dernier.Brut.size());
        auto it = FLogins.find(dernier.Brut);
        if (it == FLogins.end()) {
            if (FLogins.size() >= size_t(TComparerLoginCrypte::kLoginsGardes)) FLogins.clear();
            const QString clair = DecrypterChaine(enregistrement, kTailleLoginCrypte);
            it = FLogins.emplace(dernier.Brut, TLoginCompare{CollateurFrancais(false).sortKey(clair), clair.isEmpty()})
                     .first;
        }
        dernier.Login = it->second;
        return *dernier.Login;
    }

private:
    using TBrut = std::array<quint8, kTailleLoginCrypte>;
    // The random seed and the first scrambled characters tell records apart.
    struct THachage {
        size_t operator()(const TBrut& brut) const {
            quint64 a, b;
            std::memcpy(&a, brut.data(), sizeof a);
            std::memcpy(&b, brut.data() + sizeof a, sizeof b);
            return size_t(qHash(a ^ (b * 0x9E3779B97F4A7C15ull)));
        }
    };
    struct TDernier {
        TBrut Brut;
        std::optional<TLoginCompare> Login;
    };
    std::unordered_map<TBrut, TLoginCompare, THachage> FLogins;
    TDernier FDerniers[2];
};
}  // namespace

qint32 TComparerLoginCrypte::ComparerLoginsCryptes(const void* A, const void* B) {
    if (A == B || std::memcmp(A, B, size_t(kTailleLoginCrypte)) == 0) return 0;
    thread_local TLoginsCompares logins;
    const TLoginCompare& a = logins.Login(A, 0);
    const TLoginCompare& b = logins.Login(B, 1);
    if (a.Vide != b.Vide) return a.Vide ? -1 : 1;
    const int r = a.Cle.compare(b.Cle);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
