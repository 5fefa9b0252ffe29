#pragma once
// The skinned panels: a strip 17 high drawn from the skin element "panel"
// (a plain framed face without one) with its caption in plain text, and
// the panel that stands in for an edit, whose caption sits in the editing
// rectangle.

#include "Ihm/ControlesSkin/SkinControl.h"

class THvbsSkinPanel : public TbsSkinControl {
public:
    explicit THvbsSkinPanel(QWidget* parent = nullptr);

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption);

protected:
    void Peindre(QPainter& painter) override;
    // Where and how the caption is drawn.
    virtual QRect RectangleTexte() const { return rect(); }
    virtual Qt::Alignment AlignementTexte() const { return Qt::AlignCenter; }

private:
    QString FCaption;
};

// What a control standing in for an edit gives: where the text is edited.
struct IControleFacadeEdition {
    virtual QRect RectangleEdition() const = 0;

protected:
    ~IControleFacadeEdition() = default;
};

class THvbsSkinPanelEdit : public THvbsSkinPanel, public IControleFacadeEdition {
public:
    explicit THvbsSkinPanelEdit(QWidget* parent = nullptr);
    // The client rectangle inset by 2 left and right, 1 top and bottom.
    QRect RectangleEdition() const override { return rect().adjusted(2, 1, -2, -1); }

protected:
    QRect RectangleTexte() const override { return RectangleEdition(); }
    Qt::Alignment AlignementTexte() const override { return Qt::AlignLeft | Qt::AlignVCenter; }
};
