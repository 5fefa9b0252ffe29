/*
 * Check boxes and radio buttons that paint themselves and turn clicks, keys and accelerators into
 * state changes. A mouse release inside the control, the caption's shortcut and, for check boxes,
 * Space or Enter run Click, which asks the kind's Basculer for the next state; SetState and
 * SetChecked repaint and call the kind's GererChangement, which fires OnClick or, for a radio
 * button, first unchecks its group. Painting goes to an off-screen image: background, the kind's
 * mark, caption, focus rectangle, then any hatching the mark asked for. Measuring waits until the
 * kind's constructor calls FinCreation.
 */
#include "Ihm/Cases/CustomCBRB.h"

#include "Ihm/Cases/PoliceSkin.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Dessin/DessinerObjet.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/Dessin/ValeurInactiveLisible.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include <algorithm>
#include <typeinfo>

namespace {

// Sides in pixels of the check box's square and mark, and of the radio button's circle and dot.
constexpr int kCoteCarre = 11;
constexpr int kCoteMarque = 7;
constexpr int kDiametreRond = 11;
constexpr int kDiametrePoint = 5;
constexpr int kDrapeauxAccelerateur = Qt::TextShowMnemonic;

// The caption as drawn: "&&" shows one ampersand, a single one marks the
// accelerator and takes no room.
QString SansAccelerateur(const QString& texte) {
    QString resultat;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        // An ampersand skips to the next character, which is kept as is: "A&&B&C" gives "A&BC"; a
        // trailing lone ampersand adds nothing.
        if (texte[i] == u'&') ++i;
        if (i < texte.size()) resultat += texte[i];
    }
    return resultat;
}

// Dotted, one pixel in two, as the platform's focus rectangle.
void DessinerRectangleFocus(QPainter& peintre, const QRect& r) {
    // Every second pixel from the top left corner along each edge.
    for (int x = r.left(); x <= r.right(); x += 2) {
        peintre.drawPoint(x, r.top());
        peintre.drawPoint(x, r.bottom());
    }
    for (int y = r.top(); y <= r.bottom(); y += 2) {
        peintre.drawPoint(r.left(), y);
        peintre.drawPoint(r.right(), y);
    }
}

}  // namespace

// Measuring stays off until the kind calls FinCreation, so this 93 by 17 size holds until then.
THvCustomCBRB::THvCustomCBRB(QWidget* parent, int taille) : QWidget(parent), FTaille(taille) {
    setFocusPolicy(Qt::StrongFocus);
    setFont(PolicePoints(QStringLiteral("Arial"), 8));
    resize(93, 17);
}

void THvCustomCBRB::SetCaption(const QString& texte) {
    if (texte == FCaption) return;
    FCaption = texte;
    // The old accelerator is released and the new caption's grabbed before measuring.
    SaisirAccelerateur();
    Remesurer();
    update();
}

void THvCustomCBRB::SetAutoSize(bool automatique) {
    if (automatique == FAutoSize) return;
    FAutoSize = automatique;
    Remesurer();
}

void THvCustomCBRB::SetWordWrap(bool aLaLigne) {
    if (aLaLigne == FWordWrap) return;
    FWordWrap = aLaLigne;
    Remesurer();
}

// No check against the current state: setting the same state again still calls GererChangement, so
// a check box fires OnClick again.
void THvCustomCBRB::SetState(TCheckBoxState etat) {
    FState = etat;
    FChecked = etat == TCheckBoxState::cbChecked;
    update();
    GererChangement();
}

void THvCustomCBRB::SetChecked(bool coche) {
    // The same value returns early, except from the third state: SetChecked(false) on a grayed box
    // still moves it to unchecked.
    if (coche == FChecked && FState != TCheckBoxState::cbGrayed) return;
    FChecked = coche;
    FState = coche ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked;
    update();
    GererChangement();
}

void THvCustomCBRB::SetTransparent(bool transparent) {
    FTransparent = transparent;
    update();
}

void THvCustomCBRB::SetCouleurCoche(TColor couleur) {
    FCouleurCoche = couleur;
    update();
}

