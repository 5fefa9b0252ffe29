/*
 * Builds and runs the dialog window: construction creates the title band, the content panel and
 * the button row, then sizes the window to its frame or to a 300 x 100 content. Resize places the
 * band at the top, the row at the bottom and the content between them. SetClientWidth and
 * SetClientHeight resize the window under guard flags, so Resize runs only once their own resize
 * is done, and FEnDisposition keeps Resize from re-entering through resizeEvent. Buttons made in
 * SetBoutons have their widths cached in FLargeurs and are placed right to left by PlacerBoutons.
 * Clicks, Esc and the band's close button record FBoutonClique and close, which ends the nested
 * loop in ShowModal.
 */
#include "Ihm/Dialogues/BoiteDeDialogue.h"

#include "Ihm/Activation/Frame.h"
#include "Ihm/Activation/MonsieurFiche.h"
#include "Ihm/AttenteFermeture/AttenteFermeture.h"
#include "Ihm/Bandeaux/SkinPanelTitre.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/Dialogues/PanneauContenu.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>

#include <utility>

namespace {

// Dialogs are drawn in the set "Violette" until skin data says otherwise.
constexpr int kJeuViolette = 8;
const TJeuxCouleurs& JeuViolette() { return JeuxCouleursPredefinis()[kJeuViolette]; }

constexpr int kRayonDialogue = 8;
constexpr int kBordureDialogue = 2;
constexpr int kTaillePoliceBandeau = 9;
constexpr TColor kBlancPolice = 0x00FFFFFF;
// Room left beside each button when there is no skin data to draw them.
constexpr int kMargeSansSkin = 2;

}  // namespace

