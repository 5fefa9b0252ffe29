// Transactions of a network base: nesting, commands collected and handed to
// the journal and the notifier on the outermost commit, simulations, ends
// out of turn, journal failures. Each scenario is checked against a model of
// what the tables, the journal and the notifier should hold.

#include "NetBaseMemoireEssai.h"

#include "Donnees/NetBase/ModeCommit.h"

#include "Objets/Services/JournauxEvenements.h"
#include "ServiceEnPlace.h"

#include <gtest/gtest.h>

using namespace essai_netbase;

namespace {

class TJournauxEssai : public TObjetInterfacable, public virtual IJournauxEvenements {
    ORVO_CLASSE(TJournauxEssai, TObjetInterfacable)

public:
    TJournauxEssai() : TObjetInterfacable(true) {}
    QStringList Evenements;
    void AjouterEvenement(const QString& categorie, const QString& priorite, const QString& information,
                          const QString& detail, quint32 niveau) override {
        Evenements << QStringList({categorie, priorite, information, detail, QString::number(niveau)}).join('|');
    }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IJournauxEvenements>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

class TInfosEssai : public TInfosTransactionSupplementaire {
    ORVO_CLASSE(TInfosEssai, TInfosTransactionSupplementaire)

public:
    TInfosEssai(const QString& nom, QStringList& appels) : TInfosTransactionSupplementaire(nom), FAppels(appels) {}
    void Commit() override { FAppels << Nom() + QStringLiteral(" commit"); }
    void Rollback() override { FAppels << Nom() + QStringLiteral(" rollback"); }

private:
    QStringList& FAppels;
};

// What the base should hold.
struct Modele {
    QStringList Personnes;
    QList<qint32> Journal;
    qint32 Notifiees = 0;
};

class NetBaseTrans : public ::testing::Test {
protected:
    static void SetUpTestSuite() { essai_commandes::DeclarerCommandesEssai(); }

    void SetUp() override {
        base.Net->SetCommandesVersFichier(true);
        base.Net->CreerNotifiant(1000, 10, 0);
        ASSERT_TRUE(base.Net->CommencerTraitementReseau());  // the notifier keeps what it is handed
    }

    // A change in the current transaction: an article and its command.
    void Changer(ITransactionBase& transaction, const QString& nom, qint32 valeur) {
        base.Ajouter(*base.Xi.Personnes, nom);
        TypeCommandesModification commandes;
        commandes.emplace_back(Creer<essai_commandes::TCommandeEssaiValeur>(base.Journal, valeur));
        Caster<ITransactionNetBase>(&transaction)->AjouterCommandes(std::move(commandes));
    }

    // One change and its command (value 1) in a transaction, then committed:
    // the message of the server's stop, empty when there is none.
    static QString ValiderUnChangement(BaseMemoire& b) {
        const Ref<ITransactionBase> t = b.Net->CommencerTransaction(false);
        b.Ajouter(*b.Xi.Personnes, QStringLiteral("a"));
        TypeCommandesModification commandes;
        commandes.emplace_back(Creer<essai_commandes::TCommandeEssaiValeur>(b.Journal, 1));
        Caster<ITransactionNetBase>(t.get())->AjouterCommandes(std::move(commandes));
        try {
            t->Valider();
        } catch (EExceptionArretServeurNecessaire& e) {
            return e.GetResultat()->GetMessage();
        }
        return {};
    }

    void Verifier(const Modele& attendu) {
        EXPECT_EQ(base.Personnes(), attendu.Personnes);
        EXPECT_EQ(base.Fichier().Journal, attendu.Journal);
        EXPECT_EQ(base.Net->Notifiant()->NombreEnAttente(), attendu.Notifiees);
    }