void THvCustomCBRB::SetCouleurFondEnfonce(TColor couleur) {
    FCouleurFondEnfonce = couleur;
    update();
}

void THvCustomCBRB::SetColor(TColor couleur) {
    FCouleur = couleur;
    // A colour of its own stops following the parent, so paintEvent fills the background unless
    // Transparent.
    FParentColor = false;
    update();
}

void THvCustomCBRB::SetParentColor(bool suivre) {
    FParentColor = suivre;
    update();
}

void THvCustomCBRB::SetCouleurPolice(TColor couleur) {
    FCouleurPolice = couleur;
    update();
}

TColor THvCustomCBRB::CouleurLegende() const {
    // Disabled, the caption greys through SelonActivation unless ValeurLisibleInactive keeps its
    // readable colour.
    return ValeurLisibleInactive(*this) ? FCouleurPolice : SelonActivation(FCouleurPolice);
}

void THvCustomCBRB::SetTabStop(bool tabulation) { setFocusPolicy(tabulation ? Qt::StrongFocus : Qt::ClickFocus); }

void THvCustomCBRB::Click() { Basculer(); }

void THvCustomCBRB::Declencher() {
    if (OnClick) OnClick(this);
}

// An empty caption takes the kind's correction (check box 12, radio button 0).
int THvCustomCBRB::CorrectionLegende() const { return FCaption.isEmpty() ? CorrectionLegendeVide() : 0; }

int THvCustomCBRB::HauteurW() const { return QFontMetrics(font()).height(); }

int THvCustomCBRB::LargeurDisponible() const {
    // Control width less the mark's side and the caption's gap, plus the correction: a check box
    // 93 wide with a caption leaves 93 - 11 - 14 = 68.
    return width() + CorrectionLegende() - FTaille - EcartLegende();
}

int THvCustomCBRB::HauteurLegende(int largeurDisponible) const {
    const int hauteurW = HauteurW();
    if (!FWordWrap) return hauteurW;
    // Very tall so only the width wraps the text, and at least 1 wide so a narrow control still
    // measures.
    const QRect mesure = QFontMetrics(font()).boundingRect(QRect(0, 0, std::max(1, largeurDisponible), 0x3FFF),
                                                           Qt::TextWordWrap | kDrapeauxAccelerateur, FCaption);
    return std::max(hauteurW, mesure.height());
}

QSize THvCustomCBRB::TailleMesuree() const {
    // Font height 14 with side 11 gives max(11, 16) + 4 = 20.
    const int hauteur = std::max(FTaille, HauteurLegende(LargeurDisponible()) + 2) + 4;
    if (FWordWrap) return {width(), hauteur};
    const int legende = QFontMetrics(font()).horizontalAdvance(SansAccelerateur(FCaption));
    // A check box with an empty caption measures 0 + 11 - 12 + 14 = 13 wide.
    return {legende + FTaille - CorrectionLegende() + EcartLegende(), hauteur};
}

void THvCustomCBRB::Remesurer() {
    // Skipped before FinCreation because TailleMesuree calls the kind's virtual gap and
    // correction, which the base constructor cannot reach.
    if (!FAutoSize || !FCree) return;
    resize(TailleMesuree());
    // sizeHint returns the current size, so layouts only see the new one through updateGeometry.
    updateGeometry();
}

void THvCustomCBRB::SaisirAccelerateur() {
    if (FAccelerateur != 0) releaseShortcut(FAccelerateur);
    FAccelerateur = 0;
    const QKeySequence touche = QKeySequence::mnemonic(FCaption);
    // Id 0 stands for no grab; a caption without an accelerator leaves it at 0.
    if (!touche.isEmpty()) FAccelerateur = grabShortcut(touche);
}

bool THvCustomCBRB::event(QEvent* evenement) {
    if (evenement->type() == QEvent::Shortcut &&
        static_cast<QShortcutEvent*>(evenement)->shortcutId() == FAccelerateur) {
        // The accelerator is consumed even when disabled; it just toggles nothing.
        if (isEnabled()) {
            // StrongFocus contains ClickFocus, so the accelerator gives focus whichever TabStop
            // setting holds.
            if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::ShortcutFocusReason);
            SansException([this] { Click(); });
        }
        return true;
    }
    return QWidget::event(evenement);
}

