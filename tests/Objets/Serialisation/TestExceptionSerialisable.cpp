/*
 * Checks serialisable exceptions against the binary formatter and their class meta-information. An
 * exception is written as its class-name text and then its message. It is read back through the
 * factory its declaration attaches, and Relancer raises it again with the same class and message.
 * An exception on the stack, or a raised copy, is not counted: AddRef and Release answer 1. A
 * clone's interfaces point back to the clone itself. The suite declares EEssaiSerialisable once
 * before any test. A counted subclass shows that an instance created as an interface goes with its
 * last reference.
 */
#include "Objets/Serialisation/BinaryFormatter.h"
#include "Objets/Serialisation/ExceptionSerialisable.h"
#include "Objets/Serialisation/FormatSerialisation.h"

#include "Plateforme/Rtl/Flux.h"
#include "Objets/OutilsFlux.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class EEssaiSerialisable : public EExceptionSerialisable {
    ORVO_EXCEPTION_SERIALISABLE(EEssaiSerialisable, EExceptionSerialisable)
};

// The test class is declared as its unit would declare it.
class ExceptionSerialisable : public ::testing::Test {
protected:
    // Runs once for the suite, so the derived class can be read back by name in every test.
    static void SetUpTestSuite() { EEssaiSerialisable::DeclarerMetaInfoClasse(); }
};

TEST_F(ExceptionSerialisable, WrittenAsItsClassNameThenItsMessage) {
    EExceptionSerialisable exception(QStringLiteral("abc"));
    auto formatter = NouveauFormatter();
    formatter->WriteObject(&exception, TFSComplet::Instance());
    EXPECT_EQ(Contenu(*formatter),
              QByteArray::fromHex("16000000") + "EEXCEPTIONSERIALISABLE" + QByteArray::fromHex("03000000616263"));
}

TEST_F(ExceptionSerialisable, ReadBackAndRaisedAgainWithItsClassAndMessage) {
    const EExceptionSerialisable racine(QStringLiteral("abc"));
    const EEssaiSerialisable derivee(QStringLiteral("échec"));
    // Root and derived classes: each must come back as its own class, not as the root.
    for (const EExceptionSerialisable* exception : {&racine, static_cast<const EExceptionSerialisable*>(&derivee)}) {
        SCOPED_TRACE(exception->ClassName().toStdString());
        auto formatter = NouveauFormatter();
        formatter->WriteObject(const_cast<EExceptionSerialisable*>(exception), TFSComplet::Instance());
        // Rewinds the same stream to read back what was just written.
        formatter->GetStream()->SetPosition(0);

        Possede<TObject> lu(formatter->ReadObject(TFSComplet::Instance()));
        auto* relue = dynamic_cast<EExceptionSerialisable*>(lu.get());
        ASSERT_NE(relue, nullptr);
        try {
            // Relancer throws a copy of the class that was read, caught here through the root
            // type.
            relue->Relancer();
        } catch (const EExceptionSerialisable& levee) {
            EXPECT_EQ(levee.ClassType(), exception->ClassType());
            EXPECT_EQ(levee.Message(), exception->Message());
        }
    }
}

TEST_F(ExceptionSerialisable, InterfaceReferencesNeverFreeIt) {
    // On the stack: any delete through a reference would be caught by the sanitizer.
    EEssaiSerialisable exception(QStringLiteral("m"));
    // Not counted: AddRef and Release both answer 1 and never delete, even when Release is called
    // twice.
    EXPECT_EQ(exception.AddRef(), 1);
    EXPECT_EQ(exception.Release(), 1);
    EXPECT_EQ(exception.Release(), 1);
    {
        // References through both interfaces are released at the end of the block; the message
        // check afterwards shows the exception survived them.
        Ref<IFSComplet> complet = Supports<IFSComplet>(static_cast<IInterface*>(&exception));
        Ref<IAvecMetaInfoClasse> avecMetaInfo = Supports<IAvecMetaInfoClasse>(complet);
        ASSERT_TRUE(complet && avecMetaInfo);
        // The meta-information name is the class name in upper case.
        EXPECT_EQ(avecMetaInfo->GetMetaInfoClasse()->GetNom(), QStringLiteral("EESSAISERIALISABLE"));
    }
    EXPECT_EQ(exception.Message(), QStringLiteral("m"));
    // It answers its own interfaces only.
    EXPECT_FALSE(Supports<IAvecConteneur>(static_cast<IInterface*>(&exception)));
    EXPECT_FALSE(Supports<IInstanciateur>(static_cast<IInterface*>(&exception)));
}

