#pragma once
// The annexed data of the remote calls made on a base: a client working in
// simulation marks its calls with the bytes "SIMULATION", and the serving
// side runs each call inside a transaction over the whole base, kept when
// the call succeeded and was no simulation, undone otherwise.

#include "Donnees/Base/TransactionBaseXi.h"
#include "Donnees/Proxies/DonneesAnnexes.h"
#include "Objets/Serialisation/ObjetSerialisable.h"

#include "Plateforme/Rtl/ChaineRessource.h"

class TBaseXi;

ORVO_CHAINE_RESSOURCE(GestionDonneesAnnexesBaseXi, DonneesAnnexesInconnues,
                      u"Le serveur a reçu des données dans un format inconnu")
ORVO_CHAINE_RESSOURCE(GestionDonneesAnnexesBaseXi, SansBase, u"Les données annexes ne sont liées à aucune base.")

// The transaction of one call: one level on every table of the base and on
// its singletons. Ends once; one still open when it goes is undone.
class TTransactionAppelBaseXi : public TObjetInterfacable {
    ORVO_CLASSE(TTransactionAppelBaseXi, TObjetInterfacable)

public:
    TTransactionAppelBaseXi(TBaseXi& base, bool simulation);

    bool EnSimulation() const { return FSimulation; }
    bool Ouverte() const { return FOuverte; }
    void Valider();
    void Annuler();

protected:
    void AvantDestruction() override;

private:
    TypeTransactionBaseXi FTransaction;
    bool FSimulation;
    bool FOuverte = true;
};

class TGestionDonneesAnnexesBaseXi : public TObjetSerialisable, public virtual IGestionDonneesAnnexes {
    ORVO_SERIALISABLE(TGestionDonneesAnnexesBaseXi, TObjetSerialisable)

public:
    static constexpr char kSimulation[] = "SIMULATION";

    // Freed at zero references whatever it is asked.
    explicit TGestionDonneesAnnexesBaseXi(bool libererAZero = true);
    // Borrowed: the base outlives its proxy list and this handler.
    explicit TGestionDonneesAnnexesBaseXi(TBaseXi& base);

    TBaseXi* Base() const { return FBase; }

    // "SIMULATION" while the base's transaction partner is in simulation,
    // else nothing.
    QByteArray DonneesAnnexes() override;
    // A transaction begun through the base's transaction partner, or, for a
    // base without one, a TTransactionAppelBaseXi: no bytes, a call to keep;
    // "SIMULATION", one to undo. Other bytes raise
    // GestionDonneesAnnexesBaseXi_RS_DonneesAnnexesInconnues before anything
    // begins.
    Ref<IInterface> CommencerAvecDonnees(const QByteArray& donnees) override;
    // Kept only when the call succeeded and is no simulation; a context that
    // is no transaction raises EInvalidCast.
    void TerminerAvecResultat(const Ref<IInterface>& contexte, bool succes) override;

    // Nothing of its own: the reading side takes its base from the reading
    // context under "BaseXi" (none without a context; a context without that
    // name raises EListError, an object that is no base EInvalidCast).
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    TBaseXi& BaseLiee() const;

    TBaseXi* FBase = nullptr;
};

void DeclarerGestionDonneesAnnexesBaseXi();
