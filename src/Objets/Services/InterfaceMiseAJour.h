#pragma once
// What the automatic update asks of the user interface: its messages, the
// offer of a newer version, the up-to-date notice and the download's
// progress. The window toolkit registers its own implementation; until then,
// and in service mode, the headless one (SansEcran.h) journals every call and
// never accepts an offer, so no installer is ever started without a user.

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Outils/Version.h"

#include <QString>

struct TypeOffreMiseAJour {
    QString UrlDetail;
    QString Url;
    QString VersionCommerciale;
    TypeVersion Version;  // no number when no answer gave one
    QString Date;
    QString Sha256;  // of the installer, 64 hexadecimal digits
};

struct IInterfaceMiseAJour : virtual IInterface {
    ORVO_GUID("{0F4B7D2E-7C61-4C7B-9E0A-5B8E21C4D913}")
    virtual void AfficherMessage(const QString& texte) = 0;
    // True when the user asks for the download and the installation.
    virtual bool ProposerMiseAJour(const TypeOffreMiseAJour& offre, const QString& texteVersion) = 0;
    virtual void AfficherAJour(const QString& texte) = 0;
    virtual void Progression(qint64 recus, qint64 total) = 0;
};

// The registered interface, else the headless one.
Ref<IInterfaceMiseAJour> GetInterfaceMiseAJour();
