/*
 * Draws random characters from a 62-character alphabet of letters and digits, one at a time. It
 * uses them to pad a text to a multiple of 16 characters or to put one after each character of a
 * text. EnleverTexteAleatoire undoes AjouterTexteAleatoire by keeping the even places.
 */
#include "Communication/Chiffrement/ExceptionChiffrement.h"
#include "Communication/CryptageInternet/CryptageInternet.h"
#include "Objets/Outils/Codage.h"
#include "Plateforme/Crypto/SourceAleatoire.h"

namespace {
constexpr char16_t kAlphabet[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// The literal's terminating NUL is not counted.
constexpr quint32 kTailleAlphabet = sizeof kAlphabet / sizeof kAlphabet[0] - 1;
static_assert(kTailleAlphabet == 62);
constexpr qsizetype kMultiple = 16;
}  // namespace

QChar TCryptageInternet::CaractereAleatoire() { return QChar(kAlphabet[AleatoireBorne(kTailleAlphabet)]); }

QString TCryptageInternet::GenererAleas(int ANbrCar) {
    QString texte;
    // A negative count reserves nothing, and the loop then adds nothing.
    texte.reserve(qMax(ANbrCar, 0));
    for (int i = 0; i < ANbrCar; ++i) texte += CaractereAleatoire();
    return texte;
}

QString TCryptageInternet::CompleterAvecTexteAleatoire(const QString& ATexte) {
    // The outer modulo turns a full 16 into 0: 20 characters need 12 more, while 32 need none.
    const qsizetype manque = (kMultiple - ATexte.size() % kMultiple) % kMultiple;
    return ATexte + TCustomCodage::GetRandomString(int(manque), false, true, true);
}

QString TCryptageInternet::AjouterTexteAleatoire(const QString& ADonnees) {
    QString texte;
    texte.reserve(2 * ADonnees.size());
    for (const QChar c : ADonnees) {
        texte += c;
        texte += CaractereAleatoire();
    }
    return texte;
}

QString TCryptageInternet::EnleverTexteAleatoire(const QString& ADonnees) {
    // The data stands first in every pair, where AjouterTexteAleatoire put it.
    if (ADonnees.size() % 2 != 0) throw EExceptionChiffrement();
    QString texte(ADonnees.size() / 2, Qt::Uninitialized);
    // Reads places 0, 2, 4 and so on, which is where AjouterTexteAleatoire wrote the data.
    for (qsizetype i = 0; i < texte.size(); ++i) texte[i] = ADonnees[2 * i];
    return texte;
}
