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

// The download of an offered installer, which the user starts from the
// offer: borrowed for the offer's time.
class ITelechargementMaj {
public:
    // True when the installer is there, checked; false when it was refused
    // (journalled). Raises EAbort when cancelled, another exception when the
    // download failed.
    virtual bool Telecharger() = 0;
    // Stops a download under way (the user closed the offer).
    virtual void Annuler() = 0;

protected:
    ~ITelechargementMaj() = default;
};

struct IInterfaceMiseAJour : virtual IInterface {
    ORVO_GUID("{0F4B7D2E-7C61-4C7B-9E0A-5B8E21C4D913}")
    virtual void AfficherMessage(const QString& texte) = 0;
    // Two steps, each the user's: the download (through `telechargement`),
    // then the installation. True when the user asks for the installation
    // of a downloaded installer; false when the offer was closed before,
    // also during the download (cancelled). A failure of the download is
    // raised once the offer is closed.
    virtual bool ProposerMiseAJour(const TypeOffreMiseAJour& offre, const QString& texteVersion,
                                   ITelechargementMaj& telechargement) = 0;
    virtual void AfficherAJour(const QString& texte) = 0;
    virtual void Progression(qint64 recus, qint64 total) = 0;
};

// The registered interface, else the headless one.
Ref<IInterfaceMiseAJour> GetInterfaceMiseAJour();
