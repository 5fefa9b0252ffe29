// The security report: its text for the control panel, and its HTML form
// appended to the day's connection log.

#include "Relais/ParametresSecurite/ParametreSecuriteClientServeur.h"

#include "Objets/Outils/RepertoireApplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Each line of the head and each piece of a report ends with CRLF.
const char kFinLigneRapport[] = "\r\n";

// The head of a day's log, before its first report.
QByteArray EnteteJournalConnexions(const QDate& jour) {
    const char* lignes[] = {
        "<HTML>",
        "<head>",
        "<style>",
        ".titre {border-left:1px solid #000000; border-top:1px solid #000000; border-bottom:1px solid #000000}",
        ".titreborddroit {border:1px solid #000000}",
        ".contenu, .contenuborddroit, .contenubordgauche {border-bottom:1px solid #999999}",
        ".contenu {border-left:1px solid #999999}",
        ".contenubordgauche {border-left:1px solid #000000}",
        ".contenuborddroit {border-left:1px solid #999999; border-right:1px solid #000000}",
        ".body, .titre, .titreborddroit, .contenu, .contenuborddroit, .contenubordgauche {font-family:Verdana, Arial, Helvetica, sans-serif; font-size:10px}",
        "</style>",
        "</head>",
        "<BODY class=body>",
    };
    // The file starts with a UTF-8 byte-order mark, then the style sheet and a title line dated
    // dd/MM/yyyy.
    QByteArray entete = QStringLiteral("\uFEFF").toUtf8();
    for (const char* ligne : lignes) entete += QByteArray(ligne) + kFinLigneRapport;
    entete += QStringLiteral("Suivi des connexions du %1<BR><BR>")
                  .arg(jour.toString(QStringLiteral("dd/MM/yyyy")))
                  .toUtf8() +
              kFinLigneRapport;
    return entete;
}

}  // namespace

QString TParametreSecuriteClientServeur::GetRapport() {
    const QString blackListe = FBlackListage ? FBlackListage->ProduireChainePourAffichageBlackListIP() : QString();
    const QString saturations =
        FLimitation ? FLimitation->ProduireChainePourAffichageEvenementLimitationDemandeDePresence() : QString();
    return QStringLiteral("IPPosteConnecte?") + blackListe + QStringLiteral("?PosteConnecteIdentifie??DateHeureSaturation?") +
           saturations + u'?';
}

QString TParametreSecuriteClientServeur::CheminFichierJournal(const QDate& jour) const {
    // The parts are joined as they stand. With the default folders, the path ends in
    // journaux/connexions_razide/ followed by the day as yyyy-MM-dd.log.
    return RepertoireApplication() + FDossierJournal + u'/' + FSousDossierJournal + u'/' +
           jour.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log");
}

QString TParametreSecuriteClientServeur::CheminLogVeille() {
    // The day before, by the timer factory's clock, which also dates the reports.
    return CheminFichierJournal(FMinuteurs.Horloge().Maintenant().date().addDays(-1));
}

bool TParametreSecuriteClientServeur::EcrireRapport() {
    // The clock is read once, so the file name, the head's date and the report's time all agree,
    // even across midnight.
    const QDateTime maintenant = FMinuteurs.Horloge().Maintenant();
    const QString chemin = CheminFichierJournal(maintenant.date());
    QString echec;
    try {
        QStringList pieces;
        pieces << QStringLiteral("<br><hr align=\"left\" width=\"800px\">") +
                      maintenant.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("<br>");
        pieces << (FLimitation ? FLimitation->ProduireChainePourAffichageHTMLEvenementLimitationDemandeDePresence()
                               : QString());
        pieces << QStringLiteral("<table><tr><td width=440px class=body valign=\"top\">Adresses IP connectées");
        pieces << (FBlackListage ? FBlackListage->ProduireChainePourAffichageHTMLBlackListIP() : QString()) +
                      QStringLiteral("</td><td class=body valign=\"top\">");
        pieces << QStringLiteral("Postes connectés identifiés");
        pieces << QStringLiteral("</td></tr></table>");
        // The whole report is built in memory before the file is touched.
        QByteArray rapport;
        for (const QString& piece : std::as_const(pieces)) rapport += piece.toUtf8() + kFinLigneRapport;

        if (!QDir().mkpath(QFileInfo(chemin).absolutePath())) {
            echec = QStringLiteral("dossier non créé");
        } else {
            QFile fichier(chemin);
            if (!fichier.open(QIODevice::WriteOnly | QIODevice::Append)) {
                echec = fichier.errorString();
            } else {
                // The whole report in one write, after the head on a new day.
                if (fichier.size() == 0) rapport.prepend(EnteteJournalConnexions(maintenant.date()));
                // A short write or a failed flush counts as a failure.
                if (fichier.write(rapport) != rapport.size() || !fichier.flush()) echec = fichier.errorString();
            }
        }
    } catch (const Exception& e) {
        echec = e.Message();
    } catch (const std::exception& e) {
        echec = QString::fromLocal8Bit(e.what());
    }
    // A success clears the flag, so the next failure is journalled again.
    if (echec.isEmpty()) {
        FErreurRapportJournalisee = false;
        return true;
    }
    // Only the first failure in a row is journalled, with the path and the reason; later failures
    // only return false.
    if (!FErreurRapportJournalisee) {
        FErreurRapportJournalisee = true;
        JournaliserSecurite(ParametreSecuriteClientServeur_RS_RapportNonEcrit.Texte(),
                            chemin + QStringLiteral(" : ") + echec);
    }
    return false;
}
