// The data server refuses or suspends the relay itself, because its address
// failed passwords there: the relay says the data server's cause, not a
// network error, and comes back by itself once the data server lets it.
// The relay program and the stand-in data server, each a process of its own
// on 127.0.0.1.

#include "EssaiOutilsReseau.h"

namespace {

struct AttaqueRefusRelais : EssaiOutilsReseau {
    // How long the data server keeps an address black-listed: the relay
    // must still meet it when it starts, or when a user's frame goes up, on
    // a loaded machine (2.4 s at a load of 19 on 8 cores, 12.6 s at 36).
    static constexpr int kSuspension = 20;  // s
    // The relay's attempts once refused wait 12 s, then as long as all
    // before them: it is back at most twice the suspension after it began.
    static constexpr int kRetour = 2 * kSuspension * 1000 + TProcessusEssai::kAttenteMax;  // ms

    // Two refused passwords black-list an address.
    void DemarrerDonnees() {
        ASSERT_NO_FATAL_FAILURE(Demarrer({QStringLiteral("--limite-blacklistage"), QStringLiteral("600"),
                                          QStringLiteral("--delai-blacklistage"), QString::number(kSuspension)}));
    }
    // Refused passwords straight at the data server from the relay's own
    // address, until that address is black-listed there.
    void SuspendreAdresseDuRelais() {
        auto fautif = Client(Login(5, QStringLiteral("FAUX")) + QStringList{QStringLiteral("--essais-login"), QStringLiteral("2")});
        QString sortie;
        EXPECT_NE(Executer(*fautif, sortie), 0) << sortie.toStdString();
    }
    // The relay said the data server's cause, never a network error for it.
    void CauseDite(const QString& titre) {
        ASSERT_TRUE(Relais->ChercherLigne(QRegularExpression::escape(titre)).hasMatch()) << Relais->Tout().toStdString();
        EXPECT_FALSE(Relais->Tout().contains(QStringLiteral("erreur n°"))) << Relais->Tout().toStdString();
    }
};

// Suspended while in service: the data server cuts the relay's link at its
// next frame with the time the suspension has left.
TEST_F(AttaqueRefusRelais, SuspendedTheRelaySaysSoAndComesBackOnceTheSuspensionEnds) {
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees());
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais({.Niveau = 1}));
    SuspendreAdresseDuRelais();
    // A user's login goes up: the data server reads the relay's link.
    auto coupe = ClientRelais(Login(7));
    QString sortie;
    Executer(*coupe, sortie);
    ASSERT_TRUE(Relais->AttendreLigne(QStringLiteral("Accès à la base suspendu !")).hasMatch())
        << Relais->Tout().toStdString();
    ASSERT_NO_FATAL_FAILURE(AttendreEnService(kRetour));
    CauseDite(QStringLiteral("Accès à la base suspendu !"));
    // Nothing was tried before the suspension's end: no refusal came.
    EXPECT_FALSE(Relais->Tout().contains(QStringLiteral("Accès à la base interdit !"))) << Relais->Tout().toStdString();
    auto client = ClientRelais(Login(9) + QStringList{QStringLiteral("--echos"), QStringLiteral("1")});
    EXPECT_EQ(Executer(*client, sortie), 0) << sortie.toStdString();
}

// Started while its address is black-listed: refused at acceptance, the
// relay says its access is forbidden and tries again until it is let in.
TEST_F(AttaqueRefusRelais, RefusedAtAcceptanceTheRelaySaysAccessIsForbiddenAndTriesAgain) {
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees());
    SuspendreAdresseDuRelais();
    DossierRelais = std::make_unique<TDossierRelais>(TParametresRelais{.Niveau = 1});
    ASSERT_TRUE(DossierRelais->Pret());
    Relais = LancerRelais();
    ASSERT_TRUE(Relais->AttendreLigne(QStringLiteral("Accès à la base interdit !")).hasMatch())
        << Relais->Tout().toStdString();
    ASSERT_NO_FATAL_FAILURE(AttendreEnService(kRetour));
    CauseDite(QStringLiteral("Accès à la base interdit !"));
}

}  // namespace
