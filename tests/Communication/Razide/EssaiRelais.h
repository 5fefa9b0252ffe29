#pragma once
// The two halves of a relay, paired, over fake sockets: outside clients
// reach the server half, and the client half's link goes to a fake data
// server. The relay's copy of the user base and its party of the data
// server (kind 8) are registered, as the relay registers them.

#include "Communication/Razide/ClientRazide.h"
#include "Communication/Razide/ServeurRazide.h"

#include "Communication/Messages/CorpsIdentConnexion.h"
#include "Communication/Messages/CorpsLogin.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/Tcp/EssaiTcp.h"
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/Interlocuteurs/InterlocuteurServeur.h"
#include "Donnees/Ordres/OrdresEssai.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"

#include "FixtureBaseUtilisateurs.h"

#include <QtEndian>
#include "ServiceBaseUtilisateursEssai.h"
#include "ServiceEnPlace.h"

struct EssaiRelais : EssaiTransport {
    // The relay's own connection on the data server.
    static constexpr qint32 kPropre = 50;

    // An outside client linked through the relay: its socket, its outside
    // ident n and its inside ident m.
    struct TExterieur {
        TSocketEssai* Socket = nullptr;
        qint32 Ident = 0;
        qint32 Interieur = 0;
    };

    static void SetUpTestSuite() { essai_ordres::DeclarerOrdresEssai(); }

    Ref<TServicesInterfaceUtilisateurSansEcran> Ui = CreerRef<TServicesInterfaceUtilisateurSansEcran>(Horloge);
    Ref<TGestionnaireInterlocuteurs> Gestionnaire = CreerRef<TGestionnaireInterlocuteurs>();
    TServiceEnregistre Base;
    Possede<THvServeurRazide> Serveur{Creer<THvServeurRazide>(Services)};
    Possede<THvClientRazide> Client{Creer<THvClientRazide>(Services)};
    TSocketEssai* Donnees = nullptr;

    const TServiceEnPlace UiEnPlace{IServicesInterfaceUtilisateur::IID, Ui.get()};
    const TServiceEnPlace GestionnaireEnPlace{IGestionnaireInterlocuteurs::IID, Gestionnaire.get()};

