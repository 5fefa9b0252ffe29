/*
 * Makes a transactional net table apply article commands and publish its changes, and lets a
 * single-file table read and write its header. A command is applied through its article interface,
 * and any exception comes back as an error result. Before a change, the record-table base's
 * publisher is told first, then the base class; after a change, the base class runs first, then
 * the publisher. The header is an ident counter followed by the section's article count, written
 * and read in that order.
 */
#include "Donnees/NetBase/NetXiTrans.h"

#include "Donnees/NetBase/ModeCommit.h"
#include "Donnees/NetBase/NetBase.h"
#include "Donnees/NetDonnees/CommandeArticle.h"

#include "Objets/Parametres/ExceptionNet.h"
#include "Objets/Publication/PublisherStd.h"

#include <array>

Ref<IResultat> TNetXiTrans::AppliquerCommande(TCommandeModification& commande) {
    Ref<IResultat> resultat;
    try {
        // An exception from the cast or from applying the command comes back as an error result
        // instead of propagating.
        const Ref<ICommandeArticle> article = Caster<ICommandeArticle>(static_cast<IInterface*>(&commande));
        AppliquerCommandeArticle(article->Conteneur(), article->Genre(), resultat, article->Numero());
    } catch (const Exception& e) {
        resultat = CreerRef<TErreur>(e.Message());
    }
    return resultat;
}

void TNetXiTrans::AvantModification(qint32 mode, quint32 numero, void* article) {
    static constexpr std::array<TypeOperation, 3> kAvant = {cNotifAvantCreation, cNotifAvantModification,
                                                            cNotifAvantSuppression};
    // mode indexes kAvant: 0 is before creation, 1 before modification and 2 before suppression.
    // Any other mode publishes nothing but still reaches the base class.
    if (BaseXi() && mode >= 0 && mode < 3) BaseXi()->Publisher().Publier(Table(), kAvant[size_t(mode)], numero, article);
    TNetXi::AvantModification(mode, numero, article);
}

void TNetXiTrans::ApresModification(qint32 mode, quint32 numero) {
    TNetXi::ApresModification(mode, numero);
    if (!BaseXi()) return;
    if (mode == MM_Creation) BaseXi()->Publisher().Publier(Table(), cNotifApresCreation, numero, nullptr);
    if (mode == MM_Modification) BaseXi()->Publisher().Publier(Table(), cNotifApresModification, numero, nullptr);
    // A deletion is published with 0 in place of the article number.
    if (mode == MM_Suppression) BaseXi()->Publisher().Publier(Table(), cNotifApresSuppression, 0, nullptr);
}

void TNetXiTrans::EnregistrerCommande(qint32 mode, quint32 numero) {
    Q_UNUSED(mode);
    Q_UNUSED(numero);
    auto* base = dynamic_cast<TNetBase*>(Base());
    if (!base || !base->GetControleCommandes()) return;
    (void)base->EnSimulation();
    if (const Ref<IModeCommit> modeCommit = GetModeCommit()) (void)modeCommit->ModeCommit();
}

void TNetXiMonoFichier::LireEntete(IFormatter* formatter, Ref<IResultat>& resultat) {
    Q_UNUSED(resultat);
    quint32 compteur = 0;
    qint32 nombre = 0;
    try {
        // The counter is read before the count, in the same order EcrireEntete writes them.
        formatter->ReadCardinal(compteur);
        formatter->ReadLongInt(nombre);
    } catch (const Exception&) {
        throw EExceptionLectureStream(CreerRef<TErreur>(Format(NetXiTrans_RS_ErreurLectureEntete_S.Texte(), {Nom()})));
    }
    // A read that threw nothing but left a bad status fails the same way.
    if (formatter->GetStatut() != TStatutLecture::Ok)
        throw EExceptionLectureStream(CreerRef<TErreur>(Format(NetXiTrans_RS_ErreurLectureEntete_S.Texte(), {Nom()})));
    // Without a table, the counter that was read is dropped, but the count is still kept.
    if (Table()) Table()->FixerCompteurIdents(compteur);
    SetNombreArticlesSection(nombre);
}

void TNetXiMonoFichier::EcrireEntete(IFormatter* formatter, Ref<IResultat>& resultat) {
    Q_UNUSED(resultat);
    try {
        // Without a table, 0 is written as the counter.
        formatter->WriteCardinal(Table() ? Table()->CompteurIdents() : 0);
        formatter->WriteLongInt(NombreArticlesSection());
    } catch (const Exception&) {
        throw EExceptionEcritureFichier(CreerRef<TErreur>(Format(NetXiTrans_RS_ErreurEcritureEntete_S.Texte(), {Nom()})));
    }
}
