#pragma once
// The automatic update: ask the maker's update web service whether a newer
// installer exists for this product, component and version, offer it
// through the user interface, download it with its progress when the user
// asks (a download the user may cancel), and start it silently when the
// user then asks for the installation; the caller then ends the program. The installer is fetched only
// over HTTPS, and started only when the answer gives its SHA-256 and the
// downloaded file matches it; in service mode an offer is only journalled.

#include "Cadre/Http/ClientHttp.h"
#include "Cadre/MiseAJour/DocumentsMiseAJour.h"
#include "Objets/Noyau/ClasseFinalisable.h"
#include "Objets/Services/InterfaceMiseAJour.h"
#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QString>

ORVO_CHAINE_RESSOURCE(MAJAutomatique, ErreurGenerique, u"Une erreur est survenue pendant la mise à jour du logiciel.")
ORVO_CHAINE_RESSOURCE(MAJAutomatique, ControlVersion, u"Probleme de contrôle de version avant Mise à Jour du logiciel")
ORVO_CHAINE_RESSOURCE(MAJAutomatique, VersionSupNonAutorisee, u"Vous executez une version qui n'a pas été produite !")
ORVO_CHAINE_RESSOURCE(MAJAutomatique, FichierGUID, u"Impossible de créer le fichier GUID d'installation")
ORVO_CHAINE_RESSOURCE(MAJAutomatique, Details, u"Détails : ")
ORVO_CHAINE_RESSOURCE(MAJAutomatique, PasDeConnexionInternet, u"Vous n'êtes pas connecté à Internet.")
ORVO_CHAINE_RESSOURCE(MAJAutomatique, ErreurDns_S,
                      u"Votre serveur DNS ne connaît pas l'adresse %s.\r\nVeuillez contacter votre administrateur réseau.")
ORVO_CHAINE_RESSOURCE(MAJAutomatique, SiteOrvoInaccessible,
                      u"Ce service est momentanément indisponible.\r\nRéessayez ultérieurement ou contactez notre "
                      u"service après-vente par e-mail (vous recevrez une réponse sous 24h00).\r\nMerci de votre "
                      u"compréhension.")
ORVO_CHAINE_RESSOURCE(MAJAutomatique, MessageDuServeur, u"Message du serveur : ")
ORVO_CHAINE_RESSOURCE(MAJAutomatique, ErreurCreationXMLDemande, u"La demande xml au service web n' pas été créée. ")
ORVO_CHAINE_RESSOURCE(MAJAutomatique, ErreurReponseXML, u"La réponse xml n'est pas valide. ")
ORVO_CHAINE_RESSOURCE(MAJAutomatique, ErreurTelech,
                      u"Une erreur est survenue lors du téléchargement de la nouvelle version du logiciel.")
ORVO_CHAINE_RESSOURCE(MAJAutomatique, ErreurInstall,
                      u"Une erreur est survenue lors de l'installation de la nouvelle version du logiciel.")
ORVO_CHAINE_RESSOURCE(MAJAutomatique, NouvelleVersion, u"Nouvelle mise à jour disponible : ")
ORVO_CHAINE_RESSOURCE(MAJAutomatique, DejaAJour, u"Vous êtes déjà en possession de la dernière version de : ")
ORVO_CHAINE_RESSOURCE(MAJAutomatique, AdresseNonSecurisee_S,
                      u"Mise à jour refusée : l'installateur n'est pas proposé en HTTPS (%s)")
ORVO_CHAINE_RESSOURCE(MAJAutomatique, SansEmpreinte, u"Mise à jour refusée : la réponse ne donne pas l'empreinte SHA-256 de l'installateur")
ORVO_CHAINE_RESSOURCE(MAJAutomatique, EmpreinteDifferente_S,
                      u"Mise à jour refusée : l'installateur téléchargé ne correspond pas à son empreinte SHA-256 (%s)")

