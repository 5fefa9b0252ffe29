/*
 * Implements the shared hover timer as a singleton that is made on first use. It is held in a
 * function-local static together with the timer factory that builds it. Each tick reads the
 * followed tab and the pointer position, then does one of these: stops, closes an open menu,
 * reports that the pointer left, or opens the tab's menu. The factory's clock also stamps each
 * menu closing, so moving quickly to another tab opens its menu at once.
 */
#include "Ihm/Onglets/UTabTimer.h"

#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Onglets/GraphicTab.h"
#include "Objets/Outils/Minuteurs.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>

namespace {

// A null Fabrique means the system timers. The QPointer becomes null once the timer is deleted, so
// the next Instance call builds a new one.
struct TReglageMinuteurOnglets {
    IFabriqueMinuteurs* Fabrique = nullptr;
    QPointer<TUTabTimer> Instance;
};

TReglageMinuteurOnglets& ReglageMinuteurOnglets() {
    static TReglageMinuteurOnglets reglage;
    return reglage;
}

}  // namespace

TUTabTimer& TUTabTimer::Instance() {
    TReglageMinuteurOnglets& reglage = ReglageMinuteurOnglets();
    if (!reglage.Instance) {
        // The factory is read at creation, so a factory set later only affects a timer made after
        // it.
        auto* minuteur = new TUTabTimer(reglage.Fabrique ? *reglage.Fabrique : FabriqueMinuteursSysteme());
        // Freed with the application, at the end of the program.
        minuteur->setParent(QCoreApplication::instance());
        reglage.Instance = minuteur;
    }
    return *reglage.Instance;
}

TUTabTimer* TUTabTimer::SiCree() { return ReglageMinuteurOnglets().Instance; }

void TUTabTimer::DefinirFabriqueMinuteurs(IFabriqueMinuteurs* fabrique) {
    TReglageMinuteurOnglets& reglage = ReglageMinuteurOnglets();
    // Deleting the timer clears the QPointer, so the next Instance call builds a timer from the
    // new factory; when none exists, this deletes null, which does nothing.
    delete reglage.Instance.data();
    reglage.Fabrique = fabrique;
}

TUTabTimer::TUTabTimer(IFabriqueMinuteurs& fabrique) : FFabrique(fabrique) {
    // Each tick runs inside SansException.
    FMinuteur = FFabrique.CreerMinuteur([this] { SansException([this] { Tic(); }); });
}

TUTabTimer::~TUTabTimer() = default;

void TUTabTimer::Suivre(TGraphicTab* onglet) {
    FOnglet = onglet;
    FEcoule = 0;
    FMinuteur->Demarrer(kIntervalle);
}

void TUTabTimer::Arreter() {
    FMinuteur->Arreter();
    FOnglet = nullptr;
}

void TUTabTimer::MenuFerme() {
    Arreter();
    FDerniereFermeture = Maintenant();
}

TGraphicTab* TUTabTimer::Onglet() const { return FOnglet; }

bool TUTabTimer::EstActif() const { return FMinuteur->EstActif(); }

qint64 TUTabTimer::Maintenant() const { return FFabrique.Horloge().Monotone(); }

void TUTabTimer::Tic() {
    TGraphicTab* onglet = FOnglet;
    // The followed tab was destroyed, so the timer stops entirely.
    if (!onglet) {
        Arreter();
        return;
    }
    // Here only the timer stops: unlike Arreter, the tab stays followed.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
        FMinuteur->Arreter();
        return;
    }
    // While the tab is pressed, the tick does nothing and the elapsed time does not grow.
    if (onglet->Presse()) return;
    const QPoint souris = QCursor::pos();
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        // The menu stays open while the pointer is on the tab or over any menu window, which
        // includes submenus.
        if (onglet->SousLaSouris(souris)) return;
        const QWidget* sous = QApplication::widgetAt(souris);
        // The menu is closed itself: a key sent to close it would go to
        // whichever window has the focus.
        if (!sous || !qobject_cast<const QMenu*>(sous->window())) {
            // A false result means the open popup is not this tab's, so that popup is closed
            // directly.
            if (!onglet->FermerMenu()) menu->close();
        }
        return;
    }
    if (!onglet->DansRegion(onglet->mapFromGlobal(souris))) {
        onglet->SourisPartie();
        return;
    }
    // Example: a menu closed at 10000 and the clock now reads 10800; 800 < 1500, so the menu opens
    // at this first tick.
    if (FDerniereFermeture != 0 && Maintenant() - FDerniereFermeture < kDelaiMenu) {
        onglet->OuvrirMenu();
        return;
    }
    // Counted in steps of 100, so the menu opens at the 15th tick spent on the tab.
    FEcoule += kIntervalle;
    if (FEcoule >= kDelaiMenu) onglet->OuvrirMenu();
}