    BaseMemoire base;
};

TEST_F(NetBaseTrans, ValidationsEtAnnulationsImbriquees) {
    Modele modele;
    Ref<ITransactionBase> t0 = base.Net->CommencerTransaction(false);
    EXPECT_EQ(t0->Niveau(), 0);
    EXPECT_TRUE(base.Net->EnTransaction());
    Changer(*t0, "a", 1);
    Ref<ITransactionBase> t1 = t0->CommencerSousTransaction();
    EXPECT_EQ(t1->Niveau(), 1);
    EXPECT_EQ(t1->Parente(), t0);
    EXPECT_EQ(base.Net->TransactionCourante(), t1);
    Changer(*t1, "b", 2);
    t1->Valider();  // to the parent: nothing journalled yet
    EXPECT_EQ(base.Net->TransactionCourante(), t0);
    modele.Personnes = {"a", "b"};
    Verifier(modele);
    t0->Valider();
    modele.Journal = {1, 2};
    modele.Notifiees = 2;
    Verifier(modele);
    EXPECT_FALSE(base.Net->EnTransaction());

    // A committed child whose parent rolls back: all of it goes.
    t0 = base.Net->CommencerTransaction(false);
    Changer(*t0, "c", 3);
    t1 = t0->CommencerSousTransaction();
    Changer(*t1, "d", 4);
    t1->Valider();
    t0->Annuler();
    Verifier(modele);

    // A rolled-back child whose parent commits: only the parent's part.
    t0 = base.Net->CommencerTransaction(false);
    Changer(*t0, "e", 5);
    t1 = t0->CommencerSousTransaction();
    Changer(*t1, "f", 6);
    t1->Annuler();
    t0->Valider();
    modele.Personnes << "e";
    modele.Journal << 5;
    modele.Notifiees = 3;
    Verifier(modele);
}

TEST_F(NetBaseTrans, UneSimulationNeValideJamais) {
    const Modele modele;
    Ref<ITransactionBase> simulation = base.Net->CommencerTransaction(true);
    Ref<ITransactionBase> enfant = simulation->CommencerSousTransaction();
    EXPECT_TRUE(enfant->EnSimulation());  // from its parent
    EXPECT_TRUE(base.Net->EnSimulation());
    EXPECT_EQ(base.Net->NombreTransactionsSimulation(), 2);
    Changer(*enfant, "a", 1);
    enfant->Valider();
    simulation->Valider();
    Verifier(modele);
    EXPECT_EQ(base.Net->NombreTransactionsSimulation(), 0);
    EXPECT_FALSE(base.Net->EnSimulation());

    // Nor a simulation begun inside a real transaction.
    Ref<ITransactionBase> reelle = base.Net->CommencerTransaction(false);
    simulation = base.Net->CommencerTransaction(true);
    Changer(*simulation, "b", 2);
    simulation->Valider();
    EXPECT_EQ(base.Net->TransactionCourante(), reelle);
    reelle->Valider();
    Verifier(modele);
}

TEST_F(NetBaseTrans, TerminerHorsDeSonTourAnnuleToutEtLeve) {
    const Modele modele;
    const Ref<ITransactionBase> t0 = base.Net->CommencerTransaction(false);
    Changer(*t0, "a", 1);
    const Ref<ITransactionBase> t1 = t0->CommencerSousTransaction();
    Changer(*t1, "b", 2);
    EXPECT_THROW(t0->Valider(), Exception);
    EXPECT_FALSE(base.Net->EnTransaction());
    Verifier(modele);
    EXPECT_THROW(t1->Valider(), Exception);  // already ended
    EXPECT_THROW(t0->Annuler(), Exception);
    Verifier(modele);
}

TEST_F(NetBaseTrans, LaFinDuTraitementReseauAnnuleLesTransactionsOuvertes) {
    const Ref<ITransactionBase> t0 = base.Net->CommencerTransaction(false);
    Changer(*t0, "a", 1);
    t0->CommencerSousTransaction();
    base.Net->TerminerTraitementReseau();
    EXPECT_FALSE(base.Net->EnTransaction());
    EXPECT_TRUE(base.Personnes().isEmpty());
    EXPECT_TRUE(base.Fichier().Journal.isEmpty());
}

TEST_F(NetBaseTrans, SansCommandesVersFichierRienNEstEcritNiAnnonce) {
    base.Net->SetCommandesVersFichier(false);
    const Ref<ITransactionBase> t0 = base.Net->CommencerTransaction(false);
    Changer(*t0, "a", 1);
    t0->Valider();
    Verifier({{"a"}, {}, 0});

    // Forced: written, not announced.
    TypeCommandesModification commandes;
    commandes.emplace_back(Creer<essai_commandes::TCommandeEssaiValeur>(base.Journal, 7));
    base.Net->CommitCommandes(commandes, true, true);
    Verifier({{"a"}, {7}, 0});
}

TEST_F(NetBaseTrans, LesInfosSupplementairesSuiventLaTransaction) {
    QStringList appels;
    const Ref<ITransactionBase> t0 = base.Net->CommencerTransaction(false);
    std::vector<Possede<TInfosTransactionSupplementaire>> infos;
    infos.emplace_back(new TInfosEssai(QStringLiteral("x"), appels));
    infos.emplace_back(new TInfosEssai(QStringLiteral("y"), appels));
    t0->AjouterInfos(std::move(infos));
    EXPECT_EQ(t0->ChercherInfos(QStringLiteral("y"))->Nom(), QStringLiteral("y"));
    EXPECT_EQ(t0->ChercherInfos(QStringLiteral("X")), nullptr);
    t0->Valider();
    EXPECT_EQ(appels, QStringList({"x commit", "y commit"}));
    appels.clear();
    const Ref<ITransactionBase> t1 = base.Net->CommencerTransaction(false);
    infos.clear();
    infos.emplace_back(new TInfosEssai(QStringLiteral("z"), appels));
    t1->AjouterInfos(std::move(infos));
    t1->Annuler();
    EXPECT_EQ(appels, QStringList({"z rollback"}));
}

// A journal that cannot take the commands: one more try, then the server
// stops; each failure of the disk is journalled as an anomaly.
TEST_F(NetBaseTrans, EchecsDuJournal) {
    struct Cas {
        const char* Nom;
        qint32 EchecsEcriture;
        bool EchecCommande;
        const char* Arret;  // the stop's message, empty when the commit goes through
        qint32 Anomalies;
    };
    const Cas cas[] = {
        {"une reprise reussit", 1, false, "", 1},
        {"la reprise echoue", 2, false, "TentativeReconnexion en échec", 2},
        {"commande illisible", 0, true, "EExceptionEcritureCommande", 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        BaseMemoire b;
        b.Net->SetCommandesVersFichier(true);
        b.Net->CreerNotifiant(1000, 10, 0);
        b.Net->CommencerTraitementReseau();
        const Ref<TJournauxEssai> journaux = CreerRef<TJournauxEssai>();
        TServiceEnPlace journauxEnPlace(IJournauxEvenements::IID, journaux.get());
        b.Fichier().EchecsEcriture = c.EchecsEcriture;
        b.Fichier().EchecCommande = c.EchecCommande;
        const QString arret = ValiderUnChangement(b);
        journauxEnPlace.Retirer();
        EXPECT_EQ(arret, QString::fromUtf8(c.Arret));
        EXPECT_FALSE(b.Net->EnTransaction());
        EXPECT_EQ(b.Fichier().Journal, arret.isEmpty() ? QList<qint32>({1}) : QList<qint32>());
        EXPECT_EQ(b.Net->Notifiant()->NombreEnAttente(), arret.isEmpty() ? 1 : 0);
        ASSERT_EQ(journaux->Evenements.size(), c.Anomalies);
        for (const QString& evenement : std::as_const(journaux->Evenements))
            EXPECT_EQ(evenement, QStringLiteral("Base|Anomalie|Erreur écriture article mode client/serveur|disque plein|1"));
    }
}

// The journal is closed and opened again before its one more try; a
// journal that cannot be opened again is not tried and stops the server.
TEST_F(NetBaseTrans, LeJournalSeRouvreAvantSaReprise) {
    struct Cas {
        const char* Nom;
        bool EchecOuverture;
        QStringList Operations;
        const char* Arret;
    };
    const Cas cas[] = {
        {"reouvert", false, {"echec", "fermer", "ouvrir", "ajout"}, ""},
        {"ne se rouvre pas", true, {"echec", "fermer", "ouvrir"}, "TentativeReconnexion en échec"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        BaseMemoire b;
        b.Net->SetCommandesVersFichier(true);
        b.Fichier().EchecsEcriture = 1;
        b.Fichier().EchecOuverture = c.EchecOuverture;
        EXPECT_EQ(ValiderUnChangement(b), QString::fromUtf8(c.Arret));
        EXPECT_EQ(b.Fichier().Operations, c.Operations);
    }
}

TEST_F(NetBaseTrans, LaTableMonoFichierEcritSonEnteteDeHuitOctets) {
    base.Ajouter(*base.Xi.Personnes, QStringLiteral("a"));
    base.Ajouter(*base.Xi.Personnes, QStringLiteral("b"));
    base.Fichier().Ecrire();
    // The DATA section of the first table: its size, then the counter and the count.
    const QByteArray entete = TexteBinaire("TXiPersonnes") + TexteBinaire("TNetXiEssai");
    const qsizetype debut = base.Fichier().Contenu.indexOf(entete);
    ASSERT_GT(debut, 0);
    const QByteArray charge = base.Fichier().Contenu.mid(debut + entete.size() + 4, 8);
    EXPECT_EQ(charge, Hexa("0200000002000000"));
}

TEST(ModeCommit, LeModeParDefautEstEnregistreEtRepondZero) {
    const Ref<IModeCommit> mode = GetModeCommit();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->ModeCommit(), 0);
}

}  // namespace
