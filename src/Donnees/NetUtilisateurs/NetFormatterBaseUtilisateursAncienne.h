#pragma once
// The old user-base format, read only: no header, the four tables one after
// the other (profiles, users, groups, assignments), each as its record
// version, its record count and its ident counter, then that many
// fixed-size records laid out by the version, then an end marker. The
// records are created in the record tables of the base being read
// (IBaseNetUtilisateurs); over another formatter, or for a base without
// them, they are read and checked only. Every failure raises.

#include "Donnees/NetFormat/NetFormatter.h"
#include "Donnees/NetUtilisateurs/BaseNetUtilisateurs.h"

ORVO_CHAINE_RESSOURCE(NetBaseUtilisateursAncienne, VersionProfilInconnue, u"Version ProfilServeur inconnue")
ORVO_CHAINE_RESSOURCE(NetBaseUtilisateursAncienne, LectureProfils,
                      u"Un problème est survenu lors de la lecture des profils serveur !")
ORVO_CHAINE_RESSOURCE(NetBaseUtilisateursAncienne, VersionUtilisateursInconnue, u"Version Utilisateurs inconnue")
ORVO_CHAINE_RESSOURCE(NetBaseUtilisateursAncienne, LectureUtilisateurs,
                      u"Un problème est survenu lors de la lecture des utilisateurs !")
ORVO_CHAINE_RESSOURCE(NetBaseUtilisateursAncienne, VersionGroupesInconnue, u"Version groupe utilisateurs inconnue")
ORVO_CHAINE_RESSOURCE(NetBaseUtilisateursAncienne, LectureGroupes, u"Problème de lecture des groupes utilisateurs")
ORVO_CHAINE_RESSOURCE(NetBaseUtilisateursAncienne, LectureAffectations,
                      u"Problème de lecture de l'affectation utilisateur")

class TNetFormatterBaseUtilisateursAncienne : public TNetFormatter {
    ORVO_CLASSE(TNetFormatterBaseUtilisateursAncienne, TNetFormatter)

public:
    static constexpr qint32 kNombreTables = 4;

    using TNetFormatter::TNetFormatter;

    // The class object of the format: it takes every stream not signed 341.
    static const TClasseNetFormatter& ClasseFormat();

    // Reads nothing: the tables start at the position. A base filled from a
    // received stream is told it read version 1.0.0.0.
    void LireEnteteFichier(Ref<IResultat>& resultat) override;
    bool DonneeSuivante() override { return FTablesLues < kNombreTables; }
    // Reads the next table; the datum is the base's net table of that kind
    // (null when the base has none).
    void LireNetDonnee(TCustomNetDonnee*& donnee, Ref<IResultat>& resultat) override;
    // Version 1.0.0.0 without application name, format version 5, read
    // from nothing.
    qint32 LireVersion(TypeVersion& version, quint8& versionFormat) override;

private:
    struct TypeEnteteTable {
        quint32 Version = 0;
        qint32 Nombre = 0;
        quint32 Compteur = 0;
    };

    TypeEnteteTable LireEnteteTable();
    // The count checked against the bytes left for records of that size.
    void VerifierNombre(const TypeEnteteTable& entete, qint32 tailleEnregistrement);
    template <class R>
    R LireEnregistrementAncien();
    void LireFin(quint32 attendue, const QString& message);

    void LireProfils(TBaseXiUtilisateurs* base, IConvertisseurEnregistrementsUtilisateurs* convertisseur);
    void LireUtilisateurs(TBaseXiUtilisateurs* base);
    void LireGroupes(TBaseXiUtilisateurs* base, IConvertisseurEnregistrementsUtilisateurs* convertisseur);
    void LireAffectations(TBaseXiUtilisateurs* base);

    qint32 FTablesLues = 0;
    quint32 FVersionProfils = 0;
    TypeVersion FVersionEntete;  // the base's current version at the header
};
