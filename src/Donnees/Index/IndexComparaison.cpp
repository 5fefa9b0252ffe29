/*
 * Keeps a sorted list of article numbers, ordered by key, then indexing mode, then number, in step
 * with the table through paired hooks. Unique-mode articles enter the list at once, after a check
 * of their two neighbours for the same key; other indexed articles wait in FEnAttente. Each read
 * first calls FusionnerEnAttente, and Fusionner sorts the pending numbers into the list. Each
 * Avant hook stores the place it found (FPlace, FRangAncien, FRangNouveau, FNouveauMode) for the
 * Apres hook that follows, so no other change may come between them.
 */
#include "Donnees/Index/IndexComparaison.h"

#include "Donnees/Tables/ExceptionsXi.h"
#include "Objets/Collections/Listes.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <cstring>
#include <vector>

namespace {

// Up to this many pending articles, or fewer than one per kPasFusion entries
// of the sorted list, are inserted one by one (O(log n) each); beyond, one
// merge pass over the list costs less.
constexpr qint32 kInsertionsMax = 8;
// With 1000 sorted entries the threshold is 1000 / 32 = 31: 20 pending articles are inserted one
// by one, and 40 are merged.
constexpr qint32 kPasFusion = 32;

// The context pointer is the comparer given at construction, which FComparateur keeps alive.
qint32 ComparerParChamps(const void* comparateur, const void* article1, const void* article2, qint32 nbChamps) {
    return static_cast<const TComparateurChamps*>(comparateur)->ComparerArticles(article1, article2, nbChamps);
}

[[noreturn]] void ErreurTri(const char16_t* texte) { throw Exception(QString::fromUtf16(texte)); }

}  // namespace

// The base is built first, so comparateur.get() is taken before the move hands ownership to
// FComparateur.
TIndexComparaison_::TIndexComparaison_(TXi_& table, Possede<TComparateurChamps> comparateur, TModeIndex mode)
    : TIndexXi(table, TFonctionComparaison{&ComparerParChamps, comparateur.get()}),
      FChamps(comparateur->GetChamps()),
      FComparateur(std::move(comparateur)),
      FMode(std::move(mode)) {}

// Without a comparer object, FComparateur stays empty: ClesIdentiques then always answers false,
// and ToString gives only the class name.
TIndexComparaison_::TIndexComparaison_(TXi_& table, QList<TInfoChamp*> champs, TFonctionComparaison comparaison,
                                       TModeIndex mode)
    : TIndexXi(table, comparaison), FChamps(std::move(champs)), FMode(std::move(mode)) {}

QString TIndexComparaison_::ToString() const {
    return FComparateur ? ClassName() + u' ' + FComparateur->ToString() : ClassName();
}

// ---------------------------------------------------------------------------
// Searches in the sorted list.

qint32 TIndexComparaison_::ComparerEntrees(quint32 numero1, const void* donnees1, quint32 numero2,
                                           const void* donnees2) const {
    // The full entry order: with equal keys and equal modes, numbers 3 and 7 answer -1, so the
    // lower number stands first.
    if (const qint32 c = Comparer(donnees1, donnees2, 0)) return c;
    const quint8 mode1 = ModeArticle(donnees1);
    const quint8 mode2 = ModeArticle(donnees2);
    if (mode1 != mode2) return mode1 < mode2 ? -1 : 1;
    return numero1 < numero2 ? -1 : (numero1 > numero2 ? 1 : 0);
}

qint32 TIndexComparaison_::RangInsertion(qint32 debut, const void* cle, qint32 nbChamps, quint8 mode,
                                         quint32 numero, TSondes* sondes) const {
    const auto dessous = [&](quint32 n, qint32 rang) {
        // Ranks below debut count as below without being read, so Fusionner's successive
        // insertions skip the part already passed.
        if (rang < debut - 1) return true;
        const void* donnees = Donnees(n);
        const qint32 c = Comparer(donnees, cle, nbChamps);
        // Records at each probed position whether it holds another unique article of the same key,
        // so ConflitUnique can reuse the answer without reading again.
        if (sondes) sondes->Noter(rang, c == 0 && n != numero && ModeArticle(donnees) == modeUnique);
        if (c != 0) return c < 0;
        const quint8 modeEntree = ModeArticle(donnees);
        // With equal keys an entry is below when its mode is lower, or when the modes match and
        // its number is lower; the article's own number is not below, so RangExact lands on it.
        return !(mode < modeEntree || (mode == modeEntree && n >= numero));
    };
    // PremierNonDessous answers a 0-based position; the +1 makes it a rank.
    return FListe.PremierNonDessous(dessous) + 1;
}

