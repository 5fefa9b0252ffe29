// A file of a network base on disk: written, opened again and read; commands
// appended and replayed; writes killed part-way or refused by a datum; two
// exclusive openers; damaged files; a reading step that fails.

#include "Donnees/NetFichiers/FichiersEssai.h"
#include "Donnees/NetFichiers/FichiersUtilisateurs.h"

#include "Objets/Parametres/ExceptionNet.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Article = TNetDonneeEssai::Article;
using essai_commandes::TCommandeEssaiValeur;

// These are the contents EcrireBase writes and a reread must give back. "Bêta" has a non-ASCII
// letter, so its text goes through the file's string encoding.
const QList<Article> kProfils = {{10, QStringLiteral("Alpha")}, {11, QStringLiteral("Bêta")}};
const QList<Article> kSalles = {{1, QStringLiteral("S1")}, {2, QStringLiteral("S2")}, {3, QStringLiteral("S3")}};

class NetFichier : public ::testing::Test {
protected:
    // Registers the test command classes once for the whole suite, before any file containing
    // commands is written or read.
    static void SetUpTestSuite() { essai_commandes::DeclarerCommandesEssai(); }

    void SetUp() override {
        ASSERT_TRUE(FDossier.isValid());
        Chemin = FDossier.filePath(QStringLiteral("base.essai"));
    }

    // A base of two tables written to its file, which stays open.
    Possede<TFichierParametresEssai> EcrireBase(TBaseFichiersEssai& base) {
        // The tables go into the base first, because the TFichierParametresEssai constructor adds
        // the base's data to the file as it builds it.
        base.AjouterTable(QStringLiteral("Profils"), kProfils);
        base.AjouterTable(QStringLiteral("Salles"), kSalles);
        Possede<TFichierParametresEssai> fichier(Creer<TFichierParametresEssai>(base, Chemin));
        Ref<IResultat> resultat;
        // Creer makes the file and leaves it open read-write. Ecrire then stores both tables with
        // Parametre = 42, which a reread can tell apart from the default 7 and from ParametreLu's
        // 0.
        fichier->Creer(GOF_LectureEcriture, resultat);
        EXPECT_FALSE(resultat) << Messages(resultat).join(u'\n').toStdString();
        fichier->Parametre = 42;
        fichier->Ecrire(nullptr, nullptr, resultat);
        EXPECT_FALSE(resultat) << Messages(resultat).join(u'\n').toStdString();
        return fichier;
    }

    // Each value becomes a TCommandeEssaiValeur on donnee. The owners in commandes keep the
    // commands alive through EcrireCommandes and free them when the helper returns.
    void AjouterCommandes(TFichierParametresEssai& fichier, TNetDonneeEssai* donnee, const QList<qint32>& valeurs) {
        std::vector<Possede<TCommandeEssaiValeur>> commandes;
        QList<TCommandeModification*> liste;
        for (qint32 valeur : valeurs) {
            commandes.emplace_back(Creer<TCommandeEssaiValeur>(donnee, valeur));
            liste << commandes.back().get();
        }
        Ref<IResultat> resultat;
        fichier.EcrireCommandes(liste, resultat);
        EXPECT_FALSE(resultat);
    }

    // Relu collects what a reread gives: any error, the parameter read, each table's articles in
    // base order, the values commands applied on the first table, and the names of the data Lire
    // read.
    struct Relu {
        Ref<IResultat> Resultat;
        qint32 Parametre = 0;
        QList<QList<Article>> Tables;
        QList<qint32> Appliquees;  // on the first table
        QStringList Lues;
    };

    // A fresh base of the two tables, its file opened and read.
    Relu Relire(TypeModeOuvertureFichier mode = GOF_LectureSeule) {
        // The fresh base has empty tables with the same names, so anything found in them
        // afterwards came from the file.
        TBaseFichiersEssai base;
        base.AjouterTable(QStringLiteral("Profils"));
        base.AjouterTable(QStringLiteral("Salles"));
        Possede<TFichierParametresEssai> fichier(Creer<TFichierParametresEssai>(base, Chemin));
        Relu relu;
        // Opening must give no error. The same result is then passed to Lire, so Resultat ends up
        // holding reading errors only.
        fichier->Ouvrir(mode, false, relu.Resultat);
        EXPECT_FALSE(relu.Resultat);
        QList<TCustomNetDonnee*> lues;
        fichier->Lire(nullptr, nullptr, relu.Resultat, &lues);
        // Lire fills lues with the data it read, which yields the expected order Profils, Salles.
        for (TCustomNetDonnee* donnee : std::as_const(lues)) relu.Lues << donnee->Nom();
        relu.Parametre = fichier->ParametreLu;
        for (TNetDonneeEssai* donnee : std::as_const(base.Donnees)) relu.Tables << donnee->Articles;
        relu.Appliquees = base.Donnees[0]->Appliquees;
        return relu;
    }

