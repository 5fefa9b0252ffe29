#include "Donnees/Instanciateurs/InstanciateurBaseUTI.h"

#include "Donnees/NetUtilisateurs/ListeNetFormatterClassBaseUtilisateurs.h"

Ref<IListeNetFormatterClass> TInstanciateurBaseUTI::ListeFormatters() {
    return CreerRef<TListeNetFormatterClassBaseUtilisateurs>();
}
