/*
 * Byte-exact layouts of the old user-base records, one struct per layout, with several record
 * versions sharing one. Packing to one byte removes compiler padding, so every gap in the old
 * format is an explicit field, and the static_asserts pin each size and the offsets of the fields
 * read. The ORVO_RECORD lists that follow name only the data fields. Texts are ANSI short strings
 * up to profile version 4, user version 9 and group version 9, and UTF-16 ones after.
 */
#pragma once
// The fixed-size records of the old user-base format, one layout per record
// version, read as their bytes. Bytes no field names (padding, unused) are
// skipped. Flags are bytes: any value but 0 is true.

#include "Objets/Types/ChainesCourtes.h"

#include <cstddef>

using TypeChaineCourte3Ansi = TypeChaineCourteAnsi<3>;
// The 3-character ANSI code of the first user layouts, described by its length and characters.
ORVO_RECORD_SANS_INFO(TypeChaineCourte3Ansi, ORVO_CHAMP(FLongueur), ORVO_CHAMP(FCaracteres))

#pragma pack(push, 1)

// ---- server profiles, versions 1 to 5

struct TypeAncienProfilV1 {  // version 1: the port is a Word
    quint32 Ident;
    // 33 bytes from offset 4 to 36, the same in every ANSI layout here.
    TypeChaineCourte32Ansi Nom;
    // Puts the Word port at offset 38, just after the name.
    quint8 Bourrage1;
    quint16 PortTcpEcoute;
    TypeChaineCourte255Ansi BaseAssociee;
    TypeChaineCourte30Ansi PosteHote;
    // Puts AdresseHote at 328, after the host name that spans 296 to 326.
    quint8 Bourrage2;
    quint8 AdresseHote[16];
    quint8 Inutilise[24];
    quint8 Iconifier;
    quint8 DemarrerEnService;
    // Rounds the size up to 372, a multiple of four.
    quint8 Bourrage3[2];
};

struct TypeAncienProfilV2 {  // version 2: version 1 with more unused bytes
    quint32 Ident;
    TypeChaineCourte32Ansi Nom;
    quint8 Bourrage1;
    quint16 PortTcpEcoute;
    TypeChaineCourte255Ansi BaseAssociee;
    TypeChaineCourte30Ansi PosteHote;
    quint8 Bourrage2;
    quint8 AdresseHote[16];
    // 74 unused bytes from 344 take Iconifier to 418 and the size to 420, with no trailing
    // padding.
    quint8 Inutilise[74];
    quint8 Iconifier;
    quint8 DemarrerEnService;
};

// Versions 3 and 4: the port is a text; they differ by their unused bytes.
template <int Inutilises>
struct TypeAncienProfilV3 {
    quint32 Ident;
    TypeChaineCourte32Ansi Nom;
    // A 31-byte text from 37 to 67, where versions 1 and 2 had a padding byte and a Word.
    TypeChaineCourte30Ansi PortTcpEcoute;
    TypeChaineCourte255Ansi BaseAssociee;
    TypeChaineCourte30Ansi PosteHote;
    // Puts AdresseHote at 356, after the host name that starts at 324.
    quint8 Bourrage;
    quint8 AdresseHote[16];
    // 74 gives the 448-byte version 3 and 82 the 456-byte version 4; only the two flags move.
    quint8 Inutilise[Inutilises];
    quint8 Iconifier;
    quint8 DemarrerEnService;
};
using TypeAncienProfilV3Seul = TypeAncienProfilV3<74>;
using TypeAncienProfilV4 = TypeAncienProfilV3<82>;

struct TypeAncienProfilV5 {  // version 5: texts in UTF-16
    quint32 Ident;
    // Each UTF-16 text takes twice the bytes of its ANSI form: Nom takes 66 instead of 33,
    // BaseAssociee 512 instead of 256.
    TypeChaineCourte32 Nom;
    TypeChaineCourte30 PortTcpEcoute;
    TypeChaineCourte255 BaseAssociee;
    TypeChaineCourte30 PosteHote;
    // Two bytes, so that AdresseHote starts at 708.
    quint8 Bourrage[2];
    quint8 AdresseHote[16];
    quint8 Inutilise[82];
    quint8 Iconifier;
    quint8 DemarrerEnService;
};

// ---- users, versions 1, 2, 7, 9 and 10

