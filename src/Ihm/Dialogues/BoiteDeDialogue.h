#pragma once
// The dialog family: a frameless rounded top-level window with a title band
// across the top, a content panel holding a frame of a given class, and a
// row of standard buttons flush right at the bottom. The dialog remembers
// the button that closed it (BoutonClique); ShowModal answers that button's
// modal result, waiting in a nested event loop that ends when the window
// closes or goes.
//
// Sizes follow the window's client area inset by the border width (8): the
// band at the client's top, the row 4 pixels above the window's bottom
// border, the content panel between them. The "net" client size
// (ClientWidth, ClientHeight) is the content panel's inner area: setting it
// sizes the window around the content.
//
// What the dialog builds at construction depends on its class (the band's
// kind), so it is told by constructor arguments rather than by virtual calls
// that C++ would not dispatch while constructing.

#include "Ihm/Boutons/FenetreModale.h"
#include "Ihm/Dialogues/BDBoutons.h"
#include "Ihm/Dialogues/DeplacementFenetre.h"
#include "Ihm/Images/Graphique.h"
#include "Ihm/Regions/Arrondi.h"
#include "Ihm/Regions/Skinnable.h"

#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class TAttenteFermeture;
class THvbsSkinButton;
class THvbsSkinData;
class THvCustomFrame;
class THvCustomPanelArrondi;
class THvCustomPanelTitre;

// A frame class: makes a frame of that class owned by the given widget.
using TClasseCadre = THvCustomFrame* (*)(QWidget* proprietaire);
template <class TCadre>
THvCustomFrame* CreerCadreDe(QWidget* proprietaire) {
    return new TCadre(proprietaire);
}
template <class TCadre>
constexpr TClasseCadre ClasseCadre() {
    return &CreerCadreDe<TCadre>;
}

enum class TGenreBandeau { Simple, Skin };

// The content panel: a rounded panel whose border width insets its content.
class TPanneauContenu;

class THvCustomBoiteDeDialogue : public QWidget, public TAvecArrondi, public TAvecSkinnable, public IFenetreModale {
public:
    using TEvenement = std::function<void(QWidget* emetteur)>;

    static constexpr int kBorderWidth = 8;
    static constexpr int kLargeurInitiale = 424;
    static constexpr int kHauteurInitiale = 211;
    static constexpr int kHauteurRangee = 30;
    static constexpr int kLargeurSansCadre = 300;
    static constexpr int kHauteurSansCadre = 100;
    static constexpr int kEcart = 4;  // between band, content and row

    // Builds the dialog; with a frame class the window is sized to its frame,
    // else to a 300 x 100 content.
    THvCustomBoiteDeDialogue(QWidget* proprietaire, TGenreBandeau genre, THvBDBoutons boutons = {},
                             const QString& titre = {}, TClasseCadre classeCadre = nullptr,
                             const TGraphique* image = nullptr, THvbsSkinData* skinData = nullptr);
    ~THvCustomBoiteDeDialogue() override;

    // Shows the dialog modally and answers the modal result given while it
    // waited, else ResultatBouton(BoutonClique): a
    // nested event loop that ends when the window is closed, hidden or
    // freed (answering 0 then). A second call while it waits answers 0.
    qint32 ShowModal();
    // Shows the dialog modally; message boxes queue it instead (Attendre).
    virtual qint32 Afficher(bool attendre);
    bool EnModal() const { return FAttente != nullptr; }

    THvBDBouton BoutonClique() const { return FBoutonClique; }
    void SetBoutonClique(THvBDBouton bouton) { FBoutonClique = bouton; }
    // The result given by closes that choose no button of the row (a delay
    // that expires, a button of the content with a modal result); other
    // than 0 while the dialog waits modally, it closes the dialog.
    qint32 ModalResult() const override { return FModalResult; }
    void SetModalResult(qint32 resultat) override;

    THvBDBoutons Boutons() const { return FBoutons; }
    void SetBoutons(THvBDBoutons boutons);
    THvbsSkinButton* Bouton(THvBDBouton bouton) const;
    int LargeurBouton(THvBDBouton bouton) const;
    QWidget* RangeeBoutons() const { return FRangee; }
    void DonnerFocusBouton(THvBDBouton bouton);
    // Gives a button of the row another caption; its width follows.
    void RenommerBouton(THvBDBouton bouton, const QString& caption);
    // Clicks as the user does: BoutonClique, then close.
    void CliquerBouton(THvBDBouton bouton);

