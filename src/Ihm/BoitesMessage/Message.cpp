/*
 * Builds the message boxes on the dialog base. The constructor applies a TStyleMessage (band font
 * and colour, white rounded content, borders, skin colours), loads the kind's picture, and only
 * then calls AjusterTailleAuContenu, once the picture and borders are in place. Afficher takes one
 * of two paths. A queued box goes into MessagesIhm's FileMessages and, when asked to wait, blocks
 * until the screen is free. Any other box is shown at once through the stack of boxes on screen.
 * Both paths end with ViderFile and guard against the box being destroyed meanwhile. Hiding a box
 * calls SignalerChangement; the derived constructors only choose buttons, title and style.
 */
#include "Ihm/BoitesMessage/Message.h"

#include "Cadre/Utilitaires/Programme.h"
#include "Ihm/Bandeaux/PanelTitre.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/Dialogues/PanneauContenu.h"
#include "Ihm/Images/ChargementImage.h"
#include "Ihm/BoitesMessage/FileMessages.h"
#include "Ihm/GestionSkin/SkinData.h"
#include "Objets/Services/InformationApplication.h"
#include "Plateforme/Rtl/ChaineRessource.h"

// Declares the translatable titles read below as HvMessages_RS_HvMessageInformation and
// HvMessages_RS_HvMessageConfiramtion; the last argument is the text written in the code.
ORVO_CHAINE_RESSOURCE(HvMessages, HvMessageInformation, u"Information")
ORVO_CHAINE_RESSOURCE(HvMessages, HvMessageConfiramtion, u"Confirmation")

namespace {

constexpr TColor kBlancContenu = 0x00FFFFFF;
constexpr TColor kNoir = 0x00000000;
constexpr int kTaillePoliceMessage = 9;
constexpr int kPictoMonsieurFiche = 3;  // the fourth picture of the strip

QString LibelleApplication() {
    // The label of the registered application information when there is one, otherwise the
    // executable's name without its extension.
    if (const Ref<IInformationApplication> identite = GetInformationApplication()) return identite->GetLibelle();
    return NomProgrammeSansExtension();
}

// Without skin data the predefined set kJeuSouris gives the colours, so a box built before any
// skin is loaded still has them.
const TJeuxCouleurs& JeuMessage(THvbsSkinData* skinData) {
    return skinData ? skinData->SkinJeuxCouleurs() : JeuxCouleursPredefinis()[kJeuSouris];
}

// A picture of the strip, or an empty one when the strip is too short.
TGraphique PictoDeBande(const TGraphique& bande, int numero, int cote) {
    const QImage& image = bande.Image();
    if (image.width() < (numero + 1) * cote || image.height() < cote) return TGraphique(bande.Classe());
    // Pictures are square and side by side from x 0: with cote 18 and numero 3 the copy covers x
    // 54 to 71, so the strip must be at least 72 wide and 18 high; the strip's transparency is
    // carried over.
    TGraphique picto(bande.Classe(), image.copy(numero * cote, 0, cote, cote));
    if (bande.Transparent()) picto.RendreTransparent(bande.CouleurTransparente());
    return picto;
}

}  // namespace

// Both titles are built on each call, so a label registered later is picked up.
QString TitreInformation() {
    return HvMessages_RS_HvMessageInformation.Texte() + QStringLiteral(" - ") + LibelleApplication();
}
QString TitreConfirmation() {
    return HvMessages_RS_HvMessageConfiramtion.Texte() + QStringLiteral(" - ") + LibelleApplication();
}

THvCustomMessage::THvCustomMessage(QWidget* proprietaire, THvBDBoutons boutons, const QString& titre,
                                   TClasseCadre classeCadre, THvbsSkinData* skinData, const TStyleMessage& style)
    : THvCustomBoiteDeDialogue(proprietaire, TGenreBandeau::Simple, boutons, titre, classeCadre, nullptr, skinData) {
    // Each time the box is shown, FocusDefaut chooses the focused button; it reads FFocusFermer
    // only then, so derived constructors can still set it.
    OnShow = [this] { FocusDefaut(); };
    AppliquerStyle(style);
    ChargerIcone(style.Icone);
    AjusterTailleAuContenu();
}

THvCustomMessage::~THvCustomMessage() = default;

void THvCustomMessage::AppliquerStyle(const TStyleMessage& style) {
    THvCustomPanelTitre* bandeau = BandeauTitre();
    bandeau->SetBoutonFermer(false);
    bandeau->SetPolice(PolicePoints(QStringLiteral("Arial"), kTaillePoliceMessage, fsBold));
    bandeau->SetCouleurPolice(kNoir);
    // The content keeps its size: the window grows round the panel's border.
    const int largeur = ClientWidth(), hauteur = ClientHeight();
    auto* contenu = static_cast<TPanneauContenu*>(PanneauContenu());
    contenu->SetColor(kBlancContenu);
    // The white area takes the dialog's corner radius and rounding, so it follows the window
    // outline.
    contenu->SetParentRayonCourbure(true);
    contenu->SetParentCoinsArrondis(true);
    contenu->SetBorderWidth(kBordureContenu);
    SetClientWidth(largeur);
    SetClientHeight(hauteur);
    SetBordure(true);
    SetLargeurBordure(kBordureMessage);
    THvbsSkinData* skinData = GetHvSkinData();
    const TJeuxCouleurs& jeu = JeuMessage(skinData);
    // A fixed band colour wins over the skin's; the information, confirmation and MrFiche styles
    // here all pass true.
    bandeau->SetColor(style.CouleurBandeauFixe ? style.CouleurBandeau : jeu.CouleurClaire);
    SetColor(jeu.CouleurLight);
    // Active and inactive borders take the same dark colour, so focus changes do not recolour the
    // frame.
    GetCouleurBordure().SetCouleurActive(jeu.CouleurFoncee);
    GetCouleurBordure().SetCouleurInactive(jeu.CouleurFoncee);
    // Of the styles set in this file, only the information style sets EnFile; Afficher reads it to
    // choose the queue.
    FEnFile = style.EnFile;
    Resize();
}

