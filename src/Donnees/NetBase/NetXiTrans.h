#pragma once
// Network tables of a transactional base. Their changes record no command
// here: commands reach a transaction only through AjouterCommandes. A change
// received from the network is published before and after, for the table.
//
// A single-file base's table starts its section with 8 raw little-endian
// bytes: the record table's ident counter, then the article count.

#include "Donnees/NetDonnees/NetXi.h"

ORVO_CHAINE_RESSOURCE(NetXiTrans, ErreurLectureEntete_S, u"%s : Erreur lecture entête")
ORVO_CHAINE_RESSOURCE(NetXiTrans, ErreurEcritureEntete_S, u"%s : Erreur écriture entête")

class TNetXiTrans : public TNetXi {
    ORVO_CLASSE(TNetXiTrans, TNetXi)

public:
    using TNetXi::TNetXi;

    // The command must be an article command (ICommandeArticle); its change
    // is applied to the table. Any failure, a command of another kind
    // included, is the result's error.
    Ref<IResultat> AppliquerCommande(TCommandeModification& commande) override;

protected:
    void AvantModification(qint32 mode, quint32 numero, void* article) override;
    void ApresModification(qint32 mode, quint32 numero) override;
    // Only consults the simulation and the commit mode when the base checks
    // its commands; the answer changes nothing.
    void EnregistrerCommande(qint32 mode, quint32 numero) override;
};

class TNetXiMonoFichier : public TNetXiTrans {
    ORVO_CLASSE(TNetXiMonoFichier, TNetXiTrans)

public:
    using TNetXiTrans::TNetXiTrans;

protected:
    // Raises EExceptionLectureStream when the header cannot be read.
    void LireEntete(IFormatter* formatter, Ref<IResultat>& resultat) override;
    // Raises EExceptionEcritureFichier when it cannot be written.
    void EcrireEntete(IFormatter* formatter, Ref<IResultat>& resultat) override;
};