void THvCustomCBRB::paintEvent(QPaintEvent*) {
    InitSkinSiNecessaire();
    // Drawn off-screen (the hatching works on the picture's pixels), then
    // copied; what is not painted lets the parent show through.
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    if (!FTransparent && !FParentColor) peintre.fillRect(rect(), CouleurQt(FCouleur));
    const int s = FTaille;
    // Top of the mark, centring it against one caption line: font height 14 and side 11 give (14 +
    // 6 - 11) / 2 = 4.
    const int a = (HauteurW() + 6 - s) / 2;
    const bool miroir = layoutDirection() == Qt::RightToLeft;
    if (miroir) {
        peintre.save();
        // Right to left, the mark drawn from x = 1 moves to the right edge; the hatching rectangle
        // later gets the same shift.
        peintre.translate(width() - s - 2, 0);
    }
    // Cleared before each mark so only a request from this paint is applied.
    FHachures.reset();
    DessinerMarque(peintre, a);
    if (miroir) peintre.restore();

    const int largeurDisponible = LargeurDisponible();
    const int hauteurLegende = HauteurLegende(largeurDisponible);
    // Caption top centred in the control, or 1 when the caption is taller: height 20 and caption
    // 14 give 3.
    const int g = hauteurLegende < height() ? (height() - hauteurLegende) / 2 : 1;
    const QRect zone = miroir ? QRect(QPoint(6, g), QPoint(width() - s - 7, height() - 2))
                              : QRect(QPoint(s + 6, g), QPoint(width() - 7, height() - 2));
    peintre.setPen(CouleurQt(CouleurLegende()));
    peintre.setFont(font());
    const int alignement = (miroir ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
    peintre.drawText(zone, alignement | kDrapeauxAccelerateur | (FWordWrap ? Qt::TextWordWrap : Qt::TextSingleLine),
                     FCaption);

    if (hasFocus() && TabStop()) {
        // The measured height; the dotted rectangle sits 2 pixels inside it: height 20 and n = 20
        // give rows 2 to 17.
        const int n = std::max(s, hauteurLegende + 2) + 4;
        const int haut = height() < n ? 1 : (height() - n) / 2 + 2;
        const int bas = height() < n ? height() - 1 : (height() + n) / 2 - 2;
        // Limited to the measured width; for a check box with an empty caption, measured 12
        // narrower, the right edge moves out 6.
        const int etendue = std::min(width(), TailleMesuree().width());
        const int gauche = miroir ? width() - etendue + 5 : 0;
        const int droite =
            miroir ? width() : etendue - 5 + (CorrectionLegende() != 0 ? 6 : 0);
        peintre.setPen(Qt::black);
        DessinerRectangleFocus(peintre, QRect(QPoint(gauche, haut), QPoint(droite - 1, bas - 1)));
    }
    // The painter must end before DessinerHachures changes the image's pixels directly.
    peintre.end();
    if (FHachures)
        THvDessinerObjet::DessinerHachures(image, FHachures->first.translated(miroir ? width() - s - 2 : 0, 0), 3, 1,
                                           FHachures->second);
    QPainter(this).drawImage(0, 0, image);
}

void THvCustomCBRB::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) return;
    FTenu = true;
    if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
    update();
}

void THvCustomCBRB::mouseReleaseEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) return;
    const bool tenu = FTenu;
    // Cleared before Click so the repaint shows it released; a press begun elsewhere, or a release
    // outside the control, toggles nothing.
    FTenu = false;
    update();
    if (tenu && rect().contains(evenement->position().toPoint())) SansException([this] { Click(); });
}

void THvCustomCBRB::changeEvent(QEvent* evenement) {
    switch (evenement->type()) {
        case QEvent::FontChange: Remesurer(); break;
        // A new parent may bring other skin data.
        case QEvent::ParentChange: InitSkinSiNecessaire(); break;
        case QEvent::EnabledChange: update(); break;
        default: break;
    }
    QWidget::changeEvent(evenement);
}

void THvCustomCBRB::focusInEvent(QFocusEvent* evenement) {
    update();
    QWidget::focusInEvent(evenement);
}

