#include "Cadre/MiseAJour/MajAutomatique.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Outils/RegistreApplication.h"

#include "Cadre/Http/ServeurHttpEssai.h"
#include "ServiceEnPlace.h"

#include <QDomDocument>
#include <QFile>
#include <QTcpServer>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// 64 characters shaped like a hex SHA-256, so offers carrying it pass the format check.
const QString kSha = QString(64, u'a');

// What the user does with an offer, as the update window lets them.
enum class TGesteOffre {
    Fermer,                // before the download
    AnnulerTelechargement, // closes the window as the download starts
    Telecharger,           // then "Installer la mise à jour" when it succeeded
    InstallerSansTelecharger,  // an interface answering yes out of turn
};

// Records what the update asks of the user and answers an offer with FGeste.
class TInterfaceEssai : public TObjetInterfacable, public virtual IInterfaceMiseAJour {
    ORVO_CLASSE(TInterfaceEssai, TObjetInterfacable)
public:
    TInterfaceEssai() : TObjetInterfacable(true) {}
    void AfficherMessage(const QString& texte) override { FMessages << texte; }
    // The text is recorded whatever the gesture. Returning true means the user asked to install.
    bool ProposerMiseAJour(const TypeOffreMiseAJour&, const QString& texte,
                           ITelechargementMaj& telechargement) override {
        FOffres << texte;
        switch (FGeste) {
            case TGesteOffre::Fermer:
                return false;
            case TGesteOffre::AnnulerTelechargement:
                // Cancelled beforehand, Telecharger must throw EAbort; coming back normally
                // records a failure.
                telechargement.Annuler();
                try {
                    telechargement.Telecharger();
                } catch (const EAbort&) {
                    return false;
                }
                ADD_FAILURE() << "téléchargement non annulé";
                return false;
            case TGesteOffre::Telecharger:
                return telechargement.Telecharger();
            case TGesteOffre::InstallerSansTelecharger:
                return true;
        }
        return false;
    }
    void AfficherAJour(const QString& texte) override { FAJour << texte; }
    void Progression(qint64, qint64) override {}

    QStringList FMessages, FOffres, FAJour;
    TGesteOffre FGeste = TGesteOffre::Fermer;

protected:
    // Lets a lookup by IID find IInterfaceMiseAJour on this object before falling back to the base
    // class.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IInterfaceMiseAJour>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

// The response goes in as text inside a Reponse element, so QDomDocument escapes its markup.
// toString(-1) writes that element with no indentation or line ends inside return.
QByteArray Enveloppe(const QString& reponse) {
    QDomDocument d;
    QDomElement e = d.createElement(QStringLiteral("Reponse"));
    e.appendChild(d.createTextNode(reponse));
    d.appendChild(e);
    const QString texte = d.toString(-1);
    return ("<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
            "<SOAP-ENV:Body><NS1:DemanderURLMiseAJourResponse xmlns:NS1=\"urn:InfosDynamiques\"><return>" +
            texte + "</return></NS1:DemanderURLMiseAJourResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>")
        .toUtf8();
}

QString Offre(int version, int sousVersion, int release, int sousRelease, const QString& url, const QString& sha) {
    // The four numbers fill %1 to %4, and arg(url, sha) fills %5 and %6. Offre(20, 0, 2, 0, ...)
    // gives version 20.0.2.0.
    return QStringLiteral("<MiseAJour><URLDetailMAJ>https://h/detail</URLDetailMAJ><URL>%5</URL>"
                          "<VersionCommerciale>ZEB 2027</VersionCommerciale><Version>%1</Version>"
                          "<SousVersion>%2</SousVersion><Release>%3</Release><SousRelease>%4</SousRelease>"
                          "<DateMAJ>01/09/2027</DateMAJ><SHA256>%6</SHA256></MiseAJour>")
        .arg(version).arg(sousVersion).arg(release).arg(sousRelease).arg(url, sha);
}

class MajAutomatique : public ::testing::Test {
protected:
    // Without a listening server no test runs.
    void SetUp() override { ASSERT_TRUE(FServeur.Ecoute()); }

