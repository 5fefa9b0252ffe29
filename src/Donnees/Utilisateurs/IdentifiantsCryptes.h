#pragma once
// Logins and passwords as the user base keeps them: scrambled, upper-cased
// first so that neither is case-sensitive; a login is trimmed too.

#include "Objets/Cryptographie/Cryptage.h"

#include <QString>

// Cut to 32 characters.
TypeLoginCrypte ChaineEnLoginCrypte(const QString& texte);
QString LoginCrypteEnChaine(const TypeLoginCrypte& login);
// Not trimmed; cut to 12 characters.
TypeMotDePasseCrypte ChaineEnMotDePasseCrypte(const QString& texte);
QString MotDePasseCrypteEnChaine(const TypeMotDePasseCrypte& motDePasse);
