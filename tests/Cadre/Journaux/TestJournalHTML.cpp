#include "Cadre/Journaux/JournalEvenementsHTML.h"
#include "Cadre/Journaux/PageJournal.h"
#include "Cadre/Journaux/SauvegardesJournal.h"

#include "Donnees/NetFichiers/FichierReseau.h"

#include "Objets/Outils/HorlogeManuelle.h"

#include "Cadre/FichiersEssai.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList Lignes(const QString& chemin) {
    // The byte-order mark is kept, as part of the page.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QStringList lignes = QString(utf8.decode(LireFichier(chemin))).split(QStringLiteral("\r\n"));
    if (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
    return lignes;
}

QString Pid() { return QString::number(QCoreApplication::applicationPid()); }

QString Ligne(const char* categorie, const char* priorite, const char* information, const char* detail,
              const char* heure = "10:00:00:0") {
    return LigneEvenementJournal({Pid(), QString::fromUtf8(categorie), QString::fromUtf8(priorite),
                                  QString::fromUtf8(information), QString::fromUtf8(detail),
                                  QStringLiteral("25/04/2012"), QString::fromUtf8(heure)});
}

class JournalHTML : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FTemp.isValid());
        Dossier = FTemp.filePath(QStringLiteral("JournalEvenements"));
        Journal = CreerRef<TJournalEvenementsHTML>(Dossier, QStringLiteral("Journal"), Horloge);
        Journal->DeclarerCategorie(QStringLiteral("Sécurité"), QStringLiteral("Sécurité"), QStringLiteral("d"), false,
                                   3, 1);
    }
    void TearDown() override { TFichierReseau::SetPointEcriture({}); }
    QString Fichier() const { return Dossier + QStringLiteral("/Journal.log"); }

    QTemporaryDir FTemp;
    THorlogeManuelle Horloge;
    QString Dossier;
    Ref<TJournalEvenementsHTML> Journal;
};

TEST_F(JournalHTML, PagePuisUneLigneParEvenement) {
    EXPECT_FALSE(QFileInfo::exists(Fichier()));  // nothing before the first event
    EXPECT_EQ(Journal->GetFlux(), nullptr);
    Journal->AjouterEvenement(QStringLiteral("Sécurité"), QStringLiteral("Informations"),
                              QStringLiteral("Blacklistage"), QStringLiteral("l1\r\nl2 \\ \"q\" 'a'"), 1);
    Horloge.Avancer(1005);
    Journal->AjouterEvenement(QStringLiteral("Sécurité"), QStringLiteral("Anomalie"), QStringLiteral("x"), QString(),
                              0);
    EXPECT_TRUE(LireFichier(Fichier()).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(Lignes(Fichier()),
              (QStringList{PageJournal(), Ligne("Sécurité", "Informations", "Blacklistage", "l1\r\nl2 \\ \"q\" 'a'"),
                           Ligne("Sécurité", "Anomalie", "x", "", "10:00:01:5")}));
    EXPECT_NE(Journal->GetFlux(), nullptr);
    EXPECT_EQ(Journal->GetNomFichier(), Fichier());
}

TEST_F(JournalHTML, NiveauxEtCategories) {
    const struct {
        const char* Categorie;
        quint32 Niveau;
        bool Ecrit;
    } cas[] = {
        {"Sécurité", 1, true}, {"Sécurité", 2, false}, {"Sécurité", 0, true}, {"Base", 1, false},  // never declared
        {"Interne", 9, true},  // the internal category is never filtered
    };
    qint32 attendues = 1;
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.Categorie) + " " + std::to_string(c.Niveau));
        Journal->AjouterEvenement(QString::fromUtf8(c.Categorie), QStringLiteral("Informations"), QStringLiteral("i"),
                                  QStringLiteral("d"), c.Niveau);
        if (c.Ecrit) ++attendues;
        EXPECT_EQ(Lignes(Fichier()).size(), attendues);
    }
    Journal->SetNiveauActivation(QStringLiteral("Sécurité"), 5);  // no check against the maximum
    Journal->SetNiveauActivation(QStringLiteral("Base"), 5);      // ignored
    Journal->AjouterEvenement(QStringLiteral("Sécurité"), QStringLiteral("Informations"), QStringLiteral("i"),
                              QStringLiteral("d"), 5);
    Journal->AjouterEvenement(QStringLiteral("Base"), QStringLiteral("Informations"), QStringLiteral("i"),
                              QStringLiteral("d"), 0);
    EXPECT_EQ(Lignes(Fichier()).size(), attendues + 1);
}

