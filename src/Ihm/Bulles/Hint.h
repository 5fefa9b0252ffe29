#pragma once
// The toolkit's hint windows. THvHint shows plain text (never rich text:
// hints carry names that come from outside) and hides on the events that
// end a hint; properties given with a hint may keep it through keyboard
// input. THvHintBulle is the balloon: a round rectangle with a tail
// pointing at the control the hint is for.

#include "Ihm/Dessin/CouleursSysteme.h"

#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <memory>

class QEvent;

struct THvHintProprietes {
    bool FSensibleClavier = true;  // keyboard input hides the hint
};

// Handed with a hint; the hint window that receives it frees it.
struct THvHintData {
    const THvHintProprietes* FProprietes = nullptr;  // not owned
    QPointer<QWidget> FHintControl;
};

class THvHint : public QWidget {
public:
    explicit THvHint(QWidget* proprietaire = nullptr);
    ~THvHint() override;

    // Whether the hint should hide now: yes on the main thread, no on any
    // other.
    virtual bool ShouldHideHint() const;
    // The rectangle the text needs, wrapped to `largeurMax` (0, 0 at the top left).
    virtual QRect CalcHintRect(int largeurMax, const QString& texte) const;
    // Shows the text over the rectangle (screen coordinates); the data's
    // properties are kept, the data freed.
    virtual void ActivateHintData(const QRect& rectangle, const QString& texte, std::unique_ptr<THvHintData> donnees);
    void ActivateHint(const QRect& rectangle, const QString& texte);
    // Whether an event that arrives while the hint shows hides it.
    bool IsHintMsg(const QEvent& evenement) const;

    const QString& Texte() const { return FTexte; }
    const THvHintProprietes* Proprietes() const { return FProprietes; }
    // The hint's colour (clInfoBk unless given).
    void SetCouleur(TColor couleur) { FCouleur = couleur; }
    TColor Couleur() const { return FCouleur; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;

    QString FTexte;
    const THvHintProprietes* FProprietes = nullptr;

private:
    TColor FCouleur = clInfoBk;
    bool FFiltre = false;
};

// The system's tooltip animation is nothing Qt plays here: this is the
// plain hint, under the name its users ask for.
class THvHintSansAnimation : public THvHint {
public:
    using THvHint::THvHint;
};

// The balloon's tail: lower balloon with left tail 0, lower with right tail
// 1, upper with left tail 2, upper with right tail 3.
enum class TPositionQueue { BasGauche = 0, BasDroite = 1, HautGauche = 2, HautDroite = 3 };

struct TPlacementBulle {
    QRect Rectangle;
    TPositionQueue Queue = TPositionQueue::BasGauche;
};

class THvHintBulle : public THvHintSansAnimation {
public:
    static constexpr int kRayonMax = 8;
    static constexpr int kLargeurTexteMax = 200;
    static constexpr int kBandeQueue = 10;

    explicit THvHintBulle(QWidget* proprietaire = nullptr);

    // The radius and size of a balloon from its text's measure: r = min(half
    // width, half height, 8); 2r + 10 wider and 10 higher.
    static int Rayon(const QRect& mesure);
    static QRect AgrandirMesure(const QRect& mesure, int rayon);
    // Places a rectangle against the control's client area (p1 top left, p2
    // bottom right, screen coordinates, right and bottom exclusive) inside
    // the monitor, and chooses the tail.
    static TPlacementBulle Placer(QRect rectangle, QPoint p1, QPoint p2, const QRect& moniteur);
    // The window's region: the round rectangle joined with the tail.
    static QRegion Region(QSize taille, int rayon, TPositionQueue queue);

    QRect CalcHintRect(int largeurMax, const QString& texte) const override;
    void ActivateHintData(const QRect& rectangle, const QString& texte, std::unique_ptr<THvHintData> donnees) override;

    int RayonCourbure() const { return FRayon; }
    TPositionQueue PositionQueue() const { return FQueue; }

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    mutable int FRayon = kRayonMax;
    TPositionQueue FQueue = TPositionQueue::BasGauche;
    bool FNouvelleRegion = false;
};
