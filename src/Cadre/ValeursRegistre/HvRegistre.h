#pragma once
// String, integer and multi-string values of the registry's two hives
// (Plateforme/Registre). Nothing raises: each operation first clears the
// last error, and a failure sets FWasError and the text of FErrorMessage.
// The registry here has one view: the 32-bit and 64-bit views that callers
// may name are the same keys. Reading opens keys read-only.
//
// The object model and the network layer have registry classes of the same
// name: this one lives in the namespace of its unit.

#include "Plateforme/Registre/Ruche.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QString>
#include <QStringList>

ORVO_CHAINE_RESSOURCE(HvRegistre, EchecOuverture_SD, u"Échec à l'ouverture de la clé de registre \"%s\". Erreur #%d")
ORVO_CHAINE_RESSOURCE(HvRegistre, LectureChaine_SSD,
                      u"Impossible de lire la valeur chaîne de la clé \"%s\\%s\". Erreur #%d")
ORVO_CHAINE_RESSOURCE(HvRegistre, LectureMultiChaines_SSDS,
                      u"Erreur en lisant la valeur (multi-chaînes) de la clé \"%s/%s\". Erreur #%d : %s")
ORVO_CHAINE_RESSOURCE(HvRegistre, EchecCreation_SD, u"Échec de création de la clé de registre \"%s\". Erreur #%d")

enum TypeRegistreAlternatif { RA_Defaut, RA_Registre32, RA_Registre64 };
enum TypeOrdreLectureClefs { OLC_MachineUser, OLC_UserMachine };

namespace HvRegistre {

class TRegistre {
public:
    // A string value read holds at most this many bytes (two per character).
    static constexpr qsizetype kOctetsLusMax = 255;
    // A string value written holds at most this many characters.
    static constexpr qsizetype kCaracteresEcritsMax = 256;

    QString FPath;  // the key of the operations that name none
    bool FWasError = false;
    QString FErrorMessage;

    // ---- one hive; Machine is the machine's, User the current user's
    QString LireMachineClef(const QString& Path, const QString& NomCle, TypeRegistreAlternatif aAlternate = RA_Defaut);
    QString LireUserClef(const QString& Path, const QString& NomCle, TypeRegistreAlternatif aAlternate = RA_Defaut);
    QString LireMachineClefStr(const QString& NomCle, const QString& Valeur,
                               TypeRegistreAlternatif aAlternate = RA_Defaut);
    QString LireUserClefStr(const QString& NomCle, const QString& Valeur,
                            TypeRegistreAlternatif aAlternate = RA_Defaut);
    qint32 LireMachineClefInt(const QString& NomCle, qint32 Valeur, TypeRegistreAlternatif aAlternate = RA_Defaut);
    qint32 LireUserClefInt(const QString& NomCle, qint32 Valeur, TypeRegistreAlternatif aAlternate = RA_Defaut);
    // On success the list is cleared and receives the non-empty items; on
    // failure it is untouched.
    QStringList& LireMachineClefMultiStr(const QString& NomCle, QStringList& Valeur,
                                         TypeRegistreAlternatif aAlternate = RA_Defaut);
    QStringList& LireUserClefMultiStr(const QString& NomCle, QStringList& Valeur,
                                      TypeRegistreAlternatif aAlternate = RA_Defaut);

    void EcrireMachineClef(const QString& Path, const QString& NomCle, const QString& Valeur,
                           TypeRegistreAlternatif aAlternate = RA_Defaut);
    void EcrireUserClef(const QString& Path, const QString& NomCle, const QString& Valeur,
                        TypeRegistreAlternatif aAlternate = RA_Defaut);
    void EcrireMachineClefStr(const QString& NomCle, const QString& Valeur,
                              TypeRegistreAlternatif aAlternate = RA_Defaut);
    void EcrireUserClefStr(const QString& NomCle, const QString& Valeur, TypeRegistreAlternatif aAlternate = RA_Defaut);
    void EcrireMachineClefInt(const QString& NomCle, qint32 Valeur, TypeRegistreAlternatif aAlternate = RA_Defaut);
    void EcrireUserClefInt(const QString& NomCle, qint32 Valeur, TypeRegistreAlternatif aAlternate = RA_Defaut);
    void EcrireMachineClefMultiStr(const QString& NomCle, const QStringList& Valeur,
                                   TypeRegistreAlternatif aAlternate = RA_Defaut);
    void EcrireUserClefMultiStr(const QString& NomCle, const QStringList& Valeur,
                                TypeRegistreAlternatif aAlternate = RA_Defaut);

    // Deletes the sub-key NomCle of FPath (or of Path), with everything under it.
    void DetruireMachineClef(const QString& NomCle, TypeRegistreAlternatif aAlternate = RA_Defaut);
    void DetruireUserClef(const QString& NomCle, TypeRegistreAlternatif aAlternate = RA_Defaut);
    void DetruireMachineClef(const QString& Path, const QString& NomCle, TypeRegistreAlternatif aAlternate);
    void DetruireUserClef(const QString& Path, const QString& NomCle, TypeRegistreAlternatif aAlternate);

    // ---- both hives. OLC_MachineUser: the user's value wins over the
    // machine's; OLC_UserMachine: the machine's wins. Writing and deleting
    // do the user's hive, then the machine's.
    QString LireClefsStr(const QString& NomCle, const QString& Valeur, TypeOrdreLectureClefs Ordre,
                         TypeRegistreAlternatif aAlternate = RA_Defaut);
    qint32 LireClefsInt(const QString& NomCle, qint32 Valeur, TypeOrdreLectureClefs Ordre,
                        TypeRegistreAlternatif aAlternate = RA_Defaut);
    QStringList& LireClefsMultiStr(const QString& NomCle, QStringList& Valeur, TypeOrdreLectureClefs Ordre,
                                   TypeRegistreAlternatif aAlternate = RA_Defaut);
    void EcrireClefsStr(const QString& NomCle, const QString& Valeur, TypeRegistreAlternatif aAlternate = RA_Defaut);
    void EcrireClefsInt(const QString& NomCle, qint32 Valeur, TypeRegistreAlternatif aAlternate = RA_Defaut);
    void EcrireClefsMultiStr(const QString& NomCle, const QStringList& Valeur,
                             TypeRegistreAlternatif aAlternate = RA_Defaut);
    void DetruireClefs(const QString& NomCle, TypeRegistreAlternatif aAlternate = RA_Defaut);

private:
    void Effacer();
    void Echec(const QString& message);
    // The value when it could be read; the failure's error number otherwise.
    bool LireValeur(TypeRuche ruche, const QString& Path, const QString& NomCle, TValeurRegistre& valeur, qint32& code);
    QString LireChaine(TypeRuche ruche, const QString& Path, const QString& NomCle, const QString& Valeur);
    qint32 LireEntier(TypeRuche ruche, const QString& NomCle, qint32 Valeur);
    void LireMultiChaines(TypeRuche ruche, const QString& NomCle, QStringList& Valeur);
    void Ecrire(TypeRuche ruche, const QString& Path, const QString& NomCle, const TValeurRegistre& Valeur);
    void Detruire(TypeRuche ruche, const QString& Path, const QString& NomCle);
};

}  // namespace HvRegistre
