/*
 * Reads and writes the server's listening parameters as one XML element under the settings root.
 * Charger applies each stored value to the IServeur it is given and adds the stored clients to
 * contact. Sauver rebuilds the element from the server's current values, swaps it in for the old
 * one and asks the settings store to save. Both do nothing when given no server or no settings
 * store.
 */
#include "Relais/ModuleServeur/StockageParametresConnexionServeur.h"

#include "Cadre/ParametresXML/XMLUtils.h"
#include "Communication/ClientServeur/Serveur.h"

#include <algorithm>
#include <optional>

// Named apart: the library is compiled as a unity build.
namespace XmlCS {

const QString kElement = QStringLiteral("ParametresConnexionServeur");
const QString kDeconnexion = QStringLiteral("DeconnexionClientsTcpMorts");
const QString kActivationUdp = QStringLiteral("ActivationUDP");
const QString kPortUdp = QStringLiteral("PortUDP");
const QString kPortTcp = QStringLiteral("PortTCP");
const QString kClients = QStringLiteral("ClientsAContacter");
const QString kClient = QStringLiteral("ClientAContacter");
const QString kNomMachine = QStringLiteral("NomMachine");
const QString kPort = QStringLiteral("Port");
const QString kNom = QStringLiteral("Nom");

// The element's text; nothing when the node has no text.
std::optional<QString> Texte(const QDomNode& parent, const QString& element) {
    // Because text() is selected, an element with no text, such as an empty one, counts as missing
    // just like an absent element, and the server keeps its value.
    const QDomNode noeud = SelectionnerNoeud(parent, element + QStringLiteral("/text()"));
    if (noeud.isNull()) return std::nullopt;
    return noeud.nodeValue();
}

void LireClients(const QDomElement& element, IServeur& serveur) {
    // Every ClientsAContacter element is read, not only the first, along with each
    // ClientAContacter under it.
    for (QDomElement clients = element.firstChildElement(kClients); !clients.isNull();
         clients = clients.nextSiblingElement(kClients))
        for (QDomElement client = clients.firstChildElement(kClient); !client.isNull();
             client = client.nextSiblingElement(kClient)) {
            const QDomElement machine = client.firstChildElement(kNomMachine);
            const QDomElement port = client.firstChildElement(kPort);
            const QDomElement nom = client.firstChildElement(kNom);
            // A client is skipped only when one of its three child elements is absent; nothing
            // here removes clients the server already holds.
            if (machine.isNull() || port.isNull() || nom.isNull()) continue;
            serveur.AjouterClientAContacter(machine.text(), port.text(), nom.text());
        }
}

void EcrireClients(QDomElement& element, IServeur& serveur) {
    TXiClientAContacter& table = serveur.GetClientsAContacter();
    QList<quint32> numeros = table.ListeNumeros();
    // With no clients, no ClientsAContacter element is written, and Charger reads that back as
    // nothing to add.
    if (numeros.isEmpty()) return;
    // Sorted so the file lists clients by number: numbers 7, 2 and 5 are written as 2, 5, 7.
    std::sort(numeros.begin(), numeros.end());
    QDomElement clients = AjouterElement(element, kClients, {});
    for (const quint32 numero : numeros) {
        const TypeClientAContacter& entree = table.Donnees(numero);
        QDomElement client = AjouterElement(clients, kClient, {});
        AjouterElement(client, kNomMachine, entree.Adresse);
        AjouterElement(client, kPort, entree.Port);
        AjouterElement(client, kNom, entree.Nom);
    }
}

}  // namespace XmlCS

TStockageParametresConnexionServeur::TStockageParametresConnexionServeur(
    Ref<IPersistanceParametresApplicatif> parametres)
    : TObjetInterfacable(true), FParametres(std::move(parametres)) {}

void TStockageParametresConnexionServeur::Charger(IServeur* serveur) {
    using namespace XmlCS;
    if (!serveur || !FParametres) return;
    const QDomElement element = FParametres->GetRacine().firstChildElement(kElement);
    if (element.isNull()) return;
    if (const auto valeur = Texte(element, kDeconnexion)) serveur->SetDeconnexionClientsMorts(*valeur == u"true");
    if (const auto valeur = Texte(element, kActivationUdp)) serveur->SetUdpAutorise(*valeur != u"false");
    // A port element that is present but empty is passed over, so the server keeps its port.
    if (const auto valeur = Texte(element, kPortUdp); valeur && !valeur->isEmpty()) serveur->SetPortUdpLocal(*valeur);
    if (const auto valeur = Texte(element, kPortTcp); valeur && !valeur->isEmpty()) serveur->SetPortTcpLocal(*valeur);
    LireClients(element, *serveur);
}

void TStockageParametresConnexionServeur::Sauver(IServeur* serveur) {
    using namespace XmlCS;
    if (!serveur || !FParametres) return;
    QDomElement racine = FParametres->GetRacine();
    if (racine.isNull()) return;
    // Built apart and swapped in whole, so any child of the old element that is not written here
    // is dropped.
    QDomElement element = racine.ownerDocument().createElement(kElement);
    AjouterElementBooleen(element, kDeconnexion, serveur->GetDeconnexionClientsMorts());
    AjouterElementBooleen(element, kActivationUdp, serveur->GetUdpAutorise());
    AjouterElement(element, kPortUdp, serveur->GetPortUdpLocal());
    AjouterElement(element, kPortTcp, serveur->GetPortTcpLocal());
    EcrireClients(element, *serveur);
    // When the settings root has no such element yet, the new one is appended; otherwise it takes
    // the old one's place.
    const QDomElement ancien = racine.firstChildElement(kElement);
    if (ancien.isNull())
        racine.appendChild(element);
    else
        racine.replaceChild(element, ancien);
    FParametres->Sauver();
}
