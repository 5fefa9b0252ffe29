/*
 * These tests cover the relay's skin manager, built over a skin file that each test places in the
 * application directory under its own name. SetUp attaches the test image module and registers the
 * recording user-interface service, which TearDown removes before deleting the file. Creer writes
 * or copies that file and then builds the manager, so the service is always in place before the
 * constructor can report a problem. The tests then read the manager's two skin data, its sorted
 * colour sets, the sets stored by key, the recoloured named pictures, the menu colours, its
 * registration as a service, its subscription to the windows' colour event, and the forms it
 * creates.
 */
#include "Ihm/GestionSkin/JeuCouleursFenetreChangeEvent.h"
#include "RelaisIhm/SkinsProduit/ImplGestionSkinRazide.h"

#include "Ihm/Images/ModuleEssai.h"
#include "Ihm/Regions/Skinnable.h"

#include "BoitesEnregistrees.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Outils/RepertoireApplication.h"
#include "ServiceEnPlace.h"

#include <QFile>
#include <optional>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Each test its own skin file beside the program, and the messages the
// manager shows.
class GestionSkin : public ::testing::Test {
protected:
    void SetUp() override {
        AttacherModuleImagesEssai();
        // The recorder is constructed in SetUp and not as a plain member, so that TearDown can
        // unregister it at a chosen point.
        FBoites.emplace();
    }
    void TearDown() override {
        FBoites.reset();
        QFile::remove(RepertoireApplication() + FNomFichier);
    }

    // A null array copies the test skin, the text "absent" writes no file, and any other bytes,
    // even an empty but non-null array, become the file's content. The file is named after the
    // test, for example "FichierDeSkinCharge.skn", so tests never share a file.
    Ref<TGestionSkinRazide> Creer(const QByteArray& contenu = {}, TMulticastEventsManager* evenements = nullptr) {
        FNomFichier = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                      QStringLiteral(".skn");
        if (contenu.isNull())
            QFile::copy(QStringLiteral(ORVO_SKIN_IHM_ESSAI), RepertoireApplication() + FNomFichier);
        else if (contenu != "absent") {
            QFile f(RepertoireApplication() + FNomFichier);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(contenu);
        }
        return CreerRef<TGestionSkinRazide>(FNomFichier, evenements);
    }

    std::optional<TBoitesEnregistrees> FBoites;
    QString FNomFichier;
};

// This is an exact-name search of the predefined sets; an unknown name throws, so a misspelt set
// fails the test instead of comparing against some other set.
const TJeuxCouleurs& Jeu(const char16_t* nom) {
    for (const TJeuxCouleurs& jeu : JeuxCouleursPredefinis())
        if (jeu.Nom == QString::fromUtf16(nom)) return jeu;
    throw std::logic_error("jeu inconnu");
}

}  // namespace

TEST_F(GestionSkin, FichierDeSkinCharge) {
    const Ref<TGestionSkinRazide> gestion = Creer();
    EXPECT_TRUE(FBoites->Boites().isEmpty());
    EXPECT_EQ(gestion->NomFichierSkin(), RepertoireApplication() + FNomFichier);
    // Both skin data, numbers 0 and 1, load the file and start in Olive; number 1 is the default,
    // and any other number, including -1, throws EListError.
    for (qint32 numero : {0, 1}) {
        THvbsSkinData* s = gestion->GetSkinData(numero);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->SkinCharge());
        EXPECT_EQ(s->SkinJeuxCouleurs(), Jeu(u"Olive"));
    }
    EXPECT_EQ(gestion->GetSkinDataDefaut(), gestion->GetSkinData(1));
    EXPECT_THROW(gestion->GetSkinData(2), EListError);
    EXPECT_THROW(gestion->GetSkinData(-1), EListError);
}

