#pragma once
// A window of the toolkit that a button's modal result closes: a result
// other than 0 given while it waits modally closes it, and its modal wait
// answers that result.

#include <QtGlobal>

class QWidget;

class IFenetreModale {
public:
    virtual qint32 ModalResult() const = 0;
    virtual void SetModalResult(qint32 resultat) = 0;

protected:
    ~IFenetreModale() = default;
};

// Gives the result to the window holding the control: a QDialog ends with
// it, a toolkit window takes it (IFenetreModale). Other windows are left
// alone.
void DonnerResultatModal(QWidget& controle, qint32 resultat);
