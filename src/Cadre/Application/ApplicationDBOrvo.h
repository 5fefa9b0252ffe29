#pragma once
// The application that hears the cooperative services: the verification's
// errors and the switching on or off of a service.

#include "Cadre/Application/ApplicationOrvo.h"

struct IErreur;
struct IServiceOrvo;

class TApplicationDBOrvo : public TApplicationOrvo {
    ORVO_CLASSE(TApplicationDBOrvo, TApplicationOrvo)

public:
    TApplicationDBOrvo();
    ~TApplicationDBOrvo() override;

    virtual void SurErreurVerification(IErreur* /*erreur*/) {}
    virtual void SurActivationService(IServiceOrvo* /*service*/) {}

private:
    // Calls through these, so that the overrides run.
    void AppelerSurErreurVerification(IErreur* erreur) { SurErreurVerification(erreur); }
    void AppelerSurActivationService(IServiceOrvo* service) { SurActivationService(service); }
};
