/*
 * Asks the login dialog's password on a descriptor. Demander writes the prompt and either answers
 * at once from a buffered line or cuts echo and enables a socket notifier that runs Lire from the
 * event loop. Lire gathers bytes in FTampon, ExtraireLigne cuts a line, and Repondre runs the
 * dialog's logic, which takes the line back through Afficher(dialogue). Cesser ends the wait and
 * restores echo. In the event-loop path, FFin (the input's end) ends the run through FAbandonner.
 */
#include "Relais/Demarrage/FenetresTerminal.h"

#include "Cadre/Application/ApplicationOrvo.h"
#include "Plateforme/JournalSysteme/ExceptionsBoucle.h"
#include "Plateforme/Rtl/Format.h"

#include <QSocketNotifier>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A password line is short: beyond this, what was read is dropped.
constexpr qsizetype kLigneMax = 4096;

}  // namespace

TFenetresRazideTerminal::TFenetresRazideTerminal(int entree, TEcrire ecrire, TAbandonner abandonner)
    : FEntree(entree), FEcrire(std::move(ecrire)), FAbandonner(std::move(abandonner)) {
    if (!FEcrire)
        FEcrire = [](const QString& texte) {
            QTextStream sortie(stderr);
            sortie << texte;
            sortie.flush();
        };
    if (!FAbandonner)
        FAbandonner = [](const QString& titre, const QString& raison) {
            if (TApplicationOrvo* application = TInstanceApplicationOrvo::Instance())
                application->TerminerEnEchec(titre, raison);
        };
}

TFenetresRazideTerminal::~TFenetresRazideTerminal() { Echo(true); }

QString TFenetresRazideTerminal::Utilisateur() {
    QString titre, utilisateur;
    bool modifiable = false;
    // The user named in the prompt comes from the personalisation's default identity; it stays
    // empty when that object lacks the interface.
    if (const Ref<IGestionVerificationMDPReseau> proprietaire =
            Supports<IGestionVerificationMDPReseau>(GetPersonnalisationRazide()))
        proprietaire->GetIdentiteParDefaut(titre, utilisateur, modifiable);
    return utilisateur;
}

void TFenetresRazideTerminal::Afficher(TypeFenetreRazide fenetre) {
    TFenetresRazideSansEcran::Afficher(fenetre);
    if (fenetre == FR_DialogueConnexion && EstActive(FR_DialogueConnexion)) Demander();
}

void TFenetresRazideTerminal::Masquer(TypeFenetreRazide fenetre) {
    TFenetresRazideSansEcran::Masquer(fenetre);
    if (fenetre == FR_DialogueConnexion) Cesser();
}

void TFenetresRazideTerminal::Activer(TypeFenetreRazide fenetre, bool actif) {
    TFenetresRazideSansEcran::Activer(fenetre, actif);
    if (fenetre == FR_DialogueConnexion && !actif) Cesser();
}

void TFenetresRazideTerminal::LibererDialogueConnexion() {
    TFenetresRazideSansEcran::LibererDialogueConnexion();
    Cesser();
}

void TFenetresRazideTerminal::Demander() {
    // Showing the dialog again while a line is awaited writes no second prompt.
    if (FAttente) return;
    FAttente = true;
    FEcrire(Format(FenetresTerminal_RS_Invite_S.Texte(), {Utilisateur()}));
    QString ligne;
    // A line read before (a pipe holds more than one) is answered at once.
    if (ExtraireLigne(ligne)) {
        Repondre(ligne);
        return;
    }
    if (FFin) {
        Cesser();
        FAbandonner(FenetresTerminal_RS_Connexion.Texte(), Format(FenetresTerminal_RS_FinEntree_S.Texte(), {Utilisateur()}));
        return;
    }
    Echo(false);
    // The notifier is made once, then only enabled or disabled per prompt; as the connection's
    // context, it takes the connection with it.
    if (!FNotificateur) {
        FNotificateur = std::make_unique<QSocketNotifier>(FEntree, QSocketNotifier::Read);
        QObject::connect(FNotificateur.get(), &QSocketNotifier::activated, FNotificateur.get(),
                         [this] { ExecuterDepuisBoucle("TFenetresRazideTerminal::Lire", [this] { Lire(); }); });
    }
    FNotificateur->setEnabled(true);
}

