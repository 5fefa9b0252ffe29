/*
 * For each class of the data library that may arrive from outside, gives the smallest content that
 * reads it whole, built with the stream helpers TexteBinaire and Entier32. Orders and commands
 * share one prefix describing an empty result parameter, and results start with a child count of
 * zero. The format classes carry no content, because they are named only as class references.
 * ClassesLisibles() places this list after the objects library's list.
 */
#include "Lisibilite/ClassesLisibles.h"

#include "Donnees/Commandes/FormatsFichierCommandes.h"
#include "Donnees/Interlocuteurs/CommandesChargementBase.h"
#include "Donnees/Invocation/OrdreInvocationService.h"
#include "Donnees/Invocation/ProxyAuto.h"
#include "Donnees/NetArticles/CommandeModificationArticle.h"
#include "Donnees/NetDonnees/NetResultat.h"
#include "Donnees/NetParametresBase/CommandeModificationParametreBase.h"
#include "Donnees/NetReferences/GestionDonneesAnnexesBaseXi.h"
#include "Donnees/NetReferences/SerialisateurArticle.h"
#include "Donnees/NetReferences/SerialisateursNumeroArticle.h"
#include "Donnees/Ordres/CommandeReseauComposee.h"
#include "Donnees/Ordres/FormatsOrdres.h"
#include "Donnees/Ordres/OrdreDeclencherException.h"
#include "Donnees/OrdresUtilisateurs/OrdresBaseUtilisateurs.h"
#include "Donnees/OrdresUtilisateurs/OrdresModificationBaseUtilisateurs.h"
#include "Donnees/Proxies/FormatTraceInvocation.h"
#include "Objets/OutilsFlux.h"

// The fields of resultat are the ones an order reads for its result parameter: a zero version
// byte, the name, a zero owning flag and a 32-bit zero attribute. Every order and command entry
// reuses these exact bytes, so a change to that layout is made once here.
QList<TClasseLisible> ClassesLisiblesDonnees() {
    // An order's complete form: its result parameter (version byte, name,
    // owning flag, attribute), holding no result.
    const QByteArray resultat =
        QByteArray(1, 0) + TexteBinaire("ResultatTraiter") + QByteArray(1, 0) + Entier32(0) + TexteBinaire("NIL");
    // A result's content: its count of children.
    const QByteArray aucunEnfant = Entier32(0);
    // Entries that add TexteBinaire("") after aucunEnfant read one empty string beyond the child
    // count. The two article serialisers differ in field order: TSerialisateurNumeroEtGenreArticle
    // takes the empty name and then a 32-bit zero, while TSerialisateurArticle takes the integer
    // first. Both proxy classes begin with sixteen zero bytes for the GUID.
    return {
        {TCommandeReseauComposee::ClasseStatique(), resultat},
        {TNotificationsReseau::ClasseStatique(), resultat},
        {TOrdreDeclencherException::ClasseStatique(), resultat},
        {TCommandeSignalerDechargementBase::ClasseStatique(), resultat},
        {TCommandeModificationChargementBase::ClasseStatique(), resultat},
        {TCommandeModificationParametreBase::ClasseStatique(), resultat},
        {TCommandeModificationArticle::ClasseStatique(), resultat},
        {TFSModeRequete::ClasseStatique(), std::nullopt},
        {TFSModeReponse::ClasseStatique(), std::nullopt},
        {TFSTraceInfoInvocation::ClasseStatique(), std::nullopt},
        {TFSFichierCommandes::ClasseStatique(), std::nullopt},
        {TFSFichierCommandesPlusFormat::ClasseStatique(), std::nullopt},
        {TFSFichierCommandesAvantArticleNetXiSerialise::ClasseStatique(), std::nullopt},
        {TResultatBase::ClasseStatique(), aucunEnfant},
        {TResultatBaseOperationTable::ClasseStatique(), aucunEnfant},
        {TResultatBaseArticleInexistant::ClasseStatique(), aucunEnfant},
        {TResultatBaseInfosIndex::ClasseStatique(), aucunEnfant + TexteBinaire("")},
        {TResultatBaseCreationImpossible::ClasseStatique(), aucunEnfant + TexteBinaire("")},
        {TResultatBaseModificationImpossible::ClasseStatique(), aucunEnfant + TexteBinaire("")},
        {TResultatBaseSuppressionImpossible::ClasseStatique(), aucunEnfant},
        {TResultatBaseArticleParDefaut::ClasseStatique(), aucunEnfant},
        // Serialisers of article references without their table (an empty
        // network name): naming one needs a reading context.
        {TSerialisateurParametreCardinal::ClasseStatique(), QByteArray()},
        {TSerialisateurNumeroArticle::ClasseStatique(), TexteBinaire("")},
        {TSerialisateurNumeroEtGenreArticle::ClasseStatique(), TexteBinaire("") + Entier32(0)},
        {TSerialisateurArticle::ClasseStatique(), Entier32(0) + TexteBinaire("")},
        {TGestionDonneesAnnexesBaseXi::ClasseStatique(), QByteArray()},
        {TCommandeRecupererBaseUtilisateurs::ClasseStatique(), resultat},
        {TOrdreModificationUtilisateur::ClasseStatique(), resultat},
        {TOrdreModificationGroupeUtilisateurs::ClasseStatique(), resultat},
        {TOrdreModificationAffectationUtilisateur::ClasseStatique(), resultat},
        {TOrdreModificationProfilServeur::ClasseStatique(), resultat},
        {TOrdreInvocationService::ClasseStatique(), resultat},
        // A proxy of no service: its GUID, its service's name, no method.
        {TProxyGeneriqueServiceInvocable::ClasseStatique(), QByteArray(16, 0) + TexteBinaire("") + Entier32(0)},
        {TProxyAutoServiceInvocable::ClasseStatique(), QByteArray(16, 0) + TexteBinaire("") + Entier32(0)},
    };
}
