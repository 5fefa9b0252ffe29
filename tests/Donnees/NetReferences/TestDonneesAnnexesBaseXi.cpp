// Remote calls on a base: the client marks its calls made in simulation, and
// the server runs each call in a transaction over the whole base, kept only
// for a call that succeeded and was no simulation.

#include "Donnees/NetBase/NetBaseTrans.h"
#include "Donnees/NetReferences/GestionDonneesAnnexesBaseXi.h"
#include "Donnees/Proxies/ListeProxies.h"

#include "Donnees/NetReferences/OutilsReferences.h"

using namespace essai_refs;

namespace {

constexpr TGUID kService = TGUID::Depuis("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");

// The partner of a base, in simulation or not.
class TPartenaireEssai : public TObjetInterfacable, public virtual IBaseTrans {
    ORVO_CLASSE(TPartenaireEssai, TObjetInterfacable)

public:
    TPartenaireEssai() : TObjetInterfacable(false) {}
    bool EnSimulation() override { return Simulation; }
    bool Simulation = false;
    // Only its simulation state is looked at.
    Ref<ITransactionBase> CommencerTransaction(bool) override { return nullptr; }
    Ref<ITransactionBase> TransactionCourante() override { return nullptr; }
    void SetTransactionCourante(const Ref<ITransactionBase>&) override {}

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IBaseTrans>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

// The server's service: method 1 renames the user whose number it receives
// (as an ident) to the name that follows, and creates a group of that name;
// the name "panne" makes it fail after both changes.
class TProxyRenommer : public TProxyServiceInvocable {
    ORVO_SERIALISABLE(TProxyRenommer, TProxyServiceInvocable)

public:
    using TProxyServiceInvocable::TProxyServiceInvocable;

    QByteArray Invoquer(qint32, IContexteSerialisation*, const QByteArray& arguments) override {
        ++Appels;
        IBaseTrans* partenaire = Base->Partenaire();
        SimulationsVues << (partenaire && partenaire->EnSimulation());
        auto f = NouveauFormatter(arguments);
        Parametres->Valeur().LireValeur(Parametres->ConteneurValeur(), f.get(), false);
        QString nom;
        f->ReadString(nom);
        const quint32 numero = Numero(Parametres->ConteneurValeur());
        auto u = *static_cast<const TypeUtilisateur*>(Base->Utilisateurs->DonneesNumero(numero));
        u.Nom = nom;
        EXPECT_TRUE(Base->Utilisateurs->Modifier(numero, u));
        Base->Groupe(Base->Groupes->NouvelIdent(), nom);
        if (nom == "panne") throw EAbort(QStringLiteral("panne"));
        return {};
    }

    TBaseRef* Base = nullptr;
    MethodeEssai* Parametres = nullptr;  // the server's
    qint32 Appels = 0;
    QList<bool> SimulationsVues;  // whether the base was simulating, at each call
};

class DonneesAnnexesBaseXi : public ::testing::Test, public DeuxCopies {
protected:
    static void SetUpTestSuite() { TProxyRenommer::DeclarerMetaInfoClasse(); }

    DonneesAnnexesBaseXi() {
        Proxy->Base = &Serveur;
        Proxy->Parametres = NumeroServeur.get();
        Proxies.DefinirProxy(kService, Proxy);
        Proxies.SetGestionDonneesAnnexes(CreerRef<TGestionDonneesAnnexesBaseXi>(Serveur));
    }

    // The client's call: Bob's number, as an ident, and the new name.
    QByteArray Arguments(const QString& nom) {
        Numero(NumeroClient->ConteneurValeur()) = Client.Utilisateurs->NumeroDepuisIdent(kBob);
        auto f = NouveauFormatter();
        NumeroClient->Valeur().EcrireValeur(NumeroClient->ConteneurValeur(), f.get(), false);
        f->WriteString(nom);
        return Contenu(*f);
    }
    QString NomDeBob() { return Serveur.UtilisateurParIdent(kBob).Nom; }

