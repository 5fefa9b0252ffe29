// The network base: its whole stream written and read back, commands
// replayed, its state set and events, and damaged streams.

#include "NetBaseMemoireEssai.h"

#include "Donnees/NetBase/FournisseurFluxAgglomere.h"
#include "Donnees/NetFichiers/FichiersEssai.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace essai_netbase;

namespace {

// Every message of a result tree.
QString TexteResultat(const Ref<IResultat>& resultat) {
    // Starts from the root's own message, then appends each result GetTousLesResultats returns,
    // one per line, so a test can look for a child's text with a single contains on the whole
    // chain.
    QString texte = resultat->GetMessage();
    for (const Ref<IResultat>& enfant : resultat->GetTousLesResultats()) texte += QStringLiteral("\n") + enfant->GetMessage();
    return texte;
}

// Keeps every event in the order it arrives, so tests can compare the exact sequence, not only
// whether an event came.
struct TEcouteEvenements {
    QList<TypeEvenementNetBase> Recus;
    void Recevoir(TNetBase*, TypeEvenementNetBase evenement) { Recus << evenement; }
};

// BaseRemplie always builds the same base, so one stream can be read by any number of bases and
// compared byte for byte.
class NetBase : public ::testing::Test {
protected:
    // Declares the test commands once, before any test of the suite, because tests write
    // TCommandeEssaiValeur commands into streams and replay them on reading.
    static void SetUpTestSuite() { essai_commandes::DeclarerCommandesEssai(); }

    // A base of two tables, parameters and commands appended after its
    // write, as one stream.
    static QByteArray BaseRemplie(const QList<qint32>& commandes = {}) {
        BaseMemoire source;
        source.Ajouter(*source.Xi.Personnes, QStringLiteral("Anne"));
        source.Ajouter(*source.Xi.Personnes, QStringLiteral("Émile"));
        source.Ajouter(*source.Xi.Salles, QStringLiteral("B12"));
        // Set before Ecrire so the value is part of the written parameters file, not a later
        // change.
        source.Fichier().Parametre = 42;
        source.Fichier().Ecrire();
        // possedees owns each command until the function returns, and liste holds the raw pointers
        // EcrireCommandes takes; the commands are written after Ecrire, so they follow the written
        // data and are replayed on reading.
        std::vector<Possede<TCommandeModification>> possedees;
        QList<TCommandeModification*> liste;
        for (qint32 valeur : commandes) {
            possedees.emplace_back(Creer<essai_commandes::TCommandeEssaiValeur>(source.Journal, valeur));
            liste.append(possedees.back().get());
        }
        Ref<IResultat> resultat;
        // With no commands the call is skipped, and the stream holds only what Ecrire wrote.
        if (!liste.empty()) source.Fichier().EcrireCommandes(liste, resultat);
        Possede<TBinaryFormatter> formatter = NouveauFormatter();
        // Streams every file of the base, one after the other, into one formatter; its bytes are
        // the result.
        source.Net->EcrireFichiers(*formatter);
        return Contenu(*formatter);
    }

