// The call order's bytes, derived by hand, and descriptions from a peer
// that do not match the local interface: refused, never called.

#include "Donnees/Invocation/OrdreInvocationService.h"
#include "Donnees/Invocation/ProxyAuto.h"
#include "Donnees/NetReferences/SerialisateurArticle.h"
#include "Donnees/NetReferences/SerialisateursNumeroArticle.h"
#include "Objets/ParametresInvocation/SerialisateursSimples.h"

#include "Donnees/Invocation/InvocationEssai.h"
#include "Objets/ParametresInvocation/OutilsInvocation.h"

#include <QFile>

#include <functional>

using namespace essai_invocation_reseau;

namespace {

// Its two integer fields give it a shape that differs from TypePointEssai, so a record serialiser
// built from it must not match the Point parameter.
struct TypeAutrePoint {
    qint32 X = 0;
    qint32 Y = 0;
};
ORVO_RECORD(TypeAutrePoint, ORVO_CHAMP(X), ORVO_CHAMP(Y))

QByteArray EcrireRequete(TOrdreReseau& ordre) {
    // Writes the order in request mode, the form an order takes when sent, and returns the
    // formatter's bytes.
    auto formatter = NouveauFormatter();
    formatter->WriteInterface(&ordre, TFSModeRequete::Instance());
    return Contenu(*formatter);
}

class DescriptionsInvocation : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DeclarerEssaiInvocation(); }

    // A proxy of the test service as the peer describes it, read back.
    Ref<IEssaiInvocation> Lu(const QByteArray& octets) {
        auto lecture = NouveauFormatter(octets);
        // The complete form carries the proxy's description, so what is read back is the proxy the
        // peer's description builds.
        const Ref<IInterface> lu = lecture->ReadInterface(TFSComplet::Instance());
        // Read proxies have no link until an invoker is set; here it goes to the server's party
        // through the fake link.
        const Ref<IProxyServiceInvocable> proxy = Caster<IProxyServiceInvocable>(lu);
        proxy->SetInvocateur(L.Invocateur());
        return Caster<IEssaiInvocation>(proxy);
    }
    // Serialises a compile-time proxy of IEssaiInvocation; `modifier` may alter its description
    // first, so a test can send a description the local interface does not match.
    static QByteArray Decrire(const std::function<void(TProxyAutoServiceInvocable&)>& modifier = {}) {
        const Ref<TProxyAutoServiceInvocable> proxy = CreerProxyAuto<IEssaiInvocation>();
        if (modifier) modifier(*proxy);
        auto ecriture = NouveauFormatter();
        ecriture->WriteInterface(proxy.get(), TFSComplet::Instance());
        return Contenu(*ecriture);
    }

    TLiaisonEssai L;
};

