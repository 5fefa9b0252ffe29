// The network base on disk, in one file or two: created, opened under its
// modes, written back, copied, renamed and deleted; what a lock, a version or
// a failed write leaves.

#include "NetBaseMemoireEssai.h"

#include "Donnees/NetBase/FournisseurFluxLectureFichiersVerrouilles.h"
#include "Donnees/NetFichiers/FichiersEssai.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace essai_netbase;

namespace {

TypeVersion V(quint8 majeure) { return TypeVersion::Creer({majeure, 0, 0, 0}, QString()); }

// A base of two tables and a datum in its parameters file; at version 1 it
// also keeps a datum in a second file, which later versions no longer have.
// With `sallesAPart`, its rooms are a file of their own.
class TNetBaseDisqueEssai : public TNetBaseMonoFichier {
    // BaseDisque gives each test its own instance of this class, on a path of its temporary
    // folder.
    ORVO_CLASSE(TNetBaseDisqueEssai, TNetBaseMonoFichier)

public:
    // The network files are made by FabriqueNetFichiers on chemin, so every file of the base takes
    // its path from that name.
    TNetBaseDisqueEssai(TBaseXiEssai& xi, const QString& chemin, const TypeVersion& version, bool sallesAPart)
        : TNetBaseMonoFichier(false, &xi, 0, TNetBase::FabriqueNetFichiers(CreerRef<TFormatsEssai>(), chemin)),
          FXi(xi), FVersion(version), FSallesAPart(sallesAPart) {}

    // Reports the version it was built with, so a BaseDisque of version 3 writes files that a
    // BaseDisque of version 2 meets as later.
    TypeVersion VersionCourante() override { return FVersion; }

protected:
    // Added in order: Personnes as a network table, Salles either as one too or as a file of its
    // own, Journal in the parameters file, and, below version 2, Ancien in a second file.
    void CreerNetDonnees() override {
        AjouterNetXi(Possede<TNetXiEssai>(::Creer<TNetXiEssai>(*this, *FXi.Personnes)));
        Possede<TNetXiEssai> salles(::Creer<TNetXiEssai>(*this, *FXi.Salles));
        // The table is released from its Possede and handed to AjouterFichier; the file takes the
        // base's name with the .sal extension, e.g. Base.sal for Base.essai.
        if (FSallesAPart)
            AjouterFichier(QStringLiteral("Salles.sal"), Possede<TCustomNetDonnee>(salles.release()));
        else
            AjouterNetXi(std::move(salles));
        // An empty name puts the datum in the parameters file.
        AjouterFichier(QString(), Possede<TCustomNetDonnee>(new TNetDonneeEssai(QStringLiteral("Journal"))));
        // Decided by VersionBase, not by VersionCourante; on disk this file becomes Base.old for a
        // base named Base.essai.
        if (VersionBase() < V(2))
            AjouterFichier(QStringLiteral("Ancien.old"),
                           Possede<TCustomNetDonnee>(new TNetDonneeEssai(QStringLiteral("Ancien"))));
    }

private:
    // A reference: the TBaseXiEssai must outlive this object; BaseDisque declares Xi before Net,
    // so it is built first and destroyed last.
    TBaseXiEssai& FXi;
    TypeVersion FVersion;
    bool FSallesAPart;
};

struct BaseDisque {
    // Net is built from Xi in the initializer list; that works only because Xi, declared first, is
    // already constructed.
    explicit BaseDisque(const QString& chemin, quint8 version = 2, bool sallesAPart = false)
        : Net(::Creer<TNetBaseDisqueEssai>(Xi, chemin, V(version), sallesAPart)) {
        Net->SetVersionBase(V(version), true);  // as its instantiator does
    }
    TBaseXiEssai Xi;
    Possede<TNetBaseDisqueEssai> Net;

    QStringList Personnes() { return BaseMemoire::Noms(*Xi.Personnes); }
    QStringList Salles() { return BaseMemoire::Noms(*Xi.Salles); }
    // Creates the article through the table's persistence with ident 0; a returned ident of 0 is
    // taken as a failure. Without a table, the article goes to Personnes.
    void Ajouter(const QString& nom, TXiClientServeur_* table = nullptr) {
        TypeFicheBase fiche{0, nom};
        // ASSERT inside a helper returns only from this helper, so the calling test goes on.
        ASSERT_NE((table ? table : Xi.Personnes)->GetPersistance()->Creer(&fiche), 0u);
    }
};

// Notes what the opening tells it.
class TGestionEnregistreuse : public TObjetInterfacable, public virtual IGestionResultatVerrouillageFichier {
    ORVO_CLASSE(TGestionEnregistreuse, TObjetInterfacable)

public:
    TGestionEnregistreuse() : TObjetInterfacable(true) {}
    QStringList Appels;
    // Writes "echec <mode> <name of the first failed file> suivant <next mode, or -1 when none>",
    // e.g. "echec 2 Base.essai suivant 1"; value(0) gives an empty name when the list is empty.
    void SurEchec(TNetBase&, TypeModeOuvertureFichier mode, const QStringList& echecs,
                  std::optional<TypeModeOuvertureFichier> suivant) override {
        Appels << QStringLiteral("echec %1 %2 suivant %3")
                      .arg(int(mode))
                      .arg(QFileInfo(echecs.value(0)).fileName())
                      .arg(suivant ? int(*suivant) : -1);
    }
    void SurSucces(TNetBase&, TypeModeOuvertureFichier mode) override {
        Appels << QStringLiteral("succes %1").arg(int(mode));
    }

protected:
    // Answers for IGestionResultatVerrouillageFichier first, and leaves every other interface to
    // the parent class.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IGestionResultatVerrouillageFichier>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

class NetBaseDisque : public ::testing::Test {
public:
    static void SetUpTestSuite() { essai_commandes::DeclarerCommandesEssai(); }

