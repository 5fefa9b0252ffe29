/*
 * Tests TArrayOfString: additions and searches in sorted and unsorted modes, removals, storage
 * growth, copies, and typed parameters. It also covers the serialized form, with golden bytes and
 * malformed streams, and the trace. Helpers build an array with storage 0, increment 100 and
 * chosen sort and duplicate flags. Other helpers list its elements and write or read it through a
 * binary formatter in the full serialization format. Reading also checks that the whole stream was
 * consumed.
 */
#include "Objets/Tableaux/ArrayOfString.h"

#include "Objets/Serialisation/FormatSerialisation.h"

#include "Objets/OutilsFlux.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

Possede<TArrayOfString> Tableau(std::initializer_list<const char*> textes = {}, bool toujoursTrie = false,
                                bool doublons = true) {
    // Storage length 0 and increment 100; after one addition the trace shows a storage of 100.
    Possede<TArrayOfString> tableau(Creer<TArrayOfString>(0, 100));
    tableau->SetToujoursTrie(toujoursTrie);
    tableau->SetDoublonsAutorises(doublons);
    for (const char* texte : textes) tableau->Ajouter(QString::fromUtf8(texte));
    return tableau;
}

// Lists the elements in stored order through the array's iterators.
QStringList Elements(const TArrayOfString& tableau) { return QStringList(tableau.begin(), tableau.end()); }

QByteArray Ecrire(TArrayOfString& tableau) {
    auto formatter = NouveauFormatter();
    formatter->WriteObject(&tableau, TFSComplet::Instance());
    return Contenu(*formatter);
}

Possede<TArrayOfString> Lire(const QByteArray& octets) {
    auto formatter = NouveauFormatter(octets);
    Possede<TObject> objet = formatter->ReadObject(TFSComplet::Instance());
    // Fails the test if the read stops short of the last byte.
    EXPECT_EQ(formatter->GetStream()->Position(), octets.size());
    auto* tableau = dynamic_cast<TArrayOfString*>(objet.get());
    if (!tableau) return nullptr;
    // Released before rewrapping so the object is not owned twice; if the cast fails, objet frees
    // it and nullptr is returned.
    objet.release();
    return Possede<TArrayOfString>(tableau);
}

// ---- additions and searches

TEST(ArrayOfString, AnAlwaysSortedArrayWithoutDuplicatesPlacesEachTextOnce) {
    auto tableau = Tableau({}, true, false);
    EXPECT_EQ(tableau->Ajouter(QStringLiteral("b")), 0);
    // "a" sorts before "b", so it lands at 0; adding "b" again returns the existing index 1 and
    // stores no copy.
    EXPECT_EQ(tableau->Ajouter(QStringLiteral("a")), 0);
    EXPECT_EQ(tableau->Ajouter(QStringLiteral("b")), 1);
    EXPECT_EQ(Elements(*tableau), (QStringList{"a", "b"}));
    EXPECT_TRUE(tableau->Trie());

    // Positions and replacements would break the order: refused.
    tableau->InsererA(QStringLiteral("z"), 0);
    tableau->SetValeur(0, QStringLiteral("z"));
    tableau->Echanger(0, 1);
    tableau->Deplacer(0, 1);
    EXPECT_EQ(Elements(*tableau), (QStringList{"a", "b"}));

    tableau->SetDoublonsAutorises(true);
    // With duplicates allowed, the second "a" returns index 0.
    EXPECT_EQ(tableau->Ajouter(QStringLiteral("a")), 0);
    EXPECT_EQ(Elements(*tableau), (QStringList{"a", "a", "b"}));
}