// Missing or refused, the skin file is reported once through the
// program-wide self-closing message (a start never waits for a click; it is
// journalled without a screen), and the manager still gives its two skin
// data, without skin.
TEST_F(GestionSkin, FichierDeSkinAbsentOuRefuse) {
    // The first case writes no file; the second writes bytes that are not a skin. Each one gives
    // its own message prefix.
    const std::pair<QByteArray, QString> cas[] = {
        {"absent", QStringLiteral("Le fichier de skin n'est pas installé !")},
        {"pas une ressource", QStringLiteral("Le fichier de skin « ")},
    };
    for (const auto& [contenu, message] : cas) {
        SCOPED_TRACE(contenu.toStdString());
        FBoites->Oublier();
        // The count is taken before the manager is built, because the test compares only the rise
        // in the count, which must be exactly one.
        const qint32 avant = FBoites->NombreMessages();
        const Ref<TGestionSkinRazide> gestion = Creer(contenu);
        EXPECT_TRUE(FBoites->Boites().isEmpty()) << "no modal box";
        ASSERT_EQ(FBoites->NombreMessages(), avant + 1);
        EXPECT_TRUE(FBoites->DernierMessage().startsWith(message)) << FBoites->DernierMessage().toStdString();
        EXPECT_TRUE(FBoites->Appels().last().startsWith(QStringLiteral("MessageAvecDelai(5000) : ")));
        // Without a file, neither skin data is loaded, yet number 1 still reports Olive.
        for (qint32 numero : {0, 1}) EXPECT_FALSE(gestion->GetSkinData(numero)->SkinCharge());
        EXPECT_EQ(gestion->GetJeuCouleursSkin(1), Jeu(u"Olive"));
    }
}

TEST_F(GestionSkin, JeuxTriesParNom) {
    const Ref<TGestionSkinRazide> gestion = Creer();
    // Sorting is by name, so "Givré" falls between "Fraise" and "Iris".
    const QStringList attendus = {"Amande", "Ardoise",  "Azur",   "Banquise", "Bleuet",  "Bonbon",   "Caramel",
                                  "Chamois", "Chocolat", "Fraise", "Givré",    "Iris",    "Mandarine", "Mauve",
                                  "Menthe",  "Noisette", "Olive",  "Prairie",  "Souris",  "Tomette",  "Violette"};
    ASSERT_EQ(gestion->NombreJeuxCouleurs(), 21);
    QStringList noms;
    for (qint32 i = 0; i < 21; ++i) noms.append(gestion->GetNomJeuCouleurs(i));
    EXPECT_EQ(noms, attendus);
    EXPECT_EQ(gestion->GetJeuCouleursParNumero(2), Jeu(u"Azur"));
    // Just past the end, the name is empty while the set by number is Souris; a negative index
    // throws for both.
    EXPECT_TRUE(gestion->GetNomJeuCouleurs(21).isEmpty());
    EXPECT_EQ(gestion->GetJeuCouleursParNumero(21), Jeu(u"Souris"));
    EXPECT_THROW(gestion->GetNomJeuCouleurs(-1), EListError);
    EXPECT_THROW(gestion->GetJeuCouleursParNumero(-1), EListError);

    TJeuxCouleurs jeu;
    // The search ignores case.
    EXPECT_TRUE(gestion->ChercherJeuCouleurs(QStringLiteral("azur"), jeu));
    EXPECT_EQ(jeu, Jeu(u"Azur"));
    EXPECT_TRUE(gestion->ChercherJeuCouleurs(QStringLiteral("VIOLETTE"), jeu));
    EXPECT_EQ(jeu.Nom, u"Violette");
    EXPECT_FALSE(gestion->ChercherJeuCouleurs(QStringLiteral("Lavande"), jeu));
    // A miss empties jeu, even though it held Violette from the previous search.
    EXPECT_TRUE(jeu.EstVide());
}

