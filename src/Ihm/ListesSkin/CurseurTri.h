#pragma once
// A sort cursor of a skinned list panel: a small picture in the panel's
// header that the user drags onto the column to sort by. The cursor keeps
// the column it stands on; the panel says where columns lie and decides what
// a move means (IPanneauTris).

#include <QImage>
#include <QWidget>

class TCurseurTri;

// What a sort cursor asks of its panel.
class IPanneauTris {
public:
    virtual ~IPanneauTris() = default;
    // The left edge in the header of the column of that number (scrolled as
    // the list is), and its width; -1 when it is not shown.
    virtual int XColonneEnTete(int numero) const = 0;
    virtual int LargeurColonneTri(int numero) const = 0;
    // Whether the horizontal bar shows, to scroll a column while dragging.
    virtual bool AvecDefilementHorizontal() const = 0;
    // One column left (code 0) or right (1).
    virtual void DefilerColonne(int code) = 0;
    // The cursor was dropped with its picture's centre at x in the header.
    virtual void CurseurLache(TCurseurTri& curseur, int x) = 0;
    virtual void CurseurDoubleClic(TCurseurTri& curseur) = 0;
};

class TCurseurTri : public QWidget {
public:
    static constexpr int kEcart = 3;  // between picture and label

    TCurseurTri(QWidget* enTete, IPanneauTris& panneau, int numero);

    int Numero() const { return FNumero; }
    // The column it stands on, 0 when none; the excluded one, 0 when none.
    int Colonne() const { return FColonne; }
    void SetColonneSimple(int colonne) { FColonne = colonne; }
    int Exclue() const { return FExclue; }
    void SetExclue(int colonne) { FExclue = colonne; }
    bool Glisse() const { return FGlisse; }
    const QImage& Image() const { return FImage; }
    // The picture, its transparent colour taken out.
    void SetImage(const QImage& image);

    // Over its column, centred; its height follows the header.
    void Placer();

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;

private:
    // The picture's centre in the header for the pointer, kept within it
    // (scrolling the list a column when it reaches an edge).
    int XCentre(const QMouseEvent& evenement, bool defiler);

    IPanneauTris& FPanneau;
    int FNumero;
    int FColonne = 0;
    int FExclue = 0;
    QImage FImage;
    bool FGlisse = false;
    int FDecalage = 0;  // the grab offset
};
