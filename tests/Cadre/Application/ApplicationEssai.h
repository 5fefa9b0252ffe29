#pragma once
// An application that records its steps, shows its errors into its record,
// needs no language module, and is root or not as the test says.

#include "Cadre/Application/ApplicationCommuneOrvo.h"

#include <QStringList>

#include <functional>

class TApplicationEssai : public TApplicationCommuneOrvo {
    ORVO_CLASSE(TApplicationEssai, TApplicationCommuneOrvo)

public:
    QStringList Etapes;
    std::function<void()> AuDemarrage;  // run at the end of Initialiser
    std::function<void()> AuLancement;  // run at the end of LancerApplication
    bool Administrateur = true;
    bool LigneDeCommandeTraitee = false;

    bool TraiterLigneDeCommande() override {
        if (LigneDeCommandeTraitee) return true;
        return TApplicationCommuneOrvo::TraiterLigneDeCommande();
    }
    void Initialiser() override {
        Etapes << QStringLiteral("Initialiser");
        TApplicationCommuneOrvo::Initialiser();
        if (AuDemarrage) AuDemarrage();
    }
    void LancerApplication() override {
        Etapes << QStringLiteral("LancerApplication");
        TApplicationCommuneOrvo::LancerApplication();
        if (AuLancement) AuLancement();
    }
    void BoucleDeMessages() override {
        Etapes << QStringLiteral("BoucleDeMessages");
        TApplicationCommuneOrvo::BoucleDeMessages();
    }
    void Finaliser() override {
        Etapes << QStringLiteral("Finaliser");
        TApplicationCommuneOrvo::Finaliser();
    }
    void AfficherErreur(const QString& titre, const QString& message) override {
        Etapes << QStringLiteral("Erreur[%1] %2").arg(titre, message);
    }

protected:
    void VerifierInstallation() override {}
    bool EstAdministrateur() const override { return Administrateur; }
};
