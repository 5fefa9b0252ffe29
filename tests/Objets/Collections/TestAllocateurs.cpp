/*
 * Tests two allocators. TAllocateurParBloc carves fixed-size elements from blocks that grow in
 * size and recycles given-back elements last in, first out. TAllocateurRawObjects builds instances
 * of a described record type in such elements and finalises them. The helpers Allouer and Contigus
 * find block boundaries by checking whether successive elements sit exactly one element size
 * apart. Records holding a live-instance counter show which instances DetruireObjet,
 * DetruireTousLesObjets, Clear or destruction finalised. Under AddressSanitizer, further tests
 * check that free and uncarved memory is poisoned.
 */
#include "Objets/Collections/AllocateurRawObjects.h"

#include <QString>

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// Set when the build uses AddressSanitizer, detected through either the predefined macro or
// __has_feature; it gates the poisoning tests at the end.
#define AVEC_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AVEC_ASAN 1
#endif
#endif

namespace {

// Returns the element addresses in allocation order, which Contigus needs to locate block
// boundaries.
std::vector<char*> Allouer(TAllocateurParBloc& allocateur, int n) {
    std::vector<char*> elements;
    for (int i = 0; i < n; ++i) elements.push_back(static_cast<char*>(allocateur.AllouerElement()));
    return elements;
}

// True when elements debut to fin-1 each lie exactly pas bytes after the previous one, that is, in
// one block in carving order. An empty or single-element range is true. For example, debut 0 and
// fin 3 checks only elements 1 and 2.
bool Contigus(const std::vector<char*>& elements, size_t debut, size_t fin, qint32 pas) {
    for (size_t i = debut + 1; i < fin; ++i)
        if (elements[i] != elements[i - 1] + pas) return false;
    return true;
}

TEST(AllocateurParBloc, BlocksGrowByHalfPlusOne) {
    TAllocateurParBloc allocateur(16, 3);
    EXPECT_EQ(allocateur.NbElementsProchaineAlloc(), 3);
    const auto elements = Allouer(allocateur, 9);
    // 3 in the first block, 5 in the second, the 9th opens a block of 8.
    EXPECT_TRUE(Contigus(elements, 0, 3, 16));
    EXPECT_TRUE(Contigus(elements, 3, 8, 16));
    // Element 3 opens a new block, so it is not adjacent to element 2.
    EXPECT_NE(elements[3], elements[2] + 16);
    EXPECT_NE(elements[8], elements[7] + 16);
    // Each new block holds its predecessor plus half of it, halved as an integer, plus one: 3, 5
    // and 8 so far, then 8 + 4 + 1 = 13.
    EXPECT_EQ(allocateur.NbElementsProchaineAlloc(), 13);
    EXPECT_EQ(allocateur.NbElemsAlloues(), 9);
    // Seven of these fill the block of 8, bringing the total to 16, and the eighth opens the block
    // of 13, so the next will hold 13 + 6 + 1 = 20.
    Allouer(allocateur, 8);
    EXPECT_EQ(allocateur.NbElementsProchaineAlloc(), 20);
}

TEST(AllocateurParBloc, GivenBackElementIsNextHandedOutLastInFirstOut) {
    TAllocateurParBloc allocateur(12, 3);
    const auto elements = Allouer(allocateur, 4);
    allocateur.LibererElement(elements[1]);
    // Freed in the order 1 then 3, so 3 comes back first.
    allocateur.LibererElement(elements[3]);
    EXPECT_EQ(allocateur.NbElemsAlloues(), 2);
    EXPECT_EQ(allocateur.AllouerElement(), elements[3]);
    EXPECT_EQ(allocateur.AllouerElement(), elements[1]);
    // The recycle list is empty: carving goes on in the newest block.
    EXPECT_EQ(static_cast<char*>(allocateur.AllouerElement()), elements[3] + allocateur.TailleElement());
    EXPECT_EQ(allocateur.NbElemsAlloues(), 5);
}

TEST(AllocateurParBloc, ClearStartsAgainFromTheFirstBlockCount) {
    TAllocateurParBloc allocateur(8, 3);
    // Twenty allocations span several growing blocks. Clear discards them and resets the next
    // block size to the initial 3.
    Allouer(allocateur, 20);
    allocateur.Clear();
    EXPECT_EQ(allocateur.NbElemsAlloues(), 0);
    EXPECT_EQ(allocateur.NbElementsProchaineAlloc(), 3);
    const auto elements = Allouer(allocateur, 4);
    EXPECT_TRUE(Contigus(elements, 0, 3, 8));
    EXPECT_NE(elements[3], elements[2] + 8);
    // The fourth element opened a second block of 5, so the block after it would again hold 8.
    EXPECT_EQ(allocateur.NbElementsProchaineAlloc(), 8);
}

TEST(AllocateurParBloc, ElementSizeHoldsTheRecycleLinkAndTheAlignment) {
    const struct {
        qint32 Taille;
        qint32 Alignement;
        qint32 Pas;
    } cas[] = {{1, 1, 8}, {4, 4, 8}, {8, 8, 8}, {9, 8, 16}, {20, 4, 24}, {17, 16, 32}};
    for (const auto& c : cas) {
        TAllocateurParBloc allocateur(c.Taille, 2, c.Alignement);
        EXPECT_EQ(allocateur.TailleElement(), c.Pas) << c.Taille;
        const auto elements = Allouer(allocateur, 5);
        // Every element, including those in later blocks, lands on the requested alignment.
        for (char* e : elements) EXPECT_EQ(reinterpret_cast<quintptr>(e) % quintptr(c.Alignement), 0u) << c.Taille;
        // Elements of the smallest size still chain through the recycle list.
        for (char* e : elements) allocateur.LibererElement(e);
        std::set<void*> repris;
        for (int i = 0; i < 5; ++i) repris.insert(allocateur.AllouerElement());
        // Compared as sets, since the last-in-first-out order is covered by another test.
        EXPECT_EQ(repris, std::set<void*>(elements.begin(), elements.end())) << c.Taille;
    }
}

TEST(AllocateurParBloc, AddedBytesStartPastTheElement) {
    TAllocateurParBloc allocateur(4, 3);
    // Returns the offset where the added bytes begin, which is the old rounded size of 8; the
    // element then grows to 16.
    EXPECT_EQ(allocateur.AjouterTailleElement(8), 8);
    EXPECT_EQ(allocateur.TailleElement(), 16);
}

// Counts the instances alive of the record that holds it.
struct TCompteur {
    // Shared by every record holding a TCompteur, so the tests see each construction and
    // destruction the allocator performs.
    static inline int Vivants = 0;
    TCompteur() { ++Vivants; }
    TCompteur(const TCompteur&) = delete;
    ~TCompteur() { --Vivants; }
};

// A record with something to release.
struct TEnregistrementCompte {
    // An alias of the counter, so tests can read it through the record type.
    static inline int& Vivants = TCompteur::Vivants;
    qint32 Etat;
    quint32 Numero;
    QString Nom;
    TCompteur Compteur;
};

// A record with nothing to finalise, so the allocator gives it no owner slot.
struct TEnregistrementSimple {
    qint32 A;
    double B;
};

class AllocateurRawObjects : public ::testing::Test {
protected:
    // Resets the shared counter, because a test may end with instances still alive, as
    // DestroyingAllFinalisesOnlyTheInstancesHandedOut does.
    void SetUp() override { TEnregistrementCompte::Vivants = 0; }
};

TEST_F(AllocateurRawObjects, InstancesAreFreshAndFinalisedWhenGivenBack) {
    TAllocateurRawObjects allocateur(ClasseAllouee<TEnregistrementCompte>, 3);
    // A fresh instance has its integers at zero and its string empty.
    auto* a = static_cast<TEnregistrementCompte*>(allocateur.AllouerObjet());
    EXPECT_EQ(a->Etat, 0);
    EXPECT_EQ(a->Numero, 0u);
    EXPECT_TRUE(a->Nom.isEmpty());
    a->Etat = -1;
    a->Nom = QStringLiteral("une chaîne assez longue pour être allouée sur le tas");
    EXPECT_EQ(TEnregistrementCompte::Vivants, 1);
    allocateur.DetruireObjet(a);
    EXPECT_EQ(TEnregistrementCompte::Vivants, 0);
    // Recycled, and fresh again.
    auto* b = static_cast<TEnregistrementCompte*>(allocateur.AllouerObjet());
    // The recycled element has the same address, and its zeroed fields show it was rebuilt rather
    // than handed back as it was left.
    EXPECT_EQ(static_cast<void*>(b), static_cast<void*>(a));
    EXPECT_EQ(b->Etat, 0);
    EXPECT_TRUE(b->Nom.isEmpty());
    allocateur.DetruireObjet(b);
}

TEST_F(AllocateurRawObjects, OwnerSlotTellsHandedOutFromFree) {
    // A subclass that exposes the protected Proprietaire for the test.
    struct TSonde : TAllocateurRawObjects {
        using TAllocateurRawObjects::TAllocateurRawObjects;
        using TAllocateurRawObjects::Proprietaire;
    };
    TSonde allocateur(ClasseAllouee<TEnregistrementCompte>, 3);
    // Records that need finalising carry an extra pointer-sized slot. Proprietaire reads the
    // allocator there while the instance is handed out, and null once it is given back.
    EXPECT_GE(allocateur.TailleElement(), qint32(sizeof(TEnregistrementCompte) + sizeof(void*)));
    void* a = allocateur.AllouerObjet();
    void* b = allocateur.AllouerObjet();
    EXPECT_EQ(allocateur.Proprietaire(a), &allocateur);
    allocateur.DetruireObjet(a);
    EXPECT_EQ(allocateur.Proprietaire(a), nullptr);
    EXPECT_EQ(allocateur.Proprietaire(b), &allocateur);
    allocateur.DetruireObjet(b);
    // Without anything to finalise there is no slot.
    TAllocateurRawObjects simple(ClasseAllouee<TEnregistrementSimple>, 3);
    EXPECT_EQ(simple.TailleElement(), qint32(sizeof(TEnregistrementSimple)));
}

TEST_F(AllocateurRawObjects, DestroyingAllFinalisesOnlyTheInstancesHandedOut) {
    TAllocateurRawObjects allocateur(ClasseAllouee<TEnregistrementCompte>, 3);
    std::vector<TEnregistrementCompte*> instances;
    for (int i = 0; i < 12; ++i) {
        instances.push_back(static_cast<TEnregistrementCompte*>(allocateur.AllouerObjet()));
        instances.back()->Nom = QString(40, QChar(u'a' + i));
    }
    // Four of the twelve are given back first, so DetruireTousLesObjets must skip them rather than
    // finalise them twice; the counter landing on exactly 0 shows this.
    for (int i : {0, 4, 5, 11}) allocateur.DetruireObjet(instances[size_t(i)]);
    EXPECT_EQ(TEnregistrementCompte::Vivants, 8);
    allocateur.DetruireTousLesObjets();
    EXPECT_EQ(TEnregistrementCompte::Vivants, 0);
    EXPECT_EQ(allocateur.NbElemsAlloues(), 0);
    // The blocks stay: the next 12 instances reuse them.
    std::set<void*> avant(instances.begin(), instances.end());
    // Each new instance reuses one of the earlier addresses, showing no new block is taken.
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(avant.count(allocateur.AllouerObjet()));
    EXPECT_EQ(TEnregistrementCompte::Vivants, 12);
}

TEST_F(AllocateurRawObjects, ClearAndDestructionReleaseWhatInstancesHold) {
    {
        TAllocateurRawObjects allocateur(ClasseAllouee<TEnregistrementCompte>, 2);
        // With blocks starting at 2 and growing, seven instances spread over several blocks.
        for (int i = 0; i < 7; ++i)
            static_cast<TEnregistrementCompte*>(allocateur.AllouerObjet())->Nom = QString(50, u'x');
        allocateur.Clear();
        EXPECT_EQ(TEnregistrementCompte::Vivants, 0);
        // Clear also resets growth to the first block count.
        EXPECT_EQ(allocateur.NbElementsProchaineAlloc(), 2);
        // This instance is left for the allocator's destructor to finalise, as the zero count
        // after the scope shows.
        static_cast<TEnregistrementCompte*>(allocateur.AllouerObjet())->Nom = QString(50, u'y');
    }
    // The leak checker sees the strings of any instance left unfinalised.
    EXPECT_EQ(TEnregistrementCompte::Vivants, 0);
}

// A record whose construction fails once asked to.
struct TEnregistrementRefuse {
    // When set, the constructor throws after TCompteur is built. The language destroys that member
    // during unwinding, so the counter stays balanced.
    static inline bool Refuser = false;
    TCompteur Compteur;
    TEnregistrementRefuse() {
        if (Refuser) throw std::runtime_error("refusé");
    }
};

TEST_F(AllocateurRawObjects, AnInstanceThatFailsToBuildIsGivenBackUnfinalised) {
    TAllocateurRawObjects allocateur(ClasseAllouee<TEnregistrementRefuse>, 3);
    void* premier = allocateur.AllouerObjet();
    TEnregistrementRefuse::Refuser = true;
    // The failed slot goes back to the allocator unfinalised, so the allocated count stays at 1.
    EXPECT_THROW(allocateur.AllouerObjet(), std::runtime_error);
    TEnregistrementRefuse::Refuser = false;
    EXPECT_EQ(allocateur.NbElemsAlloues(), 1);
    EXPECT_EQ(TCompteur::Vivants, 1);
    // Destroying all finalises the one built, not the slot left unbuilt.
    allocateur.DetruireTousLesObjets();
    EXPECT_EQ(TCompteur::Vivants, 0);
    // The first allocation after destroying all returns the first instance's address.
    EXPECT_EQ(allocateur.AllouerObjet(), premier);
}

TEST_F(AllocateurRawObjects, DestroyingAllWithNothingToFinaliseGivesEverythingBack) {
    TAllocateurRawObjects allocateur(ClasseAllouee<TEnregistrementSimple>, 3);
    for (int i = 0; i < 5; ++i) allocateur.AllouerObjet();
    // Even without owner slots, DetruireTousLesObjets gives all five elements back.
    allocateur.DetruireTousLesObjets();
    EXPECT_EQ(allocateur.NbElemsAlloues(), 0);
    // The recycled element is zeroed again on allocation.
    auto* e = static_cast<TEnregistrementSimple*>(allocateur.AllouerObjet());
    EXPECT_EQ(e->A, 0);
    EXPECT_EQ(e->B, 0.0);
}

#ifdef AVEC_ASAN

TEST(AllocateurParBlocAsan, FreeAndUncarvedElementsArePoisoned) {
    TAllocateurParBloc allocateur(24, 3);
    char* a = static_cast<char*>(allocateur.AllouerElement());
    EXPECT_FALSE(__asan_region_is_poisoned(a, 24));
    // Past the first element the block stays poisoned until it is carved, and a freed element is
    // poisoned from its first to its last byte.
    EXPECT_TRUE(__asan_address_is_poisoned(a + allocateur.TailleElement()));  // not carved yet
    allocateur.LibererElement(a);
    EXPECT_TRUE(__asan_address_is_poisoned(a));
    EXPECT_TRUE(__asan_address_is_poisoned(a + 23));
    EXPECT_EQ(allocateur.AllouerElement(), a);
    EXPECT_FALSE(__asan_region_is_poisoned(a, 24));
}

TEST(AllocateurParBlocAsan, UseAfterGiveBackIsReported) {
    TAllocateurRawObjects allocateur(ClasseAllouee<TEnregistrementSimple>, 3);
    auto* e = static_cast<TEnregistrementSimple*>(allocateur.AllouerObjet());
    allocateur.DetruireObjet(e);
    // Reading a field of a given-back instance makes AddressSanitizer abort with use-after-poison;
    // volatile keeps the read from being removed.
    EXPECT_DEATH({ [[maybe_unused]] volatile double b = static_cast<volatile TEnregistrementSimple*>(e)->B; },
                 "use-after-poison");
}

TEST(AllocateurParBlocAsan, GivingBackTwiceIsReported) {
    TAllocateurParBloc allocateur(16, 3);
    void* e = allocateur.AllouerElement();
    allocateur.LibererElement(e);
    // A second give-back of the same element is reported as use-after-poison, since the first left
    // it poisoned.
    EXPECT_DEATH(allocateur.LibererElement(e), "use-after-poison");
}

#endif

}  // namespace
