/*
 * Each check throws EExceptionCorpsMessage, with a message formatted from its resource string,
 * when a body fails it, and returns normally otherwise.
 */
#include "Communication/Messages/CorpsMessage.h"

#include "Objets/Calendrier/Calendrier.h"
#include "Plateforme/Rtl/Format.h"

namespace CorpsMessage {

// Both bounds are inclusive: with min 277 and max 300, sizes 277 and 300 pass while 276 and 301
// raise.
void VerifierTaille(const QString& corps, qint64 taille, qint64 min, qint64 max) {
    if (taille < min || taille > max)
        throw EExceptionCorpsMessage(Format(CorpsMessage_RS_TailleErronee_SDDD.Texte(), {corps, taille, min, max}));
}

void RefuserForme(const QString& corps, qint64 taille) {
    throw EExceptionCorpsMessage(Format(CorpsMessage_RS_FormeInconnue_SD.Texte(), {corps, taille}));
}

void VerifierCompte(const QString& corps, const QString& champ, qint64 annonce, qint64 suivent) {
    if (annonce != suivent)
        throw EExceptionCorpsMessage(
            Format(CorpsMessage_RS_CompteErrone_SSDD.Texte(), {corps, champ, annonce, suivent}));
}

void VerifierLongueur(const QString& corps, const QString& champ, qint64 longueur, qint64 capacite) {
    if (longueur > capacite)
        throw EExceptionCorpsMessage(
            Format(CorpsMessage_RS_ChaineErronee_SSDD.Texte(), {corps, champ, longueur, capacite}));
}

void VerifierDate(const QString& corps, const QString& champ, TDateTime date) {
    try {
        // JourDate is called only for the EConvertError it raises on a date it cannot convert, and
        // its result is unused. Any other exception passes through unchanged rather than as a
        // malformed body.
        JourDate(date);
    } catch (const EConvertError& e) {
        throw EExceptionCorpsMessage(
            Format(CorpsMessage_RS_ValeurErronee_SS.Texte(), {corps, champ + QStringLiteral(" : ") + e.Message()}));
    }
}

void VerifierTailleEcrite(const QString& corps, qint64 taille, qint64 max) {
    // Only the upper bound is checked, so a body too small for its order is not refused when
    // written.
    if (taille > max)
        throw EExceptionCorpsMessage(Format(CorpsMessage_RS_TropGrand_SDD.Texte(), {corps, taille, max}));
}

void RefuserValeur(const QString& corps, const Exception& erreur) {
    throw EExceptionCorpsMessage(Format(CorpsMessage_RS_ValeurErronee_SS.Texte(), {corps, erreur.Message()}));
}

}  // namespace CorpsMessage
