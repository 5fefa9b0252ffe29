#pragma once
// Event journals that keep what they are given, registered for a test's
// duration.

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Services/JournauxEvenements.h"
#include "ServiceEnPlace.h"

#include <QStringList>

class TJournauxEssai : public TObjetInterfacable, public virtual IJournauxEvenements {
    ORVO_CLASSE(TJournauxEssai, TObjetInterfacable)

public:
    TJournauxEssai() : TObjetInterfacable(true) {}

    // "category | priority | information | detail | level"
    QStringList Evenements;
    // Journals the events go to as well, when set (the program's own).
    Ref<IJournauxEvenements> Suivants;
    void AjouterEvenement(const QString& categorie, const QString& priorite, const QString& information,
                          const QString& detail, quint32 niveau) override {
        Evenements << QStringList{categorie, priorite, information, detail, QString::number(niveau)}.join(
            QStringLiteral(" | "));
        if (Suivants) Suivants->AjouterEvenement(categorie, priorite, information, detail, niveau);
    }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IJournauxEvenements>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

class TJournauxEnregistres {
public:
    TJournauxEnregistres() : Journaux(CreerRef<TJournauxEssai>()), FEnPlace(IJournauxEvenements::IID, Journaux.get()) {}
    TJournauxEnregistres(const TJournauxEnregistres&) = delete;
    TJournauxEnregistres& operator=(const TJournauxEnregistres&) = delete;

    Ref<TJournauxEssai> Journaux;

private:
    TServiceEnPlace FEnPlace;
};
