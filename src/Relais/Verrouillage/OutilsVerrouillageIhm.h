#pragma once
// What the lock's delay menu and its button ask of the window toolkit. The
// toolkit registers it at its initialisation; without it (terminal and
// service modes) the lock's menu and button operations do nothing.

#include "Objets/Noyau/DictionnaireExtensions.h"

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;
class THvbsSkinData;
class THvFlatBoutonImage;
class THvPopupMenu;

struct IOutilsVerrouillageIhm : virtual IInterface {
    ORVO_GUID("{6F0C2D91-5B37-4E8A-A1D4-93E27B6C0F58}")
    // Frees the previous menu, then makes one owned by `proprietaire`, its
    // picture list holding the check mark "CocheVerte", coloured from the
    // skin data's colour set when given (may be null); the new menu.
    virtual THvPopupMenu* CreerMenu(QWidget* proprietaire, QPointer<THvPopupMenu>& menu,
                                    THvbsSkinData* donneesSkin) = 0;
    // Frees the menu (later: it may still be open) and clears the variable.
    virtual void LibererMenu(QPointer<THvPopupMenu>& menu) = 0;
    // Empties the menu; its items go later (the click being handled may be
    // one of theirs).
    virtual void ViderMenu(THvPopupMenu& menu) = 0;
    // Adds an item with that caption and tag, the check mark when `coche`;
    // choosing it runs `clic` with its menu, unless the menu has gone.
    virtual void AjouterItemMenu(THvPopupMenu& menu, const QString& libelle, quint32 tag, bool coche,
                                 std::function<void(THvPopupMenu& menu)> clic) = 0;
    // The flat image button's picture (from the language module) and hint.
    virtual void AppliquerAspectBouton(THvFlatBoutonImage& bouton, const QString& image, const QString& bulle) = 0;
};

inline Ref<IOutilsVerrouillageIhm> GetOutilsVerrouillageIhm() { return GetService<IOutilsVerrouillageIhm>(); }