    // Returns the read's result chain, where nullptr means no error; an exception thrown by the
    // read is not caught here and reaches the test.
    static Ref<IResultat> Charger(TNetBase& base, const QByteArray& octets) {
        Possede<TBinaryFormatter> formatter = NouveauFormatter(octets);
        Ref<IResultat> resultat;
        base.ChargerDepuisFluxAgglomere(*formatter, resultat);
        return resultat;
    }
};

TEST_F(NetBase, LaBaseEntiereEcriteDansUnFluxSeRelitAIdentique) {
    const QByteArray octets = BaseRemplie();
    const Ref<TPersonnalisationEssai> personnalisation = CreerRef<TPersonnalisationEssai>();
    TEcouteEvenements ecoute;  // outlives the base, which announces its destruction
    // Not a copy (false), so the customisation is told of the opening; the test with true checks
    // the opposite.
    BaseMemoire lue(false, personnalisation);
    // Subscribed before the read, so every event of the read is recorded.
    lue.Net->Evenements().Event<TEvenementNetBase>().Add(Methode(&ecoute, &TEcouteEvenements::Recevoir));

    EXPECT_EQ(Charger(*lue.Net, octets), nullptr);
    EXPECT_EQ(lue.Personnes(), QStringList({"Anne", "Émile"}));
    EXPECT_EQ(lue.Salles(), QStringList({"B12"}));
    // Two people read, so the ident counter is back at 2 and a new article would get ident 3.
    EXPECT_EQ(lue.Xi.Personnes->CompteurIdents(), 2u);
    EXPECT_EQ(lue.Fichier().Parametre, 42);
    EXPECT_TRUE(lue.Net->EstChargee());
    // Both reading states are cleared once the read ends.
    EXPECT_FALSE(ContientEtat(lue.Net->GetEtat(), ENB_LectureFluxAgglomere));
    EXPECT_FALSE(ContientEtat(lue.Net->GetEtat(), ENB_LectureEnCours));
    EXPECT_EQ(ecoute.Recus, QList<TypeEvenementNetBase>(
                                {evt_FinLectureDonnees, evt_ChargementBaseChange, evt_FinLectureBase}));
    EXPECT_EQ(personnalisation->Appels, QStringList({"ouverture"}));  // published

    // Written again from what was read: the same bytes.
    lue.Fichier().Ecrire();
    // No commands were appended, so writing again from the read base must give exactly the
    // original bytes.
    Possede<TBinaryFormatter> formatter = NouveauFormatter();
    lue.Net->EcrireFichiers(*formatter);
    EXPECT_EQ(Contenu(*formatter), octets);
}

// Read where they lie in a stream in memory, the files' runs are copied out
// of a stream that keeps no bytes in memory: both reads give the same base.
TEST_F(NetBase, UneBaseSeLitAIdentiqueDepuisLaMemoireOuDepuisUnFichier) {
    // One command with value 7, written after the data, must be replayed by both reads.
    const QByteArray octets = BaseRemplie({7});
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    TFileStream fichier(dossier.filePath(QStringLiteral("flux")), fmCreate);
    fichier.WriteBuffer(octets.constData(), octets.size());
    // Rewinds to 0 after writing, so the formatter starts reading at the first byte.
    fichier.SetPosition(0);
    for (const bool depuisFichier : {false, true}) {
        SCOPED_TRACE(depuisFichier ? "fichier" : "memoire");
        BaseMemoire lue;
        Ref<IResultat> resultat;
        if (depuisFichier) {
            Possede<TBinaryFormatter> formatter(
                Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception, fichier));
            lue.Net->ChargerDepuisFluxAgglomere(*formatter, resultat);
            // The position equals the stream's size, so the read consumed the whole stream and
            // left nothing unread.
            EXPECT_EQ(fichier.Position(), octets.size());
        } else {
            resultat = Charger(*lue.Net, octets);
        }
        EXPECT_EQ(resultat, nullptr);
        EXPECT_EQ(lue.Personnes(), QStringList({"Anne", "Émile"}));
        EXPECT_EQ(lue.Salles(), QStringList({"B12"}));
        EXPECT_EQ(lue.Fichier().Parametre, 42);
        EXPECT_EQ(lue.Journal->Appliquees, QList<qint32>({7}));
    }
}

