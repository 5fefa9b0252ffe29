// The journal page as a browser shows it: headless Chromium loads a journal
// whose every field tries to close the SCRIPT element, and the rendered
// table must hold each text unchanged, as text. Skipped when Chromium is not
// installed (scripts/dependances.sh installs it for the test command).

#include "Cadre/Journaux/JournalEvenementsHTML.h"

#include "Objets/Outils/HorlogeManuelle.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Looks on the executable search path for "chromium" and then for "chromium-browser", and the
// first one found wins. An empty answer makes the test skip.
QString Chromium() {
    for (const char* nom : {"chromium", "chromium-browser"}) {
        const QString chemin = QStandardPaths::findExecutable(QString::fromLatin1(nom));
        if (!chemin.isEmpty()) return chemin;
    }
    return {};
}

// The DOM after the page's load, as Chromium serialises it; empty on failure.
QByteArray DomRendu(const QString& chromium, const QString& page, const QString& profil) {
    QProcess processus;
    processus.setProgram(chromium);
    // Headless, with a profile of its own under the test directory. --dump-dom prints the DOM
    // after the page's load to standard output.
    processus.setArguments({QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                            QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"),
                            QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
                            QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                            QStringLiteral("--user-data-dir=") + profil, QStringLiteral("--dump-dom"),
                            QUrl::fromLocalFile(page).toString()});
    // Separate channels keep the browser's error output out of the DOM read from standard output.
    processus.setProcessChannelMode(QProcess::SeparateChannels);
    processus.start();
    // The browser gets 10 s to start and 90 s to finish. Past that it is killed and reaped, and
    // the answer is empty.
    if (!processus.waitForStarted(10000)) return {};
    if (!processus.waitForFinished(90000)) {
        processus.kill();
        processus.waitForFinished(10000);
        return {};
    }
    return processus.readAllStandardOutput();
}

// Decodes only these five entities, with &amp; last so that a cell holding "&amp;lt;" gives "&lt;"
// and not "<".
QString TexteHtml(QString texte) {
    return texte.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&nbsp;"), QString(QChar(0xA0)))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The data rows of the events' table, each as its cells' texts.
QList<QStringList> LignesTable(const QString& dom) {
    QList<QStringList> lignes;
    const qsizetype debut = dom.indexOf(QStringLiteral("<table id=\"evenements\""));
    const qsizetype fin = dom.indexOf(QStringLiteral("</table>"), debut);
    // A missing table gives no rows, so the row count check fails cleanly.
    if (debut < 0 || fin < 0) return lignes;
    const QString table = dom.mid(debut, fin - debut);
    // The lazy match stops at each row's own </tr> and cell's own </td>, even when their content
    // spans lines.
    static const QRegularExpression ligne(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cellule(QStringLiteral("<td[^>]*>(.*?)</td>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    for (auto l = ligne.globalMatch(table); l.hasNext();) {
        QStringList cellules;
        const QString contenu = l.next().captured(1);
        for (auto c = cellule.globalMatch(contenu); c.hasNext();) cellules << TexteHtml(c.next().captured(1));
        // Rows with no td cell are skipped.
        if (!cellules.isEmpty()) lignes << cellules;
    }
    return lignes;
}

TEST(PageNavigateur, UnTextePiegeResteDuTexte) {
    const QString chromium = Chromium();
    if (chromium.isEmpty())
        GTEST_SKIP() << "Chromium absent : la page du journal n'est pas vérifiée dans un navigateur";

    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    THorlogeManuelle horloge;
    const Ref<TJournalEvenementsHTML> journal = CreerRef<TJournalEvenementsHTML>(
        temp.filePath(QStringLiteral("JournalEvenements")), QStringLiteral("Journal"), horloge);
    // Points the journal's temporary folder at the test directory, where Afficher's copy is
    // written.
    journal->SetDossierTemporaire(temp.path());
    const QString piege = QStringLiteral("</SCRIPT><SCRIPT>alert(1)</SCRIPT>");
    const QString autres = QStringLiteral("l1\r\nl2 \\ \"q\" 'a' &amp; é\u2028<!--");
    // The category's name and both its texts, and every field of the first event, are a string
    // that would close the SCRIPT element if written raw.
    journal->DeclarerCategorie(QStringLiteral("p"), piege, piege, false, 1, 1);
    journal->AjouterEvenement(QStringLiteral("p"), piege, piege, piege, 1);
    // One second later, the second event shows 10:00:01:0 and the first 10:00:00:0.
    horloge.Avancer(1000);
    journal->AjouterEvenement(QStringLiteral("p"), autres, autres, autres, 1);

    // One line per event after the page.
    QFile fichier(journal->GetNomFichier());
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    // The page's line and one line for each of the two events.
    EXPECT_EQ(fichier.readAll().count("\r\n"), 3);

    journal->Afficher();  // the copy that a browser opens
    const QString dom =
        QString::fromUtf8(DomRendu(chromium, journal->NomFichierAffichage(), temp.filePath(QStringLiteral("profil"))));
    ASSERT_FALSE(dom.isEmpty()) << "Chromium n'a rien rendu";
    // The page's two scripts and one per event: no script was added.
    EXPECT_EQ(dom.count(QStringLiteral("<script"), Qt::CaseInsensitive), 4);

    // Each row's first cell is the process's id.
    const QString pid = QString::number(QCoreApplication::applicationPid());
    QString autresLus = autres;
    // The field escaping turns CRLF into \n, so the rendered text holds LF alone.
    autresLus.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QList<QStringList> lignes = LignesTable(dom);
    ASSERT_EQ(lignes.size(), 2);
    // Newest first.
    EXPECT_EQ(lignes[0], (QStringList{pid, piege, autresLus, autresLus, autresLus, QStringLiteral("25/04/2012"),
                                      QStringLiteral("10:00:01:0")}));
    EXPECT_EQ(lignes[1], (QStringList{pid, piege, piege, piege, piege, QStringLiteral("25/04/2012"),
                                      QStringLiteral("10:00:00:0")}));
}

}  // namespace
