/*
 * Draws the gauge: a frame from the element's "normal" area, a bar covering the value's share of
 * the inner rectangle, and optional centred text. The bar comes from a private copy of the
 * element's picture. LireElement takes that copy when there is none yet or when the skin data
 * changed, and recolours it from the dominant colour of its "barre" area to HvCouleur.
 * SetHvCouleur later recolours the same copy from the previous colour to the new one. Without a
 * skin the gauge draws a window-coloured box with a plain bar.
 */
#include "Ihm/ControlesSkin/SkinGauge.h"

#include "Ihm/Couleurs/UtilitairesCouleur.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/Panneaux/DessinBoutons.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QPainter>

THvbsSkinGauge::THvbsSkinGauge(QWidget* parent) : TbsControleAPlage(parent, QStringLiteral("gauge"), 100) {
    resize(100, 17);
    setFont(PolicePoints(QStringLiteral("Arial"), 8));
}

void THvbsSkinGauge::SetProgressText(const QString& texte) {
    FProgressText = texte;
    update();
}

void THvbsSkinGauge::SetShowProgressText(bool montrer) {
    FShowProgressText = montrer;
    update();
}

void THvbsSkinGauge::SetShowPercent(bool montrer) {
    FShowPercent = montrer;
    update();
}

void THvbsSkinGauge::SetVertical(bool vertical) {
    FVertical = vertical;
    update();
}

bool THvbsSkinGauge::PeutRecolorer() const {
    // The skin data do the recolouring, so both the copy and loaded skin data are needed.
    return !FImage.isNull() && GetHvSkinData() && GetHvSkinData()->SkinCharge();
}

void THvbsSkinGauge::LireElement() {
    if (!Element()) return;
    // The copy is remade only when it is missing or came from other skin data; reading again from
    // the same data keeps the copy already recoloured.
    if (FImage.isNull() || FSkinDeLImage != GetHvSkinData()) {
        FImage = ImageElement().copy();
        FSkinDeLImage = GetHvSkinData();
        const TColor dominante = TUtilitairesCouleur::CouleurDominante(FImage.copy(Zone(QStringLiteral("barre"))));
        if (FHvCouleur != dominante && PeutRecolorer())
            GetHvSkinData()->ChangerUneCouleur(FImage, dominante, FHvCouleur, false);
    }
}

void THvbsSkinGauge::SetHvCouleur(TColor couleur) {
    if (couleur == FHvCouleur) return;
    if (PeutRecolorer()) GetHvSkinData()->ChangerUneCouleur(FImage, FHvCouleur, couleur, false);
    FHvCouleur = couleur;
    update();
}

QString THvbsSkinGauge::Texte() const {
    if (!FShowProgressText) return {};
    QString texte = FProgressText;
    // Example: range 0-100, value 37 and text "Fait " give "Fait 37%"; range 0-200 with value 50
    // gives 25%.
    if (FShowPercent) texte += QStringLiteral("%1%").arg(Plage().Proportion(100));
    return texte;
}

void THvbsSkinGauge::Peindre(QPainter& painter) {
    const bool skin = Element() && !FImage.isNull();
    QRect client = rect().adjusted(1, 1, -1, -1);
    if (skin) {
        const QRect normal = Zone(QStringLiteral("normal")), interieur = Zone(QStringLiteral("client"));
        DessinerZone(painter, FImage, normal, rect());
        if (!interieur.isEmpty() && !normal.isEmpty())
            client = rect().adjusted(interieur.left() - normal.left(), interieur.top() - normal.top(),
                                     interieur.right() - normal.right(), interieur.bottom() - normal.bottom());
    } else {
        painter.fillRect(rect(), CouleurQt(clWindow));
        painter.setPen(CouleurQt(clBtnShadow));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    QRect barre = client;
    if (FVertical)
        barre.setTop(client.bottom() + 1 - Plage().Proportion(client.height()));
    else
        barre.setWidth(Plage().Proportion(client.width()));
    // At the minimum the bar is empty and nothing is drawn.
    if (!barre.isEmpty()) {
        if (skin)
            painter.drawImage(barre, ZoneTransparente(FImage, Zone(QStringLiteral("barre"))));
        else
            painter.fillRect(barre, CouleurQt(FHvCouleur));
    }
    const QString texte = Texte();
    if (!texte.isEmpty()) {
        painter.setPen(CouleurQt(clWindowText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, texte);
    }
}
