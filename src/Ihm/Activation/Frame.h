#pragma once
// The frame base on which dialog contents and frames are built: a plain
// container that paints nothing of its own. A frame of the base class
// itself starts at 320 x 240; derived frames lay themselves out.

#include <QWidget>

class THvCustomFrame : public QWidget {
public:
    static constexpr int kLargeurDefaut = 320;
    static constexpr int kHauteurDefaut = 240;

    explicit THvCustomFrame(QWidget* parent = nullptr);
};

class THvFrame : public THvCustomFrame {
public:
    using THvCustomFrame::THvCustomFrame;
};
