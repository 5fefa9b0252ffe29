// A network table over a client-server table: its articles behind their
// markers, partial sending, and changes through its persistence.

#include "Donnees/ClientServeur/ExceptionsXiCS.h"
#include "Donnees/ClientServeur/XiClientServeurType.h"
#include "Donnees/NetDonnees/NetResultat.h"
#include "Donnees/NetDonnees/NetXi.h"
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
ORVO_RECORD(TypeFiche, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom))

// The fiche as it travels.
struct TypeNetFiche {
    quint32 Ident = 0;
    TypeChaineCourte32 Nom;
};
ORVO_RECORD(TypeNetFiche, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom))

class TXiFiches : public TXiClientServeur<TypeFiche> {
    ORVO_CLASSE(TXiFiches, TXiClientServeur<TypeFiche>)
public:
    TXiFiches() { CreerIndex(true, {QStringLiteral("Nom")}); }
};

// Its header is the article count. A fiche named "Refus" cannot be
// converted for writing; one named "Mauvais" cannot be read.
class TNetXiFiches : public TNetXi {
    ORVO_CLASSE(TNetXiFiches, TNetXi)
public:
    TNetXiFiches(TXiFiches& table) : TNetXi(nullptr, TypeVersion::Creer({1}, {}), QStringLiteral("Fiches"), &table, nullptr) {}

    QList<QPair<qint32, bool>> Commandes;  // mode, and whether the article still existed

protected:
    Ref<ISerialisateurParametre> CreerSerialiseur(const TypeOptionsNetTable& options) override {
        return SerialiseurArticle(ClassName(), TypeInfo<TypeNetFiche>(), qint32(sizeof(TypeNetFiche)), options);
    }
    void LireEntete(IFormatter* formatter, Ref<IResultat>&) override {
        qint32 nombre = 0;
        formatter->ReadLongInt(nombre);
        SetNombreArticlesSection(nombre);
    }
    void EcrireEntete(IFormatter* formatter, Ref<IResultat>&) override {
        formatter->WriteLongInt(NombreArticlesSection());
    }
    void ConvertirDepuisReseau(const void* valeur, void* article, Ref<IResultat>& resultat, qint32) override {
        const auto& fiche = *static_cast<const TypeNetFiche*>(valeur);
        if (fiche.Nom.TexteBorne() == QStringLiteral("Mauvais")) {
            resultat = CreerRef<TErreur>("mauvais nom");
            return;
        }
        static_cast<TypeFiche*>(article)->Ident = fiche.Ident;
        static_cast<TypeFiche*>(article)->Nom = fiche.Nom.TexteBorne();
    }
    void ConvertirVersReseau(const void* article, void* valeur, Ref<IResultat>&, quint32, bool) override {
        const auto& fiche = *static_cast<const TypeFiche*>(article);
        if (fiche.Nom == QStringLiteral("Refus")) throw EExceptionSerialisationArticle(CreerRef<TErreur>("refus"));
        static_cast<TypeNetFiche*>(valeur)->Ident = fiche.Ident;
        static_cast<TypeNetFiche*>(valeur)->Nom = TypeChaineCourte32(fiche.Nom);
    }
    void EnregistrerCommande(qint32 mode, quint32 numero) override {
        Commandes.append({mode, Table()->Existe(numero)});
    }
};

// The marker, then the network record as its serialiser writes it.
QByteArray Fiche(quint32 marqueur, quint32 ident, const QString& nom) {
    QByteArray octets(8, Qt::Uninitialized);
    qToLittleEndian(marqueur, octets.data());
    qToLittleEndian(ident, octets.data() + 4);
    return octets + EncoderEnregistrement(TypeChaineCourte32(nom));
}

struct Fixture {
    TXiFiches Table;
    Possede<TNetXiFiches> Net{Creer<TNetXiFiches>(Table)};

