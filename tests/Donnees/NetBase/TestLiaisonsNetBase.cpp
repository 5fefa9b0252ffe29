// What a network base binds and tells around itself: the proxies its
// record-table base calls through (own ones during a simulation), the
// owner's open/close notification, and the context of a published base.

#include "NetBaseMemoireEssai.h"

#include "Donnees/NetBase/ContexteSerialisationNetBase.h"

#include <gtest/gtest.h>

using namespace essai_netbase;

namespace {

// Each call makes a new, separate list, so the own list and the client list can be told apart by
// address.
Possede<TListeProxiesServicesInvocables> NouveauxProxies() {
    return Possede<TListeProxiesServicesInvocables>(new TListeProxiesServicesInvocables);
}

// A proxy whose every invocation returns empty bytes; it only gives a list an entry to hold.
class TProxyVide : public TProxyServiceInvocable {
    ORVO_SERIALISABLE(TProxyVide, TProxyServiceInvocable)

public:
    using TProxyServiceInvocable::TProxyServiceInvocable;
    QByteArray Invoquer(qint32, IContexteSerialisation*, const QByteArray&) override { return {}; }
};

// A stream that a fresh BaseMemoire can load: one person, written whole through FluxEntier.
QByteArray FluxBase() {
    BaseMemoire source;
    source.Ajouter(*source.Xi.Personnes, QStringLiteral("Anne"));
    return FluxEntier(source);
}

void Charger(TNetBase& base, const QByteArray& octets) {
    Possede<TBinaryFormatter> formatter = NouveauFormatter(octets);
    Ref<IResultat> resultat;
    base.ChargerDepuisFluxAgglomere(*formatter, resultat);
    // A fatal assertion here returns only from Charger, not from the calling test.
    ASSERT_EQ(resultat, nullptr);
}

// Everything a base, its owner and its instantiator are told, in order.
struct TTemoin {
    // Borrowed; in the notification test it is the instantiator's Appels, so base events, owner
    // notifications and instantiator calls land in one list in their true order.
    QStringList& Suite;
    TBaseXi* BaseNotifiee = nullptr;
    // Records each base event as "evt" followed by its number.
    void Base(TNetBase*, TypeEvenementNetBase evenement) { Suite << QStringLiteral("evt%1").arg(qint32(evenement)); }
    // Records the word for the operation and which record-table base was named.
    void Proprietaire(TBaseXi* base, TypeOperationOuverture operation) {
        BaseNotifiee = base;
        Suite << MotOperation(operation);
    }
};

class LiaisonsNetBase : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Registers the test commands and TProxyVide's class information once for the whole suite.
        essai_commandes::DeclarerCommandesEssai();
        TProxyVide::DeclarerMetaInfoClasse();
    }
};

// The record-table base calls through the client proxies when there are
// any, else the own ones; through the own ones while a simulation is open,
// however deep.
TEST_F(LiaisonsNetBase, LesProxiesSuiventLesSimulationsOuvertes) {
    BaseMemoire base;
    TNetBaseMonoFichier& net = *base.Net;
    // With no list set, the record-table base has no proxies.
    EXPECT_EQ(base.Xi.Proxies(), nullptr);
    net.SetProxiesPropres(NouveauxProxies());
    TListeProxiesServicesInvocables* propres = net.ProxiesPropres();
    EXPECT_EQ(base.Xi.Proxies(), propres);
    EXPECT_EQ(net.ProxiesCourants(), propres);

    // Once set, the client list takes precedence over the own one.
    net.SetProxiesServicesDistants(NouveauxProxies());
    TListeProxiesServicesInvocables* clients = net.ProxiesClients();
    EXPECT_EQ(base.Xi.Proxies(), clients);
    EXPECT_EQ(net.ProxiesCourants(), clients);

    // A real transaction leaves the client list in place.
    const Ref<ITransactionBase> reelle = net.CommencerTransaction(false);
    EXPECT_EQ(base.Xi.Proxies(), clients);
    const Ref<ITransactionBase> simulation = net.CommencerTransaction(true);
    EXPECT_EQ(base.Xi.Proxies(), propres);
    const Ref<ITransactionBase> interieure = simulation->CommencerSousTransaction();  // a simulation too
    // Counts both the simulation and the one nested in it.
    EXPECT_EQ(net.NombreTransactionsSimulation(), 2);
    // The outer simulation is still open, so the own list stays.
    interieure->Annuler();
    EXPECT_EQ(base.Xi.Proxies(), propres);
    // With the last simulation closed, the base returns to the client list.
    simulation->Valider();
    EXPECT_EQ(base.Xi.Proxies(), clients);
    EXPECT_EQ(net.ProxiesCourants(), clients);
    reelle->Valider();

    // Clearing the client list falls back to the own list.
    net.SetProxiesServicesDistants(nullptr);
    EXPECT_EQ(base.Xi.Proxies(), propres);
    EXPECT_EQ(net.ProxiesCourants(), propres);
}

