/*
 * TPatienter is a fixed-size frameless window: a 168 px logo above a band of bold text, widened
 * when the text needs it, that disables the other windows while shown. Patienter runs whatever
 * ProcedurePatienter holds. By default that shows a TPatienter, paints it and runs the procedure
 * on the calling thread.
 */
#include "Ihm/Patience/Patienter.h"

#include "Ihm/Dessin/Polices.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Images/ChargementImage.h"

#include "Plateforme/Rtl/ChaineRessource.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include <memory>

ORVO_CHAINE_RESSOURCE(Patienter, Patientez, u"Patientez")

namespace {

// Width of the grey edge, and the inset of the parts inside it.
constexpr int kBiseau = 2;
constexpr TColor kMarine = 0x00800000;

void PatienterParDefaut(const QString& texte, const std::function<void()>& procedure) {
    // Freed on every path, before the procedure's error goes on.
    const auto fenetre = std::make_unique<TPatienter>(nullptr, texte);
    fenetre->show();
    // Painted now, because the procedure holds the thread the event loop would paint on.
    fenetre->repaint();
    procedure();
}

}  // namespace

TPatienter::TPatienter(QWidget* parent, const QString& texte)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), FImage(new QLabel(this)), FTexte(new QLabel(this)) {
    setWindowTitle(Patienter_RS_Patientez.Texte());
    const QFont police = PolicePoints(QStringLiteral("Arial"), 10, fsBold);
    const int largeurTexte = QFontMetrics(police).horizontalAdvance(texte);
    int largeur = kLargeur;
    // The inside (width minus 4) must take the text plus 4: a 200 px text gives 168 < 204, so the
    // window becomes 216 wide, while a 150 px text keeps 172.
    if (largeur - 2 * kBiseau < largeurTexte + 4) largeur = largeurTexte + 16;
    setFixedSize(largeur, kHauteur);

    const TGraphique image = ChargerImageRessource(TClasseGraphique::Png, QStringLiteral("LogoOrvoFairePatienter"));
    FImage->setScaledContents(true);
    if (image.Image().width() > 2) FImage->setPixmap(QPixmap::fromImage(image.Image()));
    // Centred: (216 - 168) / 2 = 24. The text band starts at 203 - 2 - 31 = 170, where the picture
    // ends.
    FImage->setGeometry((largeur - 168) / 2, kBiseau, 168, 168);

    FTexte->setTextFormat(Qt::PlainText);
    FTexte->setAlignment(Qt::AlignCenter);
    FTexte->setFont(police);
    FTexte->setAutoFillBackground(true);
    QPalette palette = FTexte->palette();
    palette.setColor(QPalette::Window, CouleurQt(kMarine));
    palette.setColor(QPalette::WindowText, Qt::white);
    FTexte->setPalette(palette);
    FTexte->setText(texte);
    FTexte->setGeometry(kBiseau, kHauteur - kBiseau - kHauteurTexte, largeur - 2 * kBiseau, kHauteurTexte);
}

void TPatienter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(Qt::gray, kBiseau));
    // A 2 px pen on the rectangle inset by 1 keeps the whole edge inside the window.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void TPatienter::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    FDesactivees.Desactiver(this);
}

void TPatienter::hideEvent(QHideEvent* evenement) {
    FDesactivees.Reactiver();
    QWidget::hideEvent(evenement);
}

TProcedurePatienter& ProcedurePatienter() {
    // Built on first use and shared by every call, so a replacement set here serves all later
    // calls.
    static TProcedurePatienter procedure;
    return procedure;
}

void Patienter(const QString& texte, const std::function<void()>& procedure) {
    TProcedurePatienter& actuelle = ProcedurePatienter();
    // The default then stays installed for later calls.
    if (!actuelle) actuelle = PatienterParDefaut;
    actuelle(texte, procedure);
}