TEST(ArrayOfString, AnAppendedTextMakesTheArrayUnsorted) {
    auto tableau = Tableau({"b", "a"});
    EXPECT_FALSE(tableau->Trie());
    EXPECT_EQ(Elements(*tableau), (QStringList{"b", "a"}));
    // Index 2 equals the count, so this insertion appends.
    tableau->InsererA(QStringLiteral("c"), 2);
    tableau->InsererA(QStringLiteral("x"), 4);  // beyond the end: refused
    tableau->SetValeur(0, QStringLiteral("d"));
    tableau->SetValeur(3, QStringLiteral("x"));  // beyond the end: refused
    EXPECT_EQ(Elements(*tableau), (QStringList{"d", "a", "c"}));
    // Moving "d" from 0 to 2 turns d,a,c into a,c,d; swapping 0 and 1 then gives c,a,d.
    tableau->Deplacer(0, 2);
    tableau->Echanger(0, 1);
    EXPECT_EQ(Elements(*tableau), (QStringList{"c", "a", "d"}));
    // Out-of-range reads, past the end or negative, return an empty string.
    EXPECT_EQ(tableau->GetValeur(3), QString());
    EXPECT_EQ(tableau->GetValeur(-1), QString());
}

// One search case: whether the array is flagged sorted, the text, direction, start, and the
// expected result and index.
struct CasRecherche {
    const char* Nom;
    bool Trie;
    const char* Valeur;
    bool Premier;
    qint32 Depart;
    bool Trouve;
    qint32 Index;
};

TEST(ArrayOfString, ChercherFindsTheFirstOrLastMatch) {
    // In a,b,b,c a missing "bb" searched forward gives 3, where it would be inserted, and searched
    // backward gives 2, the slot before. A missing linear search ends at 4 forward or -1 backward.
    // "B" matches "b", so comparison ignores case.
    const CasRecherche cas[] = {
        {"binaire, premier", true, "b", true, 0, true, 1},
        {"binaire, dernier", true, "b", false, 3, true, 2},
        {"binaire, premier depuis 2", true, "b", true, 2, true, 2},
        {"binaire, absent, premier", true, "bb", true, 0, false, 3},
        {"binaire, absent, dernier", true, "bb", false, 3, false, 2},
        {"binaire, sans casse", true, "B", true, 0, true, 1},
        {"linéaire, premier", false, "b", true, 0, true, 1},
        {"linéaire, dernier", false, "b", false, 3, true, 2},
        {"linéaire, absent, premier", false, "z", true, 0, false, 4},
        {"linéaire, absent, dernier", false, "z", false, 3, false, -1},
        {"départ hors du tableau", true, "a", true, 4, false, 4},
        {"départ négatif", false, "a", true, -1, false, -1},
    };
    auto tableau = Tableau({"a", "b", "b", "c"});
    for (const CasRecherche& c : cas) {
        // Switches the same elements between binary and linear search.
        tableau->SetTrie(c.Trie);
        // Starting at 99 proves that every case, found or not, writes the index.
        qint32 index = 99;
        EXPECT_EQ(tableau->ChercherValeur(QString::fromUtf8(c.Valeur), index, c.Premier, c.Depart), c.Trouve) << c.Nom;
        EXPECT_EQ(index, c.Index) << c.Nom;
    }
}

TEST(ArrayOfString, AnotherModeSearchesLinearly) {
    // Sorted descending, searched in the array's mode: binary.
    auto tableau = Tableau({}, true);
    // Mode 1 orders descending, as the stored elements show.
    tableau->SetModeComparaison(1);
    for (const char* texte : {"b", "c", "a"}) tableau->Ajouter(QString::fromLatin1(texte));
    EXPECT_EQ(Elements(*tableau), (QStringList{"c", "b", "a"}));
    qint32 index = 0;
    EXPECT_TRUE(tableau->Chercher(QStringLiteral("a"), 1, true, 0, index, nullptr));
    EXPECT_EQ(index, 2);
    // In ascending mode the order is not the array's: linear, still found.
    EXPECT_TRUE(tableau->Chercher(QStringLiteral("c"), 0, true, 0, index, nullptr));
    EXPECT_EQ(index, 0);
}

