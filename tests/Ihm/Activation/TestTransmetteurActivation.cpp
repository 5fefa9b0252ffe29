// The enabled state carried down a tree of controls, nested transmitters
// carrying it further themselves.

#include "Ihm/BoutonsImage/BandeEssai.h"

#include "Ihm/Activation/TransmetteurActivation.h"

#include <QEvent>

#include <gtest/gtest.h>

#include <array>

namespace {

// A container with a transmitter, as the toolkit's containers have one.
class TConteneurTransmetteur : public QWidget, public TAvecTransmetteurActivation {
public:
    explicit TConteneurTransmetteur(QWidget* parent = nullptr) : QWidget(parent), TAvecTransmetteurActivation(this) {}
    // Counts the EnabledChange events seen, so the test can check that the nested container passed
    // the state on itself.
    int Transmissions = 0;

protected:
    // On each enabled change the new state goes down to the descendants before the base handler
    // runs.
    void changeEvent(QEvent* evenement) override {
        if (evenement->type() == QEvent::EnabledChange) {
            ++Transmissions;
            MAJActivationDesDescandants(isEnabled());
        }
        QWidget::changeEvent(evenement);
    }
};

// The control's own enabled flag, whatever its ancestors.
bool ActiveEnPropre(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

}  // namespace

// The handler throws on purpose. It must run only on re-enabling, once, with the container as
// sender, and its exception must be caught and recorded by TExceptionsRecues instead of leaving
// setEnabled.
TEST(TransmetteurActivation, ConteneurEtTransmetteurImbrique) {
    TConteneurTransmetteur conteneur;
    auto* simple = new QWidget(&conteneur);
    auto* sousConteneur = new QWidget(&conteneur);
    auto* petitEnfant = new QWidget(sousConteneur);
    auto* imbrique = new TConteneurTransmetteur(&conteneur);
    auto* enfantImbrique = new QWidget(imbrique);
    int activations = 0;
    conteneur.SetSurActivation([&](QWidget* emetteur) {
        EXPECT_EQ(emetteur, &conteneur);
        ++activations;
        throw std::runtime_error("surActivation");
    });
    const TExceptionsRecues recues;

    // Each descendant's own flag is checked, not isEnabled(), which would be false anyway through
    // the disabled parent.
    conteneur.setEnabled(false);
    for (QWidget* w : {simple, sousConteneur, petitEnfant, static_cast<QWidget*>(imbrique), enfantImbrique})
        EXPECT_FALSE(ActiveEnPropre(w));
    EXPECT_EQ(activations, 0);
    // The nested container passed the state on itself.
    EXPECT_GE(imbrique->Transmissions, 1);

    // isEnabled() true everywhere shows that no own disabled flag was left on any descendant.
    conteneur.setEnabled(true);
    for (QWidget* w : {simple, sousConteneur, petitEnfant, static_cast<QWidget*>(imbrique), enfantImbrique})
        EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(recues.Messages, QStringList({"surActivation"}));
}

// The excluded widget keeps its subtree untouched, and a child that is its own window
// (Qt::ToolTip) is skipped too. Only the ordinary child is disabled.
TEST(TransmetteurActivation, ExclusEtFenetres) {
    QWidget racine;
    auto* exclu = new QWidget(&racine);
    auto* enfantExclu = new QWidget(exclu);
    auto* autre = new QWidget(&racine);
    auto* fenetre = new QWidget(&racine, Qt::ToolTip);
    const std::array<QWidget* const, 1> exclus{exclu};
    THvTransmetteurActivation::TransmettreActivation(&racine, false, exclus);
    EXPECT_TRUE(ActiveEnPropre(exclu));
    EXPECT_TRUE(ActiveEnPropre(enfantExclu));
    EXPECT_FALSE(ActiveEnPropre(autre));
    EXPECT_TRUE(ActiveEnPropre(fenetre));
}
