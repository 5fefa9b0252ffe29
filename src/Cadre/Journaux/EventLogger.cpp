/*
 * Writes each event to the system journal under the logger's source name. The Ecrire... methods
 * only fix the event type and pass through LogMessage, which picks the priority and, for the two
 * security types, the authentication facility. The category argument is ignored, and the event
 * identifier becomes the record's category number.
 */
#include "Cadre/Journaux/EventLogger.h"

#include "Cadre/Utilitaires/Programme.h"

#include "Plateforme/JournalSysteme/JournalSysteme.h"

TEventLogger::TEventLogger(const QString& nomSource) : FNomSource(nomSource) {}

QString TEventLogger::SourceProgramme() { return NomFichierProgramme(); }

// The unnamed last parameter is the category, which is dropped. TEJ_Erreur and any unlisted value,
// such as 3 or a combination like 6, fall to the default branch and get Erreur priority. Only the
// two security types set Facilite; the others keep the record's own default.
void TEventLogger::LogMessage(const QString& message, quint16 typeEvenement, quint32 idEvenement, quint16) {
    TEvenementSysteme evenement;
    evenement.Source = FNomSource;
    evenement.Categorie = idEvenement;
    evenement.Texte = message;
    switch (typeEvenement) {
        case TEJ_Avertissement:
            evenement.Priorite = TPrioriteSysteme::Avertissement;
            break;
        case TEJ_Information:
            evenement.Priorite = TPrioriteSysteme::Information;
            break;
        case TEJ_SuccesSecurite:
            evenement.Facilite = TFaciliteSysteme::Authentification;
            evenement.Priorite = TPrioriteSysteme::Information;
            break;
        case TEJ_EchecSecurite:
            evenement.Facilite = TFaciliteSysteme::Authentification;
            evenement.Priorite = TPrioriteSysteme::Avertissement;
            break;
        default:
            evenement.Priorite = TPrioriteSysteme::Erreur;
            break;
    }
    JournalSysteme().Ecrire(evenement);
}

void TEventLogger::EcrireMessageErreur(const QString& message, quint32 idEvenement, quint16 categorie) {
    LogMessage(message, TEJ_Erreur, idEvenement, categorie);
}
void TEventLogger::EcrireMessageAvertissement(const QString& message, quint32 idEvenement, quint16 categorie) {
    LogMessage(message, TEJ_Avertissement, idEvenement, categorie);
}
void TEventLogger::EcrireMessageInformation(const QString& message, quint32 idEvenement, quint16 categorie) {
    LogMessage(message, TEJ_Information, idEvenement, categorie);
}
void TEventLogger::EcrireMessageSuccesSecurite(const QString& message, quint32 idEvenement, quint16 categorie) {
    LogMessage(message, TEJ_SuccesSecurite, idEvenement, categorie);
}
void TEventLogger::EcrireMessageEchecSecurite(const QString& message, quint32 idEvenement, quint16 categorie) {
    LogMessage(message, TEJ_EchecSecurite, idEvenement, categorie);
}
