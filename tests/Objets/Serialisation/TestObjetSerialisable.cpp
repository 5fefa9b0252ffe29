/*
 * Tests TObjetSerialisable with the binary formatter. An instance is written as its class-name
 * text, then the marker from SerialiserBase, then what its Serialiser adds. It is read back as an
 * owned instance of the same class. Classes are declared with DeclarerMetaInfoClasse, and the
 * suite declares TObjetEssai once. What happens to a class nobody declared depends on
 * ORVO_VERIFICATIONS. Descendants lacking their own declaration are refused at writing, and
 * repeated declarations answer the same meta-information. Factories create owned or counted
 * instances as asked, and none for an abstract class.
 */
#include "Objets/Serialisation/BinaryFormatter.h"
#include "Objets/Serialisation/ExceptionSerialisable.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Objets/Serialisation/ObjetSerialisable.h"

#include "Plateforme/Rtl/Flux.h"
#include "Objets/OutilsFlux.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// A serialisable object with some content, behind the leading marker.
class TObjetEssai : public TObjetSerialisable {
    ORVO_SERIALISABLE(TObjetEssai, TObjetSerialisable)

public:
    using TObjetSerialisable::TObjetSerialisable;
    qint32 Nombre = 0;
    QString Texte;

    // SerialiserBase first, then the fields; Deserialiser must read them in the same order.
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation&) override {
        SerialiserBase(formatter);
        formatter->WriteInteger(Nombre);
        formatter->WriteString(Texte);
    }
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation&) override {
        // Reads the base part before the fields, mirroring Serialiser.
        DeserialiserBase(formatter);
        formatter->ReadInteger(Nombre);
        formatter->ReadString(Texte);
    }
};

// Declared by nobody.
class TObjetJamaisDeclare : public TObjetSerialisable {
    // Carries the serialisable macro, but DeclarerMetaInfoClasse is never called for it.
    ORVO_SERIALISABLE(TObjetJamaisDeclare, TObjetSerialisable)

public:
    using TObjetSerialisable::TObjetSerialisable;
};

class TObjetAbstrait : public TObjetSerialisable {
    ORVO_SERIALISABLE(TObjetAbstrait, TObjetSerialisable)

public:
    using TObjetSerialisable::TObjetSerialisable;
    // Pure virtual, so no instance can exist and its factory must return nothing.
    virtual void Operation() = 0;
};

// Descendants that forgot their declaration: with their class reference but
// not the serialisable operations, or without either.
class TObjetSansDeclarationPropre : public TObjetEssai {
    // Has its own class reference but inherits TObjetEssai's serialisable operations.
    ORVO_CLASSE(TObjetSansDeclarationPropre, TObjetEssai)

public:
    using TObjetEssai::TObjetEssai;
};

// No macro at all: only the declaration inherited from TObjetEssai.
class TObjetSansAucuneDeclaration : public TObjetEssai {
public:
    using TObjetEssai::TObjetEssai;
};

class EExceptionSansDeclarationPropre : public EExceptionSerialisable {
    // Uses ORVO_EXCEPTION rather than the serialisable variant, so it has no serialisable
    // declaration of its own.
    ORVO_EXCEPTION(EExceptionSansDeclarationPropre, EExceptionSerialisable)
};

// The test classes are declared as their unit would declare them.
class ObjetSerialisable : public ::testing::Test {
protected:
    // Once per suite, before any test reads TObjetEssai by name.
    static void SetUpTestSuite() { TObjetEssai::DeclarerMetaInfoClasse(); }
};

