/*
 * Tests the standard paths built on the publisher: builders for API, HEBDO and PARAMBASE paths,
 * and parsers that read an operation, article, table or parameter name back from the rest of a
 * path. It also covers the inhibition and blocking of API events, and subscriptions to
 * parameter-base events keyed by class, operation and name. TPublisherEssai makes the blocking
 * hook follow the API blocking flag, and TEcoute records every rest of path it hears, so each test
 * compares the recorded paths.
 */
#include "Objets/Publication/ParametresBase.h"

#include "Objets/Noyau/MetaInfo.h"

#include <gtest/gtest.h>

namespace {

class TPublisherEssai : public TPublisherParametresBase {
public:
    // Blocking follows GetBlocageApi, so BloquerApi and DebloquerApi decide what goes out in these
    // tests.
    bool NotificationsBloquees() override { return GetBlocageApi(); }
};

class TParamGeneraux : public TParametresBase {
    ORVO_CLASSE(TParamGeneraux, TParametresBase)

public:
    // Modifications are ignored; the class only has to exist so its name and class information can
    // appear in paths.
    void AppliquerModification(qint32, TDictionnaireParametres&) override {}
};

// Keeps the paths it hears.
struct TEcoute {
    QList<QStringList> Recus;
    // When subscribed to the root, it hears the whole path.
    void Recevoir(TPublisher*, const QStringList& mots, void*) { Recus.append(mots); }
    TypeCallbackNotification Callback() { return TypeCallbackNotification(this, &TEcoute::Recevoir); }
};

// An article of 0 is left out, and with the generic operation so is the operation word, leaving
// only API and the table. The HEBDO word comes from MotOperation and is not always the constant's
// name. With two numbers, both are kept even when 0.
TEST(PublisherStd, ApiAndHebdoPaths) {
    const struct {
        QStringList Chemin;
        QStringList Attendu;
    } cas[] = {
        {TPublisherStd::EvenementApi("T", cNotifGenerique, 0), {"API", "T"}},
        {TPublisherStd::EvenementApi("T", cNotifGenerique, 5), {"API", "T", "NotifGenerique", "5"}},
        {TPublisherStd::EvenementApi("T", cNotifApresModification, 0), {"API", "T", "ApresModification"}},
        {TPublisherStd::EvenementApi("T", cNotifAvantSuppression, 4294967295u),
         {"API", "T", "AvantSuppression", "4294967295"}},
        {TPublisherStd::EvenementApi(QStringList{"a", "b"}), {"API", "a", "b"}},
        {TPublisherStd::EvenementApiHebdo(cNotifAnnulationCours, 0), {"HEBDO", "NotifAnnulation"}},
        {TPublisherStd::EvenementApiHebdo(cNotifApresSupprSubstitut, 7), {"HEBDO", "NotifApSupprSubst", "7"}},
        {TPublisherStd::EvenementApiHebdo(cNotifAvantSupprSubstitut, 0, 0), {"HEBDO", "NotifAvSupprSubst", "0", "0"}},
    };
    for (const auto& c : cas) EXPECT_EQ(c.Chemin, c.Attendu);
    EXPECT_EQ(MotOperation(cNotifApresModifSubstitut), QStringLiteral("NotifApModifSubst"));
    EXPECT_EQ(MotOperation(cNotifApresFermeture), QStringLiteral("NotifApresFermeture"));
}

TEST(PublisherStd, ReadingTheRestOfAPath) {
    EXPECT_EQ(TPublisherStd::QuelleOperation("ApresCreation"), cNotifApresCreation);
    // Words are matched with their case, so an unknown spelling reads as cNotifGenerique.
    EXPECT_EQ(TPublisherStd::QuelleOperation("apresmodification"), cNotifGenerique);
    EXPECT_EQ(TPublisherStd::QuelArticle("4294967295"), 4294967295u);
    // Only an unsigned decimal that fits in 32 bits is read. Empty text, letters, a trailing
    // letter, a sign or 2^32 all give 0.
    for (const char* mot : {"", "x", "12a", "-3", "4294967296"}) EXPECT_EQ(TPublisherStd::QuelArticle(mot), 0u) << mot;
    // Article reads the first word; no word gives 0.
    EXPECT_EQ(TPublisherStd::Article({"12", "3"}), 12u);
    EXPECT_EQ(TPublisherStd::Article({}), 0u);

    quint32 article = 99;
    EXPECT_EQ(TPublisherStd::OpEtArticle({"AvantCreation", "8"}, article), cNotifAvantCreation);
    EXPECT_EQ(article, 8u);
    // Without a second word, the article is reset to 0 rather than left at 8.
    EXPECT_EQ(TPublisherStd::OpEtArticle({"ApresSuppression"}, article), cNotifApresSuppression);
    EXPECT_EQ(article, 0u);

    QString table;
    // NetXiOpEtArticle reads the table name first, then the operation and the article.
    EXPECT_EQ(TPublisherStd::NetXiOpEtArticle({"TXiUtilisateurs", "ApresModification", "3"}, article, table),
              cNotifApresModification);
    EXPECT_EQ(table, QStringLiteral("TXiUtilisateurs"));
    EXPECT_EQ(article, 3u);

    QString nom = QStringLiteral("reste");
    EXPECT_EQ(TPublisherStd::OpEtParametre({"AvantModification"}, nom), cNotifAvantModification);
    // Without a second word, the name is cleared.
    EXPECT_EQ(nom, QString());
    EXPECT_EQ(TPublisherStd::OpEtParametre({"AvantModification", "Couleur"}, nom), cNotifAvantModification);
    EXPECT_EQ(nom, QStringLiteral("Couleur"));
}

TEST(PublisherStd, InhibitionSilencesApiEventsUntilUndoneAsManyTimes) {
    TPublisherEssai publisher;
    TEcoute tout;
    publisher.AbonnerATout(tout.Callback());
    publisher.InhiberAffichage();
    publisher.InhiberAffichage();
    publisher.NotifierApi("T", cNotifApresCreation, 1, nullptr);
    publisher.DesinhiberAffichage();
    publisher.NotifierApi("T", cNotifApresCreation, 2, nullptr);
    publisher.NotifierApiHebdo(cNotifAnnulationCours, 0, nullptr);
    publisher.DesinhiberAffichage();
    publisher.DesinhiberAffichage();  // one too many: nothing
    publisher.NotifierApi("T", cNotifApresCreation, 3, nullptr);
    // Article 1 fell under two inhibitions and article 2 under one. The HEBDO event passed while
    // API events were still inhibited, so inhibition touches API events only.
    EXPECT_EQ(tout.Recus, (QList<QStringList>{{"HEBDO", "NotifAnnulation"}, {"API", "T", "ApresCreation", "3"}}));
}

TEST(PublisherStd, BlockedNotificationsReachNobody) {
    TPublisherEssai publisher;
    TEcoute tout;
    publisher.AbonnerATout(tout.Callback());
    publisher.BloquerApi();
    publisher.NotifierApi("T", cNotifGenerique, 0, nullptr);
    publisher.NotifierApiHebdo(cNotifAnnulationCours, 1, 2, nullptr);
    // The parameter-base events do not ask.
    const TParamGeneraux parametres;
    publisher.NotifierParametreBase(parametres, cNotifGenerique, {}, nullptr);
    publisher.DebloquerApi();
    publisher.DebloquerApi();
    // An extra DebloquerApi leaves the API unblocked.
    EXPECT_FALSE(publisher.GetBlocageApi());
    publisher.NotifierApiHebdo(cNotifAnnulationCours, 1, 2, nullptr);
    // Only the PARAMBASE event and the HEBDO one sent after unblocking arrive. A generic operation
    // with no name gives just PARAMBASE and the class name.
    EXPECT_EQ(tout.Recus, (QList<QStringList>{{"PARAMBASE", "TParamGeneraux"}, {"HEBDO", "NotifAnnulation", "1", "2"}}));
}

// ---- parameter bases

TEST(ParametresBase, AnEventReachesTheSubscribersOfItsClassOperationAndName) {
    TPublisherEssai publisher;
    TEcoute classe, operation, nom, autreNom;
    const TClass c = TParamGeneraux::ClasseStatique();
    // Three depths: the class alone for the generic operation, then class and operation, then
    // class, operation and name.
    ASSERT_TRUE(publisher.GestionAbonnementParametreBase(true, classe.Callback(), c, QString(), cNotifGenerique));
    ASSERT_TRUE(publisher.GestionAbonnementParametreBase(true, operation.Callback(), c, QString(), cNotifApresModification));
    ASSERT_TRUE(publisher.GestionAbonnementParametreBase(true, nom.Callback(), c, "Couleur", cNotifApresModification));
    ASSERT_TRUE(publisher.GestionAbonnementParametreBase(true, autreNom.Callback(), c, "Police", cNotifApresModification));
    // A generic subscription ignores the name.
    EXPECT_FALSE(publisher.GestionAbonnementParametreBase(true, classe.Callback(), c, "Couleur", cNotifGenerique));

    const TParamGeneraux parametres;
    publisher.NotifierParametreBase(parametres, cNotifApresModification, "Couleur", nullptr);
    EXPECT_EQ(nom.Recus, (QList<QStringList>{{}}));
    EXPECT_EQ(operation.Recus, (QList<QStringList>{{"Couleur"}}));
    // Each subscriber gets the words after its node: nom gets nothing, operation gets the name,
    // and classe gets the operation word and the name. Police is off the path.
    EXPECT_EQ(classe.Recus, (QList<QStringList>{{"ApresModification", "Couleur"}}));
    EXPECT_TRUE(autreNom.Recus.isEmpty());

    // The generic operation drops the name as well.
    EXPECT_EQ(TPublisherParametresBase::EvenementParametreBase(c, cNotifGenerique, "Couleur"),
              (QStringList{"PARAMBASE", "TParamGeneraux"}));

    EXPECT_TRUE(publisher.GestionAbonnementParametreBase(false, nom.Callback(), c, "Couleur", cNotifApresModification));
    // Removing it a second time finds nothing and returns false.
    EXPECT_FALSE(publisher.GestionAbonnementParametreBase(false, nom.Callback(), c, "Couleur", cNotifApresModification));
}

TEST(ParametresBase, DeclaresTheParameterClassesItHolds) {
    // Registers meta information for each parameter class, so a lookup by the upper-case names
    // below finds it.
    TParametresBase::DeclarerClassesParametres();
    for (const char* nom : {"TPARAMETREBOOLEEN", "TPARAMETREINTEGER", "TPARAMETRECARDINAL", "TPARAMETRESTRING",
                            "TPARAMETREREAL", "TPARAMETREDATETIME", "TPARAMETREINT64", "TPARAMETREDOMAINE"})
        EXPECT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom(QString::fromLatin1(nom))) << nom;
}

}  // namespace
