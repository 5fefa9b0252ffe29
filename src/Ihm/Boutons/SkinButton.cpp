/*
 * Implements a skinned push button that also acts as a toggle in groups. SetDown keeps one button
 * down per GroupIndex among siblings. Mouse, Space, Enter, Escape and mnemonic shortcuts all end
 * in CliquerBouton, which hands the modal result to the window, then runs OnClick or the QAction.
 * The active-default state follows the application's focus changes, and an event filter on the
 * top-level window catches the Enter and Escape keys no control took. With the graphic-chart
 * option the width follows the caption and buttons sharing an alignment index are moved to stay
 * packed. Painting uses the skin element's zones when an element exists, flat colours otherwise.
 */
#include "Ihm/Boutons/SkinButton.h"

#include "Ihm/Boutons/FenetreModale.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QShortcutEvent>

#include <algorithm>

namespace {

constexpr int kLargeurMinimaleBouton = 75;
constexpr qsizetype kCaptionCourte = 26;  // characters; longer captions get more room
constexpr TColor kCadreEnfonce = 0x00800000, kFondEnfonce = 0x00B59385, kFondSurvole = 0x00D2BDB6;

bool EstEntree(int touche) { return touche == Qt::Key_Return || touche == Qt::Key_Enter; }

}  // namespace

THvbsSkinButton::THvbsSkinButton(QWidget* parent) : TbsSkinControl(parent, QStringLiteral("button")) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    resize(75, 26);
    setFont(PolicePoints(QStringLiteral("Arial"), 8));
    // Focus is tracked application-wide only when a QApplication exists; the connection is kept so
    // the destructor can cut it.
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        FSuiviFocus = connect(application, &QApplication::focusChanged, this,
                              [this](QWidget*, QWidget* recu) { FocusChange(recu); });
    // Puts the filter on the window the button starts in; ParentChange moves it later.
    SuivreFenetre();
}

THvbsSkinButton::~THvbsSkinButton() {
    // Destroying the widget moves the focus: by then this is no button.
    disconnect(FSuiviFocus);
    if (FFenetre) FFenetre->removeEventFilter(this);
}

void THvbsSkinButton::SetCanFocused(bool peutFocus) {
    FCanFocused = peutFocus;
    // A button that cannot take focus also never answers Enter, Escape or Space and gives no modal
    // result, since those paths all test FCanFocused.
    setFocusPolicy(peutFocus ? Qt::StrongFocus : Qt::NoFocus);
}

void THvbsSkinButton::SetDown(bool down) {
    if (down == FDown) return;
    FDown = down;
    // Pressing a grouped button raises every sibling with the same GroupIndex unless all may be
    // up; the raised siblings go through SetDown(false), which raises no one further.
    if (down && Groupe() && !FAllowAllUp && parentWidget()) {
        for (QObject* objet : parentWidget()->children()) {
            auto* autre = dynamic_cast<THvbsSkinButton*>(objet);
            if (autre && autre != this && autre->FGroupIndex == FGroupIndex) autre->SetDown(false);
        }
    }
    update();
}

void THvbsSkinButton::SetGroupIndex(int groupe) {
    FGroupIndex = groupe;
    // Grouped buttons lose keyboard focus: SetGroupIndex(2) implies SetCanFocused(false), and
    // setting 0 again does not restore it.
    if (groupe != 0) SetCanFocused(false);
}

void THvbsSkinButton::SetGlyph(const QImage& glyph) {
    FGlyph = glyph;
    update();
}

void THvbsSkinButton::SetNumGlyphs(int nombre) {
    // The cell count is kept within 1 to 4: 0 becomes 1, 7 becomes 4.
    FNumGlyphs = std::clamp(nombre, 1, 4);
    update();
}

void THvbsSkinButton::SetMargin(int margin) {
    // Values under -1 are ignored.
    if (margin < -1 || margin == FMargin) return;
    FMargin = margin;
    update();
}

void THvbsSkinButton::SetSpacing(int spacing) {
    FSpacing = spacing;
    update();
}

void THvbsSkinButton::SetLayout(TbsButtonLayout layout) {
    FLayout = layout;
    update();
}

// Cells count from 1. Cell 3 is used when pressed and hovered with at least 3 cells, and cell 4
// when hovered with 4. Cell 2 is used when disabled with at least 2 cells, and cell 1 otherwise;
// with 2 cells, hovered and enabled, that gives 1.
int THvbsSkinButton::NumeroGlyphe() const {
    if (FaceEnfoncee() && FHot && FNumGlyphs >= 3) return 3;
    if (FHot && FNumGlyphs >= 4) return 4;
    return isEnabled() || FNumGlyphs < 2 ? 1 : 2;
}