    QTemporaryDir FDossier;
    QString Chemin;
};

TEST_F(NetFichier, EcritPuisReluAvecLesMemesContenus) {
    TBaseFichiersEssai base;
    Possede<TFichierParametresEssai> fichier = EcrireBase(base);
    fichier->Fermer();
    // After closing, the folder holds only base.essai, with no copy left over from the write.
    EXPECT_EQ(Entrees(FDossier.path()), QStringList{QStringLiteral("base.essai")});

    Relu relu = Relire();
    EXPECT_FALSE(relu.Resultat) << Messages(relu.Resultat).join(u'\n').toStdString();
    EXPECT_EQ(relu.Parametre, 42);
    EXPECT_EQ(relu.Tables, (QList<QList<Article>>{kProfils, kSalles}));
    EXPECT_EQ(relu.Lues, (QStringList{QStringLiteral("Profils"), QStringLiteral("Salles")}));

    // Written again from what was read: the same bytes.
    const QByteArray avant = LireOctets(Chemin);
    // The file is reopened read-write and written again with the tables and parameter it still
    // holds. It must give the same bytes, so one content always writes the same way.
    fichier->Ouvrir(GOF_LectureEcriture, false, relu.Resultat);
    Ref<IResultat> resultat;
    fichier->Ecrire(nullptr, nullptr, resultat);
    EXPECT_EQ(LireOctets(Chemin), avant);
}

TEST_F(NetFichier, CommandesAjouteesRejoueesDansLOrdre) {
    TBaseFichiersEssai base;
    Possede<TFichierParametresEssai> fichier = EcrireBase(base);
    // These are two separate appends, of two commands and then one. CommandesAjoutees reports them
    // as appended until Vider is called.
    AjouterCommandes(*fichier, base.Donnees[0], {3, 1});
    AjouterCommandes(*fichier, base.Donnees[0], {2});
    EXPECT_TRUE(fichier->CommandesAjoutees());
    fichier->Vider();
    EXPECT_FALSE(fichier->CommandesAjoutees());
    fichier->Fermer();

    const Relu relu = Relire();
    EXPECT_FALSE(relu.Resultat) << Messages(relu.Resultat).join(u'\n').toStdString();
    // The reread replays 3, 1, 2, following the order of both appends, and the table's articles
    // stay as first written.
    EXPECT_EQ(relu.Appliquees, (QList<qint32>{3, 1, 2}));
    EXPECT_EQ(relu.Tables[0], kProfils);
}