TEST_F(JournalHTML, BasculeAuDelaDeLaTailleMaximale) {
    // A journal of 1,000,001 bytes and 11 backups. Their names tell their
    // age; their file times and their order as texts say otherwise.
    QDir().mkpath(Dossier);
    const QByteArray ancien =
        PageJournal().toUtf8() + "\r\n" + QByteArray(1000001 - PageJournal().toUtf8().size() - 2, 'x');
    ASSERT_EQ(ancien.size(), 1000001);
    EcrireFichier(Fichier(), ancien);
    QStringList sauvegardes;
    for (int i = 0; i < 11; ++i) {
        const QDateTime moment = QDateTime(QDate(2011, 12, 31), QTime(23, 59, 59, 999)).addDays(i * 40);
        // Made newest first, one of them in lower case.
        sauvegardes.prepend(NomSauvegardeJournal(i == 5 ? QStringLiteral("backup") : QStringLiteral("Backup"), moment,
                                                 1, QStringLiteral(".log")));
        EcrireFichier(Dossier + u'/' + sauvegardes.first(), "vieux");
        QFile vieux(Dossier + u'/' + sauvegardes.first());
        ASSERT_TRUE(vieux.open(QIODevice::ReadWrite));
        vieux.setFileTime(QDateTime(QDate(2012, 1, 1), QTime(0, 10 - i)), QFileDevice::FileModificationTime);
    }
    ASSERT_EQ(sauvegardes.last(), QStringLiteral("Backup_31_12_11__23_59_59_999.log"));
    Horloge.Avancer(3723004);  // 11:02:03.004
    Journal->AjouterEvenement(QStringLiteral("Sécurité"), QStringLiteral("Informations"), QStringLiteral("après"),
                              QString(), 1);

    const QString nom = QStringLiteral("Backup_25_04_12__11_02_03_004.log");
    EXPECT_EQ(LireFichier(Dossier + u'/' + nom), ancien);
    EXPECT_EQ(Lignes(Fichier()),
              (QStringList{PageJournal(),
                           Ligne("Interne", "Informations", "Taille maximale atteinte",
                                 "Sauvegarde dans le fichier : Backup_25_04_12__11_02_03_004.log", "11:02:03:4"),
                           Ligne("Sécurité", "Informations", "après", "", "11:02:03:4")}));
    // The new backup is added and the oldest one goes: 11 remain.
    QStringList restantes = QDir(Dossier).entryList({QStringLiteral("*ackup*")}, QDir::Files, QDir::Name);
    sauvegardes.removeLast();
    sauvegardes << nom;
    sauvegardes.sort();
    restantes.sort();
    EXPECT_EQ(restantes, sauvegardes);

    // At exactly the maximum size, no roll-over.
    EcrireFichier(Fichier(), QByteArray(1000000, 'y'));
    Journal = CreerRef<TJournalEvenementsHTML>(Dossier, QStringLiteral("Journal"), Horloge);
    Journal->AjouterEvenement(QStringLiteral("Interne"), QStringLiteral("Informations"), QStringLiteral("i"), QString(),
                              1);
    EXPECT_TRUE(LireFichier(Fichier()).startsWith(QByteArray(1000000, 'y')));
}

