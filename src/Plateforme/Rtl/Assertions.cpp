/*
 * Assertion failures go to a replaceable process-wide hook held atomically; while none is set, the
 * default throws EAssertionFailed naming the file and line.
 */
#include "Plateforme/Rtl/Assertions.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <atomic>

namespace {
std::atomic<TCrochetAssertion> gCrochet{nullptr};
}  // namespace

void EchecAssertionParDefaut(const QString& message, const QString& fichier, int ligne) {
    throw EAssertionFailed(message + QStringLiteral(" (") + fichier + QStringLiteral(", ligne ") +
                           QString::number(ligne) + u')');
}

TCrochetAssertion CrochetAssertion() {
    const TCrochetAssertion crochet = gCrochet.load();
    return crochet ? crochet : &EchecAssertionParDefaut;
}

// Reports the default when none was set, so passing the result back restores the previous
// behaviour.
TCrochetAssertion DefinirCrochetAssertion(TCrochetAssertion crochet) {
    const TCrochetAssertion ancien = gCrochet.exchange(crochet);
    return ancien ? ancien : &EchecAssertionParDefaut;
}

void Assert(bool condition, const QString& message, const char* fichier, int ligne) {
    if (condition) return;
    CrochetAssertion()(message, QString::fromUtf8(fichier), ligne);
}
