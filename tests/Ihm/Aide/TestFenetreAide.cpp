// The help window: a sample page shown modally through the help service,
// the page's size from its header, the boxes a page may ask for, the
// content's scroll bars, and what the viewer refuses (resources, links).

#include "Ihm/Aide/FenetreAide.h"
#include "Ihm/Aide/LiensExternes.h"
#include "Ihm/Aide/ServiceAide.h"

#include "HarnaisIhm/Modale.h"

#include "Ihm/Aide/ModuleAideEssai.h"
#include "Ihm/ControlesSkin/SkinScrollBar.h"

#include <QScrollBar>

#include <gtest/gtest.h>

// The sample page is opened through the help service as a modal box. The second lambda checks the
// box and closes it, and the service's result is checked after it returns.
TEST(FenetreAide, PageDuModuleAfficheeEtFermee) {
    const TModuleAideEssai module;
    const Ref<TMonsieurFiche> service = CreerRef<TMonsieurFiche>();
    // Starts at -1 so that a call that never ran is told apart from the 0 and 1 the service
    // returns.
    qint32 resultat = -1;
    EXPECT_TRUE(RepondreAModale([&] { resultat = service->AfficherAide(QStringLiteral("MFicheReseauEOLE")); },
                                [](QWidget& modale) {
                                    auto& fenetre = dynamic_cast<THvMrFicheEditeur&>(modale);
                                    EXPECT_EQ(fenetre.Caption(), QStringLiteral("Paramètres réseau du relais"));
                                    // 14 cm x 10 cm at 96 dpi
                                    EXPECT_EQ(fenetre.ClientWidth(), 7937 * 96 / 1440);
                                    EXPECT_EQ(fenetre.ClientHeight(), 5669 * 96 / 1440);
                                    EXPECT_TRUE(fenetre.CadreEditeur()->Editeur()->toPlainText().contains(
                                        QStringLiteral("Diffusion UDP")));
                                    // Pressing close ends the modal box, so AfficherAide returns,
                                    // here with 1.
                                    fenetre.CliquerBouton(HvBFermer);
                                }));
    EXPECT_EQ(resultat, 1);
}

TEST(FenetreAide, TailleEtBoitesDeLaPage) {
    TPageAide page;
    // At 96 dpi, 5669 twips give 377 pixels and 2835 give 189, as checked below.
    page.LargeurTwips = 5669;  // 10 cm x 5 cm
    page.HauteurTwips = 2835;
    page.Titre = QStringLiteral("Titre");
    auto fenetre = CreerFenetreAide(page, nullptr);
    ASSERT_TRUE(fenetre);
    EXPECT_EQ(QSize(fenetre->ClientWidth(), fenetre->ClientHeight()), QSize(377, 189));
    // A page that names no kind gets the help box, with only the close button.
    EXPECT_EQ(fenetre->Boutons(), THvBDBoutons{HvBFermer});

    page.TypeCourant = THvTypeEditeur::HvConfirmation;
    page.Editeurs[size_t(THvTypeEditeur::HvConfirmation)] = {true, {QStringLiteral("HvBOK"), QStringLiteral("HvBCancel")}};
    // The current kind, once possible, takes the buttons listed for it.
    EXPECT_EQ(CreerFenetreAide(page, nullptr)->Boutons(), (THvBDBoutons{HvBOK, HvBCancel}));
    for (TEditeurPossible& editeur : page.Editeurs) editeur.Possible = false;
    // With no kind possible, no window is created.
    EXPECT_FALSE(CreerFenetreAide(page, nullptr));

    // Button names that are not recognised fall back to the close button alone.
    EXPECT_EQ(BoutonsDePage({QStringLiteral("HvBInconnu")}), THvBDBoutons{HvBFermer});
}

TEST(FenetreAide, BarresSelonLaHauteurDuTexte) {
    THvSkinCadreEditeur cadre;
    cadre.resize(200, 120);
    cadre.SetTexteRiche(QStringLiteral("<p>Court</p>"));
    EXPECT_TRUE(cadre.ScrollBarVert()->isHidden());
    EXPECT_TRUE(cadre.ScrollBarHor()->isHidden());
    QString long_;
    for (int i = 0; i < 40; ++i) long_ += QStringLiteral("<p>Ligne %1</p>").arg(i);
    // Forty paragraphs are taller than 120 pixels, so the bars appear.
    cadre.SetTexteRiche(long_);
    EXPECT_FALSE(cadre.ScrollBarVert()->isHidden());
    EXPECT_FALSE(cadre.ScrollBarHor()->isHidden());
    // The editor gives up the bar's side of the frame's width.
    EXPECT_EQ(cadre.Editeur()->width(), 200 - THvSkinCadreEditeur::kCoteBarre);
    // Moving the skin bar drives the editor's own scroll bar.
    cadre.ScrollBarVert()->SetPosition(30);
    EXPECT_EQ(cadre.Editeur()->verticalScrollBar()->value(), 30);
}

TEST(FenetreAide, RessourcesEtLiensRefuses) {
    THvSkinCadreEditeur cadre;
    // A local file asked for as an image is not loaded, so the result is an invalid value.
    EXPECT_FALSE(cadre.Editeur()->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hostname")))
                     .isValid());
    QStringList ouverts;
    // The opener is saved here and put back below, so later tests keep the one they had.
    const TOuvreurLien precedent = OuvreurLienExterne();
    OuvreurLienExterne() = [&](const QUrl& lien) {
        ouverts << lien.toString();
        return true;
    };
    emit cadre.Editeur()->anchorClicked(QUrl(QStringLiteral("javascript:alert(1)")));
    emit cadre.Editeur()->anchorClicked(QUrl(QStringLiteral("https://www.example.org/aide")));
    OuvreurLienExterne() = precedent;
    // The javascript: link never reaches the opener, and the https one does.
    EXPECT_EQ(ouverts, QStringList{QStringLiteral("https://www.example.org/aide")});
}