    void Ajouter(quint32 ident, const QString& nom) {
        TypeFiche fiche{ident, nom};
        ASSERT_NE(Table.Creer(fiche), 0u);
        if (ident > Table.CompteurIdents()) Table.FixerCompteurIdents(ident);
    }
    QByteArray Ecrire() {
        Possede<TBinaryFormatter> formatter = NouveauFormatter();
        TCustomFormatSerialisation::SerialiserObjet(TFSComplet::Instance(), Net.get(), formatter.get());
        return Contenu(*formatter);
    }
    void Lire(const QByteArray& octets) {
        Possede<TBinaryFormatter> formatter = NouveauFormatter(octets);
        TCustomFormatSerialisation::DeserialiserObjet(TFSComplet::Instance(), Net.get(), formatter.get());
    }
    QStringList Noms() {
        QStringList noms;
        for (quint32 numero : Table.ListeNumeros()) noms << static_cast<const TypeFiche*>(Table.DonneesNumero(numero))->Nom;
        return noms;
    }
};

// The messages of the tree under a result, depth first.
QStringList Arbre(const Ref<IResultat>& racine) {
    QStringList messages{racine->GetMessage()};
    for (const Ref<IResultat>& enfant : racine->GetTousLesResultats()) messages << enfant->GetMessage();
    return messages;
}

