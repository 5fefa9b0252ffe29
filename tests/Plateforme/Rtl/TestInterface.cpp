/*
 * Checks the Ref smart pointer and the interface queries over a counted object with virtual
 * interface inheritance. TCompte answers QueryInterface with a pointer adjusted to each interface
 * and adds a reference on success. It deletes itself when Release brings its count to zero, and
 * bumps a counter the test owns, so each test can read the reference count and the destruction
 * count as Ref values are copied, moved, converted, detached and adopted. The last test checks
 * that an exception cloned through its base keeps its class when rethrown.
 */
#include "Plateforme/Rtl/Interface.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// ORVO_GUID gives the interface the IID constant that QueryInterface compares against.
struct IBase : virtual IInterface {
    ORVO_GUID("{3E5A1C2B-0F4D-4B6E-9A78-1C2D3E4F5061}")
    virtual int Base() = 0;
};
struct IDerivee : virtual IBase {
    ORVO_GUID("{8A7B6C5D-4E3F-4A21-B0C9-D8E7F6A5B403}")
    virtual int Derivee() = 0;
};

// A counted object implementing an interface that derives another one, next
// to a leading non-interface base so that no interface sits at offset 0.
struct TRembourrage {
    virtual ~TRembourrage() = default;
    long FRembourrage = 0;
};
// Implements IDerivee virtually, and through it IBase and IInterface, so each static_cast in
// QueryInterface yields a different address within the object.
class TCompte : public TRembourrage, public virtual IDerivee {
public:
    explicit TCompte(int* detruits) : FDetruits(detruits) {}
    // Follows the COM rule: on success the returned pointer carries one new reference, so whoever
    // queries must release it.
    HRESULT QueryInterface(const TGUID& iid, void** obj) override {
        if (iid == IInterface::IID) *obj = static_cast<IInterface*>(this);
        else if (iid == IBase::IID) *obj = static_cast<IBase*>(this);
        else if (iid == IDerivee::IID) *obj = static_cast<IDerivee*>(this);
        else return *obj = nullptr, E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    // The count starts at 0, so the first Ref taking the raw pointer brings it to 1.
    qint32 AddRef() override { return ++FCompte; }
    // On reaching zero it records the destruction in the test's counter before deleting itself;
    // the returned value is read from a local because the object is gone by then.
    qint32 Release() override {
        const qint32 reste = --FCompte;
        if (reste == 0) {
            ++*FDetruits;
            delete this;
        }
        return reste;
    }
    int Base() override { return 1; }
    int Derivee() override { return 2; }
    // Public so the tests can read the live reference count.
    qint32 FCompte = 0;

private:
    // Points to a counter in the test, which must outlive the object.
    int* FDetruits;
};

TEST(Interface, RefCountsAcrossCopiesMovesConversionsAndSelfAssignment) {
    int detruits = 0;
    auto* objet = new TCompte(&detruits);
    {
        Ref<IDerivee> derivee(objet);
        const auto& meme = derivee;
        derivee = meme;  // self-assignment keeps it
        EXPECT_EQ(objet->FCompte, 1);
        auto& memeRef = derivee;
        derivee = std::move(memeRef);  // self-move keeps it too
        ASSERT_TRUE(derivee);
        EXPECT_EQ(objet->FCompte, 1);

        // Converting to a base interface adds one reference (1 to 2), and the pointer it holds is
        // adjusted to IBase.
        Ref<IBase> base = derivee;  // conversion adjusts the pointer
        EXPECT_EQ(base->Base(), 1);
        EXPECT_EQ(objet->FCompte, 2);
        // Moving transfers the reference: base becomes empty and the count stays at 2.
        Ref<IInterface> racine = std::move(base);
        EXPECT_FALSE(base);
        EXPECT_EQ(objet->FCompte, 2);
        // Assigning over a held reference releases the old one and adds the new one, so the count
        // stays 2.
        racine = derivee;  // converting assignment over a held reference
        EXPECT_EQ(objet->FCompte, 2);
        racine = nullptr;
        EXPECT_EQ(objet->FCompte, 1);
        Ref<IBase> vide = Ref<IDerivee>();
        EXPECT_FALSE(vide);

        // Detacher hands back the raw pointer without releasing it, and Adopter takes it back
        // without adding a reference, so the count stays 1 across both.
        IDerivee* brut = derivee.Detacher();
        EXPECT_EQ(objet->FCompte, 1);
        derivee = Ref<IDerivee>::Adopter(brut);
        EXPECT_EQ(objet->FCompte, 1);
        EXPECT_EQ(detruits, 0);
    }
    // Leaving the scope releases the last reference, so the object is destroyed exactly once.
    EXPECT_EQ(detruits, 1);
}

TEST(Interface, QueriesAnswerTheRightPointerForEachInterface) {
    int detruits = 0;
    Ref<IDerivee> derivee(new TCompte(&detruits));
    Ref<IBase> base = Supports<IBase>(derivee);
    ASSERT_TRUE(base);
    EXPECT_EQ(base->Base(), 1);
    EXPECT_EQ(Caster<IDerivee>(base)->Derivee(), 2);
    // Querying IInterface from IBase gives the same address as casting IDerivee to IInterface, so
    // the root interface identifies the object.
    EXPECT_EQ(Supports<IInterface>(base).get(), static_cast<IInterface*>(derivee.get()));
    Ref<IDerivee> retour;
    // This overload fills an out Ref and reports success as a bool.
    EXPECT_TRUE(Supports<IDerivee>(base.get(), retour));
    EXPECT_EQ(retour, derivee);
    retour.Vider();
    base.Vider();
    // Once the query results are cleared, only derivee's reference remains, so every reference
    // taken by a query was balanced.
    EXPECT_EQ(dynamic_cast<TCompte*>(derivee.get())->FCompte, 1);
    derivee.Vider();
    EXPECT_EQ(detruits, 1);
}

TEST(Interface, RaisedExceptionsKeepTheirClassThroughCloneAndRelancer) {
    try {
        throw ERangeError(QStringLiteral("hors étendue"));
    } catch (const Exception& levee) {
        // Cloner copies through the base reference, and the copy still reports ERangeError as its
        // class.
        std::unique_ptr<Exception> copie(levee.Cloner());
        EXPECT_EQ(copie->ClassType(), ERangeError::ClasseStatique());
        try {
            // Relancer throws the copy as its own class, which the test expects to be caught
            // through EIntError with its message and what() intact.
            copie->Relancer();
        } catch (const EIntError& relancee) {
            EXPECT_EQ(relancee.ClassType(), ERangeError::ClasseStatique());
            EXPECT_EQ(relancee.Message(), QStringLiteral("hors étendue"));
            EXPECT_STREQ(relancee.what(), "hors étendue");
        }
    }
}

}  // namespace
