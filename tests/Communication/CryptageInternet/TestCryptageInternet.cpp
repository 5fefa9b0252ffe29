/*
 * Checks TCryptageInternet's text ciphering. Reference vectors are computed apart, and each is run
 * under a fixed random source. Each family of flux must read back through both of its decoders,
 * and cut, stretched or altered flux must be refused. The tests also pin which failures raise
 * EConvertError and which raise EExceptionChiffrement. As these tests lay a flux out, it is 32
 * hexadecimal digits of digest, then a 10-digit decimal length, then from character 42 a body
 * whose form depends on the family. The URL form starts with a 5-digit decimal count before its
 * hexadecimal blocks.
 */
#include "Communication/Chiffrement/ChiffreurAES128.h"
#include "Communication/Chiffrement/ExceptionChiffrement.h"
#include "Communication/CryptageInternet/CryptageInternet.h"
#include "Plateforme/Crypto/SourceAleatoire.h"
#include "Plateforme/Rtl/Exceptions.h"

#include "TextesEssai.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

using TCI = TCryptageInternet;

// Draws 0, then 0xFFFFFFFF, then 0x80000000, in a loop: the first, the last
// and the middle character of an alphabet.
const QByteArray kAleas = QByteArray::fromHex("00000000FFFFFFFF00000080");

// Fixed 16-byte key and vector, so that the CBC results can be set against vectors made by another
// library.
const TChiffreurAES128::TypeCle kCleCbc = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
const TChiffreurAES128::TypeVecteur kVecteurCbc = {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};

// The caller's cipher of the web-service flux and the URL form: CBC from a
// known vector.
std::unique_ptr<TChiffreurAES128> ChiffreurCBC() {
    auto chiffreur = std::make_unique<TChiffreurAES128>(kCleCbc, MC_CBC);
    // Each call returns a new cipher with the vector already set, so no chaining state passes from
    // one test or lambda to the next.
    chiffreur->SetVecteurInitialisation(kVecteurCbc);
    return chiffreur;
}

// The expected web-service vector shows a "\r\n" inside its Base64 body, so this text is what
// makes the encoder break a line.
const QString kTexteWebService =
    QStringLiteral("Texte du service web, assez long pour passer une ligne de Base64 : àéïôù.");

