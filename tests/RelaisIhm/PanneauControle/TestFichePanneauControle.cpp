// The security control panel over reports the relay writes: the level
// reminder, the sort columns, unblocking through the server component, the
// refresh, a malformed record journalled once, the saturations, and its
// sheet.

#include "RelaisIhm/PanneauControle/FichePanneauControleSecuriteClientServeur.h"

#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/Etiquettes/Label.h"
#include "Ihm/ListesSkin/SkinListe.h"
#include "Objets/Calendrier/Calendrier.h"
#include "Objets/Calendrier/ConversionDateHeure.h"

#include "Communication/ControleAcces/JournauxEssai.h"
#include "HarnaisIhm/ExceptionsRecues.h"
#include "HarnaisIhm/References.h"
#include "galerie/PlanchePanneauControle.h"

#include "RapportControleEssai.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

struct PanneauControle : ::testing::Test {
    // Essai supplies the fake server and the report text, and Vue wraps that server so the panel
    // reaches it through its context.
    TRapportControleEssai Essai{true};
    Possede<TVueServeurRazide> Vue{
        Creer<TVueServeurRazide>(Ref<IServeur>(static_cast<IServeur*>(Essai.Serveur.get())))};
    TFichePanneauControleSecuriteClientServeur Panneau{nullptr,
                                                       TContextePanneau{Ref<IVueServeurRazide>(Vue.get()), nullptr}};

    void SetUp() override {
        Panneau.resize(800, 360);
        // Each refresh redraws the panel from the report Essai builds at that moment, so a refresh
        // after a server change shows the new state.
        Panneau.SurRafraichir = [this] { Panneau.AfficherRapport(Essai.Rapport()); };
        Panneau.show();
    }
    // Both counts include the title row, which is why an empty list counts 1.
    qint32 LignesPostes() { return Panneau.ZeBSortedStringListIPPosteConnecte->Liste().RowCount(); }
    qint32 LignesSaturations() { return Panneau.ZeBStringListSaturation->Liste().RowCount(); }
    bool ListesVisibles() {
        return !Panneau.ZeBSortedStringListIPPosteConnecte->isHidden() && !Panneau.ZeBStringListSaturation->isHidden();
    }
};

}  // namespace

// The levels 0 and 5 come right after 4 and 3 and expect the same texts as those, so a level
// outside 1 to 4 keeps the reminder and the minutes already shown.
TEST_F(PanneauControle, LeRappelSuitLeNiveauEtLesAutresNiveauxLeLaissent) {
    const struct {
        int Niveau;
        const char* Rappel;
        const char* Dernieres;
    } cas[] = {
        {1, "Rappel du niveau de sécurité : Désactivé", "Dernières connexions (60 dernières minutes)"},
        {2, "Rappel du niveau de sécurité : Faible (seuil de 200 connexions/seconde)",
         "Dernières connexions (30 dernières minutes)"},
        {4, "Rappel du niveau de sécurité : Élevé (seuil de 50 connexions/seconde)",
         "Dernières connexions (10 dernières minutes)"},
        {0, "Rappel du niveau de sécurité : Élevé (seuil de 50 connexions/seconde)",
         "Dernières connexions (10 dernières minutes)"},
        {3, "Rappel du niveau de sécurité : Moyen (seuil de 100 connexions/seconde)",
         "Dernières connexions (30 dernières minutes)"},
        {5, "Rappel du niveau de sécurité : Moyen (seuil de 100 connexions/seconde)",
         "Dernières connexions (30 dernières minutes)"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Niveau);
        Panneau.SetNiveauSecurite(c.Niveau);
        // The labels are checked only after PreparerListes, which follows each level change.
        Panneau.PreparerListes();
        EXPECT_EQ(Panneau.LabelRappelNiveauSecurite->text(), QString::fromUtf8(c.Rappel));
        EXPECT_EQ(Panneau.LabelDerniereConnexion->text(), QString::fromUtf8(c.Dernieres));
    }
    // Texts from outside never turn into markup.
    EXPECT_EQ(Panneau.LabelDerniereConnexion->textFormat(), Qt::PlainText);
}

TEST_F(PanneauControle, UnClicSurUnTitreDeColonneTrieSelonElle) {
    Essai.Machines();
    Panneau.AfficherRapport(Essai.Rapport());
    // Machine mode: 192.168.1.20 and its two machines; 10.0.0.5 and
    // 172.16.4.7 each shown by its one machine; the title row.
    EXPECT_EQ(LignesPostes(), 5 + 1);
    // The panel starts out sorted by time.
    EXPECT_EQ(Panneau.OrdreTri(), opcHeure);

    THvSkinListe& liste = *Panneau.ZeBSortedStringListIPPosteConnecte;
    const struct {
        const char* Colonne;
        qint32 Ordre;
    } cas[] = {{"ColPosteconnecteIP", opcAdresse},
               {"ColPosteconnecteEtat", opcEtat},
               {"ColPosteconnecteNbSusp", opcSuspensions},
               {"ColPosteconnecteHeure", opcHeure}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Colonne);
        // The click lands 5 pixels inside the named column's left edge, so it hits that header
        // cell and not its neighbour.
        const int x = liste.Liste().XColonneNommee(QString::fromUtf8(c.Colonne)) + 5;
        QTest::mouseClick(&liste.EnTete(), Qt::LeftButton, {}, QPoint(x, liste.EnTete().height() / 2));
        EXPECT_EQ(Panneau.OrdreTri(), c.Ordre);
        // GetLibelleTri(1) names the first sort key, which must become the clicked column.
        EXPECT_EQ(liste.GetLibelleTri(1), QString::fromUtf8(c.Colonne));
        // Sorting only reorders, so the row count stays 5 + 1.
        EXPECT_EQ(LignesPostes(), 5 + 1);
    }
}

