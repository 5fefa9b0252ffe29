#include "EnvironnementOutil.h"

#include "OrdresEssaiReseau.h"

#include "Communication/Communication.h"
#include "Donnees/Donnees.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Objets.h"

#include <QCoreApplication>
#include <QTextStream>

TEnvironnementOutil::TEnvironnementOutil()
    : FUi(CreerRef<TServicesInterfaceUtilisateurSansEcran>()), FGestionnaire(CreerRef<TGestionnaireInterlocuteurs>()) {
    TSingletonDictionnaireExtensions::AjouterExtension(IServicesInterfaceUtilisateur::IID, FUi.get());
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionnaireInterlocuteurs::IID, FGestionnaire.get());
}

TEnvironnementOutil::~TEnvironnementOutil() {
    FGestionnaire->Vider();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireInterlocuteurs::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IServicesInterfaceUtilisateur::IID);
}

int ExecuterOutil(const QString& programme, const std::function<int()>& outil) {
    InitialiserObjets();
    InitialiserDonnees();
    InitialiserCommunication();
    DeclarerOrdresEssaiReseau();
    int code = 1;
    try {
        code = outil();
    } catch (const Exception& e) {
        QTextStream(stderr) << programme << " : " << e.Message() << Qt::endl;
    }
    FinaliserObjets();
    return code;
}
