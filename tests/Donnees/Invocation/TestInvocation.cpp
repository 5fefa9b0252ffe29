// Remote invocation over a fake link: a service called through its
// compile-time proxy, through a proxy read from a stream and through the
// proxies fetched from the peer gives what a local call gives; what the
// serving side refuses travels back; rights, annexed data and a link down.

#include "Donnees/Invocation/OrdreInvocationService.h"
#include "Donnees/Invocation/ProxyAuto.h"

#include "Donnees/Invocation/InvocationEssai.h"
#include "Objets/ParametresInvocation/OutilsInvocation.h"

#include <functional>

using namespace essai_invocation_reseau;

namespace {

// Written whole and read back, as a peer receives it.
Ref<TProxyGeneriqueServiceInvocable> Relu(IInterface* proxy) {
    auto ecriture = NouveauFormatter();
    ecriture->WriteInterface(proxy, TFSComplet::Instance());
    auto lecture = NouveauFormatter(Contenu(*ecriture));
    const Ref<IInterface> lu = lecture->ReadInterface(TFSComplet::Instance());
    // Yields a null reference when what is read is not a generic proxy.
    return Ref<TProxyGeneriqueServiceInvocable>(dynamic_cast<TProxyGeneriqueServiceInvocable*>(lu.get()));
}

// The message of what `action` raises, empty when it raises nothing.
QString Message(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    // An empty QString marks success, so a test can tell a refusal from none.
    return {};
}

// Records the annexed data each side sees.
class TDonneesAnnexesEssai : public TObjetInterfacable, public virtual IGestionDonneesAnnexes {
    ORVO_CLASSE(TDonneesAnnexesEssai, TObjetInterfacable)

public:
    TDonneesAnnexesEssai() : TObjetInterfacable(true) {}
    // On the calling side, these bytes are the context put into each order.
    QByteArray DonneesAnnexes() override { return QByteArrayLiteral("CTX"); }
    // On the serving side, each call it takes part in logs "debut" with the context it received.
    Ref<IInterface> CommencerAvecDonnees(const QByteArray& donnees) override {
        Journal << QStringLiteral("debut ") + QString::fromLatin1(donnees);
        return nullptr;
    }
    // Logs how the call ended, which shows whether a refused call is closed as a failure.
    void TerminerAvecResultat(const Ref<IInterface>&, bool succes) override {
        Journal << (succes ? QStringLiteral("fin ok") : QStringLiteral("fin echec"));
    }
    QStringList Journal;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IGestionDonneesAnnexes>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

// A request of a base a test gives; it counts its treatments.
class TRequeteInvocationEssai : public TRequeteReseau {
    ORVO_SERIALISABLE(TRequeteInvocationEssai, TRequeteReseau)

public:
    explicit TRequeteInvocationEssai(bool libererAZero) : TRequeteReseau(libererAZero) {}
    TRequeteInvocationEssai(const Ref<IInterlocuteur>& interlocuteur, Ref<IBaseDeDonnees> base)
        : TRequeteReseau(interlocuteur), Base(std::move(base)) {}
    // The base it returns decides whether Executer treats the request in process or sends it.
    Ref<IBaseDeDonnees> GetBaseDeDonnees() override { return Base; }
    Ref<IBaseDeDonnees> Base;
    qint32 Traitements = 0;

protected:
    // Counts only treatments made on this object; a copy treated by the peer leaves the count
    // unchanged.
    Ref<IResultat> Traiter() override {
        ++Traitements;
        return nullptr;
    }
};

class Invocation : public ::testing::Test {
protected:
    // Declarations are registered once for the suite, before any proxy is built or read.
    static void SetUpTestSuite() {
        DeclarerEssaiInvocation();
        TRequeteInvocationEssai::DeclarerMetaInfoClasse();
    }

    // The same invoker setup serves every kind of proxy, so each case differs only in how its
    // proxy was obtained.
    Ref<IEssaiInvocation> Distant(const Ref<IProxyServiceInvocable>& proxy) {
        proxy->SetInvocateur(L.Invocateur());
        return Caster<IEssaiInvocation>(proxy);
    }

