/*
 * Gives the base frame its default size at construction.
 */
#include "Ihm/Activation/Frame.h"

THvCustomFrame::THvCustomFrame(QWidget* parent) : QWidget(parent) {
    resize(kLargeurDefaut, kHauteurDefaut);
}
