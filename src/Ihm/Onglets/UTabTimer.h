#pragma once
// The one hover timer of every tab of the program. Entering a tab makes the
// timer follow it; every 100 ms it checks where the pointer is: off the tab
// the tab is left, on it the tab's menu opens once the pointer has rested
// 1500 ms, or at the first tick when the last menu closed less than 1500 ms
// ago (running the pointer along the tabs opens their menus one after the
// other). While a menu is open, a pointer that leaves the tab for anything
// but a menu closes that menu.
//
// Created at the first entry on a tab and freed with the application. Tests
// give it manual timers (DefinirFabriqueMinuteurs).

#include <QObject>
#include <QPointer>

#include <memory>

class IFabriqueMinuteurs;
class IMinuteur;
class TGraphicTab;

class TUTabTimer : public QObject {
public:
    static constexpr qint64 kIntervalle = 100;
    static constexpr qint64 kDelaiMenu = 1500;

    // The shared timer, created at the first call.
    static TUTabTimer& Instance();
    // Nil when it was not created yet.
    static TUTabTimer* SiCree();
    // The timers (nil: the machine's) of the timer made from now on; the
    // current one is freed.
    static void DefinirFabriqueMinuteurs(IFabriqueMinuteurs* fabrique);

    // Follows the tab from now, the elapsed time back to 0.
    void Suivre(TGraphicTab* onglet);
    // Stops and forgets the tab.
    void Arreter();
    // A tab's menu closed: stops, forgets the tab and notes the time.
    void MenuFerme();

    TGraphicTab* Onglet() const;
    bool EstActif() const;

    ~TUTabTimer() override;

private:
    explicit TUTabTimer(IFabriqueMinuteurs& fabrique);
    void Tic();
    qint64 Maintenant() const;

    IFabriqueMinuteurs& FFabrique;
    std::unique_ptr<IMinuteur> FMinuteur;
    QPointer<TGraphicTab> FOnglet;
    qint64 FDerniereFermeture = 0;  // 0: no menu closed yet
    qint64 FEcoule = 0;
};
