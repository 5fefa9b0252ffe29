#pragma once
// The message boxes: dialogs with a white content area, a coloured band
// carrying the kind's picture, and the standard buttons. Information boxes
// (one "Fermer", green band) go through the queue of FileMessages.h and wait
// until the box on screen has been answered; confirmation (rose band, "Oui"
// and "Non" by default) and help-style boxes (yellow band, the help
// picture) are shown at once.
//
// The kind is told to the base constructor (its style), which builds the
// look and loads the picture: C++ would not dispatch virtual calls made
// while constructing.

#include "Ihm/Dialogues/BoiteDeDialogue.h"

enum class TIconeMessage { Aucune, Information, Confirmation, MonsieurFiche };

struct TStyleMessage {
    TColor CouleurBandeau = 0;
    bool CouleurBandeauFixe = false;  // else the skin's (or "Souris"'s) CouleurClaire
    bool EnFile = false;
    TIconeMessage Icone = TIconeMessage::Aucune;
};

class THvCustomMessage : public THvCustomBoiteDeDialogue {
public:
    static constexpr TColor kCouleurInformation = 0x0099CC99;
    static constexpr TColor kCouleurConfirmation = 0x009999CC;
    static constexpr TColor kCouleurMrFiche = 0x0077E4FC;
    static constexpr int kBordureContenu = 6;
    static constexpr int kBordureMessage = 3;
    static constexpr int kCotePicto = 18;

    THvCustomMessage(QWidget* proprietaire, THvBDBoutons boutons, const QString& titre, TClasseCadre classeCadre,
                     THvbsSkinData* skinData, const TStyleMessage& style = {});
    ~THvCustomMessage() override;

    bool EnFile() const { return FEnFile; }
    // Queued boxes wait for the box on screen (FileMessages.h); others are
    // shown at once. Answers the button that closed the box; 0 for a box
    // queued without waiting (it frees itself once shown and closed).
    qint32 Afficher(bool attendre) override;
    // Whether the box frees itself after it has been shown and closed.
    bool LibererApresFermeture() const { return FLibererApresFermeture; }

    void FocusDefaut();

protected:
    void InitialisationSkin(THvbsSkinData* skinData) override;
    void hideEvent(QHideEvent* evenement) override;

    // The Fermer button always takes the focus.
    void SetFocusFermer(bool toujours) { FFocusFermer = toujours; }

private:
    void AppliquerStyle(const TStyleMessage& style);
    void ChargerIcone(TIconeMessage icone);

    bool FEnFile = false;
    bool FLibererApresFermeture = false;
    bool FFocusFermer = false;
};

// Boxes whose only button is Fermer; the band's close button shown.
class THvMessagesInformations : public THvCustomMessage {
public:
    THvMessagesInformations(QWidget* proprietaire, const QString& titre, TClasseCadre classeCadre,
                            THvbsSkinData* skinData, const TStyleMessage& style);
};

// "Information - <application label>".
QString TitreInformation();
// "Confirmation - <application label>".
QString TitreConfirmation();

class THvCustomInformation : public THvMessagesInformations {
public:
    explicit THvCustomInformation(QWidget* proprietaire = nullptr, TClasseCadre classeCadre = nullptr,
                                  THvbsSkinData* skinData = nullptr, const QString& titre = TitreInformation());
};
class THvInformation : public THvCustomInformation {
public:
    using THvCustomInformation::THvCustomInformation;
};

class THvcustomConfirmation : public THvCustomMessage {
public:
    explicit THvcustomConfirmation(QWidget* proprietaire = nullptr, THvBDBoutons boutons = {HvBYes, HvBNo},
                                   TClasseCadre classeCadre = nullptr, THvbsSkinData* skinData = nullptr,
                                   const QString& titre = TitreConfirmation());
};
class THvConfirmation : public THvcustomConfirmation {
public:
    using THvcustomConfirmation::THvcustomConfirmation;
};

class THvCustomMrFiche : public THvMessagesInformations {
public:
    explicit THvCustomMrFiche(QWidget* proprietaire = nullptr, const QString& titre = {},
                              TClasseCadre classeCadre = nullptr, THvbsSkinData* skinData = nullptr);
};
class THvMrFiche : public THvCustomMrFiche {
public:
    using THvCustomMrFiche::THvCustomMrFiche;
};
