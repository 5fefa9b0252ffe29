#pragma once
// The event journal of the machine (syslog, collected by journald), in
// place of the platform's event log. Priorities become event types
// ("Informations" information, "Avertissement" warning, "SuccesSecurite"
// and "EchecSecurite" audit success and failure, anything else error), and
// categories numbers: eight preset, the declared ones from 9 on, 0 for a
// category never declared. Levels do not filter this journal.

#include "Cadre/Journaux/EventLogger.h"

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Services/JournauxEvenements.h"

#include <QHash>

class TJournalEvenementsSysteme : public TObjetInterfacable, public virtual IJournalEvenements {
    ORVO_CLASSE(TJournalEvenementsSysteme, TObjetInterfacable)

public:
    explicit TJournalEvenementsSysteme(const QString& nomSource = TEventLogger::SourceProgramme());

    // The text: identifier, information and detail, one per line.
    void AjouterEvenement(const QString& categorie, const QString& priorite, const QString& information,
                          const QString& detail, quint32 niveau) override;
    // A new identifier with a name takes the next number.
    void DeclarerCategorie(const QString& identifiant, const QString& nom, const QString& description, bool obligatoire,
                           quint32 niveauActivationMax, quint32 niveauActivation) override;
    // journalctl is read in a terminal: nothing to open.
    void Afficher() override {}
    void SetNiveauActivation(const QString&, quint32) override {}

    quint32 NumeroCategorie(const QString& identifiant) const { return FNumeros.value(identifiant, 0); }
    static quint16 TypeEvenement(const QString& priorite);

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    QHash<QString, quint32> FNumeros;
    quint32 FNombreNumeros = 0;
    TEventLogger FLogger;
};
