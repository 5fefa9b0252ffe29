#include "Objets/Collections/AllocateurRawObjects.h"

TAllocateurRawObjects::TAllocateurRawObjects(const TClasseAllouee& classe, qint32 tailleBlocInitial)
    : TAllocateurParBloc(classe.Taille, tailleBlocInitial, classe.Alignement), FClass(classe) {
    // Instances to finalise carry an owner slot, so that those still handed
    // out can be told from free ones when all are destroyed at once.
    if (FClass.Finaliser) ReserverSlotProprietaire();
}

TAllocateurRawObjects::~TAllocateurRawObjects() { TAllocateurRawObjects::Clear(); }

void TAllocateurRawObjects::DetruireTousLesObjets() {
    if (!FClass.Finaliser) {
        // Nothing to release: the elements go with their blocks, and the
        // count must say none is handed out.
        TAllocateurParBloc::Clear();
        return;
    }
    PourChaqueElementDecoupe([this](char* element) {
        if (Proprietaire(element) == this) DetruireObjet(element);
    });
}

void TAllocateurRawObjects::Clear() {
    if (NbElemsAlloues() > 0) DetruireTousLesObjets();
    TAllocateurParBloc::Clear();
}
