// The user-base service over the relay's instantiator: the base fetched
// from a server component standing alone over the loopback network (whole
// after the login, then partial), streams from one service to another, the
// merge, and the file operations.

#include "Relais/BaseUtilisateurs/GestionBaseUtilisateurs.h"
#include "Relais/BaseUtilisateurs/InstanciateurBaseUTIRazide.h"

#include "Donnees/Interlocuteurs/InterlocuteurServeur.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Objets/Outils/RepertoireApplication.h"
#include "Objets/Services/SansEcran.h"

#include "Donnees/Utilisateurs/BaseEssaiUtilisateurs.h"

#include "FixtureBaseUtilisateurs.h"
#include "ServiceBaseUtilisateursEssai.h"

#include "Communication/ClientServeur/BoucleLocale.h"
#include "ServiceEnPlace.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// An empty file name means no file; the bases are created before returning, so streams and file
// operations have bases to work on.
Ref<TGestionBaseUtilisateurs> NouveauService(const QString& fichier = QString()) {
    Ref<TGestionBaseUtilisateurs> service =
        CreerRef<TGestionBaseUtilisateurs>(CreerRef<TInstanciateurBaseUTIRazide>(QStringLiteral("ZEB"), 2, 0), fichier);
    service->CreerBases();
    return service;
}

// The profiles' lines, and the other tables', sorted.
QStringList Profils(TBaseXiUtilisateurs& base) {
    // Profile lines begin with "P "; other tables' lines with any other character then a space;
    // sorting makes storage order irrelevant.
    QStringList lignes = essai_uti::Articles(base).filter(QRegularExpression(QStringLiteral("^P ")));
    lignes.sort();
    return lignes;
}
QStringList AutresTables(TBaseXiUtilisateurs& base) {
    QStringList lignes = essai_uti::Articles(base).filter(QRegularExpression(QStringLiteral("^[^P] ")));
    lignes.sort();
    return lignes;
}
// Profiles then other tables, each sorted, so two bases compare equal on their contents alone.
QStringList Articles(TBaseXiUtilisateurs& base) { return Profils(base) + AutresTables(base); }

// 30 users, 4 groups, 2 profiles, 45 assignments; the stream tests check the 30 users.
TOptionsFixtureUtilisateurs Options() {
    TOptionsFixtureUtilisateurs options;
    options.Utilisateurs = 30;
    options.Groupes = 4;
    options.Profils = 2;
    options.Affectations = 45;
    return options;
}

// A service filled from the fixture's whole stream.
Ref<TGestionBaseUtilisateurs> ServiceRempli(const TOptionsFixtureUtilisateurs& options = Options()) {
    Ref<TGestionBaseUtilisateurs> service = NouveauService();
    TMemoryStream flux;
    // false asks for the whole stream, not the profiles alone, and LireDepuisFlux reads it the
    // same way.
    const QByteArray octets = FluxBaseUtilisateurs(options, false);
    flux.WriteBuffer(octets.constData(), octets.size());
    service->LireDepuisFlux(flux, false);
    return service;
}

// ---- over the loopback network

struct BaseUtilisateursRelais : EssaiBoucleComposants {
    Possede<TServeurBoucle> Serveur;
    Possede<THvClient> Client;
    Ref<TGestionBaseUtilisateurs> Service = NouveauService();
    Ref<IInterlocuteurServeur> Partie;
    bool Logue = false;

    // The relay's service replaces the fixture's; a server with UDP, a client whose login answer
    // sets Logue only on LoginOk, and a party of genre 8 over that client.
    void SetUp() override {
        EssaiBoucleComposants::SetUp();
        // The relay's service in place of the fixture's, until BaseClient goes.
        TServiceEnregistre::Enregistrer(Service.get());
        Serveur = CreerServeur();
        ASSERT_TRUE(ActiverAvecUdp(*Serveur));

        Client = CreerClient(*Serveur);
        Client->SurReponseLogin = [this](qint32, quint8, quint32, quint32, TypeStatutConnection,
                                         TypeResultatReponseLogin resultat) { Logue = resultat == LoginOk; };
        // The party's only network link is this client.
        Partie = CreerInterlocuteurServeur(8, nullptr, 3, {Ref<ICommuniquantReseau>(Client.get())});
        GestionnaireClient->Ajouter({8}, Partie);
    }
    // The client goes before the server it is connected to, then the party and the bases, before
    // the base fixture is torn down.
    void TearDown() override {
        Client.reset();
        Serveur.reset();
        Partie = nullptr;
        Service->LibererBases();
        EssaiBoucleComposants::TearDown();
    }
};

