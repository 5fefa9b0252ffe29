#pragma once
// A network table bound to a client-server record table: it writes the
// table's articles into its DATA section, each behind a 4-byte marker, and
// reads them back; it is the table's persistence, so that changes made
// through the table get their ident, are recorded as commands, tell the
// base's work session (when the base offers one), and give typed results.
// The header of the section (its article count) is each kind of base's own
// (LireEntete / EcrireEntete of the descendants).

#include "Donnees/XiClientServeur/XiClientServeur.h"
#include "Donnees/NetDonnees/EtatNetBase.h"
#include "Donnees/NetDonnees/NetTable.h"
#include "Objets/Collections/EnsembleCardinal.h"

#include "Plateforme/Rtl/ChaineRessource.h"

class TBaseXi;

ORVO_CHAINE_RESSOURCE(NetXi, ErreurEcritureTable_S, u"Erreur écriture données de la table %s")
ORVO_CHAINE_RESSOURCE(NetXi, EcritureArticleInexistant, u"Demande écriture article inexistant")
ORVO_CHAINE_RESSOURCE(NetXi, ExceptionConversion_S, u"Exception = %s")
ORVO_CHAINE_RESSOURCE(NetXi, ErreurChargement_S, u"LireDonnee %s : Erreur chargement")
ORVO_CHAINE_RESSOURCE(NetXi, MarqueurNonVerifie_S, u"%s - Canary article non vérifié (décalage ?)")
ORVO_CHAINE_RESSOURCE(NetXi, ArticleNonEcrit_S, u"%s - Article non écrit")
ORVO_CHAINE_RESSOURCE(NetXi, ErreurConversion_S, u"LireArticle %s : Erreur de convertion")
ORVO_CHAINE_RESSOURCE(NetXi, IdentNul_S, u"LireArticle %s : Ident = 0")
ORVO_CHAINE_RESSOURCE(NetXi, AvertissementLecture_S, u"LireArticle %s : warning lecture")
ORVO_CHAINE_RESSOURCE(NetXi, DesynchronisationCompteur_S, u"LireArticle %s : Désynchronisation compteur ident")
ORVO_CHAINE_RESSOURCE(NetXi, ErreurCreation_SS, u"LireArticle %s : Erreur de création - %s")
ORVO_CHAINE_RESSOURCE(NetXi, ArticleInexistant_SS, u"Article inexistant %s (%s)")
ORVO_CHAINE_RESSOURCE(NetXi, CreationCommande_SD, u"Impossible de créer un article (%s) - Erreur = %d")
ORVO_CHAINE_RESSOURCE(NetXi, ModificationCommande_SD, u"Impossible de modifier unarticle (%s) - Erreur = %d")
ORVO_CHAINE_RESSOURCE(NetXi, SuppressionCommande_SD, u"Impossible de supprimer un article (%s) - Erreur = %d")

class TNetXi : public TCustomNetTable, public virtual IPersistanceXi {
    ORVO_CLASSE(TNetXi, TCustomNetTable)

public:
    // The markers before each article.
    static constexpr quint32 kArticle = 0x69547241;          // "ArTi": its network value follows
    static constexpr quint32 kArticleNonEcrit = 0x63456E41;  // "AnEc": it could not be converted

    // Modes of a change.
    enum TypeModeModification : qint32 { MM_Creation = 0, MM_Modification = 1, MM_Suppression = 2 };

    // Unless the base is a copy, the net table becomes the table's persistence.
    TNetXi(TObject* base, const TypeVersion& version, const QString& nom, TXiClientServeur_* table, TBaseXi* baseXi);
    // Gives the table its persistence back before going.
    void Free() override;

    TXiClientServeur_* Table() const { return FTable; }
    TBaseXi* BaseXi() const { return FBaseXi; }

    qint32 NombreArticles() override;
    QString Libelle() override;
    void DebutEnvoiPartiel() override { FIdentsModifies = TypeEnsembleCardinal(); }
    void FinEnvoiPartiel() override { FIdentsModifies = TypeEnsembleCardinal(); }
    // The idents changed while partial sending is on.
    const TypeEnsembleCardinal& IdentsModifies() const { return FIdentsModifies; }

