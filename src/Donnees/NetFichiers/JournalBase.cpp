#include "Donnees/NetFichiers/JournalBase.h"

#include "Objets/Services/JournauxEvenements.h"

void JournaliserBase(const QString& priorite, const QString& information, const QString& detail) {
    Ref<IJournauxEvenements> journaux;
    if (TryGetJournauxEvenements(journaux)) journaux->AjouterEvenement(QStringLiteral("Base"), priorite, information, detail, 1);
}

void JournaliserAnomalieBase(const QString& information, const QString& detail) {
    JournaliserBase(I_JournalEvenements_RS_PrioriteErreur.Texte(), information, detail);
}
