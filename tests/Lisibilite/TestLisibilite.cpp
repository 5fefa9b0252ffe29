#include "Lisibilite/ClassesLisibles.h"

#include "Objets/Noyau/Instanciateur.h"
#include "Objets/Noyau/MetaInfo.h"
#include "Objets/OutilsFlux.h"
#include "Objets/Serialisation/CustomFormatter.h"
#include "Objets/Serialisation/FormatSerialisation.h"

#include <gtest/gtest.h>

namespace {

// The name a class goes under on the wire.
QByteArray NomFil(TClass classe) { return QByteArray(classe->Nom).toUpper(); }

// Reads the class by its name from a stream built by hand.
void LireParNom(const TClasseLisible& c) {
    const QByteArray octets = TexteBinaire(NomFil(c.Classe)) + c.Contenu.value_or(QByteArray());
    auto formatter = NouveauFormatter(octets);
    if (c.Contenu) {
        Ref<IInterface> lu = formatter->ReadInterface(TFSComplet::Instance());
        auto* objet = dynamic_cast<TObject*>(lu.get());
        ASSERT_NE(objet, nullptr);
        EXPECT_EQ(objet->ClassType(), c.Classe);
        AbandonnerObjetLu(std::move(lu));
    } else {
        TClass classe = nullptr;
        formatter->ReadClass(classe);
        EXPECT_EQ(classe, c.Classe);
    }
    EXPECT_EQ(formatter->GetStream()->Position(), octets.size());
}

TEST(Lisibilite, EveryListedClassIsReadByNameBeforeAnyWrite) {
    for (const TClasseLisible& c : ClassesLisibles()) {
        SCOPED_TRACE(c.Classe->Nom);
        EXPECT_NO_THROW(LireParNom(c));
    }
}

// A class declared but missing from the lists would escape the test above.
TEST(Lisibilite, EveryDeclaredClassIsListed) {
    QList<TClass> listees;
    for (const TClasseLisible& c : ClassesLisibles())
        if (c.Contenu) listees.append(c.Classe);
    for (const Ref<IMetaInfoClasse>& meta : TSingletonMetaInfo::GetMetaInfoClassesDeclarees())
        EXPECT_TRUE(listees.contains(meta->GetClasse())) << meta->GetNom().toStdString();
}

// Only the library's own classes are declared in this process: test classes
// built to fail their construction cannot stand in the way.
TEST(Lisibilite, EveryDeclaredFactoryHandsBackTheInstanceAsItsIInterface) {
    for (const Ref<IMetaInfoClasse>& meta : TSingletonMetaInfo::GetMetaInfoClassesDeclarees()) {
        SCOPED_TRACE(meta->GetNom().toStdString());
        const TInstanceEtInterface cree = Supports<IInstanciateur>(meta)->CreerInstanceEtInterface();
        // A fresh instance has no reference yet: freeing it is right whether
        // or not it frees at zero.
        Possede<TObject> instance(cree.Instance);
        if (!instance) continue;  // an abstract class
        EXPECT_EQ(instance->ClassType(), meta->GetClasse());
        EXPECT_EQ(cree.Interface, dynamic_cast<IInterface*>(instance.get()));
    }
}

}  // namespace
