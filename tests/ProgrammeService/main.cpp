// Runs an application until SIGTERM (or, with "-echec", fails its start),
// telling each step on its standard output: "pret" once its message loop
// has handled its first message, "fermeture" and "finalise" at its end.

#include "Cadre/Application/ApplicationCommuneOrvo.h"
#include "Cadre/Cadre.h"
#include "Cadre/LigneDeCommande/LigneDeCommande.h"
#include "Communication/Communication.h"
#include "Donnees/Donnees.h"
#include "Objets/Objets.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <cstdio>

namespace {

void Dire(const char* texte) {
    std::printf("%s\n", texte);
    std::fflush(stdout);
}

class TApplicationServiceEssai : public TApplicationCommuneOrvo {
    ORVO_CLASSE(TApplicationServiceEssai, TApplicationCommuneOrvo)

public:
    void LancerApplication() override {
        TApplicationCommuneOrvo::LancerApplication();
        if (TCmdLine::ValeurParam(QStringLiteral("echec"), FValeur)) throw Exception(QStringLiteral("démarrage impossible"));
        EvenementPremierMessage().Add(TNotifyEvent(this, &TApplicationServiceEssai::Pret));
        EvenementFermeture().Add(TNotifFermetureApplication(this, &TApplicationServiceEssai::Fermeture));
    }
    void Finaliser() override {
        TApplicationCommuneOrvo::Finaliser();
        Dire("finalise");
    }

protected:
    void VerifierInstallation() override {}

private:
    void Pret(TObject*) { Dire(EstLanceCommeServiceNT() ? "pret service" : "pret"); }
    void Fermeture() { Dire("fermeture"); }

    QString FValeur;
};

}  // namespace

int main() {
    InitialiserObjets();
    InitialiserDonnees();
    InitialiserCommunication();
    InitialiserCadre();
    const int sortie =
        TApplicationOrvo::DeclarerInstance(Possede<TApplicationOrvo>(Creer<TApplicationServiceEssai>()))->Executer();
    FinaliserObjets();
    return sortie;
}
