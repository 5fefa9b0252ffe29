// A network table over a client-server table: its articles behind their
// markers, partial sending, and changes through its persistence.

#include "Donnees/XiClientServeur/ExceptionsXiCS.h"
#include "Donnees/XiClientServeur/XiClientServeurType.h"
#include "Donnees/Commandes/SessionDeTravail.h"
#include "Donnees/NetDonnees/NetResultat.h"
#include "Donnees/NetDonnees/NetXi.h"
#include "Donnees/NetDonnees/PersistanceBidon.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/OutilsFlux.h"
#include "Objets/Parametres/ExceptionNet.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Objets/Types/ChainesCourtes.h"

#include <gtest/gtest.h>

namespace {

struct TypeFiche {
    quint32 Ident = 0;
    QString Nom;
};
// ORVO_RECORD registers the fields for serialisation and indexing by name; the table's index below
// refers to Nom through this registration.
ORVO_RECORD(TypeFiche, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom))

// The fiche as it travels.
struct TypeNetFiche {
    quint32 Ident = 0;
    // The name travels as TypeChaineCourte32 and is read back through TexteBorne.
    TypeChaineCourte32 Nom;
};
ORVO_RECORD(TypeNetFiche, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom))

class TXiFiches : public TXiClientServeur<TypeFiche> {
    ORVO_CLASSE(TXiFiches, TXiClientServeur<TypeFiche>)
public:
    // The index on Nom, created with true, is what makes a second article with the same Nom
    // refused in the creation tests below.
    TXiFiches() { CreerIndex(true, {QStringLiteral("Nom")}); }
};

// Its header is the article count. A fiche named "Refus" cannot be
// converted for writing; one named "Mauvais" cannot be read.
class TNetXiFiches : public TNetXi {
    ORVO_CLASSE(TNetXiFiches, TNetXi)
public:
    TNetXiFiches(TXiFiches& table, TObject* base = nullptr)
        : TNetXi(base, TypeVersion::Creer({1}, {}), QStringLiteral("Fiches"), &table, nullptr) {}

    QList<QPair<qint32, bool>> Commandes;  // mode, and whether the article still existed
    QStringList Crochets;                  // the hooks run, in order

protected:
    Ref<ISerialisateurParametre> CreerSerialiseur(const TypeOptionsNetTable& options) override {
        // Each article's network value is sized and laid out as TypeNetFiche, which is what the
        // Fiche helper writes after its marker.
        return SerialiseurArticle(ClassName(), TypeInfo<TypeNetFiche>(), qint32(sizeof(TypeNetFiche)), options);
    }
    void LireEntete(IFormatter* formatter, Ref<IResultat>&) override {
        qint32 nombre = 0;
        // The header holds only the article count; SetNombreArticlesSection receives it as read,
        // including impossible values that the count test expects to fail.
        formatter->ReadLongInt(nombre);
        SetNombreArticlesSection(nombre);
    }
    void EcrireEntete(IFormatter* formatter, Ref<IResultat>&) override {
        formatter->WriteLongInt(NombreArticlesSection());
    }
    void ConvertirDepuisReseau(const void* valeur, void* article, Ref<IResultat>& resultat, qint32) override {
        const auto& fiche = *static_cast<const TypeNetFiche*>(valeur);
        // A rejected article sets the error result and returns with the table article left
        // unfilled; the reading test expects this error plus a conversion error, and no Mauvais in
        // the table.
        if (fiche.Nom.TexteBorne() == QStringLiteral("Mauvais")) {
            resultat = CreerRef<TErreur>("mauvais nom");
            return;
        }
        static_cast<TypeFiche*>(article)->Ident = fiche.Ident;
        static_cast<TypeFiche*>(article)->Nom = fiche.Nom.TexteBorne();
    }
    void ConvertirVersReseau(const void* article, void* valeur, Ref<IResultat>&, quint32, bool) override {
        const auto& fiche = *static_cast<const TypeFiche*>(article);
        // Throwing here makes the writer put the article without its data and carry on with the
        // next, as the write test expects.
        if (fiche.Nom == QStringLiteral("Refus")) throw EExceptionSerialisationArticle(CreerRef<TErreur>("refus"));
        static_cast<TypeNetFiche*>(valeur)->Ident = fiche.Ident;
        static_cast<TypeNetFiche*>(valeur)->Nom = TypeChaineCourte32(fiche.Nom);
    }
    void AvantAppliquerCommande(qint32, quint32) override { Crochets << QStringLiteral("AvantAppliquer"); }
    void ApresAppliquerCommande(qint32, quint32) override { Crochets << QStringLiteral("ApresAppliquer"); }
    void ApresModification(qint32, quint32) override { Crochets << QStringLiteral("ApresModification"); }
    void ApresCreationLecture(const void*, quint32, Ref<IResultat>&, void*) override {
        Crochets << QStringLiteral("ApresCreationLecture");
    }
    void EnregistrerCommande(qint32 mode, quint32 numero) override {
        // Existe is checked when the command is recorded, so the pair tells whether the hook ran
        // before or after the table change.
        Commandes.append({mode, Table()->Existe(numero)});
    }
};