// Expected texts computed apart from this code, from the layouts: MD5 and
// AES-128 by another library, the random characters from the draws above.
TEST(CryptageInternet, ReferenceVectors) {
    // One reference case: a label for the failure message, the call to run and its exact expected
    // text.
    struct Cas {
        const char* Nom;
        std::function<QString()> Operation;
        QString Attendu;
    };
    const Cas cas[] = {
        {"hexadécimal", [] { return TCI::CodageStringToHexadecimal(QStringLiteral("Aé€")); },
         QStringLiteral("41C3A9E282AC")},
        {"aléas", [] { return TCI::GenererAleas(4); }, QStringLiteral("a9Fa")},
        {"ajout d'aléas", [] { return TCI::AjouterTexteAleatoire(QStringLiteral("abc")); },
         QStringLiteral("aab9cF")},
        {"complété à 16", [] { return TCI::CompleterAvecTexteAleatoire(QStringLiteral("0123456789")); },
         QStringLiteral("0123456789Az5Az5")},
        {"complet", [] { return TCI::CompleterAvecTexteAleatoire(QStringLiteral("0123456789abcdef")); },
         QStringLiteral("0123456789abcdef")},
        {"flux chiffré", [] { return TCI::FluxCrypteString(QStringLiteral("Bonjour"), QStringLiteral("clé")); },
         QStringLiteral("B1B83FA94C969BB8E6BA34A63281BA490000000007"
                        "92B717B75E8B8C24AFD8A7A6D63A3DFB")},
        {"flux chiffré vide", [] { return TCI::FluxCrypteString(QString(), QStringLiteral("clé")); },
         QStringLiteral("A28CCA724A993E4D2632421255A6F0850000000000")},
        {"flux hexadécimal", [] { return TCI::FluxStringToHexadecimal(QStringLiteral("Aé"), QStringLiteral("k")); },
         QStringLiteral("4374FA44364BEE88898E0F33C14F36520000000002"
                        "41C3A9417A35417A35417A35417A35417A")},
        {"flux client léger",
         [] { return TCI::FluxServeurVersClientLeger(QStringLiteral("AB"), QStringLiteral("k")); },
         QStringLiteral("BBC3091FFF5F823CC7BC2C9652EC8D420000000002BD")},
        {"flux service web",
         [] { return TCI::FluxCrypteStringWebService(kTexteWebService, *ChiffreurCBC()); },
         QStringLiteral("32F54E508913047FF4A75F473529C45A0000000073"
                        "+wpDf0KaHlaxGBIZs5jyl1m+uqaYpkPZ/JjPqd4OX9IDDRDb7b5jAWXEDomPXEg+0OQhse6KAzVU\r\n"
                        "kyfRm6oYzFyDJtHfmoVJ8/NmMYElVZY=")},
        {"URL",
         [] {
             // An ECB cipher built from a text key, so no vector is involved.
             TChiffreurAES128 chiffreur(QStringLiteral("url"), MC_ECB);
             return TCI::ChiffrementURL(QStringLiteral("https://exemple.fr/emploi?classe=6e&salle=é"), chiffreur);
         },
         QStringLiteral("00043"
                        "4F241627D945A087ABBF76AF11FEE95C94C6BE64EDBF990A05D3C9B551E42A37813C59C793E17A9B2B1533E27796558A")},
        {"mot de passe du service",
         [] { return TCI::CryptageStringService(QStringLiteral("Mot de passe é"), true); },
         QStringLiteral("EAD80DF284110CF5DB9CB0D8BC55AD8A782D51E546EC18C61318500265FAFB4D"
                        "2DF4D86B7D7D038839311F12AD6D7532D4F4EE519221402D1632B56A23B11EA9"
                        "9DDCD8A02E251F1DDFF4282CD31654CA")},
        {"mot de passe vide", [] { return TCI::CryptageStringService(QString(), true); },
         QStringLiteral("ADB52BB90C5D0F9F705BA1FE2513BE3CCFB423A532E5A581119EB4A8307E6269"
                        "5285C8C3A31C1AC4B6D700F1378499C1")},
    };
    for (const Cas& c : cas) {
        // Built inside the loop, so every case draws from the start of kAleas whatever the cases
        // before it drew.
        const TSourceAleatoireTemporaire fixe(std::make_unique<TSourceAleatoireFixe>(kAleas));
        // The case's name is streamed into the failure so that the table row that failed can be
        // identified.
        EXPECT_EQ(c.Operation(), c.Attendu) << c.Nom;
    }
}

// What a flux's body is made of.
enum class Corps { HexaChiffre, HexaClair, Decale, Base64 };

// One family of flux: its encoder and its two decoders.
struct Famille {
    // Shown through SCOPED_TRACE to tell the four families apart.
    const char* Nom;
    // Chooses how AlteredStreamRefused alters the body and whether lower-case input is tried.
    Corps Genre;
    std::function<QString(const QString&)> Coder;
    // Raising decoder: gives the text or throws.
    std::function<QString(const QString&)> Decoder;
    // Non-raising decoder: returns whether the flux was accepted and writes the text into its
    // second argument.
    std::function<bool(const QString&, QString&)> Essayer;
};

// The key holds a non-ASCII character, so its own encoding is exercised too.
const QString kCleFlux = QStringLiteral("clé du flux");

// Each call builds its own cipher, as a fresh caller would.
QList<Famille> Familles() {
    return {
        {"chiffré", Corps::HexaChiffre, [](const QString& t) { return TCI::FluxCrypteString(t, kCleFlux); },
         [](const QString& f) { return TCI::FluxDecrypteString(f, kCleFlux); },
         [](const QString& f, QString& t) { return TCI::TryFluxDecrypteString(f, kCleFlux, t); }},
        {"hexadécimal", Corps::HexaClair, [](const QString& t) { return TCI::FluxStringToHexadecimal(t, kCleFlux); },
         [](const QString& f) { return TCI::FluxHexadecimalToString(f, kCleFlux); },
         [](const QString& f, QString& t) { return TCI::TryFluxHexadecimalToString(f, kCleFlux, t); }},
        {"client léger", Corps::Decale, [](const QString& t) { return TCI::FluxServeurVersClientLeger(t, kCleFlux); },
         [](const QString& f) { return TCI::FluxClientLegerVersServeur(f, kCleFlux); },
         [](const QString& f, QString& t) { return TCI::TryFluxClientLegerVersServeur(f, kCleFlux, t); }},
        {"service web", Corps::Base64, [](const QString& t) { return TCI::FluxCrypteStringWebService(t, *ChiffreurCBC()); },
         [](const QString& f) { return TCI::FluxDecrypteStringWebService(f, *ChiffreurCBC()); },
         [](const QString& f, QString& t) { return TCI::TryFluxDecrypteStringWebService(f, *ChiffreurCBC(), t); }},
    };
}