    std::unique_ptr<MethodeEssai> NumeroClient = MethodeClient(NumeroUtilisateur(Client));
    std::unique_ptr<MethodeEssai> NumeroServeur = MethodeLue(NumeroClient->Description(), Serveur);
    Ref<TProxyRenommer> Proxy = CreerRef<TProxyRenommer>();
    TListeProxiesServicesInvocables Proxies;
};

TEST_F(DonneesAnnexesBaseXi, LAppelantMarqueSesAppelsTantQueSaBaseEstEnSimulation) {
    const Ref<TGestionDonneesAnnexesBaseXi> gestion = CreerRef<TGestionDonneesAnnexesBaseXi>(Client);
    EXPECT_TRUE(gestion->DonneesAnnexes().isEmpty());  // no partner yet
    Possede<TPartenaireEssai> partenaire(Creer<TPartenaireEssai>());
    TSetupBaseXi::DefinirPartenaire(Client, partenaire.get());
    EXPECT_TRUE(gestion->DonneesAnnexes().isEmpty());
    partenaire->Simulation = true;
    EXPECT_EQ(gestion->DonneesAnnexes(), "SIMULATION");
    TSetupBaseXi::DefinirPartenaire(Client, nullptr);
    EXPECT_THROW(CreerRef<TGestionDonneesAnnexesBaseXi>()->DonneesAnnexes(), Exception);
}

TEST_F(DonneesAnnexesBaseXi, UnAppelReelChangeLaBaseEtUnAppelSimuleOuEchoueNeChangeRien) {
    struct Cas {
        const char* Nom;
        QByteArray Annexes;
        QString NouveauNom;
        bool Garde;
    };
    const Cas cas[] = {
        {"appel réel", {}, QStringLiteral("Robert"), true},
        {"simulation", "SIMULATION", QStringLiteral("Simulé"), false},
        {"appel en échec", {}, QStringLiteral("panne"), false},
        {"simulation en échec", "SIMULATION", QStringLiteral("panne"), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const QString avant = NomDeBob();
        const quint32 groupes = Serveur.Groupes->NombreArticles();
        const quint32 compteur = Serveur.Groupes->CompteurIdents();
        const QByteArray arguments = Arguments(c.NouveauNom);
        try {
            Proxies.InvoquerViaProxy(kService, 1, nullptr, arguments, c.Annexes);
            EXPECT_NE(c.NouveauNom, "panne");
        } catch (const EAbort&) {
            EXPECT_EQ(c.NouveauNom, "panne");
        }
        EXPECT_EQ(NomDeBob(), c.Garde ? c.NouveauNom : avant);
        EXPECT_EQ(Serveur.Groupes->NombreArticles(), groupes + (c.Garde ? 1 : 0));
        EXPECT_EQ(Serveur.Groupes->CompteurIdents(), compteur + (c.Garde ? 1 : 0));
        // Every level opened for the call is closed.
        EXPECT_FALSE(Serveur.Utilisateurs->EnTransaction());
    }
}

// Through its network base, a call is a transaction of that base: the base
// knows it is simulating while a marked call runs, and is left with no
// transaction open.
TEST_F(DonneesAnnexesBaseXi, ParSaBaseReseauUnAppelMarqueSExecuteEnSimulationDeCetteBase) {
    Possede<TNetBaseTrans> net(
        Creer<TNetBaseTrans>(false, &Serveur, 0, TNetBase::FabriqueNetFichiers(nullptr, QString())));
    struct Cas {
        const char* Nom;
        QByteArray Annexes;
        QString NouveauNom;
        bool Simulation;
        bool Garde;
    };
    const Cas cas[] = {
        {"appel réel", {}, QStringLiteral("Robert"), false, true},
        {"simulation", "SIMULATION", QStringLiteral("Simulé"), true, false},
        {"appel en échec", {}, QStringLiteral("panne"), false, false},
        {"simulation en échec", "SIMULATION", QStringLiteral("panne"), true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const QString avant = NomDeBob();
        const QByteArray arguments = Arguments(c.NouveauNom);
        try {
            Proxies.InvoquerViaProxy(kService, 1, nullptr, arguments, c.Annexes);
        } catch (const EAbort&) {
            EXPECT_EQ(c.NouveauNom, "panne");
        }
        ASSERT_FALSE(Proxy->SimulationsVues.isEmpty());
        EXPECT_EQ(Proxy->SimulationsVues.last(), c.Simulation);
        EXPECT_EQ(NomDeBob(), c.Garde ? c.NouveauNom : avant);
        EXPECT_FALSE(net->EnTransaction());
        EXPECT_EQ(net->NombreTransactionsSimulation(), 0);
        EXPECT_FALSE(Serveur.Utilisateurs->EnTransaction());
    }
}

TEST_F(DonneesAnnexesBaseXi, DesDonneesAnnexesInconnuesSontRefuseesAvantQueLaMethodeNeSExecute) {
    for (const QByteArray& annexes :
         {QByteArray("SIMULATIO"), QByteArray("SIMULATIONS"), QByteArray("simulation"), QByteArray(10, '\0')}) {
        SCOPED_TRACE(annexes.toHex().toStdString());
        try {
            Proxies.InvoquerViaProxy(kService, 1, nullptr, Arguments(QStringLiteral("Robert")), annexes);
            ADD_FAILURE() << "rien n'a été levé";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Le serveur a reçu des données dans un format inconnu");
        }
    }
    EXPECT_EQ(Proxy->Appels, 0);
    EXPECT_EQ(NomDeBob(), "Bob");
}

TEST_F(DonneesAnnexesBaseXi, LeGestionnairePrendSaBaseDuContexteDeLecture) {
    const Ref<TGestionDonneesAnnexesBaseXi> ecrit = CreerRef<TGestionDonneesAnnexesBaseXi>(Client);
    auto f = NouveauFormatter();
    f->WriteInterface(static_cast<IGestionDonneesAnnexes*>(ecrit.get()), TFSComplet::Instance());
    EXPECT_EQ(Contenu(*f), TexteBinaire("TGESTIONDONNEESANNEXESBASEXI"));

    f->GetStream()->SetPosition(0);
    f->SetContexte(Serveur.Contexte.get());
    const Ref<IInterface> lu = f->ReadInterface(TFSComplet::Instance());
    auto* gestion = dynamic_cast<TGestionDonneesAnnexesBaseXi*>(lu.get());
    ASSERT_NE(gestion, nullptr);
    EXPECT_EQ(gestion->Base(), &Serveur);

    // A context whose "BaseXi" is no base.
    const Ref<TContexteSerialisation> contexte = CreerRef<TContexteSerialisation>();
    contexte->SetObjet(QStringLiteral("BaseXi"), Serveur.NetGroupes.get());
    f->GetStream()->SetPosition(0);
    f->SetContexte(contexte.get());
    EXPECT_THROW(f->ReadInterface(TFSComplet::Instance()), EInvalidCast);
}

// A call on a base without network base opens one level of every table and
// singleton, and closes exactly that level, whatever its outcome.
class TSingletonEssai : public TObjetTransactionnel {
    ORVO_CLASSE(TSingletonEssai, TObjetTransactionnel)
};

TEST_F(DonneesAnnexesBaseXi, UnAppelSansBaseReseauNeLaisseAucunNiveauOuvert) {
    auto* singleton = Serveur.Singletons().Ajouter(Possede<TSingletonEssai>(new TSingletonEssai));
    const Ref<TGestionDonneesAnnexesBaseXi> gestion = CreerRef<TGestionDonneesAnnexesBaseXi>(Serveur);
    for (const bool succes : {true, false, true}) {
        SCOPED_TRACE(succes);
        const Ref<IInterface> transaction = gestion->CommencerAvecDonnees({});
        EXPECT_EQ(singleton->NiveauTransaction(), 1);
        gestion->TerminerAvecResultat(transaction, succes);
        EXPECT_EQ(singleton->NiveauTransaction(), 0);
        EXPECT_FALSE(Serveur.Groupes->EnTransaction());
    }
}

// A context that was never closed is undone when it goes.
TEST_F(DonneesAnnexesBaseXi, UneTransactionDAppelLaisseeOuverteEstAnnuleeQuandElleSeTermine) {
    const Ref<TGestionDonneesAnnexesBaseXi> gestion = CreerRef<TGestionDonneesAnnexesBaseXi>(Serveur);
    {
        const Ref<IInterface> transaction = gestion->CommencerAvecDonnees({});
        Serveur.Groupe(Serveur.Groupes->NouvelIdent(), QStringLiteral("Orphelin"));
    }
    EXPECT_EQ(Serveur.Groupes->NombreArticles(), 2u);
    EXPECT_FALSE(Serveur.Groupes->EnTransaction());
    EXPECT_THROW(gestion->TerminerAvecResultat(CreerRef<TContexteSerialisation>(), true), EInvalidCast);
}

}  // namespace
