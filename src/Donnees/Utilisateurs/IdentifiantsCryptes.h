#pragma once
// Logins and passwords as the user base keeps them: scrambled, upper-cased
// first so that neither is case-sensitive; a login is trimmed too. The
// upper-casing goes one character at a time (MajusculesParCaractere): the
// text keeps its length ("ß" stays "ß"), as the data server scrambles it.

#include "Objets/Cryptographie/Cryptage.h"

#include <QString>

// Cut to 32 characters.
TypeLoginCrypte ChaineEnLoginCrypte(const QString& texte);
QString LoginCrypteEnChaine(const TypeLoginCrypte& login);
// Not trimmed; cut to 12 characters.
TypeMotDePasseCrypte ChaineEnMotDePasseCrypte(const QString& texte);
QString MotDePasseCrypteEnChaine(const TypeMotDePasseCrypte& motDePasse);
// Scrambled as it is, not upper-cased.
TypeMotDePasseCrypte ChaineBruteEnMotDePasseCrypte(const QString& texte);
qsizetype LongueurMotDePasse(const TypeMotDePasseCrypte& motDePasse);

// The record's bytes as upper-case hexadecimal; an invalid text raises
// EConvertError.
QString LoginCrypteEnHexa(const TypeLoginCrypte& login);
TypeLoginCrypte HexaEnLoginCrypte(const QString& texte);
QString MotDePasseCrypteEnHexa(const TypeMotDePasseCrypte& motDePasse);
TypeMotDePasseCrypte HexaEnMotDePasseCrypte(const QString& texte);

// From the older records, whose text was 8-bit: scrambled again as above. An
// old password holding the marker of "no password" gives the empty password;
// brut: not upper-cased.
TypeLoginCrypte LoginCrypteDepuisAncien(const void* enregistrement, qsizetype taille);
TypeMotDePasseCrypte MotDePasseCrypteDepuisAncien(const void* enregistrement, qsizetype taille, bool brut);
