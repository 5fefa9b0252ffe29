// A process killed while the journal rolls over or while the settings are
// saved leaves the previous file whole, and the next writer of the journal
// goes on from whole lines. A child process writes in a loop and
// tells the parent how far it got through a pipe; the parent kills it at a
// random point, reaps it, and checks the files. Every wait is bounded.

#include "Cadre/Journaux/JournalEvenementsHTML.h"
#include "Cadre/Journaux/PageJournal.h"
#include "Cadre/ParametresXML/PersistanceParametresApplicatif.h"
#include "Cadre/ParametresXML/XMLUtils.h"

#include "Cadre/FichiersEssai.h"

#include "Objets/Outils/HorlogeManuelle.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kEssais = 12;
constexpr int kAttenteMaxMs = 20000;

// Runs `travail` in a child that reports each step done (a number per line)
// on the pipe, kills it once it has reported `etapes` steps and a little
// more, and answers the last step reported; -1 when the child could not run.
qint64 TuerEnCours(const std::function<void(const std::function<void(qint64)>&)>& travail, int etapes,
                   int microsecondes) {
    int tube[2];
    if (::pipe(tube) != 0) return -1;
    const pid_t enfant = ::fork();
    if (enfant < 0) return -1;
    if (enfant == 0) {
        ::close(tube[0]);
        travail([&](qint64 etape) {
            const QByteArray ligne = QByteArray::number(etape) + '\n';
            if (::write(tube[1], ligne.constData(), size_t(ligne.size())) != ligne.size()) ::_exit(3);
        });
        ::_exit(0);
    }
    ::close(tube[1]);
    QByteArray lu;
    qint64 derniere = 0;
    int recues = 0;
    bool fin = false;
    while (!fin && recues < etapes) {
        pollfd attente{tube[0], POLLIN, 0};
        if (::poll(&attente, 1, kAttenteMaxMs) <= 0) break;  // bounded: the child is stuck
        char tampon[4096];
        const ssize_t n = ::read(tube[0], tampon, sizeof tampon);
        if (n <= 0) {
            fin = true;
            break;
        }
        lu.append(tampon, n);
        qsizetype finLigne;
        while ((finLigne = lu.indexOf('\n')) >= 0) {
            derniere = lu.left(finLigne).toLongLong();
            lu.remove(0, finLigne + 1);
            ++recues;
        }
    }
    // A little further into the next step, then the kill.
    const auto echeance = std::chrono::steady_clock::now() + std::chrono::microseconds(microsecondes);
    while (std::chrono::steady_clock::now() < echeance) {
    }
    ::kill(enfant, SIGKILL);
    int statut = 0;
    ::waitpid(enfant, &statut, 0);
    // Steps reported after the last one read are done too.
    char tampon[4096];
    ssize_t n;
    while ((n = ::read(tube[0], tampon, sizeof tampon)) > 0) lu.append(tampon, n);
    for (const QByteArray& ligne : lu.split('\n'))
        if (!ligne.isEmpty()) derniere = ligne.toLongLong();
    ::close(tube[0]);
    return recues == 0 && derniere == 0 ? -1 : derniere;
}

// The event numbers of the journal's files, after checking that each is
// made of whole lines: the page, then event lines.
void LireJournaux(const QString& dossier, QSet<qint64>& numeros) {
    static const QRegularExpression numero(QStringLiteral("evenement (-?\\d+)\""));
    const QByteArray page = PageJournal().toUtf8() + "\r\n";
    for (const QFileInfo& info : QDir(dossier).entryInfoList(QDir::Files)) {
        if (info.fileName().endsWith(QStringLiteral(".tmp"))) continue;  // a copy cut short, never renamed
        SCOPED_TRACE(info.fileName().toStdString());
        const QByteArray contenu = LireFichier(info.filePath());
        if (contenu.isEmpty() && info.fileName() == QStringLiteral("Journal.log")) continue;  // emptied, page to come
        ASSERT_TRUE(contenu.startsWith(page));
        ASSERT_TRUE(contenu.endsWith("\r\n"));
        const QList<QByteArray> lignes = contenu.mid(page.size()).split('\n');
        for (qsizetype i = 0; i + 1 < lignes.size(); ++i) {
            ASSERT_TRUE(lignes[i].startsWith("<SCRIPT>AjouterEvenement (") && lignes[i].endsWith(");</SCRIPT>\r"))
                << lignes[i].left(80).toStdString();
            const auto trouve = numero.match(QString::fromUtf8(lignes[i]));
            if (trouve.hasMatch()) numeros.insert(trouve.captured(1).toLongLong());
        }
    }
}