void THvCustomCBRB::focusOutEvent(QFocusEvent* evenement) {
    update();
    QWidget::focusOutEvent(evenement);
}

// FinCreation runs after the base constructor, so measuring reaches the check box's own gap and
// correction.
THvCustomCheckBox::THvCustomCheckBox(QWidget* parent) : THvCustomCBRB(parent, kCoteCarre) { FinCreation(); }

int THvCustomCheckBox::CorrectionLegendeVide() const { return 12; }

void THvCustomCheckBox::Basculer() {
    // Cycle: unchecked goes to grayed when AllowGrayed, else to checked; grayed goes to checked;
    // checked to unchecked.
    if (!isEnabled()) return;
    switch (State()) {
        case TCheckBoxState::cbUnchecked:
            SetState(AllowGrayed() ? TCheckBoxState::cbGrayed : TCheckBoxState::cbChecked);
            break;
        case TCheckBoxState::cbChecked: SetState(TCheckBoxState::cbUnchecked); break;
        case TCheckBoxState::cbGrayed: SetState(TCheckBoxState::cbChecked); break;
    }
}

// Every state change fires OnClick, including ones made by code.
void THvCustomCheckBox::GererChangement() { Declencher(); }

void THvCustomCheckBox::DessinerMarque(QPainter& peintre, int a) {
    const int s = Taille();
    peintre.setPen(Qt::NoPen);
    const QRect carre(1, a, s, s);
    peintre.setBrush(Qt::NoBrush);
    const QColor cadre = CouleurQt(SelonActivation(kCouleurCadre));
    // Four 1-pixel lines: top, bottom, left at x = 1, right at x = s.
    peintre.fillRect(carre.left(), carre.top(), s, 1, cadre);
    peintre.fillRect(carre.left(), carre.bottom(), s, 1, cadre);
    peintre.fillRect(carre.left(), carre.top(), 1, s, cadre);
    peintre.fillRect(carre.right(), carre.top(), 1, s, cadre);
    const QRect interieur(2, a + 1, s - 2, s - 2);
    // Pressed colour while held, white when enabled, nothing when disabled so the background
    // shows.
    if (Tenu())
        peintre.fillRect(interieur, CouleurQt(CouleurFondEnfonce()));
    else if (isEnabled())
        peintre.fillRect(interieur, CouleurQt(kCouleurFond));
    // Side 11 centres the 7 pixel mark at x = 3, y = a + 2.
    const QRect marque((s - kCoteMarque) / 2 + 1, a + (s - kCoteMarque) / 2, kCoteMarque, kCoteMarque);
    const QColor couleurMarque = CouleurQt(SelonActivation(CouleurCoche()));
    // The third state only asks for hatching, laid on by paintEvent once the painter ends.
    if (State() == TCheckBoxState::cbChecked)
        peintre.fillRect(marque, couleurMarque);
    else if (State() == TCheckBoxState::cbGrayed)
        DemanderHachures(marque, SelonActivation(CouleurCoche()));
}

void THvCustomCheckBox::keyReleaseEvent(QKeyEvent* evenement) {
    const int touche = evenement->key();
    // Toggled on release; other keys, and these when disabled, go to the base handling.
    if ((touche == Qt::Key_Space || touche == Qt::Key_Return || touche == Qt::Key_Enter) && isEnabled()) {
        update();
        SansException([this] { Click(); });
        return;
    }
    THvCustomCBRB::keyReleaseEvent(evenement);
}

THvCustomRadioButton::THvCustomRadioButton(QWidget* parent) : THvCustomCBRB(parent, kDiametreRond) {
    FinCreation();
    // Focus coming from a radio button of this very class (not a derived
    // one) checks this one, as moving through a group with the arrows does.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* ancien, QWidget* nouveau) {
        // typeid matches only this exact class, so focus from a derived radio button, or from no
        // widget, checks nothing.
        if (nouveau == this && ancien && typeid(*ancien) == typeid(THvCustomRadioButton))
            SansException([this] { Click(); });
    });
}

void THvCustomRadioButton::Basculer() {
    // Clicking a radio button already checked changes nothing and fires no OnClick.
    if (!Checked()) SetChecked(true);
    update();
}