struct TypeAncienUtilisateurV1 {  // the login is a 3-character code
    quint32 Ident;
    TypeChaineCourte32Ansi Nom;
    // Four bytes from 37, so the password starts at 41.
    TypeChaineCourte3Ansi Code;
    quint8 MotDePasse[16];  // old scrambled password
    quint8 MDPModifiable;
    quint8 Inutilise[21];
    quint8 AdminPotentiel;
};

struct TypeAncienUtilisateurV2 {  // versions 2 and 7
    quint32 Ident;
    TypeChaineCourte32Ansi Nom;
    TypeChaineCourte3Ansi Code;
    // 31 unused bytes move the password from 41 to 72; otherwise this layout keeps version 1's
    // fields.
    quint8 Inutilise1[31];
    quint8 MotDePasse[16];
    quint8 MDPModifiable;
    quint8 Inutilise2[21];
    quint8 AdminPotentiel;
    // Closes the record at 112 bytes.
    quint8 Inutilise3;
};

struct TypeAncienUtilisateurV9 {  // the login is an old scrambled text
    quint32 Ident;
    TypeChaineCourte32Ansi Nom;
    // 36 bytes from 37, held as raw bytes rather than as a short string.
    quint8 Login[36];
    quint8 MotDePasse[16];
    quint8 MDPModifiable;
    quint8 AdminPotentiel;
};

struct TypeAncienUtilisateurV10 {  // login and password as the base keeps them
    quint32 Ident;
    TypeChaineCourte32 Nom;
    // Spans 70 to 137 and is followed by the password from 138 to 165.
    TypeLoginCrypte Login;
    TypeMotDePasseCrypte MotDePasse;
    quint8 MDPModifiable;
    quint8 AdminPotentiel;
};

// ---- user groups, versions 1 to 10

struct TypeAncienGroupeV1 {  // versions 1 to 6: no automatic disconnection
    quint32 Ident;
    TypeChaineCourte32Ansi Nom;
    quint8 Autorisations;
    // Spans 38 to 69 in every ANSI group layout.
    quint8 Droits[32];
    // Two bytes that close the record at 72, where later versions put the disconnection fields.
    quint8 Bourrage[2];
};

struct TypeAncienGroupeV7 {
    quint32 Ident;
    TypeChaineCourte32Ansi Nom;
    quint8 Autorisations;
    quint8 Droits[32];
    quint8 DeconnexionAuto;
    // Aligns the delay to 72 and the size to 76.
    quint8 Bourrage;
    quint32 DelaiDeconnexion;
};

struct TypeAncienGroupeV8 {  // versions 8 and 9: the delay is not aligned
    quint32 Ident;
    TypeChaineCourte32Ansi Nom;
    quint8 Autorisations;
    quint8 Droits[32];
    quint8 DeconnexionAuto;
    // Directly after the flag, at 71, so this layout depends on the one-byte packing; the size is
    // 75.
    quint32 DelaiDeconnexion;
};

struct TypeAncienGroupeV10 {
    quint32 Ident;
    // The UTF-16 name spans 4 to 69, which moves Autorisations to 70 and the delay to 104.
    TypeChaineCourte32 Nom;
    quint8 Autorisations;
    quint8 Droits[32];
    quint8 DeconnexionAuto;
    quint32 DelaiDeconnexion;
};

// ---- assignments, any version: idents of profile, group and user

struct TypeAncienneAffectation {
    quint32 Ident;
    // Four 32-bit idents in 16 bytes that link an assignment to the profile, group and user
    // records by their Ident.
    quint32 IdentProfilServeur;
    quint32 IdentGroupeUtilisateurs;
    quint32 IdentUtilisateur;
};

#pragma pack(pop)

// A change to a field's type or order that moves these offsets fails the build, because the
// records are read as their bytes.
static_assert(sizeof(TypeAncienProfilV1) == 372 && offsetof(TypeAncienProfilV1, Nom) == 4 &&
              offsetof(TypeAncienProfilV1, PortTcpEcoute) == 38 && offsetof(TypeAncienProfilV1, BaseAssociee) == 40 &&
              offsetof(TypeAncienProfilV1, PosteHote) == 296 && offsetof(TypeAncienProfilV1, AdresseHote) == 328 &&
              offsetof(TypeAncienProfilV1, Iconifier) == 368 && offsetof(TypeAncienProfilV1, DemarrerEnService) == 369);