TEST_F(BaseUtilisateursRelais, LaRecuperationCompleteDonneLaBaseDuServeurEtLaPartielleSesSeulsProfils) {
    Client->Activer(kTransportUdp);
    ASSERT_TRUE(Attendre([&] { return Client->GetIdentConnexion() != 0; }));
    // The party takes the connection id the client got from the server.
    Partie->SetIdentConnexion(Client->GetIdentConnexion());
    // A login granted fetches the whole base.
    Identifier(*Client, QStringLiteral("login 5"), QStringLiteral("mdp 5"));
    ASSERT_TRUE(Attendre([&] { return Logue; }));
    TBaseXiUtilisateurs& origine = BaseServeur->Base();
    ASSERT_NE(Service->BaseUtilisateurs(), nullptr);
    EXPECT_EQ(Articles(*Service->BaseUtilisateurs()), Articles(origine));
    // The server's base holds 40 users, not the 30 of Options.
    EXPECT_EQ(Service->BaseUtilisateurs()->Utilisateurs().NombreArticles(), 40);

    // The start-up's fetch: fresh bases, the profiles alone.
    ASSERT_TRUE(Client->RecupererBaseUtilisateurs());
    TBaseXiUtilisateurs& partielle = *Service->BaseUtilisateurs();
    EXPECT_EQ(Profils(partielle), Profils(origine));
    EXPECT_EQ(AutresTables(partielle), QStringList());
}

// ---- streams between services

TEST(GestionBaseUtilisateurs, UnFluxEcritDepuisLaMemoireSeRelitEntierOuEnSesProfils) {
    const Ref<TGestionBaseUtilisateurs> source = ServiceRempli();
    ASSERT_EQ(source->BaseUtilisateurs()->Utilisateurs().NombreArticles(), 30);
    const struct {
        bool Partiel;
        bool AutresTablesLues;
    } cas[] = {{false, true}, {true, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Partiel);
        TMemoryStream flux;
        // The same Partiel flag is used for writing and reading.
        source->EcrireDansFlux(flux, c.Partiel);
        const Ref<TGestionBaseUtilisateurs> cible = NouveauService();
        cible->LireDepuisFlux(flux, c.Partiel);
        TBaseXiUtilisateurs& lue = *cible->BaseUtilisateurs();
        EXPECT_EQ(Profils(lue), Profils(*source->BaseUtilisateurs()));
        EXPECT_EQ(AutresTables(lue), c.AutresTablesLues ? AutresTables(*source->BaseUtilisateurs()) : QStringList());
        // Written from memory, the source's own file is left as it was.
        EXPECT_TRUE(source->NetBase()->NomFichier().isEmpty());
        EXPECT_EQ(source->FluxFichierParametres(), nullptr);
    }
}