TEST_F(DescriptionsInvocation, LesOctetsDesOrdresDAppel) {
    const Ref<IEssaiInvocation> distant = Lu(Decrire());
    distant->Noter(QStringLiteral("x"));
    const qint32 valeurs[] = {1, 2};
    EXPECT_EQ(distant->Sommer(valeurs), 3);
    ASSERT_EQ(L.Lien->Envois.size(), 2);

    // Built by hand rather than sent: method 5, four argument bytes and a ten-byte context.
    const Possede<TOrdreInvocationService> seul(Creer<TOrdreInvocationService>(
        nullptr, kIdentifiantListe, TGUID::Depuis("{01020304-0506-0708-090A-0B0C0D0E0F10}"), 5, Hexa("2a000000"),
        QByteArrayLiteral("SIMULATION")));

    const QByteArray classe = TexteBinaire("TORDREINVOCATIONSERVICE");
    // The bytes of kIdentifiantListe: the GUID's first three groups are written least-significant
    // byte first ("11223344" becomes "44332211"), the last eight bytes as they stand.
    const QByteArray liste = Hexa("44332211" "6655" "8877" "99aabbccddeeff00");
    // IEssaiInvocation's IID in the same byte order as the list's GUID.
    const QByteArray service = Hexa("2a1b3e6f" "4d9c" "5f4e" "8a7b1c2d3e4f5a6b");
    // The order's reply part: its result, a nil interface in complete form.
    const QByteArray resultat = Hexa("00") + TexteBinaire("ResultatTraiter") + Hexa("00" "00000000") + TexteBinaire("NIL");
    struct TCas {
        const char* Nom;
        QByteArray Obtenu;
        QByteArray Attendu;
    };
    // Each length is a four-byte little-endian count: "0a000000" is the 10 bytes of "SIMULATION",
    // "04000000" the 4 bytes of "2a000000", and for Noter "05000000" covers the length 1 plus "x".
    // For Sommer, "0c000000" covers 12 bytes: the count less one (2 elements give 1), then 1 and
    // 2. The trailing "00000000" is an empty context.
    const TCas cas[] = {
        {"a request not sent: not synchronous, with a context", EcrireRequete(*seul),
         classe + Hexa("00") + liste + Hexa("04030201" "0605" "0807" "090a0b0c0d0e0f10") + Hexa("05000000") +
             Hexa("04000000" "2a000000") + Hexa("0a000000") + QByteArrayLiteral("SIMULATION")},
        {"Noter(\"x\") as sent", L.Lien->Envois[0].Requete,
         classe + Hexa("01") + liste + service + Hexa("06000000") + Hexa("05000000" "01000000") + "x" +
             Hexa("00000000")},
        {"its reply: no bytes", L.Lien->Envois[0].Reponse, classe + resultat + Hexa("00000000")},
        {"Sommer([1, 2]) as sent: count less one, then the elements", L.Lien->Envois[1].Requete,
         classe + Hexa("01") + liste + service + Hexa("04000000") +
             Hexa("0c000000" "01000000" "01000000" "02000000") + Hexa("00000000")},
        {"its reply: the result", L.Lien->Envois[1].Reponse, classe + resultat + Hexa("04000000" "03000000")},
    };
    // Hex is compared rather than raw bytes so that a failure shows which byte differs.
    for (const TCas& c : cas) EXPECT_EQ(c.Obtenu.toHex(), c.Attendu.toHex()) << c.Nom;

    // Read back, the request gives what was written.
    auto lecture = NouveauFormatter(EcrireRequete(*seul));
    Possede<TObject> lu = lecture->ReadObject(TFSModeRequete::Instance());
    const auto& relu = dynamic_cast<TOrdreInvocationService&>(*lu);
    EXPECT_EQ(relu.NumeroMethode(), 5);
    EXPECT_EQ(relu.ParametresAppel(), Hexa("2a000000"));
    EXPECT_EQ(relu.Contexte(), QByteArrayLiteral("SIMULATION"));
}

