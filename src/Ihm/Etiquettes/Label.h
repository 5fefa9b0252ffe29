#pragma once
// A label whose text stays inside margins. Text is always plain (never
// rich text); "&" marks a mnemonic only when ShowAccelChar is set, which
// it is not at first: labels show text from outside (base, host and user
// names).

#include <QLabel>

class THvMarges {
public:
    // The control owns its margins and outlives them.
    explicit THvMarges(QWidget& controle) : FControle(controle) {}

    int Top() const { return FTop; }
    int Left() const { return FLeft; }
    int Bottom() const { return FBottom; }
    int Right() const { return FRight; }
    void SetTop(int valeur) { Changer(FTop, valeur); }
    void SetLeft(int valeur) { Changer(FLeft, valeur); }
    void SetBottom(int valeur) { Changer(FBottom, valeur); }
    void SetRight(int valeur) { Changer(FRight, valeur); }
    // The stored form: the four values numbered 0 to 3 in that order.
    int Valeur(int numero) const;
    void SetValeur(int numero, int valeur);

private:
    void Changer(int& champ, int valeur);

    QWidget& FControle;
    int FTop = 0;
    int FLeft = 0;
    int FBottom = 0;
    int FRight = 0;
};

class THvCustomLabel : public QLabel {
public:
    explicit THvCustomLabel(QWidget* parent = nullptr);

    THvMarges& Marges() { return FMarges; }
    const THvMarges& Marges() const { return FMarges; }

    // The text's rectangle: the client area narrowed to the margins (empty
    // when they leave no room).
    QRect ZoneTexte() const;

    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool montrer);
    bool Transparent() const { return !autoFillBackground(); }
    void SetTransparent(bool transparent) { setAutoFillBackground(!transparent); }
    // A text too wide for one line ends with "…" (Qt::ElideNone: cut).
    void SetEllipsisPosition(Qt::TextElideMode position);
    // The size follows the text (off at first).
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool automatique);
    void SetCaption(const QString& libelle);

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    int Drapeaux() const;

    THvMarges FMarges;
    bool FShowAccelChar = false;
    bool FAutoSize = false;
    Qt::TextElideMode FElision = Qt::ElideNone;
};

class THvLabel : public THvCustomLabel {
public:
    using THvCustomLabel::THvCustomLabel;
};
