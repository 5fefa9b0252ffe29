// Help pages: the title scanned from the text form, the bounded reader of
// the whole page, and the sample pages of the language module.

#include "Ihm/Aide/PageAide.h"
#include "Ihm/Aide/ImplMonsieurFiche.h"

#include "Ihm/Aide/ModuleAideEssai.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Wraps the given property lines in the object header and the end line, with CRLF line ends as in
// the module's pages.
QByteArray Page(const QByteArray& proprietes) {
    return "object Editeur: THvTraductionEditeur\r\n" + proprietes + "end\r\n";
}

}  // namespace

// The title scanner joins quoted parts with #NNN character codes and drops one leading blank. It
// returns an empty title for anything it does not handle: doubled quotes, continuation with +,
// codes above the Unicode range or in the surrogate range, codes that overflow or have no digits,
// stray characters, an unterminated string, an unindented line and empty text.
TEST(PageAide, TitreLuDuTexte) {
    struct Cas {
        const char* texte;
        QString titre;
    } const cas[] = {
        {"object E: T\r\n  Titre = 'Param'#232'tres r'#233'seau'\r\n  X = 1\r\n", QStringLiteral("Paramètres réseau")},
        {"object E: T\r\n  Titre = 'Fin en code'#233\r\n", QStringLiteral("Fin en codeé")},
        {"object E: T\n  Titre = 'Simple'\nend", QStringLiteral("Simple")},
        {"object E: T\r\n  Titre = ' Un blanc saut'#233'.'\r\n", QStringLiteral("Un blanc sauté.")},
        {"object E: T\r\n  Titre = 'Deux codes '#232#233'!'\r\n", QStringLiteral("Deux codes èé!")},
        {"object E: T\r\n  Titre = 'Emoji '#128512'.'\r\n", QStringLiteral("Emoji \U0001F600.")},
        {"object E: T\r\n  Titre = 'L''aide'\r\n", {}},            // doubled quote
        {"object E: T\r\n  Titre = 'Suite' +\r\n  'x'\r\n", {}},    // continuation
        {"object E: T\r\n  Titre = 'Code '#1114112'.'\r\n", {}},   // beyond Unicode
        {"object E: T\r\n  Titre = 'Code '#55296'.'\r\n", {}},     // surrogate
        {"object E: T\r\n  Titre = 'Code '#99999999999999999999'.'\r\n", {}},
        {"object E: T\r\n  Titre = 'Code '#'.'\r\n", {}},          // no digits
        {"object E: T\r\n  Titre = 'Code '#12x'\r\n", {}},
        {"object E: T\r\n  Titre = 'Sans fin", {}},
        {"object E: T\r\nTitre = 'Pas de retrait'\r\n", {}},
        {"", {}},
    };
    // The bytes are read as Latin-1. The cases above hold only ASCII, so each #NNN code reaches
    // the scanner as digits.
    for (const Cas& c : cas) EXPECT_EQ(ExtraireTitreAide(QString::fromLatin1(c.texte)), c.titre) << c.texte;
}