TEST_F(LiaisonsNetBase, UneCopieNeLieRienEtUneBaseSansBaseXiNeFaillitPas) {
    // A copy leaves its record-table base without proxies, yet the current list still resolves to
    // the client list.
    BaseMemoire copie(true);
    copie.Net->SetProxiesPropres(NouveauxProxies());
    copie.Net->SetProxiesServicesDistants(NouveauxProxies());
    EXPECT_EQ(copie.Xi.Proxies(), nullptr);
    EXPECT_EQ(copie.Net->ProxiesCourants(), copie.Net->ProxiesClients());

    // A base with no record-table base; starting a simulation on it must still work.
    Possede<TNetBaseMonoFichier> seule(Creer<TNetBaseMonoFichier>(false, nullptr, 0, FabriqueMemoire()));
    seule->SetProxiesPropres(NouveauxProxies());
    const Ref<ITransactionBase> simulation = seule->CommencerTransaction(true);
    EXPECT_EQ(seule->ProxiesCourants(), seule->ProxiesPropres());
    simulation->Annuler();
}

// Unloading empties both lists; the record-table base never keeps a list
// that its network base frees.
TEST_F(LiaisonsNetBase, DechargerVideLesListesEtLaBaseXiNeGardeRienDApresLaFin) {
    // A fixed identifier; both lists register the same proxy under it.
    constexpr TGUID kService = TGUID::Depuis("{6D0E4C2B-1A3F-4E5D-9C8B-7A6F5E4D3C2B}");
    const Ref<IProxyServiceInvocable> proxy = CreerRef<TProxyVide>();
    BaseMemoire base;
    base.Net->SetProxiesPropres(NouveauxProxies());
    base.Net->ProxiesPropres()->DefinirProxy(kService, proxy);
    base.Net->SetProxiesServicesDistants(NouveauxProxies());
    base.Net->ProxiesClients()->DefinirProxy(kService, proxy);
    // Closing empties both lists but keeps them as objects.
    base.Net->Fermer();
    EXPECT_FALSE(base.Net->ProxiesPropres()->ProxyRecense(kService));
    EXPECT_FALSE(base.Net->ProxiesClients()->ProxyRecense(kService));
    EXPECT_EQ(base.Xi.Proxies(), base.Net->ProxiesClients());  // still bound, only emptied
    // Destroys the network base while Xi lives on, since Xi is declared before Net; Xi must then
    // report no proxies.
    base.Net.reset();
    EXPECT_EQ(base.Xi.Proxies(), nullptr);
}