THvCustomBoiteDeDialogue::THvCustomBoiteDeDialogue(QWidget* proprietaire, TGenreBandeau genre,
                                                   THvBDBoutons boutons, const QString& titre,
                                                   TClasseCadre classeCadre, const TGraphique* image,
                                                   THvbsSkinData* skinData)
    : QWidget(proprietaire, Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      TAvecArrondi(this),
      TAvecSkinnable(this),
      FColor(JeuViolette().CouleurClaire),
      FDeplacement(this) {
    // The window's rounding and border are its own, not taken from a parent.
    SetRayonCourbure(kRayonDialogue);
    SetParentRayonCourbure(false);
    SetParentCoinsArrondis(false);
    SetMAJRegion(true);
    SetBordure(true);
    SetLargeurBordure(kBordureDialogue);
    GetCouleurBordure().SetCouleurActive(JeuViolette().CouleurFoncee);
    resize(kLargeurInitiale, kHauteurInitiale);
    // Dragging the window body moves it; the band joins the same mover in CreerBandeauTitre.
    FDeplacement.Suivre(this);

    // The band exists before SetCaption below, so the caption goes to the band as well as to the
    // window title.
    CreerBandeauTitre(genre);
    FContenu = new TPanneauContenu(this);
    FContenu->SetParentColor(true);
    FContenu->SetCoinsArrondis(0);
    FContenu->SetParentRayonCourbure(false);
    FContenu->SetParentCoinsArrondis(false);
    SetCaption(titre);

    FRangee = new QWidget(this);
    // First layout with band, content and row all in place; Resize returns early while FContenu is
    // still null.
    Resize();
    // Skin data given now lays out the row with the skin's sizes; data given later arrives through
    // InitialisationSkin, hooked just below.
    if (skinData) {
        SetHvSkinData(skinData);
        DisposerRangee();
    }
    SetOnInitialiseSkinData([this](THvbsSkinData* donnees) { InitialisationSkin(donnees); });
    // With no buttons, DisposerRangee still runs: the row becomes 0 x 0 and the minimum width 0.
    if (!boutons.EstVide())
        SetBoutons(boutons);
    else
        DisposerRangee();
    if (image) SetImage(*image);
    // Without a frame class the content takes the default 300 x 100.
    if (classeCadre)
        SetClassOfCadre(classeCadre);
    else
        AjusterTailleAuContenu();
    Resize();
}

THvCustomBoiteDeDialogue::~THvCustomBoiteDeDialogue() {
    if (OnDestruction) SansException([this] { std::exchange(OnDestruction, nullptr)(); });
    // The focus leaves while every control is whole: controls that follow
    // the application's focus changes must not hear of them half destroyed.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) focus->clearFocus();
}

void THvCustomBoiteDeDialogue::CreerBandeauTitre(TGenreBandeau genre) {
    if (genre == TGenreBandeau::Skin) {
        // The skin band keeps its own font family and only takes the band's size: 9 points give 12
        // pixels.
        auto* bandeau = new THvSkinPanelTitreDlg(this);
        QFont police = bandeau->font();
        police.setPixelSize(PixelsDePoints(kTaillePoliceBandeau));
        bandeau->SetPolice(police);
        FBandeau = bandeau;
    } else {
        // The plain band writes in Arial bold 9, white, on the colour set's dark colour.
        FBandeau = new THvPanelTitre(this);
        FBandeau->SetPolice(PolicePoints(QStringLiteral("Arial"), kTaillePoliceBandeau, fsBold));
        FBandeau->SetCouleurPolice(kBlancPolice);
        FBandeau->SetColor(JeuViolette().CouleurFoncee);
    }
    // Only the close button shows at first; SetAide and SetConfiguration turn the others on.
    FBandeau->SetBoutonAide(false);
    FBandeau->SetBoutonFermer(true);
    FBandeau->SetBoutonConfiguration(false);
    FBandeau->SetParentRayonCourbure(true);
    FBandeau->SetParentCoinsArrondis(true);
    FBandeau->SetVertAutoSize(true);
    FBandeau->SetVerticalAlignment(TAlignementVertical::Centre);
    FBandeau->SetBasculeCours(false);
    FBandeau->SetDegrade(false);
    // The Esc button is recorded before the handler runs, so the handler can read BoutonClique,
    // and ShowModal answers that button's result.
    FBandeau->OnFermerClick = [this](QWidget*) {
        FBoutonClique = BoutonEchap(FBoutons);
        if (OnBoutonFermerTitreClick) OnBoutonFermerTitreClick(this);
        close();
    };
    FBandeau->OnAideClick = [this](QWidget*) { CliquerAide(); };
    FBandeau->OnConfigurationClick = [this](QWidget*) {
        if (OnBoutonConfigutationTitreClick) OnBoutonConfigutationTitreClick(this);
    };
    // The content starts below the band, so a change in the band's height lays the dialog out
    // again.
    FBandeau->SurHauteurChange = [this](QWidget*, int, int) { Resize(); };
    FDeplacement.Suivre(FBandeau);
}

void THvCustomBoiteDeDialogue::CliquerAide() {
    // The help window opens only when the band shows its help button, an identifier is set and an
    // IMonsieurFiche is found; in every other case OnBoutonAideTitreClick runs instead.
    if (Aide() && !FIdentifiantAide.isEmpty())
        if (const Ref<IMonsieurFiche> aide = GetMonsieurFiche()) {
            aide->AfficherAide(FIdentifiantAide);
            return;
        }
    if (OnBoutonAideTitreClick) OnBoutonAideTitreClick(this);
}

THvCustomPanelArrondi* THvCustomBoiteDeDialogue::PanneauContenu() const { return FContenu; }

// ---- Buttons

namespace {
// The caption, the button sized once to it and then kept at that width.
void Legender(THvbsSkinButton& bouton, const QString& caption) {
    bouton.SetCharteGraphique(true);
    bouton.SetCaption(caption);
    bouton.SetCharteGraphique(false);
}
}  // namespace

void THvCustomBoiteDeDialogue::SetBoutons(THvBDBoutons boutons) {
    // Everything built for the previous set goes first; deleting through a null QPointer does
    // nothing, and a deleted button's QPointer becomes null.
    FBoutons = {};
    FLargeurs.fill(0);
    for (auto& bouton : FBoutonsRangee) delete bouton.data();
    const bool visible = FRangee->isVisible();
    // The row stays hidden while it is rebuilt; afterwards it shows if it showed before or if the
    // dialog is already visible.
    FRangee->hide();
    // Buttons are made from the highest value down; one whose creation throws is dropped and left
    // out of FBoutons, so the set can end up smaller than the one asked for.
    for (int n = kDernierBouton; n >= 1; --n) {
        const auto valeur = THvBDBouton(n);
        if (!boutons.Contient(valeur)) continue;
        THvbsSkinButton* bouton = nullptr;
        try {
            bouton = new THvbsSkinButton(FRangee);
            Legender(*bouton, CaptionBouton(valeur));
            bouton->OnClick = [this, valeur] { CliquerBouton(valeur); };
            // The width after captioning is cached: DisposerRangee and LargeurBouton read it from
            // FLargeurs.
            FLargeurs[n] = bouton->width();
            FBoutonsRangee[n] = bouton;
            FBoutons.Ajouter(valeur);
        } catch (...) {
            delete bouton;
            FBoutonsRangee[n] = nullptr;
            FLargeurs[n] = 0;
        }
    }
    // Tab order: by value.
    QWidget* precedent = nullptr;
    // Buttons were created from 11 down, so the tab chain is set explicitly from 1 up.
    for (int n = 1; n <= kDernierBouton; ++n)
        if (THvbsSkinButton* b = FBoutonsRangee[n]) {
            if (precedent) QWidget::setTabOrder(precedent, b);
            precedent = b;
        }
    DisposerRangee();
    FRangee->setVisible(visible || isVisible());
}

THvbsSkinButton* THvCustomBoiteDeDialogue::Bouton(THvBDBouton bouton) const {
    // A value out of range gives null, and so does a button left out of the set, since its entry
    // was deleted or never filled.
    return bouton <= kDernierBouton ? FBoutonsRangee[bouton].data() : nullptr;
}

int THvCustomBoiteDeDialogue::LargeurBouton(THvBDBouton bouton) const {
    return bouton <= kDernierBouton ? FLargeurs[bouton] : 0;
}

void THvCustomBoiteDeDialogue::DisposerRangee() {
    // Before the row exists, only the minimum width is reset and the window sized to its content.
    if (!FRangee) {
        setMinimumWidth(0);
        AjusterTailleAuContenu();
        return;
    }
    int largeur = 0, hauteur = 0;
    if (!FBoutons.EstVide()) {
        hauteur = kHauteurRangee;
        // The row is 1 plus each button's width, plus 2 per button when no skin data is set.
        // Valider and Annuler 75 wide without skin give 1 + 77 + 77 = 155, so the window is at
        // least 155 + 16 = 171 wide.
        largeur = 1;
        for (int n = 1; n <= kDernierBouton; ++n)
            if (FBoutons.Contient(THvBDBouton(n))) largeur += FLargeurs[n] + (IsInitialized() ? 0 : kMargeSansSkin);
    }
    FRangee->resize(largeur, hauteur);
    setMinimumWidth(FBoutons.EstVide() ? 0 : largeur + 2 * kBorderWidth);
    AjusterTailleAuContenu();
    // Buttons are placed last, since PlacerBoutons starts from the row's new width.
    PlacerBoutons();
}

void THvCustomBoiteDeDialogue::PlacerBoutons() {
    // From the row's right edge leftwards, highest value first, so that the buttons read by value
    // from left to right. With a row 155 wide and no skin data, Valider 75 lands at 80 and Annuler
    // 75 at 78 - 75 = 3.
    int x = FRangee ? FRangee->width() : LargeurCadre();
    for (int n = kDernierBouton; n >= 1; --n) {
        THvbsSkinButton* bouton = FBoutonsRangee[n];
        if (!bouton || !FBoutons.Contient(THvBDBouton(n))) continue;
        bouton->move(x - bouton->width(), 0);
        x = bouton->x() - (IsInitialized() ? 0 : kMargeSansSkin);
    }
}

// Without that button in the row, the row itself takes the focus.
void THvCustomBoiteDeDialogue::DonnerFocusBouton(THvBDBouton bouton) {
    if (THvbsSkinButton* b = Bouton(bouton))
        b->setFocus();
    else if (FRangee)
        FRangee->setFocus();
}

// A button not in the row is ignored; otherwise the new width is cached and the row laid out
// again, since the row is sized from that cache.
void THvCustomBoiteDeDialogue::RenommerBouton(THvBDBouton bouton, const QString& caption) {
    THvbsSkinButton* b = Bouton(bouton);
    if (!b) return;
    Legender(*b, caption);
    FLargeurs[bouton] = b->width();
    DisposerRangee();
}

void THvCustomBoiteDeDialogue::CliquerBouton(THvBDBouton bouton) {
    FBoutonClique = bouton;
    close();
}

void THvCustomBoiteDeDialogue::Echapper() {
    FBoutonClique = BoutonEchap(FBoutons);
    close();
}

// The row's width depends on whether skin data is set (the 2-pixel gaps), so it is worked out
// again.
void THvCustomBoiteDeDialogue::InitialisationSkin(THvbsSkinData*) { DisposerRangee(); }

// ---- Frame and sizes

void THvCustomBoiteDeDialogue::SetClassOfCadre(TClasseCadre classe) {
    // The old frame is unhooked from the content panel before it is deleted, so the panel never
    // holds a freed frame.
    if (FCadre) {
        FContenu->SetRemplissage(nullptr);
        delete FCadre;
        FCadre = nullptr;
        FClasseCadre = nullptr;
        AjusterTailleAuContenu();
    }
    if (!classe) return;
    THvCustomFrame* cadre = classe(this);
    // A frame that is not a THvFrame is deleted before the throw; any old frame is already gone,
    // so the dialog is left without a frame.
    if (!dynamic_cast<THvFrame*>(cadre)) {
        delete cadre;
        throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
    }
    // The frame sits inside the content panel's border.
    cadre->setParent(FContenu);
    cadre->move(FContenu->BorderWidth(), FContenu->BorderWidth());
    cadre->show();
    FCadre = cadre;
    FClasseCadre = classe;
    AjusterTailleAuContenu();
    FContenu->SetRemplissage(cadre);
}

// The frame's current size becomes the net client size; the frame itself is not resized.
void THvCustomBoiteDeDialogue::AjusterTailleAuContenu() {
    if (FCadre) {
        const QSize taille = FCadre->size();
        SetClientWidth(taille.width());
        SetClientHeight(taille.height());
    } else {
        SetClientWidth(kLargeurSansCadre);
        SetClientHeight(kHauteurSansCadre);
    }
    Resize();
}

// With a band 24 high, a row 30 high and a rounded content with a border of 2: 24 + 4 + 30 + 4 + 4
// = 66.
int THvCustomBoiteDeDialogue::RetraitHauteur() const {
    int retrait = 0;
    // The band stands at the client area's top.
    if (FBandeau && FAvecTitre) retrait += FBandeau->height() + kEcart;
    if (FRangee && !FBoutons.EstVide()) retrait += FRangee->height() + kEcart;
    if (FContenu && FContenu->AvecCoinsArrondis()) retrait += 2 * FContenu->BorderWidth();
    return retrait;
}

int THvCustomBoiteDeDialogue::RetraitLargeur() const {
    return FContenu && FContenu->AvecCoinsArrondis() ? 2 * FContenu->BorderWidth() : 0;
}

// A window 424 wide with a rounded content whose border is 2 gives 424 - 16 - 4 = 404.
int THvCustomBoiteDeDialogue::ClientWidth() const { return LargeurCadre() - RetraitLargeur(); }
int THvCustomBoiteDeDialogue::ClientHeight() const { return HauteurCadre() - RetraitHauteur(); }

// Qt tells a hidden window its new size only when it shows: laid out here.
void THvCustomBoiteDeDialogue::SetClientWidth(int largeur) {
    {
        // The guard makes Resize, reached through resizeEvent, return at once; Resize runs once
        // afterwards with the guard restored. A net 300 without rounded content asks for 316,
        // raised to the minimum width when the row needs more.
        const QScopedValueRollback garde(FGardeLargeur, true);
        resize(qMax(minimumWidth(), largeur + RetraitLargeur() + 2 * kBorderWidth), height());
    }
    Resize();
}

void THvCustomBoiteDeDialogue::SetClientHeight(int hauteur) {
    {
        const QScopedValueRollback garde(FGardeHauteur, true);
        // A net 100 with a band 24 high, the row and no rounded content gives 100 + 28 + 34 + 16 =
        // 178.
        resize(width(), hauteur + RetraitHauteur() + 2 * kBorderWidth);
    }
    Resize();
}

void THvCustomBoiteDeDialogue::Resize() {
    // Returns while a SetClient resize is under way, during its own layout (its resize below
    // re-enters through resizeEvent), and before the content panel exists.
    if (FGardeLargeur || FGardeHauteur || FEnDisposition || !FContenu) return;
    const QScopedValueRollback garde(FEnDisposition, true);
    SetMAJRegion(true);
    // The net height is read before the band is laid out, so that the window can be grown or
    // shrunk afterwards to keep it if Disposer changes the band's height.
    const int hauteurNette = ClientHeight();
    if (FBandeau) {
        FBandeau->setVisible(FAvecTitre);
        if (FAvecTitre) {
            FBandeau->setGeometry(kBorderWidth, kBorderWidth, LargeurCadre(), FBandeau->height());
            FBandeau->Disposer();
            const QScopedValueRollback gardeHauteur(FGardeHauteur, true);
            resize(width(), hauteurNette + RetraitHauteur() + 2 * kBorderWidth);
        }
    }
    const bool avecRangee = FRangee && !FBoutons.EstVide();
    if (FRangee) {
        FRangee->setVisible(avecRangee);
        if (avecRangee) {
            FRangee->resize(LargeurCadre(), FRangee->height());
            // With a window 211 high and a row 30 high, the row's top is at 8 + 211 - 8 - 30 - 4 =
            // 177.
            FRangee->move(kBorderWidth, kBorderWidth + height() - kBorderWidth - FRangee->height() - kEcart);
            PlacerBoutons();
        }
    }
    // The content fills the client area less the band and the row.
    int haut = kBorderWidth, bas = height() - kBorderWidth;
    // Window 211 high, band 24, row 30: haut is 8 + 28 + 4 = 40 and bas 203 - 30 = 173, so the
    // content is 133 high.
    if (FBandeau && FAvecTitre) haut += FBandeau->height() + kEcart;
    if (avecRangee) {
        haut += kEcart;
        bas -= FRangee->height();
    }
    // On a window too small for band and row, the content's height is 0 rather than negative.
    FContenu->setGeometry(kBorderWidth, haut, LargeurCadre(), qMax(0, bas - haut));
    FContenu->Placer();
    InvalidateNC();
}

// Every size change, including those from outside, goes through Resize; its guards stop the nested
// calls.
void THvCustomBoiteDeDialogue::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    Resize();
}

