#pragma once
// What the network formats see of the files they read and write, and of the
// base those files belong to. The network base and its files implement these;
// a formatter made over another formatter's stream has neither.

#include "Donnees/NetDonnees/EtatNetBase.h"
#include "Donnees/NetDonnees/NetDonnee.h"
#include "Objets/Outils/Version.h"
#include "Objets/Serialisation/Formatter.h"
#include "Objets/Serialisation/Resultat.h"

#include "Plateforme/Rtl/Flux.h"
#include "Plateforme/Rtl/Interface.h"

#include <QList>
#include <QString>
#include <functional>

class TCommandeModification;
class TStream;
struct INetFichier;
struct INetTranslateurNomNetDonnee;

// How a file of a base is opened, and what other openings it lets in.
enum TypeModeOuvertureFichier : quint8 {
    GOF_Aucun = 0,                     // reads; others may read
    GOF_LectureSeule = 1,              // reads; others may read and write
    GOF_LectureEcriture = 2,           // reads and writes; others may read
    GOF_LectureEcritureExclusive = 3,  // reads and writes; others nothing
    GOF_LectureSeuleExclusive = 4,     // reads; others may read
};

// The progress of a long reading or writing.
struct IProgressionNet : virtual IInterface {
    ORVO_GUID("{6BB95408-F258-4730-9FFF-03A9FC96F5C7}")
    virtual void SetMaximum(qint32 maximum) = 0;
    virtual void Avancer() = 0;
};

// Shown the label of each datum as it is read.
struct IObservateurLibelle : virtual IInterface {
    ORVO_GUID("{F14A93EC-AE56-46C6-846B-B5FEFC5366A5}")
    virtual void AfficherLibelle(const QString& libelle) = 0;
};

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

    // What its files need of it.
    // The context of every read and write of its files: its data by name.
    virtual Ref<IContexteSerialisation> ContexteSerialisation() = 0;
    // The mode of its last successful opening; a file reopened takes it.
    virtual TypeModeOuvertureFichier ModeOuverture() = 0;
    virtual qint32 NombreFichiers() = 0;
    virtual qint32 NombreNetTables() = 0;
    // The format version of a stream received whole, kept by its base.
    virtual void SetIndicateurFormat(quint8 indicateur) = 0;
    // The names of a read in progress, null after it (borrowed meanwhile).
    virtual void SetTranslateurNom(INetTranslateurNomNetDonnee* translateur) = 0;
    // The file is going.
    virtual void OublierFichier(INetFichier* fichier) = 0;
    // Its files hold what only their owner may read (logins, passwords):
    // a file made for it is readable by its owner only.
    virtual bool FichiersPrives() { return false; }
};

// A file of a network base.
struct INetFichier : virtual IInterface {
    ORVO_GUID("{2383A4CD-9EA5-4F6E-8BBD-B02975A063AF}")
    // Dot included (".profils"); the path takes it.
    virtual void SetExtension(const QString& extension) = 0;
    virtual QString GetExtension() = 0;
    virtual QString GetChemin() = 0;
    // Nothing for an empty path; with prendreExtension, the path's own
    // extension (when it has one) becomes the file's.
    virtual void SetChemin(const QString& chemin, bool prendreExtension, Ref<IResultat>& resultat) = 0;
    virtual bool Existe() = 0;
    // True for a missing file.
    virtual bool Supprimer() = 0;
    // The formatter of the open physical file, null when none is open.
    virtual IFormatter* GetFormatterFichierReseau() = 0;
    virtual IBaseNetFichier* GetBase() = 0;
    // Takes a datum of its base into the data it writes (borrowed; the file
    // forgets it when it goes). Ignored when already held.
    virtual void AjouterDonnee(TCustomNetDonnee* donnee) = 0;
    virtual qint32 NombreDonnees() = 0;
    // Null beyond the end.
    virtual TCustomNetDonnee* Donnee(qint32 position) = 0;
    // Mode 1: a copy of the file on disk; mode 0: of the open file's content.
    virtual void Copier(const QString& cible, qint32 mode, Ref<IResultat>& resultat, bool appliquerExtension) = 0;
    // The stored stream as one sized stream.
    virtual void EcrireDansFormatter(IBinaryFormatter& formatter) = 0;
    // When the file exists and is open, the visitor is given its path and
    // its open stream.
    virtual bool ParcourirFlux(const std::function<void(const QString&, TStream&)>& visiteur) = 0;
    // A new empty file, replacing an existing one.
    virtual void Creer(TypeModeOuvertureFichier mode, Ref<IResultat>& resultat) = 0;
    // With attendre, a file held by another opening is tried again, a
    // bounded number of times.
    virtual void Ouvrir(TypeModeOuvertureFichier mode, bool attendre, Ref<IResultat>& resultat) = 0;
    virtual void Fermer() = 0;
    // Appended commands reach the disk.
    virtual void Vider() = 0;
    virtual qint64 Taille() = 0;
    virtual bool IndicateurFormat() = 0;
    // Header, data, then the appended commands, replayed in order; the data
    // read go to `donneesLues` when given. A datum or command that fails is
    // chained into the result; only a failure of the stream itself raises.
    virtual void Lire(IObservateurLibelle* observateur, IProgressionNet* progression, Ref<IResultat>& resultat,
                      QList<TCustomNetDonnee*>* donneesLues = nullptr) = 0;
    // The whole file, into `destination` as one sized stream, or in place
    // of the stored one without destination.
    virtual void Ecrire(IBinaryFormatter* destination, IProgressionNet* progression, Ref<IResultat>& resultat) = 0;
    // Appended at the end of the open file, in order, whole or not at all:
    // EExceptionEcritureFichier when it cannot take them.
    virtual void EcrireCommandes(const QList<TCommandeModification*>& commandes, Ref<IResultat>& resultat) = 0;
    // While set (borrowed), Lire reads this stream in place of the stored
    // one; null gives the stored one back.
    virtual void SetFluxLecture(TStream* flux) = 0;
};

// A file that also carries the base parameters, in its "PARAM" section.
struct INetFichierParametres : virtual IInterface {
    ORVO_GUID("{1897C092-033C-4D61-ABE9-1490655F7CED}")
    virtual void LireParametres(IFormatter* formatter, Ref<IResultat>& resultat) = 0;
    virtual void EcrireParametres(IFormatter* formatter, Ref<IResultat>& resultat) = 0;
};