// Calculer is method 3. Its description's parameters are 1 Nombre, 2 Texte, 3 Valeurs and 4 Point,
// as the case names show; SetNombre(4) drops the last one.
TEST_F(DescriptionsInvocation, UneMethodeQuiNeCorrespondPasALaLocaleEstRefuseeJamaisAppelee) {
    struct TCas {
        const char* Nom;
        std::function<void(TInfoMethodeServiceInvocable&)> Modifier;
    };
    const auto parametre = [](TInfoMethodeServiceInvocable& m, qint32 i) -> TInfoParametreServiceInvocable& {
        return m.Parametres().GetParametre(i);
    };
    const TCas cas[] = {
        {"a var parameter sent only", [&](auto& m) { parametre(m, 2).FMode = 1; }},
        {"an out parameter sent", [&](auto& m) { parametre(m, 3).FMode = 7; }},
        {"a parameter fewer", [](auto& m) { m.Parametres().SetNombre(4); }},
        {"another offset", [&](auto& m) { parametre(m, 1).FOffset += 4; }},
        {"another argument size", [](auto& m) { m.FTailleArguments += 4; }},
        {"the result not in a register", [](auto& m) { m.FResultatRegistre = false; }},
        {"a serialiser of another kind",
         [&](auto& m) { parametre(m, 4).SetSerialisateur(CreerRef<TSerialisateurParametreRaw>(4)); }},
        {"a record of another shape",
         [&](auto& m) {
             parametre(m, 4).SetSerialisateur(
                 CreerSerialisateurParametre(QStringLiteral("Point"), TypeInfo<TypeAutrePoint>()));
         }},
        {"a parameter without serialiser", [&](auto& m) { parametre(m, 1).SetSerialisateur(nullptr); }},
        // Article references stand only for the plain values they carry.
        {"an article number for a signed integer",
         [&](auto& m) { parametre(m, 1).SetSerialisateur(CreerRef<TSerialisateurNumeroArticle>()); }},
        {"an article number for a record",
         [&](auto& m) { parametre(m, 4).SetSerialisateur(CreerRef<TSerialisateurNumeroArticle>()); }},
        {"an article for an integer",
         [&](auto& m) { parametre(m, 1).SetSerialisateur(CreerRef<TSerialisateurArticle>()); }},
    };
    // The fake link's records are cleared each time, so the emptiness check at the end of the loop
    // concerns this case alone.
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        L.Lien->Envois.clear();
        const Ref<IEssaiInvocation> distant =
            Lu(Decrire([&](TProxyAutoServiceInvocable& proxy) { c.Modifier(proxy.GetMethode(3)); }));
        QString texte;
        QList<qint32> valeurs;
        try {
            distant->Calculer(1, texte, valeurs, TypePointEssai{});
            ADD_FAILURE() << "appelée";
        } catch (const Exception& e) {
            // The mismatching method behaves as if absent: the proxy refuses its index before
            // anything is written to the link.
            EXPECT_EQ(e.Message(), QStringLiteral("L'indice de méthode 3 est invalide"));
        }
        EXPECT_TRUE(L.Lien->Envois.isEmpty());
        // The other methods stay callable.
        const qint32 un[] = {5};
        // 5 is the sum of the one-element array, so the other methods of the same read proxy still
        // reach the server.
        EXPECT_EQ(distant->Sommer(un), 5);
    }
}

TEST_F(DescriptionsInvocation, NombresEtDrapeauxAuDelaDesOctetsRefusesAvantToutObjetCree) {
    const QByteArray octets = Decrire();
    const QByteArray nomService = TexteBinaire("IEssaiInvocation");
    const QByteArray calculer = TexteBinaire("Calculer");
    // The method count is read just after the service name, so it sits at the name's end.
    const qsizetype nombreMethodes = octets.indexOf(nomService) + nomService.size();
    // Two bytes past the method name "Calculer" lies its one-byte register flag.
    const qsizetype registre = octets.indexOf(calculer) + calculer.size() + 2;
    // The parameter count follows the flag byte and a four-byte field.
    const qsizetype nombreParametres = registre + 1 + 4;
    struct TCas {
        const char* Nom;
        qsizetype Position;
        QByteArray Octets;
    };
    const TCas cas[] = {
        {"a negative method count", nombreMethodes, Entier32(-1)},
        {"a method count beyond the bytes", nombreMethodes, Entier32(0x7fffffff)},
        {"a register flag of 2", registre, Hexa("02")},
        {"a parameter count beyond the bytes", nombreParametres, Entier32(100000)},
        {"a negative parameter count", nombreParametres, Entier32(-3)},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        QByteArray hostile = octets;
        // Each case overwrites its field in place, so the stream keeps its length and only that
        // field is hostile.
        hostile.replace(c.Position, c.Octets.size(), c.Octets);
        auto lecture = NouveauFormatter(hostile);
        EXPECT_THROW(lecture->ReadInterface(TFSComplet::Instance()), Exception);
    }
    // Cut anywhere, the description is refused.
    for (qsizetype taille = 0; taille < octets.size(); taille += 7) {
        auto lecture = NouveauFormatter(octets.left(taille));
        EXPECT_THROW(lecture->ReadInterface(TFSComplet::Instance()), Exception) << taille;
    }
}

