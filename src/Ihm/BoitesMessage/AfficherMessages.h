#pragma once
// The program-wide message boxes as windows: the box chosen by message type
// (BoitesMessage.h defines the types, the mask and the answers), the mask
// turned into the dialogs' buttons, the dialogs' skin data when a skin
// manager is registered. Layers below the toolkit reach these through the
// user-interface service (ServicesInterfaceUtilisateurIhm.h).
//
// Every box is freed once it has closed, also when it was not waited for
// and whatever raised while it was built or shown; a control shown as the
// content of a box is always put back into its former parent.

#include "Ihm/Dialogues/BDBoutons.h"
#include "Objets/Outils/Minuteurs.h"

#include <QString>

class QWidget;

// The mask (one byte) as buttons: $01 Oui, $02 Non, $04 Annuler, $08 Fermer
// ("Valider" when the whole mask is $0C), $10 Réessayer, $40 Oui pour tous,
// $80 Non pour tous.
THvBDBoutons BoutonsDeMasque(quint8 masque);

// Shows a box of that type and answers the button that closed it; without
// `afficher`, shows nothing and answers as a box not shown. With a control,
// the control is the box's content (information and confirmation boxes keep
// their own titles) and the text is not shown. Without `attendre`, an
// information box is queued and answers 0 (it is shown after the next box
// shown). A box holding a control is always waited for: the control is
// only lent for the call. With `ajusterLargeur`, a box without a control
// is as wide as LargeurAjustee gives.
qint32 AfficherMessageIhm(bool afficher, const QString& texte, const QString& titre, quint8 typeMessage,
                          quint8 masque, QWidget* controle, bool ajusterLargeur, bool attendre);

// The width of a box fitted to its texts: the widest line of the text
// (Arial 9) and the title (Arial 9 bold), each plus 30, and at least 300.
int LargeurAjustee(const QString& texte, const QString& titre);

// The plain box (the plain skinned box's kind, no title) with the text and
// one OK button; shown, waited for, freed.
qint32 AfficherMessageSimpleIhm(const QString& texte);

// A box that closes itself after `delaiMs` (0: waits for the user).
void AfficherMessageAvecDelaiIhm(const QString& texte, const QString& titre, qint32 delaiMs, quint8 typeMessage,
                                 quint8 masque, bool attendre,
                                 IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme());
