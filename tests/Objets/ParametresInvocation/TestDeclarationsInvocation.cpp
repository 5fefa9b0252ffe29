// Every serialiser class is declared at initialisation: a process that has
// written none creates it by name and reads it from a stream.

#include "Objets/ParametresInvocation/CreationSerialisateur.h"
#include "Objets/Noyau/Instanciateur.h"
#include "Objets/Noyau/MetaInfo.h"
#include "Objets/Serialisation/FormatSerialisation.h"

#include "Objets/OutilsFlux.h"

#include <gtest/gtest.h>

namespace {

TEST(DeclarationsInvocation, EverySerialiserIsCreatableAndReadableByName) {
    const QStringList noms = NomsClassesSerialisateursParametres();
    EXPECT_EQ(noms.size(), 9);
    for (const QString& nom : noms) {
        SCOPED_TRACE(nom.toStdString());
        const Ref<IInstanciateur> instanciateur = Supports<IInstanciateur>(TSingletonMetaInfo::GetMetaInfoParNom(nom));
        ASSERT_TRUE(instanciateur);
        const Ref<IInterface> instance = instanciateur->CreerInterface();
        ASSERT_TRUE(Supports<ISerialisateurParametre>(instance));
        EXPECT_EQ(dynamic_cast<TObject*>(instance.get())->ClassName(), nom);

        // Its class name (upper-cased) and its content, read back by name.
        auto formatter = NouveauFormatter();
        formatter->WriteInterface(instance.get(), TFSComplet::Instance());
        EXPECT_TRUE(Contenu(*formatter).mid(4).startsWith(nom.toUpper().toLatin1()));
        auto lecteur = NouveauFormatter(Contenu(*formatter));
        const Ref<IInterface> lu = lecteur->ReadInterface(TFSComplet::Instance());
        ASSERT_TRUE(Supports<ISerialisateurParametre>(lu));
        EXPECT_EQ(dynamic_cast<TObject*>(lu.get())->ClassName(), nom);
        EXPECT_EQ(lecteur->GetStream()->Position(), lecteur->GetStream()->Size());
    }
}

}  // namespace