TEST(Interruption, BasculeDuJournal) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString dossier = temp.filePath(QStringLiteral("JournalEvenements"));
    QRandomGenerator aleatoire(29);
    const QString detail(400, u'd');
    for (int essai = 0; essai < kEssais; ++essai) {
        SCOPED_TRACE(essai);
        const qint64 premier = qint64(essai) * 1000000 + 1;
        const qint64 dernier = TuerEnCours(
            [&](const std::function<void(qint64)>& fait) {
                // Each run dates its events apart, 1 ms each, so that backup names never meet.
                THorlogeManuelle horloge(QDateTime(QDate(2012, 4, 25), QTime(10, 0)).addSecs(3600 * essai));
                const Ref<TJournalEvenementsHTML> journal =
                    CreerRef<TJournalEvenementsHTML>(dossier, QStringLiteral("Journal"), horloge);
                journal->SetTailleMax(20000);
                journal->SetNombreMaxSauvegardes(1000000);
                journal->DeclarerCategorie(QStringLiteral("Essai"), QStringLiteral("Essai"), QString(), false, 1, 1);
                for (qint64 i = premier;; ++i) {
                    horloge.Avancer(1);
                    journal->AjouterEvenement(QStringLiteral("Essai"), QStringLiteral("Informations"),
                                              QStringLiteral("evenement %1").arg(i), detail, 1);
                    fait(i);
                }
            },
            int(aleatoire.bounded(20, 200)), int(aleatoire.bounded(0, 2000)));
        ASSERT_GE(dernier, premier) << "the child reported nothing";
        // The next writer finds the file as the kill left it: a last line
        // or a head cut short is made whole before it appends.
        {
            THorlogeManuelle horloge(QDateTime(QDate(2012, 4, 25), QTime(10, 30)).addSecs(3600 * essai));
            const Ref<TJournalEvenementsHTML> journal =
                CreerRef<TJournalEvenementsHTML>(dossier, QStringLiteral("Journal"), horloge);
            journal->SetTailleMax(20000);
            journal->SetNombreMaxSauvegardes(1000000);
            journal->DeclarerCategorie(QStringLiteral("Essai"), QStringLiteral("Essai"), QString(), false, 1, 1);
            journal->AjouterEvenement(QStringLiteral("Essai"), QStringLiteral("Informations"),
                                      QStringLiteral("evenement %1").arg(-premier), QString(), 1);
        }
        QSet<qint64> numeros;
        LireJournaux(dossier, numeros);
        EXPECT_TRUE(numeros.contains(-premier)) << "the next writer's event is missing";
        for (qint64 i = premier; i <= dernier; ++i) ASSERT_TRUE(numeros.contains(i)) << "lost event " << i;
    }
}

TEST(Interruption, SauvegardeDesParametres) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString fichier = temp.filePath(QStringLiteral("RazideZEB.xcfg"));
    QRandomGenerator aleatoire(106);
    const QString remplissage(100000, u'r');
    for (int essai = 0; essai < kEssais; ++essai) {
        SCOPED_TRACE(essai);
        const qint64 dernier = TuerEnCours(
            [&](const std::function<void(qint64)>& fait) {
                const Ref<TPersistanceParametresApplicatif> parametres =
                    CreerRef<TPersistanceParametresApplicatif>(fichier);
                QDomElement racine = parametres->GetRacine();
                qint64 n = LireEntierAvecDefaut(racine, QStringLiteral("N"), 0);
                for (;;) {
                    ++n;
                    while (!racine.firstChildElement().isNull()) racine.removeChild(racine.firstChildElement());
                    AjouterElementEntier(racine, QStringLiteral("N"), qint32(n));
                    AjouterElement(racine, QStringLiteral("Remplissage"), remplissage);
                    if (!parametres->Sauver()) ::_exit(4);
                    fait(n);
                }
            },
            int(aleatoire.bounded(1, 20)), int(aleatoire.bounded(0, 2000)));
        ASSERT_GT(dernier, 0) << "the child reported nothing";
        // The file is one of the saved ones, whole: the last reported, or the
        // one being renamed into place when the kill came.
        const Ref<TPersistanceParametresApplicatif> relu = CreerRef<TPersistanceParametresApplicatif>(fichier);
        const qint32 n = LireEntierAvecDefaut(relu->GetRacine(), QStringLiteral("N"), -1);
        EXPECT_TRUE(n == dernier || n == dernier + 1) << n << " after " << dernier;
        EXPECT_EQ(LireTexteAvecDefaut(relu->GetRacine(), QStringLiteral("Remplissage"), QString()), remplissage);
        EXPECT_TRUE(QDir(temp.path()).entryList({QStringLiteral("*.bad")}, QDir::Files).isEmpty());
    }
}

}  // namespace