class EExceptionControleVersion : public Exception {
    ORVO_EXCEPTION(EExceptionControleVersion, Exception)
};
class EExceptionControleVersionNonProduite : public Exception {
    ORVO_EXCEPTION(EExceptionControleVersionNonProduite, Exception)
};
class EExceptionMauvaiseConnection : public Exception {
    ORVO_EXCEPTION(EExceptionMauvaiseConnection, Exception)
};
class EExceptionCreationXmlDemande : public Exception {
    ORVO_EXCEPTION(EExceptionCreationXmlDemande, Exception)
};
class EExceptionReceptionXml : public Exception {
    ORVO_EXCEPTION(EExceptionReceptionXml, Exception)
};
class EExceptionEchecTelech : public Exception {
    ORVO_EXCEPTION(EExceptionEchecTelech, Exception)
};

enum TypeMajOptionRecherche : quint8 { MajOR_VersionSuperieure = 1, MajOR_VersionExacte = 2 };
using TypeMajOptionsRecherche = quint8;  // a set of TypeMajOptionRecherche

// The per-user setting "MAJ Automatique": "0" forbids the update at start.
bool MajAutomatiqueActivee();
void SetMajAutomatiqueActivee(bool active);
// The program's folder lies on a local fixed disk whose serial can be read.
bool VolumeExecutableLisible();

// What the update knows of the running program (the application's identity
// by default).
struct TypeIdentiteMaj {
    QString Produit;
    QString Composant;
    QString Annee;
    TypeVersion Version;
    static TypeIdentiteMaj DeLApplication();
};

class TMAJAuto final : public ITelechargementMaj {
public:
    TMAJAuto(bool lancement, const TypeVersion& version, TypeMajOptionsRecherche options,
             const TypeIdentiteMaj& identite = TypeIdentiteMaj::DeLApplication());

    // The service address: the maker's, or the developer switch's test address.
    static QString UrlServiceWebParDefaut();
    // The maker's web host, whose name the connection checks resolve.
    static QString HoteEditeur();
    static void SetHoteEditeur(const QString& hote);  // tests

    void SetUrlServiceWeb(const QString& url) { FUrlServiceWeb = url; }
    // Another user interface than the registered one.
    void SetInterface(const Ref<IInterfaceMiseAJour>& interface);
    // In service mode nobody may be asked: the headless interface answers
    // (offers journalled, never accepted); otherwise the registered one.
    static Ref<IInterfaceMiseAJour> InterfaceSelonMode(bool modeService);
    bool MettreAJour();
    void DemanderUrlMaj();
    bool ControlerVersionMaj();
    // Downloads the offered installer into the temporary folder; false,
    // journalled, when it is not offered over HTTPS with a digest, or when
    // the file does not match the digest; EAbort when cancelled.
    bool TelechargeLaVersion();
    // The offer's download step (TelechargeLaVersion) and its cancellation.
    bool Telecharger() override;
    void Annuler() override;
    bool TelechargementOK() const { return FTelechargementOK; }
    bool LancerLInstallation();
    static QString DiagnostiquerEchecConnexion(const QString& detail);
    // The installer's bytes match the answer's SHA-256 (hexadecimal, any case).
    static bool InstallateurConforme(const QByteArray& installateur, const QString& sha256);

    const TypeOffreMiseAJour& Offre() const { return FOffre; }
    const QString& NomExecutable() const { return FNomExecutable; }

private:
    // The offer can be trusted enough to be offered: HTTPS and a digest.
    bool OffreVerifiable() const;

    QString FUrlServiceWeb;
    TypeVersion FVersion;
    TypeOffreMiseAJour FOffre;
    QString FNomExecutable;
    TypeMajOptionsRecherche FOptionsRecherche;
    bool FLancement;
    TypeIdentiteMaj FIdentite;
    Ref<IInterfaceMiseAJour> FInterface;
    TAnnulationHttp FAnnulation;
    bool FTelechargementOK = false;
};

class TMajLogicielSW : public TClasseNonInstanciable {
public:
    // True when the installer was started (the caller then ends the program).
    // In service mode (the application's decision) nobody is asked.
    static bool MAJAuto(bool autorisation, bool lancement, const TypeVersion& version,
                        TypeMajOptionsRecherche options, bool modeService);
    // The maker's web host name resolves (bounded wait).
    static bool InternetConnected();
};