    // The section's article count first: while partial sending is on, the
    // changed idents that still have an article (what is written).
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;

    // IPersistanceXi: each raises its result when it gives one.
    quint32 Creer(void* donnees) override;
    void Modifier(quint32 numero, void* donnees) override;
    void Supprimer(quint32 numero) override;
    QString Nom() override { return TCustomNetDonnee::Nom(); }

    // For the article serialiser of remote calls: a network value read and
    // converted into the record, and the reverse; a conversion result raises.
    void LireValeurArticle(void* article, IFormatter* formatter);
    void EcrireValeurArticle(const void* article, IFormatter* formatter);

    // For the serialised articles of article commands: the ident of article
    // n, its network value left in the container; a missing article gives
    // ident 0 and leaves the container as it is.
    quint32 PreparerValeurArticle(quint32 numero, TConteneurParametre& conteneur);

    // Applies a received change (the container holding the network value)
    // to the table. While the base is being read the change is replayed:
    // the hooks of local changes are not run. An unknown ident changes
    // nothing; a refusal gives its result.
    void AppliquerCommandeArticle(TConteneurParametre& conteneur, qint32 mode, Ref<IResultat>& resultat, quint32 ident);

    QString TexteArticleInexistant();

    // The hooks around a change made straight on the table by a receiver of
    // its own (the change orders of the user base).
    void PrevenirAvantModification(qint32 mode, quint32 numero, void* article) {
        AvantModification(mode, numero, article);
    }
    void PrevenirApresModification(qint32 mode, quint32 numero) { ApresModification(mode, numero); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

    // The article count of the section being read or written; the header
    // step of each kind of base writes it, and reading sets it.
    qint32 NombreArticlesSection() const { return FNombreArticlesSection; }
    void SetNombreArticlesSection(qint32 nombre) { FNombreArticlesSection = nombre; }

    void LireContenu(IFormatter* formatter, Ref<IResultat>& resultat) override;
    void EcrireContenu(IFormatter* formatter, Ref<IResultat>& resultat) override;
    void ApresDeserialisation(Ref<IResultat>& resultat) override;

    virtual bool ArticleVide(TConteneurParametre& conteneur);
    virtual void ApresEchecCreation(void* article) { Q_UNUSED(article); }
    virtual void AvantModification(qint32 mode, quint32 numero, void* article) {
        Q_UNUSED(mode);
        Q_UNUSED(numero);
        Q_UNUSED(article);
    }
    virtual void ApresModification(qint32 mode, quint32 numero) {
        Q_UNUSED(mode);
        Q_UNUSED(numero);
    }
    virtual bool AvertirDesynchronisation() { return false; }
    // Raise EExceptionLectureFichier / EExceptionEcritureFichier on any failure.
    // The articles of article commands are written and read through them.
    friend class TArticleNetXiSerialise;
    virtual void LireArticleReseau(IFormatter* formatter, TConteneurParametre& conteneur);
    virtual void EcrireArticleReseau(IFormatter* formatter, TConteneurParametre& conteneur);
    virtual void LireArticleBrut(IFormatter* formatter, void* valeur) {
        Q_UNUSED(formatter);
        Q_UNUSED(valeur);
    }
    virtual void EcrireArticleBrut(IFormatter* formatter, const void* valeur) {
        Q_UNUSED(formatter);
        Q_UNUSED(valeur);
    }
    // Records the modification command of a change made through the table.
    virtual void EnregistrerCommande(qint32 mode, quint32 numero) = 0;

private:
    // One article's result, or null.
    Ref<IResultat> EcrireArticle(IFormatter* formatter, quint32 numero);
    // One article read; its results chained under the content's root.
    void LireArticle(IFormatter* formatter, Ref<IErreur>& racine, const QString& titre);
    void NoterModification(quint32 numero);
    // Tells the base's work session, when it has one, of a change.
    void SignalerSession();
    // The base's state set, empty without base.
    TypeEnsembleEtatsNetBase EtatBase() const;
    // The text of the index that refused the last change, or empty.
    QString TexteRefus() const;

    TypeEnsembleCardinal FIdentsModifies;
    qint32 FNombreArticlesSection = 0;
    TXiClientServeur_* FTable;  // borrowed
    TBaseXi* FBaseXi;           // borrowed
};
