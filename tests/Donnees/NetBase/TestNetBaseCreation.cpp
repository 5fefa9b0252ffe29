// Net tables made by the base through their class's constructor, or, for a
// base too old or without net class, a stand-in persistence that still gives
// idents.

#include "NetBaseMemoireEssai.h"

#include "Donnees/NetDonnees/PersistanceBidon.h"

#include <gtest/gtest.h>

using namespace essai_netbase;

namespace {

// The net class's constructor as the base calls it.
class TNetXiCree : public TNetXiEssai {
    ORVO_CLASSE(TNetXiCree, TNetXiEssai)

public:
    TNetXiCree(TObject* base, const TypeVersion&, const QString&, TXiClientServeur_* table, TBaseXi*)
        : TNetXiEssai(dynamic_cast<TNetBase&>(*base), *table) {}
};

struct BaseVide {
    TBaseXiEssai Xi;
    Possede<TNetBaseMonoFichier> Net{Creer<TNetBaseMonoFichier>(false, &Xi, 0, FabriqueMemoire())};
};

TEST(NetBaseCreation, NetTableCreeeOuPersistanceDeRemplacement) {
    struct Cas {
        const char* nom;
        TNetBase::TFabriqueNetXi fabrique;
        TypeVersion versionMinimale;
        bool creee;
    };
    const Cas cas[] = {
        {"sans version minimale", &TNetBase::FabriqueNetXi<TNetXiCree>, TypeVersion(), true},
        {"base plus ancienne que la table", &TNetBase::FabriqueNetXi<TNetXiCree>, TypeVersion::Creer({1}, {}), false},
        {"sans classe", nullptr, TypeVersion(), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        BaseVide base;
        const QString nom = base.Xi.Personnes->ClassName();
        TNetXi* table = base.Net->CreerNetXiMonoFichier(c.fabrique, typeid(TXiPersonnes), c.versionMinimale, nom);
        EXPECT_EQ(table != nullptr, c.creee);
        EXPECT_EQ(base.Net->NombreNetTables(), c.creee ? 1 : 0);
        EXPECT_EQ(base.Net->GetNetDonnee(nom), table);
        EXPECT_EQ(base.Net->FichierParametres().NombreDonnees(), c.creee ? 1 : 0);
        const Ref<IPersistanceXi> persistance = base.Xi.Personnes->GetPersistance();
        ASSERT_TRUE(persistance);
        if (c.creee)
            EXPECT_EQ(persistance.get(), static_cast<IPersistanceXi*>(table));
        else
            EXPECT_TRUE(dynamic_cast<TPersistanceBidonPourIdentsAuto*>(persistance.get()));
        // Either way a new article gets the next ident.
        TypeFicheBase fiche{0, QStringLiteral("Anne")};
        EXPECT_EQ(persistance->Creer(&fiche), 1u);
        EXPECT_EQ(base.Xi.Personnes->CompteurIdents(), 1u);
    }
    // A table the record-table base lacks gets nothing.
    BaseVide base;
    EXPECT_EQ(base.Net->CreerNetXiMonoFichier(&TNetBase::FabriqueNetXi<TNetXiCree>, typeid(TBaseXiEssai), TypeVersion(),
                                              QStringLiteral("Absente")),
              nullptr);
    EXPECT_EQ(base.Net->NombreNetTables(), 0);
}

}  // namespace