// The usual files: network files on disk, then in memory for a base received whole.
TEST_F(NetBase, AvecSesFichiersReseauLaBaseSEcritSurDisqueSeTransmetEtSeRouvre) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("Base.essai"));
    const Ref<IListeNetFormatterClass> formats = CreerRef<TFormatsEssai>();
    Ref<IResultat> resultat;
    QByteArray flux;
    {
        BaseMemoire source(false, nullptr, TNetBase::FabriqueNetFichiers(formats, chemin));
        source.Ajouter(*source.Xi.Personnes, QStringLiteral("Anne"));
        source.Ajouter(*source.Xi.Salles, QStringLiteral("B12"));
        // A reference dynamic_cast throws std::bad_cast when the parameters file has another type,
        // which stops the test.
        auto& fichier = dynamic_cast<TNetFichierParametres&>(source.Net->FichierParametres());
        EXPECT_EQ(fichier.GetChemin(), chemin);
        fichier.Creer(GOF_LectureEcriture, resultat);
        // ASSERT, because the writes below need the file created.
        ASSERT_EQ(resultat, nullptr);
        fichier.Ecrire(nullptr, nullptr, resultat);
        EXPECT_EQ(resultat, nullptr);
        essai_commandes::TCommandeEssaiValeur commande(source.Journal, 5);
        // Appended after the data, so it is replayed when either the stream or the disk files are
        // read.
        fichier.EcrireCommandes({&commande}, resultat);
        EXPECT_EQ(resultat, nullptr);
        fichier.Vider();
        Possede<TBinaryFormatter> formatter = NouveauFormatter();
        source.Net->EcrireFichiers(*formatter);
        flux = Contenu(*formatter);
    }

    // An empty path: the files live in memory, as for a base received whole.
    BaseMemoire recue(false, nullptr, TNetBase::FabriqueNetFichiers(formats, QString()));
    EXPECT_EQ(Charger(*recue.Net, flux), nullptr);
    EXPECT_EQ(recue.Personnes(), QStringList({"Anne"}));
    EXPECT_EQ(recue.Salles(), QStringList({"B12"}));
    EXPECT_EQ(recue.Journal->Appliquees, QList<qint32>({5}));

    BaseMemoire rouverte(false, nullptr, TNetBase::FabriqueNetFichiers(formats, chemin));
    // Opened read-only before LireFichiers, which reads the files from disk with no provider.
    rouverte.Net->FichierParametres().Ouvrir(GOF_LectureSeule, false, resultat);
    ASSERT_EQ(resultat, nullptr);
    rouverte.Net->LireFichiers(nullptr, resultat);
    EXPECT_EQ(resultat, nullptr);
    EXPECT_EQ(rouverte.Personnes(), QStringList({"Anne"}));
    EXPECT_EQ(rouverte.Journal->Appliquees, QList<qint32>({5}));
}

TEST_F(NetBase, UneCopieNEstJamaisPubliee) {
    const Ref<TPersonnalisationEssai> personnalisation = CreerRef<TPersonnalisationEssai>();
    BaseMemoire copie(true, personnalisation);
    EXPECT_EQ(Charger(*copie.Net, BaseRemplie()), nullptr);
    EXPECT_EQ(copie.Personnes(), QStringList({"Anne", "Émile"}));
    EXPECT_FALSE(personnalisation->Appels.contains("ouverture"));
}

TEST_F(NetBase, LesCommandesAjouteesApresLEcritureSontRejoueesDansLOrdre) {
    BaseMemoire lue;
    // The commands come back in the order they were appended (3, 1, 2), not sorted.
    EXPECT_EQ(Charger(*lue.Net, BaseRemplie({3, 1, 2})), nullptr);
    EXPECT_EQ(lue.Journal->Appliquees, QList<qint32>({3, 1, 2}));
    EXPECT_EQ(lue.Personnes(), QStringList({"Anne", "Émile"}));
}

TEST_F(NetBase, EtatsAjoutesEtRetiresSeulementQuandIlsChangent) {
    BaseMemoire base;
    const TypeEnsembleEtatsNetBase avant = base.Net->GetEtat();
    // Removing a state that is absent changes nothing.
    base.Net->RetirerEtat(ENB_Chargee);
    EXPECT_EQ(base.Net->GetEtat(), avant);
    base.Net->AjouterEtat(ENB_IdentifiantMasque);
    // A second add of a state already there counts once: the single removal below restores the
    // starting state.
    base.Net->AjouterEtat(ENB_IdentifiantMasque);
    base.Net->SetIdentifiant(QStringLiteral("{X}"));
    // While ENB_IdentifiantMasque is set, GetIdentifiant returns an empty string, yet
    // SetIdentifiant still stores the value, which shows once the state is removed.
    EXPECT_EQ(base.Net->GetIdentifiant(), QString());
    base.Net->RetirerEtat(ENB_IdentifiantMasque);
    EXPECT_EQ(base.Net->GetIdentifiant(), QStringLiteral("{X}"));
    EXPECT_EQ(base.Net->GetEtat(), avant);
}

