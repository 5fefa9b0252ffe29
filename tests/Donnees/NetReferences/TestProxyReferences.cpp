// A peer's proxy that describes article references where the local
// declaration has plain values: the methods are accepted and called through
// the peer's serialisers, so that numbers travel as idents and each copy
// reads its own; a reference of another type is refused, never called. Each
// operation binds by its number and shape, whatever the peer names it; one
// that cannot be bound is refused alone and journalled once.

#include "Donnees/Invocation/InterfaceInvocable.h"
#include "Donnees/Invocation/ProxyAuto.h"
#include "Donnees/NetReferences/SerialisateurCardinal.h"

#include "Communication/ControleAcces/JournauxEssai.h"
#include "Donnees/Invocation/InvocationEssai.h"
#include "Donnees/NetReferences/OutilsReferences.h"

#include <QRegularExpression>

namespace essai_proxy_refs {

using essai_refs::TBaseRef;
using UtilisateurRef = essai_refs::TypeUtilisateur;

// Throughout the tests, Groupe is bound as operation 3 and Renommer as operation 4, because those
// are the indices TConcentrateurReferences passes to Appeler and the ones Parametre and the
// journal lines use.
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
    // Only a reference to the base is kept, so the base must outlive the service; Distant builds
    // it over the fixture's Serveur copy.
    explicit TServiceReferences(TBaseRef& base) : TObjetInterfacable(true), FBase(base) {}

    quint32 Groupe(quint32 Utilisateur) override {
        // The argument is read as a number of the serving copy's Utilisateurs table, and the
        // result is the group number stored in that record, so both ends of the call are
        // serving-side numbers unless a serialiser translates them.
        return static_cast<const UtilisateurRef*>(FBase.Utilisateurs->DonneesNumero(Utilisateur))->Groupe;
    }
    // The change is made in place on the reference argument; the tests see it in the caller's own
    // variable, so the Article parameter has to travel back as well as out.
    void Renommer(UtilisateurRef& Article) override { Article.Nom += QStringLiteral(" bis"); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        // IEssaiReferences is answered first; any other interface falls through to the base
        // object.
        return ChercherParmi<IEssaiReferences>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    TBaseRef& FBase;
};

class TConcentrateurReferences : public TConcentrateurInterface<IEssaiReferences> {
public:
    using TConcentrateurInterface::TConcentrateurInterface;
    // The index must match the one the declaration and the peer's description give Groupe;
    // Parametre(proxy, 3, …) in the tests addresses the same operation.
    quint32 Groupe(quint32 Utilisateur) override { return Appeler<&IEssaiReferences::Groupe>(3, Utilisateur); }
    void Renommer(UtilisateurRef& Article) override { Appeler<&IEssaiReferences::Renommer>(4, Article); }
};

class ProxyReferences : public ::testing::Test, public essai_refs::DeuxCopies {
protected:
    static void SetUpTestSuite() {
        essai_invocation_reseau::DeclarerEssaiInvocation();
        // The declaration is static so that it outlives the registration, which is made once for
        // the whole suite.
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
        // The proxy is described and altered by `decrire` before it is written, so the serialisers
        // the peer sends are the replaced ones.
        const Ref<TProxyAutoServiceInvocable> offert = CreerProxyAuto<IEssaiReferences>();
        decrire(*offert);
        offert->SetInterfaceService(CreerRef<TServiceReferences>(Serveur));
        // The offered proxy is registered under the interface's IID on the link, so calls that
        // arrive through L reach the serving service.
        L.Liste.DefinirProxy(IEssaiReferences::IID, offert);
        auto ecriture = NouveauFormatter();
        ecriture->WriteInterface(offert.get(), TFSComplet::Instance());
        // The reading formatter uses the client's context, so the table names in the description
        // resolve against the client's tables rather than the server's.
        auto lecture = NouveauFormatter(Contenu(*ecriture));
        lecture->SetContexte(Client.Contexte.get());
        // Events are cleared just before the read, so the journal then holds only the lines from
        // binding and calling, which the tests count.
        Journaux.Journaux->Evenements.clear();
        const Ref<IProxyServiceInvocable> proxy =
            Caster<IProxyServiceInvocable>(lecture->ReadInterface(TFSComplet::Instance()));
        // Calls made on the proxy go out through L, whose Envois list records each message sent.
        proxy->SetInvocateur(L.Invocateur());
        return Caster<IEssaiReferences>(proxy);
    }
    // For Groupe, index 0 carries the returned group and index 1 the Utilisateur argument; for
    // Renommer, index 0 is Article.
    static TInfoParametreServiceInvocable& Parametre(TProxyAutoServiceInvocable& proxy, qint32 methode, qint32 i) {
        return proxy.GetMethode(methode).Parametres().GetParametre(i);
    }
    static void Remplacer(TInfoParametreServiceInvocable& parametre,
                          const Ref<ISerialisateurParametre>& serialisateur) {
        // The replacement is bound to the type the old serialiser served, so it describes the same
        // local parameter; cases that want a mismatch call SetSerialisateur directly and skip this
        // binding.
        serialisateur->LierType(parametre.GetSerialisateur()->GetTypeLie());
        parametre.SetSerialisateur(serialisateur);
    }

