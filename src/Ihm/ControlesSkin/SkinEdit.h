#pragma once
// The skinned edits over QLineEdit: 17 high, a thin frame of their own, skin
// data kept by the control and taken lazily from the container. The edit
// scrolls its text back to the start when it loses the focus and has its
// own context menu; the password edit hides what is typed.

#include "Ihm/ControlesSkin/MenuEdition.h"
#include "Ihm/Regions/Skinnable.h"

#include <QLineEdit>

// The skin pack's edit.
class TbsSkinEditBase : public QLineEdit, public IControlePack, public TAvecBSSkinnable {
public:
    explicit TbsSkinEditBase(QWidget* parent = nullptr);

    THvbsSkinData* SkinDataPack() const override { return FSkinData; }
    void SetSkinDataPack(THvbsSkinData* skinData) override;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    THvbsSkinData* FSkinData = nullptr;  // the skin manager's
};

class THvbsSkinEdit : public TbsSkinEditBase {
public:
    explicit THvbsSkinEdit(QWidget* parent = nullptr) : TbsSkinEditBase(parent) {}

    // The menu built for the last request; nil before the first.
    THvSkinPopupMenu* MenuContextuel() const { return FMenu.Menu(); }

protected:
    void focusOutEvent(QFocusEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;

private:
    TMenuEdition FMenu;
};

class THvbsSkinPasswordEdit : public TbsSkinEditBase {
public:
    explicit THvbsSkinPasswordEdit(QWidget* parent = nullptr);
};