TEST_F(JournalHTML, BasculesDansLaMemeSecondeGardentLesPlusRecentes) {
    // Every event rolls over (the page alone is past the maximum); two
    // backups are kept. A name not made by the journal goes first.
    QDir().mkpath(Dossier);
    EcrireFichier(Dossier + QStringLiteral("/Backup_notes.log"), "autre");
    Journal->SetTailleMax(1000);
    Journal->SetNombreMaxSauvegardes(2);
    const struct {
        qint64 Avance;  // ms since the previous event
        const char* Sauvegarde;
    } cas[] = {
        {0, "Backup_25_04_12__10_00_00_000.log"},  {0, "Backup_25_04_12__10_00_00_000_2.log"},
        {0, "Backup_25_04_12__10_00_00_000_3.log"}, {7, "Backup_25_04_12__10_00_00_007.log"},
        {0, "Backup_25_04_12__10_00_00_007_2.log"}, {993, "Backup_25_04_12__10_00_01_000.log"},
    };
    QStringList attendues{QStringLiteral("Backup_notes.log")};
    for (qsizetype i = 0; i < qsizetype(std::size(cas)); ++i) {
        SCOPED_TRACE(cas[i].Sauvegarde);
        Horloge.Avancer(cas[i].Avance);
        Journal->AjouterEvenement(QStringLiteral("Sécurité"), QStringLiteral("Informations"),
                                  QStringLiteral("évènement %1").arg(i), QString(), 1);
        attendues << QString::fromUtf8(cas[i].Sauvegarde);
        if (attendues.size() > 2) attendues.removeFirst();
        QStringList restantes = QDir(Dossier).entryList({QStringLiteral("Backup*")}, QDir::Files, QDir::Name);
        QStringList triees = attendues;
        triees.sort();
        EXPECT_EQ(restantes, triees);
        // The backup holds the journal as it was: the event before.
        const QByteArray sauvee = LireFichier(Dossier + u'/' + attendues.last());
        EXPECT_EQ(sauvee.contains(QStringLiteral("évènement %1").arg(i - 1).toUtf8()), i > 0);
        EXPECT_FALSE(sauvee.contains(QStringLiteral("évènement %1").arg(i).toUtf8()));
    }
}

TEST_F(JournalHTML, UnNomDeSauvegardePrisNEstJamaisRemplace) {
    // Taken by a folder, or by a backup of the same millisecond: the next
    // rank is used.
    const QString nom = Dossier + QStringLiteral("/Backup_25_04_12__10_00_00_000.log");
    for (const bool dossier : {true, false}) {
        SCOPED_TRACE(dossier);
        QDir(Dossier).removeRecursively();
        QDir().mkpath(Dossier);
        if (dossier)
            QDir().mkpath(nom);
        else
            EcrireFichier(nom, "sauvegarde précédente");
        const QByteArray ancien = QByteArray(1000001, 'x');
        EcrireFichier(Fichier(), ancien);
        Journal = CreerRef<TJournalEvenementsHTML>(Dossier, QStringLiteral("Journal"), Horloge);
        Journal->AjouterEvenement(QStringLiteral("Interne"), QStringLiteral("Informations"), QStringLiteral("i"),
                                  QString(), 1);
        EXPECT_EQ(LireFichier(Dossier + QStringLiteral("/Backup_25_04_12__10_00_00_000_2.log")), ancien);
        EXPECT_EQ(Lignes(Fichier()),
                  (QStringList{PageJournal(),
                               Ligne("Interne", "Informations", "Taille maximale atteinte",
                                     "Sauvegarde dans le fichier : Backup_25_04_12__10_00_00_000_2.log"),
                               Ligne("Interne", "Informations", "i", "")}));
        if (dossier)
            EXPECT_TRUE(QFileInfo(nom).isDir());
        else
            EXPECT_EQ(LireFichier(nom), QByteArray("sauvegarde précédente"));
    }
}

