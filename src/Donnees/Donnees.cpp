/*
 * Calls each data unit's declaration function once, in a fixed sequence: trace and order formats,
 * invocation and remote user services, base loading commands, command file formats, results,
 * parameter and article modification commands, annexed data, article and number serialisers, the
 * commit mode and the user base orders.
 */
#include "Donnees/Donnees.h"

#include "Donnees/Commandes/FormatsFichierCommandes.h"
#include "Donnees/Interlocuteurs/CommandesChargementBase.h"
#include "Donnees/Invocation/ServicesInvocation.h"
#include "Donnees/NetArticles/CommandeModificationArticle.h"
#include "Donnees/NetBase/ModeCommit.h"
#include "Donnees/NetDonnees/NetResultat.h"
#include "Donnees/NetParametresBase/CommandeModificationParametreBase.h"
#include "Donnees/NetReferences/GestionDonneesAnnexesBaseXi.h"
#include "Donnees/NetReferences/SerialisateurArticle.h"
#include "Donnees/NetReferences/SerialisateurCardinal.h"
#include "Donnees/NetReferences/SerialisateursNumeroArticle.h"
#include "Donnees/Ordres/CommandeReseauComposee.h"
#include "Donnees/Ordres/FormatsOrdres.h"
#include "Donnees/Ordres/OrdreDeclencherException.h"
#include "Donnees/OrdresUtilisateurs/OrdresBaseUtilisateurs.h"
#include "Donnees/OrdresUtilisateurs/OrdresModificationBaseUtilisateurs.h"
#include "Donnees/Proxies/FormatTraceInvocation.h"
#include "Donnees/Utilisateurs/ServicesDistantsUtilisateurs.h"

// Each unit of the library that defines serialisable classes declares them
// here, in order. The record tables define none.
void InitialiserDonnees() {
    DeclarerFormatTraceInvocation();
    DeclarerFormatsOrdres();
    DeclarerCommandesReseauComposees();
    DeclarerOrdreDeclencherException();
    DeclarerServicesInvocation();
    DeclarerServicesDistantsUtilisateurs();
    DeclarerCommandeSignalerDechargementBase();
    DeclarerCommandeModificationChargementBase();
    DeclarerFormatsFichierCommandes();
    DeclarerNetResultat();
    DeclarerCommandeModificationParametreBase();
    DeclarerCommandeModificationArticle();
    DeclarerGestionDonneesAnnexesBaseXi();
    DeclarerSerialisateurArticle();
    DeclarerSerialisateursNumeroArticle();
    DeclarerSerialisateurCardinal();
    EnregistrerModeCommitApplication();
    DeclarerOrdresBaseUtilisateurs();
    DeclarerOrdresModificationBaseUtilisateurs();
}