// ---- Band

void THvCustomBoiteDeDialogue::SetAvecTitre(bool avecTitre) {
    // The net height is kept: the window grows or shrinks by the band's height plus the gap.
    if (avecTitre == FAvecTitre) return;
    const int hauteurNette = ClientHeight();
    FAvecTitre = avecTitre;
    SetClientHeight(hauteurNette);
    Resize();
}

// Without a band the caption is empty; the window title is not read.
QString THvCustomBoiteDeDialogue::Caption() const { return FBandeau ? FBandeau->Caption() : QString(); }

// The window title and the band's caption are set together.
void THvCustomBoiteDeDialogue::SetCaption(const QString& titre) {
    setWindowTitle(titre);
    if (FBandeau) FBandeau->SetCaption(titre);
}

bool THvCustomBoiteDeDialogue::Aide() const { return FBandeau && FBandeau->Bouton(TBoutonTitre::Aide); }
void THvCustomBoiteDeDialogue::SetAide(bool aide) {
    if (FBandeau) FBandeau->SetBoutonAide(aide);
}
bool THvCustomBoiteDeDialogue::Configuration() const {
    return FBandeau && FBandeau->Bouton(TBoutonTitre::Configuration);
}
void THvCustomBoiteDeDialogue::SetConfiguration(bool configuration) {
    if (FBandeau) FBandeau->SetBoutonConfiguration(configuration);
}
bool THvCustomBoiteDeDialogue::BoutonFermerTitre() const {
    return FBandeau && FBandeau->Bouton(TBoutonTitre::Fermer);
}
void THvCustomBoiteDeDialogue::SetBoutonFermerTitre(bool present) {
    if (FBandeau) FBandeau->SetBoutonFermer(present);
}
void THvCustomBoiteDeDialogue::SetImage(const TGraphique& image) {
    if (FBandeau) FBandeau->SetImage(image);
}
void THvCustomBoiteDeDialogue::AjouterBoutonTitre(int position, const QString& nom) {
    if (FBandeau) FBandeau->AjouterBouton(position, nom);
}
void THvCustomBoiteDeDialogue::SupprimerBoutonTitre(const QString& nom) {
    if (FBandeau) FBandeau->SupprimerBouton(nom);
}

