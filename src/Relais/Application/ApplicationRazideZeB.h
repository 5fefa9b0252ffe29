#pragma once
// The relay's application object, as far as it is written: its identity
// (registered as a service for the whole life of the object) and the
// identity of its service. Until its main objects exist, the start says
// which program and version it is and the run ends.

#include "Cadre/Application/ApplicationCommuneOrvo.h"
#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(ApplicationRazideZeB, Razide, u"Razide")
ORVO_CHAINE_RESSOURCE(ApplicationRazideZeB, DescriptionService, u"Service du Razide ZEB")

class TApplicationRazideZeB : public TApplicationCommuneOrvo {
    ORVO_CLASSE(TApplicationRazideZeB, TApplicationCommuneOrvo)

public:
    TApplicationRazideZeB();
    ~TApplicationRazideZeB() override;

    QString GetCodeProduit() const { return QStringLiteral("ZEB"); }
    // Identifier, title, description and group of the service, from the
    // version and the program's folder.
    void DefinirIdentiteService() override;
    void LancerApplication() override;
};

// Constructs the relay's application object and declares it as the
// program's single instance.
TApplicationOrvo* CreerInstanceApplication();