TEST(CryptageInternet, StreamRoundTrip) {
    // Empty text, one accented character, mixed texts of 60 and 500 units, a leading byte-order
    // mark that must not be dropped, and three NUL characters that must not end the text.
    const QString textes[] = {QString(), QStringLiteral("é"), TexteEssai(60), TexteEssai(500),
                              QChar(0xFEFF) + QStringLiteral("début marqué"), QString(3, QChar(0))};
    for (const Famille& famille : Familles()) {
        for (const QString& texte : textes) {
            SCOPED_TRACE(testing::Message() << famille.Nom << ", " << texte.size() << " caractères");
            const QString flux = famille.Coder(texte);
            EXPECT_EQ(famille.Decoder(flux), texte);
            // Preset to a non-empty value, so the check below proves Essayer overwrote it.
            QString lu = QStringLiteral("x");
            EXPECT_TRUE(famille.Essayer(flux, lu));
            EXPECT_EQ(lu, texte);
            // Digest and body are read in either case.
            if (famille.Genre == Corps::HexaChiffre || famille.Genre == Corps::HexaClair) {
                // Only the hexadecimal bodies are case-blind; in the shifted and Base64 bodies
                // case carries data.
                EXPECT_EQ(famille.Decoder(flux.toLower()), texte);
            }
        }
    }
}

