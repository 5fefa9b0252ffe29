#pragma once
// The records of the user base: users, user groups, server profiles and the
// assignments that give a user a group on a server profile. Each carries the
// ident shared by every copy of the base, and Synchronise, set on the
// articles seen in the last synchronisation.

#include "Objets/Cryptographie/Cryptage.h"
#include "Plateforme/TypeInfo/DateTime.h"

#include <QByteArray>
#include <QString>

enum TypeGenreUtilisateur : quint8 { GU_SuperUtilisateur, GU_Invite, GU_ENT, GU_SSO, GU_Standard };
ORVO_ENUM(TypeGenreUtilisateur, GU_SuperUtilisateur, GU_Invite, GU_ENT, GU_SSO, GU_Standard)

enum TypeGenreAutorisation : quint8 { GA_Admin, GA_Modif, GA_ModifRestreinte, GA_Consult };
ORVO_ENUM(TypeGenreAutorisation, GA_Admin, GA_Modif, GA_ModifRestreinte, GA_Consult)

struct TypeUtilisateur {
    quint32 Ident = 0;
    TypeGenreUtilisateur GenreUtilisateur = GU_SuperUtilisateur;
    QString NomUtilisateur;
    TypeLoginCrypte LoginUtilisateur;  // trimmed and upper-cased before scrambling
    TypeMotDePasseCrypte MotDePasse;    // upper-cased before scrambling
    bool MDPModifiable = false;
    bool AdminPotentiel = false;
    QString Email;
    QString IdentifiantLDAP;
    bool Synchronise = false;
};
ORVO_RECORD(TypeUtilisateur, ORVO_CHAMP(Ident), ORVO_CHAMP(GenreUtilisateur), ORVO_CHAMP(NomUtilisateur),
            ORVO_CHAMP(LoginUtilisateur), ORVO_CHAMP(MotDePasse), ORVO_CHAMP(MDPModifiable),
            ORVO_CHAMP(AdminPotentiel), ORVO_CHAMP(Email), ORVO_CHAMP(IdentifiantLDAP), ORVO_CHAMP(Synchronise))

struct TypeGroupeUtilisateurs {
    quint32 Ident = 0;
    QString Nom;
    TypeGenreAutorisation Autorisations = GA_Admin;
    QByteArray Droits;
    bool DeconnexionAuto = false;
    quint32 DelaiDeconnexion = 0;  // idle seconds before an automatic disconnection
    bool Synchronise = false;
};
ORVO_RECORD(TypeGroupeUtilisateurs, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(Autorisations),
            ORVO_CHAMP(Droits), ORVO_CHAMP(DeconnexionAuto), ORVO_CHAMP(DelaiDeconnexion), ORVO_CHAMP(Synchronise))

struct TypeProfilServeur {
    quint32 Ident = 0;
    QString Nom;
    QString PortTcpEcoute;
    QString BaseAssociee;
    QString PosteHote;
    quint8 AdresseHote[16] = {};  // IPv4 socket address
    bool Charge = false;
    bool EnService = false;
    bool Iconifier = false;
    bool DemarrerEnService = false;
    TDateTime HeureActivation;
    bool Synchronise = false;
};
ORVO_RECORD(TypeProfilServeur, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(PortTcpEcoute),
            ORVO_CHAMP(BaseAssociee), ORVO_CHAMP(PosteHote), ORVO_CHAMP(AdresseHote), ORVO_CHAMP(Charge),
            ORVO_CHAMP(EnService), ORVO_CHAMP(Iconifier), ORVO_CHAMP(DemarrerEnService),
            ORVO_CHAMP(HeureActivation), ORVO_CHAMP(Synchronise))

struct TypeAffectationUtilisateur {
    quint32 Ident = 0;
    quint32 NumeroProfilServeur = 0;
    quint32 NumeroGroupeUtilisateurs = 0;
    quint32 NumeroUtilisateur = 0;
    bool Synchronise = false;
};
ORVO_RECORD(TypeAffectationUtilisateur, ORVO_CHAMP(Ident), ORVO_CHAMP(NumeroProfilServeur),
            ORVO_CHAMP(NumeroGroupeUtilisateurs), ORVO_CHAMP(NumeroUtilisateur), ORVO_CHAMP(Synchronise))
