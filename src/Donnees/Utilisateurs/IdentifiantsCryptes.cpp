#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"

namespace {

// Characters below 33 at both ends.
QString Rogner(const QString& texte) {
    qsizetype debut = 0, fin = texte.size();
    while (debut < fin && texte[debut].unicode() < 33) ++debut;
    while (fin > debut && texte[fin - 1].unicode() < 33) --fin;
    return texte.mid(debut, fin - debut);
}

}  // namespace

TypeLoginCrypte ChaineEnLoginCrypte(const QString& texte) {
    TypeLoginCrypte login;
    CrypterChaine(Rogner(texte).toUpper(), login.FValeurCryptee, kTailleLoginCrypte);
    return login;
}

QString LoginCrypteEnChaine(const TypeLoginCrypte& login) {
    return DecrypterChaine(login.FValeurCryptee, kTailleLoginCrypte);
}

TypeMotDePasseCrypte ChaineEnMotDePasseCrypte(const QString& texte) {
    TypeMotDePasseCrypte motDePasse;
    CrypterChaine(texte.toUpper(), motDePasse.FValeurCryptee, kTailleMotDePasseCrypte);
    return motDePasse;
}

QString MotDePasseCrypteEnChaine(const TypeMotDePasseCrypte& motDePasse) {
    return DecrypterChaine(motDePasse.FValeurCryptee, kTailleMotDePasseCrypte);
}
