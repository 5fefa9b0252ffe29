#pragma once
// A transactional list of unsigned 32-bit numbers held in a counted tree
// (TArbreRangs): every change and every read at a position costs O(log n),
// where the array of TListe_Transactionnelle moves what follows the
// position. Same journal, same transactions; emptying inside a transaction
// hands the journal the old elements as one array, as the array lists do.
//
// Every change checks its positions (EListError).

#include "Objets/Collections/ArbreRangs.h"
#include "Objets/Collections/CollectionJournalisee.h"

#include <QList>

#include <span>

class TListeArbre_Transactionnelle : public TCollectionJournalisee_ {
public:
    qint32 Count() const { return FArbre.Count(); }

    // index in 0..Count.
    void Insert(qint32 index, quint32 valeur);
    void Append(quint32 valeur) { Insert(Count(), valeur); }
    // The element removed; index in 0..Count - 1.
    quint32 Delete(qint32 index);
    void MovePos(qint32 de, qint32 vers);
    // Empties the list. Inside a transaction the journal keeps the old
    // elements (once per transaction).
    void Clear();
    // Empties the list (Clear), then takes the values in order.
    void Assign(std::span<const quint32> valeurs);

    // Unchecked (asserted in checking builds).
    quint32 GetItemDirect(qint32 index) const { return FArbre.At(index); }
    QList<quint32> Items() const;
    // See TArbreRangs::Proche.
    quint32 Proche(qint32 index) const { return FArbre.Proche(index); }
    // See TArbreRangs::PremierNonDessous.
    template <class... Fonctions>
    qint32 PremierNonDessous(Fonctions&&... fonctions) const {
        return FArbre.PremierNonDessous(std::forward<Fonctions>(fonctions)...);
    }

protected:
    void AnnulerOperation(TypeGenreRollback genre, qint32 position, quint64 valeur) override;
    void RestaurerSauvegarde(void* tableau, qint32 count) override;

private:
    void VerifierIndice(qint32 index) const;
    void Deplacer(qint32 de, qint32 vers) { FArbre.Inserer(vers, FArbre.Retirer(de)); }

    TArbreRangs FArbre;
};