static_assert(sizeof(TypeAncienProfilV2) == 420 && offsetof(TypeAncienProfilV2, PortTcpEcoute) == 38 &&
              offsetof(TypeAncienProfilV2, AdresseHote) == 328 && offsetof(TypeAncienProfilV2, Iconifier) == 418 &&
              offsetof(TypeAncienProfilV2, DemarrerEnService) == 419);
// The text port moves everything after it: BaseAssociee from 40 to 68, and PosteHote from 296 to
// 324.
static_assert(sizeof(TypeAncienProfilV3Seul) == 448 && offsetof(TypeAncienProfilV3Seul, PortTcpEcoute) == 37 &&
              offsetof(TypeAncienProfilV3Seul, BaseAssociee) == 68 &&
              offsetof(TypeAncienProfilV3Seul, PosteHote) == 324 &&
              offsetof(TypeAncienProfilV3Seul, AdresseHote) == 356 &&
              offsetof(TypeAncienProfilV3Seul, Iconifier) == 446 &&
              offsetof(TypeAncienProfilV3Seul, DemarrerEnService) == 447);
static_assert(sizeof(TypeAncienProfilV4) == 456 && offsetof(TypeAncienProfilV4, AdresseHote) == 356 &&
              offsetof(TypeAncienProfilV4, Iconifier) == 454 && offsetof(TypeAncienProfilV4, DemarrerEnService) == 455);
// In the UTF-16 layout each text field starts later, and Iconifier lands at 806 of 808.
static_assert(sizeof(TypeAncienProfilV5) == 808 && offsetof(TypeAncienProfilV5, Nom) == 4 &&
              offsetof(TypeAncienProfilV5, PortTcpEcoute) == 70 && offsetof(TypeAncienProfilV5, BaseAssociee) == 132 &&
              offsetof(TypeAncienProfilV5, PosteHote) == 644 && offsetof(TypeAncienProfilV5, AdresseHote) == 708 &&
              offsetof(TypeAncienProfilV5, Iconifier) == 806 && offsetof(TypeAncienProfilV5, DemarrerEnService) == 807);

static_assert(sizeof(TypeAncienUtilisateurV1) == 80 && offsetof(TypeAncienUtilisateurV1, Code) == 37 &&
              offsetof(TypeAncienUtilisateurV1, MotDePasse) == 41 &&
              offsetof(TypeAncienUtilisateurV1, MDPModifiable) == 57 &&
              offsetof(TypeAncienUtilisateurV1, AdminPotentiel) == 79);
static_assert(sizeof(TypeAncienUtilisateurV2) == 112 && offsetof(TypeAncienUtilisateurV2, Code) == 37 &&
              offsetof(TypeAncienUtilisateurV2, MotDePasse) == 72 &&
              offsetof(TypeAncienUtilisateurV2, MDPModifiable) == 88 &&
              offsetof(TypeAncienUtilisateurV2, AdminPotentiel) == 110);
static_assert(sizeof(TypeAncienUtilisateurV9) == 91 && offsetof(TypeAncienUtilisateurV9, Login) == 37 &&
              offsetof(TypeAncienUtilisateurV9, MotDePasse) == 73 &&
              offsetof(TypeAncienUtilisateurV9, MDPModifiable) == 89 &&
              offsetof(TypeAncienUtilisateurV9, AdminPotentiel) == 90);
static_assert(sizeof(TypeAncienUtilisateurV10) == 168 && offsetof(TypeAncienUtilisateurV10, Nom) == 4 &&
              offsetof(TypeAncienUtilisateurV10, Login) == 70 &&
              offsetof(TypeAncienUtilisateurV10, MotDePasse) == 138 &&
              offsetof(TypeAncienUtilisateurV10, MDPModifiable) == 166 &&
              offsetof(TypeAncienUtilisateurV10, AdminPotentiel) == 167);

static_assert(sizeof(TypeAncienGroupeV1) == 72 && offsetof(TypeAncienGroupeV1, Autorisations) == 37 &&
              offsetof(TypeAncienGroupeV1, Droits) == 38);
static_assert(sizeof(TypeAncienGroupeV7) == 76 && offsetof(TypeAncienGroupeV7, DeconnexionAuto) == 70 &&
              offsetof(TypeAncienGroupeV7, DelaiDeconnexion) == 72);
