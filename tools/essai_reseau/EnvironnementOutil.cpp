/*
 * Prepares the process around a network tool. ExecuterOutil tunes the allocator, initialises the
 * libraries and declares the test orders, runs the tool, then finalises. TEnvironnementOutil
 * registers the headless user interface and an interlocutor manager in the extension dictionary
 * for as long as it lives.
 */
#include "EnvironnementOutil.h"

#include "OrdresEssaiReseau.h"

#include "Communication/Communication.h"
#include "Donnees/Donnees.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Objets.h"

#include <QCoreApplication>
#include <QTextStream>
#include <malloc.h>

TEnvironnementOutil::TEnvironnementOutil()
    : FUi(CreerRef<TServicesInterfaceUtilisateurSansEcran>()), FGestionnaire(CreerRef<TGestionnaireInterlocuteurs>()) {
    TSingletonDictionnaireExtensions::AjouterExtension(IServicesInterfaceUtilisateur::IID, FUi.get());
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionnaireInterlocuteurs::IID, FGestionnaire.get());
}

TEnvironnementOutil::~TEnvironnementOutil() {
    FGestionnaire->Vider();
    // Objects queued for deferred deletion, such as those released while emptying the manager, are
    // deleted here, while both extensions are still registered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireInterlocuteurs::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IServicesInterfaceUtilisateur::IID);
}

void GarderTasEntreMessages() {
    // Blocks up to 64 MiB come from the heap instead of mmap, and up to 256 MiB free at the heap's
    // top is kept rather than returned.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

int ExecuterOutil(const QString& programme, const std::function<int()>& outil) {
    GarderTasEntreMessages();
    InitialiserObjets();
    InitialiserDonnees();
    InitialiserCommunication();
    DeclarerOrdresEssaiReseau();
    // Stays 1 if the tool throws an Exception.
    int code = 1;
    try {
        code = outil();
    } catch (const Exception& e) {
        QTextStream(stderr) << programme << " : " << e.Message() << Qt::endl;
    }
    // Reached whether the tool returned or threw an Exception; any other exception type skips it.
    FinaliserObjets();
    return code;
}
