// A server program that leaves while its profile is loaded: the data
// server's profile service is told, once the disconnection is over.

#include "Donnees/Base/SetupBaseXi.h"
#include "Donnees/Invocation/ServicesInvocation.h"

#include "EssaiTcp.h"

#include "Donnees/Utilisateurs/BaseEssaiUtilisateurs.h"
#include "ServiceBaseUtilisateursEssai.h"
#include "ServicesDistantsUtilisateursEssai.h"

namespace {

// A users' base holds two server profiles, one loaded and in service and one with both flags off.
// It also holds a profile service that records every call it receives in Appels.
struct ProfilsServeursQuittes : EssaiServeur {
    TServiceEnregistre Service;
    TBaseXiUtilisateurs& Base = Service.Service->Base();
    TListeProxiesServicesInvocables Proxies;
    QStringList Appels;

    void SetUp() override {
        EssaiServeur::SetUp();
        const Ref<TServicesDistantsUtilisateursEssai> services = CreerRef<TServicesDistantsUtilisateursEssai>(Base);
        services->Noter = [this](const QString& appel) { Appels << appel; };
        OffrirService(Proxies, IServiceDistantProfilsServeurs::IID, Supports<IInterface>(services));
        // The base reaches the service through Proxies. TearDown sets this back to null only after
        // the server has been torn down.
        TSetupBaseXi::DefinirProxies(Base, &Proxies);
        // charge true makes the profile with ident 1, loaded and in service. charge false makes
        // ident 2 with both flags off. Each write must succeed, or setup stops.
        for (const bool charge : {true, false}) {
            const quint32 numero = essai_uti::Profil(Base, QStringLiteral("Profil %1").arg(int(charge)),
                                                     QString::number(49500 + int(charge)), charge ? 1 : 2);
            TypeProfilServeur profil = Base.Profils().Donnees(numero);
            profil.Charge = profil.EnService = charge;
            ASSERT_TRUE(Base.Profils().Modifier(numero, profil));
        }
    }
    void TearDown() override {
        EssaiServeur::TearDown();
        TSetupBaseXi::DefinirProxies(Base, nullptr);
    }
};

// Each case logs in a connection of the given kind and points its record at a profile ident. The
// service must be called only for a server on the loaded profile, and only after Executer has
// removed the record.
TEST_F(ProfilsServeursQuittes, OnlyAServerOnALoadedProfileIsToldAndOnlyOnceItsRecordIsGone) {
    const struct {
        const char* nom;
        TypeGenreProcess genre;
        quint32 profil;  // ident
        bool dit;
    } cas[] = {
        {"a client", GP_Client, 1, false},
        {"a profile not loaded", GP_Serveur, 2, false},
        {"an unknown profile", GP_Serveur, 9, false},
        {"a server on the loaded profile", GP_Serveur, 1, true},
    };
    qint32 ident = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case gets its own address and the next ident, starting at 1.
        TSocketEssai* socket = Accepter(quint8(10 + ++ident));
        ASSERT_TRUE(socket);
        Loguer(ident, c.genre);
        quint32 numero = 0;
        TypeClientIP client;
        ASSERT_TRUE(Serveur->LireClient(ident, numero, client));
        // The record now names the profile that the disconnection looks up.
        client.IdentProfilServeur = c.profil;
        Serveur->EcrireClient(numero, client, false);
        Appels.clear();
        socket->FermerParPair();
        Sockets.Livrer();
        // Telling waits for the data server's answer: never inside the
        // disconnection.
        EXPECT_TRUE(Appels.isEmpty());
        // The call to the service goes out only here, after the disconnection has finished.
        Executer();
        EXPECT_EQ(Client(ident).IdentConnexion, 0);
        const quint32 charge = Base.Profils().NumeroDepuisIdent(1);
        // The expected call gives the loaded profile's number, a connection ident of 2147483647
        // (the largest qint32), and loaded and in service both 0.
        EXPECT_EQ(Appels, c.dit ? QStringList{QStringLiteral("état profil %1 connexion 2147483647 chargé 0 en service 0")
                                                  .arg(charge)}
                                : QStringList{});
    }
    // After the loop, the profile has also been marked unloaded in the base itself.
    EXPECT_FALSE(Base.Profils().Donnees(Base.Profils().NumeroDepuisIdent(1)).Charge);
}

}  // namespace
