#pragma once
// The thin writer to the machine's journal (Plateforme/JournalSysteme:
// syslog, collected by journald). The platform's event types keep their
// numbers; each goes to a syslog priority, and the two audit types to the
// authentication facility (authpriv), which only administrators read.

#include <QString>
#include <QtGlobal>

enum TypeEvenementJournal : quint16 {
    TEJ_Erreur = 1,
    TEJ_Avertissement = 2,
    TEJ_Information = 4,
    TEJ_SuccesSecurite = 8,
    TEJ_EchecSecurite = 16,
};

class TEventLogger {
public:
    // The source is the name the journal shows for the program.
    explicit TEventLogger(const QString& nomSource);

    // The event identifier travels as the category number of the event.
    void LogMessage(const QString& message, quint16 typeEvenement, quint32 idEvenement, quint16 categorie);
    void EcrireMessageErreur(const QString& message, quint32 idEvenement, quint16 categorie);
    void EcrireMessageAvertissement(const QString& message, quint32 idEvenement, quint16 categorie);
    void EcrireMessageInformation(const QString& message, quint32 idEvenement, quint16 categorie);
    void EcrireMessageSuccesSecurite(const QString& message, quint32 idEvenement, quint16 categorie);
    void EcrireMessageEchecSecurite(const QString& message, quint32 idEvenement, quint16 categorie);

    const QString& NomSource() const { return FNomSource; }
    // The program's file name, the source of its events.
    static QString SourceProgramme();

private:
    QString FNomSource;
};
