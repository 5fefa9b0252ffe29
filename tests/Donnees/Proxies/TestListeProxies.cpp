/*
 * Tests the GUID-keyed list of invocable-service proxies. The list registers, replaces and removes
 * proxies, looks them up through their interface or the proxy itself, and filters them by
 * client-kind bit masks. It also runs each call inside a context opened and closed by an
 * annex-data handler. A proxy reaches its invoker using its own service GUID, and it is serialised
 * both in full and in the trace format. The test doubles write into a journal owned by the
 * fixture, so the order of the recorded lines shows the order of the calls.
 */
#include "Donnees/Proxies/FormatTraceInvocation.h"
#include "Donnees/Proxies/ListeProxies.h"
#include "Objets/Serialisation/CustomFormatter.h"
#include "Objets/Serialisation/Resultat.h"

#include "Objets/ParametresInvocation/OutilsInvocation.h"
#include "Objets/OutilsFlux.h"

#include <gtest/gtest.h>

namespace {

// Two distinct service keys; their text forms appear verbatim in the expected error message,
// invoker output and trace.
constexpr TGUID kServiceA = TGUID::Depuis("{11111111-2222-3333-4444-555555555555}");
constexpr TGUID kServiceB = TGUID::Depuis("{66666666-7777-8888-9999-AAAAAAAAAAAA}");

// Serves a call by echoing its arguments after the method's number, and
// raises for the arguments "panne". Notes what it is asked in a journal.
class TProxyEssai : public TProxyServiceInvocable {
    ORVO_SERIALISABLE(TProxyEssai, TProxyServiceInvocable)

public:
    using TProxyServiceInvocable::TProxyServiceInvocable;
    using TProxyServiceInvocable::Invoquer;

    // Logs before testing the arguments, so a failing call still appears in the journal; for
    // example method 4 with "abc" returns "4:abc", while "panne" throws EAbort.
    QByteArray Invoquer(qint32 numeroMethode, IContexteSerialisation*, const QByteArray& arguments) override {
        Journal->append(QStringLiteral("Invoquer %1").arg(numeroMethode));
        if (arguments == "panne") throw EAbort(QStringLiteral("panne"));
        return QByteArray::number(numeroMethode) + ':' + arguments;
    }
    // The using-declaration above keeps the base Invoquer overload visible despite the override,
    // so this reaches the base path that takes rights.
    QByteArray Appeler(qint32 numeroMethode, const QByteArray& arguments, qint32 droits) {
        return Invoquer(numeroMethode, arguments, droits);
    }

    // Non-owning and null until the fixture's Proxy sets it; Invoquer dereferences it
    // unconditionally.
    QStringList* Journal = nullptr;
};

// Opens and closes the contexts of calls in the same journal.
class TGestionDonneesAnnexesEssai : public TObjetInterfacable, public virtual IGestionDonneesAnnexes {
    ORVO_CLASSE(TGestionDonneesAnnexesEssai, TObjetInterfacable)

public:
    // Holds a reference to the journal, so the handler must not outlive the fixture.
    explicit TGestionDonneesAnnexesEssai(QStringList& journal) : TObjetInterfacable(true), FJournal(journal) {}
    QByteArray DonneesAnnexes() override { return {}; }
    // Logs the annex data as Latin-1 and returns a fresh TResultat, so TerminerAvecResultat
    // receives a non-null context.
    Ref<IInterface> CommencerAvecDonnees(const QByteArray& donnees) override {
        FJournal << "Commencer " + QString::fromLatin1(donnees);
        return CreerRef<TResultat>();
    }
    // The success flag is printed as 1 or 0.
    void TerminerAvecResultat(const Ref<IInterface>& contexte, bool succes) override {
        FJournal << QStringLiteral("Terminer %1 %2").arg(contexte ? "contexte" : "nil").arg(succes);
    }

protected:
    // Answers IGestionDonneesAnnexes itself and otherwise falls back to the base lookup.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IGestionDonneesAnnexes>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    QStringList& FJournal;
};

// Concatenates the GUID text, method number, arguments and rights; for example kServiceA, 3, "x"
// and 9 give "{...}3x9". Its other members are inert.
class TInvocateurEssai : public TObjetInterfacable, public virtual IInvocateurService {
    ORVO_CLASSE(TInvocateurEssai, TObjetInterfacable)

public:
    TInvocateurEssai() : TObjetInterfacable(true) {}
    QByteArray Invoquer(const TGUID& service, qint32 numeroMethode, const QByteArray& arguments,
                        qint32 droits) override {
        return service.ToString().toLatin1() + QByteArray::number(numeroMethode) + arguments +
               QByteArray::number(droits);
    }
    qint32 GetTypeDeClient() override { return 0; }
    qint32 GetComplementDroits() override { return 0; }
    void SetComplementDroits(qint32) override {}
    Ref<IContexteSerialisation> GetCommuniquant() override { return nullptr; }
    Ref<IGestionDonneesAnnexes> GetFournisseurContexte() override { return nullptr; }
    void SetFournisseurContexte(const Ref<IGestionDonneesAnnexes>&) override {}

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IInvocateurService>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

class ListeProxies : public ::testing::Test {
protected:
    // The class is declared once for the suite, before any test reads a TProxyEssai back from its
    // written class name.
    static void SetUpTestSuite() { TProxyEssai::DeclarerMetaInfoClasse(); }

