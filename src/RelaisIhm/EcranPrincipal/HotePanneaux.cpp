/*
 * Hosts one panel at a time in the window's central place. Each kind of panel has a factory;
 * Choisir picks the kind and Creer builds it, so Choisir must come first. Liberer hides the panel
 * at once, ends any in-place input, hides the message boxes on screen and queues the panel with
 * the event-loop nesting level it was made at. A zero-delay timer on the owner then runs Purger.
 * Purger deletes only the queued panels whose loops have unwound, plus any entry whose panel is
 * already gone.
 */
#include "RelaisIhm/EcranPrincipal/HotePanneaux.h"

#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/BoitesMessage/FileMessages.h"
#include "Ihm/BoitesMessage/Message.h"
#include "Ihm/PanneauxSkin/SkinFrame.h"
#include "Ihm/Saisies/ControleDynamiqueSaisie.h"

#include <QLayout>
#include <QThread>
#include <QTimer>

#include <utility>

void THotePanneaux::SetFabrique(TypePanneauPrincipal panneau, TFabriquePanneau fabrique) {
    FFabriques[panneau] = std::move(fabrique);
}

// The choice is recorded even when the kind has no factory. In that case Creer would call an empty
// factory, so callers check the result first.
bool THotePanneaux::Choisir(TypePanneauPrincipal panneau) {
    FCourant = panneau;
    return bool(FFabriques[panneau]);
}

bool THotePanneaux::Creer(const TContextePanneau& contexte) {
    THvSkinFrame* cadre = nullptr;
    // A factory that yields no frame leaves FPanneau, and so the panel shown, as it was.
    SansException([&] { cadre = FFabriques[FCourant](FPlace, contexte); });
    if (!cadre) return false;
    // Example: a panel made at loop level 1 and let go from a box's loop at level 2 is kept by a
    // purge run at level 2. It is deleted by the first purge back at level 1.
    FNiveauPanneau = QThread::currentThread()->loopLevel();
    FPlace->layout()->addWidget(cadre);
    cadre->show();
    FPanneau = cadre;
    return true;
}

void THotePanneaux::Liberer() {
    // FPanneau is emptied before the panel is saved. A re-entrant Liberer or Actualiser during
    // AvantLiberation then finds no current panel.
    QPointer<QWidget> panneau = std::exchange(FPanneau, nullptr);
    if (!panneau) return;
    if (auto* affichage = dynamic_cast<IAffichageTemporaire*>(panneau.data()))
        SansException([affichage] { affichage->AvantLiberation(); });
    // An input or a box of the panel may wait in its loop: ended first, and
    // the panel goes once those loops have unwound.
    TerminerSaisieEnCours(true);
    for (const QPointer<THvCustomMessage>& boite : MessagesIhm::PileMessages())
        if (boite) boite->hide();
    panneau->hide();
    // The guarded pointer goes null if the panel is deleted elsewhere. Purger then only drops the
    // entry, since deleting a null pointer does nothing.
    FPanneauxRetires.push_back({panneau, FNiveauPanneau});
    // Qt skips the call if FProprietaire is destroyed first. Queued panels then go only with their
    // Qt parents.
    QTimer::singleShot(0, FProprietaire, [this] { Purger(); });
}

void THotePanneaux::Purger() {
    const int niveau = QThread::currentThread()->loopLevel();
    std::erase_if(FPanneauxRetires, [niveau](const TPanneauRetire& retire) {
        // Kept only while it still exists and a loop entered after its creation is running.
        if (retire.Panneau && niveau > retire.Niveau) return false;
        delete retire.Panneau.data();
        return true;
    });
}

// Only panels that implement IAffichageTemporaire are refreshed. Any other widget, or no panel, is
// left alone.
void THotePanneaux::Actualiser() {
    if (auto* affichage = dynamic_cast<IAffichageTemporaire*>(FPanneau.data()))
        SansException([affichage] { affichage->Actualiser(); });
}
