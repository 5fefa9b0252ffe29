/*
 * Tests of the server's exclusive mode, its lock and its long-processing flag. Each test accepts
 * and logs in peers through the EssaiServeur fixture, then calls the server's Modifier methods or
 * sends orders from a peer. It reads back the frames each peer socket received, the server's flags
 * and the journal. Peer sockets are drained with Pair.Lire before the step under test, so that
 * only the frames that step caused are checked.
 */
#include "Communication/Messages/CorpsModeExclusif.h"
#include "Communication/Messages/CorpsTraitementLong.h"

#include "EssaiTcp.h"

namespace {

struct ModeExclusif : EssaiServeur {
    QStringList Changements;
    void SetUp() override {
        EssaiServeur::SetUp();
        // Only the value, the kind and the ident are kept, which gives strings such as "verrou 1 2
        // 0". The validation, action and requester arguments are ignored.
        Serveur->SurChangementModeExclusif = [&](TCommunicationTcp&, bool v, TypeGenreProcess g, qint32 i, bool,
                                                 TypeActionExclusive, qint32) {
            Changements << QStringLiteral("mode %1 %2 %3").arg(v).arg(int(g)).arg(i);
        };
        Serveur->SurChangementVerrouModeExclusif = [&](TCommunicationTcp&, bool v, TypeGenreProcess g, qint32 i) {
            Changements << QStringLiteral("verrou %1 %2 %3").arg(v).arg(int(g)).arg(i);
        };
    }
    // Counts journal lines in the security category. Tests read it before and after a step to
    // learn how many lines that step wrote.
    qsizetype Securite() const { return Evenements().filter(QStringLiteral("Sécurité |")).size(); }
};

// Changements is cleared after locking so that the lock's own notification is not counted. After
// that, both requests must return false and fire nothing.
TEST_F(ModeExclusif, NothingChangesWhileTheLockIsOn) {
    TSocketEssai* a = Accepter(1);
    Loguer(1, GP_Client);
    ASSERT_TRUE(Serveur->ModifierVerrouModeExclusif(true, GP_Client, 1));
    EXPECT_TRUE(Serveur->VerrouModeExclusif);
    Changements.clear();
    EXPECT_FALSE(Serveur->ModifierModeExclusif(true, GP_Serveur, 0));
    EXPECT_FALSE(Serveur->ModifierModeExclusif(true, GP_Client, 1));
    EXPECT_TRUE(Changements.isEmpty());
    EXPECT_FALSE(Serveur->ModeExclusif);
    Pair.Lire(*a);
}

// The second call asks for the value the client already has. It returns false and sends nothing
// more, so only one CM_MODE_EXCLUSIF_MODIFIE is read. The server-wide change still succeeds, and
// each of the two successful changes writes one security line.
TEST_F(ModeExclusif, AClientsModeSetToItsValueSendsNothingAndEveryServerChangeIsJournalled) {
    TSocketEssai* a = Accepter(1);
    Loguer(1, GP_Client);
    Pair.Lire(*a);
    const qsizetype avant = Securite();
    EXPECT_TRUE(Serveur->ModifierModeExclusif(true, GP_Client, 1));
    EXPECT_FALSE(Serveur->ModifierModeExclusif(true, GP_Client, 1));
    EXPECT_EQ(Pair.Ordres(*a), QList<quint32>{CM_MODE_EXCLUSIF_MODIFIE});
    EXPECT_TRUE(Serveur->ModifierModeExclusif(true, GP_Serveur, 0));
    EXPECT_EQ(Securite(), avant + 2);
    EXPECT_TRUE(Evenements().last().contains(
        QStringLiteral("Changement mode exclusif | GenreProcess = Serveur, IdentConnexion = 0, Valeur = VRAI, "
                       "Validation = FAUX, Action = ChangementManuel, IdentDemandeur = 0")));
}

// Locking kind GP_Client with ident 0 marks only records logged in as clients on the published
// base. Connection 2 is another kind, 3 is on another base and 4 never logged in.
TEST_F(ModeExclusif, LockingAllSkipsClientsNotLoggedInOfOtherKindsOrOtherBases) {
    Accepter(1);
    Accepter(2);
    Accepter(3);
    Accepter(4);
    Loguer(1, GP_Client, GBD_BasePubliee);
    Loguer(2, GP_Razide, GBD_BasePubliee);
    Loguer(3, GP_ServiceWeb, GBD_BaseArchive);  // 4 is not logged in
    EXPECT_TRUE(Serveur->ModifierVerrouModeExclusif(true, GP_Client, 0));
    EXPECT_TRUE(Client(1).ModeExclusifVerrouille);
    EXPECT_FALSE(Client(2).ModeExclusifVerrouille);
    EXPECT_FALSE(Client(3).ModeExclusifVerrouille);
    EXPECT_FALSE(Client(4).ModeExclusifVerrouille);
    EXPECT_TRUE(Serveur->VerrouModeExclusif);
    EXPECT_TRUE(Changements.contains(QStringLiteral("verrou 1 2 0")));
}

// A's request is granted and B is told that long processing has started. B's own request is
// refused while A holds it. A's release clears the flag and tells both logged-in clients. C, which
// never logged in, hears nothing and is refused when it asks.
TEST_F(ModeExclusif, OneLongProcessingAtATimeAndItsEndIsAnnouncedToEveryLoggedInClient) {
    TSocketEssai* a = Accepter(1);
    TSocketEssai* b = Accepter(2);
    TSocketEssai* c = Accepter(3);
    Loguer(1, GP_Client);
    Loguer(2, GP_Client);
    for (TSocketEssai* s : {a, b, c}) Pair.Lire(*s);
    auto demande = [&](TSocketEssai& s, qint32 ident, bool active) {
        TypeEtatTraitementLong corps;
        corps.Active = active;
        Envoyer(s, ident, CM_ENVOYER_TRAITEMENT_LONG, corps.Ecrire());
    };
    auto reponse = [&](TSocketEssai& s) {
        // Returns Accorde as 0 or 1, or -1 when no reply came, so a missing answer fails apart
        // from a refusal.
        for (const TypeMessageTraite& m : Pair.Lire(s))
            if (m.OrdreId == CM_REPONDRE_TRAITEMENT_LONG) return int(TypeCorpsRepondreTraitementLong::Lire(m.Corps).Accorde);
        return -1;
    };
    demande(*a, 1, true);
    EXPECT_TRUE(Serveur->TraitementLong);
    EXPECT_EQ(Pair.Ordres(*b), QList<quint32>{CM_TRAITEMENT_LONG_MODIFIE});
    EXPECT_EQ(reponse(*a), 1);
    demande(*b, 2, true);
    EXPECT_EQ(reponse(*b), 0);
    demande(*a, 1, false);
    EXPECT_FALSE(Serveur->TraitementLong);
    for (TSocketEssai* s : {a, b}) {
        const QList<TypeMessageTraite> recus = Pair.Lire(*s);
        ASSERT_FALSE(recus.isEmpty());
        EXPECT_EQ(recus[0].OrdreId, CM_TRAITEMENT_LONG_MODIFIE);
        EXPECT_FALSE(TypeEtatTraitementLong::Lire(recus[0].Corps).Active);
    }
    EXPECT_TRUE(Pair.Lire(*c).isEmpty());  // not logged in
    // A record not logged in is refused.
    demande(*c, 3, true);
    EXPECT_FALSE(Serveur->TraitementLong);
    EXPECT_EQ(reponse(*c), 0);
}

}  // namespace
