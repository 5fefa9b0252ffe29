#pragma once
// The program-wide message boxes as every layer asks for them: the message
// types, the button mask and the answers, defined here once, and the two
// message functions. Both reach the registered user-interface service
// (IServicesInterfaceUtilisateur), which the window toolkit registers only
// when there is a display; without one (a terminal, a service) the headless
// stand-in answers: nothing is ever modal, the message is journalled and the
// answer is that of a box not shown.

#include <QString>
#include <QtGlobal>

class QWidget;

// The message type (one byte): the box shown and its answer when not shown.
enum TypeBoiteMessage : quint8 {
    BM_Information = 0,   // the information box; not shown: Oui
    BM_Confirmation = 1,  // the confirmation box with the buttons; not shown: Oui
    BM_Titre = 2,         // the plain box with a title and the buttons; not shown: Oui
    BM_Erreur = 3,        // the information box, for error texts; not shown: Valider
    BM_Aide = 4,          // the help-page box; not shown: Valider
    // 5 to 255: as BM_Titre.
};

// The button mask (one byte), bit by bit. The information boxes show
// "Fermer" alone whatever the mask.
inline constexpr quint8 kBoutonOui = 0x01;
inline constexpr quint8 kBoutonNon = 0x02;
inline constexpr quint8 kBoutonAnnuler = 0x04;
inline constexpr quint8 kBoutonFermer = 0x08;  // "Valider" when the mask is kBoutonsValiderAnnuler
inline constexpr quint8 kBoutonsValiderAnnuler = 0x0C;
inline constexpr quint8 kBoutonReessayer = 0x10;
inline constexpr quint8 kBoutonOuiPourTous = 0x40;
inline constexpr quint8 kBoutonNonPourTous = 0x80;

// The answer: the button that closed the box; 0 otherwise (also for a box
// queued without waiting and not shown yet).
inline constexpr qint32 kReponseValider = 1;  // Valider, Fermer or Exporter
inline constexpr qint32 kReponseAnnuler = 2;
inline constexpr qint32 kReponseReessayer = 4;
inline constexpr qint32 kReponseOui = 6;
inline constexpr qint32 kReponseNon = 7;
inline constexpr qint32 kReponseNonPourTous = 9;
inline constexpr qint32 kReponseOuiPourTous = 10;

// The answer of a box of that type that is not shown.
constexpr qint32 ReponseSansAffichage(quint32 typeMessage) {
    return typeMessage == BM_Erreur || typeMessage == BM_Aide ? kReponseValider : kReponseOui;
}

// The message box; its answer. Without `afficher` nothing is shown and the
// answer is that of a box not shown. With a control, the control is the
// box's content (lent for the call, then put back into its parent) and the
// text is not shown. With `attendre` the box is shown now, waited for and
// freed; without it an information box is queued, shown once the screen
// is free, and 0 is answered at once; the other boxes are still waited for.
qint32 AfficherMessage(bool afficher, const QString& texte, const QString& titre, TypeBoiteMessage typeMessage,
                       quint8 boutons, QWidget* controle = nullptr, bool attendre = true);
// Shown, without a control, waited for.
inline qint32 AfficherMessage(const QString& texte, const QString& titre, quint32 typeMessage, quint32 boutons) {
    return AfficherMessage(true, texte, titre, TypeBoiteMessage(qMin(typeMessage, 255u)), quint8(boutons));
}

// The plain box: the text alone, no title, one OK button ("Valider");
// shown, waited for, freed. Answers Valider (0 when the box went first).
qint32 AfficherMessageSimple(const QString& texte);

// The self-closing message: closes itself after `delaiMs` (0: waits for
// the user). With `attendre` the caller waits until it has closed; without
// it the call returns at once (an information box waits its turn in the
// queue).
void AfficherMessageAvecDelai(const QString& texte, const QString& titre, qint32 delaiMs,
                              TypeBoiteMessage typeMessage, quint8 boutons, bool attendre);
// The buttons before the type, waited for: the transports' order.
inline void AfficherMessageAvecDelai(const QString& texte, const QString& titre, qint32 delaiMs, quint32 boutons,
                                     quint32 typeMessage) {
    AfficherMessageAvecDelai(texte, titre, delaiMs, TypeBoiteMessage(qMin(typeMessage, 255u)), quint8(boutons), true);
}
