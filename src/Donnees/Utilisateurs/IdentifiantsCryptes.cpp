/*
 * Converts logins and passwords between plain text, their scrambled records, hexadecimal text and
 * the older 8-bit records. A login is trimmed of code points below 33 and upper-cased character by
 * character before scrambling. A password is upper-cased unless it is taken raw. Reading a record
 * back decrypts it but does not undo the upper-casing.
 */
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"

#include "Objets/Outils/Hexadecimal.h"
#include "Plateforme/Rtl/Ansi.h"
#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Chaines.h"

// What the older records hold for "no password".
ORVO_CHAINE_RESSOURCE(IdentifiantsCryptes, MarqueurSansMotDePasse, u"&bemotalè52%")

namespace {

// Characters below 33 at both ends.
QString Rogner(const QString& texte) {
    // Only code points below 33 are cut, so a non-breaking space (160) stays. For "\t ab \n",
    // debut stops at 'a' and fin stops after 'b', giving "ab". A text made only of such characters
    // gives an empty string.
    qsizetype debut = 0, fin = texte.size();
    while (debut < fin && texte[debut].unicode() < 33) ++debut;
    while (fin > debut && texte[fin - 1].unicode() < 33) --fin;
    return texte.mid(debut, fin - debut);
}

}  // namespace

TypeLoginCrypte ChaineEnLoginCrypte(const QString& texte) {
    TypeLoginCrypte login;
    // The login is trimmed, then upper-cased, then cut to the record's size by CrypterChaine.
    CrypterChaine(MajusculesParCaractere(Rogner(texte)), login.FValeurCryptee, kTailleLoginCrypte);
    return login;
}

QString LoginCrypteEnChaine(const TypeLoginCrypte& login) {
    // Gives back the stored upper-case text: a login entered as " abc" reads back as "ABC".
    return DecrypterChaine(login.FValeurCryptee, kTailleLoginCrypte);
}

TypeMotDePasseCrypte ChaineEnMotDePasseCrypte(const QString& texte) {
    TypeMotDePasseCrypte motDePasse;
    CrypterChaine(MajusculesParCaractere(texte), motDePasse.FValeurCryptee, kTailleMotDePasseCrypte);
    return motDePasse;
}

QString MotDePasseCrypteEnChaine(const TypeMotDePasseCrypte& motDePasse) {
    return DecrypterChaine(motDePasse.FValeurCryptee, kTailleMotDePasseCrypte);
}

TypeMotDePasseCrypte ChaineBruteEnMotDePasseCrypte(const QString& texte) {
    TypeMotDePasseCrypte motDePasse;
    CrypterChaine(texte, motDePasse.FValeurCryptee, kTailleMotDePasseCrypte);
    return motDePasse;
}

qsizetype LongueurMotDePasse(const TypeMotDePasseCrypte& motDePasse) {
    // The length is taken after decryption, in characters, of the text as stored, which is already
    // upper-cased and cut.
    return MotDePasseCrypteEnChaine(motDePasse).size();
}

QString LoginCrypteEnHexa(const TypeLoginCrypte& login) {
    return EncoderHexa(login.FValeurCryptee, kTailleLoginCrypte);
}

TypeLoginCrypte HexaEnLoginCrypte(const QString& texte) {
    TypeLoginCrypte login;
    DecoderHexa(texte, login.FValeurCryptee, kTailleLoginCrypte);
    return login;
}

QString MotDePasseCrypteEnHexa(const TypeMotDePasseCrypte& motDePasse) {
    return EncoderHexa(motDePasse.FValeurCryptee, kTailleMotDePasseCrypte);
}

TypeMotDePasseCrypte HexaEnMotDePasseCrypte(const QString& texte) {
    TypeMotDePasseCrypte motDePasse;
    DecoderHexa(texte, motDePasse.FValeurCryptee, kTailleMotDePasseCrypte);
    return motDePasse;
}

TypeLoginCrypte LoginCrypteDepuisAncien(const void* enregistrement, qsizetype taille) {
    // The old login goes through ChaineEnLoginCrypte again, so it is trimmed and upper-cased like
    // a new one.
    return ChaineEnLoginCrypte(AnsiVersTexte(DecrypterChaineAnsi(enregistrement, taille)));
}

TypeMotDePasseCrypte MotDePasseCrypteDepuisAncien(const void* enregistrement, qsizetype taille, bool brut) {
    QString texte = AnsiVersTexte(DecrypterChaineAnsi(enregistrement, taille));
    // The comparison happens before any upper-casing, so only the exact marker text becomes the
    // empty password.
    if (texte == IdentifiantsCryptes_RS_MarqueurSansMotDePasse.Texte()) texte.clear();
    return brut ? ChaineBruteEnMotDePasseCrypte(texte) : ChaineEnMotDePasseCrypte(texte);
}
