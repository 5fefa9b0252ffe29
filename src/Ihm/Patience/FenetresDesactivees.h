#pragma once
// The program's other windows refuse input while a wait window shows: each
// visible, enabled top-level window but the wait window is disabled and
// remembered, and enabled again when the wait ends (those still there).

#include <QList>
#include <QPointer>
#include <QWidget>

class TFenetresDesactivees {
public:
    TFenetresDesactivees() = default;
    ~TFenetresDesactivees() { Reactiver(); }
    TFenetresDesactivees(const TFenetresDesactivees&) = delete;
    TFenetresDesactivees& operator=(const TFenetresDesactivees&) = delete;

    // Nothing when `sauf` is not a window itself; nil: every window.
    void Desactiver(const QWidget* sauf);
    void Reactiver();

private:
    QList<QPointer<QWidget>> FFenetres;
};