TEST_F(PanneauControle, DebloquerVideLaListeNoireParLeServeurPuisRafraichit) {
    Essai.Machines();
    Panneau.AfficherRapport(Essai.Rapport());
    ASSERT_GT(LignesPostes(), 1);
    // The click asks the server to clear its list, then the refresh redraws from the emptied
    // report, leaving only the title row.
    Panneau.HvbsSkinButtonViderListeIPSuspendues1->CliquerBouton();
    EXPECT_EQ(Essai.Serveur->Effacements, 1);
    EXPECT_EQ(LignesPostes(), 1);
    EXPECT_TRUE(ListesVisibles());

    // Without a server component the button only refreshes.
    TFichePanneauControleSecuriteClientServeur seul(nullptr, TContextePanneau{});
    int rafraichissements = 0;
    seul.SurRafraichir = [&] { ++rafraichissements; };
    seul.HvbsSkinButtonViderListeIPSuspendues1->CliquerBouton();
    EXPECT_EQ(rafraichissements, 1);
    EXPECT_EQ(Essai.Serveur->Effacements, 1);
}

TEST_F(PanneauControle, UnRafraichissementQuiEchoueLaisseLesListesAffichees) {
    // Exceptions raised by the refresh handler are collected here rather than escaping the click.
    const TExceptionsRecues recues;
    Panneau.SurRafraichir = [] { throw std::runtime_error("rapport illisible"); };
    Panneau.ZeBSpeedButtonRafraichir->CliquerBouton();
    EXPECT_EQ(recues.Messages, QStringList{QStringLiteral("rapport illisible")});
    EXPECT_TRUE(ListesVisibles());
}

TEST_F(PanneauControle, UnEnregistrementMalFormeEstSauteLesAutresAffichesEtIlEstJournaliseUneFois) {
    const TJournauxEnregistres journaux;
    const QString bon = QStringLiteral("No Black-Liste;10.0.0.1;;10:00:01;0;5;");
    // The fifth field reads "deux" where the good record has 0, so this record is dropped.
    const QString mauvais = QStringLiteral("No Black-Liste;10.0.0.2;;10:00:02;deux;5;");
    const QString rapport = QStringLiteral("IPPosteConnecte?") + bon + mauvais +
                            QStringLiteral("?PosteConnecteIdentifie??DateHeureSaturation?14/12/2026 10:00:00;?");
    Panneau.AfficherRapport(rapport);
    // One good record plus the title row; the one saturation date gives 1 + 1 as well.
    EXPECT_EQ(LignesPostes(), 1 + 1);
    EXPECT_EQ(LignesSaturations(), 1 + 1);
    ASSERT_EQ(journaux.Journaux->Evenements.size(), 1);
    EXPECT_TRUE(journaux.Journaux->Evenements.front().contains(
        QStringLiteral("Rapport de sécurité : enregistrements mal formés ignorés | 1 : No Black-Liste;10.0.0.2;;10:00:02;deux;5")));

    // The same report again: nothing new to say. Another fault is told.
    Panneau.AfficherRapport(rapport);
    // The same faulty record seen twice is journalled only once.
    EXPECT_EQ(journaux.Journaux->Evenements.size(), 1);
    // A new fault, the three-part address, brings a second journal entry while the good record is
    // still shown.
    Panneau.AfficherRapport(QStringLiteral("IPPosteConnecte?") + bon + QStringLiteral("En Black-Liste;10.0.0;;?"));
    EXPECT_EQ(journaux.Journaux->Evenements.size(), 2);
    EXPECT_EQ(LignesPostes(), 1 + 1);
}

TEST_F(PanneauControle, LesSaturationsDuLimiteurMontrentLesVingtPlusRecentesDAbord) {
    // One saturation every 21 seconds from 10:00:00: the last at 10:07:00.
    for (int i = 0; i < 21; ++i) Essai.Saturer();
    Panneau.AfficherRapport(Essai.Rapport());
    // Only 20 of the 21 are listed, so the oldest, 10:00:00, drops out.
    EXPECT_EQ(LignesSaturations(), 20 + 1);
    const TSaturationsAffichees& table = Panneau.TableSaturations();
    // Rank 1 is the newest, 10:07:00; rank 20 is the second oldest, 10:00:00 + 21 s.
    EXPECT_EQ(DateHeureEnChaineCourte(table.Donnees(table.NumeroAuRang(1)).DateHeureSaturation),
              QStringLiteral("14/12/2026 10:07:00"));
    EXPECT_EQ(DateHeureEnChaineCourte(table.Donnees(table.NumeroAuRang(20)).DateHeureSaturation),
              QStringLiteral("14/12/2026 10:00:21"));
}

TEST(PanneauControleFeuille, TrieeParAdresseEnModeMachine) {
    const TEnvironnementPlanches environnement(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE));
    const std::unique_ptr<TFichePanneauControleSecuriteClientServeur> panneau =
        PanneauControleGalerie(environnement.Contexte());
    EXPECT_EQ(panneau->OrdreTri(), opcAdresse);
    // The screenshot is compared to a stored reference image with a tolerant comparison, so small
    // rendering differences pass.
    EXPECT_TRUE(ComparerAReference(Capturer(*panneau), QStringLiteral("PanneauControle/panneau_controle_adresses"),
                                   TComparaison::Tolerante));
}
