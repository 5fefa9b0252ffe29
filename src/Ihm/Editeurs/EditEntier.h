#pragma once
// THvEditEntier: an edit that takes only an integer, right-aligned, with an
// optional leading minus sign, optional limits and a placeholder text.
// Characters that would make the text anything else are refused with a
// beep as they are typed; a change that still leaves the text unreadable
// (a paste) puts back the last value read.

#include <QLineEdit>
#include <QString>

#include <optional>

// The number a text holds: digits with at most one "-", first; nothing when
// the text is anything else or does not fit 32 bits.
std::optional<qint32> LireEntierSaisi(const QString& texte);

// The length rule of a text, with limits (min ≠ max) and when the text holds
// a number: not longer than the bound it is measured against (the maximum,
// or the minimum for a negative number when the minimum is negative), sign
// included. True otherwise.
bool LongueurEntierPermise(const QString& texte, qint32 min, qint32 max);

class THvEditEntier : public QLineEdit {
public:
    explicit THvEditEntier(QWidget* parent = nullptr);

    qint32 Valeur() const { return FValeur; }
    // The value and its decimal text (not handled as a change).
    void SetValeur(qint32 valeur);
    // The sign is allowed only when min < 0 or min = max.
    void SetLimites(bool signe, qint32 min, qint32 max);
    qint32 Min() const { return FMin; }
    qint32 Max() const { return FMax; }
    bool Signe() const { return FSigne; }
    bool AvecLimites() const { return FMin != FMax; }
    bool DansLimites() const { return !AvecLimites() || (FMin <= FValeur && FValeur <= FMax); }

    // A given text becomes the placeholder; the value goes to 0 and the text
    // to the placeholder.
    void AfficherTexteParDefaut(const QString& texte = QString());
    // The text is the placeholder, case aside, under the French collation.
    bool EstTexteParDefaut() const;
    bool EstVide() const { return text().isEmpty(); }
    const QString& TexteParDefaut() const { return FTexteParDefaut; }

    // An empty text means 0.
    bool VideAutorise() const { return FVideAutorise; }
    void SetVideAutorise(bool valeur) { FVideAutorise = valeur; }

protected:
    bool event(QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;

private:
    bool CaracterePermis(QChar caractere) const;
    void SurChangement();
    void EcrireTexte(const QString& texte);

    qint32 FValeur = 0;
    qint32 FMin = 0;
    qint32 FMax = 0;
    bool FSigne = false;
    QString FTexteParDefaut = QStringLiteral("XXX");
    bool FVideAutorise = false;
    bool FEnMiseAJour = false;
};
