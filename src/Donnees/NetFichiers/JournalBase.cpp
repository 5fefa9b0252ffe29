/*
 * Sends a base anomaly to the event journal under "Base" at error priority. Nothing is logged when
 * no journal service can be obtained.
 */
#include "Donnees/NetFichiers/JournalBase.h"

#include "Objets/Services/JournauxEvenements.h"

void JournaliserAnomalieBase(const QString& information, const QString& detail) {
    Ref<IJournauxEvenements> journaux;
    if (TryGetJournauxEvenements(journaux))
        journaux->AjouterEvenement(QStringLiteral("Base"), I_JournalEvenements_RS_PrioriteErreur.Texte(), information,
                                   detail, 1);
}