// The owner hears of the record-table base before and after a read and a
// close, around what the base itself announces.
TEST_F(LiaisonsNetBase, LeProprietaireEstPrevenuAutourDeLaLectureEtDeLaFermeture) {
    TMulticastEventsManager proprietaire;
    const Ref<TPersonnalisationEssai> personnalisation = CreerRef<TPersonnalisationEssai>();
    TTemoin temoin{personnalisation->Appels};
    // Registered on the owner before the base is built with it.
    proprietaire.Event<TNotifOpenCloseBaseXi>().Add(Methode(&temoin, &TTemoin::Proprietaire));
    BaseMemoire base(false, personnalisation, FabriqueMemoire(), &proprietaire);
    base.Net->Evenements().Event<TEvenementNetBase>().Add(Methode(&temoin, &TTemoin::Base));

    Charger(*base.Net, FluxBase());
    const QString lu = QStringLiteral("evt%1").arg(qint32(evt_FinLectureDonnees));
    const QString charge = QStringLiteral("evt%1").arg(qint32(evt_ChargementBaseChange));
    const QString finBase = QStringLiteral("evt%1").arg(qint32(evt_FinLectureBase));
    // The owner's after-notification comes before the base announces the end of its read, and the
    // instantiator is told between the owner's before-notification and the first base event.
    EXPECT_EQ(temoin.Suite, QStringList({"NotifAvantOuverture", "ouverture", lu, charge, "NotifApresOuverture", finBase}));
    EXPECT_EQ(temoin.BaseNotifiee, &base.Xi);

    temoin.Suite.clear();
    base.Net->Fermer();
    EXPECT_EQ(temoin.Suite, QStringList({"NotifAvantFermeture", "fermeture", "fermetureBase", charge, "NotifApresFermeture"}));

    // A read that fails is told as begun, never as done.
    temoin.Suite.clear();
    // An empty stream cannot be loaded, so the load throws.
    Possede<TBinaryFormatter> vide = NouveauFormatter(QByteArray());
    Ref<IResultat> resultat;
    EXPECT_ANY_THROW(base.Net->ChargerDepuisFluxAgglomere(*vide, resultat));
    EXPECT_EQ(temoin.Suite.first(), "NotifAvantOuverture");
    EXPECT_FALSE(temoin.Suite.contains("NotifApresOuverture"));
}

// With no record-table base, closing must not call the owner at all.
TEST_F(LiaisonsNetBase, SansBaseXiLaFermetureNeNotifieRien) {
    TMulticastEventsManager proprietaire;
    QStringList suite;
    TTemoin temoin{suite};
    proprietaire.Event<TNotifOpenCloseBaseXi>().Add(Methode(&temoin, &TTemoin::Proprietaire));
    Possede<TNetBaseMonoFichier> seule(
        Creer<TNetBaseMonoFichier>(false, nullptr, 0, FabriqueMemoire(), nullptr, &proprietaire));
    seule->Fermer();
    EXPECT_TRUE(temoin.Suite.isEmpty());
}

// The base's data first, then the names registered on the context.
TEST_F(LiaisonsNetBase, LeContexteDUneBaseChercheDAbordSesDonnees) {
    BaseMemoire base;
    // A datum deliberately named "BaseXi", to show that the base's data are searched before the
    // name registered on the context.
    auto* masque = static_cast<TNetDonneeEssai*>(
        base.Net->AjouterFichier(QString(), Possede<TCustomNetDonnee>(new TNetDonneeEssai(QStringLiteral("BaseXi")))));
    Possede<TNetBaseMonoFichier> seule(Creer<TNetBaseMonoFichier>(false, nullptr, 0, FabriqueMemoire()));
    struct Cas {
        const char* Nom;
        TNetBase* Base;
        const char* Cle;
        TObject* Attendu;  // null: EListError
    };
    const Cas cas[] = {
        {"la base", base.Net.get(), "NetBase", base.Net.get()},
        {"une donnee", base.Net.get(), "Journal", base.Journal},
        {"une table", base.Net.get(), "TXiPersonnes", &base.Net->NetTable(0)},
        {"une donnee avant un nom enregistre", base.Net.get(), "BaseXi", masque},
        {"inconnu", base.Net.get(), "Inconnu", nullptr},
        {"la base sans BaseXi", seule.get(), "NetBase", seule.get()},
        {"BaseXi absente", seule.get(), "BaseXi", nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A new context for each case, built over that case's base.
        const Ref<TContexteSerialisationNetBase> contexte = CreerRef<TContexteSerialisationNetBase>(*c.Base);
        if (c.Attendu)
            EXPECT_EQ(contexte->GetObjet(QString::fromUtf8(c.Cle)), c.Attendu);
        else
            EXPECT_THROW(contexte->GetObjet(QString::fromUtf8(c.Cle)), EListError);
    }
    // Without the shadowing datum, "BaseXi" resolves to the record-table base itself.
    BaseMemoire sansMasque;
    EXPECT_EQ(CreerRef<TContexteSerialisationNetBase>(*sansMasque.Net)->GetObjet(QStringLiteral("BaseXi")),
              &sansMasque.Xi);
}

}  // namespace
