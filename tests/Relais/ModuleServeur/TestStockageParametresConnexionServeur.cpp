// The listening parameters read from and written to the settings file: the
// strict Booleans, the nodes left out, the clients to contact.

#include "EssaiModuleServeur.h"

#include <QDomDocument>

namespace {

using StockageConnexion = EssaiModuleServeur;

// A snapshot of the four listening settings compared in each case.
struct TValeurs {
    bool DeconnexionMorts;
    bool Udp;
    QString PortUdp;
    QString PortTcp;
};

TValeurs Valeurs(IServeur& serveur) {
    return {serveur.GetDeconnexionClientsMorts(), serveur.GetUdpAutorise(), serveur.GetPortUdpLocal(),
            serveur.GetPortTcpLocal()};
}

TEST_F(StockageConnexion, LireLesValeursSelonLeurTexte) {
    struct Cas {
        const char* Nom;
        QString Contenu;
        TValeurs Depart;
        TValeurs Attendu;
    };
    // `depart` and `inverse` differ only in the two Booleans, so each case shows whether a Boolean
    // was overwritten or left alone.
    const TValeurs depart{false, true, QStringLiteral("55100"), QStringLiteral("49400")};
    const TValeurs inverse{true, false, QStringLiteral("55100"), QStringLiteral("49400")};
    // An empty or missing node leaves the value as it was. Only the exact text "true" sets the
    // cut, so "True" clears it while UDP stays off. Only the exact "false" forbids UDP, so "FALSE"
    // allows it while the cut stays on. Empty ports leave both ports as they were.
    const Cas cas[] = {
        {"sans élément", QString(), depart, depart},
        {"élément vide", QStringLiteral("<ParametresConnexionServeur/>"), inverse, inverse},
        {"valeurs écrites",
         QStringLiteral("<ParametresConnexionServeur><DeconnexionClientsTcpMorts>true</DeconnexionClientsTcpMorts>"
                        "<ActivationUDP>false</ActivationUDP><PortUDP>1111</PortUDP><PortTCP>2222</PortTCP>"
                        "</ParametresConnexionServeur>"),
         depart,
         {true, false, QStringLiteral("1111"), QStringLiteral("2222")}},
        // Only "true" switches the cut on: "True" switches it off.
        {"True", QStringLiteral("<ParametresConnexionServeur><DeconnexionClientsTcpMorts>True"
                                "</DeconnexionClientsTcpMorts></ParametresConnexionServeur>"),
         inverse, {false, false, QStringLiteral("55100"), QStringLiteral("49400")}},
        // Only "false" switches UDP off: "FALSE" switches it on.
        {"FALSE", QStringLiteral("<ParametresConnexionServeur><ActivationUDP>FALSE</ActivationUDP>"
                                 "</ParametresConnexionServeur>"),
         inverse, {true, true, QStringLiteral("55100"), QStringLiteral("49400")}},
        {"ports vides", QStringLiteral("<ParametresConnexionServeur><PortUDP></PortUDP><PortTCP/>"
                                       "</ParametresConnexionServeur>"),
         depart, depart},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A fresh server per case, so no setting carries over from the previous case.
        Possede<THvServeurRazide> serveur{Creer<THvServeurRazide>(Services)};
        serveur->SetDeconnexionClientsMorts(c.Depart.DeconnexionMorts);
        serveur->SetUdpAutorise(c.Depart.Udp);
        serveur->SetPortUdpLocal(c.Depart.PortUdp);
        serveur->SetPortTcpLocal(c.Depart.PortTcp);
        // An empty `Contenu` writes a bare root, the "sans élément" case.
        Ecrire(c.Contenu);
        Stockage->Charger(serveur.get());
        const TValeurs lu = Valeurs(*serveur);
        EXPECT_EQ(lu.DeconnexionMorts, c.Attendu.DeconnexionMorts);
        EXPECT_EQ(lu.Udp, c.Attendu.Udp);
        EXPECT_EQ(lu.PortUdp, c.Attendu.PortUdp);
        EXPECT_EQ(lu.PortTcp, c.Attendu.PortTcp);
    }
}

// Each client to contact is rendered as "address|port|name" in the order of ListeNumeros. The
// address is read from NomMachine.
QStringList Clients(IServeur& serveur) {
    QStringList clients;
    TXiClientAContacter& table = serveur.GetClientsAContacter();
    for (const quint32 numero : table.ListeNumeros()) {
        const TypeClientAContacter& c = table.Donnees(numero);
        clients << c.Adresse + u'|' + c.Port + u'|' + c.Nom;
    }
    return clients;
}

// An entry without Nom or without NomMachine is dropped. An empty Nom element is kept, with an
// empty name.
TEST_F(StockageConnexion, UnClientIncompletEstIgnore) {
    Ecrire(QStringLiteral(
        "<ParametresConnexionServeur><ClientsAContacter>"
        "<ClientAContacter><NomMachine>poste1</NomMachine><Port>49400</Port><Nom>Un</Nom></ClientAContacter>"
        "<ClientAContacter><NomMachine>poste2</NomMachine><Port>49401</Port></ClientAContacter>"
        "<ClientAContacter><Port>49402</Port><Nom>Trois</Nom></ClientAContacter>"
        "<ClientAContacter><NomMachine>poste4</NomMachine><Port>49403</Port><Nom/></ClientAContacter>"
        "</ClientsAContacter></ParametresConnexionServeur>"));
    Stockage->Charger(&Serveur());
    EXPECT_EQ(Clients(Serveur()), (QStringList{QStringLiteral("poste1|49400|Un"), QStringLiteral("poste4|49403|")}));
}

TEST_F(StockageConnexion, EcrireRemplaceLElementEntier) {
    Ecrire(QStringLiteral("<Autre>garde</Autre><ParametresConnexionServeur><ClientsAContacter><ClientAContacter>"
                          "<NomMachine>ancien</NomMachine><Port>1</Port><Nom>A</Nom></ClientAContacter>"
                          "</ClientsAContacter></ParametresConnexionServeur>"));
    // The saved values all differ from what the file held, so the rewrite can be seen.
    Serveur().SetDeconnexionClientsMorts(true);
    Serveur().SetUdpAutorise(false);
    Serveur().SetPortUdpLocal(QStringLiteral("1111"));
    Serveur().SetPortTcpLocal(QStringLiteral("2222"));
    Stockage->Sauver(&Serveur());

    QDomDocument document;
    ASSERT_TRUE(document.setContent(Lire()));
    const QDomElement racine = document.documentElement();
    EXPECT_EQ(racine.firstChildElement(QStringLiteral("Autre")).text(), QStringLiteral("garde"));
    const QDomElement element = racine.firstChildElement(QStringLiteral("ParametresConnexionServeur"));
    QStringList enfants;
    for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        enfants << e.tagName() + u'=' + e.text();
    // In this order, and without clients to contact: the old ones are gone.
    EXPECT_EQ(enfants, (QStringList{QStringLiteral("DeconnexionClientsTcpMorts=true"),
                                    QStringLiteral("ActivationUDP=false"), QStringLiteral("PortUDP=1111"),
                                    QStringLiteral("PortTCP=2222")}));
    // Saving leaves exactly one ParametresConnexionServeur element, and the other element under
    // the root is untouched.
    EXPECT_TRUE(element.nextSiblingElement(QStringLiteral("ParametresConnexionServeur")).isNull());
}

TEST_F(StockageConnexion, AllerEtRetourAvecClientsAContacter) {
    Serveur().SetPortTcpLocal(QStringLiteral("3333"));
    Serveur().AjouterClientAContacter(QStringLiteral("poste1"), QStringLiteral("49400"), QStringLiteral("Un"));
    // A client with an empty name must survive the round trip.
    Serveur().AjouterClientAContacter(QStringLiteral("poste2"), QStringLiteral("49401"), QString());
    Stockage->Sauver(&Serveur());
    // A new process reads the file.
    Parametres->Charger();
    Possede<THvServeurRazide> relu{Creer<THvServeurRazide>(Services)};
    Stockage->Charger(relu.get());
    EXPECT_EQ(relu->GetPortTcpLocal(), QStringLiteral("3333"));
    EXPECT_EQ(Clients(*relu), (QStringList{QStringLiteral("poste1|49400|Un"), QStringLiteral("poste2|49401|")}));
}

}  // namespace