// On a skin change the body takes the skin's light colour, but the border takes the Souris set's
// dark colour whatever the skin; the buttons are then placed again.
void THvCustomMessage::InitialisationSkin(THvbsSkinData* skinData) {
    SetColor(skinData->SkinJeuxCouleurs().CouleurLight);
    const TColor bordure = JeuxCouleursPredefinis()[kJeuSouris].CouleurFoncee;
    GetCouleurBordure().SetCouleurActive(bordure);
    GetCouleurBordure().SetCouleurInactive(bordure);
    PlacerBoutons();
}

void THvCustomMessage::ChargerIcone(TIconeMessage icone) {
    // A picture missing from the language module leaves the band without
    // one: a question must still be asked.
    switch (icone) {
        case TIconeMessage::Aucune:
            return;
        case TIconeMessage::Information:
            SetImage(ChargerImageRessource(TClasseGraphique::Png, QStringLiteral("MessageInformationIcone")));
            return;
        case TIconeMessage::Confirmation:
            SetImage(ChargerImageRessource(TClasseGraphique::Png, QStringLiteral("MessageConfirmationIcone")));
            return;
        // This picture alone is cut from a bitmap strip, and only this case calls Resize after
        // setting it.
        case TIconeMessage::MonsieurFiche: {
            TGraphique bande = ChargerImageRessource(TClasseGraphique::Bitmap, QStringLiteral("MonsieurFiche"));
            SetImage(PictoDeBande(bande, kPictoMonsieurFiche, kCotePicto));
            Resize();
            return;
        }
    }
}

// Fermer gets the focus when forced (information boxes) or when it is the only button; otherwise
// Oui when present; with neither, the focus is left as the dialog sets it.
void THvCustomMessage::FocusDefaut() {
    if (FFocusFermer || Boutons() == THvBDBoutons{HvBFermer})
        DonnerFocusBouton(HvBFermer);
    else if (Boutons().Contient(HvBYes))
        DonnerFocusBouton(HvBYes);
}

qint32 THvCustomMessage::Afficher(bool attendre) {
    using namespace MessagesIhm;
    if (FEnFile) {
        FileMessages().append(this);
        // Queued without waiting: the box is marked to free itself once shown and closed, and 0 is
        // answered at once.
        if (!attendre) {
            FLibererApresFermeture = true;
            return 0;
        }
        // Blocks until the screen is free; the QPointer is taken before ViderFile because the box
        // may be destroyed while the queue is emptied, and then 0 is answered instead of reading
        // it.
        AttendreEcranLibre();
        const QPointer<THvCustomMessage> garde(this);
        ViderFile();
        return garde ? ResultatBouton(BoutonClique()) : 0;
    }
    // The answer is read before ViderFile and returned only if the box still exists afterwards.
    const QPointer<THvCustomMessage> garde(this);
    const qint32 reponse = MontrerDansLaPile(*this);
    ViderFile();
    return garde ? reponse : 0;
}

void THvCustomMessage::hideEvent(QHideEvent* evenement) {
    // The base hides the box first, so MessagesIhm is told of the change once it is off screen.
    THvCustomBoiteDeDialogue::hideEvent(evenement);
    MessagesIhm::SignalerChangement();
}

THvMessagesInformations::THvMessagesInformations(QWidget* proprietaire, const QString& titre,
                                                 TClasseCadre classeCadre, THvbsSkinData* skinData,
                                                 const TStyleMessage& style)
    : THvCustomMessage(proprietaire, {HvBFermer}, titre, classeCadre, skinData, style) {
    // Set in the body, after the base constructor; FocusDefaut reads FFocusFermer only when the
    // box is shown.
    SetBoutonFermerTitre(true);
    SetFocusFermer(true);
}

// Fixed kCouleurInformation band, queued, Information picture, and TitreInformation() as the
// default title.
THvCustomInformation::THvCustomInformation(QWidget* proprietaire, TClasseCadre classeCadre,
                                           THvbsSkinData* skinData, const QString& titre)
    : THvMessagesInformations(proprietaire, titre, classeCadre, skinData,
                              {kCouleurInformation, true, true, TIconeMessage::Information}) {}

// Not queued; Oui and Non unless other buttons are given.
THvcustomConfirmation::THvcustomConfirmation(QWidget* proprietaire, THvBDBoutons boutons,
                                             TClasseCadre classeCadre, THvbsSkinData* skinData,
                                             const QString& titre)
    : THvCustomMessage(proprietaire, boutons, titre, classeCadre, skinData,
                       {kCouleurConfirmation, true, false, TIconeMessage::Confirmation}) {}

// Fixed kCouleurMrFiche band, not queued, the picture cut from the MonsieurFiche strip; Fermer is
// its only button through THvMessagesInformations.
THvCustomMrFiche::THvCustomMrFiche(QWidget* proprietaire, const QString& titre, TClasseCadre classeCadre,
                                   THvbsSkinData* skinData)
    : THvMessagesInformations(proprietaire, titre, classeCadre, skinData,
                              {kCouleurMrFiche, true, false, TIconeMessage::MonsieurFiche}) {}
