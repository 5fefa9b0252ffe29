// The parameter serialisers: their choice from type descriptors, their
// sizes, and the bytes each writes (golden vectors built from the layouts).

#include "Objets/ParametresInvocation/Disposition32.h"
#include "Objets/ParametresInvocation/SerialisateurRecord.h"
#include "Objets/ParametresInvocation/SerialisateursReferences.h"
#include "Objets/ParametresInvocation/SerialisateursSimples.h"
#include "Objets/ParametresInvocation/SerialisateursTableaux.h"
#include "Objets/Serialisation/Resultat.h"
#include "Objets/Types/ChainesCourtes.h"

#include "Objets/ParametresInvocation/OutilsInvocation.h"

#include <array>
#include <functional>
#include <memory>

using namespace essai_invocation;

namespace {

// A value of a described type, written whole unless said otherwise.
struct CasFil {
    const char* Nom;
    PTypeInfo Type;
    // The value lives on the heap under a shared_ptr<void>, which still destroys it as a T because
    // make_shared chose the deleter.
    std::shared_ptr<void> Valeur;
    QByteArray Attendu;
    // When set, the value is written and read without its class name.
    bool ContenuSeul = false;
};

template <class T>
CasFil Cas(const char* nom, T valeur, const QByteArray& attendu, bool contenuSeul = false) {
    // The type descriptor is taken from T, so the loop below can handle every case through
    // PTypeInfo alone.
    return {nom, TypeInfo<T>(), std::make_shared<T>(std::move(valeur)), attendu, contenuSeul};
}

// A nil reference written whole is the class name NIL, preceded by its 32-bit length 3.
QByteArray Nil() { return Hexa("03000000") + "NIL"; }

// Each element is one bit: element 0 is bit 0 of byte 0, and element 9 is bit 1 of byte 1 (8 + 1).
TypeEnsemble0a31 Ensemble0a31() {
    TypeEnsemble0a31 e{};
    e.Octets[0] = 0x01;  // 0
    e.Octets[1] = 0x02;  // 9
    return e;
}

TEST(SerialisateursParametres, GoldenVectorsAndRoundTrips) {
    // Some of the layouts: Extended takes 10 bytes; a string is its byte count followed by UTF-8;
    // a dynamic array is its count followed by its elements, while a fixed array has only the
    // elements; the wide short string is a 2-byte count and 32 UTF-16 units, 2 + 64 = 66 bytes,
    // "Ab" filling 4 of them.
    const QList<CasFil> cas = {
        Cas<quint16>("Word", 0x1234, Hexa("3412")),
        Cas<bool>("Boolean", true, Hexa("01")),
        Cas<double>("Double", 1.5, Hexa("000000000000f83f")),
        Cas<long double>("Extended", 1.0L, Hexa("0000000000000080ff3f")),
        Cas<qint64>("Int64", -2, Hexa("feffffffffffffff")),
        Cas<TypeEnsemble0a31>("set of 0..31", Ensemble0a31(), Hexa("01020000")),
        Cas<TypeEnsemble0a8>("set of 0..8", TypeEnsemble0a8{{0x00, 0x01}}, Hexa("0001")),
        Cas<QString>("string", QStringLiteral("é"), Hexa("02000000c3a9")),
        Cas<TypeEssaiRecord>("record of Integer, string, Double", {7, QStringLiteral("é"), 2.0},
                             Hexa("07000000") + Hexa("02000000c3a9") + Hexa("0000000000000040")),
        Cas<QList<qint32>>("dynamic array of 3 Integers", {1, 2, 3},
                           Hexa("03000000") + Hexa("01000000") + Hexa("02000000") + Hexa("03000000")),
        Cas<QList<qint32>>("empty dynamic array", {}, Hexa("00000000")),
        Cas<QList<QString>>("dynamic array of strings", {QStringLiteral("a"), QString()},
                            Hexa("02000000") + Hexa("0100000061") + Hexa("00000000")),
        Cas<QList<QList<qint32>>>("nested dynamic arrays", {{1}, {}},
                                  Hexa("02000000") + Hexa("0100000001000000") + Hexa("00000000")),
        Cas<std::array<quint16, 5>>("fixed array of 5 Words", {1, 2, 3, 4, 5}, Hexa("01000200030004000500")),
        Cas<Ref<IResultat>>("nil interface, whole", {}, Nil()),
        Cas<Ref<IResultat>>("nil interface, content only", {}, {}, true),
        Cas<TObjetParametre*>("nil object, whole", nullptr, Nil()),
        Cas<TypeChaineCourte32>("wide short string: its count and 32 characters, raw",
                                TypeChaineCourte32(QStringLiteral("Ab")),
                                Hexa("0200") + Hexa("41006200") + QByteArray(60, '\0')),
        Cas<TGUID>("TGUID, field by field", IResultat::IID, [] {
            const TGUID g = IResultat::IID;
            return QByteArray(reinterpret_cast<const char*>(&g), sizeof g);
        }()),
    };
    for (const CasFil& c : cas) {
        SCOPED_TRACE(c.Nom);
        Parametre ecrivain(c.Type);
        // Each case is written with the content-only flag it carries.
        const QByteArray ecrit = ecrivain.Ecrire(c.Valeur.get(), c.ContenuSeul);
        EXPECT_EQ(ecrit.toHex(), c.Attendu.toHex());

        // Read back into a fresh value, then written again: the same bytes.
        TStockageValeur relu(c.Type);
        Parametre lecteur(c.Type);
        lecteur.Lire(ecrit, relu.Adresse(), c.ContenuSeul);
        // A third Parametre writes again what was read, and the bytes must match the golden vector
        // once more.
        Parametre reecrivain(c.Type);
        EXPECT_EQ(reecrivain.Ecrire(relu.Adresse(), c.ContenuSeul).toHex(), c.Attendu.toHex());
    }
}

TEST(SerialisateursParametres, ValuesReadBackEqual) {
    Parametre p(TypeInfo<TypeEssaiRecord>());
    const TypeEssaiRecord valeur{-5, QStringLiteral("Zoé"), 0.25};
    TypeEssaiRecord relu;
    p.Lire(p.Ecrire(&valeur), &relu);
    EXPECT_EQ(relu.Entier, -5);
    EXPECT_EQ(relu.Texte, QStringLiteral("Zoé"));
    EXPECT_EQ(relu.Reel, 0.25);

    // An empty array reads back empty, over a value that held elements.
    Parametre tableau(TypeInfo<QList<qint32>>());
    const QList<qint32> vide;
    QList<qint32> liste{9, 9};
    // Reading an empty array over {9, 9} empties the list rather than leaving it as it was.
    tableau.Lire(tableau.Ecrire(&vide), &liste);
    EXPECT_TRUE(liste.isEmpty());
}

TEST(SerialisateursParametres, OpenArrayWritesItsCountLessOneThenItsElements) {
    Parametre p(CreerSerialisateurTableauOuvert(QStringLiteral("Valeurs"), TypeInfo<qint32>()),
                QStringLiteral("Valeurs"));
    qint32 elements[] = {10, 20};
    const TypeTableauOuvert tableau{elements, 1};
    const QByteArray ecrit = p.Ecrire(&tableau);
    // The count less one, 1, then the elements 10 and 20 as 0x0a and 0x14.
    EXPECT_EQ(ecrit.toHex(), (Hexa("01000000") + Hexa("0a000000") + Hexa("14000000")).toHex());

    TypeTableauOuvert relu;
    p.Lire(ecrit, &relu);
    ASSERT_EQ(relu.TailleMoinsUn, 1);
    EXPECT_EQ(static_cast<qint32*>(relu.PtrValeurs)[0], 10);
    EXPECT_EQ(static_cast<qint32*>(relu.PtrValeurs)[1], 20);
    // The open-array description's own size is 8.
    EXPECT_EQ(p.Description->GetTaille(), 8);
}

TEST(SerialisateursParametres, ChoiceAndSizeByKind) {
    struct Attendu {
        PTypeInfo Type;
        TClass Classe;
        qint32 Taille;
    };
    const TClass raw = TSerialisateurParametreRaw::ClasseStatique();
    // The sizes add up: the test record is Integer 4 + string reference 4 + Double 8 = 16,
    // matching the offsets 0, 4 and 8 checked below; five Words make 10.
    const Attendu cas[] = {
        {TypeInfo<quint16>(), raw, 2},
        {TypeInfo<double>(), raw, 8},
        {TypeInfo<float>(), raw, 4},
        {TypeInfo<long double>(), raw, 10},
        {TypeInfo<TypeEnsemble0a31>(), raw, 4},
        {TypeInfo<TypeEnsemble0a8>(), raw, 2},
        {TypeInfo<bool>(), raw, 1},
        {TypeInfo<char>(), raw, 1},
        {TypeInfo<QChar>(), raw, 2},
        {TypeInfo<quint64>(), raw, 8},
        {TypeInfo<QString>(), TSerialisateurParametreString::ClasseStatique(), 4},
        {TypeInfo<Ref<IResultat>>(), TSerialisateurParametreInterface::ClasseStatique(), 4},
        {TypeInfo<TObjetParametre*>(), TSerialisateurParametreObject::ClasseStatique(), 4},
        {TypeInfo<TypeEssaiRecord>(), TSerialisateurParametreRecord::ClasseStatique(), 16},
        {TypeInfo<TypeChaineCourte32>(), TSerialisateurParametreRecord::ClasseStatique(), 66},
        {TypeInfo<QList<qint32>>(), TSerialisateurParametreTableauDynamique::ClasseStatique(), 4},
        {TypeInfo<std::array<quint16, 5>>(), TSerialisateurParametreTableauTailleFixe::ClasseStatique(), 10},
    };
    for (const Attendu& c : cas) {
        SCOPED_TRACE(c.Type->Nom.toStdString());
        // Each type gets a serialiser of the expected class and size, bound to the type it was
        // made from.
        const Ref<ISerialisateurParametre> s = CreerSerialisateurParametre(QStringLiteral("P"), c.Type);
        ASSERT_TRUE(s);
        EXPECT_EQ(dynamic_cast<TObject*>(s.get())->ClassType(), c.Classe);
        EXPECT_EQ(s->GetTaille(), c.Taille);
        EXPECT_EQ(s->GetTypeLie(), c.Type);
    }
    // The interface serialiser keeps the interface's GUID.
    const auto interface = Caster<ISerialisateurParametre>(
        CreerSerialisateurParametre(QStringLiteral("P"), TypeInfo<Ref<IResultat>>()));
    EXPECT_EQ(dynamic_cast<TSerialisateurParametreInterface*>(interface.get())->GetGuid(), IResultat::IID);
}

TEST(SerialisateursParametres, RecordFieldsHaveTheirNamesAndThirtyTwoBitOffsets) {
    const auto s = CreerSerialisateurParametre(QStringLiteral("Param"), TypeInfo<TypeEssaiRecord>());
    auto& champs = dynamic_cast<TSerialisateurParametreRecord*>(s.get())->Champs();
    ASSERT_EQ(champs.GetNombre(), 3);
    const char* noms[] = {"Entier", "Texte", "Reel"};
    const qint32 offsets[] = {0, 4, 8};  // a string is a 4-byte reference there
    for (qint32 i = 0; i < 3; ++i) {
        EXPECT_EQ(champs.GetParametre(i).FNom, QString::fromLatin1(noms[i]));
        EXPECT_EQ(champs.GetParametre(i).FNomComplet, QStringLiteral("Param.") + QString::fromLatin1(noms[i]));
        EXPECT_EQ(champs.GetParametre(i).FOffset, offsets[i]);
    }
    // A fixed-layout record keeps its own offsets.
    const TInfoEnregistrement version = LireInfoEnregistrement(TypeInfo<TypeNetVersion>());
    EXPECT_EQ(version.Taille32, 272);
    EXPECT_EQ(version.Champs[1].Offset32, 256);
}

TEST(SerialisateursParametres, AVariantPartBecomesOneRawEntryToTheEnd) {
    // The variant part after Genre becomes a single field with no type: 8 bytes at offset 8, named
    // after the record type.
    const TInfoEnregistrement info = LireInfoEnregistrement(TypeInfo<TypeEssaiVariant>());
    ASSERT_EQ(info.Champs.size(), 2);
    EXPECT_EQ(info.Champs[1].Nom, QStringLiteral("PartieVariableTypeEssaiVariant"));
    EXPECT_EQ(info.Champs[1].Type, nullptr);
    EXPECT_EQ(info.Champs[1].Offset, 8);
    EXPECT_EQ(info.Champs[1].Taille, 8);

    Parametre p(TypeInfo<TypeEssaiVariant>());
    TypeEssaiVariant valeur;
    valeur.Genre = 1;
    valeur.Reel = 1.5;
    // Written as Genre, 1, followed by the part's eight raw bytes, which here hold the double 1.5.
    EXPECT_EQ(p.Ecrire(&valeur).toHex(), (Hexa("01000000") + Hexa("000000000000f83f")).toHex());
}

TEST(SerialisateursParametres, SingleByteShortStringsHaveNoSerialiser) {
    // A one-byte short string and a class reference each give a null Ref instead of a serialiser.
    EXPECT_FALSE(CreerSerialisateurParametre(QStringLiteral("P"), TypeInfo<TypeChaineCourte31Ansi>()));
    EXPECT_FALSE(CreerSerialisateurParametre(QStringLiteral("P"), TypeInfo<TClass>()));
    // Inside a record there is no caller to decide: the record has none.
    EXPECT_THROW(CreerSerialisateurParametre(QStringLiteral("P"), TypeInfo<TypeNetVersion>()), Exception);
}

TEST(SerialisateursParametres, ClassesMetAreListedOnce) {
    // Collects the classes that are met while serialisers are being created.
    Possede<TInfosADeclarer> aDeclarer(Creer<TInfosADeclarer>());
    CreerSerialisateurParametre(QStringLiteral("P"), TypeInfo<TObjetParametre*>(), false, aDeclarer.get());
    CreerSerialisateurParametre(QStringLiteral("Q"), TypeInfo<QList<TObjetParametre*>>(), false, aDeclarer.get());
    // The class is met twice, once directly and once as an array element, yet it is listed once.
    EXPECT_EQ(aDeclarer->Classes(), QList<TClass>{TObjetParametre::ClasseStatique()});
}

TEST(SerialisateursParametres, ObjectsAndInterfacesTravelWithTheirClassName) {
    TObjetParametre::DeclarerMetaInfoClasse();
    Possede<TObjetParametre> objet(Creer<TObjetParametre>(42));
    TObjetParametre* valeur = objet.get();
    Parametre p(TypeInfo<TObjetParametre*>());
    const QByteArray ecrit = p.Ecrire(&valeur);
    // Written whole, the value is the class name in upper case with its length 15 (0x0f), then
    // Valeur 42 (0x2a). Written as content only, it is the 42 alone.
    EXPECT_EQ(ecrit.toHex(), (Hexa("0f000000") + "TOBJETPARAMETRE" + Hexa("2a000000")).toHex());
    EXPECT_EQ(p.Ecrire(&valeur, true).toHex(), Hexa("2a000000").toHex());

    TObjetParametre* relu = nullptr;
    // A whole read creates a new object of the named class, and the test then owns it.
    p.Lire(ecrit, &relu);
    Possede<TObjetParametre> possede(relu);
    ASSERT_TRUE(relu);
    EXPECT_NE(relu, valeur);
    EXPECT_EQ(relu->Valeur, 42);

    // Content only goes into the object held (as a call holds the caller's).
    Parametre q(TypeInfo<TObjetParametre*>());
    q.Ecrire(&valeur, true);
    // A content-only read puts 7 into the object already held and keeps the same pointer.
    q.Lire(Hexa("07000000"), &valeur, true);
    EXPECT_EQ(valeur, objet.get());
    EXPECT_EQ(objet->Valeur, 7);

    Ref<IResultat> erreur = CreerRef<TErreur>(u"é");
    Parametre i(TypeInfo<Ref<IResultat>>());
    Ref<IResultat> reluErreur;
    i.Lire(i.Ecrire(&erreur), &reluErreur);
    ASSERT_TRUE(reluErreur);
    EXPECT_EQ(reluErreur->GetMessage(), QStringLiteral("é"));
}

TEST(SerialisateursParametres, AnInterfaceReadThatLacksTheGuidLeavesTheValue) {
    // A neutral result is not an IErreur.
    auto formatter = NouveauFormatter();
    // What is written is a neutral TResultat, and it is read into an IErreur slot.
    formatter->WriteInterface(CreerRef<TResultat>().get(), TFSComplet::Instance());
    Parametre p(TypeInfo<Ref<IErreur>>());
    Ref<IErreur> avant = CreerRef<TErreur>(u"avant");
    // The container holds avant first. The read must leave it there and still return a count that
    // is not negative.
    p.Description->CopierValeur(&avant, p.Conteneur->AdresseValeur(), false);
    auto lecteur = NouveauFormatter(Contenu(*formatter));
    EXPECT_GE(p.Description->LireValeur(*p.Conteneur, lecteur.get(), false), 0);
    EXPECT_EQ(*static_cast<Ref<IErreur>*>(p.Conteneur->AdresseValeur()), avant);
}

TEST(SerialisateursParametres, AnObjectOwnedByItsReaderIsNoInterfaceValue) {
    TObjetParametre::DeclarerMetaInfoClasse();
    auto formatter = NouveauFormatter();
    Possede<TObjetParametre> objet(Creer<TObjetParametre>(1));
    formatter->WriteObject(objet.get(), TFSComplet::Instance());
    // An IFSComplet slot, while the stream holds a plain object that its reader owns.
    Parametre p(TypeInfo<Ref<IFSComplet>>());
    auto lecteur = NouveauFormatter(Contenu(*formatter));
    const int detruits = TObjetParametre::Detruits;
    // The object made during the read is destroyed as EInvalidCast is raised, so the destroyed
    // count goes up by exactly one.
    EXPECT_THROW(p.Description->LireValeur(*p.Conteneur, lecteur.get(), false), EInvalidCast);
    EXPECT_EQ(TObjetParametre::Detruits, detruits + 1);  // freed, not leaked
}

TEST(SerialisateursParametres, FreeingFollowsTheLibererFlag) {
    const auto s = CreerSerialisateurParametre(QStringLiteral("P"), TypeInfo<TObjetParametre*>());
    TObjetParametre* source = Creer<TObjetParametre>(1);
    TObjetParametre* destination = Creer<TObjetParametre>(2);
    const int detruits = TObjetParametre::Detruits;
    s->CopierValeur(&source, &destination, true);  // the replaced object is freed
    EXPECT_EQ(TObjetParametre::Detruits, detruits + 1);
    EXPECT_EQ(destination, source);
    s->CopierValeur(&source, &destination, true);  // the same object: nothing
    EXPECT_EQ(TObjetParametre::Detruits, detruits + 1);
    // With liberer true, ViderValeur frees the object and sets the pointer to nullptr.
    s->ViderValeur(&destination, true);
    EXPECT_EQ(TObjetParametre::Detruits, detruits + 2);
    EXPECT_EQ(destination, nullptr);

    // An array of objects frees its elements only when nobody else holds it.
    const auto t = CreerSerialisateurParametre(QStringLiteral("T"), TypeInfo<QList<TObjetParametre*>>());
    QList<TObjetParametre*> liste{Creer<TObjetParametre>(3)};
    QList<TObjetParametre*> partage = liste;
    // liste and partage share one storage, so emptying liste frees nothing and the count stays at
    // detruits + 2.
    t->ViderValeur(&liste, true);
    EXPECT_TRUE(liste.isEmpty());
    EXPECT_EQ(TObjetParametre::Detruits, detruits + 2);
    QList<TObjetParametre*> autre;
    // Copying an empty list over partage, now the element's only holder, frees that element:
    // detruits + 3.
    t->CopierValeur(&autre, &partage, true);
    EXPECT_EQ(TObjetParametre::Detruits, detruits + 3);
    EXPECT_TRUE(partage.isEmpty());
}

TEST(SerialisateursParametres, CountsBeyondTheBytesLeftRaiseBeforeAllocating) {
    // The first stream announces 100000000 elements with one 4-byte value behind them; the next
    // two announce 0x7FFFFFFF elements and -2 elements.
    const QByteArray cas[] = {Hexa("00e1f505") + Hexa("01000000"), Hexa("ffffff7f"), Hexa("feffffff")};
    for (const QByteArray& octets : cas) {
        SCOPED_TRACE(octets.toHex().toStdString());
        Parametre tableau(TypeInfo<QList<QString>>());
        auto formatter = NouveauFormatter(octets);
        // The count is refused with EReadError before any element is made, and the array is left
        // empty.
        EXPECT_THROW(tableau.Description->LireValeur(*tableau.Conteneur, formatter.get(), false), EReadError);
        EXPECT_TRUE(static_cast<QList<QString>*>(tableau.Conteneur->AdresseValeur())->isEmpty());

        Parametre ouvert(CreerSerialisateurTableauOuvert(QStringLiteral("O"), TypeInfo<qint32>()), QStringLiteral("O"));
        auto autre = NouveauFormatter(octets);
        // The open array refuses the same three counts.
        EXPECT_THROW(ouvert.Description->LireValeur(*ouvert.Conteneur, autre.get(), false), EReadError);
    }
}

TEST(SerialisateursParametres, AnEnumerationOutOfItsRangeIsRefused) {
    Parametre p(TypeInfo<bool>());
    auto formatter = NouveauFormatter(Hexa("05"));
    // A bool byte of 5 is outside its range.
    EXPECT_THROW(p.Description->LireValeur(*p.Conteneur, formatter.get(), false), ERangeError);
}

// What cannot be stepped over raises in both modes, and the status says why.
TEST(SerialisateursParametres, RefusedCountsAndSizesSayWhyInTheStatus) {
    struct CasRefus {
        const char* Nom;
        QByteArray Octets;
        TStatutLecture Statut;
        std::function<void(IFormatter*)> Lire;
    };
    const auto valeur = [](PTypeInfo type) {
        return [type](IFormatter* f) {
            Parametre p(type);
            p.Description->LireValeur(*p.Conteneur, f, false);
        };
    };
    const auto ouvert = [](IFormatter* f) {
        Parametre p(CreerSerialisateurTableauOuvert(QStringLiteral("O"), TypeInfo<qint32>()), QStringLiteral("O"));
        p.Description->LireValeur(*p.Conteneur, f, false);
    };
    const auto description = [](IFormatter* f) {
        Possede<TListeInfoParametresServiceInvocable> liste(Creer<TListeInfoParametresServiceInvocable>());
        liste->Deserialiser(f, TFSComplet::Instance());
    };
    const auto serialisateur = [](const Ref<TSerialisateurParametre>& s) {
        return [s](IFormatter* f) { s->Deserialiser(f, TFSComplet::Instance()); };
    };
    // A serialised description with name E, full name T.Elements, offset 0, mode 0 and NIL as its
    // serialiser; the fixed-array case puts a count after it.
    const QByteArray elementsSansSerialisateur =
        TexteBinaire("E") + TexteBinaire("T.Elements") + Entier32(0) + Hexa("00") + TexteBinaire("NIL");
    const auto manquantes = TStatutLecture::DonneesManquantes;
    const auto invalides = TStatutLecture::DonneesInvalides;
    // Counts beyond the stream report missing data; negative counts or sizes and an out-of-range
    // enumeration report invalid data. The descriptions case announces two descriptions, but only
    // one follows.
    const CasRefus cas[] = {
        {"tableau au-delà du flux", Entier32(100000000) + Entier32(1), manquantes, valeur(TypeInfo<QList<QString>>())},
        {"tableau de compte négatif", Entier32(-2), invalides, valeur(TypeInfo<QList<QString>>())},
        {"tableau ouvert au-delà du flux", Entier32(0x7FFFFFFF), manquantes, ouvert},
        {"tableau ouvert de compte négatif", Entier32(-2), invalides, ouvert},
        {"énumération hors de son étendue", Hexa("05"), invalides, valeur(TypeInfo<bool>())},
        {"descriptions au-delà du flux", Entier32(2) + elementsSansSerialisateur, manquantes, description},
        {"brut de taille négative", Entier32(-1), invalides, serialisateur(CreerRef<TSerialisateurParametreRaw>())},
        {"record de taille négative", Entier32(-1), invalides, serialisateur(CreerRef<TSerialisateurParametreRecord>())},
        {"tableau fixe de compte négatif", elementsSansSerialisateur + Entier32(-1), invalides,
         serialisateur(CreerRef<TSerialisateurParametreTableauTailleFixe>())},
    };
    for (const CasRefus& c : cas)
        for (const TModeErreur mode : kModesErreur) {
            SCOPED_TRACE(c.Nom);
            auto formatter = NouveauFormatter(c.Octets, mode);
            EXPECT_THROW(c.Lire(formatter.get()), Exception);
            EXPECT_EQ(formatter->GetStatut(), c.Statut);
        }
}

// Without raise mode, an object cut off answers -1 and leaves the value.
TEST(SerialisateursParametres, AFailedReadLeavesTheValueAsItWas) {
    Parametre p(TypeInfo<Ref<IResultat>>());
    const Ref<IResultat> avant = CreerRef<TErreur>(u"avant");
    const Ref<IResultat> ecrit = CreerRef<TErreur>(u"écrit");
    const QByteArray complet = p.Ecrire(&ecrit);
    const qsizetype nom = TexteBinaire("TERREUR").size();
    for (const bool contenuSeul : {false, true})
        for (qsizetype longueur = nom; longueur < complet.size(); ++longueur) {
            SCOPED_TRACE(longueur);
            // For content-only reads the slot holds a fresh error, because content goes into the
            // value already held.
            const Ref<IResultat> tenu = contenuSeul ? CreerRef<TErreur>(u"tenu") : avant;
            p.Description->CopierValeur(&tenu, p.Conteneur->AdresseValeur(), false);
            const QByteArray octets = contenuSeul ? complet.mid(nom, longueur - nom) : complet.left(longueur);
            auto formatter = NouveauFormatter(octets, TModeErreur::Statut);
            qint32 n = 0;
            try {
                // In status mode a cut read answers -1, but a count beyond the bytes left still
                // raises EReadError, which is counted as -1 here.
                n = p.Description->LireValeur(*p.Conteneur, formatter.get(), contenuSeul);
            } catch (const EReadError&) {
                n = -1;  // a count beyond the bytes left
            }
            EXPECT_EQ(n, -1);
            EXPECT_NE(formatter->GetStatut(), TStatutLecture::Ok);
            // The slot still holds the same Ref as before the read.
            EXPECT_EQ(*static_cast<Ref<IResultat>*>(p.Conteneur->AdresseValeur()), tenu);
        }
}

TEST(SerialisateursParametres, TracesNameTheirParts) {
    const auto tableau = CreerSerialisateurParametre(QStringLiteral("T"), TypeInfo<std::array<quint16, 5>>());
    // The fixed array traces its Elements sub-parameter as a full description, with a raw 2-byte
    // serialiser, followed by its count of 5.
    EXPECT_EQ(Tracer(*Caster<IFSTraceInfoInvocation>(tableau)),
              QStringLiteral("Classe{TSerialisateurParametreTableauTailleFixe}SousParametreElements{"
                             "Classe{TInfoParametreServiceInvocable}Nom{Elements}Mode{OUT}"
                             "Serialisateur{Classe{TSerialisateurParametreRaw}Taille{2}}}NombreElements{5}"));
    const auto record = CreerSerialisateurParametre(QStringLiteral("R"), TypeInfo<TGUID>());
    // The TGUID record traces its size 16 and then its fields as descriptions, D1 first.
    EXPECT_TRUE(Tracer(*Caster<IFSTraceInfoInvocation>(record))
                    .startsWith(QStringLiteral("Classe{TSerialisateurParametreRecord}Taille{16}InfoChamps{"
                                               "Parametre{Classe{TInfoParametreServiceInvocable}Nom{D1}")));
    const auto interface = CreerSerialisateurParametre(QStringLiteral("I"), TypeInfo<Ref<IResultat>>());
    // The interface serialiser traces its class and the GUID as ToString renders it.
    EXPECT_EQ(Tracer(*Caster<IFSTraceInfoInvocation>(interface)),
              QStringLiteral("Classe{TSerialisateurParametreInterface}Guid{") + IResultat::IID.ToString() + u'}');
}

}  // namespace