TEST(NetXi, ArticlesDerriereLeursMarqueursEtRelus) {
    Fixture source;
    source.Ajouter(1, QStringLiteral("Alpha"));
    source.Ajouter(2, QStringLiteral("Bêta"));
    const QByteArray octets = source.Ecrire();
    EXPECT_EQ(octets.toHex().toStdString(), (Entier32(2) + Fiche(TNetXi::kArticle, 1, "Alpha") +
                               Fiche(TNetXi::kArticle, 2, QStringLiteral("Bêta")))
                                  .toHex().toStdString());

    Fixture lue;
    lue.Lire(octets);
    EXPECT_EQ(lue.Noms(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Bêta")}));
    EXPECT_EQ(lue.Table.CompteurIdents(), 2u);  // raised to the highest ident read
}

TEST(NetXi, ArticleNonConvertiEcritSansDonneesEtSignaleALaLecture) {
    Fixture source;
    source.Ajouter(1, QStringLiteral("Alpha"));
    source.Ajouter(2, QStringLiteral("Refus"));
    source.Ajouter(3, QStringLiteral("Gamma"));
    Ref<IResultat> resultatEcriture;
    QByteArray octets;
    try {
        source.Ecrire();
    } catch (EExceptionSerializationNetDonnee& e) {
        resultatEcriture = e.GetResultat();
    }
    ASSERT_TRUE(resultatEcriture);
    EXPECT_EQ(Arbre(resultatEcriture), (QStringList{QStringLiteral("Erreur de sérialisation NetDonnee Fiches"),
                                                    QStringLiteral("Erreur écriture données de la table Fiches"),
                                                    QStringLiteral("refus")}));
    octets = Entier32(3) + Fiche(TNetXi::kArticle, 1, "Alpha") + QByteArray::fromHex("416e4563") +
             Fiche(TNetXi::kArticle, 3, "Gamma");

    Fixture lue;
    try {
        lue.Lire(octets);
        FAIL() << "aucune exception";
    } catch (EExceptionDeserializationNetDonnee& e) {
        EXPECT_EQ(Arbre(e.GetResultat()), (QStringList{QStringLiteral("Erreur de désérialisation NetDonnee Fiches"),
                                                       QStringLiteral("LireDonnee Fiches : Erreur chargement"),
                                                       QStringLiteral("Fiches - Article non écrit")}));
    }
    EXPECT_EQ(lue.Noms(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Gamma")}));
}

TEST(NetXi, ErreursDArticlesChaineesEtLectureContinue) {
    Fixture lue;
    lue.Ajouter(5, QStringLiteral("Delta"));
    const QByteArray octets = Entier32(4) + Fiche(TNetXi::kArticle, 1, "Mauvais") + Fiche(TNetXi::kArticle, 0, "Zéro") +
                              Fiche(TNetXi::kArticle, 2, "Delta") + Fiche(TNetXi::kArticle, 3, "Epsilon");
    try {
        lue.Lire(octets);
        FAIL() << "aucune exception";
    } catch (EExceptionDeserializationNetDonnee& e) {
        const QStringList arbre = Arbre(e.GetResultat());
        EXPECT_TRUE(arbre.contains(QStringLiteral("mauvais nom")));
        EXPECT_TRUE(arbre.contains(QStringLiteral("LireArticle Fiches : Ident = 0")));
        EXPECT_EQ(arbre.count(QStringLiteral("LireArticle Fiches : Erreur de convertion")), 2);
        EXPECT_TRUE(arbre.filter(QStringLiteral("LireArticle Fiches : Erreur de création - ")).size() == 1);
    }
    EXPECT_EQ(lue.Noms(), (QStringList{QStringLiteral("Delta"), QStringLiteral("Epsilon")}));
}

TEST(NetXi, MarqueurEndommageArreteLaLecture) {
    Fixture lue;
    const QByteArray octets = Entier32(2) + Fiche(TNetXi::kArticle, 1, "Alpha") + Fiche(0x12345678, 2, QStringLiteral("Bêta"));
    try {
        lue.Lire(octets);
        FAIL() << "aucune exception";
    } catch (EExceptionLectureFichier& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Fiches - Canary article non vérifié (décalage ?)"));
    }
}

TEST(NetXi, NombreDArticlesImpossibleEchoueSansAllouer) {
    for (qint32 nombre : {-1, 1000, std::numeric_limits<qint32>::max()}) {
        SCOPED_TRACE(nombre);
        Fixture lue;
        EXPECT_THROW(lue.Lire(Entier32(nombre) + Fiche(TNetXi::kArticle, 1, "Alpha")), Exception);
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
    source.Net->SetEnvoiPartiel(true);
    TypeFiche fiche{0, QStringLiteral("Delta")};
    const quint32 delta = source.Net->Creer(&fiche);
    EXPECT_EQ(fiche.Ident, 4u);
    fiche = {3, QStringLiteral("Gamma2")};
    source.Net->Modifier(source.Table.NumeroDepuisIdent(3), &fiche);
    source.Net->Supprimer(source.Table.NumeroDepuisIdent(1));
    ASSERT_NE(delta, 0u);

    const QByteArray octets = source.Ecrire();
    EXPECT_EQ(octets.toHex().toStdString(),
              (Entier32(2) + Fiche(TNetXi::kArticle, 3, "Gamma2") + Fiche(TNetXi::kArticle, 4, "Delta")).toHex().toStdString());
    Fixture lue;
    lue.Lire(octets);
    EXPECT_EQ(lue.Noms(), (QStringList{QStringLiteral("Gamma2"), QStringLiteral("Delta")}));
}

TEST(NetXi, PersistanceDonneResultatsEtCommandes) {
    Fixture f;
    f.Ajouter(1, QStringLiteral("Alpha"));
    EXPECT_EQ(f.Table.GetPersistance().get(), static_cast<IPersistanceXi*>(f.Net.get()));

    TypeFiche double_{0, QStringLiteral("Alpha")};
    try {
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
    EXPECT_THROW(f.Net->Supprimer(99), EResultat);

    // Going, the net table gives the table its persistence back.
    f.Net.reset();
    EXPECT_FALSE(f.Table.GetPersistance());
}

TEST(NetXi, PersistanceBidonDonneLesIdents) {
    TXiFiches table;
    Ref<IPersistanceXi> persistance = CreerRef<TPersistanceBidonPourIdentsAuto>(table);
    TypeFiche fiche{0, QStringLiteral("Alpha")};
    persistance->Creer(&fiche);
    EXPECT_EQ(fiche.Ident, 1u);
    fiche = {0, QStringLiteral("Alpha")};
    EXPECT_THROW(persistance->Creer(&fiche), EExceptionCreationImpossible);
    EXPECT_EQ(table.CompteurIdents(), 1u);
    EXPECT_EQ(persistance->Nom(), QStringLiteral("TXiFiches_tmp"));
}

}  // namespace
