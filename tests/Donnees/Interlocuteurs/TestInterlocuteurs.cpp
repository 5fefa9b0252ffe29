/*
 * Tests client parties over the fake sender. A synchronous send is recorded with its route and
 * treated only by the peer, and the peer's result or exception comes back to the caller. Client
 * orders are asynchronous by default, and nothing leaves while TCP is down. The file also covers
 * connection activity by transport, proxy lists found by network identifier, lookup of the
 * registered manager service, the byte layout of a destination and the bits of transport sets.
 */
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/Interlocuteurs/InterlocuteurClient.h"
#include "Donnees/Interlocuteurs/Transport.h"

#include "Donnees/Interlocuteurs/FauxCommuniquant.h"
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteursEssai.h"
#include "Donnees/Ordres/OrdresEssai.h"

#include "Plateforme/TypeInfo/CodecEnregistrement.h"
#include "ServiceEnPlace.h"

#include <gtest/gtest.h>

using namespace essai_ordres;

namespace {

class Interlocuteurs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DeclarerOrdresEssai(); }

    const Ref<TFauxCommuniquant> Communiquant = CreerRef<TFauxCommuniquant>();
    // A client of a server, on TCP, connection 7.
    const Ref<IInterlocuteur> Client = CreerInterlocuteurClientUnique(8, Communiquant, TypeTransport::Tcp, 7);
};

TEST_F(Interlocuteurs, UnEnvoiSynchronePasseParLaConnexionDuClientEtRapporteLeResultatDuPair) {
    Possede<TOrdreEssai> ordre = OrdreEssai(3, Client);
    // The special authorisations, 0x40 here, pass unchanged to the sender.
    const Ref<IResultat> resultat = ordre->Executer(TComportementSynchrone::Instance(), 0x40);
    ASSERT_EQ(Communiquant->Envois.size(), 1);
    const TEnvoi& envoi = Communiquant->Envois[0];
    EXPECT_TRUE(envoi.Synchrone);
    EXPECT_EQ(envoi.Transport, TypeTransport::Tcp);
    const TypeInfosEchange destination = envoi.Destination;
    // Comparing the encoded bytes makes every field of the destination count: connection 7 and
    // kind GE_Unique.
    EXPECT_EQ(EncoderEnregistrement(destination), EncoderEnregistrement(TypeInfosEchange{7, GE_Unique}));
    EXPECT_EQ(envoi.Classe, "TOrdreEssai");
    EXPECT_EQ(envoi.AutorisationsSpeciales, 0x40);
    // Treated on the other side only; its result read back into the order.
    EXPECT_TRUE(ordre->Journal.isEmpty());
    ASSERT_TRUE(resultat);
    // The peer treats value 3 and sends back "Valeur 3", which is read into the waiting order.
    EXPECT_EQ(resultat->GetMessage(), "Valeur 3");
    EXPECT_EQ(ordre->GetResultatTraiter(), resultat);
}

TEST_F(Interlocuteurs, LesOrdresDUnClientPartentSansAttendreParDefaut) {
    EXPECT_EQ(Client->GetComportement(), TComportementAsynchrone::Instance());
    Possede<TOrdreEssai> ordre = OrdreEssai(3, Client);
    // An asynchronous send returns no result, and the fake records no reply for it.
    EXPECT_FALSE(ordre->Executer(nullptr, 0));
    ASSERT_EQ(Communiquant->Envois.size(), 1);
    EXPECT_FALSE(Communiquant->Envois[0].Synchrone);
    EXPECT_TRUE(Communiquant->Envois[0].Reponse.isEmpty());
}

TEST_F(Interlocuteurs, LExceptionLeveeEnFaceEstLeveeChezLAppelant) {
    // With value -2 the peer raises EExceptionLectureFichier. The fake wraps it as a
    // TOrdreDeclencherException reply, and treating that reply here raises it again.
    Possede<TOrdreEssai> ordre = OrdreEssai(-2, Client);
    try {
        ordre->Executer(TComportementSynchrone::Instance(), 0);
        ADD_FAILURE() << "rien n'a été levé";
    } catch (const EExceptionLectureFichier& e) {
        EXPECT_EQ(e.Message(), "Valeur -2");
    }
    // After the raise, the order is no longer marked synchronous.
    EXPECT_FALSE(ordre->GetSynchrone());
}

