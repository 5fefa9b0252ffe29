#pragma once
// The menu a tab drops down: the visible children of its node, as submenus
// where they have visible children themselves; choosing a leaf activates its
// node with its ancestors. The menu is the caller's, parentless, to be freed
// once it has closed.

class QMenu;
class TGraphicTab;

QMenu* CreerMenuOnglet(TGraphicTab& onglet);
