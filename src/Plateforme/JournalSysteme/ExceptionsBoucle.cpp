/*
 * Runs an event-loop action and turns any exception it lets out into one error-priority event in
 * the system journal, naming the exception's class, the caller's place and the message, so nothing
 * leaves ExecuterDepuisBoucle.
 */
#include "Plateforme/JournalSysteme/ExceptionsBoucle.h"

#include "Plateforme/JournalSysteme/JournalSysteme.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QCoreApplication>

namespace {

// Formatting or writing may throw too; the catch-all keeps noexcept, whose breach would end the
// process.
void Journaliser(const char* lieu, const QString& classe, const QString& message) noexcept {
    try {
        TEvenementSysteme evenement;
        evenement.Priorite = TPrioriteSysteme::Erreur;
        evenement.Source = QCoreApplication::applicationName();
        evenement.Texte = QStringLiteral("Exception %1 non traitée (%2) : %3")
                              .arg(classe, QString::fromUtf8(lieu), message);
        JournalSysteme().Ecrire(evenement);
    } catch (...) {
        // Nothing is left to tell it to.
    }
}

}  // namespace

void ExecuterDepuisBoucle(const char* lieu, const std::function<void()>& action) noexcept {
    try {
        action();
    } catch (const Exception& e) {
        Journaliser(lieu, e.ClassName(), e.Message());
    } catch (const std::exception& e) {
        Journaliser(lieu, QStringLiteral("std::exception"), QString::fromUtf8(e.what()));
    } catch (...) {
        // Any other thrown type carries neither class nor text: "?" and an empty message are
        // written.
        Journaliser(lieu, QStringLiteral("?"), QString());
    }
}
