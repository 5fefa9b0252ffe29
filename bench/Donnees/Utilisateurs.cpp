/*
 * Makes the benchmark users and the two login orders the index can use. Both sides of every case
 * take their comparer from ComparateurLogins, so their tables order alike.
 */
#include "Utilisateurs.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <random>

namespace {

qint32 ComparerOctets(const void* valeur1, const void* valeur2) {
    const auto* a = static_cast<const TypeChaineCourte32Ansi*>(valeur1);
    const auto* b = static_cast<const TypeChaineCourte32Ansi*>(valeur2);
    // Bytes first, then length: "ab" against "abc" ties on two bytes, so the shorter login comes
    // first and the answer is -1.
    const int c = std::memcmp(a->FCaracteres, b->FCaracteres, std::min(a->FLongueur, b->FLongueur));
    if (c != 0) return c < 0 ? -1 : 1;
    return a->FLongueur < b->FLongueur ? -1 : (a->FLongueur > b->FLongueur ? 1 : 0);
}

}  // namespace

TComparateur_ ComparateurLogins(TOrdreLogins ordre) {
    return ordre == TOrdreLogins::Collation ? &ComparerChaineCourteAnsi<32> : &ComparerOctets;
}

std::vector<TypeUtilisateurBanc> Utilisateurs(qint32 nombre) {
    std::vector<TypeUtilisateurBanc> utilisateurs(static_cast<size_t>(nombre));
    for (qint32 i = 0; i < nombre; ++i) {
        TypeUtilisateurBanc& u = utilisateurs[size_t(i)];
        // The zero padding to seven digits makes byte order follow user order:
        // "utilisateur.0000009" sorts before "utilisateur.0000010".
        const QString login = QStringLiteral("utilisateur.%1").arg(i + 1, 7, 10, QLatin1Char('0'));
        u.Login = login;
        CrypterChaine(login.toUpper(), u.LoginCrypte.FValeurCryptee, kTailleLoginCrypte);
        u.Entier = i;
        u.Actif = i % 3 == 0;
        u.Date = 45000.0 + i / 1440.0;
    }
    return utilisateurs;
}

std::vector<TypeUtilisateurBanc> Melanges(const std::vector<TypeUtilisateurBanc>& utilisateurs) {
    std::vector<TypeUtilisateurBanc> melanges = utilisateurs;
    // A fixed seed, so every run searches the keys in the same order.
    std::shuffle(melanges.begin(), melanges.end(), std::mt19937(20240611));
    return melanges;
}
