#pragma once
// The menu a tab drops down: the visible children of its node, as submenus
// where they have visible children themselves; choosing a leaf activates its
// node with its ancestors. Its colours are shades of the node's. The menu is
// the caller's, parentless, to be freed once it has closed.

class TGraphicTab;
class THvPopupMenu;

THvPopupMenu* CreerMenuOnglet(TGraphicTab& onglet);
