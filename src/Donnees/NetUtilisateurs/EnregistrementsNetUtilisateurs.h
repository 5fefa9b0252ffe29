#pragma once
// The user-base records as they travel in the current stream format: each
// article of a DATA section is one of these, written field by field by the
// parameter serialiser of its type (Cardinals and Integers as 4 bytes,
// Booleans as 1 byte, strings as an Int32 byte count then UTF-8, the rights
// as an Int32 count then the bytes). Texts travel as strings, never as short
// strings. Scrambled logins and passwords travel as their upper-case
// hexadecimal text. An assignment names its articles by idents, in the
// order profile, user, group.

#include "Plateforme/TypeInfo/TypeInfo.h"

#include <QByteArray>
#include <QString>

struct TypeNetProfilServeur {
    quint32 Ident = 0;
    QString Nom;
    QString PortTcpEcoute;
    QString BaseAssociee;
    QString PosteHote;
    qint32 AdresseHote = 0;  // the IPv4 address of the host's socket address
    bool Iconifier = false;
    bool DemarrerEnService = false;
};
ORVO_RECORD(TypeNetProfilServeur, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(PortTcpEcoute),
            ORVO_CHAMP(BaseAssociee), ORVO_CHAMP(PosteHote), ORVO_CHAMP(AdresseHote), ORVO_CHAMP(Iconifier),
            ORVO_CHAMP(DemarrerEnService))

struct TypeNetUtilisateur {
    quint32 Ident = 0;
    quint32 GenreUtilisateur = 0;  // a TypeGenreUtilisateur, checked on conversion
    QString NomUtilisateur;
    QString LoginUtilisateurHexa;  // 136 hexadecimal characters
    QString MotDePasseHexa;        // 56 hexadecimal characters
    bool MDPModifiable = false;
    bool AdminPotentiel = false;
    QString Email;
    QString IdentifiantLDAP;
};
ORVO_RECORD(TypeNetUtilisateur, ORVO_CHAMP(Ident), ORVO_CHAMP(GenreUtilisateur), ORVO_CHAMP(NomUtilisateur),
            ORVO_CHAMP(LoginUtilisateurHexa), ORVO_CHAMP(MotDePasseHexa), ORVO_CHAMP(MDPModifiable),
            ORVO_CHAMP(AdminPotentiel), ORVO_CHAMP(Email), ORVO_CHAMP(IdentifiantLDAP))

struct TypeNetGroupeUtilisateurs {
    quint32 Ident = 0;
    QString Nom;
    quint32 Autorisations = 0;  // a TypeGenreAutorisation, checked on conversion
    QByteArray Droits;
    bool DeconnexionAuto = false;
    quint32 DelaiDeconnexion = 0;
};
ORVO_RECORD(TypeNetGroupeUtilisateurs, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(Autorisations),
            ORVO_CHAMP(Droits), ORVO_CHAMP(DeconnexionAuto), ORVO_CHAMP(DelaiDeconnexion))

struct TypeNetAffectationUtilisateur {
    quint32 Ident = 0;
    quint32 IdentProfilServeur = 0;
    quint32 IdentUtilisateur = 0;
    quint32 IdentGroupeUtilisateurs = 0;
};
ORVO_RECORD(TypeNetAffectationUtilisateur, ORVO_CHAMP(Ident), ORVO_CHAMP(IdentProfilServeur),
            ORVO_CHAMP(IdentUtilisateur), ORVO_CHAMP(IdentGroupeUtilisateurs))
