#pragma once
// The relay's link to the data server as the rest of the relay sees it: the
// client module behind `IGestionClient`, and the data server's base name and
// identifier behind `IInfosServeurDonnee`, whose changes are a multicast
// event of the application.

#include "Plateforme/TypeInfo/DateTime.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Noyau/MulticastEvent.h"

#include <QString>

class THvClientRazide;
struct IVueClientRazide;
class TMulticastEventsManager;
class TObject;

struct IGestionClient : virtual IInterface {
    ORVO_GUID("{1C2108E6-57B2-42EF-83DE-C513D9A2465C}")
    virtual THvClientRazide* GetClient() = 0;
    // The connection windows' door over the client half; nil: none.
    virtual IVueClientRazide* GetVue() = 0;
    // Until when the data server refuses the relay after too many failed
    // identifications (0: not refused).
    virtual TDateTime GetFinSuspension() = 0;
    // The header code written into "Client.cfg".
    virtual qint32 GetCodeEnTete() = 0;
    virtual TObject* GetModule() = 0;
    virtual void SauverParametres() = 0;
    // Shows the message kept from the last network failure, once.
    virtual void AfficherMessageEnAttente() = 0;
    // Forgets it: the failure needs no word.
    virtual void OublierMessageEnAttente() = 0;
};

enum TypeEventInfosServeurDonnee : quint8 { ISD_NomBaseChange = 0 };

struct IInfosServeurDonnee;

struct TInfosServeurDonneeChangeEvent : TMethode<IInfosServeurDonnee*, TypeEventInfosServeurDonnee> {
    using TMethode::TMethode;
};

struct IInfosServeurDonnee : virtual IInterface {
    ORVO_GUID("{BE00628B-4F08-48FB-968C-45AFC71E97E3}")
    virtual QString GetNomBase() = 0;
    // Fires TInfosServeurDonneeChangeEvent(ISD_NomBaseChange), even when unchanged.
    virtual void SetNomBase(const QString& nom) = 0;
    virtual QString GetNomServeur() = 0;
    // Fires nothing.
    virtual void SetNomServeur(const QString& nom) = 0;
    virtual void SetGestionnaireEvenements(TMulticastEventsManager* gestionnaire) = 0;
};
