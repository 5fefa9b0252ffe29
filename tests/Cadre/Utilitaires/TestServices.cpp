#include "Cadre/Utilitaires/AffichageResultat.h"
#include "Cadre/Utilitaires/Autorisation.h"
#include "Cadre/Utilitaires/OptionsCommunProduits.h"
#include "Cadre/Utilitaires/PaysDistribution.h"

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Services/SansEcran.h"
#include "ServiceEnPlace.h"

#include <gtest/gtest.h>

namespace {

TEST(Services, TexteDuStatutDeConnexion) {
    const struct {
        quint8 Statut;
        const char* Texte;
    } cas[] = {{0, "Connecté en modification"},  {1, "Connecté en modification"},    {0x81, "Connecté en modification"},
               {2, "Connecté en consultation"},  {0x82, "Connecté en consultation"}, {3, "Connexion en cours"},
               {0x80 | 9, "Connexion en cours"}, {255, "Connexion en cours"}};
    for (const auto& c : cas) EXPECT_EQ(TexteStatutConnexion(c.Statut), QString::fromUtf8(c.Texte)) << int(c.Statut);
}

TEST(Services, PaysDeDistribution) {
    EXPECT_EQ(GetPaysDistribution(), 2);
    EXPECT_EQ(CodePaysDistribution(), QStringLiteral("be"));
    const char* codes[] = {"fr", "it", "be", "ch", "ne", "al", "an", "ar", ""};
    for (quint8 pays = 0; pays < 9; ++pays) EXPECT_EQ(CodePaysDistribution(pays), QString::fromLatin1(codes[pays]));
    EXPECT_EQ(CodePaysDistribution(255), QString());
}

TEST(Services, OptionsCommunesParDefaut) {
    const TypeOptionsMajAutoServiceWeb& options = OptionsCommunProduits().majautoserviceweb;
    EXPECT_TRUE(options.actif);
    EXPECT_FALSE(options.testserveurmaj);
    EXPECT_FALSE(options.urltestactive);
    EXPECT_EQ(options.timersleep, 0u);
}

Ref<IResultat> Erreur(const char* message) { return Ref<IResultat>(Creer<TErreur>(QString::fromUtf8(message))); }

TEST(Services, TexteDUnResultat) {
    EXPECT_EQ(TexteResultat(Erreur("Échec").get()), QStringLiteral("Échec"));
    const Ref<IResultat> racine = Erreur("Échec");
    const Ref<IResultat> enfant = Erreur("Cause 1");
    enfant->AjouterResultat(Erreur("Cause 1.1"));
    racine->AjouterResultat(enfant);
    racine->AjouterResultat(Erreur("Cause 2"));
    // Every sub-result, at any depth, in order.
    EXPECT_EQ(TexteResultat(racine.get()),
              QStringLiteral("Échec\r\n\r\nDétail :\r\n\r\nCause 1\r\nCause 1.1\r\nCause 2"));
}

// A message box that answers 42.
class TBoitesEssai : public TServicesInterfaceUtilisateurSansEcran {
public:
    qint32 AfficherMessage(const QString& texte, const QString& titre, quint32 type, quint32 boutons) override {
        TServicesInterfaceUtilisateurSansEcran::AfficherMessage(texte, titre, type, boutons);
        return 42;
    }
};

TEST(Services, AffichageDUnResultat) {
    const Ref<TBoitesEssai> boites = CreerRef<TBoitesEssai>();
    TServiceEnPlace boitesEnPlace(IServicesInterfaceUtilisateur::IID,
                                  static_cast<IServicesInterfaceUtilisateur*>(boites.get()));
    const Ref<IResultat> annulation(Creer<TErreurAnnulation>(QStringLiteral("Annulé")));
    EXPECT_EQ(AfficherResultat(annulation.get(), QStringLiteral("Titre"), true), 1);
    EXPECT_TRUE(boites->Boites().isEmpty());  // nothing shown
    EXPECT_EQ(AfficherResultat(annulation.get(), QStringLiteral("Titre"), false), 42);
    ASSERT_EQ(boites->Boites().size(), 1);
    EXPECT_EQ(boites->Boites().last().Texte, QStringLiteral("Annulé"));
    EXPECT_EQ(boites->Boites().last().Titre, QStringLiteral("Titre"));
    EXPECT_EQ(boites->Boites().last().Type, 0u);
    EXPECT_EQ(boites->Boites().last().Boutons, 8u);
    const Ref<IResultat> succes(Creer<TResultat>());
    EXPECT_EQ(AfficherResultat(succes.get(), QString(), false), 42);
    EXPECT_EQ(boites->Boites().last().Type, 3u);
    boitesEnPlace.Retirer();
    // Without a message box: the answers of a box not shown.
    EXPECT_EQ(AfficherResultat(annulation.get(), QString(), false), 6);
    EXPECT_EQ(AfficherResultat(succes.get(), QString(), false), 1);
}

}  // namespace
