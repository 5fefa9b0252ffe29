#pragma once
// The bytes of the user-base streams, built by hand from their layouts: the
// current format's header and sections, and one record of each table; and
// the messages of what a read of them answers.

#include "Objets/OutilsFlux.h"
#include "Objets/Serialisation/Resultat.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtEndian>

namespace octets_uti {

inline QByteArray Octet(quint8 valeur) { return QByteArray(1, char(valeur)); }
inline QByteArray Cardinal32(quint32 valeur) {
    QByteArray octets(4, Qt::Uninitialized);
    qToLittleEndian(valeur, octets.data());
    return octets;
}
inline QByteArray Mot16(quint16 valeur) {
    QByteArray octets(2, Qt::Uninitialized);
    qToLittleEndian(valeur, octets.data());
    return octets;
}
inline QByteArray Texte(const QString& texte) { return TexteBinaire(texte.toUtf8()); }
// A single-byte short string: its length byte, its bytes, zeros to the capacity.
inline QByteArray Ansi(const QByteArray& texte, int capacite) {
    return Octet(quint8(texte.size())) + texte + QByteArray(capacite - texte.size(), 0);
}
// A UTF-16 short string: its 16-bit length, its code units, zeros to the capacity.
inline QByteArray Large(const QString& texte, int capacite) {
    QByteArray octets = Mot16(quint16(texte.size()));
    for (QChar c : texte) octets += Mot16(c.unicode());
    return octets + QByteArray(2 * (capacite - texte.size()), 0);
}
// The bytes at that offset of a record.
inline void Poser(QByteArray& enregistrement, int position, const QByteArray& octets) {
    enregistrement.replace(position, octets.size(), octets);
}

// "DUPONT" scrambled with the seed 0x12345678 (pinned by the scrambling's tests).
inline const QByteArray kLoginDupont = QByteArray::fromHex(
    "785634126FDCC596CD9A5DCABD80EDCE04ACFEB9CA88FFA0F98AFEBBD47761192DD5CEDB772FA1CAFCA036C9"
    "0823D9F8F4EE4067362FADCE7301B6767311BBC376319642");
inline const QByteArray kMotDePasse = QByteArray::fromHex("78563412A1B2C3D4E5F60718293A4B5C6D7E8F90A1B2C3D4E5F60718");

// ---- the current format

inline QByteArray EnteteCourant(const QByteArray& application = "ZEB") {
    return Mot16(341) + Octet(1) + Octet(1) + Ansi(application, 255) + Entier32(3) + Entier32(0) + Entier32(0) +
           Entier32(0) +                                     // the file header, 276 bytes
           Entier32(4) + Ansi("{UTI}", 38) + Octet(0) +      // the base header, 44 bytes
           Texte(QStringLiteral("PARAM")) + Entier32(0);     // no parameters
}

// `classe`: the class of the datum that wrote the section.
inline QByteArray SectionCourante(const QString& nom, quint32 compteur, const QList<QByteArray>& articles,
                                  const QString& classe = QStringLiteral("TSectionTableUtilisateurs")) {
    QByteArray contenu = Cardinal32(compteur) + Entier32(qint32(articles.size()));
    for (const QByteArray& article : articles)
        contenu += article.isEmpty() ? Cardinal32(0x63456E41) : Cardinal32(0x69547241) + article;
    return Texte(QStringLiteral("DATA")) + Texte(nom) + Texte(classe) +
           Entier32(qint32(contenu.size())) + contenu;
}

inline QByteArray ProfilCourant() {
    return Cardinal32(1) + Texte(QStringLiteral("MonoProfil")) + Texte(QStringLiteral("49500")) +
           Texte(QStringLiteral("Base")) + Texte(QStringLiteral("hôte")) + Hexa("7F000001") + Octet(0) + Octet(1);
}
inline QByteArray UtilisateurCourant() {
    return Cardinal32(2) + Cardinal32(4) + Texte(QStringLiteral("Dupont")) + TexteBinaire(kLoginDupont.toHex().toUpper()) +
           TexteBinaire(kMotDePasse.toHex().toUpper()) + Octet(1) + Octet(1) + Texte(QStringLiteral("d@ecole.fr")) +
           Texte(QString());
}
inline QByteArray GroupeCourant() {
    return Cardinal32(3) + Texte(QStringLiteral("Administration")) + Cardinal32(0) + Entier32(3) + Hexa("010203") +
           Octet(1) + Cardinal32(900);
}
inline QByteArray AffectationCourante() { return Cardinal32(4) + Cardinal32(1) + Cardinal32(2) + Cardinal32(3); }

// Every message of a result tree, depth first.
inline QStringList Messages(const Ref<IResultat>& resultat) {
    QStringList messages;
    if (!resultat) return messages;
    messages << resultat->GetMessage();
    for (const Ref<IResultat>& enfant : resultat->GetTousLesResultats()) messages << Messages(enfant);
    return messages;
}

}  // namespace octets_uti
