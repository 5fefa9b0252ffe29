/*
 * Holds the assertion handler's process-wide state and routes each failed assertion by the
 * assertion mode: it is passed to the hook it replaced, sent to the developer dialog, or turned
 * into a debugger break. Installing saves the hook it replaces and puts TraiterAssertion in its
 * place, and uninstalling puts the saved hook back. An attached debugger is detected from the
 * process's status file.
 */
#include "Cadre/Utilitaires/GestionnaireAssertions.h"

#include "Objets/Services/JournauxEvenements.h"
#include "Plateforme/Rtl/Assertions.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

struct TEtatAssertions {
    // The hook replaced at installation, nil while the handler is not installed.
    TCrochetAssertion Precedent = nullptr;
    TypeOptionsDynamiques Options;
    QSet<QString> Ignorees;  // "fichier:ligne"
    TDialogueAssertion Dialogue;
    TSortieDebogueur Sortie;
};

TEtatAssertions& EtatAssertions() {
    static TEtatAssertions etat;
    return etat;
}

QString Endroit(const QString& fichier, int ligne) { return fichier + u':' + QString::number(ligne); }

void ArreterDansLeDebogueur() {
    // Raised only with a tracer attached, because without one SIGTRAP's default action would end
    // the process.
    if (DebogueurAttache()) std::raise(SIGTRAP);
}

void EcrireSiDebogueur(const QString& texte) {
    if (!DebogueurAttache()) return;
    const QByteArray ligne = texte.toUtf8() + '\n';
    std::fwrite(ligne.constData(), 1, size_t(ligne.size()), stderr);
    std::fflush(stderr);
}

void Journaliser(const TypeTextesAssertion& textes) {
    Ref<IJournauxEvenements> journaux;
    if (TryGetJournauxEvenements(journaux))
        journaux->AjouterEvenement(QStringLiteral("Divers"), I_JournalEvenements_RS_PrioriteErreur.Texte(),
                                   textes.Caption, textes.Texte, 1);
}

void TraiterAssertion(const QString& message, const QString& fichier, int ligne) {
    TEtatAssertions& etat = EtatAssertions();
    switch (etat.Options.ModeAssertions) {
        case 0:
            (etat.Precedent ? etat.Precedent : &EchecAssertionParDefaut)(message, fichier, ligne);
            return;
        case 1:
            break;
        default:
            ArreterDansLeDebogueur();
            return;
    }
    // An ignored place is checked before any output, so in dialog mode it stays silent.
    if (etat.Ignorees.contains(Endroit(fichier, ligne))) return;
    (etat.Sortie ? etat.Sortie : &EcrireSiDebogueur)(TexteDebogueurAssertion(message, fichier, ligne));
    const TypeTextesAssertion textes = TextesAssertion(message, fichier, ligne);
    // Without a dialog the assertion is journalled, then handled as in mode 0.
    if (!etat.Dialogue) {
        Journaliser(textes);
        (etat.Precedent ? etat.Precedent : &EchecAssertionParDefaut)(message, fichier, ligne);
        return;
    }
    switch (etat.Dialogue(textes.Caption, textes.Texte, textes.Confirmation)) {
        case RA_Ignorer:
            // Ignoring holds until the next install or uninstall, both of which empty the set.
            etat.Ignorees.insert(Endroit(fichier, ligne));
            break;
        case RA_Arreter:
            ArreterDansLeDebogueur();
            break;
        case RA_Continuer:
            break;
    }
}

}  // namespace

void DefinirDialogueAssertion(TDialogueAssertion dialogue) { EtatAssertions().Dialogue = std::move(dialogue); }

void DefinirSortieDebogueur(TSortieDebogueur sortie) { EtatAssertions().Sortie = std::move(sortie); }

QString TexteDebogueurAssertion(const QString& message, const QString& fichier, int ligne) {
    return QStringLiteral("Assertion non valide ") + fichier + u'(' + QString::number(ligne) + QStringLiteral(") :") +
           message;
}

void InstallerGestionnaireAssertions(const TypeOptionsDynamiques& options) {
    TEtatAssertions& etat = EtatAssertions();
    etat.Ignorees.clear();
    etat.Options = options;
    // When the handler is already installed, the first saved hook is kept, so TraiterAssertion is
    // never saved as its own predecessor and never calls itself.
    if (etat.Precedent) return;
    etat.Precedent = DefinirCrochetAssertion(&TraiterAssertion);
}

void DesinstallerGestionnaireAssertions() {
    TEtatAssertions& etat = EtatAssertions();
    etat.Ignorees.clear();
    // When another hook has been set over ours, it is left in place and the saved hook is kept.
    if (!etat.Precedent || CrochetAssertion() != &TraiterAssertion) return;
    // The saved default goes back as nil rather than as EchecAssertionParDefaut.
    DefinirCrochetAssertion(etat.Precedent == &EchecAssertionParDefaut ? nullptr : etat.Precedent);
    etat.Precedent = nullptr;
}

bool DebogueurAttache() {
    QFile statut(QStringLiteral("/proc/self/status"));
    // A sequential file: its size reads 0, so the whole is read up to a bound.
    return statut.open(QIODevice::ReadOnly) && TraceurDansStatut(statut.read(64 * 1024));
}

bool TraceurDansStatut(const QByteArray& statut) {
    for (const QByteArray& ligne : statut.split('\n'))
        if (ligne.startsWith("TracerPid:")) return ligne.mid(10).trimmed().toLongLong() != 0;
    return false;
}

TypeTextesAssertion TextesAssertion(const QString& message, const QString& fichier, int ligne) {
    // The name follows the last '/', '\' or ':', so "C:\src\a.cpp" gives "a.cpp", and a path with
    // none of them stays whole.
    const QString nomFichier = fichier.mid(qMax(qMax(fichier.lastIndexOf(u'/'), fichier.lastIndexOf(u'\\')),
                                                fichier.lastIndexOf(u':')) + 1);
    const QString position = nomFichier + QStringLiteral(" (ligne ") + QString::number(ligne) + u')';
    // Blank: made only of characters up to code 32.
    const bool vide = std::all_of(message.begin(), message.end(), [](QChar c) { return c.unicode() <= 32; });
    TypeTextesAssertion textes;
    QString texte;
    if (vide) {
        texte = QStringLiteral("(Aucun message)");
        textes.Caption = QStringLiteral("Assertion non valide : ") + position;
    } else {
        texte = message;
        // This exact message is shown without the prefix.
        textes.Caption = message == QStringLiteral("Echec de l'assertion")
                             ? message
                             : QStringLiteral("Assertion non valide : ") + message;
    }
    textes.Texte = position + QStringLiteral("\r\n\r\n") + texte;
    textes.Confirmation = QStringLiteral("Etes vous certains de vouloir désactiver cette assertion ?\r\n\r\n") +
                          fichier + QStringLiteral("\r\nLigne : ") + QString::number(ligne);
    return textes;
}