// Unlike the title scanner, the full reader accepts continuation with + and doubled quotes.
TEST(PageAide, LectureComplete) {
    const std::optional<TPageAide> page = LirePageAide(Page(
        "  Header = 'Largeur=5669;Hauteur=2835'\r\n"
        "  TexteRiche = '<p>Premi'#232're</p>' +\r\n    '<p>L''autre</p>'\r\n"
        "  Titre = 'Aide'\r\n"
        "  LargeurEditeur = 400\r\n  HauteurEditeur = 300\r\n"
        "  Confirmation.Possible = True\r\n  Confirmation.Boutons = [HvBOK, HvBCancel]\r\n"
        "  Aide.Boutons = []\r\n"
        "  TypeCourant = HvConfirmation\r\n"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->LargeurTwips, 5669);
    EXPECT_EQ(page->HauteurTwips, 2835);
    // The two quoted parts are joined, '#232' becomes è and the doubled quote becomes one.
    EXPECT_EQ(page->TexteRiche, QStringLiteral("<p>Première</p><p>L'autre</p>"));
    EXPECT_EQ(page->Titre, QStringLiteral("Aide"));
    EXPECT_EQ(page->LargeurEditeur, 400);
    EXPECT_EQ(page->HauteurEditeur, 300);
    EXPECT_EQ(page->Editeur(THvTypeEditeur::HvConfirmation).Boutons,
              QStringList({QStringLiteral("HvBOK"), QStringLiteral("HvBCancel")}));
    // An empty set gives an empty button list, not a failure.
    EXPECT_TRUE(page->Editeur(THvTypeEditeur::HvAide).Boutons.isEmpty());
    // The page shows Confirmation because the page made that kind possible.
    EXPECT_EQ(page->TypeAffiche(), THvTypeEditeur::HvConfirmation);
}

TEST(PageAide, TypeAffiche) {
    TPageAide page;  // without TypeCourant: the help window
    EXPECT_EQ(page.TypeAffiche(), THvTypeEditeur::HvAide);
    page.TypeCourant = THvTypeEditeur::HvBoite;  // not possible: the first possible
    EXPECT_EQ(page.TypeAffiche(), THvTypeEditeur::HvAide);
    page.Editeurs[size_t(THvTypeEditeur::HvAide)].Possible = false;
    // With no kind possible, no box is shown.
    EXPECT_EQ(page.TypeAffiche(), THvTypeEditeur::HvAucun);
}

TEST(PageAide, TexteRefuse) {
    // One character past the longest string allowed.
    const QByteArray longue = "  TexteRiche = '" + QByteArray(TLimitesPageAide::kLongueurChaineMax + 1, 'x') + "'\r\n";
    QByteArray nombreuses;
    // The loop runs kProprietesMax + 1 times, since i goes from 0 to the maximum inclusive.
    for (int i = 0; i <= TLimitesPageAide::kProprietesMax; ++i) nombreuses += "  Titre = 'x'\r\n";
    QByteArray ensemble = "  Aide.Boutons = [";
    // Builds kElementsEnsembleMax + 1 elements, with a comma before every element but the first.
    for (int i = 0; i <= TLimitesPageAide::kElementsEnsembleMax; ++i) ensemble += i ? ", HvBOK" : "HvBOK";
    ensemble += "]\r\n";
    struct Cas {
        const char* nom;
        QByteArray texte;
    } const cas[] = {
        {"vide", {}},
        {"autre classe", "object E: TForm\r\nend\r\n"},
        {"sans fin", "object E: THvTraductionEditeur\r\n  Titre = 'x'\r\n"},
        {"après la fin", Page({}) + "object"},
        {"propriété inconnue", Page("  Couleur = 3\r\n")},
        {"chaîne non terminée", Page("  Titre = 'x\r\n")},
        {"chaîne sans valeur", Page("  Titre = \r\n")},
        {"suite sans chaîne", Page("  Titre = 'x' +\r\n")},
        {"code hors Unicode", Page("  Titre = #1114112\r\n")},
        {"code substitut", Page("  Titre = #56000\r\n")},
        {"code sans chiffre", Page("  Titre = #\r\n")},
        {"entier trop grand", Page("  LargeurEditeur = 99999999999\r\n")},
        {"entier négatif", Page("  LargeurEditeur = -5\r\n")},
        {"booléen", Page("  Aide.Possible = Oui\r\n")},
        {"type inconnu", Page("  TypeCourant = HvAutre\r\n")},
        {"ensemble ouvert", Page("  Aide.Boutons = [HvBOK\r\n")},
        {"en-tête", Page("  Header = 'Largeur=-1'\r\n")},
        {"clé d'en-tête", Page("  Header = 'Marge=3'\r\n")},
        {"chaîne trop longue", Page(longue)},
        {"trop de propriétés", Page(nombreuses)},
        {"ensemble trop grand", Page(ensemble)},
        {"trop d'octets", QByteArray(TLimitesPageAide::kOctetsMax + 1, ' ')},
    };
    // Every case must be refused, and the refusal must also fill the error text.
    for (const Cas& c : cas) {
        QString erreur;
        EXPECT_FALSE(LirePageAide(c.texte, &erreur)) << c.nom;
        EXPECT_FALSE(erreur.isEmpty()) << c.nom;
    }
}

// Each sample page must read fully, and the service's title must agree with the title the full
// reader finds.
TEST(PageAide, PagesDuModule) {
    const TModuleAideEssai module;
    const Ref<TMonsieurFiche> service = CreerRef<TMonsieurFiche>();
    struct Cas {
        const char* identifiant;
        QString titre;
    } const cas[] = {
        {"MFicheReseauEOLE", QStringLiteral("Paramètres réseau du relais")},
        {"MFicheParametreSecuriteRazide", QStringLiteral("Sécurité des connexions au relais")},
        {"MFicheParametresSecurite", QStringLiteral("Paramètres de sécurité")},
    };
    for (const Cas& c : cas) {
        const QString identifiant = QString::fromLatin1(c.identifiant);
        QString erreur;
        const std::optional<TPageAide> page = LirePageAide(LireRessourcePageAide(identifiant), &erreur);
        ASSERT_TRUE(page) << c.identifiant << " " << erreur.toStdString();
        EXPECT_EQ(page->Titre, c.titre);
        EXPECT_GT(page->LargeurTwips, 0);
        EXPECT_EQ(service->LireTitreAide(identifiant), c.titre);
    }
    // Both an absent page and a name that climbs out of the folder give no title.
    EXPECT_EQ(service->LireTitreAide(QStringLiteral("PageAbsente")), QString());
    EXPECT_EQ(service->LireTitreAide(QStringLiteral("../CHAINES")), QString());
    EXPECT_EQ(service->AfficherAide(QStringLiteral("PageAbsente")), 0);
    // Showing an absent page or an empty name returns 0, unlike the 1 of a page shown and closed.
    EXPECT_EQ(service->AfficherAide(QString()), 0);
}