    std::unique_ptr<TMAJAuto> Maj(bool lancement = false, TypeMajOptionsRecherche options = MajOR_VersionExacte) {
        // Both the running version and the identity are 20.0.1.11. With lancement true, the update
        // is taken as run at start.
        auto maj = std::make_unique<TMAJAuto>(lancement, TypeVersion::Creer({20, 0, 1, 11}, {}), options,
                                              TypeIdentiteMaj{"ZEB", "RAZIDE", "2026", TypeVersion::Creer({20, 0, 1, 11}, {})});
        maj->SetUrlServiceWeb(FServeur.Url(QStringLiteral("/soapInfos.php")));
        maj->SetInterface(FInterface);
        return maj;
    }
    void Servir(const QString& reponse, int statut = 200) {
        // Each call replaces the answer on the SOAP path, with the given HTTP status.
        FServeur.Repondre(QStringLiteral("/soapInfos.php"), {statut, Enveloppe(reponse), {}, -1, false});
    }

    TServeurHttpEssai FServeur;
    Ref<TInterfaceEssai> FInterface = CreerRef<TInterfaceEssai>();
};

TEST_F(MajAutomatique, OctetsDeLaDemande) {
    Servir({});
    Maj()->DemanderUrlMaj();
    ASSERT_EQ(FServeur.Requetes().size(), 1);
    const QByteArray requete = FServeur.Requetes().first();
    EXPECT_TRUE(requete.startsWith("POST /soapInfos.php HTTP/1.1\r\n"));
    EXPECT_TRUE(requete.contains("\r\nSOAPAction: \"urn:InfosDynamiques-InfosDynamiquesPort#DemanderURLMiseAJour\"\r\n"));
    QDomDocument enveloppe;
    // The body starts after the blank line. It is parsed with namespaces so that localName and
    // namespaceURI can be checked.
    ASSERT_TRUE(enveloppe.setContent(requete.mid(requete.indexOf("\r\n\r\n") + 4), true));
    const QDomElement operation = enveloppe.documentElement().firstChildElement().firstChildElement();
    EXPECT_EQ(operation.localName(), QStringLiteral("DemanderURLMiseAJour"));
    EXPECT_EQ(operation.namespaceURI(), QStringLiteral("urn:InfosDynamiques"));
    // The request is itself XML text inside the operation's parameter, carrying the product, the
    // component, the language and the four version numbers.
    EXPECT_EQ(operation.firstChildElement().firstChildElement().text().trimmed(),
              QStringLiteral("<DemandeUrlMaj><Produit>ZEB</Produit><Composant>RAZIDE</Composant><Langue>be</Langue>"
                             "<Version>20</Version><SousVersion>0</SousVersion><Release>1</Release>"
                             "<SousRelease>11</SousRelease><MagicKey>Qm7Rk2Xp9Lw4Hs8Nd3Vf6Bt1Yc5Gj0Ze</MagicKey>"
                             "</DemandeUrlMaj>"));
}

TEST_F(MajAutomatique, ReponsesEtRegles) {
    const QString https = QStringLiteral("https://h/Setup.exe");
    const struct {
        const char* nom;
        QString reponse;
        bool offert;
        bool aJour;
    } cas[] = {
        {"plus récente", Offre(20, 0, 2, 0, https, kSha), true, false},
        {"plus récente en HTTP", Offre(20, 0, 2, 0, QStringLiteral("http://h/Setup.exe"), kSha), false, false},
        {"plus récente sans empreinte", Offre(20, 0, 2, 0, https, {}), false, false},
        {"empreinte mal formée", Offre(20, 0, 2, 0, https, QStringLiteral("1234")), false, false},
        {"la même", Offre(20, 0, 1, 11, https, kSha), false, true},
        {"aucune", {}, false, true},
        {"autre racine", QStringLiteral("<Rien/>"), false, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        FInterface->FOffres.clear();
        FInterface->FAJour.clear();
        Servir(c.reponse);
        EXPECT_FALSE(Maj()->MettreAJour());
        EXPECT_EQ(FInterface->FOffres.size(), c.offert ? 1 : 0);
        EXPECT_EQ(FInterface->FAJour.size(), c.aJour ? 1 : 0);
    }
    EXPECT_EQ(FInterface->FAJour.value(0),
              QStringLiteral("Vous êtes déjà en possession de la dernière version de :   ZEB 2026  0.1.11"));

    FInterface->FOffres.clear();
    Servir(Offre(20, 0, 2, 0, https, kSha));
    EXPECT_FALSE(Maj()->MettreAJour());
    EXPECT_EQ(FInterface->FOffres, QStringList{"Nouvelle mise à jour disponible : ZEB 2027  0.2.0"});
    // Launched at start, an up-to-date program shows nothing.
    FInterface->FAJour.clear();
    Servir({});
    EXPECT_FALSE(Maj(true)->MettreAJour());
    EXPECT_TRUE(FInterface->FAJour.isEmpty());
}

TEST_F(MajAutomatique, EchecsDeLaDemande) {
    Servir(QStringLiteral("<MiseAJour><URL>"));
    // A truncated text, an internal entity and 100 nested elements are each refused as a reception
    // error.
    EXPECT_THROW(Maj()->MettreAJour(), EExceptionReceptionXml);
    Servir(QStringLiteral("<!DOCTYPE MiseAJour [<!ENTITY e \"x\">]><MiseAJour>&e;</MiseAJour>"));
    EXPECT_THROW(Maj()->MettreAJour(), EExceptionReceptionXml);
    // The envelope is read with the same bounds.
    EXPECT_THROW(LireEnveloppeReponse("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">" +
                                      QByteArray("<a>").repeated(100) + QByteArray("</a>").repeated(100) +
                                      "</SOAP-ENV:Envelope>"),
                 EEnveloppeSoap);
    Servir(QStringLiteral("<MiseAJour>") + QStringLiteral("<a>").repeated(100) + QStringLiteral("</a>").repeated(100) +
           QStringLiteral("</MiseAJour>"));
    EXPECT_THROW(Maj()->MettreAJour(), EExceptionReceptionXml);
    Servir(Offre(20, 0, 1, 10, QStringLiteral("https://h/Setup.exe"), kSha));
    EXPECT_THROW(Maj()->MettreAJour(), EExceptionControleVersionNonProduite);

    // An HTTP 500 carrying a SOAP Fault: the faultstring comes after a blank line at the end of
    // the message.
    FServeur.Repondre(QStringLiteral("/soapInfos.php"),
                      {500,
                       "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                       "<SOAP-ENV:Fault><faultcode>Server</faultcode><faultstring>Produit inconnu</faultstring>"
                       "</SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                       {}, -1, false});
    try {
        Maj()->MettreAJour();
        ADD_FAILURE();
    } catch (const EFauteSoap& e) {
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("\r\n\r\nMessage du serveur : Produit inconnu")));
    }
}

// The download and the installation are two answers of the user: nothing
// starts without a downloaded installer, a cancelled download is silent, a
// failed one raises its message.
TEST_F(MajAutomatique, TelechargementPuisInstallation) {
    Servir(Offre(20, 0, 2, 0, QStringLiteral("https://h/Setup.exe"), kSha));
    // None of these gestures downloads. The server never sees the installer's path, and no
    // executable file is left.
    for (TGesteOffre geste : {TGesteOffre::Fermer, TGesteOffre::AnnulerTelechargement,
                              TGesteOffre::InstallerSansTelecharger}) {
        FInterface->FGeste = geste;
        auto maj = Maj();
        EXPECT_FALSE(maj->MettreAJour()) << int(geste);
        EXPECT_FALSE(maj->TelechargementOK());
        EXPECT_TRUE(maj->NomExecutable().isEmpty() || !QFile::exists(maj->NomExecutable()));
    }
    EXPECT_EQ(FServeur.Chemins().filter(QStringLiteral("Setup")), QStringList{});

    // No server behind the installer's address: the download fails.
    QTcpServer ferme;
    // Port 0 gives a free port, which is closed again so that connecting to it is refused.
    ASSERT_TRUE(ferme.listen(QHostAddress::LocalHost, 0));
    const QString adresse = QStringLiteral("https://127.0.0.1:%1/Setup.exe").arg(ferme.serverPort());
    ferme.close();
    Servir(Offre(20, 0, 2, 0, adresse, kSha));
    FInterface->FGeste = TGesteOffre::Telecharger;
    try {
        Maj()->MettreAJour();
        ADD_FAILURE();
    } catch (const EExceptionEchecTelech& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Une erreur est survenue lors du téléchargement de la nouvelle version du logiciel."));
    }
}

TEST_F(MajAutomatique, VersionSuperieureEtVersionExacte) {
    Servir(Offre(20, 0, 1, 11, QStringLiteral("https://h/Setup.exe"), kSha));
    // The same version: under MajOR_VersionSuperieure it is quietly not offered, while with no
    // option flag it throws.
    EXPECT_FALSE(Maj(false, MajOR_VersionSuperieure)->MettreAJour());
    EXPECT_THROW(Maj(false, 0)->MettreAJour(), EExceptionControleVersionNonProduite);
}

TEST_F(MajAutomatique, EnServiceLOffreEstSeulementJournalisee) {
    // The registered interface is never asked in service mode.
    const TServiceEnPlace interfaceEnPlace(IInterfaceMiseAJour::IID, static_cast<IInterfaceMiseAJour*>(FInterface.get()));
    Servir(Offre(20, 0, 2, 0, QStringLiteral("https://h/Setup.exe"), kSha));
    auto maj = Maj();
    maj->SetInterface(TMAJAuto::InterfaceSelonMode(true));
    EXPECT_FALSE(maj->MettreAJour());
    EXPECT_TRUE(FInterface->FOffres.isEmpty());
    maj->SetInterface(TMAJAuto::InterfaceSelonMode(false));
    EXPECT_FALSE(maj->MettreAJour());
    EXPECT_EQ(FInterface->FOffres.size(), 1);
}

TEST_F(MajAutomatique, TelechargementRefuseSansHttpsNiEmpreinte) {
    // The installer is served over plain HTTP, and Url gives an http address.
    FServeur.Repondre(QStringLiteral("/Setup.exe"), {200, "MZ installateur", {}, -1, false});
    Servir(Offre(20, 0, 2, 0, FServeur.Url(QStringLiteral("/Setup.exe")), kSha));
    auto maj = Maj();
    maj->DemanderUrlMaj();
    // The version check accepts the offer, and the download alone refuses the HTTP address.
    ASSERT_TRUE(maj->ControlerVersionMaj());
    EXPECT_FALSE(maj->TelechargeLaVersion());
    EXPECT_EQ(FServeur.Chemins(), QStringList{"/soapInfos.php"}) << "rien n'est téléchargé en HTTP";
}

TEST(MajAutomatiqueEmpreinte, InstallateurCompareASonSha256) {
    // SHA-256 of "abc".
    const QString abc = QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The hex digest compares without regard to case. A 63-digit digest fails, and so do empty
    // data with an empty digest.
    EXPECT_TRUE(TMAJAuto::InstallateurConforme("abc", abc));
    EXPECT_TRUE(TMAJAuto::InstallateurConforme("abc", abc.toUpper()));
    EXPECT_FALSE(TMAJAuto::InstallateurConforme("abd", abc));
    EXPECT_FALSE(TMAJAuto::InstallateurConforme("abc", abc.left(63)));
    EXPECT_FALSE(TMAJAuto::InstallateurConforme({}, {}));
}

TEST(MajAutomatiqueReglage, LuEtEcritDansLaSession) {
    InitialiserRegistre(TypeVersion::Creer({20, 0}, QStringLiteral("ZEB")), 10);
    // On by default once the registry is set up.
    EXPECT_TRUE(MajAutomatiqueActivee());
    SetMajAutomatiqueActivee(false);
    // The setting is stored in the session as "0" or "1" under "MAJ Automatique".
    EXPECT_EQ(LireValeurSession(QStringLiteral("MAJ Automatique")), QStringLiteral("0"));
    EXPECT_FALSE(MajAutomatiqueActivee());
    // Both MAJAuto calls must return false: the first with the setting off, the second with it on
    // again but with its other arguments changed.
    EXPECT_FALSE(
        TMajLogicielSW::MAJAuto(true, true, TypeVersion::Creer({20, 0, 2, 0}, {}), MajOR_VersionExacte, false))
        << "à l'ouverture, pas de demande";
    SetMajAutomatiqueActivee(true);
    EXPECT_EQ(LireValeurSession(QStringLiteral("MAJ Automatique")), QStringLiteral("1"));
    EXPECT_FALSE(
        TMajLogicielSW::MAJAuto(false, false, TypeVersion::Creer({20, 0, 2, 0}, {}), MajOR_VersionExacte, false))
        << "sans autorisation";
}

}  // namespace