TEST(ArrayOfString, RemovalsTakeMatchesFromTheStart) {
    auto tableau = Tableau({"a", "b", "a", "c", "a"});
    // At most 2 matches are removed, from the start: the first two "a" go and the last stays.
    EXPECT_EQ(tableau->SupprimerValeur(QStringLiteral("a"), 2), 2);
    EXPECT_EQ(Elements(*tableau), (QStringList{"b", "c", "a"}));
    EXPECT_TRUE(tableau->Supprimer(QStringLiteral("A")));  // without case
    EXPECT_FALSE(tableau->Supprimer(QStringLiteral("a")));
    // Index 5 is past the end and changes nothing; index 0 removes "b".
    tableau->SupprimerA(5);
    tableau->SupprimerA(0);
    EXPECT_EQ(Elements(*tableau), QStringList{"c"});

    auto autre = Tableau({"x", "c", "y"});
    tableau->AjouterTableau(*autre);
    // Adding the array to itself copies the elements it held before the call, so 4 elements become
    // 8.
    tableau->AjouterTableau(*tableau);
    EXPECT_EQ(Elements(*tableau), (QStringList{"c", "x", "c", "y", "c", "x", "c", "y"}));
    auto retrait = Tableau({"c", "y"});
    // Every occurrence of each text in the other array is removed: all four "c" and both "y".
    tableau->SupprimerTableau(*retrait);
    EXPECT_EQ(Elements(*tableau), (QStringList{"x", "x"}));
}

TEST(ArrayOfString, StorageGrowsByItsIncrement) {
    Possede<TArrayOfString> tableau(Creer<TArrayOfString>(2, 3));
    EXPECT_EQ(tableau->GetTaille(), 2);
    for (const char* texte : {"a", "b", "c"}) tableau->Ajouter(QString::fromLatin1(texte));
    // The third addition overflows 2 slots and grows storage by 3, to 5.
    EXPECT_EQ(tableau->GetTaille(), 5);
    tableau->SetTaille(3);  // not above the count: kept
    EXPECT_EQ(tableau->GetTaille(), 5);
    // 7 elements exceed 5 slots, so storage grows by 3 to 8; the added elements are null.
    tableau->SetNombreElements(7);
    EXPECT_EQ(tableau->GetTaille(), 8);
    EXPECT_TRUE(tableau->EstElementNul(6));
    // Lowering the count keeps only the first element.
    tableau->SetNombreElements(1);
    EXPECT_EQ(Elements(*tableau), QStringList{"a"});
}

TEST(ArrayOfString, CopiesTakeTheSettingsAndElements) {
    auto tableau = Tableau({"b", "a"}, true, false);
    tableau->SetModeComparaison(1);
    tableau->SetTracable(false);
    // Clone returns the base array type, hence the cast.
    const Possede<TCustomArray> clone = tableau->Clone();
    auto* copie = dynamic_cast<TArrayOfString*>(clone.get());
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(Elements(*copie), Elements(*tableau));
    EXPECT_TRUE(copie->ToujoursTrie());
    EXPECT_FALSE(copie->DoublonsAutorises());
    EXPECT_EQ(copie->ModeComparaison(), 1);
    EXPECT_TRUE(copie->Tracable());  // not a setting that copies take

    // Assigning a copy to itself leaves its elements unchanged.
    copie->Assign(*copie);
    EXPECT_EQ(Elements(*copie), Elements(*tableau));
}

TEST(ArrayOfString, ParametersOfTheElementTypeOnly) {
    auto tableau = Tableau({"a"});
    const Ref<TParametreString> texte = CreerRef<TParametreString>(QStringLiteral("p"), true);
    texte->SetValeur(QStringLiteral("b"));
    EXPECT_EQ(tableau->AjouterParametre(*texte), 1);
    tableau->InsererParametre(*texte, 0);
    qint32 index = 0;
    // In b,a,b a backward search from 2 finds the "b" at 2 at once.
    EXPECT_TRUE(tableau->ChercherParametre(*texte, 0, false, 2, index, nullptr));
    EXPECT_EQ(index, 2);
    // Reads element 1 into the parameter, whose value becomes "a".
    tableau->GetParametre(1, *texte);
    EXPECT_EQ(texte->GetValeur(), QStringLiteral("a"));
    // A limit of -1 removes every match; only one "a" was present, so the result is 1.
    EXPECT_EQ(tableau->SupprimerParametre(*texte, -1), 1);
    EXPECT_EQ(Elements(*tableau), (QStringList{"b", "b"}));

    const Ref<TParametreInteger> entier = CreerRef<TParametreInteger>(QStringLiteral("n"), true);
    // A parameter of another type raises EInvalidCast, and the array keeps its 2 elements.
    EXPECT_THROW(tableau->AjouterParametre(*entier), EInvalidCast);
    EXPECT_EQ(tableau->GetNombreElements(), 2);
}