TEST_F(Interlocuteurs, SansLienTcpActifRienNePartEtLeResultatDitLaConnexionFermee) {
    // Three parties that cannot send: one with no sender, and a TCP client and a UDP client whose
    // sender has TCP down.
    const Ref<IInterlocuteur> sansCommuniquant = CreerInterlocuteurClientUnique(8, nullptr, TypeTransport::Tcp, 7);
    // UDP up is not enough, even for a party on UDP.
    Communiquant->Tcp = false;
    const Ref<IInterlocuteur> udp = CreerInterlocuteurClientUnique(8, Communiquant, TypeTransport::Udp, 7);
    for (const Ref<IInterlocuteur>& interlocuteur : {sansCommuniquant, Client, udp}) {
        for (TComportementCS* comportement : {static_cast<TComportementCS*>(TComportementSynchrone::Instance()),
                                              static_cast<TComportementCS*>(TComportementAsynchrone::Instance())}) {
            Possede<TOrdreEssai> ordre = OrdreEssai(3, interlocuteur);
            const Ref<IResultat> resultat = ordre->Executer(comportement, 0);
            ASSERT_TRUE(resultat);
            EXPECT_TRUE(resultat->EstErreur());
            // Every party and both behaviours give an error result with kConnexionClose, and
            // nothing is recorded as sent.
            EXPECT_EQ(resultat->GetMessage(), kConnexionClose);
        }
    }
    EXPECT_TRUE(Communiquant->Envois.isEmpty());
}

struct TCasConnexion {
    TypeTransport Transport;
    bool Udp;
    bool Tcp;
    bool Active;
};

TEST_F(Interlocuteurs, LaConnexionEstActiveQuandLeLienDuTransportDeLInterlocuteurEstEtabli) {
    // Each case lists transport, UDP up, TCP up, and expected activity. A party is active only
    // when the link of its own transport is up, whatever the other link does.
    const TCasConnexion cas[] = {
        {TypeTransport::Udp, true, false, true}, {TypeTransport::Udp, false, true, false},
        {TypeTransport::Tcp, false, true, true}, {TypeTransport::Tcp, true, false, false},
    };
    for (const TCasConnexion& c : cas) {
        SCOPED_TRACE(testing::Message() << "transport " << int(c.Transport) << ", UDP " << c.Udp << ", TCP " << c.Tcp);
        Communiquant->Udp = c.Udp;
        Communiquant->Tcp = c.Tcp;
        const Ref<IInterlocuteurReseau> interlocuteur =
            Caster<IInterlocuteurReseau>(CreerInterlocuteurClientUnique(8, Communiquant, c.Transport, 7));
        EXPECT_EQ(interlocuteur->ConnexionActive(), c.Active);
    }
    const Ref<IInterlocuteurReseau> sansCommuniquant =
        Caster<IInterlocuteurReseau>(CreerInterlocuteurClientUnique(8, nullptr, TypeTransport::Tcp, 7));
    // With no sender, the connection is inactive and exclusive mode reads false.
    EXPECT_FALSE(sansCommuniquant->ConnexionActive());
    EXPECT_FALSE(sansCommuniquant->GetModeExclusifCommuniquant());
    Communiquant->Exclusif = true;
    // Exclusive mode is read from the sender's flag.
    EXPECT_TRUE(Caster<IInterlocuteurReseau>(Client)->GetModeExclusifCommuniquant());
}

// A party with a list of its own.
class TInterlocuteurAvecProxies : public TInterlocuteur {
    ORVO_CLASSE(TInterlocuteurAvecProxies, TInterlocuteur)

public:
    TInterlocuteurAvecProxies() : TInterlocuteur(4, nullptr) {
        // Gives the party its own proxy list, which the null identifier then finds.
        SetProxiesPropres(Possede<TListeProxiesServicesInvocables>(new TListeProxiesServicesInvocables));
    }
};