TEST(GestionBaseUtilisateurs, UnFluxEntierEstFusionneParIdentsSansAjout) {
    const Ref<TGestionBaseUtilisateurs> service = ServiceRempli();
    TBaseXiUtilisateurs& base = *service->BaseUtilisateurs();
    // The first user's number and ident, to find the same user in the server's copy.
    const quint32 numero = base.Utilisateurs().ListeNumeros().front();
    const quint32 ident = base.Utilisateurs().Donnees(numero).Ident;
    const QStringList avant = Articles(base);

    // The server's base with that user renamed.
    const Ref<TGestionBaseUtilisateurs> serveur = ServiceRempli();
    TBaseXiUtilisateurs& xiServeur = *serveur->BaseUtilisateurs();
    // Both bases come from the same fixture stream, so they share idents; the user is looked up by
    // ident, not by number.
    const quint32 numeroServeur = xiServeur.Utilisateurs().NumeroDepuisIdent(ident);
    TypeUtilisateur renomme = xiServeur.Utilisateurs().Donnees(numeroServeur);
    renomme.NomUtilisateur = QStringLiteral("Renommé");
    ASSERT_TRUE(xiServeur.Utilisateurs().Modifier(numeroServeur, renomme));
    TMemoryStream flux;
    serveur->EcrireDansFlux(flux, false);

    // Read whole into a service that already holds the base: 30 users still, the same number keeps
    // its ident and gets the new name, and the line count is unchanged, so it is merged, not
    // added.
    service->LireDepuisFlux(flux, false);
    EXPECT_EQ(base.Utilisateurs().NombreArticles(), 30);
    EXPECT_EQ(base.Utilisateurs().Donnees(numero).Ident, ident);
    EXPECT_EQ(base.Utilisateurs().Donnees(numero).NomUtilisateur, QStringLiteral("Renommé"));
    EXPECT_EQ(Articles(base).size(), avant.size());
}

TEST(GestionBaseUtilisateurs, LesFluxDemandentDesBasesEtUnFluxCoupeLeve) {
    const Ref<TGestionBaseUtilisateurs> service = ServiceRempli();
    TMemoryStream flux;
    service->EcrireDansFlux(flux, false);
    // A copy of the written bytes; half of them, say 500 of 1000, makes the cut stream that must
    // throw.
    const QByteArray octets = QByteArray(static_cast<const char*>(flux.Memory()), qsizetype(flux.Size()));
    TMemoryStream coupe;
    coupe.WriteBuffer(octets.constData(), octets.size() / 2);
    const Ref<TGestionBaseUtilisateurs> cible = NouveauService();
    EXPECT_THROW(cible->LireDepuisFlux(coupe, false), Exception);

    service->LibererBases();
    EXPECT_EQ(service->NetBase(), nullptr);
    EXPECT_EQ(service->BaseUtilisateurs(), nullptr);
    TMemoryStream vide;
    EXPECT_THROW(service->EcrireDansFlux(vide, false), EExceptionNet);
    // flux still holds the whole stream, so the throw comes from the freed bases, not from the
    // data.
    EXPECT_THROW(service->LireDepuisFlux(flux, false), EExceptionNet);
}

// ---- the file

// The texts of the message boxes shown meanwhile.
struct AfficheurCompte {
    // Boites is declared first, so it is built before BoitesEnPlace sets it in place under the
    // IServicesInterfaceUtilisateur id.
    const Ref<TServicesInterfaceUtilisateurSansEcran> Boites = CreerRef<TServicesInterfaceUtilisateurSansEcran>();
    const TServiceEnPlace BoitesEnPlace{IServicesInterfaceUtilisateur::IID,
                                        static_cast<IServicesInterfaceUtilisateur*>(Boites.get())};
    // The boxes' texts in the order they were shown.
    QStringList Textes() const {
        QStringList textes;
        for (const auto& boite : Boites->Boites()) textes << boite.Texte;
        return textes;
    }
};

// With no file name, opening answers false without a box, and Enregistrer still answers true.
TEST(GestionBaseUtilisateurs, SansNomDeFichierLOuvertureRepondFauxEtNeMontreRien) {
    AfficheurCompte afficheur;
    const Ref<TGestionBaseUtilisateurs> service = NouveauService();
    EXPECT_FALSE(service->OuvrirFichier(true));
    EXPECT_EQ(afficheur.Textes(), QStringList());
    EXPECT_TRUE(service->Enregistrer());
}