    // Built from FRacine, which a test may repoint at another folder, so the paths follow it.
    QString Chemin(const QString& nom = QStringLiteral("Base.essai")) const { return FRacine + u'/' + nom; }

    // A base created at `chemin` with the people given, then closed.
    void CreerBase(const QString& chemin, const QStringList& personnes, quint8 version = 2) {
        BaseDisque base(chemin, version);
        Ref<IResultat> resultat;
        try {
            // A network exception becomes a test failure showing every message of its result
            // chain.
            base.Net->Creer(chemin, {}, resultat);
        } catch (EExceptionNet& e) {
            FAIL() << Messages(e.GetResultat()).join(u'\n').toStdString();
        }
        ASSERT_EQ(resultat, nullptr) << Messages(resultat).join(u'\n').toStdString();
        for (const QString& nom : personnes) base.Ajouter(nom);
        base.Net->Enregistrer(0, 0, resultat);
        ASSERT_EQ(resultat, nullptr);
        // Closes with the values this file always passes; the base is then no longer loaded.
        base.Net->FermerAvecParametres(false, 0, 0);
    }

    // The people of the base at `chemin`, read by a base of that version.
    QStringList Lire(const QString& chemin, quint8 version = 2) {
        BaseDisque base(chemin, version);
        Ref<IResultat> resultat;
        // Read-only is the only mode tried, so the base opens even while another opener writes.
        base.Net->Ouvrir(chemin, {GOF_LectureSeule}, resultat);
        EXPECT_EQ(resultat, nullptr);
        return base.Personnes();
    }

