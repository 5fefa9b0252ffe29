/*
 * Binds a widget to one named element of the skin data and paints from it. Setting the data or the
 * name runs RelireElement, which finds the element's index by name, lets the subclass read it
 * again through LireElement, rebuilds the mask and repaints. Element and ImageElement check the
 * index and the picture number against the current lists on each call, so a stale number yields
 * null. DessinerZone draws a skin area as nine pieces. Painting first asks the skinnable helper to
 * pick up skin data from the container.
 */
#include "Ihm/ControlesSkin/SkinControl.h"

#include "Ihm/Panneaux/DessinBoutons.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QEvent>
#include <QPainter>

TbsSkinControl::TbsSkinControl(QWidget* parent, const QString& nomElement)
    : QWidget(parent), TAvecBSSkinnable(this, this), FNomElement(nomElement) {}

void TbsSkinControl::SetSkinDataPack(THvbsSkinData* skinData) {
    FSkinData = skinData;
    RelireElement();
}

void TbsSkinControl::SetSkinDataName(const QString& nom) {
    if (nom == FNomElement) return;
    FNomElement = nom;
    RelireElement();
}

void TbsSkinControl::RelireElement() {
    // The index is reset first: without data, without a loaded skin or without a matching name,
    // the control has no element. When names repeat, the first element with the name wins.
    FIndiceElement = -1;
    if (FSkinData && FSkinData->SkinCharge()) {
        const QList<TElementSkin>& elements = FSkinData->Elements();
        for (qsizetype i = 0; i < elements.size(); ++i)
            if (elements[i].Nom == FNomElement) {
                FIndiceElement = int(i);
                break;
            }
    }
    LireElement();
    MettreAJourRegion();
    update();
}

const TElementSkin* TbsSkinControl::Element() const {
    if (FIndiceElement < 0 || !FSkinData || FIndiceElement >= FSkinData->Elements().size()) return nullptr;
    return &FSkinData->Elements()[FIndiceElement];
}

const QImage& TbsSkinControl::ImageElement() const {
    static const QImage kAucune;
    const TElementSkin* element = Element();
    // A static empty picture stands in here, so callers always get a reference, and it is null
    // when the element has no valid picture number.
    if (!element || element->Image < 0 || element->Image >= FSkinData->Images().size()) return kAucune;
    return FSkinData->Images()[element->Image];
}

QRect TbsSkinControl::Zone(const QString& nom) const {
    const TElementSkin* element = Element();
    return element ? element->Zone(nom) : QRect();
}

void TbsSkinControl::DessinerZone(QPainter& painter, const QImage& image, const QRect& zone,
                                  const QRect& cible) const {
    if (image.isNull() || zone.isEmpty() || cible.isEmpty()) return;
    const QRect client = Zone(QStringLiteral("client"));
    const QRect normal = Zone(QStringLiteral("normal"));
    QMargins marges;
    // Example: client (3,2)-(12,13) inside a 16x16 normal area gives left 3, top 2, right
    // 16-12-1=3 and bottom 16-13-1=2.
    if (!client.isEmpty() && !normal.isEmpty())
        marges = QMargins(client.left(), client.top(), normal.width() - client.right() - 1,
                          normal.height() - client.bottom() - 1);
    // Margins larger than the area or the target: plain stretching.
    if (marges.left() + marges.right() >= std::min(zone.width(), cible.width()) ||
        marges.top() + marges.bottom() >= std::min(zone.height(), cible.height()))
        marges = QMargins();
    // The area is taken out on its own, so all the piece coordinates below are relative to it.
    const QImage source = ZoneTransparente(image, zone);
    const int xs[4] = {0, marges.left(), zone.width() - marges.right(), zone.width()};
    const int ys[4] = {0, marges.top(), zone.height() - marges.bottom(), zone.height()};
    const int xc[4] = {cible.left(), cible.left() + marges.left(), cible.right() + 1 - marges.right(),
                       cible.right() + 1};
    const int yc[4] = {cible.top(), cible.top() + marges.top(), cible.bottom() + 1 - marges.bottom(),
                       cible.bottom() + 1};
    // Four cut lines on each axis give nine pieces: the corners keep their size, while the edges
    // and the middle stretch. With zero margins only the middle piece is non-empty, which gives a
    // plain stretch.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const QRect de(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
            const QRect vers(xc[i], yc[j], xc[i + 1] - xc[i], yc[j + 1] - yc[j]);
            if (!de.isEmpty() && !vers.isEmpty()) painter.drawImage(vers, source, de);
        }
}

void TbsSkinControl::MettreAJourRegion() {
    if (FIndiceElement < 0)
        clearMask();
    else
        setMask(CreerRegionControleSkin(*this));
}

void TbsSkinControl::paintEvent(QPaintEvent*) {
    Skinnable().InitSiNecessaire();
    QPainter painter(this);
    Peindre(painter);
}

void TbsSkinControl::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    // The mask depends on the size, so it is rebuilt on each resize.
    MettreAJourRegion();
}

void TbsSkinControl::changeEvent(QEvent* evenement) {
    // After a reparent the new container can be consulted for skin data.
    if (evenement->type() == QEvent::ParentChange) Skinnable().InitSiNecessaire();
    QWidget::changeEvent(evenement);
}
