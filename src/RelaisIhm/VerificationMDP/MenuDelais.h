#pragma once
// The lock's delay menu: one item per delay the lock offers (3 to 60
// minutes, shortest first), the current delay marked with the picture
// "CocheVerte". Choosing an item sets the lock's delay and moves the mark,
// unless the caller gives its own handler.

#include <QPointer>

#include <functional>

class QWidget;
class THvbsSkinData;
class THvPopupMenu;
struct IVerrouillageAdministrationAuthentification;

// Told the chosen delay in seconds; none: the lock's own handler.
using TGestionnaireMenuDelais = std::function<void(quint32 secondes)>;

// Empties the menu and fills it from the lock (the lock is borrowed and
// outlives the menu); without surveillance the menu stays empty.
void RemplirMenuDelais(IVerrouillageAdministrationAuthentification& verrou, THvPopupMenu& menu,
                       TGestionnaireMenuDelais gestionnaire = {});

// Frees the previous menu, then makes one owned by `proprietaire`, its
// picture list holding the mark, coloured from the skin data when given
// (may be null), and fills it. Nothing without surveillance.
void CreerMenuDelais(IVerrouillageAdministrationAuthentification& verrou, QWidget* proprietaire,
                     QPointer<THvPopupMenu>& menu, TGestionnaireMenuDelais gestionnaire = {},
                     THvbsSkinData* skinData = nullptr);

// Frees the menu (later: it may still be open) and clears the variable.
void LibererMenuDelais(QPointer<THvPopupMenu>& menu);
