// The help window: a sample page shown modally through the help service in
// the help-style box, the page's size from its header, the box of each kind
// a page may ask for and the editor's states, the content's scroll bars,
// and what the viewer refuses (resources, links).

#include "Ihm/Aide/MrFicheEditeur.h"
#include "Ihm/Aide/LiensExternes.h"
#include "Ihm/Aide/ImplMonsieurFiche.h"
#include "Ihm/Aide/TraductionEditeur.h"
#include "Ihm/Dialogues/SkinBoiteDeDialogue.h"

#include "HarnaisIhm/Modale.h"

#include "Ihm/Aide/ModuleAideEssai.h"
#include "Ihm/ControlesSkin/SkinScrollBar.h"

#include <QScrollBar>

#include <gtest/gtest.h>

TEST(FenetreAide, PageDuModuleAfficheeEtFermee) {
    const TModuleAideEssai module;
    const Ref<TMonsieurFiche> service = CreerRef<TMonsieurFiche>();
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
                                    fenetre.CliquerBouton(HvBFermer);
                                }));
    EXPECT_EQ(resultat, 1);
}

namespace {

QByteArray PageDeGenre(const QByteArray& proprietes) {
    return "object Editeur: THvTraductionEditeur\r\n  Header = 'Largeur=5669;Hauteur=2835'\r\n"
           "  TexteRiche = '<p>Texte</p>'\r\n  Titre = 'Titre'\r\n" +
           proprietes + "end\r\n";
}

}  // namespace

