// Base instantiators: one base published at a time, the party's context
// set and dropped with it, the base's own proxies registered when asked,
// publication on a read of a received stream and unpublication on a close.

#include "Donnees/Instanciateurs/InstanciateurBaseUTI.h"
#include "Donnees/Interlocuteurs/Interlocuteur.h"
#include "Donnees/NetBase/ContexteSerialisationNetBase.h"
#include "Donnees/NetBase/NetBaseMemoireEssai.h"
#include "Donnees/NetUtilisateurs/ListeNetFormatterClassBaseUtilisateurs.h"

#include <gtest/gtest.h>

using namespace essai_netbase;

namespace {

// Makes a test base of two tables that offers services of its own, and
// publishes to the party it is given (none: null).
class TInstanciateurEssai : public TInstanciateurBaseUTI {
    ORVO_CLASSE(TInstanciateurEssai, TInstanciateurBaseUTI)

public:
    TInstanciateurEssai(bool enregistrerProxies, Ref<IInterlocuteur> interlocuteur)
        : TInstanciateurBaseUTI(2, enregistrerProxies), FInterlocuteur(std::move(interlocuteur)) {}

    void CreerBases(bool copie, Possede<TBaseXi>& baseXi, Possede<TNetBase>& netBase) override {
        auto* xi = new TBaseXiEssai;
        baseXi.reset(xi);
        Possede<TNetBaseMonoFichier> net(Creer<TNetBaseMonoFichier>(
            copie, xi, copie ? EtatNetBase(ENB_Copie) : 0, FabriqueMemoire(),
            Ref<IPersonnalisationNetBase>(static_cast<IPersonnalisationNetBase*>(this))));
        net->AjouterNetXi(Possede<TNetXiEssai>(Creer<TNetXiEssai>(*net, *xi->Personnes)));
        net->AjouterNetXi(Possede<TNetXiEssai>(Creer<TNetXiEssai>(*net, *xi->Salles)));
        net->AjouterFichier(QString(), Possede<TCustomNetDonnee>(new TNetDonneeEssai(QStringLiteral("Journal"))));
        net->SetProxiesPropres(Possede<TListeProxiesServicesInvocables>(new TListeProxiesServicesInvocables));
        netBase.reset(net.release());
    }

protected:
    Ref<IInterlocuteur> InterlocuteurPublication() override { return FInterlocuteur; }

private:
    Ref<IInterlocuteur> FInterlocuteur;
};

// Declared in this order: the network base goes before the record-table
// base it borrows.
struct Bases {
    Possede<TBaseXi> Xi;
    Possede<TNetBase> Net;
    Bases(IInstanciateurBase& instanciateur, bool copie) { instanciateur.CreerBases(copie, Xi, Net); }
};

class InstanciateurBase : public ::testing::Test {
protected:
    static void SetUpTestSuite() { essai_commandes::DeclarerCommandesEssai(); }

