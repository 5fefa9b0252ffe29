#include "Cadre/Http/ClientHttp.h"
#include "Objets/Noyau/ObjetInterfacable.h"

#include "Cadre/Http/ServeurHttpEssai.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(ClientHttp, DecompositionDesUrl) {
    const TypeUrlDecomposee u = DecomposerUrl(QStringLiteral("https://jean:s%C3%A9same@exemple.fr:8443/a/b.rcc?x=1"));
    EXPECT_TRUE(u.Https);
    EXPECT_EQ(u.NomServeur, QStringLiteral("exemple.fr"));
    EXPECT_EQ(u.PortIp, 8443);
    EXPECT_EQ(u.Identifiant, QStringLiteral("jean"));
    EXPECT_EQ(u.MotDePasse, QStringLiteral("sésame"));
    EXPECT_EQ(u.ParamUrl, QStringLiteral("/a/b.rcc"));
    EXPECT_EQ(u.ExtraInfo, QStringLiteral("?x=1"));
    EXPECT_EQ(DecomposerUrl(QStringLiteral("http://exemple.fr")).PortIp, 80);
    for (const char* mauvaise : {"ftp://exemple.fr/a", "exemple.fr/a", "http://", "http://exemple.fr:99999/"}) {
        SCOPED_TRACE(mauvaise);
        EXPECT_THROW(DecomposerUrl(QString::fromLatin1(mauvaise)), EExceptionWinhttp);
    }
}

TEST(ClientHttp, AutorisationBasicSurUneLigne) {
    EXPECT_TRUE(EnteteAutorisationBasic(DecomposerUrl(QStringLiteral("http://h/"))).isEmpty());
    EXPECT_EQ(EnteteAutorisationBasic(DecomposerUrl(QStringLiteral("http://Aladdin:open%20sesame@h/"))),
              QStringLiteral("Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ=="));
    const QString longue(80, u'u');
    const QString entete = EnteteAutorisationBasic(DecomposerUrl("http://" + longue + ":" + longue + "@h/"));
    EXPECT_FALSE(entete.contains(u'\n'));
    EXPECT_EQ(QByteArray::fromBase64(entete.mid(21).toLatin1()), (longue + ':' + longue).toLatin1());
}

TEST(ClientHttp, MessagesDesEchecs) {
    EXPECT_EQ(EExceptionWinhttp::DuCode(0).Message(), QStringLiteral("Échec de la requête http"));
    EXPECT_EQ(EExceptionWinhttp::DuCode(12153).Message(),
              QStringLiteral("Échec de la requête http (0x00002F79) : Entête HTTP invalide."));
    EXPECT_EQ(EExceptionWinhttp::DuCode(1, QStringLiteral("refusé")).Message(),
              QStringLiteral("Échec de la requête http (0x00000001) : refusé"));
}

class ClientHttpServeur : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FServeur.Ecoute()); }
    void TearDown() override {
        TClientHttp::SetDelaiInactivite(30000);
        TClientHttp::SetTailleMaxReponse(qint64(256) << 20);
    }
    // The request executed on the test server.
    std::unique_ptr<TRequeteHttp> Executer(const QString& chemin, const QByteArray& corps = {},
                                           const QString& entetes = {}, const QString& verbe = "GET",
                                           const Ref<IAttenteRetourAsynchrone>& attente = {}) {
        FClient = std::make_unique<TClientHttp>(attente, FServeur.Port(), QStringLiteral("127.0.0.1"));
        auto requete = std::make_unique<TRequeteHttp>(*FClient, false, chemin, verbe);
        requete->Executer(corps, entetes);
        return requete;
    }
    TServeurHttpEssai FServeur;
    std::unique_ptr<TClientHttp> FClient;
};

TEST_F(ClientHttpServeur, ReponsesEtStatuts) {
    FServeur.Repondre(QStringLiteral("/a"), {200, "contenu", {}, -1, false});
    FServeur.Repondre(QStringLiteral("/vide"), {200, {}, {}, -1, false});
    auto a = Executer(QStringLiteral("/a"));
    EXPECT_EQ(a->LireEntete(TRequeteHttp::kNiveauCodeStatut), QStringLiteral("200"));
    EXPECT_EQ(a->Reponse(), QByteArray("contenu"));
    EXPECT_TRUE(Executer(QStringLiteral("/vide"))->Reponse().isEmpty());
    auto absent = Executer(QStringLiteral("/absent"));
    EXPECT_EQ(absent->LireEntete(TRequeteHttp::kNiveauCodeStatut), QStringLiteral("404"));
    EXPECT_TRUE(absent->LireEntete(42).isEmpty());
}

TEST_F(ClientHttpServeur, RedirectionsSuivies) {
    // Followed between HTTP addresses; from HTTPS down to HTTP Qt's policy refuses them.
    FServeur.Repondre(QStringLiteral("/ancien"), {302, {}, "Location: /a\r\n", -1, false});
    FServeur.Repondre(QStringLiteral("/a"), {200, "contenu", {}, -1, false});
    const TypeReponseHttp r = EnvoyerRequeteHttp(FServeur.Url(QStringLiteral("/ancien")), QStringLiteral("GET"));
    EXPECT_EQ(r.Statut, QStringLiteral("200"));
    EXPECT_EQ(r.Corps, QByteArray("contenu"));
    EXPECT_EQ(FServeur.Chemins(), QStringList({"/ancien", "/a"}));
}

