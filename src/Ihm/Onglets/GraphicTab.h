#pragma once
// One tab of a tab control: a node of the display model shown as a shape
// (a rectangle ending in a rounded right end), clicked to activate its node,
// and dropping down the menu of the node's children when the pointer rests
// on it (through the shared hover timer).

#include <QFont>
#include <QPointer>
#include <QRegion>
#include <QWidget>

class QMenu;
class THvPopupMenu;
class THvControleCollectionAffichage;
class TObjetAffichage;

class TGraphicTab : public QWidget {
public:
    // A child of the control, showing the node (which outlives it).
    TGraphicTab(THvControleCollectionAffichage& controle, TObjetAffichage& objet);
    ~TGraphicTab() override;

    TObjetAffichage& Objet() const { return FObjet; }
    THvControleCollectionAffichage& Controle() const { return FControle; }
    bool Presse() const { return FPresse; }
    bool Survole() const { return FSurvole; }
    // The caption drawn: full (mode 0) or short (mode 1).
    QString Libelle() const;

    // Width in a caption mode; the region of the shape at the current size.
    virtual int Largeur(int modeLibelle) const;
    virtual QRegion CreerRegion() const;
    // A point of the tab, in its own coordinates, inside its shape.
    virtual bool DansRegion(const QPoint& point) const;
    // A screen point the tab also counts as its own while its menu is open.
    virtual bool DansZoneEtendue(const QPoint& ecran) const;
    // The pointer (screen) is over the control and inside the tab.
    bool SousLaSouris(const QPoint& ecran) const;

    // Sizes the tab and computes its shape.
    void Dimensionner(int x, int largeur);

    // The shared timer's actions: open the menu, close it (false when it was
    // not open), the pointer has left the tab.
    void OuvrirMenu();
    bool FermerMenu();
    bool MenuOuvert() const { return !FMenu.isNull(); }
    THvPopupMenu* Menu() const;
    void SourisPartie();
    // Stops being hovered and tells the owner, whether a menu is open or not.
    void QuitterSurvol();

protected:
    virtual THvPopupMenu* CreerMenu();
    virtual void Cliquer();
    virtual QColor CouleurSurvol() const;
    virtual QPoint PositionTexte() const;
    virtual QPoint PositionMenu() const;
    // The font the caption is written in now.
    QFont PoliceCourante() const;
    void PeindreForme(QPainter& peintre) const;
    void PeindreLibelle(QPainter& peintre) const;

    bool event(QEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
    void enterEvent(QEnterEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;

private:
    void MenuCache();

    THvControleCollectionAffichage& FControle;
    TObjetAffichage& FObjet;
    bool FPresse = false;
    bool FSurvole = false;
    QRegion FRegion;
    QPointer<THvPopupMenu> FMenu;
};
