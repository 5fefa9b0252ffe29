/*
 * Reads, writes and deletes registry values through RucheSysteme, recording each failure in
 * FWasError and a formatted FErrorMessage instead of returning a code. The public per-hive methods
 * all go through a few private helpers: LireValeur fetches the raw variant, then LireChaine,
 * LireEntier and LireMultiChaines check its type and size, while Ecrire and Detruire wrap the
 * hive's own calls. Each helper first clears the last error, so the error fields describe only the
 * latest single-hive operation. The both-hive methods chain two single-hive calls, the first one's
 * result becoming the second one's default.
 */
#include "Cadre/ValeursRegistre/HvRegistre.h"

#include "Plateforme/Registre/RuchesSysteme.h"
#include "Plateforme/Rtl/Format.h"

namespace HvRegistre {

namespace {

// A value of another type than the one asked for.
constexpr qint32 kDonneesInvalides = 13;
// A string longer than the reading buffer.
constexpr qint32 kPlusDeDonnees = 234;

// The system's text of the registry's error numbers.
QString TexteErreurSysteme(qint32 code) {
    // Only the six numbers listed have a text; any other number gives the unknown-error text.
    switch (code) {
        case CodesRegistre::Introuvable:
            return QStringLiteral("Le fichier spécifié est introuvable.");
        case CodesRegistre::AccesRefuse:
            return QStringLiteral("Accès refusé.");
        case kDonneesInvalides:
            return QStringLiteral("Les données ne sont pas valides.");
        case CodesRegistre::Occupe:
            return QStringLiteral("La ressource demandée est en cours d'utilisation.");
        case kPlusDeDonnees:
            return QStringLiteral("Plus de données sont disponibles.");
        case CodesRegistre::RucheCorrompue:
            return QStringLiteral("La base de données du Registre est endommagée.");
        default:
            return QStringLiteral("Erreur inconnue.");
    }
}

// An empty Path makes NomCle the whole key; otherwise the two are joined with a backslash, so
// "Logiciel" and "Options" give "Logiciel\Options".
QString Concatener(const QString& Path, const QString& NomCle) {
    return Path.isEmpty() ? NomCle : Path + u'\\' + NomCle;
}

}  // namespace

void TRegistre::Effacer() {
    FWasError = false;
    FErrorMessage.clear();
}

void TRegistre::Echec(const QString& message) {
    FWasError = true;
    FErrorMessage = message;
}

// Only a failure to open the key records an error here; a failure on the value itself only passes
// its number back in code, and the caller chooses the message.
bool TRegistre::LireValeur(TypeRuche ruche, const QString& Path, const QString& NomCle, TValeurRegistre& valeur,
                           qint32& code) {
    const TResultatRegistre resultat = RucheSysteme(ruche).Lire(Path, NomCle, valeur);
    code = resultat.Code;
    if (resultat.Echec == TResultatRegistre::TEtape::Cle)
        Echec(Format(HvRegistre_RS_EchecOuverture_SD.Texte(), {Path, resultat.Code}));
    return resultat.Ok();
}

QString TRegistre::LireChaine(TypeRuche ruche, const QString& Path, const QString& NomCle, const QString& Valeur) {
    Effacer();
    TValeurRegistre valeur;
    qint32 code = 0;
    // A key that could not be opened already has its message, so the default comes back at once;
    // value failures go on with their number in code so the string message below is written.
    if (!LireValeur(ruche, Path, NomCle, valeur, code) && FWasError) return Valeur;
    const QString* texte = std::get_if<QString>(&valeur);
    // A value of another type counts as invalid data, with number 13.
    if (code == 0 && !texte) code = kDonneesInvalides;
    // The reading buffer holds 127 characters and the terminator.
    if (code == 0 && texte->size() * 2 > kOctetsLusMax) code = kPlusDeDonnees;
    // For example 127 characters are 254 bytes and pass the size check, while 128 are 256 bytes
    // and fail with number 234; either failure returns the caller's default with the path, key and
    // number in the message.
    if (code != 0) {
        Echec(Format(HvRegistre_RS_LectureChaine_SSD.Texte(), {Path, NomCle, code}));
        return Valeur;
    }
    // The text ends at its first NUL character.
    const qsizetype nul = texte->indexOf(QChar(0));
    // Without a NUL the whole text is returned; "ab\0cd" gives "ab".
    return nul < 0 ? *texte : texte->left(nul);
}

// Reads from FPath only, never from a path given by the caller.
qint32 TRegistre::LireEntier(TypeRuche ruche, const QString& NomCle, qint32 Valeur) {
    Effacer();
    TValeurRegistre valeur;
    qint32 code = 0;
    if (!LireValeur(ruche, FPath, NomCle, valeur, code) && FWasError) return Valeur;
    const quint32* nombre = std::get_if<quint32>(&valeur);
    // Any value failure, or a value that is not a number, gets one message naming the key and
    // path, without the error number.
    if (code != 0 || !nombre) {
        Echec(Format(QStringLiteral("Key \"%s\" not found in path \"%s\""), {NomCle, FPath}));
        return Valeur;
    }
    // The unsigned value is converted to signed, so 4294967295 reads as -1.
    return qint32(*nombre);
}

// Unlike the string read there is no size limit, and the message adds the system text of the
// number.
void TRegistre::LireMultiChaines(TypeRuche ruche, const QString& NomCle, QStringList& Valeur) {
    Effacer();
    TValeurRegistre valeur;
    qint32 code = 0;
    if (!LireValeur(ruche, FPath, NomCle, valeur, code) && FWasError) return;
    const QStringList* liste = std::get_if<QStringList>(&valeur);
    if (code == 0 && !liste) code = kDonneesInvalides;
    if (code != 0) {
        Echec(Format(HvRegistre_RS_LectureMultiChaines_SSDS.Texte(), {FPath, NomCle, code, TexteErreurSysteme(code)}));
        return;
    }
    // The value's pieces are its items cut at NUL characters; empty ones are dropped.
    Valeur.clear();
    // Clearing happens only after every check, so a failed read leaves the caller's list as it
    // was; items "a\0b" and "" give "a" and "b".
    for (const QString& element : *liste)
        for (const QString& piece : element.split(QChar(0), Qt::SkipEmptyParts)) Valeur << piece;
}

// Only strings are checked for length before writing: 256 characters pass, 257 fail with the
// value-write message and the registry is not touched.
void TRegistre::Ecrire(TypeRuche ruche, const QString& Path, const QString& NomCle, const TValeurRegistre& Valeur) {
    Effacer();
    const auto* texte = std::get_if<QString>(&Valeur);
    if (texte && texte->size() > kCaracteresEcritsMax) {
        Echec(Format(QStringLiteral("RegSetValueEx failed for path \"%s\" key \"%s\""), {Path, NomCle}));
        return;
    }
    const TResultatRegistre resultat = RucheSysteme(ruche).Ecrire(Path, NomCle, Valeur);
    // A key that cannot be opened or created and a value that cannot be set get different
    // messages; other outcomes record nothing.
    if (resultat.Echec == TResultatRegistre::TEtape::Cle)
        Echec(Format(HvRegistre_RS_EchecCreation_SD.Texte(), {Path, resultat.Code}));
    else if (resultat.Echec == TResultatRegistre::TEtape::Valeur)
        Echec(Format(QStringLiteral("RegSetValueEx failed for path \"%s\" key \"%s\""), {Path, NomCle}));
}

// Deletes the joined key Path\NomCle; any failure is reported with the opening message and the
// hive's number.
void TRegistre::Detruire(TypeRuche ruche, const QString& Path, const QString& NomCle) {
    Effacer();
    const TResultatRegistre resultat = RucheSysteme(ruche).Detruire(Concatener(Path, NomCle));
    if (!resultat.Ok()) Echec(Format(HvRegistre_RS_EchecOuverture_SD.Texte(), {Path, resultat.Code}));
}

// ---- one hive

QString TRegistre::LireMachineClef(const QString& Path, const QString& NomCle, TypeRegistreAlternatif) {
    // The default is empty, so a missing value and an empty one look alike unless FWasError is
    // checked.
    return LireChaine(TypeRuche::Machine, Path, NomCle, QString());
}
QString TRegistre::LireUserClef(const QString& Path, const QString& NomCle, TypeRegistreAlternatif) {
    return LireChaine(TypeRuche::Utilisateur, Path, NomCle, QString());
}
QString TRegistre::LireMachineClefStr(const QString& NomCle, const QString& Valeur, TypeRegistreAlternatif) {
    return LireChaine(TypeRuche::Machine, FPath, NomCle, Valeur);
}
QString TRegistre::LireUserClefStr(const QString& NomCle, const QString& Valeur, TypeRegistreAlternatif) {
    return LireChaine(TypeRuche::Utilisateur, FPath, NomCle, Valeur);
}
qint32 TRegistre::LireMachineClefInt(const QString& NomCle, qint32 Valeur, TypeRegistreAlternatif) {
    return LireEntier(TypeRuche::Machine, NomCle, Valeur);
}
qint32 TRegistre::LireUserClefInt(const QString& NomCle, qint32 Valeur, TypeRegistreAlternatif) {
    return LireEntier(TypeRuche::Utilisateur, NomCle, Valeur);
}
// Returns the list it was given, so calls can nest as the both-hive reads do.
QStringList& TRegistre::LireMachineClefMultiStr(const QString& NomCle, QStringList& Valeur, TypeRegistreAlternatif) {
    LireMultiChaines(TypeRuche::Machine, NomCle, Valeur);
    return Valeur;
}
QStringList& TRegistre::LireUserClefMultiStr(const QString& NomCle, QStringList& Valeur, TypeRegistreAlternatif) {
    LireMultiChaines(TypeRuche::Utilisateur, NomCle, Valeur);
    return Valeur;
}

void TRegistre::EcrireMachineClef(const QString& Path, const QString& NomCle, const QString& Valeur,
                                  TypeRegistreAlternatif) {
    Ecrire(TypeRuche::Machine, Path, NomCle, Valeur);
}
void TRegistre::EcrireUserClef(const QString& Path, const QString& NomCle, const QString& Valeur,
                               TypeRegistreAlternatif) {
    Ecrire(TypeRuche::Utilisateur, Path, NomCle, Valeur);
}
void TRegistre::EcrireMachineClefStr(const QString& NomCle, const QString& Valeur, TypeRegistreAlternatif) {
    Ecrire(TypeRuche::Machine, FPath, NomCle, Valeur);
}
void TRegistre::EcrireUserClefStr(const QString& NomCle, const QString& Valeur, TypeRegistreAlternatif) {
    Ecrire(TypeRuche::Utilisateur, FPath, NomCle, Valeur);
}
void TRegistre::EcrireMachineClefInt(const QString& NomCle, qint32 Valeur, TypeRegistreAlternatif) {
    // The signed value is stored as its unsigned bit pattern, so -1 is written as 4294967295 and
    // reads back as -1.
    Ecrire(TypeRuche::Machine, FPath, NomCle, quint32(Valeur));
}
void TRegistre::EcrireUserClefInt(const QString& NomCle, qint32 Valeur, TypeRegistreAlternatif) {
    Ecrire(TypeRuche::Utilisateur, FPath, NomCle, quint32(Valeur));
}
void TRegistre::EcrireMachineClefMultiStr(const QString& NomCle, const QStringList& Valeur, TypeRegistreAlternatif) {
    Ecrire(TypeRuche::Machine, FPath, NomCle, Valeur);
}
void TRegistre::EcrireUserClefMultiStr(const QString& NomCle, const QStringList& Valeur, TypeRegistreAlternatif) {
    Ecrire(TypeRuche::Utilisateur, FPath, NomCle, Valeur);
}

void TRegistre::DetruireMachineClef(const QString& NomCle, TypeRegistreAlternatif) {
    Detruire(TypeRuche::Machine, FPath, NomCle);
}
void TRegistre::DetruireUserClef(const QString& NomCle, TypeRegistreAlternatif) {
    Detruire(TypeRuche::Utilisateur, FPath, NomCle);
}
void TRegistre::DetruireMachineClef(const QString& Path, const QString& NomCle, TypeRegistreAlternatif) {
    Detruire(TypeRuche::Machine, Path, NomCle);
}
void TRegistre::DetruireUserClef(const QString& Path, const QString& NomCle, TypeRegistreAlternatif) {
    Detruire(TypeRuche::Utilisateur, Path, NomCle);
}

// ---- both hives

QString TRegistre::LireClefsStr(const QString& NomCle, const QString& Valeur, TypeOrdreLectureClefs Ordre,
                                TypeRegistreAlternatif) {
    // The inner call runs first: with OLC_MachineUser the machine's value, or Valeur, becomes the
    // default of the user's read, so the user's value is kept when it can be read.
    switch (Ordre) {
        case OLC_MachineUser:
            return LireUserClefStr(NomCle, LireMachineClefStr(NomCle, Valeur));
        case OLC_UserMachine:
            return LireMachineClefStr(NomCle, LireUserClefStr(NomCle, Valeur));
    }
    // An Ordre outside the two names returns Valeur without reading.
    return Valeur;
}

qint32 TRegistre::LireClefsInt(const QString& NomCle, qint32 Valeur, TypeOrdreLectureClefs Ordre,
                               TypeRegistreAlternatif) {
    switch (Ordre) {
        case OLC_MachineUser:
            return LireUserClefInt(NomCle, LireMachineClefInt(NomCle, Valeur));
        case OLC_UserMachine:
            return LireMachineClefInt(NomCle, LireUserClefInt(NomCle, Valeur));
    }
    return Valeur;
}

QStringList& TRegistre::LireClefsMultiStr(const QString& NomCle, QStringList& Valeur, TypeOrdreLectureClefs Ordre,
                                          TypeRegistreAlternatif) {
    // Both reads fill the same list; the second clears and refills it only when it succeeds, so a
    // failed second read keeps the first one's items.
    switch (Ordre) {
        case OLC_MachineUser:
            return LireUserClefMultiStr(NomCle, LireMachineClefMultiStr(NomCle, Valeur));
        case OLC_UserMachine:
            return LireMachineClefMultiStr(NomCle, LireUserClefMultiStr(NomCle, Valeur));
    }
    return Valeur;
}

// Afterwards FWasError and FErrorMessage describe the machine-hive write alone, since each write
// clears them first.
void TRegistre::EcrireClefsStr(const QString& NomCle, const QString& Valeur, TypeRegistreAlternatif) {
    EcrireUserClefStr(NomCle, Valeur);
    EcrireMachineClefStr(NomCle, Valeur);
}
void TRegistre::EcrireClefsInt(const QString& NomCle, qint32 Valeur, TypeRegistreAlternatif) {
    EcrireUserClefInt(NomCle, Valeur);
    EcrireMachineClefInt(NomCle, Valeur);
}
void TRegistre::EcrireClefsMultiStr(const QString& NomCle, const QStringList& Valeur, TypeRegistreAlternatif) {
    EcrireUserClefMultiStr(NomCle, Valeur);
    EcrireMachineClefMultiStr(NomCle, Valeur);
}
// As with the writes, the error fields afterwards reflect only the machine-hive deletion.
void TRegistre::DetruireClefs(const QString& NomCle, TypeRegistreAlternatif) {
    DetruireUserClef(NomCle);
    DetruireMachineClef(NomCle);
}

}  // namespace HvRegistre
