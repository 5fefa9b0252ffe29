// The list with positions from 1.

#include "Ihm/Saisies/ListeCha.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TListe = TListeCha<int>;

// The values in order, read by position.
std::vector<int> Valeurs(const TListe& liste) {
    // Positions run from 1 to Nombre() inclusive, so an empty list gives an empty vector.
    std::vector<int> v;
    for (std::ptrdiff_t p = 1; p <= liste.Nombre(); ++p) v.push_back(liste.Element(p)->Valeur);
    return v;
}

// Builds an element holding valeur, moves it into the list and returns what Inserer gives back, a
// raw pointer the tests later compare by identity.
TListe::TElement* Ajouter(TListe& liste, int valeur, std::ptrdiff_t position) {
    auto element = TListe::CreerElement();
    element->Valeur = valeur;
    return liste.Inserer(std::move(element), position);
}

}  // namespace

TEST(ListeCha, ListeVide) {
    TListe liste;
    EXPECT_EQ(liste.Nombre(), 0);
    EXPECT_EQ(liste.Element(1), nullptr);
    EXPECT_EQ(liste.Extraire(1), nullptr);
    EXPECT_EQ(TListe::CreerElement()->Valeur, 0);
    EXPECT_EQ(liste.Inserer(nullptr, 1), nullptr);
    EXPECT_EQ(liste.Nombre(), 0);
}

TEST(ListeCha, InsertionParPosition) {
    const struct {
        std::ptrdiff_t position;
        std::vector<int> attendu;
    } cas[] = {
        {-5, {9, 1, 2, 3}}, {0, {9, 1, 2, 3}}, {1, {9, 1, 2, 3}}, {2, {1, 9, 2, 3}},
        {3, {1, 2, 9, 3}},  {4, {1, 2, 3, 9}}, {50, {1, 2, 3, 9}},
    };
    // Each case rebuilds 1,2,3 and then inserts 9. Any position at or below 1 puts it first, and
    // any position from Nombre()+1 upwards appends it: for example, 50 in a list of three gives
    // 1,2,3,9.
    for (const auto& c : cas) {
        TListe liste;
        for (int v : {1, 2, 3}) Ajouter(liste, v, v);
        Ajouter(liste, 9, c.position);
        EXPECT_EQ(Valeurs(liste), c.attendu) << c.position;
    }
    // Into a list of one: position 3 appends, position 1 puts first.
    TListe une;
    Ajouter(une, 1, 1);
    Ajouter(une, 2, 3);
    Ajouter(une, 0, 1);
    EXPECT_EQ(Valeurs(une), (std::vector<int>{0, 1, 2}));
}

TEST(ListeCha, ExtraireRetirerEtPositions) {
    TListe liste;
    TListe::TElement* premier = Ajouter(liste, 1, 1);
    TListe::TElement* milieu = Ajouter(liste, 2, 2);
    TListe::TElement* dernier = Ajouter(liste, 3, 3);
    EXPECT_EQ(liste.Position(dernier), 3);
    EXPECT_EQ(liste.Element(0), premier);  // positions 1 or less give the first
    EXPECT_EQ(liste.Element(4), nullptr);

    // Extraire hands back ownership of the element at position 2 and closes the gap, so 3 moves up
    // to position 2.
    TListe::PossedeElement extrait = liste.Extraire(2);
    ASSERT_EQ(extrait.get(), milieu);
    EXPECT_EQ(Valeurs(liste), (std::vector<int>{1, 3}));
    EXPECT_EQ(liste.Element(2), dernier);
    EXPECT_FALSE(liste.Contient(milieu));
    EXPECT_EQ(liste.Position(milieu), 0);
    // Only two positions remain after the extraction, so position 3 is out of range.
    EXPECT_EQ(liste.Extraire(3), nullptr);

    // Back in, then out by name; an element not in the list is left alone.
    liste.Inserer(std::move(extrait), 2);
    EXPECT_EQ(Valeurs(liste), (std::vector<int>{1, 2, 3}));
    // Retirer finds the element by pointer, takes it out and returns it, and its value is read
    // here. A second call no longer finds it, and null gives null.
    EXPECT_EQ(liste.Retirer(premier)->Valeur, 1);
    EXPECT_EQ(liste.Retirer(premier), nullptr);
    EXPECT_EQ(liste.Retirer(nullptr), nullptr);
    EXPECT_EQ(liste.Element(1), milieu);
}

TEST(ListeCha, UnElementNAppartientQuAUneListe) {
    TListe a;
    TListe b;
    TListe::TElement* deA = Ajouter(a, 1, 1);
    Ajouter(b, 2, 1);
    EXPECT_TRUE(a.Contient(deA));
    EXPECT_FALSE(b.Contient(deA));
    EXPECT_EQ(b.Position(deA), 0);
    // Another list's element is not freed through this one.
    b.DetruireElement(deA);
    EXPECT_EQ(a.Element(1), deA);
    EXPECT_EQ(b.Nombre(), 1);
    a.DetruireElement(deA);
    EXPECT_EQ(a.Nombre(), 0);
}
