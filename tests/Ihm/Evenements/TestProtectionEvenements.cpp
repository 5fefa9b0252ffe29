// What an event handler raises reaches the toolkit's handler, never Qt.

#include "Ihm/Evenements/ProtectionEvenements.h"

#include "HarnaisIhm/ExceptionsRecues.h"

#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class TWidgetQuiLeve : public QWidget {
protected:
    bool event(QEvent* evenement) override {
        if (evenement->type() == QEvent::User) throw std::runtime_error("gestionnaire");
        return QWidget::event(evenement);
    }
};

}  // namespace

TEST(ProtectionEvenements, SansExceptionTransmetAuGestionnaire) {
    TExceptionsRecues gestionnaire;
    SansException([] { throw std::runtime_error("peinture"); });
    SansException([] {});
    EXPECT_EQ(gestionnaire.Messages, QStringList{QStringLiteral("peinture")});
}

TEST(ProtectionEvenements, UnGestionnaireQuiLeveNeTraversePas) {
    const TGestionnaireExceptionIhm precedent =
        DefinirGestionnaireExceptionIhm([](std::exception_ptr) { throw std::runtime_error("encore"); });
    SansException([] { throw std::runtime_error("peinture"); });
    DefinirGestionnaireExceptionIhm(precedent);
}

// The application object's notify (the harness's application is the window
// mode's) is the last net for a handler that let an exception through.
TEST(ProtectionEvenements, FiletDeNotify) {
    TExceptionsRecues gestionnaire;
    TWidgetQuiLeve widget;
    QEvent evenement(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&widget, &evenement));
    EXPECT_EQ(gestionnaire.Messages, QStringList{QStringLiteral("gestionnaire")});
}
