#include "Ihm/Dessin/ValeurInactiveLisible.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char kProprieteLisible[] = "ValeurLisibleInactive";
// A label writes in WindowText, an edit in Text.
constexpr QPalette::ColorRole kRolesTexte[] = {QPalette::WindowText, QPalette::Text};

}  // namespace

void GarderValeurLisibleInactive(QWidget& controle, bool garder) {
    // Kept, the enabled colour is copied again (it may have changed).
    if (!garder && !ValeurLisibleInactive(controle)) return;
    QPalette palette = controle.palette();
    if (garder) {
        for (const QPalette::ColorRole role : kRolesTexte)
            palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    } else {
        // A role whose bit leaves the palette's mask is inherited again.
        QPalette roles;
        for (const QPalette::ColorRole role : kRolesTexte) roles.setColor(QPalette::Disabled, role, QColor());
        palette.setResolveMask(palette.resolveMask() & ~roles.resolveMask());
    }
    controle.setPalette(palette);
    controle.setProperty(kProprieteLisible, garder);
    controle.update();
}

bool ValeurLisibleInactive(const QWidget& controle) { return controle.property(kProprieteLisible).toBool(); }