// ---- wire form

struct CasOctets {
    const char* Nom;
    // Builds the array whose bytes the case checks.
    std::function<Possede<TArrayOfString>()> Creer;
    QByteArray Contenu;  // after the class name
};

TEST(ArrayOfString, GoldenBytesAndRoundTrips) {
    const QByteArray nil = TexteBinaire("NIL");
    const CasOctets cas[] = {
        {"trié sans doublons",
         [] { return Tableau({"b", "a"}, true, false); },
         Entier32(100) + Entier32(100) + Hexa("0001") + Entier32(0) + nil + Hexa("010001") + Entier32(2) +
             TexteBinaire("a") + TexteBinaire("b")},
        {"non trié, descendant, texte vide",
         [] {
             Possede<TArrayOfString> tableau(Creer<TArrayOfString>(3, 7));
             tableau->SetModeComparaison(1);
             // A non-ASCII text and, next, an empty one check that both survive the round trip.
             tableau->Ajouter(QStringLiteral("é"));
             tableau->Ajouter(QString());
             return tableau;
         },
         Entier32(3) + Entier32(7) + Hexa("0000") + Entier32(1) + nil + Hexa("000101") + Entier32(2) +
             TexteBinaire("\xc3\xa9") + TexteBinaire("")},
        {"vide, non traçable",
         [] {
             auto tableau = Tableau();
             tableau->SetTracable(false);
             tableau->SetLibererElements(true);
             return tableau;
         },
         Entier32(0) + Entier32(100) + Hexa("0101") + Entier32(0) + nil + Hexa("000100") + Entier32(0)},
    };
    // Each case must write exactly its bytes after the class name. Reading them back must give the
    // same elements, storage, sorted flag and traceable flag, and rewriting must reproduce the
    // bytes.
    for (const CasOctets& c : cas) {
        SCOPED_TRACE(c.Nom);
        const Possede<TArrayOfString> tableau = c.Creer();
        const QByteArray octets = Ecrire(*tableau);
        // Comparing hex strings makes a mismatch print readable bytes.
        EXPECT_EQ(octets.toHex(), (TexteBinaire("TARRAYOFSTRING") + c.Contenu).toHex());

        const Possede<TArrayOfString> lu = Lire(octets);
        ASSERT_NE(lu, nullptr);
        EXPECT_EQ(Elements(*lu), Elements(*tableau));
        EXPECT_EQ(lu->GetTaille(), tableau->GetTaille());
        EXPECT_EQ(lu->Trie(), tableau->Trie());
        EXPECT_EQ(lu->Tracable(), tableau->Tracable());
        EXPECT_EQ(Ecrire(*lu).toHex(), octets.toHex());
    }
}

TEST(ArrayOfString, AStorageLengthIsReadWithoutTakingTheRoom) {
    // Builds a stream with the given storage length and increment that holds one element, "a".
    const auto octets = [](qint32 taille, qint32 increment) {
        return TexteBinaire("TARRAYOFSTRING") + Entier32(taille) + Entier32(increment) + Hexa("0000") + Entier32(0) +
               TexteBinaire("NIL") + Hexa("000000") + Entier32(1) + TexteBinaire("a");
    };
    // The largest 32-bit storage length is kept as the array's length and written back unchanged.
    const Possede<TArrayOfString> enorme = Lire(octets(0x7FFFFFFF, 100));
    ASSERT_NE(enorme, nullptr);
    EXPECT_EQ(enorme->GetTaille(), 0x7FFFFFFF);
    EXPECT_EQ(Ecrire(*enorme).toHex(), octets(0x7FFFFFFF, 100).toHex());

    // Below the count: the count. An increment of 0 still makes room.
    const Possede<TArrayOfString> court = Lire(octets(0, 0));
    ASSERT_NE(court, nullptr);
    // A storage of 0 below the count of 1 becomes 1, and an increment of 0 still lets the next
    // addition grow storage to 2.
    EXPECT_EQ(court->GetTaille(), 1);
    court->Ajouter(QStringLiteral("b"));
    EXPECT_EQ(court->GetTaille(), 2);
    EXPECT_EQ(Elements(*court), (QStringList{"a", "b"}));
}