    // The default mask has every bit set; Proxy(2) matches only requests that include bit value 2.
    Ref<TProxyEssai> Proxy(qint32 typesClient = ~qint32(0)) {
        Ref<TProxyEssai> proxy = CreerRef<TProxyEssai>();
        proxy->SetTypesClient(typesClient);
        proxy->Journal = &Journal;
        return proxy;
    }

    QStringList Journal;
    // A fixed network identifier, checked against its text form in the first test.
    TListeProxiesServicesInvocables Liste{TGUID::Depuis("{ABCDEF01-2345-6789-ABCD-EF0123456789}")};
};

TEST_F(ListeProxies, LesServicesSontEnregistresRemplacesEtRetiresParGUID) {
    EXPECT_EQ(Liste.IdentifiantReseau().ToString(), "{ABCDEF01-2345-6789-ABCD-EF0123456789}");
    // Each default-built list gets its own identifier.
    EXPECT_NE(TListeProxiesServicesInvocables().IdentifiantReseau(), TListeProxiesServicesInvocables().IdentifiantReseau());

    const Ref<TProxyEssai> premier = Proxy();
    const Ref<TProxyEssai> second = Proxy();
    Liste.DefinirProxy(kServiceA, premier);
    // Defining the same GUID again replaces the earlier proxy.
    Liste.DefinirProxy(kServiceA, second);
    EXPECT_TRUE(Liste.ProxyRecense(kServiceA));
    EXPECT_EQ(Liste.ChercherProxy(kServiceA).get(), static_cast<IProxyServiceInvocable*>(second.get()));

    // Defining null removes the entry, and lookups then throw.
    Liste.DefinirProxy(kServiceA, nullptr);
    EXPECT_FALSE(Liste.ProxyRecense(kServiceA));
    try {
        Liste.ChercherProxy(kServiceA);
        ADD_FAILURE() << "rien n'a été levé";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Service non recensé {11111111-2222-3333-4444-555555555555}");
    }
    EXPECT_THROW(Liste.GetInterfaceService(kServiceA), Exception);
}

TEST_F(ListeProxies, LeServiceEstAppeleParSonInterfaceOuParLeProxyLuiMeme) {
    const Ref<TProxyEssai> sansInterface = Proxy();
    const Ref<TProxyEssai> avecInterface = Proxy();
    const Ref<TResultat> service = CreerRef<TResultat>();
    // With an interface set, GetInterfaceService returns that interface; without one, it returns
    // the proxy itself.
    avecInterface->SetInterfaceService(static_cast<IResultat*>(service.get()));
    Liste.DefinirProxy(kServiceA, sansInterface);
    Liste.DefinirProxy(kServiceB, avecInterface);
    EXPECT_EQ(Liste.GetInterfaceService(kServiceA).get(), static_cast<IInterface*>(sansInterface.get()));
    EXPECT_EQ(Liste.GetInterfaceService(kServiceB).get(), static_cast<IInterface*>(service.get()));
}

TEST_F(ListeProxies, LesProxiesDesGenresDeClientPartagentUnBitAvecLesGenresDemandes) {
    const Ref<TProxyEssai> tous = Proxy();
    const Ref<TProxyEssai> deux = Proxy(2);
    Liste.DefinirProxy(kServiceB, tous);
    Liste.DefinirProxy(kServiceA, deux);
    // The masks are ~0 and 2. Request 0 shares no bit with either, so nothing matches. Request 1
    // matches only the all-bits proxy. Request 6 shares bit value 2 with both.
    EXPECT_TRUE(Liste.TableauProxies(0).isEmpty());
    EXPECT_EQ(Liste.TableauProxies(~qint32(0)).size(), 2);
    const QList<Ref<IProxyServiceInvocable>> pourUn = Liste.TableauProxies(1);
    ASSERT_EQ(pourUn.size(), 1);
    EXPECT_EQ(pourUn[0].get(), static_cast<IProxyServiceInvocable*>(tous.get()));
    EXPECT_EQ(Liste.TableauProxies(6).size(), 2);
    Liste.Vider();
    EXPECT_TRUE(Liste.TableauProxies(~qint32(0)).isEmpty());
}

TEST_F(ListeProxies, UnAppelSExecuteDansLeContexteDeSesDonneesAnnexes) {
    Liste.DefinirProxy(kServiceA, Proxy());
    // With no handler, only the proxy's own call is journaled.
    EXPECT_EQ(Liste.InvoquerViaProxy(kServiceA, 4, nullptr, "abc", "SIMULATION"), "4:abc");
    EXPECT_EQ(Journal, QStringList{"Invoquer 4"});  // no handler, no context

    Journal.clear();
    Liste.SetGestionDonneesAnnexes(CreerRef<TGestionDonneesAnnexesEssai>(Journal));
    EXPECT_EQ(Liste.InvoquerViaProxy(kServiceA, 4, nullptr, "abc", "SIMULATION"), "4:abc");
    // The context opens with the annex data, the call runs, and the context closes with success 1.
    EXPECT_EQ(Journal, (QStringList{"Commencer SIMULATION", "Invoquer 4", "Terminer contexte 1"}));

    Journal.clear();
    EXPECT_THROW(Liste.InvoquerViaProxy(kServiceA, 5, nullptr, "panne", {}), EAbort);
    // On the exception the context is still closed, with 0, before EAbort propagates. Empty annex
    // data logs "Commencer " with a trailing space.
    EXPECT_EQ(Journal, (QStringList{"Commencer ", "Invoquer 5", "Terminer contexte 0"}));

    // An unknown service opens no context.
    Journal.clear();
    // The service lookup fails before any context is opened.
    EXPECT_THROW(Liste.InvoquerViaProxy(kServiceB, 5, nullptr, {}, {}), Exception);
    EXPECT_TRUE(Journal.isEmpty());
}

TEST_F(ListeProxies, LAppelantPasseParLInvocateurAvecLeGUIDDuService) {
    const Ref<TProxyEssai> proxy = Proxy();
    proxy->SetGUID(kServiceA);
    // Without an invoker the call throws.
    EXPECT_THROW(proxy->Appeler(3, "x", 9), Exception);
    proxy->SetInvocateur(CreerRef<TInvocateurEssai>());
    EXPECT_EQ(proxy->Appeler(3, "x", 9), "{11111111-2222-3333-4444-555555555555}3x9");
}

TEST_F(ListeProxies, UnProxyVoyageEnGUIDDeSonServiceEtEstTraceParSaClasseEtSonService) {
    const Ref<TProxyEssai> proxy = Proxy();
    proxy->SetGUID(kServiceA);
    auto formatter = NouveauFormatter();
    formatter->WriteInterface(static_cast<IProxyServiceInvocable*>(proxy.get()), TFSComplet::Instance());
    // The expected bytes are the class name as binary text followed by the GUID's 16 bytes as laid
    // out in memory.
    QByteArray guid(16, Qt::Uninitialized);
    std::memcpy(guid.data(), &kServiceA, 16);
    EXPECT_EQ(Contenu(*formatter).toHex().toStdString(), (TexteBinaire("TPROXYESSAI") + guid).toHex().toStdString());

    // Rewinds the stream to read the proxy back. The client mask is not among the written bytes,
    // so the value read back is the one a new proxy starts with.
    formatter->GetStream()->SetPosition(0);
    const Ref<IProxyServiceInvocable> lu =
        Supports<IProxyServiceInvocable>(formatter->ReadInterface(TFSComplet::Instance()));
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->GetGUID(), kServiceA);
    EXPECT_EQ(lu->GetTypesClient(), ~qint32(0));

