// The program's assertion handler: mode 0 reaches the hook installed before
// with the same message, file and line; in dialog mode the developer's
// choices (continue, always ignore that place), the texts shown, and, with
// no dialog (no display), the assertion passed on; installing and removing.

#include "Cadre/Utilitaires/GestionnaireAssertions.h"
#include "Plateforme/Rtl/Assertions.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct TypeAppel {
    QString Message, Fichier;
    int Ligne = 0;
};
QList<TypeAppel> gPrecedent;
void CrochetPrecedent(const QString& message, const QString& fichier, int ligne) {
    gPrecedent.append({message, fichier, ligne});
}

class GestionnaireAssertions : public ::testing::Test {
protected:
    void SetUp() override {
        gPrecedent.clear();
        FAncien = DefinirCrochetAssertion(&CrochetPrecedent);
    }
    void TearDown() override {
        DesinstallerGestionnaireAssertions();
        DefinirDialogueAssertion({});
        DefinirSortieDebogueur({});
        DefinirCrochetAssertion(FAncien == &EchecAssertionParDefaut ? nullptr : FAncien);
    }
    static TypeOptionsDynamiques Mode(quint8 mode) {
        TypeOptionsDynamiques options;
        options.ModeAssertions = mode;
        return options;
    }

    TCrochetAssertion FAncien = nullptr;
};

TEST_F(GestionnaireAssertions, Mode0PasseAuPrecedent) {
    InstallerGestionnaireAssertions(Mode(0));
    QStringList debogueur;
    DefinirSortieDebogueur([&](const QString& texte) { debogueur << texte; });
    EXPECT_NE(CrochetAssertion(), &CrochetPrecedent);
    CrochetAssertion()(QStringLiteral("message"), QStringLiteral("src/Un/Fichier.cpp"), 42);
    ASSERT_EQ(gPrecedent.size(), 1);
    EXPECT_EQ(gPrecedent[0].Message, QStringLiteral("message"));
    EXPECT_EQ(gPrecedent[0].Fichier, QStringLiteral("src/Un/Fichier.cpp"));
    EXPECT_EQ(gPrecedent[0].Ligne, 42);
    EXPECT_TRUE(debogueur.isEmpty());

    // Installed twice, the first saved hook stays; removed, it is back.
    InstallerGestionnaireAssertions(Mode(0));
    DesinstallerGestionnaireAssertions();
    EXPECT_EQ(CrochetAssertion(), &CrochetPrecedent);
}

TEST_F(GestionnaireAssertions, TjsIgnorerIgnoreLeMemeEndroit) {
    InstallerGestionnaireAssertions(Mode(1));
    QStringList captions;
    QStringList debogueur;
    DefinirSortieDebogueur([&](const QString& texte) { debogueur << texte; });
    TReponseAssertion reponse = RA_Ignorer;
    DefinirDialogueAssertion([&](const QString& caption, const QString&, const QString&) {
        captions << caption;
        return reponse;
    });
    const auto echouer = [](int ligne) {
        CrochetAssertion()(QStringLiteral("faux"), QStringLiteral("src/A.cpp"), ligne);
    };
    echouer(10);
    echouer(10);  // ignored from now on
    reponse = RA_Continuer;
    echouer(11);  // another place
    echouer(11);
    EXPECT_EQ(captions.size(), 3);
    EXPECT_TRUE(gPrecedent.isEmpty());
    // The debugger is sent each assertion the dialog shows, before it.
    EXPECT_EQ(debogueur, QStringList({"Assertion non valide src/A.cpp(10) :faux", "Assertion non valide src/A.cpp(11) :faux",
                                      "Assertion non valide src/A.cpp(11) :faux"}));

    // Installed again: nothing is ignored any more.
    InstallerGestionnaireAssertions(Mode(1));
    echouer(10);
    EXPECT_EQ(captions.size(), 4);
}

TEST_F(GestionnaireAssertions, SansDialogueJournaliseeEtPassee) {
    InstallerGestionnaireAssertions(Mode(1));
    CrochetAssertion()(QStringLiteral("faux"), QStringLiteral("src/A.cpp"), 3);
    ASSERT_EQ(gPrecedent.size(), 1);
    EXPECT_EQ(gPrecedent[0].Ligne, 3);
}

TEST_F(GestionnaireAssertions, AutreModeSansDebogueurNeFaitRien) {
    if (DebogueurAttache()) GTEST_SKIP() << "a debugger is attached";
    InstallerGestionnaireAssertions(Mode(2));
    CrochetAssertion()(QStringLiteral("faux"), QStringLiteral("src/A.cpp"), 3);
    EXPECT_TRUE(gPrecedent.isEmpty());
}

TEST(TextesAssertion, TraceurDuStatut) {
    const struct {
        const char* statut;
        bool trace;
    } cas[] = {
        {"Name:\ttest\nState:\tR (running)\nTracerPid:\t0\nUid:\t0\n", false},
        {"Name:\tgdb-cible\nTracerPid:\t4242\nUid:\t0\n", true},
        {"TracerPid:\t17", true},
        {"Name:\tsans traceur\n", false},
        {"", false},
        {"XTracerPid:\t12\n", false},
    };
    for (const auto& c : cas) EXPECT_EQ(TraceurDansStatut(c.statut), c.trace) << c.statut;
}

TEST(TextesAssertion, MessageCaptionEtConfirmation) {
    const struct {
        const char* Message;
        const char* Caption;
        const char* Texte;
    } cas[] = {
        {" \t\r\n", "Assertion non valide : Fichier.cpp (ligne 7)", "Fichier.cpp (ligne 7)\r\n\r\n(Aucun message)"},
        {"", "Assertion non valide : Fichier.cpp (ligne 7)", "Fichier.cpp (ligne 7)\r\n\r\n(Aucun message)"},
        {"Index hors limites", "Assertion non valide : Index hors limites",
         "Fichier.cpp (ligne 7)\r\n\r\nIndex hors limites"},
        {"Echec de l'assertion", "Echec de l'assertion", "Fichier.cpp (ligne 7)\r\n\r\nEchec de l'assertion"},
    };
    for (const auto& c : cas) {
        const TypeTextesAssertion textes =
            TextesAssertion(QString::fromUtf8(c.Message), QStringLiteral("src/Un/Fichier.cpp"), 7);
        EXPECT_EQ(textes.Caption, QString::fromUtf8(c.Caption)) << c.Message;
        EXPECT_EQ(textes.Texte, QString::fromUtf8(c.Texte)) << c.Message;
        EXPECT_EQ(textes.Confirmation,
                  QStringLiteral("Etes vous certains de vouloir désactiver cette assertion ?\r\n\r\n"
                                 "src/Un/Fichier.cpp\r\nLigne : 7"));
    }
    // Folders of either kind are left out of the position.
    EXPECT_TRUE(TextesAssertion({}, QStringLiteral("C:\\src\\B.pas"), 1).Texte.startsWith(QStringLiteral("B.pas (")));
}

}  // namespace
