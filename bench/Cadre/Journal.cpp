// 100,000 events into the HTML journal, which keeps its file open and writes
// each event line as soon as it comes (one seek and one write: a crash loses
// nothing), beside a plain buffered append (std::FILE, flushed at the end)
// of the very same lines, prepared beforehand; and once beside an append of
// those lines one write(2) each, what the journal's promise costs at least.
// The journal's cases: events
// only (no roll-over: the maximum size is above what they write), with its
// default size of 1,000,000 bytes (a roll-over every few thousand events,
// each writing its backup whole), and both journals with syslog on (the
// machine's journal gets every event too; where no syslog daemon listens,
// the calls still cost their attempt).

#include "Journal.h"

#include "Lancement.h"
#include "RapportRatios.h"

#include "Cadre/Journaux/JournalEvenementsHTML.h"
#include "Cadre/Journaux/JournalEvenementsSysteme.h"
#include "Cadre/Journaux/PageJournal.h"
#include "Objets/Outils/HorlogeManuelle.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kEvenements = 100000;

struct TEvenement {
    QString Information;
    QString Detail;
};

// Texts like the relay's security events, some with characters to escape.
const std::vector<TEvenement>& Evenements() {
    static const std::vector<TEvenement> evenements = [] {
        std::vector<TEvenement> liste;
        liste.reserve(kEvenements);
        for (int i = 0; i < kEvenements; ++i)
            liste.push_back(
                {i % 2 ? QStringLiteral("Blacklistage") : QStringLiteral("Déblacklistage"),
                 QStringLiteral("Connexion Client (ceci concerne le poste \"PC-%1\" d'adresse IP 10.%2.%3.%4")
                     .arg(i % 977)
                     .arg(i / 65536)
                     .arg(i / 256 % 256)
                     .arg(i % 256)});
        return liste;
    }();
    return evenements;
}

// The lines the journal writes for the events, as the baseline appends them.
std::vector<QByteArray> Lignes(const THorlogeManuelle& debut) {
    std::vector<QByteArray> lignes;
    lignes.reserve(kEvenements);
    THorlogeManuelle horloge = debut;
    const QString pid = QString::number(QCoreApplication::applicationPid());
    for (const TEvenement& e : Evenements()) {
        const QDateTime maintenant = horloge.Maintenant();
        lignes.push_back(
            (LigneEvenementJournal(
                 {pid, QStringLiteral("Sécurité"), QStringLiteral("Informations"), e.Information, e.Detail,
                  maintenant.toString(QStringLiteral("dd/MM/yyyy")),
                  maintenant.toString(QStringLiteral("HH:mm:ss:")) + QString::number(maintenant.time().msec())}) +
             QStringLiteral("\r\n"))
                .toUtf8());
        horloge.Avancer(1);
    }
    return lignes;
}

enum class TVariante { SansBascule, TailleParDefaut, AvecSyslog };

// Writes the events into a fresh journal; answers the file's bytes when asked.
QByteArray Journaliser(TVariante variante, bool relire) {
    QTemporaryDir dossier;
    THorlogeManuelle horloge;
    const Ref<TJournalEvenementsHTML> journal =
        CreerRef<TJournalEvenementsHTML>(dossier.path(), QStringLiteral("Journal"), horloge);
    if (variante != TVariante::TailleParDefaut) journal->SetTailleMax(qint64(1) << 40);
    journal->SetNombreMaxSauvegardes(1000);
    journal->DeclarerCategorie(QStringLiteral("Sécurité"), QStringLiteral("Sécurité"), QString(), false, 1, 1);
    Ref<TJournalEvenementsSysteme> systeme;
    if (variante == TVariante::AvecSyslog) systeme = CreerRef<TJournalEvenementsSysteme>(QStringLiteral("bench_Cadre"));
    const QString categorie = QStringLiteral("Sécurité"), priorite = QStringLiteral("Informations");
    for (const TEvenement& e : Evenements()) {
        journal->AjouterEvenement(categorie, priorite, e.Information, e.Detail, 1);
        if (systeme) systeme->AjouterEvenement(categorie, priorite, e.Information, e.Detail, 1);
        horloge.Avancer(1);
    }
    if (!relire) return {};
    QFile fichier(journal->GetNomFichier());
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// The plain append of the same lines, buffered, or each line written as it
// comes, as the journal does.
bool Ajouter(const std::vector<QByteArray>& lignes, const QString& chemin, bool ligneParLigne) {
    const QByteArray nom = QFile::encodeName(chemin);
    if (ligneParLigne) {
        const int fichier = ::open(nom.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fichier < 0) return false;
        bool reussi = true;
        for (const QByteArray& ligne : lignes)
            reussi = ::write(fichier, ligne.constData(), size_t(ligne.size())) == ligne.size() && reussi;
        return ::close(fichier) == 0 && reussi;
    }
    std::FILE* fichier = std::fopen(nom.constData(), "ab");
    if (!fichier) return false;
    for (const QByteArray& ligne : lignes) std::fwrite(ligne.constData(), 1, size_t(ligne.size()), fichier);
    return std::fclose(fichier) == 0;
}

void MesurerJournal(benchmark::State& etat, TVariante variante) {
    Evenements();
    for (auto _ : etat) Journaliser(variante, false);
    etat.SetItemsProcessed(qint64(etat.iterations()) * kEvenements);
}

void MesurerReference(benchmark::State& etat, const std::vector<QByteArray>& lignes, bool ligneParLigne) {
    for (auto _ : etat) {
        QTemporaryDir dossier;
        benchmark::DoNotOptimize(Ajouter(lignes, dossier.filePath(QStringLiteral("Journal.log")), ligneParLigne));
    }
    etat.SetItemsProcessed(qint64(etat.iterations()) * kEvenements);
}

}  // namespace

std::string EnregistrerBancsJournal() {
    static const std::vector<QByteArray> lignes = Lignes(THorlogeManuelle());
    QByteArray attendu = PageJournal().toUtf8() + "\r\n";
    for (const QByteArray& ligne : lignes) attendu += ligne;
    if (Journaliser(TVariante::SansBascule, true) != attendu) return "the journal did not write the baseline's lines";
    const struct {
        const char* Nom;
        TVariante Variante;
        bool LigneParLigne;  // the baseline's kind of append
    } variantes[] = {{"html_journal_100k_events/no_rollover", TVariante::SansBascule, false},
                     {"html_journal_100k_events/rollover_1MB", TVariante::TailleParDefaut, false},
                     {"html_journal_100k_events/with_syslog", TVariante::AvecSyslog, false},
                     {"html_journal_100k_events/no_rollover_vs_write_per_line", TVariante::SansBascule, true}};
    for (const auto& v : variantes) {
        const TVariante variante = v.Variante;
        const bool ligneParLigne = v.LigneParLigne;
        EnregistrerCote(v.Nom, TRapportRatios::kProjet, [variante](benchmark::State& etat) {
            MesurerJournal(etat, variante);
        })->Unit(benchmark::kMillisecond);
        EnregistrerCote(v.Nom, TRapportRatios::kReference, [ligneParLigne](benchmark::State& etat) {
            MesurerReference(etat, lignes, ligneParLigne);
        })->Unit(benchmark::kMillisecond);
    }
    return {};
}
