#pragma once
// An index that orders the articles of its table by a key. It is a hook of
// its table: it sees every change, refuses a creation or a modification that
// would give two unique articles the same key, and keeps its lists in step
// with the table's transaction levels.
//
// Order: the key (the comparison function, all fields), then the mode
// (unique before non-unique), then the article number. Articles of mode 0
// are left out. A non-unique article is only put in a pending set when it is
// created or its key changes; the sorted list takes the pending articles in
// at the next read, by one sort of them and one merge (or, when they are few
// beside the list, one insertion each), so that filling a table costs no
// search per article. Reads therefore change the lists, and are not const.
// The lists are counted trees: a change costs O(log n) whatever the order of
// the keys.

#include "Donnees/Index/ModeIndex.h"
#include "Donnees/Tables/IndexXi.h"
#include "Donnees/Tables/Xi.h"
#include "Objets/Collections/EnsembleArbreTransactionnel.h"
#include "Objets/Collections/ListeArbreTransactionnelle.h"
#include "Objets/Types/InfosChamps.h"

#include <optional>

class TIndexComparaison_ : public TIndexXi {
    ORVO_CLASSE(TIndexComparaison_, TIndexXi)

public:
    class TListeTrieeParNumeros : public TListeArbre_Transactionnelle {};

    // The index belongs to the table, which frees it; the answer is borrowed.
    // By field comparer: its fields are the key fields.
    template <class I = TIndexComparaison_>
    static I* CreateParComparateurChamps(TXi_& table, Possede<TComparateurChamps> comparateur, TModeIndex mode) {
        auto* index = new I(table, std::move(comparateur), std::move(mode));
        table.AjouterHook(Possede<THookXi>(index));
        return index;
    }
    // By comparison function; the key fields only describe the index.
    template <class I = TIndexComparaison_>
    static I* CreateParFonction(TXi_& table, QList<TInfoChamp*> champs, TFonctionComparaison comparaison,
                                TModeIndex mode) {
        auto* index = new I(table, std::move(champs), comparaison, std::move(mode));
        table.AjouterHook(Possede<THookXi>(index));
        return index;
    }

    TIndexComparaison_(TXi_& table, Possede<TComparateurChamps> comparateur, TModeIndex mode);
    TIndexComparaison_(TXi_& table, QList<TInfoChamp*> champs, TFonctionComparaison comparaison, TModeIndex mode);

    // Hook side.
    bool AvantCreation(quint32 numero, const void* donnees) override;
    void ApresCreation(quint32 numero) override;
    bool AvantModification(quint32 numero, const void* ancien, const void* nouveau) override;
    void ApresModification(quint32 numero) override;
    bool AvantSuppression(quint32 numero, const void* donnees) override;
    void ApresSuppression(quint32 numero) override;
    // Opens a level in the sorted list and the pending set; no saved object.
    Possede<TObject> InitTrans() override;
    void Rollback(TObject* etat) override;
    void Commit(TObject* etat) override;
    // Class name, then the field comparer's text when there is one.
    QString ToString() const override;

    // Reads: each first takes the pending articles in.
    void Vider() override;
    void Suivant(qint32& rang, quint32& numero) override;
    quint32 NumeroAuRang(qint32 rang) override;
    qint32 RangDuNumero(quint32 numero) override;
    QList<quint32> ListeNumeros() override;
    qint32 NombreArticles() override;

    // The first rank whose key is not below the key over its first nbChamps
    // fields (0: all), NombreArticles + 1 when none; trouve when that rank
    // holds an equal key.
    qint32 RangCle(const void* cle, qint32 nbChamps, bool& trouve);
    // The article at RangCle when its key is equal, else 0.
    quint32 ChercherNumero(const void* cle, qint32 nbChamps = 0) {
        quint32 numero;
        PremiereCle(cle, nbChamps, numero);
        return numero;
    }
    // Every article of an equal key, in index order.
    QList<quint32> ChercherNumeros(const void* cle, qint32 nbChamps = 0);
    QList<TArticleXi_*> ChercherArticles(const void* cle, qint32 nbChamps = 0);

