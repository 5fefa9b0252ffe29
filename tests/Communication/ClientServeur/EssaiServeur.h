#pragma once
// A server component standing alone over fake sockets, with the made-up user
// base registered, and a peer that writes the frames its clients send.

#include "Communication/ClientServeur/Serveur.h"
#include "Communication/ClientServeur/UtilisateurConnecte.h"
#include "Communication/Tcp/EssaiTcp.h"

#include "FixtureBaseUtilisateurs.h"
#include "ServiceBaseUtilisateursEssai.h"

// The connected-user service: the user of each execution is noted.
class TUtilisateurConnecteEssai : public TObjetInterfacable, public virtual IGestionUtilisateurConnecte {
    ORVO_CLASSE(TUtilisateurConnecteEssai, TObjetInterfacable)
public:
    TUtilisateurConnecteEssai() : TObjetInterfacable(true) {}
    TypeUtilisateurConnecte Lire() override { return Courant; }
    void Definir(const TypeUtilisateurConnecte& utilisateur) override {
        Courant = utilisateur;
        Definis.append(utilisateur.IdentUtilisateur);
    }
    TypeUtilisateurConnecte Courant;
    QList<quint32> Definis;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IGestionUtilisateurConnecte>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

struct EssaiComposantServeur : EssaiTransport {
    // Users 1 "SPR" (group Administration), 2 "INV" (Groupe 2, restricted
    // changes), 3 Groupe 3 (consultation), 4 Groupe 4 (administration), 5
    // Groupe 5 (changes), and so on; every one on profile 1; passwords "MDP i",
    // the guest's empty.
    static TOptionsFixtureUtilisateurs Options() {
        TOptionsFixtureUtilisateurs options;
        options.Utilisateurs = 10;
        options.Groupes = 5;
        options.Affectations = 10;
        return options;
    }

    TServiceEnregistre Base;
    Possede<THvServeur> Composant{Creer<THvServeur>(Services)};

    void SetUp() override {
        RemplirBaseUtilisateurs(Base.Service->Base(), Options());
        Composant->SetUdpAutorise(false);
        Composant->SetPortTcpServeur(QStringLiteral("49600"));
        TClassBlackListageClientServeur& b = Composant->BlackListage();
        b.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotAdresse, 1000);
        b.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotMachine, 1000);
        Composant->Activer();
        ASSERT_TRUE(Composant->TcpActif());
    }
    void TearDown() override {
        Composant.reset();
        Executer();
    }

    TSocketEssai* Accepter(quint8 dernier) {
        TSocketEssai* socket = Sockets.DernierServeur()->Accepter(AdresseEssai(dernier));
        Executer();
        return socket;
    }
    void Envoyer(TSocketEssai& socket, qint32 ident, quint32 ordreId, const QByteArray& corps = {}) {
        socket.Arriver(Pair.Trame(ident, ordreId, corps));
        Executer();
    }
    // The bodies of one order written to the socket since last read.
    QList<QByteArray> Recus(TSocketEssai& socket, quint32 ordreId) {
        QList<QByteArray> corps;
        for (const TypeMessageTraite& m : Pair.Lire(socket))
            if (m.OrdreId == ordreId) corps.append(m.Corps);
        return corps;
    }
    TypeClientIP Client(qint32 ident) {
        TypeClientIP client;
        Composant->LireClientConnecte(ident, client);
        return client;
    }
    void ModifierClient(qint32 ident, const std::function<void(TypeClientIP&)>& modifier) {
        quint32 numero = 0;
        TypeClientIP client;
        ASSERT_TRUE(Composant->TcpServeur().LireClient(ident, numero, client));
        modifier(client);
        Composant->TcpServeur().EcrireClient(numero, client, false);
    }
    void ModifierUtilisateur(quint32 ident, const std::function<void(TypeUtilisateur&)>& modifier) {
        TXiUtilisateur& table = Base.Service->Base().Utilisateurs();
        const quint32 numero = table.NumeroDepuisIdent(ident);
        TypeUtilisateur utilisateur = table.Donnees(numero);
        modifier(utilisateur);
        ASSERT_TRUE(table.Modifier(numero, utilisateur));
    }
};
