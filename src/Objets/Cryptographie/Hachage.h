#pragma once
// The process-wide cryptographic context, acquired once at start (the program
// does not start without it), and the digests computed on it.

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Plateforme/Crypto/ContexteCrypto.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QByteArray>
#include <QString>
#include <array>

ORVO_CHAINE_RESSOURCE(Hachage, FournisseurIntrouvable_S,
                      u"Le fournisseur cryptographique \"%s\" n'a pas pu être chargé.")
ORVO_CHAINE_RESSOURCE(Hachage, TailleInattendue, u"La valeur de hachage n'a pas la taille attendue")
ORVO_CHAINE_RESSOURCE(Hachage, EchecHachage_XS, u"Échec de l'opération de hachage (0x%0:.8x) : %1:s")

class TStream;

class TSingletonCryptographieMS : public TClasseFinalisable {
public:
    // Acquires the context unless held; raises, naming the provider, when it
    // cannot be acquired.
    static void Initialiser();
    static const TContexteCrypto& GetContexte();

    // Acquisition from a given provider, without keeping the context (tests
    // of the start-up failure).
    static void EssayerFournisseur(const char* fournisseur);

private:
    static void Finaliser();
};

using TypeEmpreinteMD5 = std::array<quint8, 16>;

// The digest of the data, which must have `tailleAttendue` bytes. OpenSSL's
// failures raise with their code and text.
QByteArray CalculerHachage(TAlgorithmeHachage algorithme, const void* donnees, qsizetype taille,
                           qsizetype tailleAttendue);
QByteArray CalculerHachageOctets(TAlgorithmeHachage algorithme, const QByteArray& octets, qsizetype tailleAttendue);
// Of the text's UTF-8 bytes.
QByteArray CalculerHachageTexte(TAlgorithmeHachage algorithme, const QString& texte, qsizetype tailleAttendue);
// Of the whole stream whatever its position, which is kept; other streams
// than memory streams are read in pieces.
QByteArray CalculerHachageFlux(TAlgorithmeHachage algorithme, TStream& flux, qsizetype tailleAttendue);

TypeEmpreinteMD5 MD5Tampon(const void* donnees, qsizetype taille);
TypeEmpreinteMD5 MD5Texte(const QString& texte);
TypeEmpreinteMD5 MD5Flux(TStream& flux);

// 32 upper-case hexadecimal characters.
QString EmpreinteEnHexa(const TypeEmpreinteMD5& empreinte);
inline bool EmpreintesEgales(const TypeEmpreinteMD5& a, const TypeEmpreinteMD5& b) { return a == b; }
