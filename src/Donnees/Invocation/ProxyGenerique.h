#pragma once
// The generic proxy of a remotely invocable service: the descriptions of the
// service's methods travel with it, so that a peer can call a service it
// was not built with, and the serving side executes a described method on
// its local service.
//
// Calling side: a call on the generated interface (TConcentrateurInterface,
// InterfaceInvocable.h) becomes a method number and a call frame, which
// Appeler serialises, sends through the invoker and fills back from the
// reply. A proxy read from a peer is bound to the local declaration of its
// service when there is one, method by method under the same number
// (LiaisonMethode.h): one whose description cannot be bound is refused
// alone, never called, and the journal says so once, as it says which were
// bound under other names. A parameter may come with the local serialiser's
// class or with one that stands for plain values of the same type and size
// (TSerialisateurParametre::PorteValeurSimple): the call is written and
// read through the peer's serialisers, so that article numbers travel as
// the peer takes them (as idents, converted on each side, when it says so).
// Without a local declaration a call by description binds each parameter to
// the type the frame gives, which must have the description's shape.
//
// Serving side: Invoquer reads the parameters by the descriptions, checks
// that nothing is left over, calls the local service through the
// declaration's executor and writes the returned parameters, last first.
//
// Content, after the base proxy's GUID: the service's name (string), the
// method count (Int32), then each method's description. Methods 0 to 2 are
// IInterface's own.

#include "Donnees/Invocation/DeclarationInterface.h"
#include "Donnees/Invocation/InfoMethode.h"
#include "Donnees/Proxies/ProxyServiceInvocable.h"

#include <vector>

ORVO_CHAINE_RESSOURCE(ProxyGenerique, IndiceMethodeInvalide_D, u"L'indice de méthode %d est invalide")
ORVO_CHAINE_RESSOURCE(ProxyGenerique, ServiceAbsent_S, u"Le service %s n'est pas offert ici.")
ORVO_CHAINE_RESSOURCE(ProxyGenerique, DonneesEnTrop_D, u"%d octets en trop après les paramètres de l'appel.")
// The binding of a peer's operations is journalled with the base they serve.
ORVO_CHAINE_RESSOURCE(ProxyGenerique, CategorieJournal, u"Base")
ORVO_CHAINE_RESSOURCE(ProxyGenerique, OperationRefusee_SDS,
                      u"Service distant %s : opération %d (%s) refusée, elle ne sera pas appelée")
ORVO_CHAINE_RESSOURCE(ProxyGenerique, OperationAbsente, u"le serveur ne la décrit pas")
ORVO_CHAINE_RESSOURCE(ProxyGenerique, NomsDifferents_SDS,
                      u"Service distant %s : opération %d (%s) liée sous d'autres noms")

// The object behind a generated interface: it answers calls of the
// interface by method number and call frame. Numbers 0 to 2 are IInterface's,
// which C++ calls directly: the dispatcher refuses every number here.
class TConcentrateurDInterface : public TObjetInterfacable {
    ORVO_CLASSE(TConcentrateurDInterface, TObjetInterfacable)

public:
    // Aggregated in its container from the start, which carries its count
    // and answers its queries.
    TConcentrateurDInterface(const TGUID& iid, IInterface* conteneur);

    const TGUID& IID() const { return FIID; }
    virtual void Distribuer(qint32 numero, TCadreAppel& cadre);
    // A counted pointer to the generated interface, in obj.
    virtual bool DonnerInterface(void** obj) = 0;

private:
    TGUID FIID;
};

// Passes every number above 2 to its proxy, in which it is aggregated.
class TConcentrateurServiceInvocable : public TConcentrateurDInterface {
    ORVO_CLASSE(TConcentrateurServiceInvocable, TConcentrateurDInterface)

public:
    explicit TConcentrateurServiceInvocable(TProxyGeneriqueServiceInvocable& proxy);

    TProxyGeneriqueServiceInvocable& Proxy() const { return FProxy; }
    void Distribuer(qint32 numero, TCadreAppel& cadre) override;

private:
    TProxyGeneriqueServiceInvocable& FProxy;
};

class TProxyGeneriqueServiceInvocable : public TProxyServiceInvocable {
    ORVO_SERIALISABLE(TProxyGeneriqueServiceInvocable, TProxyServiceInvocable)

public:
    explicit TProxyGeneriqueServiceInvocable(bool libererAZero = true);
    ~TProxyGeneriqueServiceInvocable() override;

    const QString& NomService() const { return FNomService; }
    qint32 GetNombreMethodes() const { return qint32(FMethodes.size()); }
    // Frees the descriptions beyond n, creates empty ones up to n.
    void SetNombreMethodes(qint32 nombre);
    // Raises ProxyGenerique_RS_IndiceMethodeInvalide_D out of range.
    TInfoMethodeServiceInvocable& GetMethode(qint32 numero) const;
    // The method, when it may be called: above 2, in range and not refused;
    // raises ProxyGenerique_RS_IndiceMethodeInvalide_D otherwise.
    TInfoMethodeServiceInvocable& MethodeAppelable(qint32 numero) const;
    // The local declaration the proxy is bound to; nullptr when none.
    const TDeclarationInterface* Declaration() const { return FDeclaration; }

    // Binds the descriptions to the local declaration of the service, when
    // there is one, and builds the generated interface.
    void ConstruireInterface();

    // The calling side's dispatcher.
    void Appeler(qint32 numero, TCadreAppel& cadre);
    // The serving side.
    QByteArray Invoquer(qint32 numeroMethode, IContexteSerialisation* contexte,
                        const QByteArray& arguments) override;
    using TProxyServiceInvocable::Invoquer;

    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // The base's blocks, then "NomService" and "Methodes", one block
    // "Methode" per method from number 3.
    void TracerInvocation(IFormatter* formatter) override;

protected:
    // Its own interfaces first, then, for the service's GUID, the generated one.
    bool ChercherInterface(const TGUID& iid, void** obj) override;

    // The descriptions of a declared interface, as its type information
    // gives them; its generated interface.
    void RemplirDepuisDeclaration(const TDeclarationInterface& declaration);

private:
    std::vector<Possede<TInfoMethodeServiceInvocable>> FMethodes;
    std::vector<bool> FRefusees;  // by number: does not match the local declaration
    QString FNomService;
    const TDeclarationInterface* FDeclaration = nullptr;
    Possede<TConcentrateurServiceInvocable> FConcentrateur;
};

void DeclarerProxyGenerique();