    TLiaisonEssai L;
};

TEST_F(Invocation, ChaqueGenreDeProxyDonneCeQueDonneUnAppelLocal) {
    struct TCas {
        const char* Nom;
        std::function<Ref<IEssaiInvocation>()> Distant;
    };
    // Filled by the proxy-management service that TLiaisonEssai offers on the server's list.
    TListeProxiesServicesInvocables recus;
    const TCas cas[] = {
        {"compile-time proxy", [&] { return Distant(CreerProxyAuto<IEssaiInvocation>()); }},
        {"proxy read from a stream", [&] { return Distant(Relu(CreerProxyAuto<IEssaiInvocation>().get())); }},
        {"proxy fetched from the peer",
         [&] {
             RecupererProxiesServices(recus, L.Invocateur());
             return Caster<IEssaiInvocation>(recus.GetInterfaceService(IEssaiInvocation::IID));
         }},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Every case notes into the same server service, so its notes are reset before being
        // compared with a fresh local service.
        L.Service->Notes.clear();
        const Ref<TServiceEssai> local = CreerRef<TServiceEssai>();
        const Ref<IEssaiInvocation> distant = c.Distant();
        ASSERT_TRUE(distant);

        struct TResultats {
            qint32 Calcul = 0;
            QString Texte = QStringLiteral("Zoé");
            // Set before the call, so a result of {21, 4} shows that the out list was replaced and
            // not appended to.
            QList<qint32> Valeurs{9, 9, 9};
            // SommeVide starts at -1, so a 0 shows that the empty call did return.
            qint32 Somme = 0, SommeVide = -1;
            QString Objet, SansObjet, Relu;
        };
        const auto jouer = [](IEssaiInvocation& service) {
            TResultats r;
            // Locally the text becomes "Zoé vu par Ève", the list {21, 4}, and the weight 3.5
            // truncates to 3, so 21*2 + 3 = 45.
            r.Calcul = service.Calculer(21, r.Texte, r.Valeurs, TypePointEssai{4, QStringLiteral("Ève"), 3.5});
            const qint32 valeurs[] = {1, 2, 3, 40};
            r.Somme = service.Sommer(valeurs);
            r.SommeVide = service.Sommer({});
            TObjetEssaiInvocation objet(7);
            r.Objet = service.Decrire(&objet);
            r.SansObjet = service.Decrire(nullptr);
            service.Noter(QStringLiteral("a"));
            service.Noter(QStringLiteral("b"));
            // Relire's text is out-only: the prior content must be overwritten, giving "a,b" from
            // the two notes.
            r.Relu = QStringLiteral("écrasé");
            service.Relire(r.Relu);
            return r;
        };
        const TResultats attendu = jouer(*local);
        const TResultats obtenu = jouer(*distant);
        EXPECT_EQ(obtenu.Calcul, attendu.Calcul);
        EXPECT_EQ(obtenu.Texte, attendu.Texte);
        EXPECT_EQ(obtenu.Valeurs, attendu.Valeurs);
        EXPECT_EQ(obtenu.Somme, 46);
        EXPECT_EQ(obtenu.SommeVide, 0);
        EXPECT_EQ(obtenu.Objet, attendu.Objet);
        EXPECT_EQ(obtenu.SansObjet, attendu.SansObjet);
        EXPECT_EQ(obtenu.Relu, QStringLiteral("a,b"));
        EXPECT_EQ(L.Service->Notes, local->Notes);
    }
}

// The call order as the peer reads it.
Possede<TOrdreInvocationService> OrdreEnvoye(const essai_ordres::TEnvoi& envoi) {
    auto lecture = NouveauFormatter(envoi.Requete);
    Possede<TObject> lu = lecture->ReadObject(TFSModeRequete::Instance());
    // Ownership moves from the read object to the result; it is null if the bytes were not an
    // invocation order.
    return Possede<TOrdreInvocationService>(dynamic_cast<TOrdreInvocationService*>(lu.release()));
}

TEST_F(Invocation, DesEntreesSeulesRecoiventUneReponseVideEtDesSortiesSeulesNEnvoientRien) {
    const Ref<IEssaiInvocation> distant = Distant(CreerProxyAuto<IEssaiInvocation>());
    distant->Noter(QStringLiteral("x"));
    ASSERT_EQ(L.Lien->Envois.size(), 1);
    // Noter's arguments hold only the text, and nothing comes back since it has no output.
    EXPECT_EQ(OrdreEnvoye(L.Lien->Envois[0])->ParametresAppel(), TexteBinaire("x"));
    EXPECT_TRUE(L.Lien->Envois[0].Reponse.endsWith(Entier32(0)));  // the reply: no bytes

    QString texte;
    distant->Relire(texte);
    ASSERT_EQ(L.Lien->Envois.size(), 2);
    const Possede<TOrdreInvocationService> ordre = OrdreEnvoye(L.Lien->Envois[1]);
    // Relire's only parameter is out, so no argument bytes are sent; the text comes back in the
    // reply.
    EXPECT_TRUE(ordre->ParametresAppel().isEmpty());
    EXPECT_EQ(ordre->NumeroMethode(), 7);
    EXPECT_EQ(ordre->Service(), IEssaiInvocation::IID);
    EXPECT_EQ(ordre->IdentifiantReseau(), kIdentifiantListe);
    EXPECT_EQ(texte, QStringLiteral("x"));
}

TEST_F(Invocation, LInterfaceGenereeCompteSurSonProxy) {
    const Ref<TProxyAutoServiceInvocable> proxy = CreerProxyAuto<IEssaiInvocation>();
    // The generated interface shares the proxy's reference count, so each reference taken through
    // it shows here.
    const qint32 avant = proxy->RefCount();
    {
        const Ref<IEssaiInvocation> interface = Caster<IEssaiInvocation>(proxy);
        EXPECT_EQ(proxy->RefCount(), avant + 1);
        interface->AddRef();
        EXPECT_EQ(proxy->RefCount(), avant + 2);
        interface->Release();
        // Its queries are the proxy's.
        EXPECT_TRUE(Supports<IProxyServiceInvocable>(interface.get()));
    }
    EXPECT_EQ(proxy->RefCount(), avant);
}

TEST_F(Invocation, CeQueLeCoteServeurRefuseRevientEtRienNEstAppele) {
    const TGUID inconnu = TGUID::Depuis("{DEADBEEF-0000-4000-8000-000000000001}");
    struct TCas {
        const char* Nom;
        TGUID Liste;
        TGUID Service;
        qint32 Numero;
        QByteArray Arguments;
        QString Message;  // empty: any refusal
    };
    // Method numbers below 3 and beyond the table are refused like any unknown number; the
    // argument cases are checked by the server's reader after routing.
    const TCas cas[] = {
        {"method number beyond the table", kIdentifiantListe, IEssaiInvocation::IID, 99, {},
         QStringLiteral("L'indice de méthode 99 est invalide")},
        {"IInterface's own method", kIdentifiantListe, IEssaiInvocation::IID, 1, {},
         QStringLiteral("L'indice de méthode 1 est invalide")},
        {"negative method number", kIdentifiantListe, IEssaiInvocation::IID, -5, {},
         QStringLiteral("L'indice de méthode -5 est invalide")},
        {"service not offered", kIdentifiantListe, inconnu, 3, {},
         QStringLiteral("Service non recensé {DEADBEEF-0000-4000-8000-000000000001}")},
        {"list not registered", inconnu, IEssaiInvocation::IID, 3, {},
         QStringLiteral("Liste proxies non recensée {DEADBEEF-0000-4000-8000-000000000001}")},
        {"no list of its own", TGUID(), IEssaiInvocation::IID, 3, {},
         QStringLiteral("L'interlocuteur n'offre aucun service.")},
        {"bytes left over", kIdentifiantListe, IEssaiInvocation::IID, 6, TexteBinaire("x") + Hexa("01"),
         QStringLiteral("1 octets en trop après les paramètres de l'appel.")},
        {"truncated arguments", kIdentifiantListe, IEssaiInvocation::IID, 6, Hexa("0500"), {}},
        {"a text longer than the bytes", kIdentifiantListe, IEssaiInvocation::IID, 6, Entier32(1000000), {}},
        {"an open array longer than the bytes", kIdentifiantListe, IEssaiInvocation::IID, 4, Entier32(1000000), {}},
        {"a negative open-array count", kIdentifiantListe, IEssaiInvocation::IID, 4, Entier32(-7), {}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const Ref<IInvocateurService> invocateur = CreerInvocateurService(L.Client, c.Liste, 16);
        // Raw arguments go straight to the invoker, bypassing proxy checks, so only the
        // server-side checks are exercised.
        const QString message = Message([&] { invocateur->Invoquer(c.Service, c.Numero, c.Arguments, 0); });
        if (c.Message.isEmpty())
            EXPECT_FALSE(message.isEmpty());
        else
            EXPECT_EQ(message, c.Message);
        // No case may reach the service: a single Noter would leave a note.
        EXPECT_TRUE(L.Service->Notes.isEmpty());
    }
}

TEST_F(Invocation, UnLienTombeLeveEtNEnvoieRien) {
    const Ref<IEssaiInvocation> distant = Distant(CreerProxyAuto<IEssaiInvocation>());
    // With the fake link marked closed, the send raises before anything is recorded.
    L.Lien->Tcp = false;
    EXPECT_EQ(Message([&] { distant->Noter(QStringLiteral("perdu")); }),
              QStringLiteral("Tentative d'envoi sur connexion close"));
    EXPECT_TRUE(L.Lien->Envois.isEmpty());
    EXPECT_TRUE(L.Service->Notes.isEmpty());
}

TEST_F(Invocation, LesAppelsPortentLesDroitsEtLesDonneesAnnexes) {
    const Ref<TDonneesAnnexesEssai> serveur = CreerRef<TDonneesAnnexesEssai>();
    L.Liste.SetGestionDonneesAnnexes(serveur);
    const Ref<TProxyAutoServiceInvocable> proxy = CreerProxyAuto<IEssaiInvocation>();
    // Method 6 is Noter; its rights 0x10 together with the invoker's complement 2 give 0x12 on the
    // sent order.
    proxy->GetMethode(6).FDroits = 0x10;
    const Ref<IInvocateurService> invocateur = L.Invocateur();
    invocateur->SetComplementDroits(2);
    // The calling side's manager supplies "CTX" as each order's context.
    invocateur->SetFournisseurContexte(CreerRef<TDonneesAnnexesEssai>());
    proxy->SetInvocateur(invocateur);
    const Ref<IEssaiInvocation> distant = Caster<IEssaiInvocation>(proxy);

    distant->Noter(QStringLiteral("a"));
    ASSERT_EQ(L.Lien->Envois.size(), 1);
    EXPECT_EQ(L.Lien->Envois[0].AutorisationsSpeciales, 0x12);
    EXPECT_EQ(OrdreEnvoye(L.Lien->Envois[0])->Contexte(), QByteArrayLiteral("CTX"));
    // A call that raises closes the annexed data as failed.
    EXPECT_FALSE(Message([&] { invocateur->Invoquer(IEssaiInvocation::IID, 99, {}, 0); }).isEmpty());
    // Noter opens and closes with success; the refused method 99 still opens the context, then
    // closes it as failed.
    EXPECT_EQ(serveur->Journal,
              (QStringList{QStringLiteral("debut CTX"), QStringLiteral("fin ok"), QStringLiteral("debut CTX"),
                           QStringLiteral("fin echec")}));
}

TEST_F(Invocation, UneRequeteDUneBaseEnSimulationResteDansLeProcessus) {
    class TBaseEssai : public TObjetInterfacable, public virtual IBaseDeDonnees {
    public:
        TBaseEssai() : TObjetInterfacable(true) {}
        bool EnSimulation() override { return Simulation; }
        bool EnTransaction() override { return false; }
        bool CommencerTraitementReseau() override { return true; }
        void TerminerTraitementReseau() override {}
        bool Simulation = false;

    protected:
        bool ChercherInterface(const TGUID& iid, void** obj) override {
            return ChercherParmi<IBaseDeDonnees>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
        }
    };
    const Ref<TBaseEssai> base = CreerRef<TBaseEssai>();
    // The request names the client party, so when sent it goes over the fake link.
    const Possede<TRequeteInvocationEssai> requete(Creer<TRequeteInvocationEssai>(L.Client, base));
    base->Simulation = true;
    // With a base in simulation and no behaviour given, the request is treated here and nothing is
    // sent.
    requete->Executer(nullptr, 0);
    EXPECT_EQ(requete->Traitements, 1);
    EXPECT_TRUE(L.Lien->Envois.isEmpty());
    // A behaviour given, or a base at work for real: as any order.
    requete->Executer(TComportementLocal::Instance(), 0);
    EXPECT_EQ(requete->Traitements, 2);
    base->Simulation = false;
    requete->Executer(nullptr, 0);
    EXPECT_EQ(L.Lien->Envois.size(), 1);
    // Sent to the peer, it is treated on the copy read there, so this object's count stays at 2.
    EXPECT_EQ(requete->Traitements, 2);  // treated by the peer, on its copy
}

TEST_F(Invocation, LesTracesNommentLeServiceEtChaqueMethodeAPartirDuNumeroTrois) {
    const Ref<TProxyAutoServiceInvocable> proxy = CreerProxyAuto<IEssaiInvocation>();
    const QString trace = essai_invocation::Tracer(*proxy);
    EXPECT_TRUE(trace.startsWith(QStringLiteral("Classe{TProxyAutoServiceInvocable}Service{") +
                                 IEssaiInvocation::IID.ToString() +
                                 QStringLiteral("}NomService{IEssaiInvocation}Methodes{Methode{Classe{"
                                                "TInfoMethodeServiceInvocable}Nom{Calculer}Parametres{")))
        << trace.toStdString();
    // Five methods, one per interface method; IInterface's own methods, numbered below 3, are left
    // out.
    EXPECT_EQ(trace.count(QStringLiteral("Methode{")), 5);
    EXPECT_FALSE(trace.contains(QStringLiteral("QueryInterface")));
}

}  // namespace