// The marker, then the network record as its serialiser writes it.
QByteArray Fiche(quint32 marqueur, quint32 ident, const QString& nom) {
    // Eight bytes: the marker at offset 0 and the ident at offset 4, both little-endian, then the
    // name as EncoderEnregistrement gives it; Fiche(kArticle, 1, "Alpha") is the marker, 01 00 00
    // 00, then the encoded Alpha.
    QByteArray octets(8, Qt::Uninitialized);
    qToLittleEndian(marqueur, octets.data());
    qToLittleEndian(ident, octets.data() + 4);
    return octets + EncoderEnregistrement(TypeChaineCourte32(nom));
}

struct Fixture {
    TXiFiches Table;
    // Declared after Table so it is built from it and destroyed before it; the persistence test
    // relies on the net table handing the persistence back while the table still exists.
    Possede<TNetXiFiches> Net{Creer<TNetXiFiches>(Table)};

    void Ajouter(quint32 ident, const QString& nom) {
        TypeFiche fiche{ident, nom};
        // Creer gives 0 when the table refuses the article.
        ASSERT_NE(Table.Creer(fiche), 0u);
        // Raises the ident counter to the highest ident added, so later automatic idents follow;
        // after Ajouter(1..3), a creation through the net table gets 4.
        if (ident > Table.CompteurIdents()) Table.FixerCompteurIdents(ident);
    }
    QByteArray Ecrire() {
        Possede<TBinaryFormatter> formatter = NouveauFormatter();
        // Serialises the whole net datum through the complete format; Contenu then gives the bytes
        // written.
        TCustomFormatSerialisation::SerialiserObjet(TFSComplet::Instance(), Net.get(), formatter.get());
        return Contenu(*formatter);
    }
    void Lire(const QByteArray& octets) {
        Possede<TBinaryFormatter> formatter = NouveauFormatter(octets);
        TCustomFormatSerialisation::DeserialiserObjet(TFSComplet::Instance(), Net.get(), formatter.get());
    }
    // Names follow ListeNumeros, which the tests expect to be creation order.
    QStringList Noms() {
        QStringList noms;
        for (quint32 numero : Table.ListeNumeros())
            noms << static_cast<const TypeFiche*>(Table.DonneesNumero(numero))->Nom;
        return noms;
    }
};

// The messages of the tree under a result, depth first.
QStringList Arbre(const Ref<IResultat>& racine) {
    // The root comes first, followed by every result under it.
    QStringList messages{racine->GetMessage()};
    for (const Ref<IResultat>& enfant : racine->GetTousLesResultats()) messages << enfant->GetMessage();
    return messages;
}

