#pragma once
// The skinned scroll bar: two arrow buttons, the track between them and the
// thumb, drawn from the skin element "vscrollbar" or "hscrollbar" (thumb
// areas "normal", "actif", "enfonce", "desactive"; buttons "haut"/"bas" or
// "gauche"/"droite", each with a "<name>_desactive" area when the skin has
// one; track "piste"). Disabled, its body (the track) is drawn from the
// "desactive" area, the "normal" one when the skin gives none, and shows no
// thumb. Positions run from Min to Max - PageSize + 1.

#include "Ihm/ControlesSkin/SkinControl.h"

#include <functional>

enum TScrollBarKind : quint8 { sbHorizontal, sbVertical };

class THvbsSkinScrollBar : public TbsSkinControl {
public:
    explicit THvbsSkinScrollBar(QWidget* parent = nullptr, TScrollBarKind kind = sbVertical);

    TScrollBarKind Kind() const { return FKind; }
    // Also the skin element's name.
    void SetKind(TScrollBarKind kind);

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int PageSize() const { return FPageSize; }
    int Position() const { return FPosition; }
    int SmallChange() const { return FSmallChange; }
    void SetSmallChange(int pas) { FSmallChange = pas; }
    // The last position the thumb may take.
    int PositionMax() const;
    void SetMin(int min) { SetParams(min, FMax, FPageSize, FPosition); }
    void SetMax(int max) { SetParams(FMin, max, FPageSize, FPosition); }
    void SetPageSize(int page) { SetParams(FMin, FMax, page, FPosition); }
    // Kept within the range; OnChange is told a change.
    void SetPosition(int position) { SetParams(FMin, FMax, FPageSize, position); }
    // The four at once (a maximum under the minimum is the minimum, a
    // negative page 0); OnChange is told when the position changed.
    void SetParams(int min, int max, int page, int position);

    // What the owner is told; each runs protected from the event handlers.
    std::function<void()> OnChange;
    std::function<void()> OnUpButtonClick;
    std::function<void()> OnDownButtonClick;
    std::function<void()> OnPageUp;
    std::function<void()> OnPageDown;
    std::function<void(Qt::MouseButton bouton, QPoint point)> OnMouseDown;
    std::function<void(Qt::MouseButton bouton, QPoint point)> OnMouseUp;
    // Asked before a move by the user; false keeps the position.
    std::function<bool(int nouvellePosition)> OnPeutDefiler;

    // The parts, in the control's coordinates.
    QRect BoutonHaut() const;
    QRect BoutonBas() const;
    QRect Piste() const;
    QRect Curseur() const;  // empty when disabled or without room

protected:
    void Peindre(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    int Epaisseur() const;
    int Longueur() const;
    QRect Tranche(int debut, int longueur) const;  // along the bar
    int Le(const QPoint& point) const;             // the coordinate along the bar
    void DefilerPar(int nouvellePosition);
    void PeindreSansSkin(QPainter& painter);
    void PeindreBouton(QPainter& painter, const QRect& cible, bool haut);

    TScrollBarKind FKind;
    int FMin = 0;
    int FMax = 100;
    int FPageSize = 0;
    int FPosition = 0;
    int FSmallChange = 1;
    bool FCurseurSurvole = false;
    bool FGlissement = false;
    int FDecalageGlissement = 0;  // the pointer's distance from the thumb's start
};