TEST_F(ExceptionSerialisable, DeclaringTwiceAttachesTheFactoryOnce) {
    // The suite's setup already declared the class, so this call is a repeat and must hand back
    // the same factory.
    Ref<IMetaInfoClasse> meta = EEssaiSerialisable::DeclarerMetaInfoClasse();
    Ref<IInstanciateur> instanciateur = Supports<IInstanciateur>(meta);
    ASSERT_TRUE(instanciateur);
    EXPECT_EQ(Supports<IInstanciateur>(EEssaiSerialisable::DeclarerMetaInfoClasse()), instanciateur);

    // CreerInstance gives an owned instance of the derived class with an empty message.
    Possede<TObject> cree(instanciateur->CreerInstance());
    auto* exception = dynamic_cast<EEssaiSerialisable*>(cree.get());
    ASSERT_NE(exception, nullptr);
    EXPECT_TRUE(exception->Message().isEmpty());
}

// Thrown by value, caught through the root class, cloned and raised again:
// every copy keeps its class, its message and interfaces that answer for
// itself (the copies rebuild the virtual bases).
TEST_F(ExceptionSerialisable, CopiesThrownByValueKeepClassMessageAndInterfaces) {
    std::unique_ptr<Exception> copie;
    try {
        throw EEssaiSerialisable(QStringLiteral("perdu"));
    } catch (const Exception& levee) {
        // Cloned inside the handler, because the thrown object is destroyed when the handler ends.
        copie.reset(levee.Cloner());
    }
    auto* clone = dynamic_cast<EEssaiSerialisable*>(copie.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Message(), QStringLiteral("perdu"));
    // Queried through the clone's own interface; the answer must be the clone, not the thrown
    // original.
    Ref<IAvecMetaInfoClasse> avecMetaInfo = Supports<IAvecMetaInfoClasse>(static_cast<IFSComplet*>(clone));
    ASSERT_TRUE(avecMetaInfo);
    EXPECT_EQ(dynamic_cast<EEssaiSerialisable*>(avecMetaInfo.get()), clone);
    EXPECT_EQ(avecMetaInfo->GetMetaInfoClasse()->GetNom(), QStringLiteral("EESSAISERIALISABLE"));
    try {
        copie->Relancer();
    } catch (const EExceptionSerialisable& relancee) {
        EXPECT_EQ(relancee.ClassType(), EEssaiSerialisable::ClasseStatique());
        EXPECT_EQ(relancee.Message(), QStringLiteral("perdu"));
        // const_cast only to query interfaces on the caught copy, which must answer for itself.
        auto* levee = const_cast<EExceptionSerialisable*>(&relancee);
        Ref<IFSComplet> complet = Supports<IFSComplet>(static_cast<IInterface*>(levee));
        EXPECT_EQ(dynamic_cast<const EExceptionSerialisable*>(complet.get()), &relancee);
    }
}

// A factory asked for an interface answers the exception's own, which then
// belongs to its references: the last one frees it, its raised copies are
// not counted.
int gExceptionsComptees = 0;
class EExceptionComptee : public EExceptionSerialisable {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionComptee, EExceptionSerialisable)

public:
    // Counts every destruction, whether of a raised copy or of the factory-made instance.
    ~EExceptionComptee() override { ++gExceptionsComptees; }
};

TEST_F(ExceptionSerialisable, FactoryAnswersTheExceptionsInterfaceFreedWithItsLastReference) {
    Ref<IInstanciateur> instanciateur = Supports<IInstanciateur>(EExceptionComptee::DeclarerMetaInfoClasse());
    ASSERT_TRUE(instanciateur);
    // Reset after the declaration, so only this test's destructions are counted.
    gExceptionsComptees = 0;
    Ref<IInterface> cree = instanciateur->CreerInterface();
    ASSERT_TRUE(cree);
    Ref<IFSComplet> complet = Supports<IFSComplet>(cree);
    ASSERT_TRUE(complet);
    // The interface leads back to the exception object itself.
    auto* exception = dynamic_cast<EExceptionComptee*>(complet.get());
    ASSERT_NE(exception, nullptr);
    EXPECT_TRUE(exception->Message().isEmpty());

    try {
        exception->Relancer();
    } catch (const EExceptionComptee& levee) {
        auto* copie = const_cast<EExceptionComptee*>(&levee);
        EXPECT_EQ(copie->AddRef(), 1);  // a copy is not counted
        EXPECT_EQ(copie->Release(), 1);
    }
    EXPECT_EQ(gExceptionsComptees, 1);  // the raised copy

    // complet still holds a reference, so dropping cree frees nothing.
    cree.Vider();
    EXPECT_EQ(gExceptionsComptees, 1);
    complet.Vider();
    // The last reference frees the factory-made instance.
    EXPECT_EQ(gExceptionsComptees, 2);
}

}  // namespace
