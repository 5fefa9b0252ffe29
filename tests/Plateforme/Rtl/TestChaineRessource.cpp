/*
 * Tests ORVO_CHAINE_RESSOURCE, which defines an object named after its group and name, with that
 * name as identifier and a default text. Texte returns the default unless a translator is
 * installed. The translator receives the identifier and the default, and returns the text to use.
 * Installing nullptr brings back the default.
 */
#include "Plateforme/Rtl/ChaineRessource.h"

#include <gtest/gtest.h>

#include <cstring>

ORVO_CHAINE_RESSOURCE(EssaiUnite, Bonjour_S, u"Bonjour %s, ça va ?")

namespace {
// Gives the English text only for the one identifier and returns the default for any other.
QString Traduire(const char* identifiant, const QString& defaut) {
    return std::strcmp(identifiant, "EssaiUnite_RS_Bonjour_S") == 0 ? QStringLiteral("Hello %s") : defaut;
}

TEST(ChaineRessource, IdentifierDefaultAndTranslation) {
    EXPECT_STREQ(EssaiUnite_RS_Bonjour_S.Identifiant, "EssaiUnite_RS_Bonjour_S");
    EXPECT_EQ(EssaiUnite_RS_Bonjour_S.Texte(), QStringLiteral("Bonjour %s, ça va ?"));

    InstallerTraducteurChaines(&Traduire);
    EXPECT_EQ(EssaiUnite_RS_Bonjour_S.Texte(), QStringLiteral("Hello %s"));
    InstallerTraducteurChaines(nullptr);
    EXPECT_EQ(EssaiUnite_RS_Bonjour_S.Texte(), QStringLiteral("Bonjour %s, ça va ?"));
}
}  // namespace
