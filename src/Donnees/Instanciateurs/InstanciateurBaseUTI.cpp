/*
 * Makes the pair of user bases and hands them to the caller only once both are built and
 * ApresCreationNetBase has run.
 */
#include "Donnees/Instanciateurs/InstanciateurBaseUTI.h"

#include "Donnees/NetUtilisateurs/ListeNetFormatterClassBaseUtilisateurs.h"
#include "Donnees/NetUtilisateurs/NetBaseUtilisateurs.h"

Ref<IListeNetFormatterClass> TInstanciateurBaseUTI::ListeFormatters() {
    return CreerRef<TListeNetFormatterClassBaseUtilisateurs>();
}

void TInstanciateurBaseUTI::CreerBases(bool copie, Possede<TBaseXi>& baseXi, Possede<TNetBase>& netBase) {
    // Both stay in local holders until the end, so if a step throws, what was made is freed there.
    Possede<TBaseXiUtilisateurs> xi(new TBaseXiUtilisateurs(copie ? 1 : 0, FMode));
    Possede<TNetBaseUtilisateurs> net(
        Creer<TNetBaseUtilisateurs>(copie, *xi, copie ? EtatNetBase(ENB_Copie) : TypeEnsembleEtatsNetBase(0),
                                    QString(), Ref<IPersonnalisationNetBase>(static_cast<IPersonnalisationNetBase*>(this)),
                                    Proprietaire()));
    ApresCreationNetBase(*net);
    // The caller's holders take the bases only here, after every step has succeeded.
    baseXi.reset(xi.release());
    netBase.reset(net.release());
}
