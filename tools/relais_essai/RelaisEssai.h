#pragma once
// The relay core standing alone: its two halves paired, the client half
// linked to the data server and logged in under the relay's identities
// (the guest "INV" with an empty password, extended by the supervisor "SPR"
// and its password), then the server half listening for outside clients.
// Each step is told on the output; a lost link to the data server ends it.

#include "Communication/Relais/ClientRazide.h"
#include "Communication/Relais/ServeurRazide.h"
#include "Donnees/Interlocuteurs/InterlocuteurServeur.h"

#include <optional>

struct TOptionsRelais {
    QString AdresseServeur = QStringLiteral("127.0.0.1");
    quint16 PortServeur = 49500;
    QString Adresse = QStringLiteral("0.0.0.0");  // where outside clients connect
    quint16 PortUdp = 55300, PortTcp = 49600;    // 0: ephemeral
    bool Udp = true;
    int Niveau = 3;
    std::optional<qint64> DelaiSortieBlackListage;  // ms, in place of the level's
    QString MotDePasse;                             // the supervisor's
    qint64 Attente = THvClientServeur::kDelaiAttenteReponse;  // ms
    bool Trace = false;
};

class TRelaisEssai {
public:
    TRelaisEssai(const TServicesTransport& services, const TOptionsRelais& options);
    ~TRelaisEssai();
    TRelaisEssai(const TRelaisEssai&) = delete;
    TRelaisEssai& operator=(const TRelaisEssai&) = delete;

    // Link, host record (its version checked), login, listening. False
    // after telling why on the output.
    bool Demarrer();
    // Called once when the link to the data server goes after the start.
    std::function<void()> SurLienPerdu;

    THvServeurRazide& Serveur() { return *FServeur; }
    THvClientRazide& Client() { return *FClient; }

private:
    bool Attendre(const std::function<bool()>& condition);

    TOptionsRelais FOptions;
    IFabriqueMinuteurs& FMinuteurs;
    Possede<THvServeurRazide> FServeur;
    Possede<THvClientRazide> FClient;
    Ref<IInterlocuteurServeur> FPartie;
    bool FHote = false;
    bool FVersionRefusee = false;
    bool FDemarre = false;
    std::optional<std::pair<TypeStatutConnection, TypeResultatReponseLogin>> FLogin;
};
