#pragma once
// "Patienter": a small window with a picture and one line of text, shown
// while a procedure runs on the calling thread (the program's other windows
// refusing input meanwhile). The window is painted once before the
// procedure; it is gone, and the windows enabled again, whatever the
// procedure did; its error then reaches the caller.

#include "Ihm/Patience/FenetresDesactivees.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

class TPatienter : public QWidget {
public:
    static constexpr int kLargeur = 172;
    static constexpr int kHauteur = 203;
    static constexpr int kHauteurTexte = 31;

    TPatienter(QWidget* parent, const QString& texte);

    QLabel* Texte() const { return FTexte; }

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;

private:
    QLabel* FImage;
    QLabel* FTexte;
    TFenetresDesactivees FDesactivees;
};

using TProcedurePatienter = std::function<void(const QString& texte, const std::function<void()>& procedure)>;

void Patienter(const QString& texte, const std::function<void()>& procedure);
// What Patienter runs; an empty one is replaced by the window above at the
// next call.
TProcedurePatienter& ProcedurePatienter();
