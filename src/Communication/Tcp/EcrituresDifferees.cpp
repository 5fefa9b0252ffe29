#include "Communication/Tcp/CommunicationTcp.h"

// Small frames written while received frames are processed are gathered in
// their link's queue and written when the outermost processing pass ends, of
// whichever transport: one pass's replies or orders for one link (all the
// clients' orders on a relay's link to its data server) leave in a few
// writes rather than one each. A handler's nested wait sees them leave from
// its loop (FEcriture).

void TCommunicationTcp::DiffererEcriture(TConnexionTcp& connexion, QByteArrayView trame) {
    MettreEnFile(connexion, trame);
    if (!connexion.EcritureDifferee && !connexion.Coupee) {
        connexion.EcritureDifferee = true;
        if (FEcrituresDifferees.empty()) {
            FTransportsADifferer.push_back(this);
            // A handler's nested wait must see them leave: its loop runs this.
            FEcriture->Demarrer(0);
        }
        FEcrituresDifferees.push_back(connexion.Cle);
    }
    CompterOctets(connexion);
}

void TCommunicationTcp::EcrireDifferees() {
    FEcriture->Arreter();
    std::erase(FTransportsADifferer, this);
    std::vector<qint32> cles;
    cles.swap(FEcrituresDifferees);
    for (const qint32 cle : cles) {
        TConnexionTcp* connexion = Connexion(cle);
        if (!connexion) continue;
        connexion->EcritureDifferee = false;
        // A cut link writes nothing more; one closing writes its queue out first.
        if (!connexion->Socket || (connexion->Coupee && !connexion->FermerApresEnvoi)) continue;
        EcrireFile(*connexion);
        CompterOctets(*connexion);
    }
}

void TCommunicationTcp::FinirPasse() {
    if (--FPassesEnCours > 0) return;
    // Each write may cut a link, whose owner may then send elsewhere.
    while (!FTransportsADifferer.empty()) FTransportsADifferer.front()->EcrireDifferees();
}
