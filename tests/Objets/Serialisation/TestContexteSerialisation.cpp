// The serialisation context: named objects and interfaces, replaced,
// removed by nil, and an unknown name refused.

#include "Objets/Serialisation/ContexteSerialisation.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Passes true to TObjetInterfacable, the same flag the formatter tests pass as libererAZero, so
// references decide when an instance goes.
struct TChose : TObjetInterfacable {
    TChose() : TObjetInterfacable(true) {}
};

TEST(ContexteSerialisation, ObjectsByName) {
    Ref<TContexteSerialisation> contexte = CreerRef<TContexteSerialisation>();
    TObject a;
    TObject b;
    // Stack objects. Setting a name that already exists replaces its pointer instead of adding a
    // second entry, as the next two checks show.
    contexte->SetObjet(QStringLiteral("Profils"), &a);
    EXPECT_EQ(contexte->GetObjet(QStringLiteral("Profils")), &a);
    contexte->SetObjet(QStringLiteral("Profils"), &b);
    EXPECT_EQ(contexte->GetObjet(QStringLiteral("Profils")), &b);
    // Names are case-sensitive.
    EXPECT_THROW(contexte->GetObjet(QStringLiteral("profils")), EListError);
    // A nil pointer removes the name instead of storing nullptr, so the lookup below raises rather
    // than returning null.
    contexte->SetObjet(QStringLiteral("Profils"), nullptr);
    // try/catch rather than EXPECT_THROW, so the exact message of EListError can be compared.
    try {
        contexte->GetObjet(QStringLiteral("Profils"));
        ADD_FAILURE() << "a removed name is still found";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Elément introuvable"));
    }
}

TEST(ContexteSerialisation, InterfacesByNameAreKeptCountedAndRemoved) {
    Ref<TContexteSerialisation> contexte = CreerRef<TContexteSerialisation>();
    Ref<IInterface> chose = CreerRef<TChose>();
    // The context keeps its own reference. Dropping the local Ref next therefore leaves the object
    // alive, and the raw pointer can still be compared.
    contexte->SetInterface(QStringLiteral("Chose"), chose);
    IInterface* const brut = chose.get();
    chose = nullptr;  // the context's reference keeps it
    EXPECT_EQ(contexte->GetInterface(QStringLiteral("Chose")).get(), brut);
    // Objects and interfaces are apart.
    EXPECT_THROW(contexte->GetObjet(QStringLiteral("Chose")), EListError);
    // Nil removes an interface entry in the same way it removes an object entry.
    contexte->SetInterface(QStringLiteral("Chose"), nullptr);
    EXPECT_THROW(contexte->GetInterface(QStringLiteral("Chose")), EListError);
}

}  // namespace