TEST_F(Interlocuteurs, LesListesDeProxiesSontTrouveesParLeurIdentifiantReseau) {
    const TGUID nul;
    // A client with no list of its own gives null for the null identifier.
    EXPECT_EQ(Client->ChercherProxies(nul), nullptr);
    const Ref<IInterlocuteur> avecPropres = CreerRef<TInterlocuteurAvecProxies>();
    EXPECT_NE(avecPropres->GetProxiesPropres(), nullptr);
    EXPECT_EQ(avecPropres->ChercherProxies(nul), avecPropres->GetProxiesPropres());

    TListeProxiesServicesInvocables liste;
    Client->AjouterProxies(&liste);
    // A null list is ignored.
    Client->AjouterProxies(nullptr);
    EXPECT_EQ(Client->ChercherProxies(liste.IdentifiantReseau()), &liste);
    TListeProxiesServicesInvocables memeIdentifiant(liste.IdentifiantReseau());
    // A second list with the same network identifier is refused with EListError, and the first
    // stays registered.
    EXPECT_THROW(Client->AjouterProxies(&memeIdentifiant), EListError);
    EXPECT_EQ(Client->ChercherProxies(liste.IdentifiantReseau()), &liste);

    Client->SupprimerProxies(nullptr);
    // Removing a null list is ignored. Removing the real one makes any later lookup of its
    // identifier raise.
    Client->SupprimerProxies(&liste);
    try {
        Client->ChercherProxies(liste.IdentifiantReseau());
        ADD_FAILURE() << "rien n'a été levé";
    } catch (const Exception& e) {
        // The message ends with the identifier as text.
        EXPECT_EQ(e.Message(), "Liste proxies non recensée " + liste.IdentifiantReseau().ToString());
    }
}

TEST_F(Interlocuteurs, LeGestionnaireEstLeServiceEnregistreOuNil) {
    EXPECT_FALSE(GetGestionnaireInterlocuteurs());
    const Ref<TGestionnaireEssai> gestionnaire = CreerRef<TGestionnaireEssai>();
    TServiceEnPlace gestionnaireEnPlace(IGestionnaireInterlocuteurs::IID, gestionnaire.get());
    // GetGestionnaireInterlocuteurs returns the service registered under
    // IGestionnaireInterlocuteurs::IID, and null once it is removed.
    EXPECT_EQ(GetGestionnaireInterlocuteurs().get(), static_cast<IGestionnaireInterlocuteurs*>(gestionnaire.get()));
    gestionnaireEnPlace.Retirer();
    EXPECT_FALSE(GetGestionnaireInterlocuteurs());
}

TEST_F(Interlocuteurs, UneDestinationFaitCinqOctets) {
    // Connection 7 encodes as four little-endian bytes, followed by one byte for the kind.
    EXPECT_EQ(EncoderEnregistrement(TypeInfosEchange{7, GE_Unique}).toHex().toStdString(), "0700000002");
}

// The numbers the network trace shows, and a set's bits (UDP 1, TCP 2).
TEST(Transports, ATransportIsItsNumberAndASetHasOneBitEach) {
    EXPECT_EQ(int(TypeTransport::Udp), 0);
    EXPECT_EQ(int(TypeTransport::Tcp), 1);
    // Each transport's bit is 1 shifted by its number, so the two bits never overlap.
    EXPECT_EQ(kTransportUdp.Bits(), 1);
    EXPECT_EQ(kTransportTcp.Bits(), 2);
    const TypeEnsembleTransports deux = kTransportUdp | kTransportTcp;
    EXPECT_EQ(deux.Bits(), 3);
    EXPECT_TRUE(deux.Contient(TypeTransport::Udp) && deux.Contient(TypeTransport::Tcp));
    EXPECT_FALSE(kTransportTcp.Contient(TypeTransport::Udp));
    // A default-built set is empty, and |= adds the given transports to it.
    EXPECT_TRUE(TypeEnsembleTransports().Vide());
    TypeEnsembleTransports ouverts;
    ouverts |= kTransportTcp;
    EXPECT_EQ(ouverts, kTransportTcp);
}

}  // namespace