    void SetUp() override {
        RemplirBaseUtilisateurs(Base.Service->Base(), TOptionsFixtureUtilisateurs{});
        const Ref<IInterlocuteurServeur> partie =
            CreerInterlocuteurServeur(8, nullptr, 3, {Ref<ICommuniquantReseau>(Client.get())});
        partie->SetIdentConnexion(kPropre);
        Gestionnaire->Ajouter({8}, partie);
        Apparier(*Serveur, *Client);
        Client->SetGenreApplication(GP_Razide);
        Client->OnVerifierVersionServeur = [](const TypeVersion&) { return true; };
        Client->ConnecterA(QStringLiteral("10.0.0.1"), QStringLiteral("49500"));
        Donnees = Sockets.DernierSocket();
        ASSERT_TRUE(Donnees);
        Donnees->ReussirConnexion();
        Executer();
        DuServeur(kPropre, CM_ENVOYER_IDENT_CONNEXION, IdentConnexion(0, kPropre));
        ASSERT_EQ(Client->GetIdentConnexion(), kPropre);
        Serveur->SetUdpAutorise(false);
        Serveur->SetPortTcpServeur(QStringLiteral("49600"));
        TClassBlackListageClientServeur& b = Serveur->BlackListage();
        b.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotAdresse, 100000);
        b.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotMachine, 100000);
        Serveur->Activer();
        ASSERT_TRUE(Serveur->TcpActif());
        Pair.Lire(*Donnees);
    }
    void TearDown() override {
        Gestionnaire->Vider();
        Client.reset();
        Serveur.reset();
        Executer();
    }

    static QByteArray IdentConnexion(qint32 demandeur, qint32 attribue) {
        TypeCorpsEnvoyerIdentConnexion corps;
        corps.IdentDemandeur = demandeur;
        corps.IdentAttribue = attribue;
        return corps.Ecrire();
    }
    // A frame from the data server, to an inside ident.
    void DuServeur(qint32 ident, quint32 ordreId, const QByteArray& corps = {}, TypeGenreEchange genre = GE_Unique) {
        Donnees->Arriver(Pair.Trame(ident, ordreId, corps, genre));
        Executer();
    }
    // The same, processed at once, the sockets it closes not yet freed:
    // what they were sent can still be read.
    void DuServeurSansLiberer(qint32 ident, quint32 ordreId, const QByteArray& corps = {}) {
        Donnees->Arriver(Pair.Trame(ident, ordreId, corps));
        Client->Tcp()->TraiterReceptionsPostees();
    }
    // A frame from an outside client (ident 0: its own).
    void Envoyer(TSocketEssai& socket, qint32 ident, quint32 ordreId, const QByteArray& corps = {}) {
        socket.Arriver(Pair.Trame(ident, ordreId, corps));
        Executer();
    }
    // The messages of one order written to the socket since last read.
    QList<TypeMessageTraite> Recus(TSocketEssai& socket, quint32 ordreId) {
        QList<TypeMessageTraite> messages;
        for (const TypeMessageTraite& m : Pair.Lire(socket))
            if (m.OrdreId == ordreId) messages.append(m);
        return messages;
    }
    TSocketEssai* Accepter(quint8 dernier) {
        TSocketEssai* socket = Sockets.DernierServeur()->Accepter(AdresseEssai(dernier));
        Executer();
        return socket;
    }
    qint32 DernierIdent() { return Serveur->TcpServeur().ProchainIdent() - 1; }
    // A client accepted and given its inside ident by the data server.
    TExterieur Relier(quint8 dernier, qint32 interieur) {
        TExterieur exterieur;
        exterieur.Socket = Accepter(dernier);
        exterieur.Ident = DernierIdent();
        exterieur.Interieur = interieur;
        DuServeur(interieur, CM_ENVOYER_IDENT_CONNEXION, IdentConnexion(exterieur.Ident, interieur));
        Pair.Lire(*exterieur.Socket);
        Pair.Lire(*Donnees);
        return exterieur;
    }
    TypeClientIP Ligne(qint32 ident) {
        TypeClientIP client;
        Serveur->LireClientConnecte(ident, client);
        return client;
    }
    void ModifierLigne(qint32 ident, const std::function<void(TypeClientIP&)>& modifier) {
        quint32 numero = 0;
        TypeClientIP client;
        ASSERT_TRUE(Serveur->TcpServeur().LireClient(ident, numero, client));
        modifier(client);
        Serveur->TcpServeur().EcrireClient(numero, client, false);
    }
    void Loguer(const TExterieur& exterieur, const QString& login = QStringLiteral("LOGIN 5"),
                TypeGenreProcess genre = GP_Client) {
        ModifierLigne(exterieur.Ident, [&](TypeClientIP& client) {
            client.Statut = AutoriseModif;
            client.GenreClient = genre;
            client.Login = ChaineEnLoginCrypte(login);
        });
    }
    // The number an outside intermediary gives the children it announces.
    static constexpr qint32 kNumeroEnfant = 3;
    // A child connection announced through a logged-in outside
    // intermediary, and given its inside ident by the data server.
    TExterieur Enfant(const TExterieur& parent, qint32 interieur) {
        Loguer(parent, QStringLiteral("LOGIN 5"), GP_Razide);
        AnnoncerEnfant(parent, 99);
        TExterieur enfant{parent.Socket, DernierIdent(), interieur};
        DuServeur(interieur, CM_ENVOYER_IDENT_CONNEXION, IdentConnexion(enfant.Ident, interieur));
        Pair.Lire(*parent.Socket);
        Pair.Lire(*Donnees);
        return enfant;
    }
    // An outside intermediary announces a child from that address.
    void AnnoncerEnfant(const TExterieur& parent, quint8 dernier) {
        TypeCorpsDemanderIdentConnexion demande;
        demande.IdentClient = kNumeroEnfant;
        demande.AvecAdresse = true;
        demande.Adresse = TypeAdresseSocket::Depuis(AdresseEssai(dernier));
        Envoyer(*parent.Socket, parent.Ident, CM_DEMANDER_IDENT_CONNEXION, demande.Ecrire());
    }
    // The black-listing points of an address, or of the pair of that
    // address announced by an intermediary of that address.
    quint32 Points(quint8 dernier, quint8 intermediaire = 0) {
        TClassBlackListageClientServeur& b = Serveur->BlackListage();
        const quint32 cle = intermediaire ? qFromBigEndian(quint32(AdresseEssai(intermediaire).sin_addr.s_addr)) : 0;
        for (quint32 numero : b.TableIP().ListeNumeros()) {
            const TypeBlackListageCSIP& r = b.TableIP().Donnees(numero);
            if (r.IP_4 == dernier && r.IdentifiantMachine.isEmpty() && r.Intermediaire == cle) return r.PointBlackList;
        }
        return 0;
    }
};
