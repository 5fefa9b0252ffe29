// A peer's proxy that describes article references where the local
// declaration has plain values: the methods are accepted and called through
// the peer's serialisers, so that numbers travel as idents and each copy
// reads its own; a reference of another type is refused, never called.

#include "Donnees/Invocation/InterfaceInvocable.h"
#include "Donnees/Invocation/ProxyAuto.h"

#include "Donnees/Invocation/InvocationEssai.h"
#include "Donnees/NetReferences/OutilsReferences.h"

namespace essai_proxy_refs {

using essai_refs::TBaseRef;
using UtilisateurRef = essai_refs::TypeUtilisateur;

struct IEssaiReferences : virtual IInterface {
    ORVO_GUID("{D1F25E07-DB96-4A8D-BFB6-745A35F8F97B}")
    // The group of a user, both by number.
    virtual quint32 Groupe(quint32 Utilisateur) = 0;
    // The article's name with " bis".
    virtual void Renommer(UtilisateurRef& Article) = 0;
};

// The service over the serving side's copy.
class TServiceReferences : public TObjetInterfacable, public virtual IEssaiReferences {
public:
    explicit TServiceReferences(TBaseRef& base) : TObjetInterfacable(true), FBase(base) {}

    quint32 Groupe(quint32 Utilisateur) override {
        return static_cast<const UtilisateurRef*>(FBase.Utilisateurs->DonneesNumero(Utilisateur))->Groupe;
    }
    void Renommer(UtilisateurRef& Article) override { Article.Nom += QStringLiteral(" bis"); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IEssaiReferences>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    TBaseRef& FBase;
};

class TConcentrateurReferences : public TConcentrateurInterface<IEssaiReferences> {
public:
    using TConcentrateurInterface::TConcentrateurInterface;
    quint32 Groupe(quint32 Utilisateur) override { return Appeler<&IEssaiReferences::Groupe>(3, Utilisateur); }
    void Renommer(UtilisateurRef& Article) override { Appeler<&IEssaiReferences::Renommer>(4, Article); }
};

class ProxyReferences : public ::testing::Test, public essai_refs::DeuxCopies {
protected:
    static void SetUpTestSuite() {
        essai_invocation_reseau::DeclarerEssaiInvocation();
        static const TDeclarationInterface declaration =
            DeclarerInterface<IEssaiReferences, TConcentrateurReferences>(
                QStringLiteral("IEssaiReferences"),
                {DeclarerMethode<&IEssaiReferences::Groupe>(QStringLiteral("Groupe"), {"Utilisateur"}),
                 DeclarerMethode<&IEssaiReferences::Renommer>(QStringLiteral("Renommer"), {"Article"})});
        TRegistreInterfacesInvocables::Enregistrer(declaration);
    }

    // The serving side offers the service, its parameters described by
    // `decrire`; the calling side reads the proxy in its own context.
    Ref<IEssaiReferences> Distant(const std::function<void(TProxyAutoServiceInvocable&)>& decrire) {
        const Ref<TProxyAutoServiceInvocable> offert = CreerProxyAuto<IEssaiReferences>();
        decrire(*offert);
        offert->SetInterfaceService(CreerRef<TServiceReferences>(Serveur));
        L.Liste.DefinirProxy(IEssaiReferences::IID, offert);
        auto ecriture = NouveauFormatter();
        ecriture->WriteInterface(offert.get(), TFSComplet::Instance());
        auto lecture = NouveauFormatter(Contenu(*ecriture));
        lecture->SetContexte(Client.Contexte.get());
        const Ref<IProxyServiceInvocable> proxy =
            Caster<IProxyServiceInvocable>(lecture->ReadInterface(TFSComplet::Instance()));
        proxy->SetInvocateur(L.Invocateur());
        return Caster<IEssaiReferences>(proxy);
    }
    static TInfoParametreServiceInvocable& Parametre(TProxyAutoServiceInvocable& proxy, qint32 methode, qint32 i) {
        return proxy.GetMethode(methode).Parametres().GetParametre(i);
    }
    static void Remplacer(TInfoParametreServiceInvocable& parametre,
                          const Ref<ISerialisateurParametre>& serialisateur) {
        serialisateur->LierType(parametre.GetSerialisateur()->GetTypeLie());
        parametre.SetSerialisateur(serialisateur);
    }

    essai_invocation_reseau::TLiaisonEssai L;
};

TEST_F(ProxyReferences, LesReferencesDuPairVoyagentEnIdentsEtChaqueCopieLitSesNumeros) {
    const Ref<IEssaiReferences> distant = Distant([&](TProxyAutoServiceInvocable& proxy) {
        Remplacer(Parametre(proxy, 3, 0), CreerRef<TSerialisateurNumeroArticle>(*Serveur.Groupes));
        Remplacer(Parametre(proxy, 3, 1), CreerRef<TSerialisateurNumeroArticle>(*Serveur.Utilisateurs));
        Remplacer(Parametre(proxy, 4, 0), CreerRef<TSerialisateurArticle>(*Serveur.NetUtilisateurs));
    });
    // Bob's number on the client names Alice on the server, and the server's
    // number of Bob's group the client's other group: by ident, Bob's group
    // comes back as the client's number of it.
    EXPECT_EQ(distant->Groupe(Client.Utilisateurs->NumeroDepuisIdent(kBob)),
              Client.Groupes->NumeroDepuisIdent(kEleves));

    UtilisateurRef alice = Client.UtilisateurParIdent(kAlice);
    distant->Renommer(alice);
    EXPECT_EQ(alice.Nom, QStringLiteral("Alice bis"));
    EXPECT_EQ(alice.Groupe, Client.Groupes->NumeroDepuisIdent(kProfs));
}

TEST_F(ProxyReferences, UneReferenceDUnAutreTypeQueLeParametreLocalEstRefusee) {
    struct Cas {
        const char* Nom;
        qint32 Methode, Parametre;
        std::function<Ref<ISerialisateurParametre>()> Serialisateur;
    };
    const Cas cas[] = {
        {"an article for a number", 3, 1, [&] { return CreerRef<TSerialisateurArticle>(*Serveur.NetUtilisateurs); }},
        {"an article of another table", 4, 0, [&] { return CreerRef<TSerialisateurArticle>(*Serveur.NetGroupes); }},
        {"a number for an article", 4, 0, [&] { return CreerRef<TSerialisateurNumeroArticle>(*Serveur.Utilisateurs); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        L.Lien->Envois.clear();
        const Ref<IEssaiReferences> distant = Distant([&](TProxyAutoServiceInvocable& proxy) {
            Parametre(proxy, c.Methode, c.Parametre).SetSerialisateur(c.Serialisateur());
        });
        try {
            if (c.Methode == 3)
                distant->Groupe(1);
            else {
                UtilisateurRef article;
                distant->Renommer(article);
            }
            ADD_FAILURE() << "appelée";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("L'indice de méthode %1 est invalide").arg(c.Methode));
        }
        EXPECT_TRUE(L.Lien->Envois.isEmpty());
    }
}

}  // namespace essai_proxy_refs
