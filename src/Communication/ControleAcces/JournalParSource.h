#pragma once
// Journal lines that an outside party can cause without being scored,
// bounded per source so that nobody can push the retained journal out: of
// each kind of line, one per source (an address) and minute is written; the
// others of that minute are only counted, and the count goes with that
// source's next line of that kind. A source that falls silent after a burst
// would never have its count told: once its minute has passed, Echeances
// (the owner's periodic tick) writes one line with the count, and the last
// left-out event's detail.
//
// Made-up sources cannot grow it: past kSourcesMax sources followed at once,
// the minutes passed are closed the same way (sources with nothing left out
// are forgotten), and new sources share one entry per kind, which writes one
// line a minute for them all.
//
// Main thread only.

#include "Objets/Outils/Horloge.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QHash>
#include <QString>

#include <utility>

ORVO_CHAINE_RESSOURCE(JournalParSource, Omises_SD, u"%s (et %d semblables non journalisées depuis la précédente)")

class TJournalParSource {
public:
    static constexpr qint64 kPeriodeMs = 60000;
    static constexpr qsizetype kSourcesMax = 256;
    // The source that new sources share once kSourcesMax are followed.
    static constexpr quint32 kSourcesNombreuses = 0;

    // The clock is borrowed: it outlives the object.
    explicit TJournalParSource(const IHorloge& horloge) : FHorloge(horloge) {}

    // Adds the event to the program's journals unless a line of that kind
    // from that source (an IPv4 address, host order) was written less than a
    // minute ago; the line written says how many were not since the one
    // before.
    void Journaliser(quint32 source, const QString& genre, const QString& categorie, const QString& priorite,
                     const QString& information, const QString& detail);
    // Closes the minutes passed: writes the count of those with lines left
    // out (which then start a new minute) and forgets the others. For the
    // owner's periodic tick; at most one line per entry followed.
    void Echeances();
    // Sources followed (the shared entries included).
    qsizetype NombreSuivis() const { return FSuivis.size(); }

private:
    // A line of the journals.
    struct TLigne {
        QString Categorie;
        QString Priorite;
        QString Information;
        QString Detail;
    };
    struct TSuivi {
        qint64 Debut = 0;  // of the minute, on the monotonic clock
        quint64 Omises = 0;
        TLigne Derniere;  // the last left out, told with their count
    };
    using TCle = std::pair<quint32, QString>;
    // Whether that line from that source is written now; when it is,
    // `omises` is how many were not since the one before.
    bool Admettre(quint32 source, const QString& genre, const TLigne& ligne, quint64& omises);
    void Echeances(qint64 maintenant);
    static void Ecrire(const TLigne& ligne, quint64 omises);

    const IHorloge& FHorloge;
    QHash<TCle, TSuivi> FSuivis;
    qint64 FProchaineEcheance = 0;
};