// The colour only fills the window in paintEvent; the border keeps the colour set at construction.
void THvCustomBoiteDeDialogue::SetColor(TColor couleur) {
    FColor = couleur;
    InvalidateNC();
    update();
}

// ---- Painting, keys, showing

void THvCustomBoiteDeDialogue::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), CouleurQt(FColor));
    AppliquerArrondis(true, &painter, FRegion, rect());
}

// Only a bare Esc closes the dialog; Esc with a modifier goes on to QWidget's own handling.
void THvCustomBoiteDeDialogue::keyPressEvent(QKeyEvent* evenement) {
    if (evenement->key() == Qt::Key_Escape && evenement->modifiers() == Qt::NoModifier) {
        evenement->accept();
        SansException([this] { Echapper(); });
        return;
    }
    QWidget::keyPressEvent(evenement);
}

// Centred on the available area of the window's screen, or of the primary one: an area of 1920 x
// 1040 and a window of 424 x 211 put it at 748, 414.
void THvCustomBoiteDeDialogue::Centrer() {
    QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!ecran) return;
    const QRect zone = ecran->availableGeometry();
    move(zone.x() + (zone.width() - width()) / 2, zone.y() + (zone.height() - height()) / 2);
}

// Centred only the first time it shows, so a window that was moved stays where it is when shown
// again.
void THvCustomBoiteDeDialogue::showEvent(QShowEvent* evenement) {
    if (!FPositionne) {
        FPositionne = true;
        Centrer();
    }
    QWidget::showEvent(evenement);
    if (OnShow) SansException([this] { OnShow(); });
}