// A command that cannot be read is told; those before it stay replayed.
TEST_F(NetFichier, CommandeIllisibleChaineeEtJournalArreteLa) {
    TBaseFichiersEssai base;
    Possede<TFichierParametresEssai> fichier = EcrireBase(base);
    AjouterCommandes(*fichier, base.Donnees[0], {3, 1});
    fichier->Fermer();
    QByteArray octets = LireOctets(Chemin);
    // The second command's short class name made unknown.
    const qsizetype classe = octets.lastIndexOf(QByteArray("XN"));
    ASSERT_GT(classe, 0);
    octets[classe + 1] = 'Q';
    QFile ecrit(Chemin);
    ASSERT_TRUE(ecrit.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ecrit.write(octets);
    ecrit.close();

    const Relu relu = Relire();
    // The reread reports an error. The first command (value 3) was replayed and stays applied, but
    // the second is not.
    ASSERT_TRUE(relu.Resultat);
    EXPECT_EQ(relu.Appliquees, (QList<qint32>{3}));
    EXPECT_EQ(relu.Tables[0], kProfils);
}

// An append cut part-way leaves a last command that runs past the end: it is
// left out, the whole ones before it are replayed, and the next append
// starts where they end. Bytes that cannot begin a command still fail.
TEST_F(NetFichier, CommandeCoupeeEnFinEcarteeEtRecouverte) {
    TBaseFichiersEssai base;
    Possede<TFichierParametresEssai> fichier = EcrireBase(base);
    AjouterCommandes(*fichier, base.Donnees[0], {3, 1});
    // This size marks where the whole commands end. Each cut below lies strictly between it and
    // the full file, so only the third command is ever cut.
    const qint64 entieres = fichier->GetFichierReseau()->Flux().Size();
    AjouterCommandes(*fichier, base.Donnees[0], {2});
    fichier->Fermer();
    const QByteArray complet = LireOctets(Chemin);
    const auto ecrire = [&](const QByteArray& octets) {
        QFile ecrit(Chemin);
        ASSERT_TRUE(ecrit.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ecrit.write(octets);
    };

    // For every cut length, the prefix is read read-write with no error and commands 3 and 1
    // replayed. Appending 2 must then start where they end, covering the cut bytes.
    for (qint64 taille = entieres + 1; taille < complet.size(); ++taille) {
        SCOPED_TRACE(taille);
        ecrire(complet.left(taille));
        TBaseFichiersEssai relue;
        relue.AjouterTable(QStringLiteral("Profils"));
        relue.AjouterTable(QStringLiteral("Salles"));
        Possede<TFichierParametresEssai> lu(Creer<TFichierParametresEssai>(relue, Chemin));
        Ref<IResultat> resultat;
        lu->Ouvrir(GOF_LectureEcriture, false, resultat);
        ASSERT_FALSE(resultat);
        lu->Lire(nullptr, nullptr, resultat);
        EXPECT_FALSE(resultat) << Messages(resultat).join(u'\n').toStdString();
        EXPECT_EQ(relue.Donnees[0]->Appliquees, (QList<qint32>{3, 1}));
        AjouterCommandes(*lu, relue.Donnees[0], {2});
        lu->Fermer();
        // Getting back exactly the full bytes at every cut shows that the partial tail was
        // overwritten, not kept in front of the new command.
        EXPECT_EQ(LireOctets(Chemin), complet);
    }

    const QByteArray entier = complet.left(entieres);
    // Each of these tails is appended to the whole commands. Reading read-only must then raise
    // EExceptionNet instead of leaving them out as a cut command.
    for (const QByteArray& suite : {QByteArray("\x03\0\0\0CMX", 8), QByteArray("XYZ"),
                                    QByteArray("\x03\0\0\0CMD\xff\xff\xff\xff", 11)}) {
        SCOPED_TRACE(suite.toHex().toStdString());
        ecrire(entier + suite);
        TBaseFichiersEssai relue;
        relue.AjouterTable(QStringLiteral("Profils"));
        relue.AjouterTable(QStringLiteral("Salles"));
        Possede<TFichierParametresEssai> lu(Creer<TFichierParametresEssai>(relue, Chemin));
        Ref<IResultat> resultat;
        lu->Ouvrir(GOF_LectureSeule, false, resultat);
        EXPECT_THROW(lu->Lire(nullptr, nullptr, resultat), EExceptionNet);
    }
}

// Commands of an older version are not replayed on a base converted since.
TEST_F(NetFichier, CommandesSurBaseConvertie) {
    TBaseFichiersEssai base;
    Possede<TFichierParametresEssai> fichier = EcrireBase(base);
    AjouterCommandes(*fichier, base.Donnees[0], {1});
    fichier->Fermer();

    TBaseFichiersEssai convertie;
    // A base of version 1.3 rereads a file with one command. Lire raises
    // EExceptionLectureCommandesSurConversion, no command is applied, and the table data come back
    // as written.
    convertie.Version = TypeVersion::Creer({1, 3}, {});
    convertie.AjouterTable(QStringLiteral("Profils"));
    convertie.AjouterTable(QStringLiteral("Salles"));
    Possede<TFichierParametresEssai> relu(Creer<TFichierParametresEssai>(convertie, Chemin));
    Ref<IResultat> resultat;
    relu->Ouvrir(GOF_LectureSeule, false, resultat);
    EXPECT_THROW(relu->Lire(nullptr, nullptr, resultat), EExceptionLectureCommandesSurConversion);
    EXPECT_TRUE(convertie.Donnees[0]->Appliquees.isEmpty());
    EXPECT_EQ(convertie.Donnees[0]->Articles, kProfils);
}

TEST_F(NetFichier, CommandesSansFichierOuvertRefusees) {
    TBaseFichiersEssai base;
    Possede<TFichierParametresEssai> fichier = EcrireBase(base);
    fichier->Fermer();
    TCommandeEssaiValeur commande(base.Donnees[0], 1);
    Ref<IResultat> resultat;
    // After Fermer no physical file is open, so appending a command raises
    // EExceptionEcritureFichier.
    EXPECT_THROW(fichier->EcrireCommandes({&commande}, resultat), EExceptionEcritureFichier);
}

TEST_F(NetFichier, EcritureInterrompueLaisseLeFichierPrecedent) {
    TBaseFichiersEssai base;
    Possede<TFichierParametresEssai> fichier = EcrireBase(base);
    AjouterCommandes(*fichier, base.Donnees[0], {5});
    const QByteArray precedent = LireOctets(Chemin);

    // A rewrite that outgrows the room left.
    for (qint32 i = 0; i < 200; ++i) base.Donnees[1]->Articles.append({quint32(100 + i), QStringLiteral("Salle")});
    Ref<IResultat> resultat;
    {
        const TLimiteTailleFichiers limite(rlim_t(precedent.size() + 64));
        // The rewrite fails as on a full disk and raises EExceptionEcritureFichierPhysique. The
        // file keeps its previous bytes, and no other file is left in the folder.
        EXPECT_THROW(fichier->Ecrire(nullptr, nullptr, resultat), EExceptionEcritureFichierPhysique);
    }
    EXPECT_EQ(LireOctets(Chemin), precedent);
    EXPECT_EQ(Entrees(FDossier.path()), QStringList{QStringLiteral("base.essai")});

    // An append that fails part-way leaves the commands appended before.
    {
        // Only 40 bytes of room are left for the three commands. The file afterwards equals its
        // previous bytes, so whatever part had been written is cut away again.
        const TLimiteTailleFichiers limite(rlim_t(precedent.size() + 40));
        TCommandeEssaiValeur a(base.Donnees[0], 6);
        TCommandeEssaiValeur b(base.Donnees[0], 7);
        TCommandeEssaiValeur c(base.Donnees[0], 8);
        EXPECT_THROW(fichier->EcrireCommandes({&a, &b, &c}, resultat), EExceptionEcritureFichier);
    }
    EXPECT_EQ(LireOctets(Chemin), precedent);
    fichier->Fermer();

    // The reread shows the state before both failures: the tables as first written and only
    // command 5 replayed. The 200 articles added in memory never reached the file.
    const Relu relu = Relire();
    EXPECT_FALSE(relu.Resultat) << Messages(relu.Resultat).join(u'\n').toStdString();
    EXPECT_EQ(relu.Tables, (QList<QList<Article>>{kProfils, kSalles}));
    EXPECT_EQ(relu.Appliquees, QList<qint32>{5});
}

TEST_F(NetFichier, DonneeEnEchecDEcritureLaisseLeFichierPrecedent) {
    TBaseFichiersEssai base;
    Possede<TFichierParametresEssai> fichier = EcrireBase(base);
    AjouterCommandes(*fichier, base.Donnees[0], {5});
    const QByteArray precedent = LireOctets(Chemin);

    // EchecEntete makes Profils fail while writing. Ecrire does not raise: it reports through
    // resultat, with the file's message first and the datum's somewhere in the chain.
    base.Donnees[0]->EchecEntete = true;
    base.Donnees[1]->Articles.append({4, QStringLiteral("S4")});
    Ref<IResultat> resultat;
    fichier->Ecrire(nullptr, nullptr, resultat);
    const QStringList messages = Messages(resultat);
    EXPECT_EQ(messages.value(0), QStringLiteral("TNetFichier.Ecrire : Erreur sur écriture %1").arg(Chemin));
    EXPECT_TRUE(messages.contains(QStringLiteral("TNetFichier.Ecrire : Erreur sur écriture Profils")))
        << messages.join(u'\n').toStdString();
    // The file keeps its previous bytes even though Salles gained S4, so one failing datum drops
    // the whole rewrite.
    EXPECT_EQ(LireOctets(Chemin), precedent);
    fichier->Fermer();

    const Relu relu = Relire();
    EXPECT_FALSE(relu.Resultat) << Messages(relu.Resultat).join(u'\n').toStdString();
    EXPECT_EQ(relu.Tables, (QList<QList<Article>>{kProfils, kSalles}));
    EXPECT_EQ(relu.Appliquees, QList<qint32>{5});
}

TEST_F(NetFichier, DeuxOuverturesExclusives) {
    TBaseFichiersEssai base;
    Possede<TFichierParametresEssai> premier = EcrireBase(base);
    premier->Fermer();
    Ref<IResultat> resultat;
    // premier reopens exclusive read-write. A second file object on the same path, belonging to
    // another base, must then be refused.
    premier->Ouvrir(GOF_LectureEcritureExclusive, false, resultat);
    ASSERT_FALSE(resultat);

    TBaseFichiersEssai autreBase;
    Possede<TFichierParametresEssai> second(Creer<TFichierParametresEssai>(autreBase, Chemin));
    second->Ouvrir(GOF_LectureEcritureExclusive, false, resultat);
    // The refusal arrives as a two-message result, the opening failure then the in-use message,
    // and no physical file is kept.
    EXPECT_EQ(Messages(resultat), (QStringList{QStringLiteral("Impossible d'ouvrir le fichier %1").arg(Chemin),
                                                QStringLiteral("Le fichier %1 est en cours d'utilisation.").arg(Chemin)}));
    EXPECT_FALSE(second->GetFichierReseau());

    qint32 pauses = 0;
    TypeAttenteOuverture attente;
    attente.Essais = 10;
    // The second pause closes the first holder, so the attempt after it succeeds with two pauses,
    // and second ends up holding the file.
    attente.Patienter = [&](qint32) {
        if (++pauses == 2) premier->Fermer();
    };
    second->SetAttente(attente);
    second->Ouvrir(GOF_LectureEcritureExclusive, true, resultat);
    EXPECT_FALSE(resultat);
    EXPECT_EQ(pauses, 2);
    EXPECT_TRUE(second->GetFichierReseau());
}

TEST_F(NetFichier, OuvrirUnFichierAbsent) {
    TBaseFichiersEssai base;
    Possede<TFichierParametresEssai> fichier(Creer<TFichierParametresEssai>(base, Chemin));
    Ref<IResultat> resultat;
    fichier->Ouvrir(GOF_LectureSeule, false, resultat);
    // A missing file opened read-only gives a single message and no physical file. Supprimer still
    // returns true for the absent file.
    EXPECT_EQ(Messages(resultat), QStringList{QStringLiteral("Le fichier %1 n'existe pas").arg(Chemin)});
    EXPECT_FALSE(fichier->GetFichierReseau());
    EXPECT_TRUE(fichier->Supprimer());
}

TEST_F(NetFichier, DonneeEnErreurNommeeLesAutresLues) {
    TBaseFichiersEssai base;
    EcrireBase(base)->Fermer();

    TBaseFichiersEssai relue;
    // Profils now fails while reading. The error names the file first and the datum further down,
    // and Salles is still read in full.
    relue.AjouterTable(QStringLiteral("Profils"))->EchecEntete = true;
    relue.AjouterTable(QStringLiteral("Salles"));
    Possede<TFichierParametresEssai> fichier(Creer<TFichierParametresEssai>(relue, Chemin));
    Ref<IResultat> resultat;
    fichier->Ouvrir(GOF_LectureSeule, false, resultat);
    fichier->Lire(nullptr, nullptr, resultat);
    const QStringList messages = Messages(resultat);
    EXPECT_EQ(messages.value(0), QStringLiteral("TNetFichier.Lire : Erreur de lecture %1").arg(Chemin));
    EXPECT_TRUE(messages.contains(QStringLiteral("Erreur de lecture donnees Profils"))) << messages.join(u'\n').toStdString();
    EXPECT_EQ(relue.Donnees[1]->Articles, kSalles);
}

TEST_F(NetFichier, FichierTronqueOuAltereErreurPropre) {
    TBaseFichiersEssai base;
    Possede<TFichierParametresEssai> ecrit = EcrireBase(base);
    AjouterCommandes(*ecrit, base.Donnees[0], {4});
    ecrit->Fermer();
    const QByteArray octets = LireOctets(Chemin);

    QList<QByteArray> abimes;
    // The damaged copies are every prefix in steps of 7 bytes, starting from empty, plus copies
    // with every fifth byte changed by XOR. Each must either read or raise an EExceptionNet
    // carrying a message, and any other exception fails the test.
    for (qsizetype taille = 0; taille < octets.size(); taille += 7) abimes << octets.left(taille);
    for (qsizetype i = 0; i < octets.size(); i += 5) {
        QByteArray altere = octets;
        altere[i] = char(altere[i] ^ 0xA5);
        abimes << altere;
    }
    for (const QByteArray& abime : std::as_const(abimes)) {
        QFile fichier(Chemin);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fichier.write(abime);
        fichier.close();
        TBaseFichiersEssai relue;
        relue.AjouterTable(QStringLiteral("Profils"));
        relue.AjouterTable(QStringLiteral("Salles"));
        Possede<TFichierParametresEssai> lu(Creer<TFichierParametresEssai>(relue, Chemin));
        Ref<IResultat> resultat;
        lu->Ouvrir(GOF_LectureSeule, false, resultat);
        try {
            lu->Lire(nullptr, nullptr, resultat);
        } catch (const EExceptionNet& e) {
            EXPECT_FALSE(e.Message().isEmpty());
        }
    }
}

// The reading step at which the formatter below raises.
enum class TEtapeLecture { Entete, Donnees, Commandes };

// Describes the step that raises and what it raises. An empty Lever raises nothing.
struct TPanneLecture {
    TEtapeLecture Etape = TEtapeLecture::Entete;
    std::function<void()> Lever;
};

// The test format, raising what the current failure gives at its step.
class TFormatterEnPanne : public TNetDatabaseFormatter {
public:
    using TNetDatabaseFormatter::TNetDatabaseFormatter;
    // Kept static so every formatter instance sees the failure the test sets. The test resets it
    // once it is done.
    static inline TPanneLecture Panne;

    void LireEnteteFichier(Ref<IResultat>& resultat) override {
        Lever(TEtapeLecture::Entete);
        TNetDatabaseFormatter::LireEnteteFichier(resultat);
    }
    bool DonneeSuivante() override {
        Lever(TEtapeLecture::Donnees);
        return TNetDatabaseFormatter::DonneeSuivante();
    }
    bool CommandeSuivante() override {
        Lever(TEtapeLecture::Commandes);
        return TNetDatabaseFormatter::CommandeSuivante();
    }

private:
    // Raises only at the chosen step, before the base formatter reads that step.
    static void Lever(TEtapeLecture etape) {
        if (Panne.Etape == etape && Panne.Lever) Panne.Lever();
    }
};

class TClasseFormatEnPanne : public TClasseNetFormatterDe<TFormatterEnPanne, TClasseNetDatabaseFormatter> {
public:
    // Uses the same format version as FormatEssai, the format EcrireBase wrote the file with.
    quint8 VersionFormat() const override { return FormatEssai().VersionFormat(); }
};

class TFormatsEnPanne : public TListeNetFormatterClass {
protected:
    void DeclarerClasses(TNetFormatterClass& classeEcriture, QList<TNetFormatterClass>& classesLecture) override {
        // A single static instance serves as both the writing class and the only reading class.
        static const TClasseFormatEnPanne classe;
        classeEcriture = &classe;
        classesLecture << &classe;
    }
};

// What raises in a step reaches the reader as the file's read error, its
// chain under the step's title and the file's; a cancel, a missing file and
// an unknown format keep their kind.
TEST_F(NetFichier, EchecDUneEtapeDeLectureChaineSousLeFichier) {
    TBaseFichiersEssai base;
    EcrireBase(base)->Fermer();
    // titre heads every read error of the file, titreCommandes the errors of the commands step,
    // and donnees those of the data step.
    const QString titre = QStringLiteral("TNetFichier.Lire : Erreur de lecture %1").arg(Chemin);
    const QString titreCommandes = QStringLiteral("%1 : Erreur de lecture").arg(Chemin);
    const QString donnees = QStringLiteral("Erreur de lecture donnees");
    const auto texte = [](const char* message) { return CreerRef<TErreur>(QString::fromUtf8(message)); };
    struct Cas {
        const char* Nom;
        TEtapeLecture Etape;
        std::function<void()> Lever;
        const char* Classe;
        QStringList Messages;
    };
    // Each case gives where to raise, what to raise, and the exception class and message chain
    // Lire must end with. A cancel or a missing file keeps only its own message, while an unknown
    // format keeps its class but sits under titre.
    const Cas cas[] = {
        {"a failure in the header", TEtapeLecture::Entete, [] { throw Exception(QStringLiteral("disque")); },
         "EExceptionLectureFichier", {titre, QStringLiteral("disque")}},
        {"a failure among the data", TEtapeLecture::Donnees, [] { throw Exception(QStringLiteral("disque")); },
         "EExceptionLectureFichier", {titre, donnees, QStringLiteral("disque")}},
        {"a network error among the commands", TEtapeLecture::Commandes,
         [&] { throw EExceptionLectureStream(texte("flux")); }, "EExceptionLectureFichier",
         {titre, titreCommandes, QStringLiteral("flux")}},
        {"a cancel among the data", TEtapeLecture::Donnees, [&] { throw EExceptionAbandonLecture(texte("abandon")); },
         "EExceptionAbandonLecture", {QStringLiteral("abandon")}},
        {"a cancel among the commands", TEtapeLecture::Commandes,
         [&] { throw EExceptionAbandonLecture(texte("abandon")); }, "EExceptionAbandonLecture",
         {QStringLiteral("abandon")}},
        {"a missing file", TEtapeLecture::Entete, [&] { throw EExceptionFichierManquant(texte("manquant")); },
         "EExceptionFichierManquant", {QStringLiteral("manquant")}},
        {"an unknown format", TEtapeLecture::Entete, [&] { throw EExceptionFormatFichierInconnu(texte("format")); },
         "EExceptionFormatFichierInconnu", {titre, QStringLiteral("format")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Panne is set before the file is read, so the formatter used by Lire raises at c.Etape.
        TFormatterEnPanne::Panne = {c.Etape, c.Lever};
        TBaseFichiersEssai relue;
        relue.AjouterTable(QStringLiteral("Profils"));
        relue.AjouterTable(QStringLiteral("Salles"));
        Possede<TFichierParametresEssai> fichier(Creer<TFichierParametresEssai>(relue, Chemin));
        // The failing format list replaces the test one after construction and before opening.
        fichier->SetListeFormatters(CreerRef<TFormatsEnPanne>());
        Ref<IResultat> resultat;
        fichier->Ouvrir(GOF_LectureSeule, false, resultat);
        try {
            fichier->Lire(nullptr, nullptr, resultat);
            // Every case must raise, so returning normally counts as a failure.
            ADD_FAILURE() << "nothing raised";
        } catch (EExceptionNet& e) {
            EXPECT_EQ(e.ClassName(), QString::fromUtf8(c.Classe));
            EXPECT_EQ(Messages(e.GetResultat()), c.Messages);
        }
    }
    // Cleared so the reads of later tests raise nothing.
    TFormatterEnPanne::Panne = {};
}

TEST_F(NetFichier, VersionsNonLisibles) {
    TBaseFichiersEssai base;
    TNetDonneeEssai* donnee = base.AjouterTable(QStringLiteral("Profils"));
    // With VersionLue 0.9 the only datum does not exist, so the file is not readable, and Lire
    // reports this with the file's path instead of reading.
    base.VersionLue = TypeVersion::Creer({0, 9}, {});
    // A file of data only, none of which exists in the base's version.
    Possede<TNetFichier> fichier(Creer<TNetFichier>(base, QStringLiteral(".donnees")));
    fichier->AjouterDonnee(donnee);
    EXPECT_FALSE(fichier->Lisible());
    Ref<IResultat> resultat;
    fichier->SetChemin(Chemin, false, resultat);
    fichier->Lire(nullptr, nullptr, resultat);
    EXPECT_EQ(Messages(resultat), QStringList{QStringLiteral("Le fichier %1 n'est pas à lire dans la version 0.9")
                                                  .arg(FDossier.filePath(QStringLiteral("base.donnees")))});
    base.VersionLue = TypeVersion::Creer({1, 0, 0, 5}, {});
    EXPECT_TRUE(fichier->Lisible());
}

TEST_F(NetFichier, DonneesSuiviesEtEnvoiPartiel) {
    TBaseFichiersEssai base;
    auto* profils = new TNetDonneeEssai(QStringLiteral("Profils"));
    auto* salles = new TNetDonneeEssai(QStringLiteral("Salles"));
    Possede<TNetFichier> fichier(Creer<TNetFichier>(base, QStringLiteral(".donnees")));
    fichier->AjouterDonnee(profils);
    fichier->AjouterDonnee(salles);
    // Adding Profils a second time keeps a single entry, which gives two data.
    fichier->AjouterDonnee(profils);
    EXPECT_EQ(fichier->NombreDonnees(), 2);

    // SetEnvoiPartiel passes the flag on to each datum of the file.
    fichier->SetEnvoiPartiel(true);
    EXPECT_TRUE(profils->GetEnvoiPartiel());
    EXPECT_TRUE(salles->GetEnvoiPartiel());

    // Freeing a datum removes it from the file. The later indexes shift down, and an index past
    // the end gives nullptr.
    profils->Free();
    EXPECT_EQ(fichier->NombreDonnees(), 1);
    EXPECT_EQ(fichier->Donnee(0), salles);
    EXPECT_EQ(fichier->Donnee(1), nullptr);

    INetFichier* interface = fichier.get();
    // Destroying the file tells its base through OublierFichier, passing the file's interface
    // pointer, which the test base keeps in Oublies.
    fichier.reset();
    EXPECT_EQ(base.Oublies, QList<INetFichier*>{interface});
    // salles is freed after the file is gone.
    salles->Free();
}

TEST_F(NetFichier, CheminEtExtension) {
    TBaseFichiersEssai base;
    Possede<TNetFichier> fichier(Creer<TNetFichier>(base, QStringLiteral(".profils")));
    Ref<IResultat> resultat;
    // With false the path takes the file's extension, so /d/Base.dat becomes /d/Base.profils. With
    // true the path keeps .dat as given. An empty path changes nothing, and SetExtension swaps the
    // extension of the current path.
    fichier->SetChemin(QStringLiteral("/d/Base.dat"), false, resultat);
    EXPECT_EQ(fichier->GetChemin(), QStringLiteral("/d/Base.profils"));
    fichier->SetChemin(QStringLiteral("/d/Autre.dat"), true, resultat);
    EXPECT_EQ(fichier->GetChemin(), QStringLiteral("/d/Autre.dat"));
    EXPECT_EQ(fichier->GetExtension(), QStringLiteral(".dat"));
    fichier->SetChemin(QString(), true, resultat);
    EXPECT_EQ(fichier->GetChemin(), QStringLiteral("/d/Autre.dat"));
    fichier->SetExtension(QStringLiteral(".imp"));
    EXPECT_EQ(fichier->GetChemin(), QStringLiteral("/d/Autre.imp"));
}

TEST_F(NetFichier, CopiesEtFluxDimensionne) {
    TBaseFichiersEssai base;
    Possede<TFichierParametresEssai> fichier = EcrireBase(base);
    const QByteArray octets = LireOctets(Chemin);
    Ref<IResultat> resultat;
    // With true, a name given without an extension gets the file's extension (copie0 becomes
    // copie0.essai). With false, copie1.essai is used as given. Both copies equal the file's
    // bytes.
    fichier->Copier(FDossier.filePath(QStringLiteral("copie0")), 0, resultat, true);
    EXPECT_FALSE(resultat);
    EXPECT_EQ(LireOctets(FDossier.filePath(QStringLiteral("copie0.essai"))), octets);
    fichier->Copier(FDossier.filePath(QStringLiteral("copie1.essai")), 1, resultat, false);
    EXPECT_FALSE(resultat);
    EXPECT_EQ(LireOctets(FDossier.filePath(QStringLiteral("copie1.essai"))), octets);
    fichier->Fermer();
    // After Fermer, Copier fails and reports a single message naming the source and the target.
    fichier->Copier(FDossier.filePath(QStringLiteral("copie2")), 0, resultat, false);
    EXPECT_EQ(Messages(resultat), QStringList{QStringLiteral("Impossible de copier le fichier %1 en %2")
                                                  .arg(Chemin, FDossier.filePath(QStringLiteral("copie2")))});

    // Closed, it is opened for the copy and closed again.
    Possede<TBinaryFormatter> destination(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception));
    // The formatter receives a 32-bit length followed by the file's bytes, and the file is closed
    // again afterwards. Taille counts both parts, so it is the size plus 4.
    fichier->EcrireDansFormatter(*destination);
    EXPECT_FALSE(fichier->GetFichierReseau());
    EXPECT_EQ(static_cast<TMemoryStream*>(destination->GetStream())->Bytes(), Entier32(qint32(octets.size())) + octets);
    EXPECT_EQ(fichier->Taille(), octets.size() + 4);
}

TEST(FichiersUtilisateurs, Noms) {
    // The data folder is the path without its extension, and user files go in its UTILISATEURS
    // folder. Their names are two then eight hex digits: 1 and 42 give 01_0000002A, and 255 and
    // 0xDEADBEEF give FF_DEADBEEF.
    EXPECT_EQ(FichiersUtilisateurs::DossierDonnees(QStringLiteral("/bases/Ecole.profils")),
              QStringLiteral("/bases/Ecole"));
    EXPECT_EQ(FichiersUtilisateurs::Masque(QStringLiteral("/bases/Ecole.profils")),
              QStringLiteral("/bases/Ecole/UTILISATEURS/*.*"));
    EXPECT_EQ(FichiersUtilisateurs::FichierUtilisateur(QStringLiteral("/bases/Ecole.profils"), 1, 42),
              QStringLiteral("/bases/Ecole/UTILISATEURS/01_0000002A.util"));
    EXPECT_EQ(FichiersUtilisateurs::FichierImport(QStringLiteral("/bases/Ecole.profils"), 255, 0xDEADBEEF),
              QStringLiteral("/bases/Ecole/UTILISATEURS/FF_DEADBEEF.imp"));
}

}  // namespace
