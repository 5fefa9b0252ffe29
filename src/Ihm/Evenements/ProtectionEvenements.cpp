/*
 * Funnels exceptions from Qt event handling to one replaceable handler, kept in a function-local
 * static, or to a Qt warning when no handler is set.
 */
#include "ProtectionEvenements.h"

#include "Cadre/Application/Signalement.h"

#include <QtGlobal>

namespace {

TGestionnaireExceptionIhm& GestionnaireCourant() {
    static TGestionnaireExceptionIhm gestionnaire;
    return gestionnaire;
}

}  // namespace

TGestionnaireExceptionIhm DefinirGestionnaireExceptionIhm(TGestionnaireExceptionIhm gestionnaire) {
    // std::exchange installs the new handler and returns the old one in a single step, so a caller
    // can put it back later.
    return std::exchange(GestionnaireCourant(), std::move(gestionnaire));
}

void TransmettreExceptionIhm(std::exception_ptr exception) noexcept {
    try {
        if (GestionnaireCourant()) {
            GestionnaireCourant()(exception);
            return;
        }
        qWarning("%s", qUtf8Printable(MessageDException(exception)));
    } catch (...) {
        // The handler itself failed: nothing more can be shown safely.
    }
}

bool TApplicationIhm::notify(QObject* destinataire, QEvent* evenement) {
    try {
        return QApplication::notify(destinataire, evenement);
    } catch (...) {
        TransmettreExceptionIhm(std::current_exception());
        return false;
    }
}