void THvbsSkinButton::SetDefault(bool defaut) {
    FDefault = defaut;
    QWidget* focus = QApplication::focusWidget();
    // When this button can take focus and the focus is already in its window, the active-default
    // flag is worked out as a focus move would; otherwise it simply mirrors defaut.
    if (FCanFocused && focus && focus->window() == window())
        FocusChange(focus);  // as when the focus moves
    else
        FDefautActif = defaut;
    update();
}

// Focus on a button makes only that one the active default; focus on any other control of the
// window gives it back to the button marked default; focus in another window changes nothing. With
// A default: focus on B makes B active and A not; focus on an edit makes A active again.
void THvbsSkinButton::FocusChange(QWidget* recu) {
    if (!recu || recu->window() != window()) return;
    auto* bouton = dynamic_cast<THvbsSkinButton*>(recu);
    const bool actif = bouton ? bouton == this : FDefault;
    if (actif == FDefautActif) return;
    FDefautActif = actif;
    update();
}

void THvbsSkinButton::SetCaption(const QString& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    // The old mnemonic is released before the new caption's is grabbed: "&Oui" grabs Alt+O, and a
    // caption without & leaves FRaccourci at 0.
    if (FRaccourci) releaseShortcut(FRaccourci);
    const QKeySequence accelerateur = QKeySequence::mnemonic(caption);
    FRaccourci = accelerateur.isEmpty() ? 0 : grabShortcut(accelerateur);
    AjusterLargeur();
    update();
}

void THvbsSkinButton::SetAction(QAction* action) {
    // Only the connections from the old action to this button are cut.
    if (FAction) disconnect(FAction, nullptr, this, nullptr);
    FAction = action;
    if (!action) return;
    connect(action, &QAction::changed, this, [this] { AppliquerAction(); });
    AppliquerAction();
}

void THvbsSkinButton::AppliquerAction() {
    if (!FAction) return;
    SetCaption(FAction->text());
    setEnabled(FAction->isEnabled());
    // The action's icon becomes a 16×16 glyph over a filled background only while no glyph is set;
    // once set, later icon changes leave it.
    if (FGlyph.isNull() && !FAction->icon().isNull()) {
        QImage glyph(16, 16, QImage::Format_RGB32);
        glyph.fill(QColor(255, 0, 255));
        QPainter(&glyph).drawPixmap(0, 0, FAction->icon().pixmap(16, 16));
        SetGlyph(glyph);
    }
}

void THvbsSkinButton::CliquerBouton() {
    // The modal result goes first, so the dialog may already be done when OnClick runs; OnClick
    // wins over the action, whose trigger runs through SansException.
    if (FCanFocused && FModalResult != 0) DonnerResultatModal(*this, FModalResult);
    if (OnClick)
        AppelerEvenement(OnClick);
    else if (FAction)
        SansException([this] { FAction->trigger(); });
}

void THvbsSkinButton::SetCharteGraphique(bool automatique) {
    FCharteGraphique = automatique;
    AjusterLargeur();
}

void THvbsSkinButton::AjusterLargeur() {
    if (!FCharteGraphique) return;
    const int texte = QFontMetrics(font()).horizontalAdvance(FCaption);
    // Caption advance plus 30 under 26 characters, plus 60 from 26 on, at least 75: a 5-character
    // caption 40 px wide gives 75, a 12-character one 120 px wide gives 150.
    const int largeur = std::max(kLargeurMinimaleBouton, texte + (FCaption.size() < kCaptionCourte ? 30 : 60));
    if (largeur == width()) return;
    const int ancienne = width();
    // Right-aligned buttons keep their right edge: widening from 75 to 100 at x 200 moves the
    // button to x 175.
    if (FGroupeAlignement == gaDroite) move(x() + ancienne - largeur, y());
    resize(largeur, height());
    Realigner();
}

QList<THvbsSkinButton*> THvbsSkinButton::GroupeAlignes() const {
    QList<THvbsSkinButton*> groupe;
    // -1 means no group: the list is empty, so Realigner does nothing.
    if (FGroupeAlignementIndex == -1 || !parentWidget()) return groupe;
    for (QObject* objet : parentWidget()->children())
        if (auto* bouton = dynamic_cast<THvbsSkinButton*>(objet);
            bouton && bouton->FGroupeAlignementIndex == FGroupeAlignementIndex)
            groupe << bouton;
    // Ordered by the edge the alignment keeps: a button that has just
    // grown keeps its place among the others.
    const bool droite = FGroupeAlignement == gaDroite;
    std::stable_sort(groupe.begin(), groupe.end(), [droite](const THvbsSkinButton* a, const THvbsSkinButton* b) {
        return droite ? a->geometry().right() < b->geometry().right() : a->x() < b->x();
    });
    return groupe;
}

