#pragma once
// What a skinned list panel shows besides its list: the two count labels of
// its horizontal bar (TInfosLibelle), the free text zone over the empty part
// of the list (TInfosZoneLibre), and the token that shows the panel again
// after its columns were rebuilt hidden (IRestaurationVisibilite).

#include "Ihm/Dessin/CouleursSysteme.h"
#include "Objets/Noyau/ObjetInterfacable.h"

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// A label of the horizontal bar. With Automatique the panel keeps its
// caption (a count); with Autosize its width follows its caption.
class TInfosLibelle {
public:
    // `disposer` lays the bar out again after a change of width or
    // visibility.
    TInfosLibelle(QLabel& label, std::function<void()> disposer);

    QString Caption() const { return FLabel.text(); }
    // With Autosize, the label becomes as wide as the text plus 10.
    void SetCaption(const QString& texte);
    int Width() const { return FLabel.width(); }
    // Ignored while Autosize holds.
    void SetWidth(int largeur);
    bool Visible() const { return !FLabel.isHidden(); }
    void SetVisible(bool visible);
    bool Automatique() const { return FAutomatique; }
    void SetAutomatique(bool valeur) { FAutomatique = valeur; }
    bool Autosize() const { return FAutosize; }
    // Turned on, the label becomes exactly as wide as its text.
    void SetAutosize(bool valeur);
    Qt::Alignment Alignment() const { return FLabel.alignment(); }
    void SetAlignment(Qt::Alignment alignement) { FLabel.setAlignment(alignement); }
    QFont Font() const { return FLabel.font(); }
    void SetFont(const QFont& police) { FLabel.setFont(police); }
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& hint) { FHint = hint; }
    // The label's background and text.
    void SetCouleurs(TColor fond, TColor texte);

private:
    int LargeurTexte() const;
    void Redimensionner(int largeur);

    QLabel& FLabel;
    std::function<void()> FDisposer;
    bool FAutomatique = true;
    bool FAutosize = false;
    QString FHint;
};

// The free zone: a caption shown over the empty part of the list, below its
// last row, while the list is not scrolled and the part is high enough.
class TInfosZoneLibre : public QWidget {
public:
    explicit TInfosZoneLibre(QWidget* parent);

    QString Caption() const { return FLabel->text(); }
    void SetCaption(const QString& texte);
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    Qt::Alignment Alignment() const { return FLabel->alignment(); }
    void SetAlignment(Qt::Alignment alignement) { FLabel->setAlignment(alignement); }
    QFont Font() const { return FLabel->font(); }
    void SetFont(const QFont& police) { FLabel->setFont(police); }
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& hint) { FHint = hint; }
    TColor CouleurFond() const { return FCouleurFond; }
    void SetCouleurFond(TColor couleur);
    QLabel& Label() { return *FLabel; }

    // Hidden, then shown over `zoneVide` (the panel's coordinates) when
    // `peutMontrer` (the list is not scrolled), Visible, the caption not
    // empty and the zone at least the caption's height + 4 high.
    void Actualiser(bool peutMontrer, const QRect& zoneVide);
    // Asked again when the caption or visibility change.
    std::function<void()> SurChangement;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QLabel* FLabel;
    bool FVisible = false;
    QString FHint;
    TColor FCouleurFond = clBtnFace;
};

// Held while the panel is hidden; its release shows the panel again.
struct IRestaurationVisibilite : virtual IInterface {
    ORVO_GUID("{3D8F107F-4756-4DDB-AEE3-9DA0C75CE5AE}")
};

class TRestaurationVisibilite : public TObjetInterfacable, public virtual IRestaurationVisibilite {
    ORVO_CLASSE(TRestaurationVisibilite, TObjetInterfacable)

public:
    explicit TRestaurationVisibilite(QWidget& controle) : TObjetInterfacable(true), FControle(&controle) {}
    ~TRestaurationVisibilite() override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IRestaurationVisibilite>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    QPointer<QWidget> FControle;  // the panel may go first
};
