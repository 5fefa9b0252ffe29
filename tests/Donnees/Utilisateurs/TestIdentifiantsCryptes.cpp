/*
 * Checks conversion between plain text and the fixed-size encrypted login and password records.
 * Logins are trimmed and upper-cased, and passwords are upper-cased only, unless built raw. Case
 * changes one character at a time, so the length is kept. Records round-trip through upper-case
 * hexadecimal. Records in the old encrypted layout are read back into the current ones.
 */
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"

#include "Plateforme/Rtl/Ansi.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(IdentifiantsCryptes, LoginRogneEtMajusculeMotDePasseSeulementMajuscule) {
    // Spaces, tab and newline are trimmed from the login before upper-casing.
    EXPECT_EQ(LoginCrypteEnChaine(ChaineEnLoginCrypte(QStringLiteral(" \tÉlise \n"))), QStringLiteral("ÉLISE"));
    // A password keeps its surrounding spaces; only its case changes.
    EXPECT_EQ(MotDePasseCrypteEnChaine(ChaineEnMotDePasseCrypte(QStringLiteral(" abc "))), QStringLiteral(" ABC "));
    // Built raw, a password keeps its case as well.
    EXPECT_EQ(MotDePasseCrypteEnChaine(ChaineBruteEnMotDePasseCrypte(QStringLiteral("abc"))), QStringLiteral("abc"));
    // Sixteen characters given, twelve kept: the password record holds at most twelve.
    EXPECT_EQ(LongueurMotDePasse(ChaineEnMotDePasseCrypte(QStringLiteral("1234567890123456"))), 12);
}

TEST(IdentifiantsCryptes, MajusculesUnCaractereALaFois) {
    // Characters whose upper case is longer stay as they are: the text keeps
    // its length, and its record holds what the data server's holds.
    const struct {
        QString Texte;
        QString Attendu;
    } cas[] = {
        {QStringLiteral("straße"), QStringLiteral("STRAßE")},
        {QStringLiteral("ﬁne"), QStringLiteral("ﬁNE")},
        {QStringLiteral("ŉa"), QStringLiteral("ŉA")},
        {QStringLiteral("élève çà"), QStringLiteral("ÉLÈVE ÇÀ")},
        {QStringLiteral("Abc12"), QStringLiteral("ABC12")},
        // Twelve characters: nothing pushed past the password's end.
        {QStringLiteral("ßßßßßßßßßßßx"), QStringLiteral("ßßßßßßßßßßßX")},
    };
    // Each case goes through both the login and the password conversion and must give the same
    // text.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Texte.toStdString());
        EXPECT_EQ(LoginCrypteEnChaine(ChaineEnLoginCrypte(c.Texte)), c.Attendu);
        EXPECT_EQ(MotDePasseCrypteEnChaine(ChaineEnMotDePasseCrypte(c.Texte)), c.Attendu);
    }
}

TEST(IdentifiantsCryptes, HexadecimalAllerRetour) {
    const TypeLoginCrypte login = ChaineEnLoginCrypte(QStringLiteral("spr"));
    const QString hexa = LoginCrypteEnHexa(login);
    // 136 hex digits, that is a 68-byte login record.
    EXPECT_EQ(hexa.size(), 136);
    // The digits are upper-case.
    EXPECT_EQ(hexa, hexa.toUpper());
    EXPECT_TRUE(HexaEnLoginCrypte(hexa) == login);
    const TypeMotDePasseCrypte motDePasse = ChaineEnMotDePasseCrypte(QStringLiteral("mdp"));
    // 56 hex digits, that is a 28-byte password record.
    EXPECT_EQ(MotDePasseCrypteEnHexa(motDePasse).size(), 56);
    EXPECT_TRUE(HexaEnMotDePasseCrypte(MotDePasseCrypteEnHexa(motDePasse)) == motDePasse);
    // Text that is not hexadecimal throws EConvertError.
    EXPECT_THROW(HexaEnLoginCrypte(QStringLiteral("XYZ")), EConvertError);
}

TEST(IdentifiantsCryptes, DepuisLAncienFormat) {
    struct Cas {
        const char* nom;
        QString clair;
        bool brut;
        QString attendu;
    };
    // The third case is a text the reader treats as a marker and turns into an empty password.
    const Cas cas[] = {
        {"mot de passe", QStringLiteral("clé"), false, QStringLiteral("CLÉ")},
        {"brut", QStringLiteral("clé"), true, QStringLiteral("clé")},
        {"marqueur sans mot de passe", QStringLiteral("&bemotalè52%"), false, QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The old password layout is 20 bytes; the old login layout below is 36.
        quint8 ancien[20];
        // The clear text is converted to ANSI bytes and encrypted into the old layout, which the
        // reader then has to decode.
        const QByteArray octets = TexteVersAnsi(c.clair);
        CrypterEnregistrement(octets.constData(), octets.size(), ancien, true, sizeof ancien);
        EXPECT_EQ(MotDePasseCrypteEnChaine(MotDePasseCrypteDepuisAncien(ancien, sizeof ancien, c.brut)), c.attendu);
    }
    quint8 ancien[36];
    const QByteArray login(" spr ");
    CrypterEnregistrement(login.constData(), login.size(), ancien, true, sizeof ancien);
    // The old login's surrounding spaces are trimmed and it comes out upper-cased.
    EXPECT_EQ(LoginCrypteEnChaine(LoginCrypteDepuisAncien(ancien, sizeof ancien)), QStringLiteral("SPR"));
}

}  // namespace
