// The sheets of flat image buttons, title bands, check boxes and radio
// buttons.

#include "Planche.h"

#include "Ihm/BoutonsImage/FlatBoutonImage.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>

namespace {

void SurvolerPlanche(QWidget* w) {
    QEnterEvent entree(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &entree);
}

void TenirPlanche(QWidget* w) {
    QMouseEvent appui(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &appui);
}

// One strip's six frames, each forced by the state that shows it.
std::unique_ptr<QWidget> PlancheBoutonsImage(const TContextePlanche&) {
    auto planche = std::make_unique<TPlanche>(6);
    const QString legendes[] = {QStringLiteral("normal"), QStringLiteral("désactivé"), QStringLiteral("tenu"),
                                QStringLiteral("enfoncé"), QStringLiteral("survolé"),
                                QStringLiteral("enfoncé survolé")};
    const QString bandes[] = {QStringLiteral("CroixPourFermetureFenetre"), QStringLiteral("MonsieurFiche"),
                              QStringLiteral("PunaisePourBandeauTitre")};
    for (const QString& nom : bandes)
        for (int vignette = 0; vignette < THvFlatBoutonImage::kNombreVignettes; ++vignette) {
            auto* bouton = new THvFlatBoutonImage;
            bouton->ChargerImageBmp(nom);
            bouton->SetGroupIndex(1 + vignette);  // alone in its cell: no exclusivity
            planche->Ajouter(legendes[vignette], bouton);
            if (vignette == 1) bouton->setEnabled(false);
            if (vignette == 2) TenirPlanche(bouton);
            if (vignette == 3 || vignette == 5) bouton->SetDown(true);
            if (vignette >= 4) SurvolerPlanche(bouton);
        }
    auto* legende = new THvFlatBoutonImage;
    legende->ChargerImageBmp(QStringLiteral("CroixPourFermetureFenetre"));
    legende->SetCaption(QStringLiteral("<b>A</b>"));
    planche->Ajouter(QStringLiteral("légende en texte brut"), legende);
    return planche;
}

}  // namespace

std::vector<TypePlanche> PlanchesBandeaux() {
    return {{QStringLiteral("bandeaux_boutons_image"), PlancheBoutonsImage}};
}
