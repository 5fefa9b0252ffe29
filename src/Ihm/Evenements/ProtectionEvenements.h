#pragma once
// No exception crosses Qt's event dispatch. Owner events called from paint,
// mouse, key and timer handlers may raise: each handler that calls owner
// code runs it through SansException, which hands what it raised to the
// toolkit's exception handler (the application's error display once the
// application sets it). TApplicationIhm::notify is the last safety net for
// anything a handler let through.

#include <QApplication>

#include <exception>
#include <functional>
#include <utility>

using TGestionnaireExceptionIhm = std::function<void(std::exception_ptr)>;

// Sets the handler and returns the previous one (tests put theirs back).
// Without a handler, the message goes to the journal of Qt warnings.
TGestionnaireExceptionIhm DefinirGestionnaireExceptionIhm(TGestionnaireExceptionIhm gestionnaire);

// Hands an exception to the handler; never raises itself.
void TransmettreExceptionIhm(std::exception_ptr exception) noexcept;

template <class F>
void SansException(F&& action) noexcept {
    try {
        std::forward<F>(action)();
    } catch (...) {
        TransmettreExceptionIhm(std::current_exception());
    }
}

// The window mode's application object: its notify catches what an event
// handler raised and hands it over, so the loop goes on.
class TApplicationIhm : public QApplication {
public:
    TApplicationIhm(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* destinataire, QEvent* evenement) override;
};