    // The message of what `action` raises, empty when it raises nothing.
    template <class F>
    static QString Message(F action) {
        try {
            action();
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }
    // The base whose context the party holds, null when it holds none.
    TObject* BaseDuContexte() {
        const Ref<IContexteSerialisation> contexte = Interlocuteur->GetCommuniquant();
        return contexte ? contexte->GetObjet(QStringLiteral("NetBase")) : nullptr;
    }

    Ref<TInterlocuteur> Interlocuteur = CreerRef<TInterlocuteur>(8, nullptr);
    Ref<TInstanciateurEssai> Instanciateur = CreerRef<TInstanciateurEssai>(false, Interlocuteur);
};

TEST_F(InstanciateurBase, UneBasePublieeALaFois) {
    Bases a(*Instanciateur, false);
    Bases b(*Instanciateur, false);
    EXPECT_EQ(Message([&] { Instanciateur->GetBasePubliee(); }), QStringLiteral("Aucune base n'est publiée"));
    // Unpublishing when nothing is published leaves the party alone.
    const Ref<TContexteSerialisation> autre = CreerRef<TContexteSerialisation>();
    Interlocuteur->SetCommuniquant(autre);
    Instanciateur->SetBasePubliee(nullptr);
    EXPECT_EQ(Interlocuteur->GetCommuniquant(), autre);

    Instanciateur->SetBasePubliee(a.Net.get());
    const Ref<IContexteSerialisation> contexte = Interlocuteur->GetCommuniquant();
    EXPECT_TRUE(dynamic_cast<TContexteSerialisationNetBase*>(contexte.get()));
    EXPECT_EQ(contexte->GetObjet(QStringLiteral("BaseXi")), a.Xi.get());
    // Again the same base: nothing happens, not even a new context.
    Instanciateur->SetBasePubliee(a.Net.get());
    EXPECT_EQ(Interlocuteur->GetCommuniquant(), contexte);
    // Another one is refused and the first stays.
    EXPECT_EQ(Message([&] { Instanciateur->SetBasePubliee(b.Net.get()); }),
              QStringLiteral("Impossible de publier deux bases"));
    EXPECT_EQ(&Instanciateur->GetBasePubliee(), a.Net.get());
    EXPECT_EQ(BaseDuContexte(), a.Net.get());

    Instanciateur->SetBasePubliee(nullptr);
    EXPECT_EQ(Interlocuteur->GetCommuniquant(), nullptr);
    Instanciateur->SetBasePubliee(b.Net.get());
    EXPECT_EQ(BaseDuContexte(), b.Net.get());
}

// A base read whole from a stream is published unless it is a copy; closing
// it, or its going, unpublishes it.
TEST_F(InstanciateurBase, LaLecturePublieEtLaFermetureDepublie) {
    BaseMemoire source;
    source.Ajouter(*source.Xi.Personnes, QStringLiteral("Anne"));
    const QByteArray flux = FluxEntier(source);
    const auto charger = [&](TNetBase& net) {
        Possede<TBinaryFormatter> formatter = NouveauFormatter(flux);
        Ref<IResultat> resultat;
        net.ChargerDepuisFluxAgglomere(*formatter, resultat);
        EXPECT_EQ(resultat, nullptr);
    };
    {
        Bases copie(*Instanciateur, true);
        charger(*copie.Net);
        EXPECT_EQ(Instanciateur->BasePubliee(), nullptr);
        EXPECT_EQ(Interlocuteur->GetCommuniquant(), nullptr);
    }
    {
        Bases base(*Instanciateur, false);
        charger(*base.Net);
        EXPECT_EQ(&Instanciateur->GetBasePubliee(), base.Net.get());
        EXPECT_EQ(BaseDuContexte(), base.Net.get());
        base.Net->Fermer();
        EXPECT_EQ(Instanciateur->BasePubliee(), nullptr);
        EXPECT_EQ(Interlocuteur->GetCommuniquant(), nullptr);
        charger(*base.Net);  // a fresh read publishes it again
        EXPECT_EQ(BaseDuContexte(), base.Net.get());
    }
    EXPECT_EQ(Instanciateur->BasePubliee(), nullptr);  // gone with its base
    EXPECT_EQ(Interlocuteur->GetCommuniquant(), nullptr);
}

TEST_F(InstanciateurBase, LesProxiesPropresSontEnregistresSeulementQuandDemande) {
    for (const bool enregistrer : {false, true}) {
        SCOPED_TRACE(enregistrer);
        const Ref<TInstanciateurEssai> instanciateur = CreerRef<TInstanciateurEssai>(enregistrer, Interlocuteur);
        Bases base(*instanciateur, false);
        const TGUID liste = base.Net->ProxiesPropres()->IdentifiantReseau();
        instanciateur->SetBasePubliee(base.Net.get());
        if (enregistrer)
            EXPECT_EQ(Interlocuteur->ChercherProxies(liste), base.Net->ProxiesPropres());
        else
            EXPECT_THROW(Interlocuteur->ChercherProxies(liste), Exception);
        instanciateur->SetBasePubliee(nullptr);
        EXPECT_THROW(Interlocuteur->ChercherProxies(liste), Exception);
    }
}

TEST_F(InstanciateurBase, SansInterlocuteurLaBaseEstPublieeQuandMeme) {
    const Ref<TInstanciateurEssai> instanciateur = CreerRef<TInstanciateurEssai>(true, nullptr);
    Bases base(*instanciateur, false);
    instanciateur->SetBasePubliee(base.Net.get());
    EXPECT_EQ(&instanciateur->GetBasePubliee(), base.Net.get());
    instanciateur->SetBasePubliee(nullptr);
    EXPECT_EQ(instanciateur->BasePubliee(), nullptr);
}

TEST_F(InstanciateurBase, LInstanciateurDeLaBaseUtilisateursDonneSesFormats) {
    EXPECT_EQ(Instanciateur->Mode(), 2);
    const Ref<IListeNetFormatterClass> formats = Instanciateur->ListeFormatters();
    EXPECT_TRUE(dynamic_cast<TListeNetFormatterClassBaseUtilisateurs*>(formats.get()));
    EXPECT_NE(Instanciateur->ListeFormatters(), formats);  // a new registry each time
    EXPECT_TRUE(Instanciateur->AccepteBase());
}

}  // namespace
