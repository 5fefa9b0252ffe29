#pragma once
// The title band of rounded forms and dialogs: a rounded panel with a
// gradient, an optional picture on the left, a word-wrapped caption (plain
// text: titles carry names from outside) and a row of 18 x 18 flat buttons
// on the right, command buttons first (right to left), then named buttons
// the form adds. The form routes its mouse moves to SuivreSouris, which
// gives the buttons their hover state and shows their hints in a balloon
// after the hint pause; the control under the mouse is held by a guarded
// pointer, so a button freed while hovered is never touched again.

#include "Ihm/Activation/TransmetteurActivation.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Bulles/Hint.h"
#include "Ihm/Images/Graphique.h"
#include "Ihm/Panneaux/PanelArrondi.h"

#include "Objets/Outils/Minuteurs.h"

#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QLabel;

// The command buttons in the order of the layout, right to left.
enum class TBoutonTitre { Fermer, PleinEcran, Maximiser, Configuration, Aide, Punaise, Contact, Photo, Assistant,
                          BasculeCours };
inline constexpr int kNombreBoutonsTitre = 10;

enum class TAlignementVertical { Haut, Bas, Centre };

class THvCustomPanelTitre : public THvCustomPanelArrondi, public TAvecTransmetteurActivation {
public:
    using TEvenement = std::function<void(QWidget* emetteur)>;
    using TChangementHauteurTitreEvent = std::function<void(QWidget* emetteur, int ancienne, int nouvelle)>;

    static constexpr int kCoteBouton = 18;
    static constexpr int kPasBouton = 26;
    static constexpr int kHauteurMin = 22;
    static constexpr TColor kCouleurDefaut = 0x00737373;
    static constexpr TColor kDebutDegradeDefaut = 0x000000FF;
    static constexpr TColor kFinDegradeDefaut = 0x00008000;
    static constexpr TColor kCouleurTransparenteDefaut = 0x00FF00FF;
    static constexpr qint64 kPauseBulleMs = 500;      // the platform's hint pause
    static constexpr qint64 kMasquageBulleMs = 2500;  // min(hint-hide pause, 2500)
    static constexpr int kLargeurBulleMax = 250;

    explicit THvCustomPanelTitre(QWidget* parent = nullptr, IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme());
    ~THvCustomPanelTitre() override;

    QString Caption() const;
    void SetCaption(const QString& texte);
    QLabel* Libelle() const { return FLibelle; }
    const TGraphique& Image() const { return FImage; }
    void SetImage(const TGraphique& image);
    QLabel* ControleImage() const { return FControleImage; }
    TColor ImageTransparentColor() const { return FImageTransparentColor; }
    void SetImageTransparentColor(TColor couleur);

    // Presence of a command button; a change makes or frees it, then lays out.
    bool Bouton(TBoutonTitre bouton) const { return FBoutons[Indice(bouton)] != nullptr; }
    void SetBouton(TBoutonTitre bouton, bool present);
    THvFlatBoutonImage* BoutonTitre(TBoutonTitre bouton) const { return FBoutons[Indice(bouton)]; }
    void SetBoutonFermer(bool present) { SetBouton(TBoutonTitre::Fermer, present); }
    void SetBoutonAide(bool present) { SetBouton(TBoutonTitre::Aide, present); }
    void SetBoutonMaximiser(bool present) { SetBouton(TBoutonTitre::Maximiser, present); }
    void SetBoutonPleinEcran(bool present) { SetBouton(TBoutonTitre::PleinEcran, present); }
    void SetBoutonConfiguration(bool present) { SetBouton(TBoutonTitre::Configuration, present); }
    void SetBoutonPunaise(bool present) { SetBouton(TBoutonTitre::Punaise, present); }
    void SetBoutonContact(bool present) { SetBouton(TBoutonTitre::Contact, present); }
    void SetBoutonPhoto(bool present) { SetBouton(TBoutonTitre::Photo, present); }
    void SetBoutonAssistant(bool present) { SetBouton(TBoutonTitre::Assistant, present); }
    bool BoutonConfigurationEnabled() const;
    void SetBoutonConfigurationEnabled(bool actif);
    // Shows the "maximise" picture when true, the "custom size" one when false.
    void AfficherBoutonMaximiser(bool maximiser);
    THvFlatBoutonImage* BoutonTaillePersonnalisee() const { return FBoutonPersonnalise; }
    bool BasculeCours() const { return Bouton(TBoutonTitre::BasculeCours); }
    void SetBasculeCours(bool present) { SetBouton(TBoutonTitre::BasculeCours, present); }
    bool AfficherCoursSelection() const { return FAfficherCoursSelection; }
    void SetAfficherCoursSelection(bool afficher);