TEST(GestionBaseUtilisateurs, UnFichierAbsentEstCreePuisRouvertEtUnNomRelatifEstDansLeDossierDuProgramme) {
    AfficheurCompte afficheur;
    const Ref<TGestionBaseUtilisateurs> relatif = NouveauService(QStringLiteral("Utilisateurs.profils"));
    // A relative name is joined directly to RepertoireApplication.
    EXPECT_EQ(relatif->GetNomFichier(), RepertoireApplication() + QStringLiteral("Utilisateurs.profils"));

    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("Utilisateurs.profils"));
    {
        const Ref<TGestionBaseUtilisateurs> service = NouveauService(chemin);
        // true lets a missing file be created; the parameter stream stays open afterwards.
        ASSERT_TRUE(service->OuvrirFichier(true));
        EXPECT_TRUE(QFileInfo::exists(chemin));
        EXPECT_NE(service->FluxFichierParametres(), nullptr);
        service->LibererBases();
    }
    const Ref<TGestionBaseUtilisateurs> relue = NouveauService(chemin);
    ASSERT_TRUE(relue->OuvrirFichier(false));
    // Read back at the relay's version of the user base.
    EXPECT_TRUE(relue->NetBase()->EstChargee());
    EXPECT_EQ(TypeVersion::TroisPremiers(relue->NetBase()->VersionFichier()),
              TypeVersion::TroisPremiers(relue->NetBaseUtilisateurs()->Version()));
    // The stored version's numbers are the four bytes 03 00 00 00.
    EXPECT_EQ(relue->NetBaseUtilisateurs()->Version().Numeros, QByteArray::fromHex("03000000"));
    EXPECT_TRUE(relue->Enregistrer());
    EXPECT_EQ(afficheur.Textes(), QStringList());
    relue->LibererBases();

    // A file that is no base is refused with its name, shown once.
    const QString autre = dossier.filePath(QStringLiteral("Autre.profils"));
    // A file holding plain text instead of a base, to be refused once with its path.
    QFile fichier(autre);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("pas une base");
    fichier.close();
    const Ref<TGestionBaseUtilisateurs> refusee = NouveauService(autre);
    EXPECT_FALSE(refusee->OuvrirFichier(false));
    ASSERT_EQ(afficheur.Textes().size(), 1);
    EXPECT_EQ(afficheur.Textes().front(), QStringLiteral("Lecture de la base utilisateurs %1 impossible").arg(autre));
}

// Importing another file writes its base as the service's own file, which
// is then open; a file that cannot be opened is shown once, and the
// service's own file is opened again, unchanged.
TEST(GestionBaseUtilisateurs, ImporterUnFichierFaitDeSaBaseLeFichierPropreDuService) {
    AfficheurCompte afficheur;
    QTemporaryDir dossier;
    const QString autre = dossier.filePath(QStringLiteral("Autre.profils"));
    const QString propre = dossier.filePath(QStringLiteral("Utilisateurs.profils"));
    const Ref<TGestionBaseUtilisateurs> source = ServiceRempli();
    Ref<IResultat> resultat;
    // The source's base is saved under "autre"; the assertion fails only when a result reports an
    // error.
    source->NetBase()->EnregistrerUneCopieSous(autre, resultat, true, {});
    ASSERT_FALSE(resultat && resultat->EstErreur()) << resultat->GetMessage().toStdString();
    const QStringList attendus = Articles(*source->BaseUtilisateurs());
    ASSERT_FALSE(attendus.isEmpty());

    const Ref<TGestionBaseUtilisateurs> service = NouveauService(propre);
    // Importing loads the other file's base and names the service's own file, which holds the same
    // lines afterwards.
    ASSERT_TRUE(service->ImporterFichier(autre));
    EXPECT_TRUE(service->NetBase()->EstChargee());
    EXPECT_EQ(service->NetBase()->NomFichier(), propre);
    EXPECT_EQ(Articles(*service->BaseUtilisateurs()), attendus);
    EXPECT_EQ(afficheur.Textes(), QStringList());

    const QString absent = dossier.filePath(QStringLiteral("Absent.profils"));
    // A missing file gives false and one box, is not created, and leaves the loaded base as it
    // was.
    EXPECT_FALSE(service->ImporterFichier(absent));
    EXPECT_EQ(afficheur.Textes().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(absent));
    EXPECT_EQ(Articles(*service->BaseUtilisateurs()), attendus);
    service->LibererBases();

    const Ref<TGestionBaseUtilisateurs> relue = NouveauService(propre);
    // Reopening the own file in a new service shows the import wrote it.
    ASSERT_TRUE(relue->OuvrirFichier(false));
    EXPECT_EQ(Articles(*relue->BaseUtilisateurs()), attendus);
    relue->LibererBases();
}

}  // namespace