TEST_F(DescriptionsInvocation, SansDeclarationLocaleUnAppelPasseParSaDescription) {
    // The peer offers the service under a GUID this side never declared.
    const TGUID etranger = TGUID::Depuis("{0BADF00D-1111-4222-8333-444455556666}");
    // The server maps the foreign GUID to the same proxy, so calls under that GUID reach
    // TServiceEssai.
    L.Liste.DefinirProxy(etranger, L.Liste.ChercherProxy(IEssaiInvocation::IID));
    QByteArray octets = Decrire();
    const QByteArray classe = TexteBinaire("TPROXYAUTOSERVICEINVOCABLE");
    auto guid = NouveauFormatter();
    guid->WriteGUID(etranger);
    // The description starts with the class name, then the service GUID's 16 bytes; only those
    // bytes are swapped.
    octets.replace(classe.size(), 16, Contenu(*guid));

    auto lecture = NouveauFormatter(octets);
    const Ref<IInterface> lu = lecture->ReadInterface(TFSComplet::Instance());
    // With no local declaration for the GUID, the reader builds a generic proxy driven by the
    // description alone.
    auto* proxy = dynamic_cast<TProxyGeneriqueServiceInvocable*>(lu.get());
    ASSERT_TRUE(proxy);
    EXPECT_FALSE(proxy->Declaration());
    EXPECT_FALSE(Supports<IEssaiInvocation>(lu));  // no generated interface
    proxy->SetInvocateur(L.Invocateur());

    const TListeInfoParametresServiceInvocable& sommer = proxy->GetMethode(4).Parametres();
    qint32 resultat = 0;
    const qint32 valeurs[] = {10, 20, 30};
    // Open arrays carry their count less one: 2 means all three values, so the sum is 10+20+30 =
    // 60.
    TypeTableauOuvert tableau{const_cast<qint32*>(valeurs), 2};
    TCadreAppel cadre;
    // In a description, parameter 0 receives the result and parameter 1 is Sommer's open array.
    cadre.Placer(sommer.GetParametre(0), resultat);
    cadre.Placer(sommer.GetParametre(1), &tableau, TypeInfo<qint32>());
    proxy->Appeler(4, cadre);
    EXPECT_EQ(resultat, 60);

    // A frame whose types do not have the description's shape: nothing sent.
    L.Lien->Envois.clear();
    const TListeInfoParametresServiceInvocable& noter = proxy->GetMethode(6).Parametres();
    TypePointEssai point;
    TCadreAppel mauvais;
    // A record placed where Noter's description expects a text makes Appeler raise before any
    // send.
    mauvais.Placer(noter.GetParametre(0), point);
    EXPECT_THROW(proxy->Appeler(6, mauvais), Exception);
    EXPECT_TRUE(L.Lien->Envois.isEmpty());
}

// The seeds of the fuzz target of these readers are these vectors: its
// first byte chooses the reader (0 a description, 1 a call served).
TEST_F(DescriptionsInvocation, LesGrainesDuFuzzSontCesVecteurs) {
    QString texte = QStringLiteral("Zoé");
    QList<qint32> valeurs;
    Lu(Decrire())->Calculer(21, texte, valeurs, TypePointEssai{4, QStringLiteral("p"), 0.5});
    ASSERT_EQ(L.Lien->Envois.size(), 1);
    const Possede<TOrdreInvocationService> inconnue(
        Creer<TOrdreInvocationService>(nullptr, kIdentifiantListe, IEssaiInvocation::IID, 99, QByteArray()));
    const std::pair<const char*, QByteArray> vecteurs[] = {
        {"Description", Hexa("00") + Decrire()},
        {"Appel", Hexa("01") + L.Lien->Envois[0].Requete},
        {"MethodeInconnue", Hexa("01") + EcrireRequete(*inconnue)},
    };
    for (const auto& [nom, octets] : vecteurs) {
        SCOPED_TRACE(nom);
        // Each seed must already exist under the test-data folder and match byte for byte; if the
        // file is missing, the hex printed is the expected content.
        QFile fichier(QStringLiteral(ORVO_DOSSIER_TESTS_DONNEES "/Invocation/corpus/%1.bin").arg(QLatin1String(nom)));
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly)) << octets.toHex().toStdString();
        EXPECT_EQ(fichier.readAll().toHex().toStdString(), octets.toHex().toStdString());
    }
}

}  // namespace
