#pragma once
// What the layers below the windows ask of the user interface: the
// program-wide message boxes (BoitesMessage.h), whether one is on screen,
// the wait indicator and the other windows' refusal of input. The window
// toolkit registers the real service when there is a display; until then,
// and in service mode, the headless one (SansEcran.h) stands in: it shows
// nothing, is never modal and journals the messages.

#include "Objets/Noyau/ObjetInterfacable.h"

#include <QString>

class QWidget;

struct IServicesInterfaceUtilisateur : virtual IInterface {
    ORVO_GUID("{CA089246-ECA6-4CB1-AEF5-355BCD396656}")
    // The message box (types, buttons, answers and the arguments:
    // BoitesMessage.h).
    virtual qint32 AfficherMessage(bool afficher, const QString& texte, const QString& titre, quint8 typeMessage,
                                   quint8 boutons, QWidget* controle, bool attendre) = 0;
    // The plain box with one OK button.
    virtual qint32 AfficherMessageSimple(const QString& texte) = 0;
    // The self-closing message: closes itself after `delaiMs`.
    virtual void AfficherMessageAvecDelai(const QString& message, const QString& titre, qint32 delaiMs,
                                          quint8 typeMessage, quint8 boutons, bool attendre) = 0;
    // A message box is on screen.
    virtual bool MessageEnCours() = 0;
    // The wait indicator, shown while a nested wait runs; calls nest.
    virtual void AfficherAttente(const QString& texte) = 0;
    virtual void MasquerAttente() = 0;
    // The program's other windows refuse input while a nested wait runs; calls nest.
    virtual void DesactiverAutresFenetres() = 0;
    virtual void ReactiverFenetres() = 0;
};

// The registered service, else a process-wide headless one.
Ref<IServicesInterfaceUtilisateur> GetServicesInterfaceUtilisateur();