TEST_F(ObjetSerialisable, WrittenAsItsClassNameThenItsContentAndReadBackOwned) {
    // false: an owned instance, freed by Possede.
    Possede<TObjetEssai> objet(Creer<TObjetEssai>(false));
    objet->Nombre = 5;
    objet->Texte = QStringLiteral("é");
    auto ecrivain = NouveauFormatter();
    ecrivain->WriteObject(objet.get(), TFSComplet::Instance());
    // 11 is the length of TOBJETESSAI. Then comes the single byte 00 written by SerialiserBase,
    // Nombre 5, and é as a length of 2 and two UTF-8 bytes.
    const QByteArray attendu = QByteArray::fromHex("0b000000") + "TOBJETESSAI" + QByteArray::fromHex("00") +
                               QByteArray::fromHex("05000000") + QByteArray::fromHex("02000000c3a9");
    EXPECT_EQ(Contenu(*ecrivain), attendu);

    auto lecteur = NouveauFormatter(attendu);
    Possede<TObject> lu(lecteur->ReadObject(TFSComplet::Instance()));
    auto* relu = dynamic_cast<TObjetEssai*>(lu.get());
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(relu->ClassType(), TObjetEssai::ClasseStatique());
    EXPECT_FALSE(relu->LibererAZero());  // the reader owns it
    EXPECT_EQ(relu->Nombre, 5);
    EXPECT_EQ(relu->Texte, QStringLiteral("é"));
    // All 4 + 11 + 1 + 4 + 4 + 2 = 26 bytes are consumed, with nothing left over.
    EXPECT_EQ(lecteur->GetStream()->Position(), attendu.size());
}

#ifdef ORVO_VERIFICATIONS
// A round trip must not hide that a fresh process could not read the class.
TEST_F(ObjetSerialisable, WritingAClassThatNobodyDeclaredRaisesNamingIt) {
    auto formatter = NouveauFormatter();
    Possede<TObjetJamaisDeclare> objet(Creer<TObjetJamaisDeclare>(false));
    // The write raises an exception naming the class and leaves the stream empty.
    EXPECT_THAT([&] { formatter->WriteObject(objet.get(), TFSComplet::Instance()); },
                ::testing::ThrowsMessage<Exception>(::testing::HasSubstr("TObjetJamaisDeclare")));
    EXPECT_TRUE(Contenu(*formatter).isEmpty());
    // The failed write must not declare the class as a side effect.
    EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoClasseDeclaree(TObjetJamaisDeclare::ClasseStatique()));
}
#else
TEST_F(ObjetSerialisable, TheFirstWriteDeclaresAClassThatNobodyDeclared) {
    // The class is not yet known by name before the first write.
    EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("TObjetJamaisDeclare")));
    auto formatter = NouveauFormatter();
    Possede<TObjetJamaisDeclare> objet(Creer<TObjetJamaisDeclare>(false));
    // The write declares the class, so reading from the same stream finds its factory.
    formatter->WriteObject(objet.get(), TFSComplet::Instance());
    formatter->GetStream()->SetPosition(0);
    Possede<TObject> lu(formatter->ReadObject(TFSComplet::Instance()));
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->ClassType(), TObjetJamaisDeclare::ClasseStatique());
}
#endif

// Written under its ancestor's name, it would come back as the ancestor.
TEST_F(ObjetSerialisable, ADescendantWithoutItsOwnDeclarationIsRefused) {
    // Each of the three forms must be refused by name and leave the stream empty.
    Possede<TObjetSansDeclarationPropre> sansOperations(Creer<TObjetSansDeclarationPropre>(false));
    Possede<TObjetSansAucuneDeclaration> sansRien(Creer<TObjetSansAucuneDeclaration>(false));
    EExceptionSansDeclarationPropre exception(QStringLiteral("m"));
    const struct {
        const char* Classe;
        IInterface* Objet;
    } cas[] = {
        {"TObjetSansDeclarationPropre", static_cast<IFSComplet*>(sansOperations.get())},
        {"TObjetSansAucuneDeclaration", static_cast<IFSComplet*>(sansRien.get())},
        {"EExceptionSansDeclarationPropre", static_cast<IFSComplet*>(&exception)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Classe);
        auto formatter = NouveauFormatter();
        // The message names the descendant, not the ancestor whose operations it would use.
        EXPECT_THAT([&] { formatter->WriteInterface(c.Objet, TFSComplet::Instance()); },
                    ::testing::ThrowsMessage<Exception>(::testing::HasSubstr(c.Classe)));
        EXPECT_TRUE(Contenu(*formatter).isEmpty());
    }
}