    TClasseCadre ClassOfCadre() const { return FClasseCadre; }
    // Frees the frame; with a class, makes one (it must be a THvFrame, else
    // EInvalidCast) and sizes the window to it.
    void SetClassOfCadre(TClasseCadre classe);
    THvCustomFrame* Cadre() const { return FCadre; }
    THvCustomPanelArrondi* PanneauContenu() const;
    THvCustomPanelTitre* BandeauTitre() const { return FBandeau; }

    void AjusterTailleAuContenu();
    void PlacerBoutons();
    // The layout of band, content and row; the window is re-shaped.
    void Resize();

    // The content's size (see above); setting it sizes the window.
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int largeur);
    void SetClientHeight(int hauteur);

    bool AvecTitre() const { return FAvecTitre; }
    void SetAvecTitre(bool avecTitre);
    QString Caption() const;
    void SetCaption(const QString& titre);
    bool Aide() const;
    void SetAide(bool aide);
    bool Configuration() const;
    void SetConfiguration(bool configuration);
    bool BoutonFermerTitre() const;
    void SetBoutonFermerTitre(bool present);
    void SetImage(const TGraphique& image);
    const QString& IdentifiantAide() const { return FIdentifiantAide; }
    void SetIdentifiantAide(const QString& identifiant) { FIdentifiantAide = identifiant; }
    void AjouterBoutonTitre(int position, const QString& nom);
    void SupprimerBoutonTitre(const QString& nom);

    TColor Color() const { return FColor; }
    void SetColor(TColor couleur);
    int MinimumWidth() const { return minimumWidth(); }

    // Its size is its own: a layout keeps it.
    QSize sizeHint() const override { return size(); }
    QSize minimumSizeHint() const override { return size(); }

    // Esc and the band's close button: the button they choose, then close.
    void Echapper();

    TEvenement OnBoutonAideTitreClick, OnBoutonFermerTitreClick, OnBoutonConfigutationTitreClick;
    // Told once each time the window shows (message boxes give the focus).
    std::function<void()> OnShow;
    // Told first thing when the dialog is freed, its content still there
    // (what was lent to it can be taken back).
    std::function<void()> OnDestruction;

protected:
    // Skin data given after construction: the row is laid out again.
    virtual void InitialisationSkin(THvbsSkinData* skinData);

    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    void CreerBandeauTitre(TGenreBandeau genre);
    void DisposerRangee();
    void CliquerAide();
    int RetraitHauteur() const;
    int RetraitLargeur() const;
    int LargeurCadre() const { return width() - 2 * kBorderWidth; }
    int HauteurCadre() const { return height() - 2 * kBorderWidth; }
    void Centrer();

    TColor FColor;
    THvCustomPanelTitre* FBandeau = nullptr;
    TPanneauContenu* FContenu = nullptr;
    THvCustomFrame* FCadre = nullptr;
    TClasseCadre FClasseCadre = nullptr;
    QWidget* FRangee = nullptr;
    THvBDBoutons FBoutons;
    std::array<QPointer<THvbsSkinButton>, kDernierBouton + 1> FBoutonsRangee;
    std::array<int, kDernierBouton + 1> FLargeurs{};
    THvBDBouton FBoutonClique = HvBAucun;
    qint32 FModalResult = 0;
    QString FIdentifiantAide;
    bool FAvecTitre = true;
    bool FGardeLargeur = false, FGardeHauteur = false;
    bool FEnDisposition = false;
    bool FPositionne = false;
    TAttenteFermeture* FAttente = nullptr;
    QRegion FRegion;
    TDeplacementFenetre FDeplacement;
};

// The published dialog (plain band).
class THvBoiteDeDialogueGenerale : public THvCustomBoiteDeDialogue {
public:
    explicit THvBoiteDeDialogueGenerale(QWidget* proprietaire = nullptr, THvBDBoutons boutons = {},
                                        const QString& titre = {}, TClasseCadre classeCadre = nullptr)
        : THvCustomBoiteDeDialogue(proprietaire, TGenreBandeau::Simple, boutons, titre, classeCadre) {}
};

// The first parent of a control that is a dialog; nil when none is.
THvCustomBoiteDeDialogue* TrouverBoiteDeDialogue(const QWidget* controle);
