/*
 * Gives the machine's clock as a single instance, built on first use: local time from Qt, and
 * monotonic milliseconds from steady_clock.
 */
#include "Objets/Outils/Horloge.h"

#include <chrono>

namespace {

class THorlogeSysteme : public IHorloge {
public:
    QDateTime Maintenant() const override { return QDateTime::currentDateTime(); }
    qint64 Monotone() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace

const IHorloge& HorlogeSysteme() {
    static const THorlogeSysteme horloge;
    return horloge;
}