TEST_F(ObjetSerialisable, DeclaringTwiceAttachesTheFactoriesOnce) {
    // The suite already declared TObjetEssai, so both calls are repeats and must answer the same
    // meta-information and factories.
    Ref<IMetaInfoClasse> premiere = TObjetEssai::DeclarerMetaInfoClasse();
    Ref<IInstanciateur> instanciateur = Supports<IInstanciateur>(premiere);
    Ref<IInstanciateurObjetSerialisable> instanciateurSerialisable =
        Supports<IInstanciateurObjetSerialisable>(premiere);
    ASSERT_TRUE(instanciateur && instanciateurSerialisable);

    Ref<IMetaInfoClasse> seconde = TObjetEssai::DeclarerMetaInfoClasse();
    EXPECT_EQ(seconde, premiere);
    EXPECT_EQ(Supports<IInstanciateur>(seconde), instanciateur);
    EXPECT_EQ(Supports<IInstanciateurObjetSerialisable>(seconde), instanciateurSerialisable);
    // An instance answers the same meta-information.
    Ref<TObjetEssai> objet = CreerRef<TObjetEssai>(true);
    EXPECT_EQ(Supports<IAvecMetaInfoClasse>(objet)->GetMetaInfoClasse(), premiere);
}

TEST_F(ObjetSerialisable, FactoriesCreateOwnedOrCountedInstancesAsAsked) {
    Ref<IMetaInfoClasse> meta = TObjetEssai::DeclarerMetaInfoClasse();
    // The plain factory makes owned instances that do not free at zero.
    Possede<TObject> possede(Supports<IInstanciateur>(meta)->CreerInstance());
    ASSERT_NE(dynamic_cast<TObjetEssai*>(possede.get()), nullptr);
    EXPECT_FALSE(dynamic_cast<TObjetEssai*>(possede.get())->LibererAZero());

    Ref<IInstanciateurObjetSerialisable> instanciateur = Supports<IInstanciateurObjetSerialisable>(meta);
    // The serialisable factory follows its argument: true gives a counted, constructed instance
    // held by a Ref.
    Ref<TObjetSerialisable> compte(instanciateur->CreerObjetSerialisable(true));
    EXPECT_TRUE(compte->LibererAZero());
    EXPECT_TRUE(compte->Construit());
    // false gives an instance the caller owns.
    Possede<TObjetSerialisable> proprietaire(instanciateur->CreerObjetSerialisable(false));
    EXPECT_FALSE(proprietaire->LibererAZero());
}

TEST_F(ObjetSerialisable, AnAbstractClassIsDeclaredWithoutInstances) {
    Ref<IInstanciateur> instanciateur = Supports<IInstanciateur>(TObjetAbstrait::DeclarerMetaInfoClasse());
    ASSERT_TRUE(instanciateur);
    // Answers nullptr rather than an instance.
    EXPECT_EQ(instanciateur->CreerInstance(), nullptr);
}

// CreerInterface hands back a reference only: the instance goes with it,
// although the class's factory makes instances that do not free at zero.
int gObjetsComptesDetruits = 0;
class TObjetCompte : public TObjetSerialisable {
    ORVO_SERIALISABLE(TObjetCompte, TObjetSerialisable)

public:
    using TObjetSerialisable::TObjetSerialisable;
    // Counts destructions, to see when the instance created as an interface goes.
    ~TObjetCompte() override { ++gObjetsComptesDetruits; }
};

TEST_F(ObjetSerialisable, InstanceCreatedAsAnInterfaceGoesWithItsLastReference) {
    Ref<IInstanciateur> instanciateur = Supports<IInstanciateur>(TObjetCompte::DeclarerMetaInfoClasse());
    ASSERT_TRUE(instanciateur);
    // Reset after declaring, so only the instance below is counted.
    gObjetsComptesDetruits = 0;
    Ref<IInterface> cree = instanciateur->CreerInterface();
    ASSERT_TRUE(Supports<IFSComplet>(cree));
    EXPECT_EQ(gObjetsComptesDetruits, 0);
    // Dropping the single reference frees it: one destruction.
    cree.Vider();
    EXPECT_EQ(gObjetsComptesDetruits, 1);
}

// Readers take the IInterface that the factory hands back: it must be the
// instance's own, whatever the kind of class.
}  // namespace
