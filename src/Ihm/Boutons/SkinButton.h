#pragma once
// The toolkit's push button on the skin pack's control base: drawn from the
// skin element "button" (normal, hot, down and disabled faces) or, without
// one, with a plain frame; states hot (pointer over it), held (left button
// pressed on it) and down; Space, Enter, the form's Enter and Escape keys
// and the caption's accelerator; groups of buttons of one parent sharing a
// GroupIndex, of which one at most is down; a width that follows the
// caption (CharteGraphique); alignment groups that stay flush against one
// another when a width changes.

#include "Ihm/ControlesSkin/SkinControl.h"
#include "Ihm/Panneaux/DessinBoutons.h"

#include <QAction>
#include <QPointer>

#include <functional>

enum TGroupeAlignement : quint8 { gaGauche, gaDroite };

class THvbsSkinButton : public TbsSkinControl {
public:
    explicit THvbsSkinButton(QWidget* parent = nullptr);
    ~THvbsSkinButton() override;

    // Takes the focus and reacts to keys; also the tab stop.
    bool CanFocused() const { return FCanFocused; }
    void SetCanFocused(bool peutFocus);
    bool Down() const { return FDown; }
    // Down in a group without AllowAllUp releases the others of the group.
    void SetDown(bool down);
    int GroupIndex() const { return FGroupIndex; }
    // A group number turns CanFocused off.
    void SetGroupIndex(int groupe);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool tousHaut) { FAllowAllUp = tousHaut; }

    // A strip of NumGlyphs pictures: normal, disabled, pressed, hot; magenta
    // is transparent.
    const QImage& Glyph() const { return FGlyph; }
    void SetGlyph(const QImage& glyph);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int nombre);
    int Margin() const { return FMargin; }
    // -1 centres glyph and caption; lower values are refused.
    void SetMargin(int margin);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int spacing);
    TbsButtonLayout Layout() const { return FLayout; }
    void SetLayout(TbsButtonLayout layout);
    // The picture of the strip a face shows (1 to 4).
    int NumeroGlyphe() const;

    bool Default() const { return FDefault; }
    void SetDefault(bool defaut);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool cancel) { FCancel = cancel; }
    // Whether the form's Enter key acts on this button now.
    bool DefautActif() const { return FDefautActif; }
    // Given to the dialog holding the button when it is clicked (not 0).
    // Clicked while it can take the focus, a result other than 0 goes to
    // its window (DonnerResultatModal).
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int resultat) { FModalResult = resultat; }

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    // Caption, enabled state and, while the glyph is empty, the icon.
    QAction* Action() const { return FAction; }
    void SetAction(QAction* action);

    bool CharteGraphique() const { return FCharteGraphique; }
    void SetCharteGraphique(bool automatique);
    TGroupeAlignement GroupeAlignement() const { return FGroupeAlignement; }
    // Given to every button of the alignment group.
    void SetGroupeAlignement(TGroupeAlignement alignement);
    int GroupeAlignementIndex() const { return FGroupeAlignementIndex; }
    void SetGroupeAlignementIndex(int groupe);

    bool Hot() const { return FHot; }
    bool Held() const { return FTenu; }

    std::function<void()> OnClick;
    // Clicks the button as the user does.
    void CliquerBouton();

protected:
    void LireElement() override;
    void Peindre(QPainter& painter) override;
    bool event(QEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void keyReleaseEvent(QKeyEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void enterEvent(QEnterEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void focusInEvent(QFocusEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;

private:
    bool Groupe() const { return FGroupIndex != 0; }
    bool FaceEnfoncee() const;
    void AjusterLargeur();
    void Realigner();
    QList<THvbsSkinButton*> GroupeAlignes() const;
    void SuivreFenetre();
    void FocusChange(QWidget* recu);
    void PeindreAvecSkin(QPainter& painter);
    void PeindreSansSkin(QPainter& painter);
    // The caption's font on the hot and pressed faces: bold, unless bold
    // would not fit the face's client area, where the caption keeps its
    // weight rather than be cut.
    QFont PoliceMiseEnAvant(const QRect& client) const;
    void AppliquerAction();

    bool FCanFocused = true;
    bool FDown = false;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    QImage FGlyph;
    int FNumGlyphs = 1;
    int FMargin = -1;
    int FSpacing = 0;
    TbsButtonLayout FLayout = blGlyphLeft;
    bool FDefault = false;
    bool FCancel = false;
    int FModalResult = 0;
    QString FCaption;
    QPointer<QAction> FAction;
    bool FCharteGraphique = true;
    TGroupeAlignement FGroupeAlignement = gaDroite;
    int FGroupeAlignementIndex = -1;

    bool FHot = false;
    bool FTenu = false;
    bool FPresseeEnfoncee = false;  // a grouped button already down when pressed
    bool FDefautActif = false;
    bool FPriseFocus = false;  // the button gives itself the focus
    int FRaccourci = 0;        // the caption's accelerator, grabbed
    QPointer<QWidget> FFenetre;  // whose Enter and Escape keys it watches
    QMetaObject::Connection FSuiviFocus;

    // What the skin element gives the faces.
    QRect FZoneNormale, FZoneActive, FZoneEnfoncee, FZoneDesactivee;
    TColor FCouleurNormale = 0, FCouleurActive = 0, FCouleurEnfoncee = 0;
};