    essai_invocation_reseau::TLiaisonEssai L;
    TJournauxEnregistres Journaux;
};

TEST_F(ProxyReferences, LesReferencesDuPairVoyagentEnIdentsEtChaqueCopieLitSesNumeros) {
    const Ref<IEssaiReferences> distant = Distant([&](TProxyAutoServiceInvocable& proxy) {
        // The result travels through the Groupes table and the argument through the Utilisateurs
        // table, so both are converted to idents on the wire.
        Remplacer(Parametre(proxy, 3, 0), CreerRef<TSerialisateurNumeroArticle>(*Serveur.Groupes));
        Remplacer(Parametre(proxy, 3, 1), CreerRef<TSerialisateurNumeroArticle>(*Serveur.Utilisateurs));
        // The whole record travels through the network table of users, so its group field is also
        // converted by ident.
        Remplacer(Parametre(proxy, 4, 0), CreerRef<TSerialisateurArticle>(*Serveur.NetUtilisateurs));
    });
    // Bob's number on the client names Alice on the server, and the server's
    // number of Bob's group the client's other group: by ident, Bob's group
    // comes back as the client's number of it.
    EXPECT_EQ(distant->Groupe(Client.Utilisateurs->NumeroDepuisIdent(kBob)),
              Client.Groupes->NumeroDepuisIdent(kEleves));

    // Alice is in the Profs group; after the call her group must still be the client's number for
    // Profs, which shows that the record's reference is converted in both directions.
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
    // Each case puts on the peer a serialiser whose type does not fit the local parameter: a
    // record where a number is expected, a record from the groups table, and a number where a
    // record is expected.
    const Cas cas[] = {
        {"an article for a number", 3, 1, [&] { return CreerRef<TSerialisateurArticle>(*Serveur.NetUtilisateurs); }},
        {"an article of another table", 4, 0, [&] { return CreerRef<TSerialisateurArticle>(*Serveur.NetGroupes); }},
        {"a number for an article", 4, 0, [&] { return CreerRef<TSerialisateurNumeroArticle>(*Serveur.Utilisateurs); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The list is cleared for each case, so the check at the end of the loop sees only this
        // case's sends.
        L.Lien->Envois.clear();
        const Ref<IEssaiReferences> distant = Distant([&](TProxyAutoServiceInvocable& proxy) {
            // No LierType is called here, so the serialiser stays bound to its own type and the
            // binding must refuse it.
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
            // A refused operation raises the invalid method index error with its own number, and
            // it does so before anything is sent.
            EXPECT_EQ(e.Message(), QStringLiteral("L'indice de méthode %1 est invalide").arg(c.Methode));
        }
        EXPECT_TRUE(L.Lien->Envois.isEmpty());
    }
}

TEST_F(ProxyReferences, ChaqueOperationSeLieParSonNumeroEtSaFormeSansSesNomsEtUnRefusNeTouchePasLesAutres) {
    // What the peer describes; what the calling side's context holds while
    // it reads (restored after); which operation is refused (0: none); the
    // one journal line expected ("" for none), the detail as a pattern.
    struct Cas {
        const char* Nom;
        std::function<void(TProxyAutoServiceInvocable&)> Decrire;
        std::function<void(TContexteSerialisation&)> Contexte;
        qint32 Refusee;
        QString Ligne;
    };
    // The pattern is a regular expression, so pipes and parentheses are escaped; %1 is the
    // operation number, %2 its name and %3 the detail.
    const QString refus = QStringLiteral("Base \\| Anomalie \\| Service distant IEssaiReferences : opération %1 "
                                         "\\(%2\\) refusée, elle ne sera pas appelée \\| %3 \\| 1");
    const QString groupe = refus.arg(3).arg(QStringLiteral("Groupe"));
    const auto rien = [](TContexteSerialisation&) {};
    // A network table of another base whose name is as long as a frame: the
    // line shows its first 64 characters only.
    TBaseRef autre;
    // Taken together, the name of 100000 characters and the 64-character cut in the expected line
    // check that a peer's oversized name is shortened before it is journalled.
    const QString longue(100000, u'T');
    const Possede<essai_refs::TNetXiGroupesRef> netLongue(Creer<essai_refs::TNetXiGroupesRef>(
        longue, *autre.Groupes, autre, [](const essai_refs::TypeGroupe& g, essai_refs::TypeGroupe& n) { n = g; },
        [](const essai_refs::TypeGroupe& n, essai_refs::TypeGroupe& g, Ref<IResultat>&) { g = n; }));
    const Cas cas[] = {
        {"the same names, plain values", [](TProxyAutoServiceInvocable&) {}, rien, 0, {}},
        {"other names, method and parameter",
         [](TProxyAutoServiceInvocable& proxy) {
             // Renaming only the method and the parameter still binds the operation, because
             // binding goes by number and shape; the only effect is one warning naming both pairs.
             proxy.GetMethode(3).FNom = QStringLiteral("GroupOf");
             Parametre(proxy, 3, 1).FNom = Parametre(proxy, 3, 1).FNomComplet = QStringLiteral("User");
         },
         rien, 0,
         QStringLiteral("Base \\| Avertissement \\| Service distant IEssaiReferences : opération 3 \\(Groupe\\) "
                        "liée sous d'autres noms \\| méthode « GroupOf » ici « Groupe » ; "
                        "paramètre 1 « User » ici « Utilisateur » \\| 1")},
        {"a plain Cardinal for a number",
         [](TProxyAutoServiceInvocable& proxy) {
             // A plain Cardinal fits a quint32 parameter, so it binds silently, but numbers then
             // travel without conversion.
             Remplacer(Parametre(proxy, 3, 0), CreerRef<TSerialisateurParametreCardinal>());
             Remplacer(Parametre(proxy, 3, 1), CreerRef<TSerialisateurParametreCardinal>());
         },
         rien, 0, {}},
        {"an article reference of the right table",
         [&](TProxyAutoServiceInvocable& proxy) {
             Remplacer(Parametre(proxy, 3, 1), CreerRef<TSerialisateurNumeroArticle>(*Serveur.Utilisateurs));
         },
         rien, 0, {}},
        {"a reference of another type: an article for a number",
         [&](TProxyAutoServiceInvocable& proxy) {
             Parametre(proxy, 3, 1).SetSerialisateur(CreerRef<TSerialisateurArticle>(*Serveur.NetUtilisateurs));
         },
         rien, 3, groupe.arg(QStringLiteral("paramètre 1 « Utilisateur » : Le sérialiseur TSerialisateurArticle ne peut "
                                            "pas servir le type .*"))},
        {"a table the calling side does not know",
         [&](TProxyAutoServiceInvocable& proxy) {
             Remplacer(Parametre(proxy, 3, 1), CreerRef<TSerialisateurNumeroArticle>(*Serveur.Utilisateurs));
         },
         [](TContexteSerialisation& contexte) { contexte.SetObjet(QStringLiteral("Utilisateurs"), nullptr); }, 3,
         groupe.arg(QStringLiteral("paramètre 1 « Utilisateur » : La table Utilisateurs n'est pas connue du contexte "
                                   "de lecture"))},
        {"a table whose articles here have another size",
         [&](TProxyAutoServiceInvocable& proxy) {
             Parametre(proxy, 4, 0).SetSerialisateur(CreerRef<TSerialisateurArticle>(*Serveur.NetGroupes));
         },
         [&](TContexteSerialisation& contexte) {
             // Groupes is mapped to the users' network table while reading, so the description's
             // record size for groups does not match that table's records.
             contexte.SetObjet(QStringLiteral("Groupes"), Client.NetUtilisateurs.get());
         },
         4,
         refus.arg(4).arg(QStringLiteral("Renommer"))
             .arg(QStringLiteral("paramètre 0 « Article » : La table Groupes n'a pas d'articles de \\d+ octets"))},
        {"a table named with 100,000 characters",
         [&](TProxyAutoServiceInvocable& proxy) {
             Parametre(proxy, 4, 0).SetSerialisateur(CreerRef<TSerialisateurArticle>(*netLongue));
         },
         rien, 4,
         refus.arg(4).arg(QStringLiteral("Renommer"))
             .arg(QStringLiteral("paramètre 0 « Article » : La table ") + longue.left(64) +
                  QStringLiteral("… n'est pas connue du contexte de lecture"))},
        {"another argument size", [](TProxyAutoServiceInvocable& proxy) { proxy.GetMethode(3).FTailleArguments += 4; },
         rien, 3, groupe.arg(QStringLiteral("12 octets d'arguments au lieu de 8"))},
        {"other flags", [](TProxyAutoServiceInvocable& proxy) { Parametre(proxy, 3, 1).FMode = 3; }, rien, 3,
         groupe.arg(QStringLiteral("paramètre 1 « Utilisateur » : drapeaux 3 au lieu de 1"))},
        {"an operation not described", [](TProxyAutoServiceInvocable& proxy) { proxy.SetNombreMethodes(4); }, rien, 4,
         refus.arg(4).arg(QStringLiteral("Renommer")).arg(QStringLiteral("le serveur ne la décrit pas"))},
    };
    const quint32 bob = Client.Utilisateurs->NumeroDepuisIdent(kBob);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The context is altered only for the read inside Distant; the two lines that follow
        // restore both tables, so later calls and later cases see the normal context.
        c.Contexte(*Client.Contexte);
        const Ref<IEssaiReferences> distant = Distant(c.Decrire);
        Client.Contexte->SetObjet(QStringLiteral("Utilisateurs"), Client.NetUtilisateurs.get());
        Client.Contexte->SetObjet(QStringLiteral("Groupes"), Client.NetGroupes.get());

        // Each operation twice: a refusal is said once, at the binding.
        for (int fois = 0; fois < 2; ++fois) {
            L.Lien->Envois.clear();
            try {
                distant->Groupe(bob);
                EXPECT_NE(c.Refusee, 3);
            } catch (const Exception& e) {
                EXPECT_EQ(c.Refusee, 3) << e.Message().toStdString();
            }
            UtilisateurRef alice = Client.UtilisateurParIdent(kAlice);
            try {
                distant->Renommer(alice);
                EXPECT_NE(c.Refusee, 4);
                EXPECT_EQ(alice.Nom, QStringLiteral("Alice bis"));
            } catch (const Exception& e) {
                EXPECT_EQ(c.Refusee, 4) << e.Message().toStdString();
            }
            // Each accepted call sends one message; when one of the two operations is refused,
            // only one message is sent per pass.
            EXPECT_EQ(L.Lien->Envois.size(), c.Refusee ? 1 : 2);  // a refused one is never sent
        }
        const QStringList& lignes = Journaux.Journaux->Evenements;
        if (c.Ligne.isEmpty()) {
            EXPECT_TRUE(lignes.isEmpty()) << lignes.join(u'\n').toStdString();
        } else {
            ASSERT_EQ(lignes.size(), 1) << lignes.join(u'\n').toStdString();
            // The pattern is anchored at both ends, so the whole line must match, including the
            // final field.
            EXPECT_TRUE(QRegularExpression(u'^' + c.Ligne + u'$').match(lignes[0]).hasMatch()) << lignes[0].toStdString();
        }
    }
}

TEST_F(ProxyReferences, UnCardinalSimplePorteLeNumeroTelQuel) {
    const Ref<IEssaiReferences> distant = Distant([&](TProxyAutoServiceInvocable& proxy) {
        Remplacer(Parametre(proxy, 3, 0), CreerRef<TSerialisateurParametreCardinal>());
        Remplacer(Parametre(proxy, 3, 1), CreerRef<TSerialisateurParametreCardinal>());
    });
    // The serving side reads the number as one of its own copy.
    const quint32 numero = Client.Utilisateurs->NumeroDepuisIdent(kBob);
    // No conversion takes place, so the server reads the client's number for Bob as a number in
    // its own table; the expected group is that of whichever server user has that number.
    EXPECT_EQ(distant->Groupe(numero), static_cast<const UtilisateurRef*>(Serveur.Utilisateurs->DonneesNumero(numero))->Groupe);
}

}  // namespace essai_proxy_refs
