#include "Cadre/Http/ClientHttp.h"
#include "Cadre/Traduction/ChangementDeLangue.h"
#include "Objets/Cryptographie/Hachage.h"
#include "Objets/Outils/RepertoireApplication.h"

#include "Cadre/FichiersEssai.h"
#include "Cadre/Http/ServeurHttpEssai.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Md5(const QByteArray& octets) {
    return EmpreinteEnHexa(MD5Tampon(octets.constData(), octets.size())).toLatin1();
}

class MiseAJourModule : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FServeur.Ecoute());
        ASSERT_TRUE(FDossier.isValid());
        FModule = FDossier.filePath(QStringLiteral("fr.rcc"));
        FNouveau = LireFichier(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE "/fr.rcc"));
        ASSERT_FALSE(FNouveau.isEmpty());
    }
    bool MettreAJour(const QString& chemin = {}) {
        TModuleDeRessources module(FModule, nullptr);
        return module.MettreAJour(chemin.isEmpty() ? FServeur.Url(QStringLiteral("/l/")) : chemin);
    }
    void Servir(const QByteArray& md5, const TypeReponseEssai& module) {
        FServeur.Repondre(QStringLiteral("/l/fr.rcc.md5"), {200, md5, {}, -1, false});
        FServeur.Repondre(QStringLiteral("/l/fr.rcc"), module);
    }

    TServeurHttpEssai FServeur;
    QTemporaryDir FDossier;
    QString FModule;
    QByteArray FNouveau;
};

TEST_F(MiseAJourModule, ModuleRemplaceQuandSonEmpreinteConcorde) {
    EcrireFichier(FModule, "ancien module");
    // The companion as editors and tools write it: lower case, line break at the end.
    Servir(Md5(FNouveau).toLower() + "\r\n", {200, FNouveau, {}, -1, false});
    EXPECT_TRUE(MettreAJour());
    EXPECT_EQ(LireFichier(FModule), FNouveau);
    EXPECT_EQ(FServeur.Chemins(), QStringList({"/l/fr.rcc.md5", "/l/fr.rcc"}));
    EXPECT_EQ(QDir(FDossier.path()).entryList(QDir::Files), QStringList{"fr.rcc"}) << "aucun fichier temporaire";

    // Up to date now: only the companion is asked for.
    EXPECT_TRUE(MettreAJour());
    EXPECT_EQ(FServeur.Chemins().size(), 3);
}

TEST_F(MiseAJourModule, ModuleAbsentRecupere) {
    Servir(Md5(FNouveau) + "\n", {200, FNouveau, {}, -1, false});
    EXPECT_TRUE(MettreAJour());
    EXPECT_EQ(LireFichier(FModule), FNouveau);
}

TEST_F(MiseAJourModule, LeModuleCourantResteSansPreuve) {
    const struct {
        const char* nom;
        QByteArray md5;
        TypeReponseEssai module;
        bool exception;
    } cas[] = {
        {"empreinte différente", Md5("autre chose"), {200, FNouveau, {}, -1, false}, false},
        {"compagnon illisible", "pas une empreinte", {200, FNouveau, {}, -1, false}, false},
        {"téléchargement coupé", Md5(FNouveau), {200, FNouveau.left(100), {}, FNouveau.size(), false}, true},
        {"module absent du serveur", Md5(FNouveau), {404, {}, {}, -1, false}, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EcrireFichier(FModule, "module courant");
        Servir(c.md5, c.module);
        if (c.exception)
            EXPECT_THROW(MettreAJour(), EExceptionWinhttp);
        else
            EXPECT_FALSE(MettreAJour());
        EXPECT_EQ(LireFichier(FModule), QByteArray("module courant"));
        EXPECT_EQ(QDir(FDossier.path()).entryList(QDir::Files), QStringList{"fr.rcc"});
    }
    FServeur.Repondre(QStringLiteral("/l/fr.rcc.md5"), {404, {}, {}, -1, false});
    EXPECT_FALSE(MettreAJour());
    EXPECT_EQ(FServeur.Chemins().last(), QStringLiteral("/l/fr.rcc.md5")) << "rien de plus sans empreinte";
}

TEST_F(MiseAJourModule, AutorisationDeLUrl) {
    Servir(Md5(FNouveau), {200, FNouveau, {}, -1, false});
    EXPECT_TRUE(MettreAJour(QStringLiteral("http://lecteur:secret@127.0.0.1:%1/l/").arg(FServeur.Port())));
    ASSERT_EQ(FServeur.Requetes().size(), 2);
    for (const QByteArray& requete : FServeur.Requetes())
        EXPECT_TRUE(requete.contains("\r\nAuthorization: Basic " + QByteArray("lecteur:secret").toBase64() + "\r\n"));
}

TEST_F(MiseAJourModule, ConfigLngAvecEmplacementChargeUnModuleAbsent) {
    Servir(Md5(FNouveau), {200, FNouveau, {}, -1, false});
    const QString config = RepertoireApplication() + QStringLiteral("Config.lng");
    const QString module = RepertoireApplication() + QStringLiteral("majfr.rcc");
    FServeur.Repondre(QStringLiteral("/l/majfr.rcc.md5"), {200, Md5(FNouveau), {}, -1, false});
    FServeur.Repondre(QStringLiteral("/l/majfr.rcc"), {200, FNouveau, {}, -1, false});
    EcrireFichier(config, ("Defaut=majfr.rcc\r\nCheminMiseAJour=" + FServeur.Url(QStringLiteral("/l/")) + "\r\n").toLatin1());
    TChangementDeLangue::Reinitialiser();
    EXPECT_TRUE(TChangementDeLangue::ChargerModuleDeRessources(std::nullopt, nullptr));
    EXPECT_EQ(LireFichier(module), FNouveau);
    EXPECT_FALSE(LireRessourceProgramme(QStringLiteral("CHAINES")).isEmpty());
    QFile::remove(config);
    QFile::remove(module);
    TChangementDeLangue::Reinitialiser();
}

}  // namespace