TEST(NetXi, ArticlesDerriereLeursMarqueursEtRelus) {
    Fixture source;
    source.Ajouter(1, QStringLiteral("Alpha"));
    source.Ajouter(2, QStringLiteral("Bêta"));
    const QByteArray octets = source.Ecrire();
    // The expected bytes are the count 2, then each article behind its marker in ident order.
    EXPECT_EQ(octets.toHex().toStdString(),
              (Entier32(2) + Fiche(TNetXi::kArticle, 1, "Alpha") + Fiche(TNetXi::kArticle, 2, QStringLiteral("Bêta")))
                  .toHex()
                  .toStdString());

    Fixture lue;
    lue.Lire(octets);
    EXPECT_EQ(lue.Noms(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Bêta")}));
    EXPECT_EQ(lue.Table.CompteurIdents(), 2u);  // raised to the highest ident read
}

TEST(NetXi, ArticleNonConvertiEcritSansDonneesEtSignaleALaLecture) {
    Fixture source;
    source.Ajouter(1, QStringLiteral("Alpha"));
    // Refus makes ConvertirVersReseau throw for ident 2 only.
    source.Ajouter(2, QStringLiteral("Refus"));
    source.Ajouter(3, QStringLiteral("Gamma"));
    Ref<IResultat> resultatEcriture;
    QByteArray octets;
    try {
        source.Ecrire();
    } catch (EExceptionSerializationNetDonnee& e) {
        resultatEcriture = e.GetResultat();
    }
    // Writing raises once, after the loop, with the refusal under a table-level error under the
    // datum's root.
    ASSERT_TRUE(resultatEcriture);
    EXPECT_EQ(Arbre(resultatEcriture),
              (QStringList{QStringLiteral("Erreur de sérialisation NetDonnee Fiches"),
                           QStringLiteral("Erreur écriture données de la table Fiches"), QStringLiteral("refus")}));
    // Built by hand because Ecrire threw and returned nothing; the count stays 3, and the middle
    // article is the four bytes the writer puts in place of an article without data, between the
    // other two.
    octets = Entier32(3) + Fiche(TNetXi::kArticle, 1, "Alpha") + QByteArray::fromHex("416e4563") +
             Fiche(TNetXi::kArticle, 3, "Gamma");

    Fixture lue;
    try {
        lue.Lire(octets);
        FAIL() << "aucune exception";
    } catch (EExceptionDeserializationNetDonnee& e) {
        // Reading reports the article that was not written under a loading error of the datum.
        EXPECT_EQ(Arbre(e.GetResultat()), (QStringList{QStringLiteral("Erreur de désérialisation NetDonnee Fiches"),
                                                       QStringLiteral("LireDonnee Fiches : Erreur chargement"),
                                                       QStringLiteral("Fiches - Article non écrit")}));
    }
    // The articles on either side are still loaded despite the error between them.
    EXPECT_EQ(lue.Noms(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Gamma")}));
}

TEST(NetXi, ErreursDArticlesChaineesEtLectureContinue) {
    Fixture lue;
    // Delta with ident 5 is already there, so a received Delta clashes on the unique name index.
    lue.Ajouter(5, QStringLiteral("Delta"));
    // Four faults to check at once: a conversion refusal, ident 0, a name clash, and one good
    // article.
    const QByteArray octets = Entier32(4) + Fiche(TNetXi::kArticle, 1, "Mauvais") + Fiche(TNetXi::kArticle, 0, "Zéro") +
                              Fiche(TNetXi::kArticle, 2, "Delta") + Fiche(TNetXi::kArticle, 3, "Epsilon");
    try {
        lue.Lire(octets);
        FAIL() << "aucune exception";
    } catch (EExceptionDeserializationNetDonnee& e) {
        const QStringList arbre = Arbre(e.GetResultat());
        // Each bad article adds its own error under the one root and reading goes on to the next.
        EXPECT_TRUE(arbre.contains(QStringLiteral("mauvais nom")));
        EXPECT_TRUE(arbre.contains(QStringLiteral("LireArticle Fiches : Ident = 0")));
        EXPECT_EQ(arbre.count(QStringLiteral("LireArticle Fiches : Erreur de convertion")), 2);
        EXPECT_TRUE(arbre.filter(QStringLiteral("LireArticle Fiches : Erreur de création - ")).size() == 1);
    }
    // Only the existing Delta and the good Epsilon remain; the three faulty articles add nothing.
    EXPECT_EQ(lue.Noms(), (QStringList{QStringLiteral("Delta"), QStringLiteral("Epsilon")}));
}

TEST(NetXi, MarqueurEndommageArreteLaLecture) {
    Fixture lue;
    const QByteArray octets =
        Entier32(2) + Fiche(TNetXi::kArticle, 1, "Alpha") + Fiche(0x12345678, 2, QStringLiteral("Bêta"));
    try {
        lue.Lire(octets);
        FAIL() << "aucune exception";
    } catch (EExceptionLectureFichier& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Fiches - Canary article non vérifié (décalage ?)"));
    }
}

TEST(NetXi, NombreDArticlesImpossibleEchoueSansAllouer) {
    // A negative count, a count far above the single article present, and the largest qint32 are
    // each expected to fail.
    for (qint32 nombre : {-1, 1000, std::numeric_limits<qint32>::max()}) {
        SCOPED_TRACE(nombre);
        Fixture lue;
        EXPECT_THROW(lue.Lire(Entier32(nombre) + Fiche(TNetXi::kArticle, 1, "Alpha")), Exception);
        // At most one article: Alpha may be loaded before the count runs out of bytes.
        EXPECT_LE(lue.Table.NombreArticles(), 1u);
    }
}

// Partial sending writes the changed idents that still have an article, in
// ascending order, and counts only those.
TEST(NetXi, EnvoiPartielEcritLesArticlesModifiesExistants) {
    Fixture source;
    source.Ajouter(1, QStringLiteral("Alpha"));
    source.Ajouter(2, QStringLiteral("Bêta"));
    source.Ajouter(3, QStringLiteral("Gamma"));
    // Turned on before the changes, so these changes are what a partial write sends.
    source.Net->SetEnvoiPartiel(true);
    TypeFiche fiche{0, QStringLiteral("Delta")};
    // The counter is 3 after the three additions, so the created article gets ident 4, written
    // back into fiche.
    const quint32 delta = source.Net->Creer(&fiche);
    EXPECT_EQ(fiche.Ident, 4u);
    fiche = {3, QStringLiteral("Gamma2")};
    source.Net->Modifier(source.Table.NumeroDepuisIdent(3), &fiche);
    // Ident 1 is deleted, so it is not written even though it changed.
    source.Net->Supprimer(source.Table.NumeroDepuisIdent(1));
    ASSERT_NE(delta, 0u);

    const QByteArray octets = source.Ecrire();
    // The count is 2, not the three changed idents, and ident 3 comes before 4.
    EXPECT_EQ(octets.toHex().toStdString(),
              (Entier32(2) + Fiche(TNetXi::kArticle, 3, "Gamma2") + Fiche(TNetXi::kArticle, 4, "Delta"))
                  .toHex()
                  .toStdString());
    Fixture lue;
    lue.Lire(octets);
    EXPECT_EQ(lue.Noms(), (QStringList{QStringLiteral("Gamma2"), QStringLiteral("Delta")}));
}

TEST(NetXi, PersistanceDonneResultatsEtCommandes) {
    Fixture f;
    f.Ajouter(1, QStringLiteral("Alpha"));
    // Building the net table installs it as the table's persistence.
    EXPECT_EQ(f.Table.GetPersistance().get(), static_cast<IPersistanceXi*>(f.Net.get()));

    TypeFiche double_{0, QStringLiteral("Alpha")};
    try {
        // The name Alpha is already indexed, so creation through the net table raises EResultat
        // whose result supports IErreur.
        f.Net->Creer(&double_);
        FAIL() << "aucune exception";
    } catch (EResultat& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cet article existe déjà"));
        EXPECT_TRUE(Supports<IErreur>(e.GetResultat()));
    }
    EXPECT_EQ(f.Table.CompteurIdents(), 1u);  // a refused creation takes no ident

    // The deletion's command is recorded while the article still exists.
    f.Net->Supprimer(f.Table.NumeroDepuisIdent(1));
    EXPECT_EQ(f.Net->Commandes, (QList<QPair<qint32, bool>>{{TNetXi::MM_Suppression, true}}));
    // An unknown number is refused with EResultat as well.
    EXPECT_THROW(f.Net->Supprimer(99), EResultat);

    // Going, the net table gives the table its persistence back.
    f.Net.reset();
    EXPECT_FALSE(f.Table.GetPersistance());
}

TEST(NetXi, PersistanceBidonDonneLesIdents) {
    TXiFiches table;
    // This persistence gives automatic idents without a net table.
    Ref<IPersistanceXi> persistance = CreerRef<TPersistanceBidonPourIdentsAuto>(table);
    TypeFiche fiche{0, QStringLiteral("Alpha")};
    persistance->Creer(&fiche);
    EXPECT_EQ(fiche.Ident, 1u);
    fiche = {0, QStringLiteral("Alpha")};
    // A duplicate name is refused with EExceptionCreationImpossible and, as the next line checks,
    // takes no ident.
    EXPECT_THROW(persistance->Creer(&fiche), EExceptionCreationImpossible);
    EXPECT_EQ(table.CompteurIdents(), 1u);
    // The name is the table's class name followed by _tmp.
    EXPECT_EQ(persistance->Nom(), QStringLiteral("TXiFiches_tmp"));
}

// A base in the middle of a read, or not.
class TBaseEtat : public TObjetInterfacable, public virtual IInfosNetBase {
    ORVO_CLASSE(TBaseEtat, TObjetInterfacable)
public:
    TBaseEtat() : TObjetInterfacable(false) {}
    // The net table reads this set through Etat, so a test can switch the base into reading by
    // assigning it.
    TypeEnsembleEtatsNetBase Etats = 0;
    TypeVersion VersionFichier() override { return {}; }
    TypeVersion VersionBase() override { return {}; }
    TypeVersion VersionCourante() override { return {}; }
    TypeEnsembleEtatsNetBase Etat() override { return Etats; }
    // Copie is derived from the same set rather than stored apart.
    bool Copie() override { return ContientEtat(Etats, ENB_Copie); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        // Answers IInfosNetBase first, so the net table finds the base state through the interface
        // query.
        return ChercherParmi<IInfosNetBase>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

// A change received: the network value in a container of the table.
struct Changement {
    TNetXiFiches& Net;
    // Declared before Conteneur so it exists when the container is created from it.
    TGestionnaireConteneurs Gestionnaire;
    Possede<TConteneurParametre> Conteneur;

    explicit Changement(TNetXiFiches& net)
        : Net(net), Conteneur(net.CreerConteneur(Gestionnaire, QStringLiteral("Valeur"))) {}
    // The container goes back to the net table that made it, so the net table must outlive this
    // object.
    ~Changement() { Net.LibererConteneur(std::move(Conteneur)); }

    // Fills the container's network value, applies it as a received command for that ident, and
    // gives the result message, or an empty string when the command set no result.
    QString Appliquer(qint32 mode, quint32 ident, const QString& nom = {}) {
        auto& valeur = *static_cast<TypeNetFiche*>(Conteneur->AdresseValeur());
        valeur.Ident = ident;
        valeur.Nom = TypeChaineCourte32(nom);
        Ref<IResultat> resultat;
        Net.AppliquerCommandeArticle(*Conteneur, mode, resultat, ident);
        return resultat ? resultat->GetMessage() : QString();
    }
};

TEST(NetXi, ChangementsRecusAppliquesALaTable) {
    TXiFiches table;
    TBaseEtat base;
    Possede<TNetXiFiches> net(Creer<TNetXiFiches>(table, &base));
    Changement changement(*net);

    EXPECT_EQ(changement.Appliquer(TNetXi::MM_Creation, 7, QStringLiteral("Alpha")), QString());
    // Applying a creation with ident 7 raises the table's counter to 7.
    EXPECT_EQ(table.CompteurIdents(), 7u);
    EXPECT_EQ(changement.Appliquer(TNetXi::MM_Modification, 7, QStringLiteral("Alpha2")), QString());
    // Creation and modification run the same hooks: AvantAppliquer, ApresModification, then
    // ApresAppliquer.
    EXPECT_EQ(net->Crochets, (QStringList{QStringLiteral("AvantAppliquer"), QStringLiteral("ApresModification"),
                                          QStringLiteral("ApresAppliquer"), QStringLiteral("AvantAppliquer"),
                                          QStringLiteral("ApresModification"), QStringLiteral("ApresAppliquer")}));
    // Modifying an ident that has no article sets no result and changes nothing.
    EXPECT_EQ(changement.Appliquer(TNetXi::MM_Modification, 99, QStringLiteral("Inconnu")), QString());
    EXPECT_EQ(changement.Appliquer(TNetXi::MM_Creation, 8, QStringLiteral("Alpha2")),
              QStringLiteral("Impossible de créer un article (Fiches) - Erreur = -2"));
    ASSERT_EQ(table.NombreArticles(), 1u);
    EXPECT_EQ(static_cast<const TypeFiche*>(table.DonneesNumero(table.NumeroDepuisIdent(7)))->Nom,
              QStringLiteral("Alpha2"));

    // Replayed while the base is read: only the hook of articles read runs.
    base.Etats = EtatNetBase(ENB_LectureEnCours);
    net->Crochets.clear();
    // Creating 9 and deleting 7 while reading leave one article, and only the read-creation hook
    // runs.
    EXPECT_EQ(changement.Appliquer(TNetXi::MM_Creation, 9, QStringLiteral("Beta")), QString());
    EXPECT_EQ(changement.Appliquer(TNetXi::MM_Suppression, 7), QString());
    EXPECT_EQ(net->Crochets, QStringList{QStringLiteral("ApresCreationLecture")});
    EXPECT_EQ(table.NombreArticles(), 1u);
    // Neither received changes nor replayed ones reach EnregistrerCommande.
    EXPECT_TRUE(net->Commandes.isEmpty());  // received changes are not recorded again
}

// A base whose work session notes each change it is told of.
class TBaseSession : public TBaseEtat, public virtual ISessionDeTravail {
    ORVO_CLASSE(TBaseSession, TBaseEtat)
public:
    qint32 Signalements = 0;
    void FermerSession() override {}
    void SignalerModification() override { ++Signalements; }
    // The session counts as in progress once one change is notified.
    bool GetEnCours() override { return Signalements > 0; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<ISessionDeTravail>(this, iid, obj) || TBaseEtat::ChercherInterface(iid, obj);
    }
};

// Each change made through the table tells the session; a refused one and a
// received one do not.
TEST(NetXi, ChangementsParLaTableSignalesALaSession) {
    TXiFiches table;
    TBaseSession base;
    Possede<TNetXiFiches> net(Creer<TNetXiFiches>(table, &base));
    TypeFiche fiche{0, QStringLiteral("Alpha")};
    // The creation notifies once; each successful change through the net table adds one.
    const quint32 numero = net->Creer(&fiche);
    EXPECT_EQ(base.Signalements, 1);
    fiche.Nom = QStringLiteral("Alpha2");
    net->Modifier(numero, &fiche);
    EXPECT_EQ(base.Signalements, 2);
    TypeFiche double_{0, QStringLiteral("Alpha2")};
    EXPECT_THROW(net->Creer(&double_), EResultat);
    EXPECT_THROW(net->Supprimer(99), EResultat);
    // The refused creation and the deletion of an unknown number leave the count at 2.
    EXPECT_EQ(base.Signalements, 2);
    net->Supprimer(numero);
    EXPECT_EQ(base.Signalements, 3);

    Changement changement(*net);
    // A change received through AppliquerCommandeArticle does not notify the session.
    EXPECT_EQ(changement.Appliquer(TNetXi::MM_Creation, 7, QStringLiteral("Beta")), QString());
    EXPECT_EQ(base.Signalements, 3);
}

TEST(NetXi, ValeurPrepareeDUnArticle) {
    Fixture f;
    f.Ajouter(3, QStringLiteral("Gamma"));
    Changement changement(*f.Net);
    // Fills the container with the article's network value and returns its ident, 3.
    EXPECT_EQ(f.Net->PreparerValeurArticle(f.Table.NumeroDepuisIdent(3), *changement.Conteneur), 3u);
    EXPECT_EQ(static_cast<TypeNetFiche*>(changement.Conteneur->AdresseValeur())->Nom.TexteBorne(),
              QStringLiteral("Gamma"));
    // A number with no article gives 0.
    EXPECT_EQ(f.Net->PreparerValeurArticle(42, *changement.Conteneur), 0u);
}

}  // namespace