qint32 THvCustomBoiteDeDialogue::ShowModal() {
    // Already waiting: a nested call answers 0 at once.
    if (FAttente) return 0;
    TAttenteFermeture attente(*this);
    FAttente = &attente;
    // FModalResult is cleared but FBoutonClique is not, so a button recorded before this call
    // still answers if nothing else is chosen during the wait.
    FModalResult = 0;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    // Freed while it waited: nothing of it may be touched.
    if (!attente.Attendre(QEventLoop::DialogExec)) return 0;
    FAttente = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    // A modal result given while waiting wins over the button: Non clicked gives 7, and the close
    // button with Annuler in the row gives 2.
    return FModalResult != 0 ? FModalResult : ResultatBouton(FBoutonClique);
}

// Outside ShowModal the result is only stored.
void THvCustomBoiteDeDialogue::SetModalResult(qint32 resultat) {
    FModalResult = resultat;
    if (resultat != 0 && EnModal()) close();
}

// The flag is not read here: the dialog always shows modally.
qint32 THvCustomBoiteDeDialogue::Afficher(bool) { return ShowModal(); }

// The search starts at the parent, so a dialog passed in finds the dialog around it, not itself.
THvCustomBoiteDeDialogue* TrouverBoiteDeDialogue(const QWidget* controle) {
    for (QWidget* parent = controle ? controle->parentWidget() : nullptr; parent; parent = parent->parentWidget())
        if (auto* dialogue = dynamic_cast<THvCustomBoiteDeDialogue*>(parent)) return dialogue;
    return nullptr;
}
