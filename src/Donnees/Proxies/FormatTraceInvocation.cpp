/*
 * Routes each traced object to its own invocation description when it offers one, and otherwise to
 * the complete form inherited from TFSComplet; one function-local instance serves every caller.
 */
#include "Donnees/Proxies/FormatTraceInvocation.h"

#include "Objets/ParametresInvocation/SerialisateurParametre.h"
#include "Objets/Noyau/MetaInfo.h"

void TFSTraceInfoInvocation::Serialiser(IInterface* objet, IFormatter* formatter) {
    if (Ref<IFSTraceInfoInvocation> trace = Supports<IFSTraceInfoInvocation>(objet))
        trace->TracerInvocation(formatter);
    else
        TFSComplet::Serialiser(objet, formatter);
}

TFSTraceInfoInvocation& TFSTraceInfoInvocation::Instance() {
    // Created on the first call; C++ makes this static-local initialisation thread-safe.
    static TFSTraceInfoInvocation instance;
    return instance;
}

void DeclarerFormatTraceInvocation() {
    TSingletonMetaInfo::GetMetaInfoClasse(TFSTraceInfoInvocation::ClasseStatique());
}