// A count beyond the bytes left, a negative count or storage length, a cut
// stream: each raises in raise mode, and without it gives no array; an
// array that was reading keeps what it held.
TEST(ArrayOfString, MalformedStreamsFailCleanly) {
    // The valid bytes that precede the element count.
    const QByteArray debut = Entier32(100) + Entier32(100) + Hexa("0001") + Entier32(0) + TexteBinaire("NIL") + Hexa("010001");
    const QByteArray valide = debut + Entier32(2) + TexteBinaire("a") + TexteBinaire("b");
    QList<std::pair<QString, QByteArray>> mauvais = {
        {QStringLiteral("nombre énorme"), debut + Entier32(0x7FFFFFFF) + TexteBinaire("a")},
        {QStringLiteral("nombre négatif"), debut + Entier32(-1)},
        {QStringLiteral("taille négative"), Entier32(-5) + valide.mid(4)},
    };
    // Every truncation of the valid body, from empty to one byte short, is another malformed case.
    for (qsizetype longueur = 0; longueur < valide.size(); ++longueur)
        mauvais.append({QStringLiteral("coupé à %1").arg(longueur), valide.left(longueur)});

    for (const auto& [nom, contenu] : mauvais) {
        SCOPED_TRACE(nom.toStdString());
        const QByteArray octets = TexteBinaire("TARRAYOFSTRING") + contenu;
        // In raise mode the read must throw EReadError.
        auto leve = NouveauFormatter(octets);
        EXPECT_THROW(leve->ReadObject(TFSComplet::Instance()), EReadError);

        // In status mode the read may return nullptr or throw, but afterwards the status must not
        // be Ok.
        Possede<TBinaryFormatter> statut(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Statut));
        statut->GetStream()->Write(octets.constData(), octets.size());
        statut->GetStream()->SetPosition(0);
        try {
            EXPECT_EQ(statut->ReadObject(TFSComplet::Instance()), nullptr);
        } catch (const EReadError&) {
        }
        EXPECT_NE(statut->GetStatut(), TStatutLecture::Ok);

        // Reading in place into an existing array must throw and leave its element, storage of 100
        // and sort setting as they were.
        auto existant = Tableau({"x"}, false);
        // The body without the class name, since Deserialiser reads into an object that already
        // exists.
        auto enPlace = NouveauFormatter(contenu);
        EXPECT_THROW(existant->Deserialiser(enPlace.get(), TFSComplet::Instance()), EReadError);
        EXPECT_EQ(Elements(*existant), QStringList{"x"});
        EXPECT_EQ(existant->GetTaille(), 100);
        EXPECT_FALSE(existant->ToujoursTrie());
    }
}

// ---- trace

TEST(ArrayOfString, TracesItsPropertiesAndElements) {
    auto tableau = Tableau({"a"});
    TCustomTraceur traceur;
    const QString texte = tableau->Tracer(false, &traceur);
    // Trace lines end with CRLF; empty pieces are dropped.
    const QStringList lignes = texte.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // 14 is the 9 property lines, the comparison parameter header and the four element lines; the
    // comparison parameter's own lines come between them.
    ASSERT_GE(lignes.size(), 14);
    EXPECT_EQ(lignes.mid(0, 9), (QStringList{"TArrayOfString", "  NombreElements = 1", "  Taille = 100",
                                             "  IncrementTaille = 100", "  LibererElements = 0", "  Trie = 0",
                                             "  ModeComparaison = 0", "  ToujoursTrie = 0", "  DoublonsAutorises = 1"}));
    EXPECT_EQ(lignes.at(9), QStringLiteral("  ParamComparaison"));
    // The last four lines: the elements header, index 0, the element's type and its value.
    EXPECT_EQ(lignes.mid(lignes.size() - 4),
              (QStringList{"  Elements", "    0", "      STRING", "        Valeur = a"}));

    tableau->SetTracable(false);
    // A non-traceable array traces to an empty string.
    EXPECT_EQ(tableau->Tracer(true, &traceur), QString());
}

}  // namespace