    Possede<essai_invocation::TFormatterTrace> trace(Creer<essai_invocation::TFormatterTrace>());
    // The trace format names the proxy's class and its service GUID.
    TFSTraceInfoInvocation::Instance().Serialiser(static_cast<IProxyServiceInvocable*>(proxy.get()), trace.get());
    EXPECT_EQ(trace->Trace, "Classe{TProxyEssai}Service{{11111111-2222-3333-4444-555555555555}}");
}

TEST_F(ListeProxies, LeFormatDeTraceEcritToutAutreObjetEntierEtNeLitRien) {
    const Ref<TErreur> erreur = CreerRef<TErreur>(QStringLiteral("abc"));
    auto formatter = NouveauFormatter();
    TFSTraceInfoInvocation::Instance().Serialiser(static_cast<IResultat*>(erreur.get()), formatter.get());
    // Any other object is written whole, here a zero 32-bit integer then the text. Deserialising
    // reads nothing, so the position stays 0.
    EXPECT_EQ(Contenu(*formatter).toHex().toStdString(), (Entier32(0) + TexteBinaire("abc")).toHex().toStdString());
    formatter->GetStream()->SetPosition(0);
    TFSTraceInfoInvocation::Instance().Deserialiser(static_cast<IResultat*>(erreur.get()), formatter.get());
    EXPECT_EQ(formatter->GetStream()->Position(), 0);
}

}  // namespace
