#pragma once
// The skinned control base of the skin pack, as the toolkit's controls
// stand on it: a widget keeping the skin data it draws from (not owned) and
// the number of its skin element in them (-1: none, the control draws
// itself without skin). It takes the skin data lazily from its container
// (THvBSCustomSkinnable), and while it has a skin element its window region
// is the skinned controls' round rectangle.

#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Regions/Skinnable.h"

#include "Plateforme/Skin/ManifesteSkin.h"

#include <QImage>
#include <QMargins>
#include <QRegion>
#include <QWidget>

class QPainter;

class TbsSkinControl : public QWidget, public IControlePack, public TAvecBSSkinnable {
public:
    TbsSkinControl(QWidget* parent, const QString& nomElement);

    THvbsSkinData* SkinDataPack() const override { return FSkinData; }
    // Re-reads the skin element; nil also forgets it (number -1).
    void SetSkinDataPack(THvbsSkinData* skinData) override;

    const QString& SkinDataName() const { return FNomElement; }
    void SetSkinDataName(const QString& nom);
    // The element's number in the skin data; -1 while there is none.
    int IndiceElement() const { return FIndiceElement; }
    // The element itself; nil while there is none.
    const TElementSkin* Element() const;

    // Sized as set, as the pack's controls are: layouts keep that size.
    QSize sizeHint() const override { return size(); }

    bool UseSkinSize() const { return FUseSkinSize; }
    void SetUseSkinSize(bool utiliser) { FUseSkinSize = utiliser; }

protected:
    // The skin element has just been read again (or lost): a control takes
    // from it what it draws with.
    virtual void LireElement() {}
    // Paints the whole control; its skin data are looked for first.
    virtual void Peindre(QPainter& painter) = 0;

    // The element's picture; a null picture without element.
    const QImage& ImageElement() const;
    // A named area of the element; empty when it has none.
    QRect Zone(const QString& nom) const;
    // Draws an area of `image` over `cible`: its corners copied, its edges
    // and middle stretched, the margins being those of the element's client
    // area inside its normal area (none without a client area). Magenta is
    // transparent.
    void DessinerZone(QPainter& painter, const QImage& image, const QRect& zone, const QRect& cible) const;

    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    void RelireElement();
    void MettreAJourRegion();

    THvbsSkinData* FSkinData = nullptr;  // the skin manager's
    QString FNomElement;
    int FIndiceElement = -1;
    bool FUseSkinSize = true;
};

// Tells an owner's event, when set, from an event handler: what it raises
// goes to the toolkit's error handler.
template <class F, class... A>
void AppelerEvenement(const F& evenement, A&&... arguments) {
    if (evenement) SansException([&] { evenement(std::forward<A>(arguments)...); });
}