    // Declared before FRacine, so the folder exists when FRacine takes its path.
    QTemporaryDir FDossier;
    QString FRacine = FDossier.path();
};

TEST_F(NetBaseDisque, CreeeOuverteModifieeEnregistreeCopieeEtSupprimee) {
    CreerBase(Chemin(), {QStringLiteral("Anne")});
    EXPECT_TRUE(QFile::exists(Chemin()));
    // The Ancien datum is created only below version 2, so a base of version 2 has no .old file.
    EXPECT_FALSE(QFile::exists(Chemin(QStringLiteral("Base.old"))));  // a file of version 1 only
    {
        BaseDisque base(Chemin());
        Ref<IResultat> resultat;
        base.Net->Ouvrir(Chemin(), {}, resultat);
        ASSERT_EQ(resultat, nullptr);
        EXPECT_TRUE(base.Net->EstChargee());
        // With no modes given, the base ended up read-write.
        EXPECT_EQ(base.Net->ModeOuverture(), GOF_LectureEcriture);
        EXPECT_EQ(base.Net->NomFichier(), Chemin());
        EXPECT_EQ(base.Personnes(), QStringList({"Anne"}));
        base.Ajouter(QStringLiteral("Émile"));
        base.Net->Enregistrer(0, 0, resultat);
        ASSERT_EQ(resultat, nullptr);

        // A file named as the base goes with the copy; another does not.
        QFile annexe(Chemin(QStringLiteral("Base.txt")));
        ASSERT_TRUE(annexe.open(QIODevice::WriteOnly));
        annexe.write("notes");
        annexe.close();
        QFile autre(Chemin(QStringLiteral("Base.log")));
        ASSERT_TRUE(autre.open(QIODevice::WriteOnly));
        autre.close();
        // With these options, files named as the base with the listed extension (txt) are copied
        // under the copy's name; Base.log is not.
        base.Net->EnregistrerUneCopieSous(Chemin(QStringLiteral("Copie.essai")), resultat, false,
                                          {true, {QStringLiteral("txt")}, false});
        EXPECT_EQ(resultat, nullptr);
        EXPECT_EQ(LireOctets(Chemin(QStringLiteral("Copie.txt"))), QByteArray("notes"));
        EXPECT_FALSE(QFile::exists(Chemin(QStringLiteral("Copie.log"))));
        EXPECT_EQ(base.Net->NomFichier(), Chemin());  // the base stays itself
        base.Net->FermerAvecParametres(false, 0, 0);
    }
    EXPECT_EQ(Lire(Chemin()), QStringList({"Anne", "Émile"}));
    EXPECT_EQ(Lire(Chemin(QStringLiteral("Copie.essai"))), QStringList({"Anne", "Émile"}));

    BaseDisque copie(Chemin(QStringLiteral("Copie.essai")));
    Ref<IResultat> resultat;
    copie.Net->Ouvrir(Chemin(QStringLiteral("Copie.essai")), {}, resultat);
    copie.Net->FermerAvecParametres(false, 0, 0);
    // The copy was closed first; deleting its files leaves the original base in place.
    EXPECT_TRUE(copie.Net->SupprimerFichiersDisque());
    EXPECT_FALSE(QFile::exists(Chemin(QStringLiteral("Copie.essai"))));
    EXPECT_TRUE(QFile::exists(Chemin()));
    // No temporary file remains from any write, copy or deletion.
    EXPECT_FALSE(Entrees(FRacine).join(u' ').contains(QStringLiteral(".tmp")));
}

// Only the parameters file carries the parameters: the other file has its
// data right after its headers.
TEST_F(NetBaseDisque, UneBaseDeDeuxFichiersEcriteEtRelue) {
    {
        BaseDisque base(Chemin(), 2, true);
        Ref<IResultat> resultat;
        base.Net->Creer(Chemin(), {}, resultat);
        ASSERT_EQ(resultat, nullptr) << Messages(resultat).join(u'\n').toStdString();
        base.Ajouter(QStringLiteral("Anne"));
        base.Ajouter(QStringLiteral("S1"), base.Xi.Salles);
        base.Ajouter(QStringLiteral("S2"), base.Xi.Salles);
        base.Net->Enregistrer(0, 0, resultat);
        ASSERT_EQ(resultat, nullptr) << Messages(resultat).join(u'\n').toStdString();
        base.Net->FermerAvecParametres(false, 0, 0);
    }
    const QByteArray salles = LireOctets(Chemin(QStringLiteral("Base.sal")));
    // Both headers come first in each file; what follows them is compared with the test's
    // literals, whose length is the 8 and 9 bytes read.
    const qsizetype entetes = TypeEnteteNetFichier::Taille + TypeEnteteNetBase::Taille;
    EXPECT_EQ(salles.mid(entetes, 8), QByteArray("\x04\0\0\0DATA", 8));
    EXPECT_EQ(LireOctets(Chemin()).mid(entetes, 9), QByteArray("\x05\0\0\0PARAM", 9));

    BaseDisque relue(Chemin(), 2, true);
    Ref<IResultat> resultat;
    relue.Net->Ouvrir(Chemin(), {GOF_LectureSeule}, resultat);
    EXPECT_EQ(resultat, nullptr) << Messages(resultat).join(u'\n').toStdString();
    EXPECT_EQ(relue.Personnes(), QStringList({"Anne"}));
    EXPECT_EQ(relue.Salles(), QStringList({"S1", "S2"}));
}

// What a file that cannot be opened for writing gives through the user
// base's handler, after the last mode.
TEST_F(NetBaseDisque, LesEchecsDOuvertureDonnentLeurMessageParLeGestionnaire) {
    struct Cas {
        const char* Nom;
        // Each case sets up its own obstacle in its own folder; autre can hold the file open for
        // the case's whole iteration.
        std::function<void(NetBaseDisque&, std::optional<TFichierReseau>&)> Preparer;
        bool Creer;
        QString Attendu;
    };
    const QList<Cas> cas = {
        {"lecture seule",
         [](NetBaseDisque& t, std::optional<TFichierReseau>&) {
             t.CreerBase(t.Chemin(), {});
             // Read rights only, so opening for writing fails.
             QFile::setPermissions(t.Chemin(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         },
         false, QStringLiteral("Le fichier Base.essai est en lecture seule.")},
        {"en cours d'utilisation",
         [](NetBaseDisque& t, std::optional<TFichierReseau>& autre) {
             t.CreerBase(t.Chemin(), {});
             // A second opener holds the file exclusively while the base tries to open it.
             autre.emplace(t.Chemin(), GOF_LectureEcritureExclusive, TypeOptionsOuverture{});
         },
         false, QStringLiteral("Le fichier Base.essai est en cours d'utilisation.")},
        {"dossier absent", [](NetBaseDisque&, std::optional<TFichierReseau>&) {}, true,
         QStringLiteral("Vous ne possédez pas les droits permettant d'écrire le fichier Base.essai")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        QTemporaryDir dossier;
        // Each case uses a fresh folder, so one case's files and locks cannot reach the next.
        FRacine = dossier.path();
        std::optional<TFichierReseau> autre;
        c.Preparer(*this, autre);
        const QString chemin = c.Creer ? Chemin(QStringLiteral("absent/Base.essai")) : Chemin();
        BaseDisque base(chemin);
        // The users' handler turns the last failure into an exception whose message is the
        // expected text.
        const Ref<TGestionnaireResultatVerrouillageFichierUTI> uti =
            CreerRef<TGestionnaireResultatVerrouillageFichierUTI>();
        Ref<IResultat> resultat;
        try {
            if (c.Creer)
                base.Net->Creer(chemin, {}, resultat, uti.get());
            else
                base.Net->Ouvrir(chemin, {}, resultat, uti.get());
            // Reaching this line means the opening did not throw.
            ADD_FAILURE() << "ouverte";
        } catch (const EExceptionVerrouillageFichier& e) {
            EXPECT_EQ(e.Message(), c.Attendu);
        }
        EXPECT_FALSE(base.Net->EstChargee());
    }
}

TEST_F(NetBaseDisque, LesModesSeSuiventJusquALaLectureSeuleEtLePremierEchecEstDit) {
    CreerBase(Chemin(), {QStringLiteral("Anne")});
    TFichierReseau lecteur(Chemin(), GOF_Aucun, {});  // lets readers in, no writer
    BaseDisque base(Chemin());
    const Ref<TGestionEnregistreuse> gestion = CreerRef<TGestionEnregistreuse>();
    Ref<IResultat> resultat;
    // Read-write fails against the reader's lock, the handler is told so with read-only as the
    // next mode, and read-only then succeeds.
    base.Net->Ouvrir(Chemin(), {GOF_LectureEcriture, GOF_LectureSeule}, resultat, gestion.get());
    EXPECT_EQ(resultat, nullptr);
    EXPECT_EQ(gestion->Appels, QStringList({"echec 2 Base.essai suivant 1", "succes 1"}));
    EXPECT_EQ(base.Net->ModeOuverture(), GOF_LectureSeule);
    EXPECT_EQ(base.Personnes(), QStringList({"Anne"}));
}

TEST_F(NetBaseDisque, UnFichierDUneVersionUlterieureEstRefuse) {
    CreerBase(Chemin(), {QStringLiteral("Anne")}, 3);
    // A base of version 2 opening a file of version 3.
    BaseDisque base(Chemin(), 2);
    Ref<IResultat> resultat;
    try {
        base.Net->Ouvrir(Chemin(), {}, resultat);
        ADD_FAILURE() << "ouverte";
    } catch (const EExceptionNet& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Lecture de base ultérieure impossible"));
    }
    // The refusal leaves no article loaded.
    EXPECT_TRUE(base.Personnes().isEmpty());
}

TEST_F(NetBaseDisque, UneCopieSurSaPropreBaseEstRefuseeSansRienChanger) {
    CreerBase(Chemin(), {QStringLiteral("Anne")});
    const QByteArray avant = LireOctets(Chemin());
    BaseDisque base(Chemin());
    Ref<IResultat> resultat;
    base.Net->Ouvrir(Chemin(), {}, resultat);
    ASSERT_EQ(resultat, nullptr);
    base.Ajouter(QStringLiteral("Émile"));
    // Four ways of naming the same file: exactly, in upper case, through "/./", and without
    // extension.
    for (const QString& nom : {Chemin(), Chemin().toUpper(), FRacine + QStringLiteral("/./Base.essai"),
                               FRacine + QStringLiteral("/Base")}) {
        SCOPED_TRACE(nom.toStdString());
        // Émile is added but unsaved; each refusal leaves the file's bytes as they were before.
        base.Net->EnregistrerUneCopieSous(nom, resultat, true, {});
        ASSERT_NE(resultat, nullptr);
        EXPECT_EQ(resultat->GetMessage(),
                  QStringLiteral("Appel EnregistrerUneCopieSous avec même fichier que la base source"));
        EXPECT_EQ(LireOctets(Chemin()), avant);
    }
    // A copy into a folder that does not exist is refused with its own message.
    base.Net->EnregistrerUneCopieSous(Chemin(QStringLiteral("absent/Copie.essai")), resultat, false, {});
    ASSERT_NE(resultat, nullptr);
    EXPECT_TRUE(resultat->GetMessage().contains(QStringLiteral("n'existe pas ou n'accepte pas l'écriture")));
}

// A base of version 1 opened by version 2: converted in memory, the old
// files kept until the converted base is written whole.
TEST_F(NetBaseDisque, UneConversionInterrompueLaisseLOriginalLisible) {
    CreerBase(Chemin(), {QStringLiteral("Anne"), QStringLiteral("Émile")}, 1);
    // Created at version 1, the base has its second, .old file.
    ASSERT_TRUE(QFile::exists(Chemin(QStringLiteral("Base.old"))));
    const QByteArray original = LireOctets(Chemin());
    {
        BaseDisque base(Chemin(), 2);
        Ref<IResultat> resultat;
        base.Net->Ouvrir(Chemin(), {}, resultat);
        ASSERT_EQ(resultat, nullptr);
        EXPECT_EQ(base.Personnes(), QStringList({"Anne", "Émile"}));
        {
            // While this limit lives, writes beyond 16 bytes fail; the block ends it right after
            // the failed write.
            TLimiteTailleFichiers limite(16);
            EXPECT_THROW(base.Net->Enregistrer(0, 0, resultat), EExceptionEcritureFichier);
        }
        // Closed without writing, after the failure.
        base.Net->FermerAvecParametres(false, 0, 0);
    }
    // The version 1 files are untouched and still read by a base of version 1.
    EXPECT_EQ(LireOctets(Chemin()), original);
    EXPECT_TRUE(QFile::exists(Chemin(QStringLiteral("Base.old"))));
    EXPECT_EQ(Lire(Chemin(), 1), QStringList({"Anne", "Émile"}));
    EXPECT_FALSE(Entrees(FRacine).join(u' ').contains(QStringLiteral(".tmp")));
}

TEST_F(NetBaseDisque, ApresUneConversionLaPremiereEcritureSupprimeLesAnciensFichiers) {
    CreerBase(Chemin(), {QStringLiteral("Anne")}, 1);
    BaseDisque base(Chemin(), 2);
    Ref<IResultat> resultat;
    base.Net->Ouvrir(Chemin(), {}, resultat);
    ASSERT_EQ(resultat, nullptr);
    // The old file stays after the opening and goes only with the first complete write.
    EXPECT_TRUE(QFile::exists(Chemin(QStringLiteral("Base.old"))));  // until the write
    base.Net->Enregistrer(0, 0, resultat);
    ASSERT_EQ(resultat, nullptr);
    EXPECT_FALSE(QFile::exists(Chemin(QStringLiteral("Base.old"))));
    base.Net->FermerAvecParametres(false, 0, 0);
    TNetFormatterClass classe = nullptr;
    quint8 indicateur = 0;
    TypeVersion version;
    // The file on disk now reports version 2.
    EXPECT_EQ(CreerRef<TFormatsEssai>()->LireVersionFichier(Chemin(), classe, indicateur, version), 1);
    EXPECT_EQ(version, V(2));
    EXPECT_EQ(Lire(Chemin()), QStringList({"Anne"}));
}

// A converted base that does not read back whole (here cut on its way to
// the disk, its headers whole) deletes none of the old files.
TEST_F(NetBaseDisque, UneConversionQuiNeSeRelitPasEntiereGardeLesAnciensFichiers) {
    CreerBase(Chemin(), {QStringLiteral("Anne"), QStringLiteral("Émile")}, 1);
    BaseDisque base(Chemin(), 2);
    Ref<IResultat> resultat;
    base.Net->Ouvrir(Chemin(), {}, resultat);
    ASSERT_EQ(resultat, nullptr);
    // Just past both headers, so the truncated files keep whole headers but lose their data.
    const qint64 entetes = TypeEnteteNetFichier::Taille + TypeEnteteNetBase::Taille + 10;
    // Called during the write, it cuts every temporary file of the base down to that size, so what
    // was written does not read back whole.
    TFichierReseau::SetPointEcriture([&] {
        for (const QString& nom : QDir(FRacine).entryList({QStringLiteral("Base.essai.*.tmp")}, QDir::Files)) {
            QFile fichier(FRacine + u'/' + nom);
            if (fichier.size() > entetes) fichier.resize(entetes);
        }
    });
    EXPECT_THROW(base.Net->Enregistrer(0, 0, resultat), EExceptionEcritureFichier);
    // Clears the hook, so later writes are not cut.
    TFichierReseau::SetPointEcriture({});
    // The converted base failed to read back whole, so its old file is kept.
    EXPECT_TRUE(QFile::exists(Chemin(QStringLiteral("Base.old"))));
    base.Net->FermerAvecParametres(false, 0, 0);
}

// The files a conversion leaves belong to the base that was converted: a
// base closed without writing, then used under another name, deletes none
// of them.
TEST_F(NetBaseDisque, LesAnciensFichiersDUneConversionNeSuiventPasUnAutreNom) {
    CreerBase(Chemin(QStringLiteral("A.essai")), {QStringLiteral("Anne")}, 1);
    BaseDisque base(Chemin(QStringLiteral("A.essai")), 2);
    Ref<IResultat> resultat;
    base.Net->Ouvrir(Chemin(QStringLiteral("A.essai")), {}, resultat);
    ASSERT_EQ(resultat, nullptr);
    // Closed without writing after the conversion, so A.old has not been deleted yet.
    base.Net->FermerAvecParametres(false, 0, 0);
    base.Net->Creer(Chemin(QStringLiteral("B.essai")), {}, resultat);
    ASSERT_EQ(resultat, nullptr);
    // Written under B.essai; the old files belong to A.essai and are not deleted by this write.
    base.Net->Enregistrer(0, 0, resultat);
    ASSERT_EQ(resultat, nullptr);
    base.Net->FermerAvecParametres(false, 0, 0);
    EXPECT_TRUE(QFile::exists(Chemin(QStringLiteral("A.old"))));
    EXPECT_EQ(Lire(Chemin(QStringLiteral("A.essai")), 1), QStringList({"Anne"}));
}

// A copy is not written over a base that another opener holds.
TEST_F(NetBaseDisque, UneCopieNEcrasePasUneBaseOuverteAilleurs) {
    CreerBase(Chemin(), {QStringLiteral("Anne")});
    CreerBase(Chemin(QStringLiteral("Cible.essai")), {QStringLiteral("Bob")});
    const QByteArray avant = LireOctets(Chemin(QStringLiteral("Cible.essai")));
    BaseDisque autre(Chemin(QStringLiteral("Cible.essai")));
    Ref<IResultat> resultat;
    // Another base holds Cible.essai open for writing.
    autre.Net->Ouvrir(Chemin(QStringLiteral("Cible.essai")), {GOF_LectureEcriture}, resultat);
    ASSERT_EQ(resultat, nullptr);
    BaseDisque base(Chemin());
    base.Net->Ouvrir(Chemin(), {GOF_LectureSeule}, resultat);
    ASSERT_EQ(resultat, nullptr);
    // Whether or not the target is deleted first, the copy is refused and the target keeps its
    // bytes.
    for (bool supprimerAvant : {false, true}) {
        base.Net->EnregistrerUneCopieSous(Chemin(QStringLiteral("Cible.essai")), resultat, supprimerAvant, {});
        ASSERT_NE(resultat, nullptr);
        EXPECT_TRUE(resultat->GetMessage().contains(QStringLiteral("en cours d'utilisation")))
            << resultat->GetMessage().toStdString();
        EXPECT_EQ(LireOctets(Chemin(QStringLiteral("Cible.essai"))), avant);
    }
    autre.Net->FermerAvecParametres(false, 0, 0);
    // Once the other base is closed, the same copy succeeds.
    base.Net->EnregistrerUneCopieSous(Chemin(QStringLiteral("Cible.essai")), resultat, false, {});
    EXPECT_EQ(resultat, nullptr);
    EXPECT_EQ(Lire(Chemin(QStringLiteral("Cible.essai"))), QStringList({"Anne"}));
}

// A creation that cannot write its base leaves no empty file behind.
TEST_F(NetBaseDisque, UneCreationQuiEchoueNeLaissePasDeFichier) {
    BaseDisque base(Chemin());
    Ref<IResultat> resultat;
    {
        TLimiteTailleFichiers limite(16);
        // Any network exception passes, as long as no file is left in the folder.
        EXPECT_THROW(base.Net->Creer(Chemin(), {}, resultat), EExceptionNet);
    }
    EXPECT_EQ(Entrees(FRacine), QStringList());
}

TEST_F(NetBaseDisque, UnFichierQuiNePeutEtrePretEmpecheLEcritureControlee) {
    CreerBase(Chemin(), {QStringLiteral("Anne")});
    BaseDisque base(Chemin());
    Ref<IResultat> resultat;
    base.Net->Ouvrir(Chemin(), {}, resultat);
    ASSERT_EQ(resultat, nullptr);
    // The base's file is deleted while the base is open.
    ASSERT_TRUE(QFile::remove(Chemin()));
    Possede<TBinaryFormatter> formatter = NouveauFormatter();
    base.Net->EcrireFichiers(*formatter, false);  // what is held open is written all the same
    EXPECT_GT(Contenu(*formatter).size(), 4);
    // A controlled write (true) refuses a file that cannot be made ready.
    EXPECT_THROW(base.Net->EcrireFichiers(*formatter, true), EExceptionEcritureFichier);
}

TEST_F(NetBaseDisque, UnFichierNonOuvertNeSeLitPasCommeVerrouille) {
    CreerBase(Chemin(), {});
    BaseDisque base(Chemin());
    // Only the name is set; the file is not opened, so no lock is held on it.
    base.Net->SetNomFichier(Chemin());
    const Ref<TFournisseurFluxLectureFichiersVerrouilles> fournisseur =
        CreerRef<TFournisseurFluxLectureFichiersVerrouilles>();
    Ref<IResultat> resultat;
    try {
        // This provider reads only files the base holds locked, so an unopened file makes the read
        // throw.
        base.Net->LireFichiers(fournisseur.get(), resultat);
        ADD_FAILURE() << "lue";
    } catch (const EExceptionLectureFichier& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Fichier %1 non verrouillé").arg(Chemin()));
    }
    // The failed read leaves the reading state.
    EXPECT_FALSE(ContientEtat(base.Net->GetEtat(), ENB_LectureEnCours));
}

// A file is known by the name it was added under, whatever path the base's
// name gives it, and by its path's name.
TEST_F(NetBaseDisque, UnFichierSeRetrouveParSonNomApresUnRenommage) {
    BaseDisque base(Chemin(), 2, true);
    Ref<IResultat> resultat;
    base.Net->Creer(Chemin(), {}, resultat);
    ASSERT_EQ(resultat, nullptr);
    INetFichier* salles = base.Net->FichierParNom(QStringLiteral("Salles.sal"));
    ASSERT_NE(salles, nullptr);
    // The path comes from the base's name and the added name's extension: Base.essai with
    // Salles.sal gives Base.sal.
    EXPECT_EQ(salles->GetChemin(), Chemin(QStringLiteral("Base.sal")));
    // Renaming the base moves the path of every file, here to Autre.sal.
    ASSERT_TRUE(base.Net->SetNomFichier(Chemin(QStringLiteral("Autre.essai"))));
    EXPECT_EQ(salles->GetChemin(), Chemin(QStringLiteral("Autre.sal")));

    const struct {
        const char* Nom;
        INetFichier* Attendu;
    } cas[] = {
        {"Salles.sal", salles},
        {"SALLES.SAL", salles},
        {"dossier/Salles.sal", salles},
        {"", &base.Net->FichierParametres()},
        {"Autre.sal", salles},
        {"Autre.essai", &base.Net->FichierParametres()},
        {"Base.sal", nullptr},
        {"Base.essai", nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(base.Net->FichierParNom(QString::fromUtf8(c.Nom)), c.Attendu);
    }

    // A datum added to that file joins it: no second file of the name.
    base.Net->AjouterFichier(QStringLiteral("Salles.sal"),
                             Possede<TCustomNetDonnee>(new TNetDonneeEssai(QStringLiteral("Plan"))));
    // Still two files: the parameters file and Salles.sal, which now holds two data.
    EXPECT_EQ(base.Net->NombreFichiers(), 2);
    EXPECT_EQ(salles->NombreDonnees(), 2);
}

TEST_F(NetBaseDisque, LeNomChangeRenommeLesFichiersEtNeSAnnonceQuAuChangement) {
    BaseDisque base(Chemin());
    QList<TypeEvenementNetBase> recus;
    struct TEcoute {
        QList<TypeEvenementNetBase>& Recus;
        void Recevoir(TNetBase*, TypeEvenementNetBase evenement) { Recus << evenement; }
    } ecoute{recus};
    base.Net->Evenements().Event<TEvenementNetBase>().Add(Methode(&ecoute, &TEcoute::Recevoir));
    EXPECT_TRUE(base.Net->SetNomFichier(Chemin(QStringLiteral("Autre.essai"))));
    // Setting the same name again still returns true but announces nothing, so only one
    // evt_NomBaseChange is received.
    EXPECT_TRUE(base.Net->SetNomFichier(Chemin(QStringLiteral("Autre.essai"))));
    EXPECT_EQ(recus, QList<TypeEvenementNetBase>({evt_NomBaseChange}));
    EXPECT_EQ(base.Net->FichierParametres().GetChemin(), Chemin(QStringLiteral("Autre.essai")));
    // The listener lives on the stack and is destroyed before the base, so it is removed before
    // the base could announce its destruction to it.
    base.Net->Evenements().Event<TEvenementNetBase>().Remove(Methode(&ecoute, &TEcoute::Recevoir));
}

TEST_F(NetBaseDisque, UnInitialiserQuiEchoueFermeLaBase) {
    BaseDisque base(Chemin());
    base.Ajouter(QStringLiteral("Anne"));
    Ref<IResultat> resultat;
    // Initialisation with a hook that does nothing loads an empty base in memory with a new
    // identifier; Anne, added before, is gone.
    base.Net->Initialiser([](TNetBase&) {}, true, resultat);
    EXPECT_TRUE(base.Net->EstChargee());
    EXPECT_FALSE(base.Net->GetIdentifiant().isEmpty());
    EXPECT_TRUE(base.Personnes().isEmpty());  // empty, in memory
    base.Ajouter(QStringLiteral("Émile"));
    // An exception thrown by the hook passes through Initialiser unchanged, and the base is closed
    // and its tables emptied.
    EXPECT_THROW(base.Net->Initialiser([](TNetBase&) { throw EArgumentException(QStringLiteral("crochet")); },
                                       true, resultat),
                 EArgumentException);
    EXPECT_FALSE(base.Net->EstChargee());
    EXPECT_TRUE(base.Personnes().isEmpty());
}

}  // namespace

namespace {

class TDecideurEssai : public TObjetInterfacable, public virtual IDecideurConversion {
    ORVO_CLASSE(TDecideurEssai, TObjetInterfacable)

public:
    TDecideurEssai() : TObjetInterfacable(true) {}
    QStringList Demandes;
    bool RelireApresEchecConversion(const QString& nomFichier, quint8, const TypeVersion& version) override {
        Demandes << QFileInfo(nomFichier).fileName() + u' ' + TypeVersion::ToString(version);
        return false;
    }

protected:
    // Answers for IDecideurConversion first, and leaves every other interface to the parent class.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IDecideurConversion>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

// A journal of version 1 cannot be replayed on a base converted to version 2.
TEST_F(NetBaseDisque, DesCommandesSurUneBaseAConvertirAbandonnentLaLecture) {
    CreerBase(Chemin(), {QStringLiteral("Anne")}, 1);
    {
        BaseDisque base(Chemin(), 1);
        Ref<IResultat> resultat;
        base.Net->Ouvrir(Chemin(), {}, resultat);
        ASSERT_EQ(resultat, nullptr);
        // A command appended to the journal of the version 1 base, after its data.
        essai_commandes::TCommandeEssaiValeur commande(base.Net->GetNetDonnee(QStringLiteral("Journal")), 5);
        base.Net->FichierParametres().EcrireCommandes({&commande}, resultat);
        ASSERT_EQ(resultat, nullptr);
        base.Net->FermerAvecParametres(false, 0, 0);
    }
    const QByteArray avant = LireOctets(Chemin());
    // Without a decider, nothing is asked; with one, it is asked once and answers false; in both
    // cases the read is abandoned.
    for (const bool avecDecideur : {false, true}) {
        SCOPED_TRACE(avecDecideur);
        BaseDisque base(Chemin(), 2);
        const Ref<TDecideurEssai> decideur = CreerRef<TDecideurEssai>();
        if (avecDecideur) base.Net->SetDecideurConversion(decideur);
        Ref<IResultat> resultat;
        try {
            base.Net->Ouvrir(Chemin(), {}, resultat);
            ADD_FAILURE() << "ouverte";
        } catch (const EExceptionAbandonLecture& e) {
            // The abandon carries the cause ErreurInconnue.
            EXPECT_EQ(e.Cause(), TypeCauseAbandonLecture::ErreurInconnue);
        }
        EXPECT_EQ(decideur->Demandes, avecDecideur ? QStringList({"Base.essai 1.0.0.0"}) : QStringList());
        EXPECT_FALSE(base.Net->EstChargee());
    }
    // The failed openings changed nothing: the same bytes, still read by a base of version 1.
    EXPECT_EQ(LireOctets(Chemin()), avant);
    EXPECT_EQ(Lire(Chemin(), 1), QStringList({"Anne"}));
}

}  // namespace

namespace {

// The users' own files live in the base's folder of users: written with the
// base when asked, copied with it, deleted with it.
TEST_F(NetBaseDisque, LesFichiersDesUtilisateursSuiventLaBase) {
    CreerBase(Chemin(), {QStringLiteral("Anne")});
    BaseDisque base(Chemin());
    Ref<IResultat> resultat;
    base.Net->Ouvrir(Chemin(), {}, resultat);
    ASSERT_EQ(resultat, nullptr);
    // Writes the base together with the file of user 1 and ident 42.
    base.Net->Enregistrer(1, 42, resultat, nullptr, 2);
    ASSERT_EQ(resultat, nullptr);
    // The name is built from the two numbers: 1 as "01" and 42 as "0000002A", its hexadecimal form
    // padded to eight digits.
    const QString fichierUtilisateur = Chemin(QStringLiteral("Base/UTILISATEURS/01_0000002A.util"));
    EXPECT_EQ(base.Net->NomFichierParametresUtilisateur(1, 42), fichierUtilisateur);
    EXPECT_TRUE(QFile::exists(fichierUtilisateur));

    // With these options, the users' folder comes along under the copy's name, as
    // Copie/UTILISATEURS.
    base.Net->EnregistrerUneCopieSous(Chemin(QStringLiteral("Copie.essai")), resultat, false, {true, {}, true});
    EXPECT_EQ(resultat, nullptr);
    EXPECT_TRUE(QFile::exists(Chemin(QStringLiteral("Copie/UTILISATEURS/01_0000002A.util"))));

    base.Net->FermerAvecParametres(false, 0, 0);
    // Deleting the base's files deletes its users' folder too, but not the copy.
    EXPECT_TRUE(base.Net->SupprimerFichiersDisque());
    EXPECT_FALSE(QFile::exists(Chemin()));
    EXPECT_FALSE(QFile::exists(fichierUtilisateur));
    EXPECT_TRUE(QFile::exists(Chemin(QStringLiteral("Copie.essai"))));
}

}  // namespace
