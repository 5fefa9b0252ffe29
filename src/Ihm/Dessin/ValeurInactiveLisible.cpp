#include "Ihm/Dessin/ValeurInactiveLisible.h"

#include <QPalette>
#include <QWidget>

void GarderValeurLisibleInactive(QWidget& controle) {
    QPalette palette = controle.palette();
    // A label writes in WindowText, an edit in Text.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    controle.setPalette(palette);
}