TEST_F(JournalHTML, SansSauvegardeLeJournalContinue) {
    // The backup cannot be written (a full disk): the journal grows on.
    QDir().mkpath(Dossier);
    const QByteArray ancien = QByteArray(1000001, 'x');
    EcrireFichier(Fichier(), ancien);
    Journal->DeclarerCategorie(QStringLiteral("Sécurité"), QStringLiteral("Sécurité"), QString(), false, 1, 1);
    TFichierReseau::SetPointEcriture([] { throw EWriteError(QStringLiteral("disque plein")); });
    Journal->AjouterEvenement(QStringLiteral("Sécurité"), QStringLiteral("Informations"), QStringLiteral("gardé"),
                              QString(), 1);
    const QByteArray contenu = LireFichier(Fichier());
    EXPECT_TRUE(contenu.startsWith(ancien));
    EXPECT_EQ(contenu.mid(ancien.size()), (Ligne("Sécurité", "Informations", "gardé", "") + "\r\n").toUtf8());
    EXPECT_EQ(QDir(Dossier).entryList({QStringLiteral("Backup*")}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(JournalHTML, UnDossierInutilisableNArretePasLeProgramme) {
    EcrireFichier(FTemp.filePath(QStringLiteral("fichier")), "x");
    const Ref<TJournalEvenementsHTML> journal = CreerRef<TJournalEvenementsHTML>(
        FTemp.filePath(QStringLiteral("fichier/sous")), QStringLiteral("Journal"), Horloge);
    EXPECT_NO_THROW(journal->AjouterEvenement(QStringLiteral("Interne"), QStringLiteral("Informations"),
                                              QStringLiteral("i"), QString(), 1));
    EXPECT_NO_THROW(journal->Afficher());
    EXPECT_EQ(journal->GetFlux(), nullptr);
}

TEST_F(JournalHTML, UnJournalVideRepartAvecSaPage) {
    // A roll-over cut short after emptying the file: the page comes back.
    QDir().mkpath(Dossier);
    EcrireFichier(Fichier(), QByteArray());
    Journal->AjouterEvenement(QStringLiteral("Interne"), QStringLiteral("Informations"), QStringLiteral("i"), QString(),
                              1);
    EXPECT_EQ(Lignes(Fichier()), (QStringList{PageJournal(), Ligne("Interne", "Informations", "i", "")}));
}

// A writer killed in the middle of a write: the next one first makes the
// file end on a whole line (or completes the page), then appends.
TEST_F(JournalHTML, UneFinCoupeeEstReparee) {
    const QByteArray page = PageJournal().toUtf8() + "\r\n";
    const QByteArray ligne = Ligne("Interne", "Informations", "avant", "").toUtf8() + "\r\n";
    struct TCas {
        const char* nom;
        QByteArray laisse;
        QStringList avant;  // whole lines kept, before the new event's
    };
    const TCas cas[] = {
        {"page coupée", page.left(page.size() / 2), {PageJournal()}},
        {"page sans sa fin de ligne", page.left(page.size() - 1), {PageJournal()}},
        {"ligne coupée", page + ligne + ligne.left(20), {PageJournal(), Ligne("Interne", "Informations", "avant", "")}},
        {"ligne sans son saut", page + ligne.left(ligne.size() - 1), {PageJournal()}},
        {"texte après la page", page + "abc", {PageJournal()}},
    };
    QDir().mkpath(Dossier);
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        EcrireFichier(Fichier(), c.laisse);
        const Ref<TJournalEvenementsHTML> suivant =
            CreerRef<TJournalEvenementsHTML>(Dossier, QStringLiteral("Journal"), Horloge);
        suivant->AjouterEvenement(QStringLiteral("Interne"), QStringLiteral("Informations"), QStringLiteral("i"),
                                  QString(), 1);
        EXPECT_EQ(Lignes(Fichier()), c.avant + QStringList{Ligne("Interne", "Informations", "i", "")});
    }
}

TEST_F(JournalHTML, UnJournalSupprimeEnCoursEstRecree) {
    Journal->AjouterEvenement(QStringLiteral("Interne"), QStringLiteral("Informations"), QStringLiteral("1"), QString(),
                              1);
    ASSERT_TRUE(QFile::remove(Fichier()));  // while the journal holds it open
    Journal->AjouterEvenement(QStringLiteral("Interne"), QStringLiteral("Informations"), QStringLiteral("2"), QString(),
                              1);
    EXPECT_EQ(Lignes(Fichier()), (QStringList{PageJournal(), Ligne("Interne", "Informations", "2", "")}));
}

TEST_F(JournalHTML, AfficherCopieLeJournalDansLeDossierTemporaire) {
    Journal->SetDossierTemporaire(FTemp.path());
    Journal->AjouterEvenement(QStringLiteral("Interne"), QStringLiteral("Informations"), QStringLiteral("i"), QString(),
                              1);
    Journal->Afficher();  // no display here: only the copy
    EXPECT_EQ(Journal->NomFichierAffichage(), FTemp.filePath(QStringLiteral("Journal.html")));
    EXPECT_EQ(LireFichier(Journal->NomFichierAffichage()), LireFichier(Fichier()));
}

}  // namespace
