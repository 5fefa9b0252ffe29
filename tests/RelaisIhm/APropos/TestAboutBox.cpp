// The about window: the contact block closing up over an empty address
// line, the ways to close it (none answers 1), the picture by the
// identity's kind, and the links it may open.

#include "RelaisIhm/APropos/AboutBox.h"

#include "Ihm/Aide/LiensExternes.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/Groupes/GroupBox.h"
#include "Ihm/Images/GestionCacheImages.h"
#include "Ihm/PanneauxSkin/SkinPanel.h"

#include "HarnaisIhm/Modale.h"
#include "Relais/Identite/InformationApplicationZEB.h"

#include "galerie/Planche.h"
#include "ServiceEnPlace.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The lines' tops: address 1 and 2, telephone, fax, e-mail, web.
QList<int> HautsDesLignes(const TAboutBox& boite) {
    // A hidden line gives -1, so a line that was removed is told apart from one that only moved.
    QList<int> hauts;
    for (const QLabel* ligne : {boite.LabelAdresse1(), boite.LabelAdresse2(), boite.LabelNoTelephone(),
                                boite.LabelNoFax(), boite.LabelEMail(), boite.LabelWeb()})
        hauts << (ligne->isHidden() ? -1 : ligne->y());
    return hauts;
}

TEST(AboutBox, UneLigneDAdresseVideEstRefermee) {
    TAboutBox boite;
    // The full contact is the reference: the line spacing is the gap between the two address
    // lines, and the height is that of the full window.
    const TypeInfosHalvorne complet = RemplirInfosHalvorne(0);
    boite.RemplirContact(complet);
    const QList<int> h = HautsDesLignes(boite);
    const int ligne = h[1] - h[0];
    ASSERT_GT(ligne, 0);
    const int hauteur = boite.ClientSize().height();

    // Blank-only text ("  ", "\t") counts as empty. Each hidden address line lifts the lines under
    // it by one spacing and shortens the window as much; with both hidden, the web line sits at
    // h[5] - 2 * ligne. The box is refilled each time, so the last, full case shows the lines come
    // back.
    const struct {
        const char* Nom;
        QString Adresse1, Adresse2;
        QList<int> Hauts;
        int Remontee;
    } cas[] = {
        {"première vide", QStringLiteral("  "), complet.Adresse2,
         {-1, h[0], h[2] - ligne, h[3] - ligne, h[4] - ligne, h[5] - ligne}, ligne},
        {"seconde vide", complet.Adresse1, QString(), {h[0], -1, h[2] - ligne, h[3] - ligne, h[4] - ligne, h[5] - ligne},
         ligne},
        {"les deux vides", QString(), QStringLiteral("\t"),
         {-1, -1, h[2] - 2 * ligne, h[3] - 2 * ligne, h[4] - 2 * ligne, h[5] - 2 * ligne}, 2 * ligne},
        {"complet", complet.Adresse1, complet.Adresse2, h, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        TypeInfosHalvorne infos = complet;
        infos.Adresse1 = c.Adresse1;
        infos.Adresse2 = c.Adresse2;
        boite.RemplirContact(infos);
        EXPECT_EQ(HautsDesLignes(boite), c.Hauts);
        // The window closes up too, its button 5 pixels under the block.
        EXPECT_EQ(boite.ClientSize().height(), hauteur - c.Remontee);
        // The OK button's right edge stays at 400 whatever the height.
        EXPECT_EQ(boite.BtnOk()->geometry().right(), 400);
        // Each value lies just right of its caption, at its top.
        EXPECT_EQ(boite.LabelWeb()->x(), boite.LabelSiteWeb()->geometry().right() + 1 + 4);
        EXPECT_EQ(boite.LabelWeb()->y(), boite.LabelSiteWeb()->y());
        EXPECT_EQ(boite.LabelTelephone()->width(), boite.LabelSiteWeb()->width());
    }
}

TEST(AboutBox, AucuneFermetureNeRepondUn) {
    const struct {
        const char* Nom;
        std::function<void(TAboutBox&)> Fermer;
    } cas[] = {
        {"Fermer", [](TAboutBox& b) { b.BtnOk()->CliquerBouton(); }},
        {"Entrée", [](TAboutBox& b) { QTest::keyClick(&b, Qt::Key_Return); }},
        {"Echap", [](TAboutBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // It starts true, so reading false afterwards shows the call returned false.
        bool resultat = true;
        EXPECT_TRUE(RepondreAModale([&] { resultat = AfficherAPropos(nullptr, false, false); },
                                    [&](QWidget& fenetre) {
                                        auto& boite = dynamic_cast<TAboutBox&>(fenetre);
                                        EXPECT_EQ(boite.Caption(), QStringLiteral("A propos"));
                                        EXPECT_EQ(boite.ClientSize().width(), 411);
                                        EXPECT_TRUE(boite.PanelProposBase()->isHidden());
                                        c.Fermer(boite);
                                    }));
        EXPECT_FALSE(resultat);
        // Processes the pending deferred deletions so the closed window does not outlive its case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(AboutBox, ImageSelonLeGenreDeLIdentite) {
    const TEnvironnementPlanches module(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE));
    const struct {
        quint8 Genre;
        const char* Image;
    } cas[] = {{0, "AProposZEBMonoposte"}, {1, "AProposZEBReseau"}, {9, "AProposZEBReseau"}};
    for (const auto& c : cas) {
        const Ref<TInformationApplicationZEB> information = CreerRef<TInformationApplicationZEB>(
            QStringLiteral("Razide"), QStringLiteral("Razide"), c.Genre, QString());
        TServiceEnPlace informationEnPlace(IInformationApplication::IID, information.get());
        const TAboutBox boite;
        // The service is removed before the picture is compared, so the picture must have been
        // chosen when the box was built.
        informationEnPlace.Retirer();
        const QImage attendue =
            ChargerImageCache(QString::fromUtf8(c.Image), TClasseGraphique::Jpeg, false).Image();
        // Both images are converted to RGB32, so only their pixels are compared, not how they are
        // stored.
        EXPECT_EQ(boite.Image1()->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                  attendue.convertToFormat(QImage::Format_RGB32))
            << c.Image;
        // The version in the box's title, between blanks.
        EXPECT_EQ(boite.GroupBoxVersion()->Caption(), QStringLiteral(" 2011 - 0.1.11 "));
    }
}

TEST(AboutBox, LiensHttpsEtCourrielSeulement) {
    const struct {
        const char* Texte;
        const char* Lien;
    } cas[] = {
        {"www.halvorne.fr", "https://www.halvorne.fr"},
        {" https://www.halvorne.fr/aide ", "https://www.halvorne.fr/aide"},
        {"http://www.halvorne.fr", ""},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"", ""},
    };
    for (const auto& c : cas) EXPECT_EQ(LienSiteWeb(QString::fromUtf8(c.Texte)), QString::fromUtf8(c.Lien)) << c.Texte;

    QStringList ouverts;
    // The link opener is swapped for a recorder and put back right after the clicks, so later
    // tests get the former opener.
    const TOuvreurLien precedent = OuvreurLienExterne();
    OuvreurLienExterne() = [&](const QUrl& lien) {
        ouverts << lien.toString();
        return true;
    };
    TAboutBox boite;
    boite.RemplirContact(RemplirInfosHalvorne(0));
    QTest::mouseClick(boite.LabelWeb(), Qt::LeftButton);
    QTest::mouseClick(boite.LabelEMail(), Qt::LeftButton);
    QTest::mouseClick(boite.LabelNoTelephone(), Qt::LeftButton);  // not a link
    OuvreurLienExterne() = precedent;
    EXPECT_EQ(ouverts, (QStringList{QStringLiteral("https://www.halvorne.fr"),
                                    QStringLiteral("mailto:assistance@halvorne.fr")}));
}

}  // namespace