TEST_F(NetBase, FermerVideLesTablesEtLaDestructionSAnnonce) {
    TEcouteEvenements ecoute;
    {
        BaseMemoire base;
        ASSERT_EQ(Charger(*base.Net, BaseRemplie()), nullptr);
        // Subscribed after loading, so only the close and destruction events are recorded.
        base.Net->Evenements().Event<TEvenementNetBase>().Add(Methode(&ecoute, &TEcouteEvenements::Recevoir));
        base.Net->Fermer();
        EXPECT_FALSE(base.Net->EstChargee());
        EXPECT_TRUE(base.Personnes().isEmpty());
        EXPECT_EQ(base.Xi.Partenaire(), static_cast<IBaseTrans*>(base.Net.get()));
        // Destroying the net base through reset detaches it from the record-table base.
        base.Net.reset();
        EXPECT_EQ(base.Xi.Partenaire(), nullptr);  // the record-table base is let go
    }
    EXPECT_EQ(ecoute.Recus.last(), evt_DestructionBase);
}

TEST_F(NetBase, UneTableSansDonneeLueRecoitSesArticlesInitiaux) {
    const QByteArray complet = BaseRemplie();
    BaseMemoire lue;
    QStringList appels;
    struct TGestionnaire : TGestionnaireArticlesInitiaux {
        QStringList& Appels;
        explicit TGestionnaire(QStringList& appels) : Appels(appels) {}
        // Records whether the table only asked to find its initial articles ("trouver") or to
        // create them ("creer").
        void PreparerArticlesInitiaux(bool trouverSeulement) override {
            Appels << (trouverSeulement ? QStringLiteral("trouver") : QStringLiteral("creer"));
        }
    };
    lue.Xi.DefinirGestionnaireArticlesInitiaux(typeid(TXiSalles), CreerRef<TGestionnaire>(appels));
    ASSERT_EQ(Charger(*lue.Net, complet), nullptr);
    EXPECT_EQ(appels, QStringList({"trouver"}));  // by its network table after its read, once
    appels.clear();

    // The same stream read into a base whose Salles table has no network table.
    TBaseXiEssai xi;
    // A base where only Personnes has a network table and the parameters file holds a Journal
    // datum, so the stream's Salles datum matches nothing here.
    Possede<TNetBaseMonoFichier> net(Creer<TNetBaseMonoFichier>(false, &xi, 0, FabriqueMemoire()));
    net->AjouterNetXi(Possede<TNetXiEssai>(Creer<TNetXiEssai>(*net, *xi.Personnes)));
    net->AjouterFichier(QString(), Possede<TCustomNetDonnee>(new TNetDonneeEssai(QStringLiteral("Journal"))));
    xi.DefinirGestionnaireArticlesInitiaux(typeid(TXiSalles), CreerRef<TGestionnaire>(appels));
    const Ref<IResultat> resultat = Charger(*net, complet);
    ASSERT_NE(resultat, nullptr);  // the unknown datum is told, the others read
    EXPECT_EQ(BaseMemoire::Noms(*xi.Personnes), QStringList({"Anne", "Émile"}));
    EXPECT_EQ(appels, QStringList({"trouver"}));  // from a received stream: found, none created
}

TEST_F(NetBase, UnFluxAvecMoinsDeFluxQueDeFichiersEchoueSansFinDeLecture) {
    const QByteArray octets = BaseRemplie();
    TEcouteEvenements ecoute;
    TBaseXiEssai xi;
    Possede<TNetBaseMonoFichier> net(Creer<TNetBaseMonoFichier>(false, &xi, 0, FabriqueMemoire()));
    // A second file makes two files, while BaseRemplie's stream carries the streams of one file
    // only.
    net->AjouterFichier(QStringLiteral("Second"), Possede<TCustomNetDonnee>(new TNetDonneeEssai(QStringLiteral("Autre"))));
    ASSERT_EQ(net->NombreFichiers(), 2);
    net->Evenements().Event<TEvenementNetBase>().Add(Methode(&ecoute, &TEcouteEvenements::Recevoir));
    // The read throws instead of returning a chain, and the state checks below show it still
    // leaves the reading states.
    EXPECT_THROW(Charger(*net, octets), EExceptionLectureStream);
    EXPECT_FALSE(ContientEtat(net->GetEtat(), ENB_LectureFluxAgglomere));
    EXPECT_FALSE(ContientEtat(net->GetEtat(), ENB_LectureEnCours));
    EXPECT_FALSE(ecoute.Recus.contains(evt_FinLectureBase));
}

