#pragma once
// The window mode's idle pass, run by the application: first the panels the
// main window let go are freed (those no event loop runs over any more),
// then the start-up machine takes its one step. The windows step nothing:
// the machine shows and hides them through the windows' interface.

#include <functional>

class THotePanneaux;

class TPiloteDemarrageFenetres {
public:
    // One step of the start-up machine; `fait` false asks for the next pass at once.
    using TEtape = std::function<void(bool& fait)>;
    // The main window's panels, nil while there is no main window.
    using TPanneaux = std::function<THotePanneaux*()>;

    TPiloteDemarrageFenetres(TEtape etape, TPanneaux panneaux)
        : FEtape(std::move(etape)), FPanneaux(std::move(panneaux)) {}

    void Etape(bool& fait);

private:
    TEtape FEtape;
    TPanneaux FPanneaux;
};