// A length field below what the body holds gives the cut text, provided the
// digest is that of the cut text.
TEST(CryptageInternet, StreamCutToTheLength) {
    for (const Famille& famille : Familles()) {
        SCOPED_TRACE(famille.Nom);
        // The 42-character header of this flux holds the digest and length of "ABC".
        const QString court = famille.Coder(QStringLiteral("ABC"));
        const QString long_ = famille.Coder(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        // The short text's header over the long text's body: the length 3 cuts the body, and the
        // digest of "ABC" matches the cut text.
        EXPECT_EQ(famille.Decoder(court.first(42) + long_.sliced(42)), QStringLiteral("ABC"));
        // The same body under the whole text's digest but a shorter length.
        QString menteur = long_;
        // Characters 32 to 41 are the length field. Here it says 3 while the digest is still that
        // of all 26 letters, so the check must fail.
        menteur.replace(32, 10, QStringLiteral("0000000003"));
        EXPECT_THROW(famille.Decoder(menteur), EExceptionChiffrement);
    }
}

// Another value at any one place of the digest, the length or a part of the
// body that carries the text: refused by the digest, and by the Try...
// decoder without raising. Only the random characters that pad the
// hexadecimal flux carry nothing.
TEST(CryptageInternet, AlteredStreamRefused) {
    const QString texte = QStringLiteral("Emploi du temps de la 6e B, salle 12 : été");
    // Counted in UTF-8 bytes, since the clear hexadecimal body holds two digits per UTF-8 byte.
    const qsizetype octetsTexte = texte.toUtf8().size();
    for (const Famille& famille : Familles()) {
        const QString flux = famille.Coder(texte);
        for (qsizetype i = 0; i < flux.size(); ++i) {
            SCOPED_TRACE(testing::Message() << famille.Nom << ", caractère " << i);
            QString altere = flux;
            const QChar c = flux[i];
            // Each position is altered in its own alphabet, so the flux stays well formed and only
            // the digest check can reject it.
            if (i < 32)
                altere[i] = AutreChiffreHexa(c);
            else if (i < 42)
                altere[i] = AutreChiffreDecimal(c);
            else if (famille.Genre == Corps::Decale)
                altere[i] = QChar(char16_t(c.unicode() + 1));
            else if (famille.Genre != Corps::Base64)
                altere[i] = AutreChiffreHexa(c);
            else if (c == u'\r' || c == u'\n')
                continue;  // line breaks carry nothing
            else
                altere[i] = AutreCaractereBase64(c);
            // In the clear hexadecimal flux everything after the text's 2 × octetsTexte digits is
            // random padding, so changing it must still give the text.
            if (famille.Genre == Corps::HexaClair && i >= 42 + 2 * octetsTexte) {
                EXPECT_EQ(famille.Decoder(altere), texte);
                continue;
            }
            EXPECT_THROW(famille.Decoder(altere), EExceptionChiffrement);
            QString lu = QStringLiteral("x");
            EXPECT_FALSE(famille.Essayer(altere, lu));
            // A refused flux leaves the out-parameter empty, not holding the preset "x".
            EXPECT_TRUE(lu.isEmpty());
        }
    }
}

// The data stands first in every pair: what AjouterTexteAleatoire adds,
// EnleverTexteAleatoire takes off.
TEST(CryptageInternet, RandomTextAddedAndRemoved) {
    for (const QString& texte : {QString(), QStringLiteral("é"), TexteEssai(60)}) {
        const QString double_ = TCI::AjouterTexteAleatoire(texte);
        // Exactly one random character per data character, so the empty text stays empty.
        ASSERT_EQ(double_.size(), 2 * texte.size());
        EXPECT_EQ(TCI::EnleverTexteAleatoire(double_), texte);
    }
    // Only the characters at even positions are kept: "a1b2" gives "ab".
    EXPECT_EQ(TCI::EnleverTexteAleatoire(QStringLiteral("a1b2")), QStringLiteral("ab"));
    // The real random source here, not the fixed one; 200 draws must all be ASCII letters or
    // digits.
    for (int i = 0; i < 200; ++i) {
        const QChar c = TCI::CaractereAleatoire();
        EXPECT_TRUE((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) << int(c.unicode());
    }
    for (const QString& texte : {QString(), QStringLiteral("a"), TexteEssai(17), TexteEssai(32)}) {
        const QString complet = TCI::CompleterAvecTexteAleatoire(texte);
        EXPECT_TRUE(complet.startsWith(texte));
        // Rounded up to a multiple of 16: 0 stays 0, 1 and 17 give 16 and 32, 32 stays 32.
        EXPECT_EQ(complet.size(), (texte.size() + 15) / 16 * 16);
    }
}

TEST(CryptageInternet, HexadecimalRoundTrip) {
    // The byte-order mark must survive the coding both ways.
    for (const QString& texte : {QString(), TexteEssai(60), QChar(0xFEFF) + QStringLiteral("x")})
        EXPECT_EQ(TCI::CodageHexadecimalToString(TCI::CodageStringToHexadecimal(texte)), texte);
    // Lower-case digits are accepted when reading.
    EXPECT_EQ(TCI::CodageHexadecimalToString(QStringLiteral("41c3a9")), QStringLiteral("Aé"));
}

// A caller's cipher in a chaining mode: each operation starts from its
// vector, so that the same cipher enciphers twice alike and reads back.
TEST(CryptageInternet, TheCallersCipherStartsAgainFromItsVector) {
    const auto chiffreur = ChiffreurCBC();
    const QString url = QStringLiteral("https://exemple.fr/?x=") + TexteEssai(40);
    const QString a = TCI::ChiffrementURL(url, *chiffreur);
    // Same cipher, same input, same output: the second call did not go on from the chaining state
    // the first left behind.
    EXPECT_EQ(TCI::ChiffrementURL(url, *chiffreur), a);
    EXPECT_EQ(TCI::DechiffrementURL(a, *chiffreur), url);
    // Lower-case hexadecimal is read as well.
    EXPECT_EQ(TCI::DechiffrementURL(a.toLower(), *chiffreur), url);
    const QString flux = TCI::FluxCrypteStringWebService(kTexteWebService, *chiffreur);
    EXPECT_EQ(TCI::FluxCrypteStringWebService(kTexteWebService, *chiffreur), flux);
    // Read back with or without its line breaks.
    EXPECT_EQ(TCI::FluxDecrypteStringWebService(flux, *chiffreur), kTexteWebService);
    EXPECT_EQ(TCI::FluxDecrypteStringWebService(QString(flux).remove(QStringLiteral("\r\n")), *chiffreur),
              kTexteWebService);
    // An empty URL also goes both ways.
    EXPECT_EQ(TCI::DechiffrementURL(TCI::ChiffrementURL(QString(), *chiffreur), *chiffreur), QString());
}

// Which of the two exception types a malformed case must raise.
enum class Erreur { Conversion, Chiffrement };

TEST(CryptageInternet, MalformedInputs) {
    const QString fluxBon = TCI::FluxCrypteString(QStringLiteral("Bonjour"), kCleFlux);
    // Digest and length of a good flux, for building bodies by hand.
    const QString enTete = fluxBon.first(42);
    TChiffreurAES128 chiffreurURL(QStringLiteral("url"), MC_ECB);
    const QString urlBonne = TCI::ChiffrementURL(QStringLiteral("https://exemple.fr"), chiffreurURL);
    // A good enciphered password, for the cases that cut it.
    const QString hexaBon = TCI::CryptageStringService(QStringLiteral("secret"), true);
    struct Cas {
        const char* Nom;
        std::function<QString()> Appel;
        Erreur Attendue;
        QString Message;  // when it matters
    };
    const QString hexa = QStringLiteral("Valeur héxadécimale incorrecte");
    const QString utf8 = QStringLiteral("Le texte décodé n'est pas de l'UTF-8 correct");
    // Captures the flux text by value, so each table entry owns its input.
    const auto flux = [](const QString& f) { return [f] { return TCI::FluxDecrypteString(f, kCleFlux); }; };
    const Cas cas[] = {
        // Hexadecimal coding.
        {"chiffre impair", [] { return TCI::CodageHexadecimalToString(QStringLiteral("414")); }, Erreur::Conversion, hexa},
        {"pas un chiffre", [] { return TCI::CodageHexadecimalToString(QStringLiteral("4G")); }, Erreur::Conversion, hexa},
        {"ligature", [] { return TCI::CodageHexadecimalToString(QStringLiteral("\uFB00")); }, Erreur::Conversion, hexa},
        {"pas de l'UTF-8", [] { return TCI::CodageHexadecimalToString(QStringLiteral("41C3")); }, Erreur::Conversion, utf8},
        {"octet interdit", [] { return TCI::CodageHexadecimalToString(QStringLiteral("FF")); }, Erreur::Conversion, utf8},
        // Flux: the frame.
        {"flux vide", flux(QString()), Erreur::Chiffrement, {}},
        {"flux de 41 caractères", flux(enTete.first(41)), Erreur::Chiffrement, {}},
        {"longueur non décimale", flux(enTete.first(32) + QStringLiteral("00000000x7") + fluxBon.sliced(42)),
         Erreur::Conversion, QStringLiteral("'00000000x7' n'est pas une valeur entière correcte")},
        {"longueur signée", flux(enTete.first(32) + QStringLiteral("+000000007") + fluxBon.sliced(42)),
         Erreur::Conversion, {}},
        {"longueur au-delà du corps", flux(enTete.first(32) + QStringLiteral("0000000017") + fluxBon.sliced(42)),
         Erreur::Chiffrement, {}},
        {"empreinte non hexadécimale", flux(QString(32, u'Z') + fluxBon.sliced(32)), Erreur::Chiffrement, {}},
        // Flux: the body.
        {"corps impair", flux(fluxBon.chopped(1)), Erreur::Conversion, hexa},
        {"corps non hexadécimal", flux(fluxBon.chopped(2) + QStringLiteral("G0")), Erreur::Conversion, hexa},
        {"corps de blocs partiels", flux(fluxBon.chopped(2)), Erreur::Chiffrement, {}},
        {"autre clé", [&] { return TCI::FluxDecrypteString(fluxBon, QStringLiteral("autre")); }, Erreur::Chiffrement, {}},
        {"corps hexadécimal court",
         [&] { return TCI::FluxHexadecimalToString(enTete + QStringLiteral("426F6E6A6F75"), kCleFlux); },
         Erreur::Chiffrement, {}},
        {"corps client léger court",
         [&] { return TCI::FluxClientLegerVersServeur(enTete + QStringLiteral("Cqo"), kCleFlux); },
         Erreur::Chiffrement, {}},
        {"Base64 incorrect",
         [&] { return TCI::FluxDecrypteStringWebService(enTete + QStringLiteral("AAAA*AAA"), *ChiffreurCBC()); },
         Erreur::Chiffrement, {}},
        {"Base64 non ASCII",
         [&] { return TCI::FluxDecrypteStringWebService(enTete + QStringLiteral("AAAAé"), *ChiffreurCBC()); },
         Erreur::Chiffrement, {}},
        {"Base64 de blocs partiels",
         [&] {
             // Fifteen bytes are not a whole 16-byte block, even though the Base64 itself is well
             // formed.
             return TCI::FluxDecrypteStringWebService(enTete + QString::fromLatin1(QByteArray(15, 'x').toBase64()),
                                                      *ChiffreurCBC());
         },
         Erreur::Chiffrement, {}},
        // URL.
        {"URL courte", [&] { return TCI::DechiffrementURL(QStringLiteral("0001"), chiffreurURL); }, Erreur::Chiffrement, {}},
        {"URL sans longueur", [&] { return TCI::DechiffrementURL(QStringLiteral("x") + urlBonne.sliced(1), chiffreurURL); },
         Erreur::Conversion, {}},
        {"URL plus longue que ses blocs",
         [&] { return TCI::DechiffrementURL(QStringLiteral("00033") + urlBonne.sliced(5), chiffreurURL); },
         Erreur::Chiffrement, {}},
        {"URL plus courte que son texte",
         [&] { return TCI::DechiffrementURL(QStringLiteral("00017") + urlBonne.sliced(5), chiffreurURL); },
         Erreur::Chiffrement, {}},
        {"URL sous une autre clé",
         [&] {
             // The same mode with another key: the blocks decipher, but the check that follows
             // refuses them.
             TChiffreurAES128 autre(QStringLiteral("autre"), MC_ECB);
             return TCI::DechiffrementURL(urlBonne, autre);
         },
         Erreur::Chiffrement, {}},
        {"URL de 100000 caractères", [&] { return TCI::ChiffrementURL(QString(100000, u'u'), chiffreurURL); },
         Erreur::Chiffrement, {}},
        // Service password.
        {"service vide", [] { return TCI::CryptageStringService(QString(), false); }, Erreur::Chiffrement, {}},
        {"service impair", [] { return TCI::CryptageStringService(QStringLiteral("ABC"), false); }, Erreur::Conversion, hexa},
        {"service non hexadécimal", [] { return TCI::CryptageStringService(QStringLiteral("GG"), false); },
         Erreur::Conversion, hexa},
        {"service de blocs partiels", [&] { return TCI::CryptageStringService(hexaBon.chopped(2), false); },
         Erreur::Chiffrement, {}},
        {"service sans son premier bloc", [&] { return TCI::CryptageStringService(hexaBon.sliced(32), false); },
         Erreur::Chiffrement, {}},
        {"service d'un bloc nul", [] { return TCI::CryptageStringService(QString(32, u'0'), false); },
         Erreur::Chiffrement, {}},
        // Random padding.
        {"aléas de longueur impaire", [] { return TCI::EnleverTexteAleatoire(QStringLiteral("a1b")); },
         Erreur::Chiffrement, {}},
    };
    // An unexpected exception type is not caught here, so gtest reports it as an error in this
    // test.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        try {
            const QString resultat = c.Appel();
            // Reached only if the call did not throw.
            ADD_FAILURE() << "accepté : " << resultat.toStdString();
        } catch (const EExceptionChiffrement& e) {
            EXPECT_EQ(c.Attendue, Erreur::Chiffrement) << e.Message().toStdString();
            // Every refusal from the cipher layer carries code zero.
            EXPECT_EQ(e.Code(), 0u);
        } catch (const EConvertError& e) {
            EXPECT_EQ(c.Attendue, Erreur::Conversion) << e.Message().toStdString();
            // The message is compared only for the cases that give one.
            if (!c.Message.isEmpty()) {
                EXPECT_EQ(e.Message(), c.Message);
            }
        }
    }
}

// Only the cipher's refusal becomes false: a malformed text still raises.
TEST(CryptageInternet, TryingHidesOnlyTheEncryption) {
    const QString flux = TCI::FluxCrypteString(QStringLiteral("Bonjour"), kCleFlux);
    QString texte = QStringLiteral("x");
    // Refused by the cipher under another key: false, and the text is cleared.
    EXPECT_FALSE(TCI::TryFluxDecrypteString(flux, QStringLiteral("autre"), texte));
    EXPECT_TRUE(texte.isEmpty());
    // An odd-length body is a conversion error, which Try... does not turn into false.
    EXPECT_THROW(TCI::TryFluxDecrypteString(flux.chopped(1), kCleFlux, texte), EConvertError);
    // The same holds for a length field that is not decimal, in the hexadecimal family.
    EXPECT_THROW(TCI::TryFluxHexadecimalToString(flux.first(32) + QStringLiteral("000000000x"), kCleFlux, texte),
                 EConvertError);
}

}  // namespace
