#pragma once
// The records of the table benchmarks, shaped like a user's: a login of up to
// 32 single-byte characters (indexed uniquely), the scrambled login, an
// Integer, a Boolean and a date.

#include "Objets/Cryptographie/Cryptage.h"
#include "Objets/Types/ChainesCourtes.h"
#include "Plateforme/TypeInfo/DateTime.h"

#include <vector>

struct TypeUtilisateurBanc {
    TypeChaineCourte32Ansi Login;
    TypeLoginCrypte LoginCrypte;
    qint32 Entier = 0;
    bool Actif = false;
    TDateTime Date;
};
ORVO_RECORD(TypeUtilisateurBanc, ORVO_CHAMP(Login), ORVO_CHAMP(LoginCrypte), ORVO_CHAMP(Entier), ORVO_CHAMP(Actif),
            ORVO_CHAMP(Date))

// How the login index orders, on both sides alike: by the short strings' own
// comparer (case-insensitive French collation, as a user table does), or by
// bytes, which leaves the tables' own work to be seen.
enum class TOrdreLogins { Collation, Octets };

// The comparer of two TypeChaineCourte32Ansi in that order: -1, 0 or 1.
TComparateur_ ComparateurLogins(TOrdreLogins ordre);

// `nombre` users in ascending login order; user i (from 1) is the one that
// a table filled in this order numbers i.
std::vector<TypeUtilisateurBanc> Utilisateurs(qint32 nombre);

// The same users in a fixed shuffled order: the keys searched.
std::vector<TypeUtilisateurBanc> Melanges(const std::vector<TypeUtilisateurBanc>& utilisateurs);

// The change that the transaction cases make: every field but the key.
inline TypeUtilisateurBanc Change(TypeUtilisateurBanc utilisateur) {
    ++utilisateur.Entier;
    utilisateur.Actif = !utilisateur.Actif;
    utilisateur.Date = utilisateur.Date + 1.0;
    return utilisateur;
}