void TFenetresRazideTerminal::Cesser() {
    if (FNotificateur) FNotificateur->setEnabled(false);
    // The prompt's line ends here: neither the hidden typing nor a pipe ended it.
    if (FAttente) FEcrire(QStringLiteral("\n"));
    Echo(true);
    FAttente = false;
}

void TFenetresRazideTerminal::Lire() {
    if (!FAttente) return;
    char tampon[512];
    const ssize_t lu = ::read(FEntree, tampon, sizeof tampon);
    // Interrupted or not-yet-ready reads wait for the next activation; zero bytes or any other
    // error counts as the input's end.
    if (lu < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (lu > 0) {
        FTampon.append(tampon, lu);
        // A line this long is no password: forgotten, so that memory stays bounded.
        if (FTampon.size() > kLigneMax && !FTampon.contains('\n')) FTampon.clear();
    } else {
        FFin = true;
    }
    QString ligne;
    // Only the first line is answered; later ones from the same read stay in FTampon for the next
    // Demander.
    if (ExtraireLigne(ligne)) {
        Repondre(ligne);
    } else if (FFin) {
        Cesser();
        FAbandonner(FenetresTerminal_RS_Connexion.Texte(), Format(FenetresTerminal_RS_FinEntree_S.Texte(), {Utilisateur()}));
    }
}

bool TFenetresRazideTerminal::ExtraireLigne(QString& ligne) {
    qsizetype fin = FTampon.indexOf('\n');
    qsizetype suite = fin + 1;
    // For "abc\r\nxyz", fin is 4 and suite 5, so "abc" is returned and "xyz" stays; at the input's
    // end "xyz" is taken whole.
    if (fin < 0) {
        // The last line may lack its end.
        if (!FFin || FTampon.isEmpty()) return false;
        fin = suite = FTampon.size();
    }
    QByteArray octets = FTampon.left(fin);
    FTampon.remove(0, suite);
    if (octets.endsWith('\r')) octets.chop(1);
    ligne = QString::fromUtf8(octets);
    return true;
}

void TFenetresRazideTerminal::Repondre(const QString& ligne) {
    // Waiting ends before the dialog's logic runs, so echo is back and FAttente clear while it
    // executes.
    Cesser();
    FLigne = ligne;
    // The dialog's logic: the password upper-cased, the owner told.
    TDialogueVerificationMDP dialogue(
        Supports<IGestionVerificationMDPReseau>(GetPersonnalisationRazide()).get());
    dialogue.Executer();
    FLigne.clear();
}

bool TFenetresRazideTerminal::Afficher(TDialogueVerificationMDP& dialogue) {
    dialogue.MotDePasse = FLigne;
    return true;
}

void TFenetresRazideTerminal::Echo(bool actif) {
    if (!::isatty(FEntree)) return;
    // FEchoCoupe records whether this object cut the echo: only that cut is undone, and a cut echo
    // is not cut again.
    if (actif != FEchoCoupe) return;
    termios etat{};
    if (::tcgetattr(FEntree, &etat) != 0) return;
    if (actif)
        etat.c_lflag |= ECHO;
    else
        etat.c_lflag &= ~tcflag_t(ECHO);
    // The flag follows only a change that succeeded, so a failed one is never undone later.
    if (::tcsetattr(FEntree, TCSANOW, &etat) == 0) FEchoCoupe = !actif;
}

bool TFenetresRazideTerminal::LireLigne(const QString& utilisateur, QString& ligne) {
    FEcrire(Format(FenetresTerminal_RS_Invite_S.Texte(), {utilisateur}));
    Echo(false);
    FAttente = true;
    bool trouvee = false;
    while (!(trouvee = ExtraireLigne(ligne)) && !FFin) {
        char tampon[512];
        const ssize_t lu = ::read(FEntree, tampon, sizeof tampon);
        // Only an interrupted read is retried here; EAGAIN or end of file sets FFin.
        if (lu < 0 && errno == EINTR) continue;
        if (lu <= 0)
            FFin = true;
        else
            FTampon.append(tampon, lu);
    }
    Cesser();
    return trouvee;
}

bool LireMotDePasseTerminal(const QString& utilisateur, QString& motDePasse) {
    // A fresh object on standard input with the default functions; Cesser in LireLigne gives the
    // echo back.
    const Ref<TFenetresRazideTerminal> terminal = CreerRef<TFenetresRazideTerminal>();
    return terminal->LireLigne(utilisateur, motDePasse);
}
