/*
 * Forwards each event to the machine's journal through TEventLogger. The priority text becomes an
 * event type, and the category identifier becomes a number looked up in FNumeros. The constructor
 * numbers the eight preset identifiers 1 to 8, in the order listed. DeclarerCategorie gives later
 * identifiers the next numbers from 9 on. An identifier keeps the first number it got, and numbers
 * only grow.
 */
#include "Cadre/Journaux/JournalEvenementsSysteme.h"

#include "Cadre/Journaux/Categorie.h"

TJournalEvenementsSysteme::TJournalEvenementsSysteme(const QString& nomSource)
    : TObjetInterfacable(true), FLogger(nomSource) {
    // The pre-increment makes the first preset 1, which leaves 0 free to mean "never declared" in
    // NumeroCategorie.
    for (const TChaineRessource* identifiant :
         {&ConstJournalEvenements_RS_IdDivers, &ConstJournalEvenements_RS_IdBase,
          &ConstJournalEvenements_RS_IdArchivage, &ConstJournalEvenements_RS_IdSauvegarde,
          &ConstJournalEvenements_RS_IdAnalyse, &ConstJournalEvenements_RS_IdTacheDeFond,
          &ConstJournalEvenements_RS_IdAntivirus, &ConstJournalEvenements_RS_IdExport})
        FNumeros.insert(identifiant->Texte(), ++FNombreNumeros);
}

bool TJournalEvenementsSysteme::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IJournalEvenements>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

quint16 TJournalEvenementsSysteme::TypeEvenement(const QString& priorite) {
    if (priorite == I_JournalEvenements_RS_PrioriteInfo.Texte()) return TEJ_Information;
    if (priorite == I_JournalEvenements_RS_PrioriteWarning.Texte()) return TEJ_Avertissement;
    if (priorite == I_JournalEvenements_RS_PrioriteSuccesSecurite.Texte()) return TEJ_SuccesSecurite;
    if (priorite == I_JournalEvenements_RS_PrioriteEchecSecurite.Texte()) return TEJ_EchecSecurite;
    return TEJ_Erreur;
}

void TJournalEvenementsSysteme::AjouterEvenement(const QString& categorie, const QString& priorite,
                                                 const QString& information, const QString& detail, quint32) {
    // Any exception from the logger is swallowed, so a failing system journal never reaches the
    // caller. The level argument is ignored.
    try {
        FLogger.LogMessage(categorie + u'\n' + information + u'\n' + detail, TypeEvenement(priorite),
                           NumeroCategorie(categorie), 0);
    } catch (...) {
    }
}

void TJournalEvenementsSysteme::DeclarerCategorie(const QString& identifiant, const QString& nom, const QString&, bool,
                                                  quint32, quint32) {
    // A nameless identifier, or one already known (a preset or an earlier declaration), is
    // ignored, so declaring twice never renumbers a category.
    if (nom.isEmpty() || FNumeros.contains(identifiant)) return;
    FNumeros.insert(identifiant, ++FNombreNumeros);
}
