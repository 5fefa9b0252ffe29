#pragma once
// The security report as the relay writes it, for the control panel's
// tests: a server component (never activated) on a manual clock, its
// black-list and presence limiter bound to the security parameters at level
// 3. Its black-list emptyings are counted.

#include "Relais/ParametresSecurite/ParametreSecuriteClientServeur.h"

#include "Cadre/ParametresXML/PersistanceParametresApplicatif.h"
#include "Communication/ClientServeur/Serveur.h"
#include "Relais/ModuleServeur/VueServeurRazide.h"
#include "Objets/Outils/MinuteursManuels.h"

#include <QTemporaryDir>

class TServeurControleEssai : public THvServeur {
    ORVO_CLASSE(TServeurControleEssai, THvServeur)

public:
    using THvServeur::THvServeur;
    int Effacements = 0;
    void EffacerBlacklist() override {
        ++Effacements;
        THvServeur::EffacerBlacklist();
    }
};

struct TRapportControleEssai {
    explicit TRapportControleEssai(bool modeMachine) {
        Parametres->LierSecurite(&Serveur->BlackListage(), &Serveur->GetLimitationDemandeDePresence());
        Parametres->SetModeMachine(modeMachine);
        Parametres->SetParametres(QStringLiteral(
            "version 1.0;NiveauSecurite:3;BOOLEAN:GererParInterdiction:1;BOOLEAN:FiltrageDesApplications:0;"));
    }

    static TServicesTransport Services(TMinuteursManuels& minuteurs) {
        TServicesTransport services;
        services.Minuteurs = &minuteurs;
        return services;
    }

    // One second later, one result of a declared event ("Identification"
    // scores the address and, in machine mode, the machine; "Authentification"
    // fails by 100 points).
    void Evenement(const QString& nom, const QString& adresse, const QString& machine, bool echec) {
        Horloge.Avancer(1000);
        Serveur->BlackListage().EnregistrerResultatEvenement(nom, adresse, machine, echec, QStringLiteral("essai"));
    }
    // One saturation of the presence limiter (100 a second at level 3),
    // then past its 20-second pause.
    void Saturer() {
        for (int i = 0; i < 102; ++i) Serveur->GetLimitationDemandeDePresence().AutoriserSignalerPresence();
        Horloge.Avancer(21000);
    }
    // In machine mode: two machines at 192.168.1.20 (one named with markup
    // and the report's separators), one at 10.0.0.5, one suspended at
    // 172.16.4.7.
    void Machines() {
        const QString ip = QStringLiteral("192.168.1.20");
        Evenement(QStringLiteral("Identification"), ip, QStringLiteral("POSTE-A"), false);
        Evenement(QStringLiteral("Identification"), ip, kMachineBalisee, false);
        Evenement(QStringLiteral("Identification"), QStringLiteral("10.0.0.5"), QStringLiteral("SALLE-3"), false);
        for (int i = 0; i < 3; ++i)
            Evenement(QStringLiteral("Authentification"), QStringLiteral("172.16.4.7"), QStringLiteral("PIRATE"), true);
    }
    QString Rapport() { return Parametres->GetRapport(); }

    inline static const QString kMachineBalisee = QStringLiteral("<b>Poste & Cie;x?</b>");

    QTemporaryDir Dossier;
    THorlogeManuelle Horloge{QDateTime(QDate(2026, 12, 14), QTime(10, 0))};
    TMinuteursManuels Minuteurs{Horloge};
    Possede<TServeurControleEssai> Serveur{Creer<TServeurControleEssai>(Services(Minuteurs))};
    Ref<TParametreSecuriteClientServeur> Parametres{CreerRef<TParametreSecuriteClientServeur>(
        CreerRef<TPersistanceParametresApplicatif>(Dossier.filePath(QStringLiteral("relais.xcfg")), Horloge),
        Minuteurs)};
};
