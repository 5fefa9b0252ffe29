#pragma once
// A container's enabled state carried to its descendants. A control that
// owns a transmitter passes its new state down when it is enabled or
// disabled; a descendant that has its own transmitter carries the state
// further itself, so the walk stops there. Found on a widget by
// dynamic_cast, as the toolkit's other control interfaces.

#include <QWidget>

#include <functional>
#include <span>

struct ITransmetteurActivable {
    using TEvenement = std::function<void(QWidget* emetteur)>;

    virtual TEvenement GetSurActivation() const = 0;
    virtual void SetSurActivation(const TEvenement& evenement) = 0;
    virtual void MAJActivationDesDescandants(bool activation) = 0;

protected:
    ~ITransmetteurActivable() = default;  // the control owns what implements it
};

class THvTransmetteurActivation {
public:
    // The control owns the transmitter and outlives it.
    explicit THvTransmetteurActivation(QWidget* parent) : FParent(parent) {}

    ITransmetteurActivable::TEvenement GetSurActivation() const { return FSurActivation; }
    void SetSurActivation(const ITransmetteurActivable::TEvenement& evenement) { FSurActivation = evenement; }
    // Passes the state to the control's descendants; when enabling, fires
    // SurActivation with the control (what it raises goes to the toolkit's
    // handler: this runs from the enabled-change event).
    void MAJActivationDesDescandants(bool activation);

    // Each child widget of the control that is not excluded takes the
    // state; a child that is neither excluded nor a transmitter has its own
    // children treated alike. Windows owned by the control (hints) are not
    // its children in this sense.
    static void TransmettreActivation(QWidget* controle, bool activation,
                                      std::span<QWidget* const> exclus = {});

private:
    QWidget* FParent;
    ITransmetteurActivable::TEvenement FSurActivation;
};

// The interface handed to the transmitter; a control inherits it after
// QWidget, passes itself, and calls MAJActivationDesDescandants from its
// enabled-change event.
class TAvecTransmetteurActivation : public ITransmetteurActivable {
public:
    explicit TAvecTransmetteurActivation(QWidget* controle) : FTransmetteur(controle) {}

    THvTransmetteurActivation& Transmetteur() { return FTransmetteur; }

    TEvenement GetSurActivation() const override { return FTransmetteur.GetSurActivation(); }
    void SetSurActivation(const TEvenement& evenement) override { FTransmetteur.SetSurActivation(evenement); }
    void MAJActivationDesDescandants(bool activation) override {
        FTransmetteur.MAJActivationDesDescandants(activation);
    }

protected:
    ~TAvecTransmetteurActivation() = default;

private:
    THvTransmetteurActivation FTransmetteur;
};