// Right alignment runs from the second-to-last to the first, putting each button up to this one
// against the left of the next. Left alignment runs from the second on, putting each from this one
// against the right of the previous. Left example: buttons at x 0 and 75, the first widened to
// 100, move the second to 100.
void THvbsSkinButton::Realigner() {
    const QList<THvbsSkinButton*> groupe = GroupeAlignes();
    const qsizetype moi = groupe.indexOf(const_cast<THvbsSkinButton*>(this));
    if (moi < 0) return;
    if (FGroupeAlignement == gaDroite) {
        for (qsizetype i = groupe.size() - 2; i >= 0; --i)
            if (i <= moi) groupe[i]->move(groupe[i + 1]->x() - groupe[i]->width(), groupe[i]->y());
    } else {
        for (qsizetype i = 1; i < groupe.size(); ++i)
            if (i >= moi) groupe[i]->move(groupe[i - 1]->x() + groupe[i - 1]->width(), groupe[i]->y());
    }
}

void THvbsSkinButton::SetGroupeAlignement(TGroupeAlignement alignement) {
    FGroupeAlignement = alignement;
    // The side is copied to every member of the current group, so they all realign the same way.
    for (THvbsSkinButton* bouton : GroupeAlignes()) bouton->FGroupeAlignement = alignement;
}

void THvbsSkinButton::SetGroupeAlignementIndex(int groupe) {
    if (groupe == FGroupeAlignementIndex) return;
    FGroupeAlignementIndex = groupe;
    // Joining a group realigns around this button only.
    Realigner();
}

// The form's Enter and Escape keys reach the window when no control took
// them: they are watched there.
void THvbsSkinButton::SuivreFenetre() {
    // window() changes on reparenting, so the filter follows it; a button that is its own window
    // installs none.
    QWidget* fenetre = window();
    if (fenetre == FFenetre) return;
    if (FFenetre) FFenetre->removeEventFilter(this);
    FFenetre = fenetre;
    if (fenetre != this) fenetre->installEventFilter(this);
}

bool THvbsSkinButton::eventFilter(QObject* objet, QEvent* evenement) {
    // Only key presses reaching the window itself, and only for enabled focusable buttons; every
    // such button in the window sees the key.
    if (objet == FFenetre && evenement->type() == QEvent::KeyPress && FCanFocused && isEnabled()) {
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        // Enter clicks the active default; Escape clicks a cancel button visible in the window
        // unless Shift is held; a click consumes the key.
        const bool entree = EstEntree(touche->key()) && FDefautActif;
        const bool echap = touche->key() == Qt::Key_Escape && FCancel &&
                           !(touche->modifiers() & Qt::ShiftModifier) && isVisibleTo(FFenetre);
        if (entree || echap) {
            CliquerBouton();
            return true;
        }
    }
    return TbsSkinControl::eventFilter(objet, evenement);
}

bool THvbsSkinButton::event(QEvent* evenement) {
    // FRaccourci 0 is excluded, so a button without a mnemonic never matches.
    if (evenement->type() == QEvent::Shortcut &&
        static_cast<QShortcutEvent*>(evenement)->shortcutId() == FRaccourci && FRaccourci != 0) {
        // A focusable button takes the focus first, which moves the active default onto it before
        // the click.
        if (FCanFocused) setFocus(Qt::ShortcutFocusReason);
        CliquerBouton();
        return true;
    }
    return TbsSkinControl::event(evenement);
}

void THvbsSkinButton::changeEvent(QEvent* evenement) {
    if (evenement->type() == QEvent::EnabledChange) {
        // Enabling or disabling drops the hover state until the mouse enters again.
        FHot = false;
        update();
    } else if (evenement->type() == QEvent::FontChange) {
        // A new font changes the caption's width.
        AjusterLargeur();
    } else if (evenement->type() == QEvent::ParentChange) {
        SuivreFenetre();
    }
    TbsSkinControl::changeEvent(evenement);
}

