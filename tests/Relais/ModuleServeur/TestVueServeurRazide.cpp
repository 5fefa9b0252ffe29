// The windows' door over the listening side: the peers as rows built from
// the server half's tables at each read, the published events told as typed
// events (the stop question answered through them), and the administrator's
// commands reaching the server half.

#include "EssaiModuleServeur.h"

#include "Plateforme/TypeInfo/CodecEnregistrement.h"
#include "Relais/ModuleServeur/VueServeurRazide.h"

#include <cstring>
#include <vector>

namespace {

// Checks the view the windows read over the server side. LigneUtilisateur turns a client record
// into a row. Utilisateurs rebuilds rows from the connected and present tables at each call.
// Subscribers receive typed events in subscription order. The fixture points the server at TCP
// port 49600 with UDP off, then subscribes one callback that copies every event into Recus before
// the test body runs, so events published by Activer are caught. Stop requests travel as
// DemandeArret events whose Permis flag each subscriber may clear.
struct VueServeur : EssaiModuleServeur {
    std::vector<TEvenementVueServeur> Recus;
    qint32 Abonnement = 0;

    void SetUp() override {
        EssaiModuleServeur::SetUp();
        Serveur().SetPortTcpServeur(QStringLiteral("49600"));
        Serveur().SetUdpAutorise(false);
        Abonnement = Vue().Abonner([this](TEvenementVueServeur& e) { Recus.push_back(e); });
    }
    void TearDown() override {
        // Runs only while the module exists; a test that already unsubscribed itself leaves
        // Abonnement at 0 here.
        if (Module) Vue().Desabonner(Abonnement);
        EssaiModuleServeur::TearDown();
    }