TEST_F(GestionSkin, JeuxParCle) {
    const Ref<TGestionSkinRazide> gestion = Creer();
    // The inner catch checks the message and then rethrows, so EXPECT_THROW still sees the
    // EListError.
    EXPECT_THROW(
        try { gestion->GetJeuCouleursParCle(0); } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), u"Elément introuvable");
            throw;
        },
        EListError);
    gestion->SetJeuCouleurs(0, Jeu(u"Violette"));
    const QList<QImage> violettes = gestion->GetSkinData(0)->Images();
    // Setting the same set twice leaves the images identical to those after the first call, so a
    // set is not applied on top of itself.
    gestion->SetJeuCouleurs(0, Jeu(u"Violette"));
    EXPECT_EQ(gestion->GetJeuCouleursParCle(0), Jeu(u"Violette"));
    EXPECT_EQ(gestion->GetJeuCouleursSkin(0), Jeu(u"Violette"));
    EXPECT_EQ(gestion->GetSkinData(0)->Images(), violettes);
    EXPECT_EQ(gestion->GetJeuCouleursSkin(1), Jeu(u"Olive"));
    // Key 1 has no stored set, even though skin data 1 reports Olive.
    EXPECT_THROW(gestion->GetJeuCouleursParCle(1), EListError);
    EXPECT_THROW(gestion->SetJeuCouleurs(2, Jeu(u"Azur")), EListError);
}

// Product pictures, then the title bands' pictures, in the artwork's colours;
// a missing one is its 2 x 2 stand-in.
TEST_F(GestionSkin, ImagesNommeesDesDeuxSkinData) {
    const Ref<TGestionSkinRazide> gestion = Creer();
    const TImagesNommees& fenetres = gestion->GetSkinData(0)->ImagesNommees();
    // Skin data 0 holds 12 product pictures followed by 8 band pictures, so index 12 is the first
    // band picture.
    ASSERT_EQ(fenetres.size(), 12 + 8);
    EXPECT_EQ(fenetres.first().first, u"+AjoutItem");
    EXPECT_EQ(fenetres.at(12).first, u"CroixPourFermetureFenetre");
    EXPECT_EQ(gestion->GetSkinData(1)->ImagesNommees().size(), 29 + 8);
    EXPECT_EQ(gestion->GetImageSkin(QStringLiteral("crayon"), 0)->Image().size(), QSize(4, 4));
    // AgrandissementFicheCours is not among the names of skin data 0, so the result is null; skin
    // data 1 has it, with the 2 x 2 size of a picture the file lacks.
    EXPECT_EQ(gestion->GetImageSkin(QStringLiteral("AgrandissementFicheCours"), 0), nullptr);
    EXPECT_EQ(gestion->GetImageSkin(QStringLiteral("AgrandissementFicheCours"), 1)->Image().size(), QSize(2, 2));

    // Stored sets recolour them; reloading keeps them in that set.
    gestion->SetJeuCouleurs(0, Jeu(u"Azur"));
    const QImage crayon = gestion->GetImageSkin(QStringLiteral("crayon"), 0)->Image();
    EXPECT_EQ(crayon.pixel(1, 0), qRgb(0x73, 0xA8, 0xE6));  // Olive's CouleurMoyen1 in Azur
    gestion->RechargerImagesSkins();
    EXPECT_EQ(gestion->GetImageSkin(QStringLiteral("crayon"), 0)->Image(), crayon);
    // Reloading keeps the stored Azur set, and GetImageRecoloree with false returns the same
    // picture.
    EXPECT_EQ(gestion->GetImageRecoloree(QStringLiteral("crayon"), 0, false).Image(), crayon);
}

TEST_F(GestionSkin, CouleursDeMenu) {
    const Ref<TGestionSkinRazide> gestion = Creer();
    gestion->SetJeuCouleurs(0, Jeu(u"Violette"));
    const TJeuxCouleurs& v = Jeu(u"Violette");
    TCouleursMenu menu;
    gestion->AppliquerCouleursMenu(menu, 0);
    EXPECT_FALSE(menu.Degrade);
    EXPECT_EQ(menu.Color, v.CouleurMoyen1);
    EXPECT_EQ(menu.SelectedColor, v.CouleurFoncee);
    EXPECT_EQ(menu.SeparatorColor, v.CouleurFoncee);
    // The gradient variant sets Degrade, a bar of width 10 and the selected border in
    // CouleurMoyen1.
    gestion->AppliquerCouleursMenuDegrade(menu, 0);
    EXPECT_TRUE(menu.Degrade);
    EXPECT_EQ(menu.BarColor, v.CouleurMoyen1);
    EXPECT_EQ(menu.BarWidth, 10);
    EXPECT_EQ(menu.SelectedBorderColor, v.CouleurMoyen1);
    EXPECT_NE(menu.Color, v.CouleurLight);
}

