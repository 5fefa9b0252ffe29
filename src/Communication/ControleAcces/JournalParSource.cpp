/*
 * Journaliser packs the event into a line and asks Admettre whether it goes out now, and Ecrire
 * adds it to the journals with any count folded into the detail. FSuivis holds one entry per
 * source and kind. FProchaineEcheance holds the earliest end of a running minute, so the tick
 * returns at once until one falls due.
 */
#include "Communication/ControleAcces/JournalParSource.h"

#include "Objets/Services/JournauxEvenements.h"
#include "Plateforme/Rtl/Format.h"

#include <limits>
#include <utility>

void TJournalParSource::Journaliser(quint32 source, const QString& genre, const QString& categorie,
                                    const QString& priorite, const QString& information, const QString& detail) {
    const TLigne ligne{categorie, priorite, information, detail};
    quint64 omises = 0;
    if (Admettre(source, genre, ligne, omises)) Ecrire(ligne, omises);
}

void TJournalParSource::Ecrire(const TLigne& ligne, quint64 omises) {
    Ref<IJournauxEvenements> journaux;
    // When the journals service cannot be had, the line is dropped and its count with it.
    if (!TryGetJournauxEvenements(journaux)) return;
    journaux->AjouterEvenement(
        ligne.Categorie, ligne.Priorite, ligne.Information,
        omises == 0 ? ligne.Detail : Format(JournalParSource_RS_Omises_SD.Texte(), {ligne.Detail, omises}), 1);
}

bool TJournalParSource::Admettre(quint32 source, const QString& genre, const TLigne& ligne, quint64& omises) {
    const qint64 maintenant = FHorloge.Monotone();
    TCle cle{source, genre};
    // Only an unfollowed source arriving with the table full gets here: passed minutes are closed
    // first, and if that frees no room it falls into the shared entry for its kind.
    if (!FSuivis.contains(cle) && FSuivis.size() >= kSourcesMax) {
        if (maintenant >= FProchaineEcheance) Echeances(maintenant);
        if (FSuivis.size() >= kSourcesMax) cle.first = kSourcesNombreuses;
    }
    const auto trouve = FSuivis.find(cle);
    if (trouve == FSuivis.end()) {
        // The shared entries (one per kind) go beyond the bound.
        FSuivis.insert(cle, {maintenant, 0, {}});
        // A new entry's minute can end before every minute already known, so the deadline only
        // moves earlier here.
        FProchaineEcheance = qMin(FProchaineEcheance, maintenant + kPeriodeMs);
        omises = 0;
        return true;
    }
    TSuivi& suivi = *trouve;
    if (maintenant - suivi.Debut < kPeriodeMs) {
        // The count stops at its maximum instead of wrapping. Example: a line written at 0 s and
        // three more by 30 s give Omises 3, and a line at 65 s goes out with that 3.
        if (suivi.Omises < std::numeric_limits<quint64>::max()) ++suivi.Omises;
        suivi.Derniere = ligne;
        return false;
    }
    omises = std::exchange(suivi.Omises, 0);
    suivi.Derniere = {};
    suivi.Debut = maintenant;
    return true;
}

void TJournalParSource::Echeances() {
    const qint64 maintenant = FHorloge.Monotone();
    if (maintenant >= FProchaineEcheance) Echeances(maintenant);
}

void TJournalParSource::Echeances(qint64 maintenant) {
    // It stays at the maximum when no entry is left, so the tick does nothing until Admettre
    // inserts again.
    qint64 premiere = std::numeric_limits<qint64>::max();
    for (auto it = FSuivis.begin(); it != FSuivis.end();) {
        if (maintenant - it->Debut < kPeriodeMs) {
            premiere = qMin(premiere, it->Debut + kPeriodeMs);
            ++it;
        } else if (it->Omises == 0) {
            it = FSuivis.erase(it);
        } else {
            // Its count is told now; what follows within the minute waits.
            Ecrire(std::exchange(it->Derniere, {}), std::exchange(it->Omises, 0));
            it->Debut = maintenant;
            premiere = qMin(premiere, maintenant + kPeriodeMs);
            ++it;
        }
    }
    // Nothing more falls due before the oldest minute left has passed.
    FProchaineEcheance = premiere;
}