TEST_F(ClientHttpServeur, CorpsEtEntetesEnvoyes) {
    FServeur.Repondre(QStringLiteral("/soap"), {200, "ok", {}, -1, false});
    Executer(QStringLiteral("/soap"), "<corps/>", QStringLiteral("SOAPAction: \"x\"\r\nContent-Type: text/xml"),
             QStringLiteral("POST"));
    ASSERT_EQ(FServeur.Requetes().size(), 1);
    const QByteArray requete = FServeur.Requetes().first();
    EXPECT_TRUE(requete.startsWith("POST /soap HTTP/1.1\r\n"));
    EXPECT_TRUE(requete.contains("\r\nSOAPAction: \"x\"\r\n"));
    EXPECT_TRUE(requete.endsWith("\r\n\r\n<corps/>"));
    EXPECT_THROW(Executer(QStringLiteral("/soap"), {}, QStringLiteral("sans deux-points")), EExceptionWinhttp);
}

TEST_F(ClientHttpServeur, EchecsBornes) {
    FServeur.Repondre(QStringLiteral("/coupe"), {200, "debut", {}, 1000, false});
    FServeur.Repondre(QStringLiteral("/muet"), {200, {}, {}, -1, true});
    FServeur.Repondre(QStringLiteral("/gros"), {200, QByteArray(5000, 'x'), {}, -1, false});
    EXPECT_THROW(Executer(QStringLiteral("/coupe")), EExceptionWinhttp);
    TClientHttp::SetDelaiInactivite(200);
    EXPECT_THROW(Executer(QStringLiteral("/muet")), EExceptionWinhttp);
    TClientHttp::SetTailleMaxReponse(1000);
    EXPECT_THROW(Executer(QStringLiteral("/gros")), EExceptionWinhttp);
    const TClientHttp ferme({}, 1, QStringLiteral("127.0.0.1"));
    TRequeteHttp refusee(ferme, false, QStringLiteral("/"), QStringLiteral("GET"));
    EXPECT_THROW(refusee.Executer({}, {}), EExceptionWinhttp);
}

// A cancellation from inside the wait (a user's click) ends a request that
// gets no answer with EAbort; one cancelled before the request sends nothing.
TEST_F(ClientHttpServeur, AnnulationDepuisLAttente) {
    FServeur.Repondre(QStringLiteral("/muet"), {200, {}, {}, -1, true});
    TAnnulationHttp annulation;
    QTimer::singleShot(0, [&] { annulation.Annuler(); });
    EXPECT_THROW(EnvoyerRequeteHttp(FServeur.Url(QStringLiteral("/muet")), QStringLiteral("GET"), {}, {}, {}, &annulation),
                 EAbort);
    EXPECT_TRUE(annulation.Annulee());

    FServeur.Repondre(QStringLiteral("/a"), {200, "contenu", {}, -1, false});
    const qsizetype avant = FServeur.Requetes().size();
    EXPECT_THROW(EnvoyerRequeteHttp(FServeur.Url(QStringLiteral("/a")), QStringLiteral("GET"), {}, {}, {}, &annulation),
                 EAbort);
    QCoreApplication::processEvents();
    EXPECT_EQ(FServeur.Requetes().size(), avant);

    TAnnulationHttp jamais;
    EXPECT_EQ(EnvoyerRequeteHttp(FServeur.Url(QStringLiteral("/a")), QStringLiteral("GET"), {}, {}, {}, &jamais).Corps,
              QByteArray("contenu"));
}

// The caller's wait of the asynchronous mode: it runs the events until the
// request is told ended.
class TAttenteEssai : public TObjetInterfacable, public virtual IAttenteRetourAsynchrone {
    ORVO_CLASSE(TAttenteEssai, TObjetInterfacable)

public:
    TAttenteEssai() : TObjetInterfacable(true) {}
    void Attendre() override {
        ++Attentes;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    void Signaler() override { ++Signalements; }
    int Attentes = 0;
    int Signalements = 0;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IAttenteRetourAsynchrone>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

TEST_F(ClientHttpServeur, EnModeAsynchroneLAttenteDeLAppelantDureJusquALaReponseSignaleeUneFois) {
    FServeur.Repondre(QStringLiteral("/a"), {200, "contenu", {}, -1, false});
    const struct {
        const char* chemin;
        const char* statut;
        QByteArray corps;
    } cas[] = {{"/a", "200", "contenu"}, {"/absent", "404", {}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.chemin);
        const Ref<TAttenteEssai> attente = CreerRef<TAttenteEssai>();
        const auto requete = Executer(QString::fromLatin1(c.chemin), {}, {}, QStringLiteral("GET"), attente);
        EXPECT_EQ(requete->LireEntete(TRequeteHttp::kNiveauCodeStatut), QString::fromLatin1(c.statut));
        if (!c.corps.isEmpty()) {
            EXPECT_EQ(requete->Reponse(), c.corps);
        }
        EXPECT_GE(attente->Attentes, 1);
        EXPECT_EQ(attente->Signalements, 1);
    }
}

}  // namespace
