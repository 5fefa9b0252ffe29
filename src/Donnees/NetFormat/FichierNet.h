#pragma once
// What the network formats see of the files they read and write, and of the
// base those files belong to. The network base and its files implement these;
// a formatter made over another formatter's stream has neither.

#include "Donnees/NetDonnees/EtatNetBase.h"
#include "Donnees/NetDonnees/NetDonnee.h"
#include "Objets/Outils/Version.h"
#include "Objets/Serialisation/Formatter.h"
#include "Objets/Serialisation/Resultat.h"

#include "Plateforme/Rtl/Interface.h"

#include <QString>
#include <QStringList>

#include <vector>

class TCommandeModification;
class TStream;

// The network base as its files' formats see it.
// Its VersionCourante is recorded in the headers written.
struct IBaseNetFichier : virtual IInfosNetBase {
    ORVO_GUID("{1EB8D3B8-FAF6-4625-BF1C-C13454A5E648}")
    // The base's network data, counted in the base header.
    virtual qint32 NombreNetDonnees() = 0;
    virtual QString GetIdentifiant() = 0;
    // The identifier a base header holds.
    virtual void SetIdentifiant(const QString& identifiant) = 0;
    // The version a file header records: the base takes it as its base and
    // file version, and a base filled from a received stream starts afresh.
    virtual void SurVersionFichierLue(const TypeVersion& version) = 0;
    // The datum of that stored name (translated to its current name), or
    // null when the base no longer has it.
    virtual TCustomNetDonnee* GetNetDonnee(const QString& nom) = 0;
};

// A file of a network base.
struct INetFichier : virtual IInterface {
    ORVO_GUID("{2383A4CD-9EA5-4F6E-8BBD-B02975A063AF}")
    // Dot included (".profils").
    virtual QString GetExtension() = 0;
    virtual QString GetChemin() = 0;
    // The formatter of the open physical file, null when none is open.
    virtual IFormatter* GetFormatterFichierReseau() = 0;
    virtual IBaseNetFichier* GetBase() = 0;
    // Takes a datum of its base into the data it writes (borrowed).
    virtual void AjouterNetDonnee(TCustomNetDonnee* donnee) = 0;
    // Reads its whole stream: the header, the data, then every appended
    // command, executed in order; the names of the data read are added to
    // `nomsLus`. A datum or command that fails is chained into the result;
    // only a failure of the stream itself raises.
    virtual void Lire(QStringList& nomsLus, Ref<IResultat>& resultat) = 0;
    // Its whole stored stream, as one Int32-sized stream.
    virtual void EcrireDansFormatter(IBinaryFormatter& formatter) = 0;
    // Appends the commands at the end of its stream, in order. Raises
    // EExceptionEcritureCommande for a command that cannot be written,
    // EExceptionEcritureFichier when the stream cannot take it.
    virtual void EcrireCommandes(const std::vector<TCommandeModification*>& commandes) = 0;
    // Writes out the commands appended. Raises EExceptionEcritureFichierPhysique.
    virtual void Vider() = 0;
    // While set (borrowed), Lire reads this stream in place of the stored one;
    // null gives the stored one back.
    virtual void SetFluxLecture(TStream* flux) = 0;
};

// A file that also carries the base parameters, in its "PARAM" section.
struct INetFichierParametres : virtual IInterface {
    ORVO_GUID("{1897C092-033C-4D61-ABE9-1490655F7CED}")
    virtual void LireParametres(IFormatter* formatter, Ref<IResultat>& resultat) = 0;
    virtual void EcrireParametres(IFormatter* formatter, Ref<IResultat>& resultat) = 0;
};