void THvCustomRadioButton::GererChangement() {
    // Unchecking fires nothing; only the button becoming checked acts for the group.
    if (!Checked()) return;
    SetTabStop(true);
    if (QWidget* parent = parentWidget()) {
        // Direct children of the same parent; unchecking them re-enters their GererChangement,
        // which stops at the Checked test, and leaves only this button in the Tab order.
        const QObjectList freres = parent->children();
        for (QObject* objet : freres)
            if (auto* autre = dynamic_cast<THvCustomRadioButton*>(objet);
                autre && autre != this && autre->FGroupeIndex == FGroupeIndex) {
                autre->SetChecked(false);
                autre->SetTabStop(false);
            }
    }
    Declencher();
}

void THvCustomRadioButton::DessinerMarque(QPainter& peintre, int a) {
    const int s = Taille();
    // Smoothing only for the circles; turned off again before caption and focus dots.
    peintre.setRenderHint(QPainter::Antialiasing, true);
    peintre.setPen(CouleurQt(SelonActivation(kCouleurCadre)));
    if (Tenu())
        peintre.setBrush(CouleurQt(CouleurFondEnfonce()));
    else if (isEnabled())
        peintre.setBrush(CouleurQt(kCouleurFond));
    else
        peintre.setBrush(Qt::NoBrush);
    // Half-pixel offsets put the 1-pixel outline on pixel centres: side 11 gives x from 1.5 to
    // 11.5.
    peintre.drawEllipse(QRectF(1.5, a + 0.5, s - 1, s - 1));
    if (Checked()) {
        const QColor point = CouleurQt(SelonActivation(CouleurCoche()));
        peintre.setPen(point);
        peintre.setBrush(point);
        // Side 11 centres the dot at x = 4.5, 4 across.
        peintre.drawEllipse(QRectF((s - kDiametrePoint) / 2 + 1.5, a + (s - kDiametrePoint) / 2 + 0.5,
                                   kDiametrePoint - 1, kDiametrePoint - 1));
    }
    peintre.setRenderHint(QPainter::Antialiasing, false);
}

namespace {

// What both skinned kinds take from the skin data's current set and font.
template <class C>
void AppliquerSkinCase(C& controle, THvbsSkinData* skinData, qint32 numeroPolice, bool fondEnfonce) {
    // Without skin data the colours and font stay as they are.
    if (!skinData) return;
    const TJeuxCouleurs& jeu = skinData->SkinJeuxCouleurs();
    // Only when not following the parent, since SetColor would stop that.
    if (!controle.ParentColor()) controle.SetColor(jeu.CouleurLight);
    controle.SetCouleurCoche(jeu.CouleurFoncee);
    // Only the check box takes a pressed background from the skin.
    if (fondEnfonce) controle.SetCouleurFondEnfonce(jeu.CouleurMoyen1);
    if (controle.GetUseSkinFont()) {
        const TPoliceCouleur& source = skinData->GetPolice(numeroPolice);
        QFont police = controle.font();
        PrendreFormePoliceSkin(police, source);
        controle.setFont(police);
        controle.SetCouleurPolice(CouleurPoliceSkin(source));
    }
}

}  // namespace

THvSkinCheckBox::THvSkinCheckBox(QWidget* parent) : THvCustomCheckBox(parent), TAvecSkinnable(this) {
    // Check boxes take skin font 1, radio buttons font 0.
    SetOnInitialiseSkinData([this](THvbsSkinData* skinData) { AppliquerSkinData(skinData); });
}

void THvSkinCheckBox::AppliquerSkinData(THvbsSkinData* skinData) { AppliquerSkinCase(*this, skinData, 1, true); }

THvSkinRadioButton::THvSkinRadioButton(QWidget* parent) : THvCustomRadioButton(parent), TAvecSkinnable(this) {
    SetOnInitialiseSkinData([this](THvbsSkinData* skinData) { AppliquerSkinData(skinData); });
}

void THvSkinRadioButton::AppliquerSkinData(THvbsSkinData* skinData) { AppliquerSkinCase(*this, skinData, 0, false); }
