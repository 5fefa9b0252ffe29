/*
 * Carries the application's reports to the places they can be seen. Signaler writes the text to
 * the standard streams and then to the message box, and JournaliserEchec writes to the system
 * journal and the HTML journal. MessageDException turns a caught exception into the text these
 * use.
 */
#include "Cadre/Application/Signalement.h"

#include "Objets/Services/BoitesMessage.h"
#include "Cadre/Utilitaires/Programme.h"
#include "Objets/Services/JournauxEvenements.h"
#include "Plateforme/JournalSysteme/JournalSysteme.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

void Signaler(const QString& titre, const QString& message, bool erreur) {
    {
        // A report keeps its lines; what they hold never acts on the terminal.
        const QString texte = titre.isEmpty() ? message : titre + QStringLiteral(" : ") + message;
        // Both "\n" and "\r\n" split lines, and the rejoin uses "\n" only.
        QStringList lignes = texte.split(QRegularExpression(QStringLiteral("\\r?\\n")));
        for (QString& ligne : lignes) ligne = EchapperControles(ligne);
        QTextStream sortie(erreur ? stderr : stdout);
        sortie << lignes.join(u'\n') << Qt::endl;
    }
    // The message box gets the title and message unescaped.
    AfficherMessage(message, titre, erreur ? BM_Erreur : BM_Information, kBoutonFermer);
}

void JournaliserEchec(const QString& information, const QString& detail) {
    TEvenementSysteme evenement;
    evenement.Priorite = TPrioriteSysteme::Erreur;
    evenement.Source = NomProgrammeSansExtension();
    evenement.Texte = information + QStringLiteral(" : ") + detail;
    JournalSysteme().Ecrire(evenement);
    Ref<IJournauxEvenements> journaux;
    // Without the journals, only the system entry is written.
    if (!TryGetJournauxEvenements(journaux)) return;
    if (const Ref<IJournalEvenements> html = journaux->GetJournal(GJE_HTML))
        html->AjouterEvenement(QStringLiteral("Interne"), I_JournalEvenements_RS_PrioriteErreur.Texte(), information,
                               detail, 1);
}

QString MessageDException(std::exception_ptr exception) {
    try {
        // Rethrowing sorts the exception by type; the program's own exceptions are tested first.
        std::rethrow_exception(exception);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Exception inconnue");
    }
}
