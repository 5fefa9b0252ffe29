#pragma once
// The fetch of a peer's user base as one stream.
//
// Request, after the order's: the partial flag (Boolean). Reply, after the
// order's result: the partial flag, then the base stream as one Int32-sized
// stream. Partial: the base without its users, groups and assignments (its
// parameters and server profiles); whole: every table.
//
// The requesting side loads the received base into its user-base service
// as soon as the reply is read into the waiting order, inside the
// synchronous send: a change order that arrives after the reply is applied
// to the loaded base, never wiped by a later load. ChargerBase then only
// reports how that load went (it raises what the load raised); it loads
// the stream itself only when no reply was read that way.

#include "Donnees/OrdresUtilisateurs/CommandeReseauBaseUtilisateurs.h"

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Flux.h"

#include <memory>

ORVO_CHAINE_RESSOURCE(OrdresBaseUtilisateurs, ServiceAbsent, u"Service de la base utilisateurs absent")

class TCommandeRecupererBaseUtilisateurs : public TCommandeReseauBaseUtilisateurs {
    ORVO_SERIALISABLE(TCommandeRecupererBaseUtilisateurs, TCommandeReseauBaseUtilisateurs)

public:
    // The virtual constructor, the serving side's: its reply loads nothing.
    explicit TCommandeRecupererBaseUtilisateurs(bool libererAZero);
    // The requesting side's, answered, for the party given.
    TCommandeRecupererBaseUtilisateurs(const Ref<IInterlocuteur>& interlocuteur, bool partielle);
    // The requesting side's, for the user-base party.
    static Possede<TCommandeRecupererBaseUtilisateurs> Nouvelle(bool partielle);

    bool GetPartielle() const { return FPartielle; }
    // The base stream, made when missing.
    TMemoryStream& FluxBase();
    // Whether the received base has been loaded.
    bool BaseChargee() const { return FChargee; }

    // Loads the received stream through the service's LireDepuisFlux,
    // unless it was loaded at the reply; raises what that load raised.
    // Without service nothing is loaded.
    void ChargerBase();
    // Empties the result, then ChargerBase.
    void Finaliser(Ref<IResultat>& resultat) override;

    void SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void SerialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // On the requesting side, a reply read whole with no error loads the base.
    void DeserialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) override;

protected:
    // The serving side: the service's base written into the stream (an error
    // result without service); a failed write raises.
    Ref<IResultat> Traiter() override;

private:
    // Loads the stream given, the received base, through the service.
    void Charger(TStream& flux);

    bool FPartielle = false;
    bool FChargerALaReponse = false;
    bool FChargee = false;
    std::unique_ptr<TMemoryStream> FFlux;
    std::unique_ptr<Exception> FEchecChargement;  // what the load at the reply raised
};

// Declares the fetch order with its factory.
void DeclarerOrdresBaseUtilisateurs();