qint32 TIndexComparaison_::RangExact(const void* donnees, quint8 mode, quint32 numero) const {
    const qint32 rang = RangInsertion(1, donnees, 0, mode, numero);
    // 0 when the article's number is not at the place that its key, mode and number give.
    return rang <= FListe.Count() && FListe.GetItemDirect(rang - 1) == numero ? rang : 0;
}

// Unique entries of a key come first among its entries, by number: another
// unique article of the key can only stand just before or just after the
// place of this one.
bool TIndexComparaison_::ConflitUnique(qint32 rang, const void* cle, quint32 numero, const TSondes& sondes) const {
    // Positions rang - 2 and rang - 1 are the entry just before the insertion point and the entry
    // at it; for rank 5, positions 3 and 4.
    for (qint32 i = rang - 2; i <= rang - 1; ++i) {
        if (i < 0 || i >= FListe.Count()) continue;
        if (const std::optional<bool> conflit = sondes.Resultat(i)) {
            if (*conflit) return true;
            continue;
        }
        const quint32 n = FListe.GetItemDirect(i);
        // During a modification the article's old entry is still in the list and is not a
        // conflict.
        if (n == numero) continue;
        const void* donnees = Donnees(n);
        if (Comparer(donnees, cle, 0) == 0 && ModeArticle(donnees) == modeUnique) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Hook side: Avant... finds where the article stands and goes, Apres... moves it.

bool TIndexComparaison_::AvantCreation(quint32 numero, const void* donnees) {
    FNouveauMode = ModeArticle(donnees);
    // Non-unique articles cannot conflict, and their place is found only when they are merged.
    if (FNouveauMode != modeUnique) return true;
    TSondes sondes;
    // Kept for ApresCreation, whose insertion is right only if the list has not changed in
    // between.
    FRangNouveau = RangInsertion(1, donnees, 0, modeUnique, numero, &sondes);
    return !ConflitUnique(FRangNouveau, donnees, numero, sondes);
}

void TIndexComparaison_::ApresCreation(quint32 numero) {
    if (FNouveauMode == modeUnique) {
        FListe.Insert(FRangNouveau - 1, numero);
        VerifierSiDemande();
    } else if (FNouveauMode != modeNonIndexe) {
        // Non-indexed articles enter neither list.
        FEnAttente.Add(numero);
    }
}

// Key fields whose bytes are the same hold the same values, whatever their
// comparer (a collating one is costly): most changes leave the key alone.
bool TIndexComparaison_::ClesIdentiques(const void* donnees1, const void* donnees2) const {
    if (!FComparateur) return false;  // a comparison function: its fields only describe it
    const auto* octets1 = static_cast<const char*>(donnees1);
    const auto* octets2 = static_cast<const char*>(donnees2);
    // A negative size makes the bytes inconclusive, and the caller then compares by value.
    for (const TInfoChamp* champ : FChamps)
        if (champ->FSize < 0 || std::memcmp(octets1 + champ->FOffset, octets2 + champ->FOffset, size_t(champ->FSize)))
            return false;
    return true;
}

bool TIndexComparaison_::AvantModification(quint32 numero, const void* ancien, const void* nouveau) {
    const quint8 ancienMode = ModeArticle(ancien);
    FNouveauMode = ModeArticle(nouveau);
    // The memcmp comes before Comparer, so the costly comparison runs only when the key bytes
    // differ.
    FInchange = ancienMode == FNouveauMode &&
                (ancienMode == modeNonIndexe || ClesIdentiques(ancien, nouveau) || Comparer(ancien, nouveau, 0) == 0);
    if (FInchange) return true;
    // Found by the old record, since the entry still stands where the old key placed it.
    Localiser(numero, ancien, ancienMode);
    if (FNouveauMode != modeUnique) return true;
    // Searched with the article's old entry still in place.
    TSondes sondes;
    FRangNouveau = RangInsertion(1, nouveau, 0, modeUnique, numero, &sondes);
    return !ConflitUnique(FRangNouveau, nouveau, numero, sondes);
}

void TIndexComparaison_::ApresModification(quint32 numero) {
    if (FInchange) return;
    // A pending article that stays non-unique keeps its pending entry.
    if (FPlace == TypePlace::EnAttente && FNouveauMode == modeNonUnique) return;
    // The new rank counted the old entry: one less once it is out, when it
    // stood before.
    const qint32 rangNouveau =
        FPlace == TypePlace::Liste && FRangAncien < FRangNouveau ? FRangNouveau - 1 : FRangNouveau;
    // With the old entry at rank 3 and a new rank of 7 found while it was present, the entry ends
    // at rank 6, through MovePos(2, 5); moving from rank 8 to rank 4 shifts nothing.
    if (FPlace == TypePlace::Liste && FNouveauMode == modeUnique) {
        if (FRangAncien != rangNouveau) FListe.MovePos(FRangAncien - 1, rangNouveau - 1);
        VerifierSiDemande();
        return;
    }
    // Does nothing when the old mode was non-indexed (place Aucune); otherwise the article leaves
    // the pending list or the sorted list.
    Retirer(numero);
    if (FNouveauMode == modeUnique) {
        FListe.Insert(rangNouveau - 1, numero);
        VerifierSiDemande();
    } else if (FNouveauMode != modeNonIndexe) {
        FEnAttente.Add(numero);
    }
}

bool TIndexComparaison_::AvantSuppression(quint32 numero, const void* donnees) {
    // Located while the record can still be read; ApresSuppression removes the entry through the
    // place stored here.
    Localiser(numero, donnees, ModeArticle(donnees));
    return true;
}

void TIndexComparaison_::ApresSuppression(quint32 numero) { Retirer(numero); }

void TIndexComparaison_::Localiser(quint32 numero, const void* donnees, quint8 mode) {
    FPlace = TypePlace::Aucune;
    FRangAncien = 0;
    if (mode == modeNonIndexe) return;
    // Unique articles are never pending, so only the others are looked up there first.
    if (mode != modeUnique && FEnAttente.Contains(numero)) {
        FPlace = TypePlace::EnAttente;
        return;
    }
    FRangAncien = RangExact(donnees, mode, numero);
    Q_ASSERT_X(FRangAncien > 0, "TIndexComparaison_", "article indexé absent de la liste triée");
    // When the assertion is compiled out and the article is missing, the place stays Aucune and
    // Retirer removes nothing.
    if (FRangAncien > 0) FPlace = TypePlace::Liste;
}

void TIndexComparaison_::Retirer(quint32 numero) {
    if (FPlace == TypePlace::EnAttente)
        FEnAttente.Remove(numero);
    else if (FPlace == TypePlace::Liste)
        FListe.Delete(FRangAncien - 1);
}

void TIndexComparaison_::Vider() {
    FEnAttente.Clear();
    FListe.Clear();
    // The cached rank would name a position that no longer exists.
    FRangCache = 0;
}

Possede<TObject> TIndexComparaison_::InitTrans() {
    FListe.InitTrans();
    FEnAttente.InitTrans();
    // Both lists keep their own transaction state, so no transaction object is answered.
    return {};
}

void TIndexComparaison_::Commit(TObject*) {
    FListe.Commit();
    FEnAttente.Commit();
}

void TIndexComparaison_::Rollback(TObject*) {
    FListe.Rollback();
    FEnAttente.Rollback();
    // Restored entries can shift ranks, so the cached rank is dropped; Commit keeps it, since
    // committing leaves the list as it is.
    FRangCache = 0;
}

// ---------------------------------------------------------------------------
// Pending articles.

int TIndexComparaison_::ComparerEnAttente(void* index, const quint32& numero1, const quint32& numero2) {
    // Static so that TMergeSort can call it; the index arrives as the context pointer.
    const auto* self = static_cast<const TIndexComparaison_*>(index);
    return self->ComparerEntrees(numero1, self->Donnees(numero1), numero2, self->Donnees(numero2));
}

void TIndexComparaison_::Fusionner() {
    const qint32 nombre = FEnAttente.Count();
    VerifierSiDemande();
    QList<quint32> numeros = FEnAttente.Items();
    for (quint32 numero : numeros) Table().Article(numero, TXi_::maException);
    // Sorted by the full entry order, so each pending article goes after the one before it.
    if (nombre > 1) TMergeSort<quint32>::Sort(numeros.data(), nombre - 1, &ComparerEnAttente, this);
    FEnAttente.Clear();
    // Five pending articles are always inserted one by one, whatever the size of the list.
    if (nombre <= kInsertionsMax || nombre < FListe.Count() / kPasFusion) {
        // Each from just after the previous one.
        qint32 debut = 1;
        for (quint32 numero : numeros) {
            const void* donnees = Donnees(numero);
            const quint8 mode = ModeArticle(donnees);
            // An article made non-indexed while it was pending is dropped.
            if (mode == modeNonIndexe) continue;
            const qint32 rang = RangInsertion(debut, donnees, 0, mode, numero);
            FListe.Insert(rang - 1, numero);
            // The next article sorts after this one, so its search starts just past it.
            debut = rang + 1;
        }
    } else {
        std::vector<quint32> fusion;
        fusion.reserve(size_t(FListe.Count()) + size_t(nombre));
        qint32 i = 0;
        for (quint32 numero : numeros) {
            const void* donnees = Donnees(numero);
            if (ModeArticle(donnees) == modeNonIndexe) continue;
            while (i < FListe.Count()) {
                const quint32 n = FListe.GetItemDirect(i);
                // List entries not above the pending article go first; two entries never compare
                // equal, as their numbers differ.
                if (ComparerEntrees(n, Donnees(n), numero, donnees) > 0) break;
                fusion.push_back(n);
                ++i;
            }
            fusion.push_back(numero);
        }
        // The list's tail, above every pending article, follows unchanged.
        for (; i < FListe.Count(); ++i) fusion.push_back(FListe.GetItemDirect(i));
        FListe.Assign(fusion);
    }
    VerifierSiDemande();
}

void TIndexComparaison_::VerifierOrdre() {
    // Each adjacent pair must keep the entry order; two unique entries of one key are a duplicate,
    // and each failure throws its own message.
    for (qint32 i = 1; i < FListe.Count(); ++i) {
        const quint32 numero1 = FListe.GetItemDirect(i - 1);
        const quint32 numero2 = FListe.GetItemDirect(i);
        const void* donnees1 = Donnees(numero1);
        const void* donnees2 = Donnees(numero2);
        const qint32 c = Comparer(donnees1, donnees2, 0);
        if (c > 0) ErreurTri(u"Erreur de tri !");
        if (c < 0) continue;
        const quint8 mode1 = ModeArticle(donnees1);
        const quint8 mode2 = ModeArticle(donnees2);
        if (mode1 > mode2) ErreurTri(u"Erreur de tri (mode indexation) !");
        if (mode1 == modeUnique && mode2 == modeUnique) ErreurTri(u"Erreur de tri (doublon) !");
        if (mode1 == mode2 && numero1 >= numero2) ErreurTri(u"Erreur de tri (numéros articles sur tri non unique)");
    }
}

// ---------------------------------------------------------------------------
// Reads.

quint32 TIndexComparaison_::NumeroAuRang(qint32 rang) {
    FusionnerEnAttente();
    // Ranks outside 1..Count answer 0.
    return rang >= 1 && rang <= FListe.Count() ? FListe.GetItemDirect(rang - 1) : 0;
}

// Walking the index by rank asks for the number after the last one: the
// cached rank, then the next, answer without a search.
qint32 TIndexComparaison_::RangDuNumero(quint32 numero) {
    FusionnerEnAttente();
    const qint32 nombre = FListe.Count();
    // Asking again for the cached rank's number.
    if (FRangCache >= 1 && FRangCache <= nombre && FListe.GetItemDirect(FRangCache - 1) == numero) return FRangCache;
    // Asking for the next rank's number, which advances the cache: cache 4 and the number at rank
    // 5 answer 5, and the cache becomes 5. A cache of 0 checks rank 1.
    if (FRangCache >= 0 && FRangCache < nombre && FListe.GetItemDirect(FRangCache) == numero) return ++FRangCache;
    // Numbers that the table does not hold answer 0 without their record being read.
    if (!Table().Existe(numero)) return 0;
    const void* donnees = Donnees(numero);
    const quint8 mode = ModeArticle(donnees);
    // Non-indexed articles stand at no rank, so 0 makes Avancer start again from rank 1.
    if (mode == modeNonIndexe) return 0;
    const qint32 rang = RangExact(donnees, mode, numero);
    if (rang > 0) FRangCache = rang;
    return rang;
}

void TIndexComparaison_::Suivant(qint32& rang, quint32& numero) {
    const qint32 ancien = rang;
    ++rang;
    // The number still stands at its old rank: the next rank gives the next number, and the
    // entries ahead are prefetched.
    if (NumeroAuRang(ancien) == numero && numero != 0) {
        numero = NumeroAuRang(rang);
        if (numero != 0) Precharger(rang);
        return;
    }
    const qint32 r = RangDuNumero(numero);
    // The article moved: from old rank 4 to rank 6, the answer is the number at rank 7; when it
    // moved back to rank 2 or left the list, 0.
    numero = r >= 1 && rang < r + 1 ? NumeroAuRang(r + 1) : 0;
    if (rang > FListe.Count()) numero = 0;
}

QList<quint32> TIndexComparaison_::ListeNumeros() {
    FusionnerEnAttente();
    return FListe.Items();
}

qint32 TIndexComparaison_::NombreArticles() {
    FusionnerEnAttente();
    return FListe.Count();
}

// Slots are read further ahead than articles: an article's address is in its slot.
void TIndexComparaison_::Precharger(qint32 rang) const {
    constexpr qint32 kAvanceCase = 32;
    constexpr qint32 kAvanceArticle = 16;
    // At rank 10 this prefetches the slot at position 41 and the article at position 25.
    Table().PrechargerCase(FListe.Proche(rang - 1 + kAvanceCase));
    Table().PrechargerArticle(FListe.Proche(rang - 1 + kAvanceArticle));
}

qint32 TIndexComparaison_::RangCle(const void* cle, qint32 nbChamps, bool& trouve) {
    quint32 numero;
    const qint32 rang = PremiereCle(cle, nbChamps, numero);
    trouve = numero != 0;
    return rang;
}

// The search compares the entry at the rank it answers, but past the last
// rank: the last entry it finds not below the key is that one, and tells
// whether the key is equal without comparing again.
qint32 TIndexComparaison_::PremiereCle(const void* cle, qint32 nbChamps, quint32& egal) {
    FusionnerEnAttente();
    // -1 means that no probed entry was found not below the key.
    qint32 rangNonDessous = -1;
    egal = 0;
    const qint32 rang = FListe.PremierNonDessous([&](quint32 n, qint32 r) {
        const qint32 c = Comparer(Donnees(n), cle, nbChamps);
        if (c < 0) return true;
        rangNonDessous = r;
        // Each probe that is not below the key overwrites egal, so the last such probe holds the
        // answer when it stands at the answered position.
        egal = c == 0 ? n : 0;
        return false;
    }, [this](quint32 n, bool loin) {
        if (loin)
            Table().PrechargerCase(n);
        else
            Table().PrechargerArticle(n);
    });
    // Otherwise the answered entry was not the last one compared; past the end, n is 0 and egal
    // stays 0.
    if (rang != rangNonDessous) {
        const quint32 n = rang < FListe.Count() ? FListe.GetItemDirect(rang) : 0;
        egal = n != 0 && Comparer(Donnees(n), cle, nbChamps) == 0 ? n : 0;
    }
    return rang + 1;
}

QList<quint32> TIndexComparaison_::ChercherNumeros(const void* cle, qint32 nbChamps) {
    bool trouve;
    QList<quint32> numeros;
    // The entries of the key stand together from the first rank found, so the loop stops at the
    // first entry with another key or at the end.
    for (qint32 rang = RangCle(cle, nbChamps, trouve); rang <= FListe.Count(); ++rang) {
        const quint32 numero = FListe.GetItemDirect(rang - 1);
        if (Comparer(Donnees(numero), cle, nbChamps) != 0) break;
        numeros.append(numero);
    }
    return numeros;
}

QList<TArticleXi_*> TIndexComparaison_::ChercherArticles(const void* cle, qint32 nbChamps) {
    QList<TArticleXi_*> articles;
    for (quint32 numero : ChercherNumeros(cle, nbChamps)) articles.append(Table().Article(numero, TXi_::maNil));
    return articles;
}
