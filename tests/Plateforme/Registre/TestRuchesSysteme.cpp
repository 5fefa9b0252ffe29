/*
 * Tests where the system hives live and how they are swapped out. FichierRucheSysteme takes the
 * folder from ORVO_REGISTRE_UTILISATEUR or ORVO_REGISTRE_MACHINE when set. Otherwise it falls back
 * to XDG_CONFIG_HOME/halvorne or ~/.config/halvorne for the user hive, and to /etc/halvorne for
 * the machine hive. VariableTemporaire changes one variable and puts back its earlier state when
 * destroyed, so the blocks leave the environment as they found it. RemplacerRuche installs a hive
 * and hands back the one it replaced; the second test uses this to put RucheVide in place, then
 * restore the INI hive.
 */
#include "Plateforme/Registre/RuchesSysteme.h"
#include "Restauration.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// Sets an environment variable for the test's duration.
class VariableTemporaire {
public:
    // FAvant is read before the change. FDefinie records whether the variable was set at all,
    // because the value alone cannot tell an unset variable from an empty one. A null valeur
    // unsets the variable.
    VariableTemporaire(const char* nom, const QByteArray& valeur) : FNom(nom), FAvant(qgetenv(nom)) {
        FDefinie = qEnvironmentVariableIsSet(nom);
        if (valeur.isNull())
            qunsetenv(nom);
        else
            qputenv(nom, valeur);
    }
    // The earlier state is restored: the old value if there was one, otherwise the variable is
    // removed.
    ~VariableTemporaire() {
        if (FDefinie)
            qputenv(FNom, FAvant);
        else
            qunsetenv(FNom);
    }

private:
    const char* FNom;
    QByteArray FAvant;
    bool FDefinie;
};

TEST(RuchesSysteme, FoldersComeFromTheEnvironment) {
    {
        VariableTemporaire utilisateur("ORVO_REGISTRE_UTILISATEUR", "/tmp/u");
        VariableTemporaire machine("ORVO_REGISTRE_MACHINE", "/tmp/m");
        EXPECT_EQ(FichierRucheSysteme(TypeRuche::Utilisateur), QStringLiteral("/tmp/u/registre.ini"));
        EXPECT_EQ(FichierRucheSysteme(TypeRuche::Machine), QStringLiteral("/tmp/m/registre.ini"));
    }
    {
        // Both override variables are unset so the fallbacks apply; XDG_CONFIG_HOME decides the
        // user folder.
        VariableTemporaire utilisateur("ORVO_REGISTRE_UTILISATEUR", QByteArray());
        VariableTemporaire xdg("XDG_CONFIG_HOME", "/tmp/config");
        VariableTemporaire machine("ORVO_REGISTRE_MACHINE", QByteArray());
        EXPECT_EQ(FichierRucheSysteme(TypeRuche::Utilisateur), QStringLiteral("/tmp/config/halvorne/registre.ini"));
        EXPECT_EQ(FichierRucheSysteme(TypeRuche::Machine), QStringLiteral("/etc/halvorne/registre.ini"));
    }
    {
        // With XDG_CONFIG_HOME unset as well, the user hive falls back to the home folder.
        VariableTemporaire utilisateur("ORVO_REGISTRE_UTILISATEUR", QByteArray());
        VariableTemporaire xdg("XDG_CONFIG_HOME", QByteArray());
        EXPECT_EQ(FichierRucheSysteme(TypeRuche::Utilisateur),
                  QDir::homePath() + QStringLiteral("/.config/halvorne/registre.ini"));
    }
}

// A hive that keeps nothing and refuses every key.
struct RucheVide final : IRuche {
    TResultatRegistre Lire(const QString&, const QString&, TValeurRegistre&) override {
        return TResultatRegistre::Cle(CodesRegistre::Introuvable);
    }
    TResultatRegistre Ecrire(const QString&, const QString&, const TValeurRegistre&) override {
        return TResultatRegistre::Cle(CodesRegistre::AccesRefuse);
    }
    TResultatRegistre Detruire(const QString&) override { return TResultatRegistre::Cle(CodesRegistre::AccesRefuse); }
};

TEST(RuchesSysteme, TheTestsHivesLieInTheTemporaryHomeAndCanBeReplaced) {
    // The user hive in the tests resolves under the current home folder, and a write there
    // succeeds.
    EXPECT_TRUE(FichierRucheSysteme(TypeRuche::Utilisateur).startsWith(QDir::homePath() + u'/'));
    EXPECT_TRUE(RucheSysteme(TypeRuche::Utilisateur).Ecrire(QStringLiteral("A"), QStringLiteral("v"), quint32(1)).Ok());

    auto vide = std::make_unique<RucheVide>();
    IRuche* const attendue = vide.get();
    // The registry takes ownership of vide and hands back the INI hive, which ini keeps alive
    // until it is put back.
    std::unique_ptr<IRuche> ini = RemplacerRuche(TypeRuche::Utilisateur, std::move(vide));
    // The lambda moves the INI hive back into place when Restaurer is called.
    TRestauration remise([&ini] { RemplacerRuche(TypeRuche::Utilisateur, std::move(ini)); });
    // RucheSysteme returns the installed object itself, so its address matches the one moved in.
    EXPECT_EQ(&RucheSysteme(TypeRuche::Utilisateur), attendue);
    TValeurRegistre valeur;
    EXPECT_FALSE(RucheSysteme(TypeRuche::Utilisateur).Lire(QStringLiteral("A"), QStringLiteral("v"), valeur).Ok());

    remise.Restaurer();
    EXPECT_TRUE(RucheSysteme(TypeRuche::Utilisateur).Lire(QStringLiteral("A"), QStringLiteral("v"), valeur).Ok());
    // Key A is deleted so the user hive ends the test as it began.
    EXPECT_TRUE(RucheSysteme(TypeRuche::Utilisateur).Detruire(QStringLiteral("A")).Ok());
}

}  // namespace
