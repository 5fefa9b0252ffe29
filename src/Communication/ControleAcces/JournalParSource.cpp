#include "Communication/ControleAcces/JournalParSource.h"

#include "Objets/Services/JournauxEvenements.h"
#include "Plateforme/Rtl/Format.h"

#include <limits>
#include <utility>

void TJournalParSource::Journaliser(quint32 source, const QString& genre, const QString& categorie,
                                    const QString& priorite, const QString& information, const QString& detail) {
    quint64 omises = 0;
    if (!Admettre(source, genre, omises)) return;
    Ref<IJournauxEvenements> journaux;
    if (!TryGetJournauxEvenements(journaux)) return;
    journaux->AjouterEvenement(categorie, priorite, information,
                               omises == 0 ? detail : Format(JournalParSource_RS_Omises_SD.Texte(), {detail, omises}),
                               1);
}

bool TJournalParSource::Admettre(quint32 source, const QString& genre, quint64& omises) {
    const qint64 maintenant = FHorloge.Monotone();
    TCle cle{source, genre};
    if (!FSuivis.contains(cle) && FSuivis.size() >= kSourcesMax) {
        if (maintenant >= FProchainElagage) Elaguer(maintenant);
        if (FSuivis.size() >= kSourcesMax) cle.first = kSourcesNombreuses;
    }
    const auto trouve = FSuivis.find(cle);
    if (trouve == FSuivis.end()) {
        // The shared entries (one per kind) go beyond the bound.
        FSuivis.insert(cle, {maintenant, 0});
        omises = 0;
        return true;
    }
    TSuivi& suivi = *trouve;
    if (maintenant - suivi.Debut < kPeriodeMs) {
        if (suivi.Omises < std::numeric_limits<quint64>::max()) ++suivi.Omises;
        return false;
    }
    omises = std::exchange(suivi.Omises, 0);
    suivi.Debut = maintenant;
    return true;
}

void TJournalParSource::Elaguer(qint64 maintenant) {
    QHash<QString, quint64> reportees;
    qint64 premiere = maintenant;
    for (auto it = FSuivis.begin(); it != FSuivis.end();) {
        if (it.key().first == kSourcesNombreuses) {
            ++it;
        } else if (maintenant - it->Debut >= kPeriodeMs) {
            if (it->Omises != 0) reportees[it.key().second] += it->Omises;
            it = FSuivis.erase(it);
        } else {
            premiere = qMin(premiere, it->Debut);
            ++it;
        }
    }
    // Counts not told yet go with the shared entry's next line.
    for (auto it = reportees.cbegin(); it != reportees.cend(); ++it) {
        const TCle cle{kSourcesNombreuses, it.key()};
        const auto partagee = FSuivis.find(cle);
        if (partagee != FSuivis.end())
            partagee->Omises += it.value();
        else
            FSuivis.insert(cle, {maintenant - kPeriodeMs, it.value()});
    }
    // Nothing more can go before the oldest minute left has passed.
    FProchainElagage = premiere + kPeriodeMs;
}
