// Which connections a destination names: the one rule of the server's
// routing, the client's execution and the relay's passing down.

#include "Objets/Parametres/InfosEchange.h"

#include <gtest/gtest.h>

namespace {

struct TCasPortee {
    TypeInfosEchange Destination;
    qint32 Connexion;
    bool Designe;    // DesigneConnexion
    bool AutreQue;   // DesigneAutreQue
};

TEST(PorteeEchange, EachKindNamesItsConnections) {
    const TypeGenreEchange diffusions[] = {GE_TousConnectes, GE_TousLogues, GE_TousConnectesSauf, GE_TousLoguesSauf,
                                           GE_TousLoguesAvecBasePublieeDemandee};
    for (const TypeGenreEchange genre : diffusions) {
        SCOPED_TRACE(int(genre));
        EXPECT_EQ(PorteeEchange(genre), TypePorteeEchange::Diffusion);
        const TCasPortee cas[] = {
            {{7, genre}, 7, false, true},  // the connection it leaves out
            {{7, genre}, 3, true, true},
            {{0, genre}, 3, true, true},   // 0 leaves out no one...
            {{0, genre}, 0, true, true},   // ...not even a connection without its ident yet
        };
        for (const TCasPortee& c : cas) {
            SCOPED_TRACE(testing::Message() << c.Destination.IdentConnexion << " / " << c.Connexion);
            EXPECT_EQ(DesigneConnexion(c.Destination, c.Connexion), c.Designe);
            EXPECT_EQ(DesigneAutreQue(c.Destination, c.Connexion), c.AutreQue);
        }
    }
    EXPECT_EQ(PorteeEchange(GE_Unique), TypePorteeEchange::Unique);
    EXPECT_EQ(PorteeEchange(GE_Diffusion), TypePorteeEchange::Aucune);
    EXPECT_EQ(PorteeEchange(TypeGenreEchange(200)), TypePorteeEchange::Aucune);
    const TCasPortee autres[] = {
        {{7, GE_Unique}, 7, true, false},
        {{7, GE_Unique}, 3, false, true},
        {{0, GE_Unique}, 0, true, false},
        // No link carries a datagram broadcast, nor an unknown kind.
        {{0, GE_Diffusion}, 3, false, false},
        {{7, TypeGenreEchange(200)}, 7, false, false},
        {{7, TypeGenreEchange(200)}, 3, false, false},
    };
    for (const TCasPortee& c : autres) {
        SCOPED_TRACE(testing::Message() << int(c.Destination.Genre) << ": " << c.Destination.IdentConnexion << " / "
                                        << c.Connexion);
        EXPECT_EQ(DesigneConnexion(c.Destination, c.Connexion), c.Designe);
        EXPECT_EQ(DesigneAutreQue(c.Destination, c.Connexion), c.AutreQue);
    }
}

}  // namespace