// Every cut and many mutations of a whole stream either raise a network
// exception or give a clean result chain; nothing else escapes, the base
// is left out of its reading states, and it reads a good stream afterwards.
TEST_F(NetBase, FluxTronquesEtAlteresDonnentDesErreursPropres) {
    const QByteArray octets = BaseRemplie({5, 6});
    QList<QByteArray> abimes;
    // Every prefix whose length is a multiple of 3, from the empty stream up to one short of the
    // whole; e.g. 100 bytes give lengths 0, 3, …, 99.
    for (qsizetype n = 0; n < octets.size(); n += 3) abimes << octets.left(n);
    // Each fifth byte replaced by each of three values; where the byte already had that value the
    // copy equals the good stream, reads to nullptr and counts in neither tally.
    for (qsizetype i = 0; i < octets.size(); i += 5) {
        for (char valeur : {char(0xFF), char(0x00), char(0x7F)}) {
            QByteArray altere = octets;
            altere[i] = valeur;
            abimes << altere;
        }
    }
    qint32 exceptions = 0;
    qint32 chaines = 0;
    for (const QByteArray& abime : std::as_const(abimes)) {
        BaseMemoire base;
        try {
            // A non-null result is a reported chain; nullptr, for an unchanged copy, counts
            // nowhere.
            if (Charger(*base.Net, abime)) ++chaines;
        } catch (const EExceptionNet&) {
            ++exceptions;
        }
        // Checked after every attempt, thrown or not: neither reading state may remain.
        EXPECT_EQ(base.Net->GetEtat() & (EtatNetBase(ENB_LectureFluxAgglomere) | EtatNetBase(ENB_LectureEnCours)), 0u);
    }
    // Both outcomes must occur at least once among all the damaged streams.
    EXPECT_GT(exceptions, 0);
    EXPECT_GT(chaines, 0);
    BaseMemoire base;
    // A fresh base reads the intact bytes without error; each altered copy was its own QByteArray,
    // so octets was never changed.
    EXPECT_EQ(Charger(*base.Net, octets), nullptr);
}

TEST_F(NetBase, UneDonneeIllisibleEstChaineeSousSonNomSansArreterLesAutres) {
    BaseMemoire source;
    source.Ajouter(*source.Xi.Personnes, QStringLiteral("Anne"));
    source.Ajouter(*source.Xi.Salles, QStringLiteral("B12"));
    source.Fichier().Ecrire();
    // The marker of Anne's article, in the first table.
    QByteArray contenu = source.Fichier().Contenu;
    // indexOf returns -1 when the bytes are absent, so ASSERT_GT also rules out a match at offset
    // 0.
    const qsizetype marqueur = contenu.indexOf(QByteArray::fromHex("4172546901000000"));
    ASSERT_GT(marqueur, 0);
    // Overwriting one byte of the marker makes only that article unreadable.
    contenu[marqueur] = 'X';
    // Stored back so EcrireFichiers streams the damaged parameters file.
    source.Fichier().Contenu = contenu;
    Possede<TBinaryFormatter> formatter = NouveauFormatter();
    source.Net->EcrireFichiers(*formatter);

    BaseMemoire lue;
    const Ref<IResultat> resultat = Charger(*lue.Net, Contenu(*formatter));
    ASSERT_NE(resultat, nullptr);
    EXPECT_EQ(resultat->GetMessage(), QStringLiteral("Erreur lecture base"));
    // The child message names the datum that failed; the root message only tells that the read
    // failed.
    EXPECT_TRUE(TexteResultat(resultat).contains(QStringLiteral("LireDonnee TXiPersonnes : Erreur chargement")));
    EXPECT_EQ(lue.Salles(), QStringList({"B12"}));  // read all the same
    // One unreadable datum does not stop the base from being loaded.
    EXPECT_TRUE(lue.Net->EstChargee());
}

}  // namespace
