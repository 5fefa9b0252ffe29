// The main window's pictures: the home picture stretched to its place, the
// lock button alike however the lock closed, and the current banner button
// down again after a refused password over the locked window.

#include "EssaiEcranPrincipal.h"

#include "Ihm/BoutonsImage/FlatBoutonImage.h"

#include <QEnterEvent>
#include <QLabel>
#include <QPixmap>
#include <QTest>

using namespace EssaiEcranPrincipal;

namespace {

// The mouse comes over the widget.
void Survoler(QWidget& widget) {
    const QPointF centre = QRectF(widget.rect()).center();
    QEnterEvent entree(centre, widget.mapTo(widget.window(), centre), widget.mapToGlobal(centre));
    QCoreApplication::sendEvent(&widget, &entree);
}

}  // namespace

// Given before the window is laid out, the picture still fills its place,
// centred, its proportions kept, and follows it.
TEST_F(EcranPrincipal, LImageDAccueilEstEtireeASaPlace) {
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    Ecran->SetImage(image);
    Ecran->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Ecran->ImageVisible());
    const QLabel& place = *Ecran->Image();
    ASSERT_GT(place.width(), 200);
    const QSize attendue = image.size().scaled(place.size(), Qt::KeepAspectRatio);
    EXPECT_EQ(place.pixmap().size(), attendue);
    EXPECT_EQ(place.alignment(), Qt::AlignCenter);
}

// Locked by a click or by the inactivity, with the mouse over the button:
// the same picture, that of a closed lock, not that of the open one.
TEST_F(EcranPrincipal, LeVerrouALeMemeAspectQuelleQueSoitSaFermeture) {
    AvecSurveillance();
    ASSERT_NO_FATAL_FAILURE(EnService());
    Ecran->show();
    THvFlatBoutonImage& verrou = *Ecran->BoutonVerrou();
    ASSERT_TRUE(verrou.isVisible());
    Survoler(verrou);
    const QImage ouvert = verrou.grab().toImage();

    QTest::mouseClick(&verrou, Qt::LeftButton, {}, verrou.rect().center());
    ASSERT_TRUE(Authentification->EstVerrouille());
    const QImage parClic = verrou.grab().toImage();
    Authentification->SetVerrouille(false);
    Liberer();
    ASSERT_FALSE(Authentification->EstVerrouille());

    Survoler(verrou);
    Minuteurs.Avancer(qint64(Authentification->GetDelai()) * 1000);
    ASSERT_TRUE(Authentification->EstVerrouille());
    const QImage parInactivite = verrou.grab().toImage();
    EXPECT_EQ(parClic, parInactivite);
    EXPECT_NE(parClic, ouvert);
    Liberer();
}

// The window locked, a banner button refused by the password: the current
// button is down again, the one clicked up.
TEST_F(EcranPrincipal, UnMotDePasseRefuseSurLeVerrouRenfonceLeBoutonCourant) {
    ASSERT_NO_FATAL_FAILURE(EnService());
    Ecran->show();
    Authentification->SetVerrouille(true);
    Liberer();
    Authentification->Accepter = false;
    QTest::mouseClick(Ecran->Bouton(PP_ParametresSecurite), Qt::LeftButton);
    EXPECT_EQ(Ecran->Panneau(), nullptr);
    EXPECT_TRUE(Ecran->Bouton(PP_UtilisateursConnectes)->Down());
    EXPECT_FALSE(Ecran->Bouton(PP_ParametresSecurite)->Down());
    EXPECT_TRUE(Ecran->ImageVisible());
}
