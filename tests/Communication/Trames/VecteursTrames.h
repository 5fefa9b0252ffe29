#pragma once
// Frames built by hand from the layouts: the inner message written field by
// field, compressed by zlib's compress() at the default level, under the
// 6-byte head; the enciphered one under the key text of the decoding trial
// and the vector 00 01 ... 0F.

#include "Communication/Chiffrement/InfosFluxDonnees.h"
#include "Communication/Trames/OrdresReseau.h"
#include "Objets/Parametres/InfosEchange.h"

#include <QByteArray>

struct TypeVecteurTrame {
    const char* Nom;
    TypeFormatTrame Format;
    TypeInfosEchange Destination;
    quint32 OrdreId;
    QByteArray Corps;
    QByteArray Message;  // the inner message, clear
    QByteArray Trame;
};

inline const QByteArray kVecteurInitialisationEssai = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");

inline QList<TypeVecteurTrame> VecteursTrames() {
    // 01 00 | order | ident | genre | n | body
    const QByteArray messageKeepAlive = QByteArray::fromHex("0100" "00000000" "00000000" "00" "00000000");
    const QByteArray messageLogin = QByteArray::fromHex("0100" "03000400" "07000000" "02" "02000000" "0100");
    const QByteArray trameLogin =
        QByteArray::fromHex("01" "01" "17000000" "789c63646066606160676060606202128c0c0000ec0015");
    return {
        {"keep_alive", FT_Clair, {0, GE_TousConnectes}, CM_KEEP_ALIVE, {}, messageKeepAlive,
         QByteArray::fromHex("01" "01" "0b000000" "789c6364400100001e0002")},
        {"repondre_login_format1", FT_Clair, {7, GE_Unique}, CM_REPONDRE_LOGIN, QByteArray::fromHex("0100"),
         messageLogin, trameLogin},
        // 01 02 m | vector | MD5 of the format-1 frame | total 72 | n 29 | AES-128-CBC
        {"repondre_login_format2", FT_Chiffre, {7, GE_Unique}, CM_REPONDRE_LOGIN, QByteArray::fromHex("0100"),
         messageLogin,
         QByteArray::fromHex("01" "02" "48000000"
                             "000102030405060708090a0b0c0d0e0f"
                             "4aa98879a65fd3df693cc3967864e8c8"
                             "48000000" "1d000000"
                             "d96b6f8457ff5f4f046abf7db197df5a10095a42db14f3a79b2f64658696f9db")},
    };
}
