/*
 * Builds the relay's identity in the constructor and publishes it as an extension under both the
 * generic and the ZEB information interfaces. DefinirIdentiteService fills the NT service's
 * identity from that information. At launch it prints the label and version on the standard output
 * before ending the run.
 */
#include "Relais/Application/ApplicationRazideZeB.h"

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Relais/Identite/IdentiteService.h"
#include "Relais/Identite/InformationApplication.h"

#include <QTextStream>

TApplicationRazideZeB::TApplicationRazideZeB() {
    // With the default resource text the label reads "Razide ZEB".
    const QString libelle = ApplicationRazideZeB_RS_Razide.Texte() + u' ' + GetCodeProduit();
    const Ref<TInformationApplicationZEB> information =
        CreerRef<TInformationApplicationZEB>(GetCodeProduit(), libelle, 3, QStringLiteral("RAZIDE"));
    // One object answers both interface identifiers; the pointer is cast to the ZEB interface for
    // the registration.
    TSingletonDictionnaireExtensions::AjouterExtension({IInformationApplication::IID, IInformationApplicationZEB::IID},
                                                       static_cast<IInformationApplicationZEB*>(information.get()));
}

TApplicationRazideZeB::~TApplicationRazideZeB() {
    TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
}

void TApplicationRazideZeB::DefinirIdentiteService() {
    const Ref<IInformationApplication> information = GetInformationApplication();
    // Without registered information the service identity is left as it was.
    if (!information) return;
    const TIdentiteService identite =
        IdentiteServiceRazide(information->GetLibelle(), information->GetVersion(), DossierProgrammePourService());
    SetIdentifiantServiceNT(identite.Identifiant);
    SetTitreServiceNT(identite.Titre);
    SetDescriptionServiceNT(ApplicationRazideZeB_RS_DescriptionService.Texte());
    SetGroupeServiceNT(GetCodeProduit());
}

void TApplicationRazideZeB::LancerApplication() {
    TApplicationCommuneOrvo::LancerApplication();
    const Ref<IInformationApplication> information = GetInformationApplication();
    QTextStream(stdout) << information->GetLibelle() << u' ' << TypeVersion::ToString(information->GetVersion())
                        << Qt::endl;
    Terminer();
}

TApplicationOrvo* CreerInstanceApplication() {
    return TApplicationOrvo::DeclarerInstance(Possede<TApplicationOrvo>(Creer<TApplicationRazideZeB>()));
}
