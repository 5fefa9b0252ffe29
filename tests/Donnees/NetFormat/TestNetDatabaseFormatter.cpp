// The network-database stream: golden vectors built by hand from its layout,
// its edge cases, and damaged streams.

#include "Donnees/NetFormat/ParcoursNetFichier.h"
#include "Donnees/NetFormat/NetBaseEssai.h"

#include "Donnees/Ordres/ComportementsCS.h"
#include "Objets/Parametres/ExceptionNet.h"
#include "Objets/Serialisation/ContexteSerialisation.h"

#include <QFile>
#include <gtest/gtest.h>

#include <limits>

namespace {

using Article = TNetDonneeEssai::Article;
using essai_commandes::TCommandeEssaiValeur;

// The test commands are declared once for the suite, before any test writes or reads a CMD
// section.
class NetDatabaseFormatter : public ::testing::Test {
protected:
    static void SetUpTestSuite() { essai_commandes::DeclarerCommandesEssai(); }
};

// ---- the layout, by hand

QByteArray AnsiCourte(const QByteArray& texte, int capacite) {
    // One length byte, the text, then zeros up to the capacity, always 1 + capacite bytes: "Essai"
    // at 255 gives 1 + 5 + 250 = 256. The text must be no longer than the capacity, and no longer
    // than 255 for its length to fit the byte.
    return QByteArray(1, char(texte.size())) + texte + QByteArray(capacite - texte.size(), 0);
}

// Two zero signature bytes, the version and sub-version bytes, the application name "Essai" in 256
// bytes, then four 32-bit integers: 2 + 1 + 1 + 256 + 16 = 276 bytes. The read tests expect this
// name back as the version's application name.
QByteArray EnteteFichier(quint8 version = 1, quint8 sousVersion = 1) {
    return QByteArray::fromHex("0000") + QByteArray(1, char(version)) + QByteArray(1, char(sousVersion)) +
           AnsiCourte("Essai", 255) + Entier32(1) + Entier32(2) + Entier32(3) + Entier32(4);
}

// The datum count, the identifier as a short string of capacity 38 (39 bytes), then one zero byte:
// 4 + 39 + 1 = 44 bytes.
QByteArray EnteteBase(qint32 nombre, const QByteArray& identifiant = "{BASE-ESSAI}") {
    return Entier32(nombre) + AnsiCourte(identifiant, 38) + QByteArray(1, 0);
}

// The content is a single integer, which a read of the parameters file reports as ParametreLu = 7.
const QByteArray kParametres = Section(TexteBinaire("PARAM"), Entier32(7));

// Two articles, each a marker, an identifier and a text. These are the bytes a TNetDonneeEssai
// holding kProfilsFormatter writes.
QByteArray ContenuProfils() {
    return Entier32(2) + Cardinal32(TNetDonneeEssai::kMarqueur) + Cardinal32(10) + TexteBinaire("Alpha") +
           Cardinal32(TNetDonneeEssai::kMarqueur) + Cardinal32(11) + TexteBinaire("B\xc3\xaata");
}

// The datum section's heading is the kind, the datum's name and its class name. The tests on
// command sections show Section adding the content's 32-bit size after the heading, then the
// content.
QByteArray SectionDonnee(const QByteArray& nom, const QByteArray& contenu) {
    return Section(TexteBinaire("DATA") + TexteBinaire(nom) + TexteBinaire("TNetDonneeEssai"), contenu);
}

// A command of value `valeur` on the datum `nom`: its short name, the
// datum's name, its value.
QByteArray SectionCommande(qint32 valeur, const QByteArray& nom = "Profils") {
    return Section(TexteBinaire("CMD"), TexteBinaire("XN") + TexteBinaire(nom) + Entier32(valeur));
}

const QList<Article> kProfilsFormatter = {{10, QStringLiteral("Alpha")}, {11, QStringLiteral("Bêta")}};

// ---- writing and reading through the format

// The commands, of the values given, are on the base's first datum.
QByteArray EcrireBase(TBaseEssai& base, const QList<qint32>& commandes = {}, bool parametres = true) {
    Possede<TFichierEssai> fichier(Creer<TFichierEssai>(base));
    // With AvecParametres false, the header is followed by no PARAM section, as in the
    // "SansParametres" vector.
    fichier->AvecParametres = parametres;
    {
        Possede<TNetFormatter> formatter = FormatEssai().CreerSurFichier(*fichier);
        Ref<IResultat> resultat;
        formatter->EcrireEnteteFichier(resultat);
        for (TNetDonneeEssai* donnee : std::as_const(base.Donnees)) formatter->EcrireNetDonnee(donnee, resultat);
        for (qint32 valeur : commandes) {
            // Commands are always built on the first datum, so a non-empty command list needs a
            // base with at least one datum.
            const Possede<TCommandeEssaiValeur> commande(Creer<TCommandeEssaiValeur>(base.Donnees[0], valeur));
            formatter->AjouterCommande(*commande, resultat);
        }
    }
    return fichier->Contenu();
}

struct Lecture {
    QStringList Resultats;   // the message of each result given
    // A command that is missing or not a TCommandeEssaiValeur is recorded as -1.
    QList<qint32> Commandes;  // the value of each command read
    // What the parameters file read from its PARAM section; it stays 0 when there was none to
    // read.
    qint32 Parametre = 0;
};

// Reads as a base does: its data by name in the context of the read, each
// command executed once read.
Lecture LireBase(TBaseEssai& base, const QByteArray& octets, bool parametres = true) {
    Possede<TFichierEssai> fichier(Creer<TFichierEssai>(base, octets));
    fichier->AvecParametres = parametres;
    Possede<TNetFormatter> formatter = FormatEssai().CreerSurFichier(*fichier);
    const Ref<TContexteSerialisation> contexte = CreerRef<TContexteSerialisation>();
    // Data sections and commands find their datum through this name-to-object map. A name missing
    // from it makes a command fail with the context's error.
    for (TNetDonneeEssai* donnee : std::as_const(base.Donnees)) contexte->SetObjet(donnee->Nom(), donnee);
    formatter->SetContexte(contexte.get());
    Lecture lecture;
    const auto garder = [&](Ref<IResultat>& resultat) {
        if (resultat) lecture.Resultats << resultat->GetMessage();
        // The result is cleared after being kept, so the next call starts from null and no message
        // is counted twice.
        resultat = nullptr;
    };
    Ref<IResultat> resultat;
    formatter->LireEnteteFichier(resultat);
    garder(resultat);
    TCustomNetDonnee* donnee = nullptr;
    // All data sections come before the commands, so the two loops run in this order.
    while (formatter->DonneeSuivante()) {
        formatter->LireNetDonnee(donnee, resultat);
        garder(resultat);
    }
    while (formatter->CommandeSuivante()) {
        Possede<TCommandeModification> commande;
        formatter->LireCommande(commande, resultat);
        garder(resultat);
        auto* valeur = dynamic_cast<TCommandeEssaiValeur*>(commande.get());
        lecture.Commandes << (valeur ? valeur->Valeur : -1);
        // Each command is applied to its datum as soon as it is read; a null command gives no
        // execution result.
        Ref<IResultat> execution = commande ? commande->Executer(TComportementLocal::Instance(), 0) : nullptr;
        garder(execution);
    }
    lecture.Parametre = fichier->ParametreLu;
    return lecture;
}

// A base holding the tables named, empty, ready to be read into.
void AjouterTables(TBaseEssai& base, const QStringList& noms) {
    for (const QString& nom : noms) base.Ajouter(new TNetDonneeEssai(nom));
}

// Returns the message of a stream-read exception, or "(lu)" when the read completes. Any other
// exception propagates to the caller.
QString MessageLecture(TBaseEssai& base, const QByteArray& octets, bool parametres = true) {
    try {
        LireBase(base, octets, parametres);
    } catch (const EExceptionLectureStream& e) {
        return e.Message();
    }
    return QStringLiteral("(lu)");
}

// ---- golden vectors

struct CasVecteur {
    const char* Nom;
    QList<QPair<QString, QList<Article>>> Tables;
    QList<qint32> Commandes;
    QByteArray Octets;
    // With false, the stream has no PARAM section, and the reader is told it is not the parameters
    // file.
    bool Parametres = true;  // the base's parameters file, else one of its other files
};

// Other tests take Vecteurs()[1] as the stream with one table and Vecteurs()[2] as the same stream
// plus one command, so the order here matters.
QList<CasVecteur> Vecteurs() {
    return {
        {"BaseVide", {}, {}, EnteteFichier() + EnteteBase(0) + kParametres},
        {"UneTable",
         {{QStringLiteral("Profils"), kProfilsFormatter}},
         {},
         EnteteFichier() + EnteteBase(1) + kParametres + SectionDonnee("Profils", ContenuProfils())},
        {"CommandeAjoutee",
         {{QStringLiteral("Profils"), kProfilsFormatter}},
         {3},
         EnteteFichier() + EnteteBase(1) + kParametres + SectionDonnee("Profils", ContenuProfils()) +
             SectionCommande(3)},
        {"SansParametres",
         {{QStringLiteral("Profils"), kProfilsFormatter}},
         {3},
         EnteteFichier() + EnteteBase(1) + SectionDonnee("Profils", ContenuProfils()) + SectionCommande(3),
         false},
    };
}

TEST_F(NetDatabaseFormatter, VecteursEcritsEtRelusOctetPourOctet) {
    for (const CasVecteur& cas : Vecteurs()) {
        SCOPED_TRACE(cas.Nom);
        TBaseEssai source;
        for (const auto& [nom, articles] : cas.Tables) source.Ajouter(new TNetDonneeEssai(nom, articles));
        // Writing must give the vector exactly, then reading it must give back the same base, and
        // writing that base again must give the same bytes.
        EXPECT_EQ(EcrireBase(source, cas.Commandes, cas.Parametres).toHex().toStdString(),
                  cas.Octets.toHex().toStdString());

        TBaseEssai lue;
        // The identifier is cleared so that the check below proves it came from the stream's base
        // header.
        lue.Identifiant.clear();
        for (const auto& table : cas.Tables) lue.Ajouter(new TNetDonneeEssai(table.first));
        const Lecture lecture = LireBase(lue, cas.Octets, cas.Parametres);
        EXPECT_TRUE(lecture.Resultats.isEmpty()) << lecture.Resultats.join(u'\n').toStdString();
        EXPECT_EQ(lecture.Parametre, cas.Parametres ? 7 : 0);
        EXPECT_EQ(lecture.Commandes, cas.Commandes);
        EXPECT_EQ(lue.Identifiant, QStringLiteral("{BASE-ESSAI}"));
        // One read of the header records the version exactly once.
        EXPECT_EQ(lue.VersionsLues, 1);
        EXPECT_EQ(lue.VersionLue, source.Version);
        EXPECT_EQ(lue.VersionLue.NomApplication, QStringLiteral("Essai"));
        for (qsizetype i = 0; i < cas.Tables.size(); ++i) EXPECT_EQ(lue.Donnees[i]->Articles, cas.Tables[i].second);
        // Each command found its datum by name and was applied to it.
        if (!cas.Tables.isEmpty()) {
            EXPECT_EQ(lue.Donnees[0]->Appliquees, cas.Commandes);
        }
        EXPECT_EQ(EcrireBase(lue, lecture.Commandes, cas.Parametres).toHex().toStdString(),
                  cas.Octets.toHex().toStdString());
    }
}

// The seed corpus of the stream reader's fuzz target is these vectors.
TEST_F(NetDatabaseFormatter, CorpusEgalAuxVecteurs) {
    for (const CasVecteur& cas : Vecteurs()) {
        SCOPED_TRACE(cas.Nom);
        QFile fichier(QStringLiteral(ORVO_DOSSIER_TESTS_DONNEES "/NetFormat/corpus/%1.bin").arg(cas.Nom));
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        EXPECT_EQ(fichier.readAll().toHex().toStdString(), cas.Octets.toHex().toStdString());
        EXPECT_TRUE(ParcourirNetFichier(cas.Octets.constData(), cas.Octets.size()));
    }
}

// ---- edge cases of the layout

TEST_F(NetDatabaseFormatter, FichierVersion10AvecEnteteBaseDeQuatreOctets) {
    TBaseEssai base;
    AjouterTables(base, {QStringLiteral("Profils")});
    const Lecture lecture =
        LireBase(base, EnteteFichier(1, 0) + Entier32(1) + kParametres + SectionDonnee("Profils", ContenuProfils()));
    EXPECT_TRUE(lecture.Resultats.isEmpty());
    EXPECT_EQ(base.Donnees[0]->Articles, kProfilsFormatter);
    EXPECT_EQ(base.Identifiant, QString());
}

TEST_F(NetDatabaseFormatter, IdentifiantCoupeA38Caracteres) {
    TBaseEssai base;
    base.Identifiant = QString(50, u'x');
    // The base header starts right after the file header. Of the 50 characters, only the first 38
    // are written, and those 38 are read back.
    const QByteArray octets = EcrireBase(base);
    EXPECT_EQ(octets.mid(TypeEnteteNetFichier::Taille, TypeEnteteNetBase::Taille).toHex().toStdString(),
              EnteteBase(0, QByteArray(38, 'x')).toHex().toStdString());
    LireBase(base, octets);
    EXPECT_EQ(base.Identifiant, QString(38, u'x'));
}

// The header declares 2 tables, but the second section is a command. The read fails instead of
// taking the command for a table.
TEST_F(NetDatabaseFormatter, MoinsDeTablesQueDeclareesEchoue) {
    TBaseEssai base;
    AjouterTables(base, {QStringLiteral("Profils")});
    const QByteArray octets = EnteteFichier() + EnteteBase(2) + kParametres +
                              SectionDonnee("Profils", ContenuProfils()) + SectionCommande(3);
    EXPECT_EQ(MessageLecture(base, octets),
              QStringLiteral("Nombre de tables lues inférieur au nombre de tables écrites"));
}

// The base knows only "Groupes", so the "Profils" section is stepped over with a result. The
// command that follows is still read and applied to "Groupes".
TEST_F(NetDatabaseFormatter, DonneeInconnueSauteeAvecResultat) {
    TBaseEssai base;
    AjouterTables(base, {QStringLiteral("Groupes")});
    const QByteArray octets = EnteteFichier() + EnteteBase(1) + kParametres +
                              SectionDonnee("Profils", ContenuProfils()) + SectionCommande(4, "Groupes");
    const Lecture lecture = LireBase(base, octets);
    EXPECT_EQ(lecture.Resultats,
              QStringList{QStringLiteral(
                  "La netdonnee Profils est écrite dans le fichier mais n'est plus connue (peut-être normal)")});
    EXPECT_EQ(lecture.Commandes, QList<qint32>{4});
    EXPECT_EQ(base.Donnees[0]->Appliquees, QList<qint32>{4});
}

// A command names its datum: one that the context of the read does not
// know fails the read with the context's error, and nothing is applied.
TEST_F(NetDatabaseFormatter, CommandeSurDonneeInconnueLeveLErreurDuContexte) {
    TBaseEssai base;
    AjouterTables(base, {QStringLiteral("Profils")});
    try {
        // The stream with one table, with a command on "Groupes" appended after it. Any Exception
        // is caught here, not only a stream-read one, since the error comes from the context.
        LireBase(base, Vecteurs()[1].Octets + SectionCommande(5, "Groupes"));
        ADD_FAILURE() << "lu";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Elément introuvable"));
    }
    EXPECT_TRUE(base.Donnees[0]->Appliquees.isEmpty());
}

// A datum the base no longer has is stepped over by its size: a size that
// the section cannot have fails the read instead of looping or running on.
TEST_F(NetDatabaseFormatter, DonneeInconnueDeTailleImpossibleEchoue) {
    const QByteArray debut = EnteteFichier() + EnteteBase(1) + kParametres + TexteBinaire("DATA") +
                             TexteBinaire("Profils") + TexteBinaire("TNetDonneeEssai");
    // This is everything after the size field, so suite.size() + 1 is one byte past the end of the
    // stream.
    const QByteArray suite = ContenuProfils() + SectionCommande(3);
    for (qint32 taille :
         {-1, std::numeric_limits<qint32>::min(), qint32(suite.size()) + 1, std::numeric_limits<qint32>::max()}) {
        SCOPED_TRACE(taille);
        TBaseEssai base;
        EXPECT_THROW(LireBase(base, debut + Entier32(taille) + suite), EExceptionLectureStream);
    }
}

TEST_F(NetDatabaseFormatter, DonneeLisantAuDelaDeSaTailleEchoue) {
    TBaseEssai base;
    AjouterTables(base, {QStringLiteral("Profils")});
    // The datum reads one byte past its section. The stream with a command is used, so that byte
    // exists, and the read still fails on the size check.
    base.Donnees[0]->OctetsLusEnTrop = 1;
    EXPECT_EQ(MessageLecture(base, Vecteurs()[2].Octets),
              QStringLiteral("Différence de taille écrite et lue de la netdonnee Profils"));
}

TEST_F(NetDatabaseFormatter, ErreurDeLaDonneeDonneeEnResultatEtLectureContinue) {
    TBaseEssai base;
    AjouterTables(base, {QStringLiteral("Profils")});
    // EchecEntete makes the datum report a read error. The test shows the error given as a result
    // while the datum's articles and the following command are still read.
    base.Donnees[0]->EchecEntete = true;
    const Lecture lecture = LireBase(base, Vecteurs()[2].Octets);
    EXPECT_EQ(lecture.Resultats, QStringList{QStringLiteral("Erreur de désérialisation NetDonnee Profils")});
    EXPECT_EQ(base.Donnees[0]->Articles, kProfilsFormatter);
    EXPECT_EQ(lecture.Commandes, QList<qint32>{3});
}

// The datum's write error comes back as a result, and the file still equals the one-table vector
// byte for byte, with its section and size complete.
TEST_F(NetDatabaseFormatter, ErreurDeLaDonneeEcriteEnResultatTaillePatchee) {
    TBaseEssai base;
    base.Ajouter(new TNetDonneeEssai(QStringLiteral("Profils"), kProfilsFormatter))->EchecEntete = true;
    Possede<TFichierEssai> fichier(Creer<TFichierEssai>(base));
    Ref<IResultat> resultat;
    {
        Possede<TNetFormatter> formatter = FormatEssai().CreerSurFichier(*fichier);
        formatter->EcrireEnteteFichier(resultat);
        formatter->EcrireNetDonnee(base.Donnees[0], resultat);
    }
    ASSERT_TRUE(resultat);
    EXPECT_EQ(resultat->GetMessage(), QStringLiteral("Erreur de sérialisation NetDonnee Profils"));
    EXPECT_EQ(fichier->Contenu().toHex().toStdString(), Vecteurs()[1].Octets.toHex().toStdString());
}

// A command on no datum throws after writing its short name. The section then ends with the last
// three bytes of the encoded "CMD", a size equal to the encoded "XN" length, and the "XN" bytes.
TEST_F(NetDatabaseFormatter, CommandeEnEchecPatcheSaTailleEtLeve) {
    TBaseEssai base;
    Possede<TFichierEssai> fichier(Creer<TFichierEssai>(base));
    Possede<TNetFormatter> formatter = FormatEssai().CreerSurFichier(*fichier);
    Ref<IResultat> resultat;
    formatter->EcrireEnteteFichier(resultat);
    // A command without datum fails after its short name.
    const Possede<TCommandeEssaiValeur> commande(Creer<TCommandeEssaiValeur>(nullptr, 1));
    EXPECT_THROW(formatter->AjouterCommande(*commande, resultat), EExceptionEcritureCommande);
    const QByteArray ecrit = TexteBinaire("XN");
    EXPECT_EQ(fichier->Contenu().right(3 + 4 + ecrit.size()).toHex().toStdString(),
              (TexteBinaire("CMD").right(3) + Entier32(qint32(ecrit.size())) + ecrit).toHex().toStdString());
}

// Appending goes to the end of the stream wherever the formatter stands.
TEST_F(NetDatabaseFormatter, CommandesAjouteesALaFinDuFlux) {
    TBaseEssai base;
    base.Ajouter(new TNetDonneeEssai(QStringLiteral("Profils"), kProfilsFormatter));
    Possede<TFichierEssai> fichier(Creer<TFichierEssai>(base, EcrireBase(base, {1})));
    for (qint32 valeur : {2, 3}) {
        // A fresh formatter at position 0 for each command: the file ends up holding commands 1, 2
        // and 3, in that order, after the data.
        Possede<TNetFormatter> formatter = FormatEssai().CreerSurFichier(*fichier);
        formatter->GetStream()->SetPosition(0);
        Ref<IResultat> resultat;
        const Possede<TCommandeEssaiValeur> commande(Creer<TCommandeEssaiValeur>(base.Donnees[0], valeur));
        formatter->AjouterCommande(*commande, resultat);
    }
    TBaseEssai lue;
    AjouterTables(lue, {QStringLiteral("Profils")});
    EXPECT_EQ(LireBase(lue, fichier->Contenu()).Commandes, (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(lue.Donnees[0]->Appliquees, (QList<qint32>{1, 2, 3}));
}

// A single byte left over after the last command fails the read.
TEST_F(NetDatabaseFormatter, OctetsApresLaDerniereSectionEchouent) {
    TBaseEssai base;
    AjouterTables(base, {QStringLiteral("Profils")});
    EXPECT_THROW(LireBase(base, Vecteurs()[2].Octets + "x"), EExceptionLectureStream);
}

// The PARAM content is 5 bytes where the parameters file expects a 4-byte integer. The failure
// message names the header read and the file's path.
TEST_F(NetDatabaseFormatter, ParametresDontLaTailleNeCorrespondPasEchouent) {
    TBaseEssai base;
    const QByteArray octets =
        EnteteFichier() + EnteteBase(0) + Section(TexteBinaire("PARAM"), Entier32(7) + QByteArray(1, 0));
    EXPECT_EQ(MessageLecture(base, octets), QStringLiteral("LireEnteteFichier /base/Essai.essai : Erreur chargement"));
}

// Only the parameters file must carry the parameters section; another file
// reads one it happens to have by stepping over it.
TEST_F(NetDatabaseFormatter, SectionDeParametresSelonLeFichier) {
    const QByteArray donnees = SectionDonnee("Profils", ContenuProfils());
    const struct {
        const char* Nom;
        bool Parametres;
        QByteArray Octets;
        QString Message;
    } cas[] = {
        {"parametres sans section", true, EnteteFichier() + EnteteBase(1) + donnees,
         QStringLiteral("LireEnteteFichier /base/Essai.essai : Erreur chargement")},
        {"autre fichier avec section", false, EnteteFichier() + EnteteBase(1) + kParametres + donnees,
         QStringLiteral("(lu)")},
        {"autre fichier, section tronquee", false,
         EnteteFichier() + EnteteBase(1) + TexteBinaire("PARAM") + Entier32(40),
         QStringLiteral("LireEnteteFichier /base/Essai.essai : Erreur chargement")},
    };
    // Only the parameters file must have the section: without it, that file fails. Another file
    // steps over a whole section but fails when the section's declared size of 40 runs past the
    // end.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        TBaseEssai base;
        AjouterTables(base, {QStringLiteral("Profils")});
        EXPECT_EQ(MessageLecture(base, c.Octets, c.Parametres), c.Message);
        if (c.Message == QStringLiteral("(lu)")) {
            EXPECT_EQ(base.Donnees[0]->Articles, kProfilsFormatter);
        }
    }
}

TEST_F(NetDatabaseFormatter, LireVersionSansChargerNiDeplacer) {
    TBaseEssai base;
    Possede<TFichierEssai> fichier(Creer<TFichierEssai>(base, Vecteurs()[1].Octets));
    Possede<TNetFormatter> formatter = FormatEssai().CreerSurFichier(*fichier);
    // Reading the version must leave the stream where it stood (17) and must not load the base, so
    // VersionsLues stays 0.
    formatter->GetStream()->SetPosition(17);
    TypeVersion version;
    quint8 versionFormat = 0;
    EXPECT_EQ(formatter->LireVersion(version, versionFormat), 1);
    EXPECT_EQ(version, base.Version);
    // The format version comes back as 3 even though the header's version bytes are 1 and 1.
    EXPECT_EQ(versionFormat, 3);
    EXPECT_EQ(formatter->GetStream()->Position(), 17);
    EXPECT_EQ(base.VersionsLues, 0);
}

// ---- damaged streams

// Reads with a base that knows the table; anything but an Exception escapes.
bool LectureReussie(const QByteArray& octets) {
    TBaseEssai base;
    AjouterTables(base, {QStringLiteral("Profils")});
    try {
        LireBase(base, octets);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// A stream cut anywhere fails cleanly, except where it ends on the boundary
// before the appended commands: that is a whole stream without commands.
// Cut before its last command, a stream fails cleanly; cut inside that
// command (an interrupted append), it reads as the whole part before it.
TEST_F(NetDatabaseFormatter, ChaqueTroncatureEchoueProprement) {
    const QByteArray entier = Vecteurs()[2].Octets;
    // The length of the stream without its command. Every cut shorter than this fails. Every cut
    // from here on reads as that stream, and the parse agrees with the read in each case.
    const qsizetype frontiere = Vecteurs()[1].Octets.size();
    for (qsizetype longueur = 0; longueur < entier.size(); ++longueur) {
        SCOPED_TRACE(longueur);
        const QByteArray coupe = entier.left(longueur);
        EXPECT_EQ(LectureReussie(coupe), longueur >= frontiere);
        EXPECT_EQ(ParcourirNetFichier(coupe.constData(), coupe.size()), longueur >= frontiere);
    }
}

// Every 4-byte window (sizes, counts, lengths) set to hostile values, and
// every byte flipped: the reader raises or reads, never more.
TEST_F(NetDatabaseFormatter, TaillesEtOctetsAlteresSansPlantage) {
    const QByteArray entier = Vecteurs()[2].Octets;
    // Each 4-byte window is overwritten with -1, 0, 1, a value near the maximum, the minimum and
    // the maximum. The outcomes are ignored: the test fails only on a crash, a hang, or an
    // exception other than Exception escaping.
    for (qsizetype position = 0; position + 4 <= entier.size(); ++position)
        for (qint32 valeur :
             {-1, 0, 1, 0x7FFFFFF0, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()}) {
            QByteArray altere = entier;
            altere.replace(position, 4, Entier32(valeur));
            LectureReussie(altere);
            ParcourirNetFichier(altere.constData(), altere.size());
        }
    for (qsizetype position = 0; position < entier.size(); ++position) {
        QByteArray altere = entier;
        // Then each byte is inverted in turn, all bits flipped, and read and parsed once.
        altere[position] = char(~altere[position]);
        LectureReussie(altere);
        ParcourirNetFichier(altere.constData(), altere.size());
    }
}

}  // namespace