// The delay at 71 shows that no padding follows the flag.
static_assert(sizeof(TypeAncienGroupeV8) == 75 && offsetof(TypeAncienGroupeV8, DeconnexionAuto) == 70 &&
              offsetof(TypeAncienGroupeV8, DelaiDeconnexion) == 71);
static_assert(sizeof(TypeAncienGroupeV10) == 108 && offsetof(TypeAncienGroupeV10, Autorisations) == 70 &&
              offsetof(TypeAncienGroupeV10, Droits) == 71 && offsetof(TypeAncienGroupeV10, DeconnexionAuto) == 103 &&
              offsetof(TypeAncienGroupeV10, DelaiDeconnexion) == 104);
static_assert(sizeof(TypeAncienneAffectation) == 16);

// Only the named data fields are described; none of the Bourrage or Inutilise bytes are.
ORVO_RECORD(TypeAncienProfilV1, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(PortTcpEcoute),
            ORVO_CHAMP(BaseAssociee), ORVO_CHAMP(PosteHote), ORVO_CHAMP(AdresseHote), ORVO_CHAMP(Iconifier),
            ORVO_CHAMP(DemarrerEnService))
ORVO_RECORD(TypeAncienProfilV2, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(PortTcpEcoute),
            ORVO_CHAMP(BaseAssociee), ORVO_CHAMP(PosteHote), ORVO_CHAMP(AdresseHote), ORVO_CHAMP(Iconifier),
            ORVO_CHAMP(DemarrerEnService))
ORVO_RECORD(TypeAncienProfilV3Seul, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(PortTcpEcoute),
            ORVO_CHAMP(BaseAssociee), ORVO_CHAMP(PosteHote), ORVO_CHAMP(AdresseHote), ORVO_CHAMP(Iconifier),
            ORVO_CHAMP(DemarrerEnService))
ORVO_RECORD(TypeAncienProfilV4, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(PortTcpEcoute),
            ORVO_CHAMP(BaseAssociee), ORVO_CHAMP(PosteHote), ORVO_CHAMP(AdresseHote), ORVO_CHAMP(Iconifier),
            ORVO_CHAMP(DemarrerEnService))
ORVO_RECORD(TypeAncienProfilV5, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(PortTcpEcoute),
            ORVO_CHAMP(BaseAssociee), ORVO_CHAMP(PosteHote), ORVO_CHAMP(AdresseHote), ORVO_CHAMP(Iconifier),
            ORVO_CHAMP(DemarrerEnService))
ORVO_RECORD(TypeAncienUtilisateurV1, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(Code), ORVO_CHAMP(MotDePasse),
            ORVO_CHAMP(MDPModifiable), ORVO_CHAMP(AdminPotentiel))
ORVO_RECORD(TypeAncienUtilisateurV2, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(Code), ORVO_CHAMP(MotDePasse),
            ORVO_CHAMP(MDPModifiable), ORVO_CHAMP(AdminPotentiel))
ORVO_RECORD(TypeAncienUtilisateurV9, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(Login), ORVO_CHAMP(MotDePasse),
            ORVO_CHAMP(MDPModifiable), ORVO_CHAMP(AdminPotentiel))
ORVO_RECORD(TypeAncienUtilisateurV10, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(Login), ORVO_CHAMP(MotDePasse),
            ORVO_CHAMP(MDPModifiable), ORVO_CHAMP(AdminPotentiel))
ORVO_RECORD(TypeAncienGroupeV1, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(Autorisations), ORVO_CHAMP(Droits))
ORVO_RECORD(TypeAncienGroupeV7, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(Autorisations), ORVO_CHAMP(Droits),
            ORVO_CHAMP(DeconnexionAuto), ORVO_CHAMP(DelaiDeconnexion))
ORVO_RECORD(TypeAncienGroupeV8, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(Autorisations), ORVO_CHAMP(Droits),
            ORVO_CHAMP(DeconnexionAuto), ORVO_CHAMP(DelaiDeconnexion))
ORVO_RECORD(TypeAncienGroupeV10, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(Autorisations), ORVO_CHAMP(Droits),
            ORVO_CHAMP(DeconnexionAuto), ORVO_CHAMP(DelaiDeconnexion))
ORVO_RECORD(TypeAncienneAffectation, ORVO_CHAMP(Ident), ORVO_CHAMP(IdentProfilServeur),
            ORVO_CHAMP(IdentGroupeUtilisateurs), ORVO_CHAMP(IdentUtilisateur))