void THvbsSkinButton::keyPressEvent(QKeyEvent* evenement) {
    if (!FCanFocused) return TbsSkinControl::keyPressEvent(evenement);
    // Space lowers the button on press and clicks on release, ignoring auto-repeat; Enter clicks
    // at once.
    if (evenement->key() == Qt::Key_Space && !evenement->isAutoRepeat())
        SetDown(true);
    else if (EstEntree(evenement->key()))
        CliquerBouton();
    else
        return TbsSkinControl::keyPressEvent(evenement);
}

void THvbsSkinButton::keyReleaseEvent(QKeyEvent* evenement) {
    if (!FCanFocused || evenement->key() != Qt::Key_Space || evenement->isAutoRepeat())
        return TbsSkinControl::keyReleaseEvent(evenement);
    SetDown(false);
    CliquerBouton();
}

void THvbsSkinButton::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) return TbsSkinControl::mousePressEvent(evenement);
    // A focusable button takes the focus before being pressed, through the same path as a focus
    // change.
    if (FCanFocused && !hasFocus()) {
        FPriseFocus = true;
        setFocus(Qt::MouseFocusReason);
        FPriseFocus = false;
        if (!hasFocus()) return;  // the focus went elsewhere: the press is dropped
    }
    // FTenu marks a press begun on this button; mouseReleaseEvent passes on releases without it.
    FTenu = true;
    if (!FDown) {
        FHot = true;
        FPresseeEnfoncee = false;
        SetDown(true);
        // A grouped button clicks as soon as it goes down; pressing one already down only records
        // it, so the release can raise it when all may be up.
        if (Groupe()) CliquerBouton();
    } else {
        FPresseeEnfoncee = Groupe();
    }
    update();
}

// A double click counts as a second press, so a grouped button already down records it for the
// release.
void THvbsSkinButton::mouseDoubleClickEvent(QMouseEvent* evenement) { mousePressEvent(evenement); }

void THvbsSkinButton::mouseReleaseEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton || !FTenu) return TbsSkinControl::mouseReleaseEvent(evenement);
    FTenu = false;
    // A plain button clicks only when released inside it; dragging out cancels the click.
    const bool dedans = rect().contains(evenement->position().toPoint());
    if (!Groupe()) {
        SetDown(false);
        if (dedans) CliquerBouton();
    } else if (FPresseeEnfoncee && FAllowAllUp && dedans) {
        SetDown(false);
        CliquerBouton();
    }
    FPresseeEnfoncee = false;
    update();
}

void THvbsSkinButton::enterEvent(QEnterEvent* evenement) {
    FHot = true;
    // A grouped button that is down is not repainted here: its face stays pressed whatever the
    // hover.
    if (!(Groupe() && FDown)) update();
    TbsSkinControl::enterEvent(evenement);
}

void THvbsSkinButton::leaveEvent(QEvent* evenement) {
    FHot = false;
    if (!(Groupe() && FDown)) update();
    TbsSkinControl::leaveEvent(evenement);
}

void THvbsSkinButton::focusInEvent(QFocusEvent* evenement) {
    update();
    TbsSkinControl::focusInEvent(evenement);
}

void THvbsSkinButton::focusOutEvent(QFocusEvent* evenement) {
    // Losing focus raises a plain button, so a Space press is not left down.
    if (!Groupe()) SetDown(false);
    update();
    TbsSkinControl::focusOutEvent(evenement);
}

bool THvbsSkinButton::FaceEnfoncee() const {
    // The face is drawn pressed for a grouped button, while hovered, or with focus when no mouse
    // press is held: pressed and then dragged out, it comes up.
    return FDown && (Groupe() || FHot || (hasFocus() && !FTenu));
}

void THvbsSkinButton::LireElement() {
    // Zones are cleared first, so none stay from a previous skin.
    FZoneNormale = FZoneActive = FZoneEnfoncee = FZoneDesactivee = {};
    const TElementSkin* element = Element();
    if (!element) return;
    if (element->Police) {
        const TPoliceSkin& p = *element->Police;
        const TFontStyles style = (p.Gras ? fsBold : 0) | (p.Italique ? fsItalic : 0) | (p.Souligne ? fsUnderline : 0);
        const QFont police = PolicePoints(p.Nom, p.Hauteur, style);
        // Set only when different, to avoid a FontChange that would run AjusterLargeur for
        // nothing.
        if (police != font()) setFont(police);
    }
    // A colour missing from the element gives black.
    const auto couleur = [&](const char* etat) { return CouleurDeQt(element->Couleurs.value(QLatin1String(etat), Qt::black)); };
    FCouleurNormale = couleur("normal");
    FCouleurActive = couleur("actif");
    FCouleurEnfoncee = couleur("enfonce");
    FZoneNormale = element->Zone(QStringLiteral("normal"));
    FZoneActive = element->Zone(QStringLiteral("actif"));
    // Missing states fall back: active to normal, pressed to active; a missing disabled zone keeps
    // the face chosen above.
    if (FZoneActive.isEmpty()) FZoneActive = FZoneNormale;
    FZoneEnfoncee = element->Zone(QStringLiteral("enfonce"));
    if (FZoneEnfoncee.isEmpty()) FZoneEnfoncee = FZoneActive;
    FZoneDesactivee = element->Zone(QStringLiteral("desactive"));
}