    const QList<TInfoChamp*>& Champs() const { return FChamps; }
    const TFonctionMode& FonctionMode() const { return FMode.Fonction; }
    // The article's mode in this index (low 7 bits).
    quint8 ModeArticle(const void* donnees) const { return FMode.Fonction(donnees); }

    // Checks the order of the sorted list, raising at the first fault; run
    // around each merge and insertion when the table's developer options
    // ask for index checks.
    void VerifierOrdre();

private:
    // The key fields of the two records hold the same bytes.
    bool ClesIdentiques(const void* donnees1, const void* donnees2) const;
    enum class TypePlace : quint8 { Aucune, EnAttente, Liste };

    const void* Donnees(quint32 numero) const { return Table().DonneesNumero(numero); }
    qint32 Comparer(const void* a, const void* b, qint32 nbChamps) const { return Comparaison()(a, b, nbChamps); }
    // Key, then mode, then number.
    qint32 ComparerEntrees(quint32 numero1, const void* donnees1, quint32 numero2, const void* donnees2) const;
    // What a search learnt of the entries it compared: whether each is a
    // unique entry of another article with the key sought. The search's two
    // neighbours are among them, so that the uniqueness check that follows
    // compares no key again.
    class TSondes {
    public:
        void Noter(qint32 rang, bool conflit) {
            if (FNombre < kMax) FSondes[FNombre++] = {rang, conflit};
        }
        std::optional<bool> Resultat(qint32 rang) const {
            for (int i = 0; i < FNombre; ++i)
                if (FSondes[i].Rang == rang) return FSondes[i].Conflit;
            return std::nullopt;
        }

    private:
        static constexpr int kMax = 64;  // a search compares about 2 log2(n) entries at most
        struct TSonde {
            qint32 Rang;
            bool Conflit;
        };
        TSonde FSondes[kMax];
        int FNombre = 0;
    };
    // The rank at which an entry of that key, mode and number goes, searching
    // from rank debut; what it compared goes into sondes when given.
    qint32 RangInsertion(qint32 debut, const void* cle, qint32 nbChamps, quint8 mode, quint32 numero,
                         TSondes* sondes = nullptr) const;
    // Rank of the article in the sorted list, 0 when absent.
    qint32 RangExact(const void* donnees, quint8 mode, quint32 numero) const;
    // A unique entry of another article has the key at one side of the rank;
    // an entry the search compared is not compared again.
    bool ConflitUnique(qint32 rang, const void* cle, quint32 numero, const TSondes& sondes) const;
    // RangCle, with the article at that rank when its key is equal (else 0).
    qint32 PremiereCle(const void* cle, qint32 nbChamps, quint32& egal);
    // Reads ahead what a walk at the rank reads next.
    void Precharger(qint32 rang) const;
    void Localiser(quint32 numero, const void* donnees, quint8 mode);
    void Retirer(quint32 numero);
    // Before every read.
    void FusionnerEnAttente() {
        if (FEnAttente.Count() > 0) Fusionner();
    }
    void Fusionner();
    void VerifierSiDemande() {
        if (Table().Options().ControleIndex) VerifierOrdre();
    }
    static int ComparerEnAttente(void* index, const quint32& numero1, const quint32& numero2);

    QList<TInfoChamp*> FChamps;
    Possede<TComparateurChamps> FComparateur;  // nil for an index made from a function
    TListeTrieeParNumeros FListe;
    TModeIndex FMode;
    qint32 FRangCache = 0;
    TEnsembleArbre_Transactionnel FEnAttente;

    // The change in progress, from Avant... to Apres...
    quint8 FNouveauMode = modeNonIndexe;
    bool FInchange = false;
    TypePlace FPlace = TypePlace::Aucune;
    qint32 FRangAncien = 0;
    qint32 FRangNouveau = 0;
};