    IVueServeurRazide& Vue() { return Module->Vue(); }
    QList<TypeEvenementVueServeur> Genres() const {
        QList<TypeEvenementVueServeur> genres;
        for (const TEvenementVueServeur& e : Recus) genres << e.Genre;
        return genres;
    }
};

// Builds a peer at 10.0.0.octet with the port stored high byte first: 50003 is 0xC353, so Port[0]
// is 0xC3 and Port[1] is 0x53. Each peer gets login time 41000.5 and status AutoriseModif.
TypeClientIP ClientVue(qint32 ident, qint32 parent, quint8 octet, quint16 port) {
    TypeAdresseSocket adresse;
    adresse.Famille = 2;
    adresse.Port[0] = quint8(port >> 8);
    adresse.Port[1] = quint8(port);
    adresse.Adresse[0] = 10;
    adresse.Adresse[3] = octet;
    TypeClientIP client = NouveauClientIP(ident, parent, adresse, TDateTime(41000.5));
    client.Statut = AutoriseModif;
    return client;
}

TEST(LignesVueServeur, UnPairDevientUneLigneDeValeurs) {
    struct Cas {
        const char* Nom;
        TypeClientIP Client;
        bool Present;
        QString Poste;
    };
    TypeClientIP nomme = ClientVue(3, 3, 7, 50003);
    nomme.Host = QStringLiteral("salle-12");
    TypeClientIP enfant = ClientVue(9, 4, 8, 50009);
    enfant.Host = QStringLiteral("poste : 1");
    // Poste is "address:port" when Host is empty and "host : port" when Host is set. For the peer
    // whose parent ident (4) differs from its own (9), Poste is Host cut before the first colon,
    // so "poste : 1" gives "poste ".
    const Cas cas[] = {
        {"adresse et port", ClientVue(3, 3, 7, 50003), false, QStringLiteral("10.0.0.7:50003")},
        {"nom de machine", nomme, false, QStringLiteral("salle-12 : 50003")},
        {"derrière un relais: avant le premier deux-points", enfant, false, QStringLiteral("poste ")},
        {"présence", ClientVue(5, 5, 9, 55100), true, QStringLiteral("10.0.0.9:55100")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const TLigneUtilisateurConnecte ligne = LigneUtilisateur(c.Client, c.Present);
        EXPECT_EQ(ligne.IdentConnexion, c.Client.IdentConnexion);
        EXPECT_EQ(ligne.IdentConnexionParent, c.Client.IdentConnexionParent);
        EXPECT_EQ(ligne.Present, c.Present);
        EXPECT_EQ(ligne.Poste, c.Poste);
        EXPECT_EQ(ligne.Adresse, QStringLiteral("10.0.0.%1").arg(c.Client.Adresse.Adresse[3]));
        // The expected port is rebuilt from the two bytes in the same high-first order ClientVue
        // used.
        EXPECT_EQ(ligne.Port, quint16((c.Client.Adresse.Port[0] << 8) | c.Client.Adresse.Port[1]));
        // A presence has told neither base nor identity, nor when it came.
        EXPECT_EQ(ligne.StrBase, c.Present ? QStringLiteral("-") : QString());
        EXPECT_EQ(double(ligne.HeureConnexion), c.Present ? 0.0 : 41000.5);
    }
}

TEST(LignesVueServeur, BaseDemandeeEtEnvoiDeLaBase) {
    TypeClientIP client = ClientVue(3, 3, 7, 50003);
    client.StrBaseDemandee = QStringLiteral("Collège");
    client.StrIdentiteClient = QStringLiteral("DUPONT");
    client.ModeExclusif = true;
    // The emitted-file sizes are encoded as a record and copied raw into the client's fixed
    // buffer; the row must decode them back as 4000 and 1500.
    const QByteArray fichier = EncoderEnregistrement(TypeInfosFichierEmis{4000, 1500});
    std::memcpy(client.InfosEmissionFichier, fichier.constData(), sizeof client.InfosEmissionFichier);
    // GBD_Nul shows as BDV_Publiee, the same view kind as a published base.
    const struct {
        TypeGenreBaseDemandee Genre;
        TypeBaseDemandeeVue Vue;
    } genres[] = {{GBD_Nul, BDV_Publiee},
                  {GBD_BasePubliee, BDV_Publiee},
                  {GBD_BaseAnneePrecedente, BDV_AnneePrecedente},
                  {GBD_BaseArchive, BDV_Archive},
                  {GBD_BaseSauvegarde, BDV_Sauvegarde}};
    for (const auto& g : genres) {
        client.GenreBaseDemandee = g.Genre;
        const TLigneUtilisateurConnecte ligne = LigneUtilisateur(client, false);
        EXPECT_EQ(ligne.GenreBaseDemandee, g.Vue);
        EXPECT_EQ(ligne.StrBase, QStringLiteral("Collège"));
        EXPECT_EQ(ligne.StrIdentite, QStringLiteral("DUPONT"));
        EXPECT_EQ(ligne.TailleTotale, 4000);
        EXPECT_EQ(ligne.TailleRecu, 1500);
        EXPECT_TRUE(ligne.ModeExclusif);
        EXPECT_TRUE(ligne.EstLogue());
    }
}

TEST_F(VueServeur, LesLignesSontLuesAChaqueFoisDansLesTables) {
    EXPECT_TRUE(Vue().Utilisateurs(true).isEmpty());
    Serveur().GetClientsConnectes().Creer(ClientVue(3, 3, 7, 50003));
    TypeClientIP present = ClientVue(5, 5, 9, 55100);
    present.Proto = UDP;
    Serveur().GetClientsPresents().Creer(present);

    // With presences requested, connected rows come before present rows; Utilisateurs(false)
    // leaves the presence out.
    QList<TLigneUtilisateurConnecte> lignes = Vue().Utilisateurs(true);
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_EQ(lignes[0].IdentConnexion, 3);
    EXPECT_FALSE(lignes[0].Present);
    EXPECT_EQ(lignes[1].IdentConnexion, 5);
    EXPECT_TRUE(lignes[1].Present);
    ASSERT_EQ(Vue().Utilisateurs(false).size(), 1);

    // Nothing is kept: a row gone from the table is gone from the next read.
    TXiClientConnecte& connectes = Serveur().GetClientsConnectes();
    // Supprimer takes the table's row number, found here from ident 3.
    connectes.Supprimer(connectes.NumeroDepuisIdent(3));
    Serveur().GetClientsPresents().Vider();
    EXPECT_TRUE(Vue().Utilisateurs(true).isEmpty());
}

TEST_F(VueServeur, LesEvenementsPubliesArriventTypes) {
    // Activer publishes Activation with Actif set, which the fixture's subscriber records.
    Serveur().Activer();
    ASSERT_TRUE(Vue().EstActif());
    ASSERT_FALSE(Recus.empty());
    EXPECT_EQ(Recus.back().Genre, TypeEvenementVueServeur::Activation);
    EXPECT_TRUE(Recus.back().Actif);
    EXPECT_FALSE(Vue().PortTcpEnService().isEmpty());

    Recus.clear();
    // A peer at test address 7 connects on the listening socket; Executer runs the pending work so
    // the connection is recorded and ClientsConnectes is published.
    TSocketEssai* socket = Sockets.DernierServeur()->Accepter(AdresseEssai(7));
    Executer();
    EXPECT_TRUE(Genres().contains(TypeEvenementVueServeur::ClientsConnectes));
    const QList<TLigneUtilisateurConnecte> lignes = Vue().Utilisateurs(false);
    ASSERT_EQ(lignes.size(), 1);
    EXPECT_EQ(lignes[0].Adresse, QStringLiteral("192.168.1.7"));

    Recus.clear();
    // Switching exclusive mode publishes exactly one event, of kind ModeExclusif.
    Serveur().TcpServeur().ModifierModeExclusif(true, GP_Serveur, 0);
    EXPECT_EQ(Genres(), QList<TypeEvenementVueServeur>{TypeEvenementVueServeur::ModeExclusif});
    EXPECT_TRUE(Vue().ModeExclusif());

    // A topic the door does not translate reaches no window.
    Recus.clear();
    Serveur().AjouterClientAContacter(QStringLiteral("poste"), QStringLiteral("1"), QStringLiteral("P"));
    EXPECT_TRUE(Recus.empty());

    // The administrator's disconnection is told to the peer.
    Vue().DeconnecterUtilisateur(lignes[0].IdentConnexion);
    // The order is checked on the peer's socket right after the call; Executer then runs what the
    // disconnection left pending.
    EXPECT_TRUE(Pair.Ordres(*socket).contains(CM_DECONNEXION));
    Executer();
}

TEST_F(VueServeur, UnAbonneRefuseLArretLesSuivantsLeVoient) {
    Serveur().Activer();
    std::vector<bool> vus;
    // This callback clears Permis on a stop request; the same event object goes on along the
    // chain, so the next subscriber sees false and the server stays active.
    const qint32 refus = Vue().Abonner([](TEvenementVueServeur& e) {
        if (e.Genre == TypeEvenementVueServeur::DemandeArret) e.Permis = false;
    });
    const qint32 suivant = Vue().Abonner([&](TEvenementVueServeur& e) {
        if (e.Genre == TypeEvenementVueServeur::DemandeArret) vus.push_back(e.Permis);
    });
    Vue().Arreter();
    EXPECT_TRUE(Vue().EstActif());
    EXPECT_EQ(vus, std::vector<bool>{false});

    // Without the refusing subscriber the stop goes through: the last subscriber sees Permis true,
    // and an Activation with Actif false follows.
    Vue().Desabonner(refus);
    Recus.clear();
    Vue().Arreter();
    EXPECT_FALSE(Vue().EstActif());
    EXPECT_EQ(vus, (std::vector<bool>{false, true}));
    ASSERT_FALSE(Recus.empty());
    EXPECT_EQ(Recus.back().Genre, TypeEvenementVueServeur::Activation);
    EXPECT_FALSE(Recus.back().Actif);
    Vue().Desabonner(suivant);
}

TEST_F(VueServeur, UnAbonnePeutPartirPendantQuIlEstPrevenu) {
    // The fixture's subscriber is removed first so only the three below are called.
    Vue().Desabonner(Abonnement);
    Abonnement = 0;
    QStringList appels;
    qint32 second = 0;
    const qint32 premier = Vue().Abonner([&](TEvenementVueServeur&) {
        appels << QStringLiteral("premier");
        // It goes, and takes the next one with it: neither is told again.
        Vue().Desabonner(second);
    });
    second = Vue().Abonner([&](TEvenementVueServeur&) { appels << QStringLiteral("second"); });
    const qint32 troisieme = Vue().Abonner([&](TEvenementVueServeur&) { appels << QStringLiteral("troisième"); });
    Serveur().NotifierEvenementServeur(ES_OnChangementClientsPresents, nullptr);
    // The second is removed mid-round before its turn, so it is skipped while the third is still
    // called.
    EXPECT_EQ(appels, (QStringList{QStringLiteral("premier"), QStringLiteral("troisième")}));
    Vue().Desabonner(premier);
    Vue().Desabonner(troisieme);
    appels.clear();
    // With all three removed, a new notification reaches none.
    Serveur().NotifierEvenementServeur(ES_OnChangementClientsPresents, nullptr);
    EXPECT_TRUE(appels.isEmpty());
}

}  // namespace