void THvbsSkinButton::Peindre(QPainter& painter) {
    if (Element())
        PeindreAvecSkin(painter);
    else
        PeindreSansSkin(painter);
}

void THvbsSkinButton::PeindreAvecSkin(QPainter& painter) {
    // The skin's client area, placed in the button as the face is stretched.
    const QRect client = Zone(QStringLiteral("client"));
    // The focus area keeps the client zone's margins within the normal zone: normal 0,0–74,25 and
    // client 3,3–71,22 on a 100×30 button give 3,3–96,26.
    QRect focus = client.isEmpty() ? rect()
                                   : rect().adjusted(client.left() - FZoneNormale.left(),
                                                     client.top() - FZoneNormale.top(),
                                                     client.right() - FZoneNormale.right(),
                                                     client.bottom() - FZoneNormale.bottom());
    QRect zone = FZoneNormale;
    QFont police = font();
    TColor couleur = FCouleurNormale;
    int marge = 1;
    if (FaceEnfoncee()) {
        zone = FZoneEnfoncee;
        // Bold only if the caption fits, see PoliceMiseEnAvant.
        police = PoliceMiseEnAvant(focus);
        couleur = FCouleurEnfoncee;
        marge = 5;
    } else if (FHot) {
        zone = FZoneActive;
        police = PoliceMiseEnAvant(focus);
        couleur = FCouleurActive;
        marge = 3;
    }
    if (!isEnabled()) {
        if (!FZoneDesactivee.isEmpty()) zone = FZoneDesactivee;
        // Disabled text takes the skin's CouleurMoyen1, or the system grey text without skin data.
        couleur = GetHvSkinData() ? GetHvSkinData()->SkinJeuxCouleurs().CouleurMoyen1 : CouleurRGB(clGrayText);
    }
    DessinerZone(painter, ImageElement(), zone, rect());
    painter.setFont(police);
    painter.setPen(CouleurQt(couleur));
    DessinerGlypheEtTexte(painter, rect(), FMargin, false, NumeroGlyphe(), FNumGlyphs, FGlyph, FCaption, FLayout,
                          FSpacing);
    // The dotted frame lies 5 pixels outside the focus area when pressed, 3 when hovered, 1
    // otherwise, clipped to the button.
    if (FCanFocused && hasFocus())
        DessinerRectanglePointille(painter, focus.adjusted(-marge, -marge, marge, marge) & rect(), 0x00FFFFFF,
                                   false);
}

QFont THvbsSkinButton::PoliceMiseEnAvant(const QRect& client) const {
    QFont gras = font();
    gras.setBold(true);
    int place = client.width();
    if (!FGlyph.isNull() && (FLayout == blGlyphLeft || FLayout == blGlyphRight))
        place -= FGlyph.width() / FNumGlyphs + std::max(0, FSpacing);
    const int largeur = QFontMetrics(gras).horizontalAdvance(QString(FCaption).remove(u'&'));
    // Ampersands are removed before measuring; a caption too wide for bold keeps the normal font.
    return largeur <= place ? gras : font();
}

void THvbsSkinButton::PeindreSansSkin(QPainter& painter) {
    const bool enfonce = FaceEnfoncee();
    TColor cadre = clBtnShadow, fond = clBtnFace;
    if (enfonce) {
        cadre = kCadreEnfonce;
        fond = kFondEnfonce;
    } else if (FHot || hasFocus()) {
        cadre = kCadreEnfonce;
        fond = kFondSurvole;
    }
    painter.fillRect(rect(), CouleurQt(fond));
    painter.setPen(CouleurQt(cadre));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(CouleurQt(isEnabled() ? clBtnText : clBtnShadow));
    // Only this path passes the pressed state to DessinerGlypheEtTexte; the skinned one passes
    // false.
    DessinerGlypheEtTexte(painter, rect(), FMargin, enfonce, NumeroGlyphe(), FNumGlyphs, FGlyph, FCaption, FLayout,
                          FSpacing);
}