    const QString& IdentifiantAide() const { return FIdentifiantAide; }
    // The help hint becomes the page's title when the help service is there.
    void SetIdentifiantAide(const QString& identifiant);
    const QString& HintBoutonAide() const { return FHintBoutonAide; }
    void SetHintBoutonAide(const QString& hint);

    bool VertAutoSize() const { return FVertAutoSize; }
    void SetVertAutoSize(bool automatique);
    void SetAlignment(Qt::Alignment alignement);
    void SetVerticalAlignment(TAlignementVertical alignement);
    bool Degrade() const { return FDegrade; }
    void SetDegrade(bool degrade);
    TColor CouleurDebutDegrade() const { return FCouleurDebutDegrade; }
    void SetCouleurDebutDegrade(TColor couleur);
    TColor CouleurFinDegrade() const { return FCouleurFinDegrade; }
    void SetCouleurFinDegrade(TColor couleur);
    // The caption's colour.
    TColor CouleurPolice() const { return FCouleurPolice; }
    void SetCouleurPolice(TColor couleur);
    void SetPolice(const QFont& police);

    // For the owner's use; not owned.
    QObject* Information = nullptr;

    // A named flat button at that position of the list (at the end when it
    // is negative or beyond), laid out after the command buttons in list
    // order; its picture, hint and events are the caller's.
    THvFlatBoutonImage* AjouterBouton(int position, const QString& nom);
    // Frees the named button (once its events are over); the layout follows
    // at the next resize.
    void SupprimerBouton(const QString& nom);
    THvFlatBoutonImage* BoutonNomme(const QString& nom) const;
    QStringList NomsBoutons() const;

    // The child under a client point (nil for the band itself).
    QWidget* ControleSousSouris(int x, int y) const;
    // Hover tracking from the form's mouse moves; true when the control
    // left or entered is a plain flat button.
    bool SuivreSouris(int x, int y);
    QWidget* ControleSuivi() const { return FControleSuivi; }
    THvHintBulle* Bulle() const { return FBulle; }
    const THvHintProprietes& ProprietesBulle() const { return FProprietesBulle; }

    void Disposer();
    // Its size is the form's to set (the height its own): a layout keeps it.
    QSize sizeHint() const override { return size(); }

    TEvenement OnFermerClick, OnMaximiserClick, OnAideClick, OnConfigurationClick, OnPleinEcranClick, OnPhotoClick,
        OnAssistantClick, OnPunaiseClick, OnContactClick, OnBasculeCoursClick;
    TChangementHauteurTitreEvent SurHauteurChange;

protected:
    // Gives a command button its picture: a bitmap of the button's name
    // from the language module.
    virtual void ChargerImageBouton(TBoutonTitre bouton);
    static QString NomImage(TBoutonTitre bouton);

    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    static constexpr int Indice(TBoutonTitre bouton) { return int(bouton); }
    THvFlatBoutonImage* CreerBouton(TBoutonTitre bouton);
    void CliquerBouton(TBoutonTitre bouton);
    void AfficherBulle();
    void LibererBulle();
    void ConstruireControleImage();

    IFabriqueMinuteurs& FMinuteurs;
    QLabel* FLibelle;
    std::array<QPointer<THvFlatBoutonImage>, kNombreBoutonsTitre> FBoutons;
    QPointer<THvFlatBoutonImage> FBoutonPersonnalise;  // shares the maximise place
    std::vector<std::pair<QString, QPointer<THvFlatBoutonImage>>> FBoutonsNommes;
    TGraphique FImage;
    QLabel* FControleImage = nullptr;
    TColor FImageTransparentColor = kCouleurTransparenteDefaut;
    bool FAfficherCoursSelection = true;
    QString FIdentifiantAide;
    QString FHintBoutonAide;
    bool FVertAutoSize = true;
    TAlignementVertical FAlignementVertical = TAlignementVertical::Haut;
    bool FDegrade = true;
    TColor FCouleurDebutDegrade = kDebutDegradeDefaut;
    TColor FCouleurFinDegrade = kFinDegradeDefaut;
    TColor FCouleurPolice = 0x00FFFFFF;

    bool FEnDisposition = false;
    QPointer<QWidget> FControleSuivi;
    QPoint FDernierPoint;
    THvHintProprietes FProprietesBulle;
    QPointer<THvHintBulle> FBulle;
    std::unique_ptr<IMinuteur> FMinuteurAffichage;
    std::unique_ptr<IMinuteur> FMinuteurMasquage;
};

// The published band.
class THvPanelTitre : public THvCustomPanelTitre {
public:
    explicit THvPanelTitre(QWidget* parent = nullptr, IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme());
};