// The box of each kind a page may ask for, with the page's content and size
// (10 cm x 5 cm) and the buttons and title its kind takes.
TEST(FenetreAide, BoiteSelonLeGenreDeLaPage) {
    enum Boite { Aucune, Aide, Dialogue, Information, Confirmation };
    const struct {
        const char* nom;
        QByteArray proprietes;
        Boite boite;
        THvBDBoutons boutons;
        QString titre;
    } cas[] = {
        {"sans TypeCourant", "", Aide, {HvBFermer}, QStringLiteral("Titre")},
        {"dialogue", "  Boite.Possible = True\r\n  Boite.Boutons = [HvBYes, HvBNo]\r\n  TypeCourant = HvBoite\r\n",
         Dialogue, {HvBYes, HvBNo}, QStringLiteral("Titre")},
        {"information", "  Information.Possible = True\r\n  TypeCourant = HvInformation\r\n", Information,
         {HvBFermer}, TitreInformation()},
        {"confirmation",
         "  Confirmation.Possible = True\r\n  Confirmation.Boutons = [HvBOK, HvBCancel]\r\n"
         "  TypeCourant = HvConfirmation\r\n",
         Confirmation, {HvBOK, HvBCancel}, TitreConfirmation()},
        {"genre impossible", "  TypeCourant = HvBoite\r\n", Aide, {HvBFermer}, QStringLiteral("Titre")},
        // The kind is shown once the load has made it possible.
        {"possible après le genre", "  TypeCourant = HvInformation\r\n  Information.Possible = True\r\n",
         Information, {HvBFermer}, TitreInformation()},
        {"aucun genre possible", "  Aide.Possible = False\r\n", Aucune, {}, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        THvTraductionEditeur editeur;
        QString erreur;
        ASSERT_TRUE(editeur.Charger(PageDeGenre(c.proprietes), &erreur)) << erreur.toStdString();
        THvCustomBoiteDeDialogue* boite = editeur.Boite();
        if (c.boite == Aucune) {
            EXPECT_FALSE(boite);
            EXPECT_EQ(editeur.TypeCourant(), THvTypeEditeur::HvAucun);
            ASSERT_TRUE(editeur.CadreEditeur());
            continue;
        }
        ASSERT_TRUE(boite);
        switch (c.boite) {
            case Aide: EXPECT_TRUE(dynamic_cast<THvMrFicheEditeur*>(boite)); break;
            case Dialogue: EXPECT_TRUE(dynamic_cast<THvSkinBoiteDeDialogue*>(boite)); break;
            case Information: EXPECT_TRUE(dynamic_cast<THvInformation*>(boite)); break;
            case Confirmation: EXPECT_TRUE(dynamic_cast<THvConfirmation*>(boite)); break;
            case Aucune: break;
        }
        EXPECT_EQ(boite->Boutons(), c.boutons);
        EXPECT_EQ(boite->Caption(), c.titre);
        EXPECT_EQ(QSize(boite->ClientWidth(), boite->ClientHeight()), QSize(377, 189));
        ASSERT_TRUE(editeur.CadreEditeur());
        EXPECT_EQ(editeur.CadreEditeur()->Editeur()->toPlainText(), QStringLiteral("Texte"));
    }

    // The page's size follows the screen's resolution (96 dpi on the test screen).
    EXPECT_EQ(THvSkinCadreEditeur::TaillePage(5669, 2835), QSize(377, 189));
    EXPECT_EQ(THvSkinCadreEditeur::TaillePage(5669, 2835, 120), QSize(472, 236));
    EXPECT_EQ(THvSkinCadreEditeur::TaillePage(0, 0, 120), QSize(0, 0));

    // The editor's size, read after the header, is the content's.
    THvTraductionEditeur editeur;
    ASSERT_TRUE(editeur.Charger(PageDeGenre("  LargeurEditeur = 300\r\n  HauteurEditeur = 120\r\n")));
    EXPECT_EQ(QSize(editeur.LargeurEditeur(), editeur.HauteurEditeur()), QSize(300, 120));
    EXPECT_EQ(BoutonsDePage({QStringLiteral("HvBInconnu")}), THvBDBoutons{HvBFermer});
}

// The editor's setters outside a load: a kind not possible changes nothing,
// a possible one replaces the box (the title edited in the old one kept),
// the current box takes the buttons set for its kind.
TEST(FenetreAide, EtatsDeLEditeur) {
    THvTraductionEditeur editeur;
    THvCustomBoiteDeDialogue* aide = editeur.Boite();
    ASSERT_TRUE(dynamic_cast<THvMrFicheEditeur*>(aide));
    editeur.SetTypeCourant(THvTypeEditeur::HvBoite);
    EXPECT_EQ(editeur.Boite(), aide);
    EXPECT_EQ(editeur.TypeCourant(), THvTypeEditeur::HvAide);

    editeur.SetTitre(QStringLiteral("Page"));
    EXPECT_EQ(aide->Caption(), QStringLiteral("Page"));
    aide->SetCaption(QStringLiteral("Titre revu"));
    editeur.SetTexteRiche(QStringLiteral("<p>Contenu</p>"));
    editeur.SetPossible(THvTypeEditeur::HvBoite, true);
    editeur.SetTypeCourant(THvTypeEditeur::HvBoite);
    ASSERT_TRUE(dynamic_cast<THvSkinBoiteDeDialogue*>(editeur.Boite()));
    EXPECT_EQ(editeur.Titre(), QStringLiteral("Titre revu"));
    EXPECT_EQ(editeur.Boite()->Caption(), QStringLiteral("Titre revu"));
    EXPECT_EQ(editeur.CadreEditeur()->Editeur()->toPlainText(), QStringLiteral("Contenu"));
    EXPECT_EQ(editeur.Boite()->Boutons(), THvBDBoutons{HvBFermer});
    editeur.SetBoutons(THvTypeEditeur::HvBoite, {QStringLiteral("HvBOK"), QStringLiteral("HvBCancel")});
    EXPECT_EQ(editeur.Boite()->Boutons(), (THvBDBoutons{HvBOK, HvBCancel}));

    // The current kind no longer possible: the first possible takes its place.
    editeur.SetPossible(THvTypeEditeur::HvBoite, false);
    EXPECT_EQ(editeur.TypeCourant(), THvTypeEditeur::HvAide);
    EXPECT_TRUE(dynamic_cast<THvMrFicheEditeur*>(editeur.Boite()));
}

TEST(FenetreAide, BarresSelonLaHauteurDuTexte) {
    THvSkinCadreEditeur cadre;
    cadre.resize(200, 120);
    cadre.SetTexteRiche(QStringLiteral("<p>Court</p>"));
    EXPECT_TRUE(cadre.ScrollBarVert()->isHidden());
    EXPECT_TRUE(cadre.ScrollBarHor()->isHidden());
    QString long_;
    for (int i = 0; i < 40; ++i) long_ += QStringLiteral("<p>Ligne %1</p>").arg(i);
    cadre.SetTexteRiche(long_);
    EXPECT_FALSE(cadre.ScrollBarVert()->isHidden());
    EXPECT_FALSE(cadre.ScrollBarHor()->isHidden());
    EXPECT_EQ(cadre.Editeur()->width(), 200 - THvSkinCadreEditeur::kCoteBarre);
    cadre.ScrollBarVert()->SetPosition(30);
    EXPECT_EQ(cadre.Editeur()->verticalScrollBar()->value(), 30);
}

TEST(FenetreAide, RessourcesEtLiensRefuses) {
    THvSkinCadreEditeur cadre;
    EXPECT_FALSE(cadre.Editeur()->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hostname")))
                     .isValid());
    QStringList ouverts;
    const TOuvreurLien precedent = OuvreurLienExterne();
    OuvreurLienExterne() = [&](const QUrl& lien) {
        ouverts << lien.toString();
        return true;
    };
    emit cadre.Editeur()->anchorClicked(QUrl(QStringLiteral("javascript:alert(1)")));
    emit cadre.Editeur()->anchorClicked(QUrl(QStringLiteral("https://www.example.org/aide")));
    OuvreurLienExterne() = precedent;
    EXPECT_EQ(ouverts, QStringList{QStringLiteral("https://www.example.org/aide")});
}