TEST_F(GestionSkin, ServiceEnregistre) {
    // No manager is registered before the TServiceEnPlace line, and none after Retirer.
    EXPECT_FALSE(GetGestionSkin());
    const Ref<TGestionSkinRazide> gestion = Creer();
    TServiceEnPlace gestionEnPlace(IGestionSkin::IID, static_cast<IGestionSkin*>(gestion.get()));
    EXPECT_EQ(GetGestionSkin()->GetSkinData(1), gestion->GetSkinData(1));
    gestionEnPlace.Retirer();
    EXPECT_FALSE(GetGestionSkin());
}

// The windows' colour change reaches skin data 1; the manager leaves the
// event when it goes.
TEST_F(GestionSkin, ChangementDeJeuDesFenetres) {
    TMulticastEventsManager evenements;
    {
        const Ref<TGestionSkinRazide> gestion = Creer({}, &evenements);
        evenements.Event<TJeuCouleursFenetreChangeEvent>().Invoquer(Jeu(u"Azur"));
        EXPECT_EQ(gestion->GetJeuCouleursSkin(1), Jeu(u"Azur"));
        EXPECT_EQ(gestion->GetJeuCouleursSkin(0), Jeu(u"Olive"));
    }
    // This second Invoquer comes after the manager is destroyed at the end of the block; it has no
    // expectation and passes only if the manager left the event.
    evenements.Event<TJeuCouleursFenetreChangeEvent>().Invoquer(Jeu(u"Azur"));
}

namespace {

// A widget that is also TAvecSkinnable, which is what CreerFiche and AppliquerSkinFiche look for.
class TFicheSkinnable : public QWidget, public TAvecSkinnable {
public:
    explicit TFicheSkinnable(QWidget* proprietaire) : QWidget(proprietaire), TAvecSkinnable(this) {}
};

}  // namespace

// Forms get the skin data of their number through ISkinnable; a form
// without it, or a class that makes none, raises EInvalidCast.
TEST_F(GestionSkin, Fiches) {
    const Ref<TGestionSkinRazide> gestion = Creer();
    const TClasseFiche skinnable = [](QWidget* p) { return new TFicheSkinnable(p); };
    QWidget proprietaire;
    auto* fiche = dynamic_cast<TFicheSkinnable*>(gestion->CreerFiche(skinnable, &proprietaire, 0));
    ASSERT_NE(fiche, nullptr);
    EXPECT_EQ(fiche->parentWidget(), &proprietaire);
    EXPECT_EQ(fiche->GetHvSkinData(), gestion->GetSkinData(0));
    QWidget* application = nullptr;
    // The form comes back through the reference with no owner shown, so garde deletes it at the
    // end of the test.
    gestion->CreerFicheApplication(skinnable, application);
    const std::unique_ptr<QWidget> garde(application);
    EXPECT_EQ(dynamic_cast<TFicheSkinnable*>(application)->GetHvSkinData(), gestion->GetSkinDataDefaut());
    QWidget simple;
    EXPECT_THROW(gestion->AppliquerSkinFiche(&simple, 0), EInvalidCast);
    // A factory that returns nullptr is treated like a form without ISkinnable.
    EXPECT_THROW(gestion->CreerFiche([](QWidget*) { return nullptr; }, nullptr, 0), EInvalidCast);
    EXPECT_THROW(gestion->AppliquerSkinFiche(fiche, 2), EListError);
}
