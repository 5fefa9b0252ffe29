/*
 * Asks the update web service, by a SOAP POST, for the installer offered to this product,
 * component, distribution country and version, and compares the offer's version with the running
 * one. A newer offer that comes over HTTPS with a SHA-256 digest is passed to the interface
 * together with the TMAJAuto itself, through which the interface can call Telecharger and Annuler.
 * The installer is then downloaded into the temporary folder, checked against its digest, written
 * and started detached. FOffre, FTelechargementOK and FNomExecutable carry the state between these
 * steps, so DemanderUrlMaj must come before ControlerVersionMaj, and the download before
 * LancerLInstallation. TMajLogicielSW::MAJAuto wraps the whole run: it chooses the interface and
 * turns exceptions into messages.
 */
#include "Cadre/MiseAJour/MajAutomatique.h"

#include "Cadre/Http/ClientHttp.h"
#include "Cadre/Journaux/JournalTelechargements.h"
#include "Cadre/Utilitaires/OptionsCommunProduits.h"
#include "Cadre/Utilitaires/PaysDistribution.h"
#include "Objets/Outils/Disques.h"
#include "Objets/Outils/FactoryGUID.h"
#include "Objets/Outils/RegistreApplication.h"
#include "Objets/Outils/RepertoireApplication.h"
#include "Objets/Services/InformationApplication.h"
#include "Objets/Services/SansEcran.h"
#include "Plateforme/Rtl/Format.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QHostInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>
#include <QTimer>

namespace {

const QString kCleSession = QStringLiteral("MAJ Automatique");
const QString kCRLF = QStringLiteral("\r\n");
constexpr int kDelaiResolution = 5000;

QString gHoteEditeur = QStringLiteral("www.halvorne.fr");

QString ErreurGenerique() { return MAJAutomatique_RS_ErreurGenerique.Texte(); }

// The host name resolves within a bounded wait.
bool HoteResolu(const QString& hote) {
    // A local event loop needs the application object; without it no lookup is tried.
    if (!QCoreApplication::instance()) return false;
    QEventLoop boucle;
    bool resolu = false;
    // The loop ends at the first of two events: the 5000 ms timer or the lookup's answer. User
    // input is not processed while it waits.
    QTimer::singleShot(kDelaiResolution, &boucle, &QEventLoop::quit);
    const int id = QHostInfo::lookupHost(hote, &boucle, [&](const QHostInfo& info) {
        resolu = info.error() == QHostInfo::NoError && !info.addresses().isEmpty();
        boucle.quit();
    });
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
    // When the timer ended the wait first, this stops the lookup still pending.
    QHostInfo::abortHostLookup(id);
    return resolu;
}

bool EstHttps(const QString& adresse) {
    try {
        // An address that DecomposerUrl cannot parse throws, and counts as not HTTPS.
        return DecomposerUrl(adresse).Https;
    } catch (const Exception&) {
        return false;
    }
}

bool EstSha256(const QString& texte) {
    // Exactly 64 hexadecimal digits in either case, so an empty digest never passes.
    static const QRegularExpression sha(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    return sha.match(texte).hasMatch();
}

}  // namespace

// Any stored value other than "0" leaves the update enabled.
bool MajAutomatiqueActivee() { return LireValeurSession(kCleSession) != u"0"; }

void SetMajAutomatiqueActivee(bool active) {
    EcrireValeurSession(kCleSession, active ? QStringLiteral("1") : QStringLiteral("0"));
}

bool VolumeExecutableLisible() {
    const QString dossier = RepertoireApplication();
    // Both conditions are needed: the folder must be on a fixed disk, and the volume information
    // call must return nonzero.
    return TDisqueInfos::GetTypeDisque(dossier, false) == TD_Fixe && THvPartition::GetVolumeInformation(dossier) != 0;
}

TypeIdentiteMaj TypeIdentiteMaj::DeLApplication() {
    const Ref<IInformationApplication> info = GetInformationApplication();
    // Without the information service the identity is empty.
    if (!info) return {};
    return {info->GetProduit(), info->GetComposant(), info->GetAnnee(), info->GetVersion()};
}

TMAJAuto::TMAJAuto(bool lancement, const TypeVersion& version, TypeMajOptionsRecherche options,
                   const TypeIdentiteMaj& identite)
    : FUrlServiceWeb(UrlServiceWebParDefaut()),
      FVersion(version),
      FOptionsRecherche(options),
      FLancement(lancement),
      FIdentite(identite) {
    // The registered interface is the default; MAJAuto replaces it with the one its mode calls
    // for.
    SetInterface(GetInterfaceMiseAJour());
}

void TMAJAuto::SetInterface(const Ref<IInterfaceMiseAJour>& interface) { FInterface = interface; }

Ref<IInterfaceMiseAJour> TMAJAuto::InterfaceSelonMode(bool modeService) {
    if (modeService) return CreerRef<TInterfaceMiseAJourSansEcran>();
    return GetInterfaceMiseAJour();
}

QString TMAJAuto::UrlServiceWebParDefaut() {
    const TypeOptionsMajAutoServiceWeb& options = OptionsCommunProduits().majautoserviceweb;
    // The answer names the installer and its digest: it comes over HTTPS.
    return options.urltestactive ? options.urltest : QStringLiteral("https://") + gHoteEditeur + QStringLiteral("/soapInfos.php");
}

QString TMAJAuto::HoteEditeur() { return gHoteEditeur; }
void TMAJAuto::SetHoteEditeur(const QString& hote) { gHoteEditeur = hote; }

bool TMAJAuto::OffreVerifiable() const {
    // Both checks journal why the offer is refused, so a refused update leaves a trace even when
    // nothing is shown.
    if (!EstHttps(FOffre.Url)) {
        JournaliserRefusTelechargement(Format(MAJAutomatique_RS_AdresseNonSecurisee_S.Texte(), {FOffre.Url}), {});
        return false;
    }
    if (!EstSha256(FOffre.Sha256)) {
        JournaliserRefusTelechargement(MAJAutomatique_RS_SansEmpreinte.Texte(), FOffre.Url);
        return false;
    }
    return true;
}

bool TMAJAuto::MettreAJour() {
    DemanderUrlMaj();
    // ControlerVersionMaj reads the offer that DemanderUrlMaj has just stored in FOffre.
    if (ControlerVersionMaj()) {
        if (!OffreVerifiable()) return false;
        const QString texte = MAJAutomatique_RS_NouvelleVersion.Texte() + FOffre.VersionCommerciale +
                              QStringLiteral("  ") +
                              TypeVersion::ToString(TypeVersion::Tronquer(FOffre.Version, 4), QStringLiteral("."), 1);
        // The installation is asked only of a downloaded, checked installer.
        FTelechargementOK = false;
        if (!FInterface->ProposerMiseAJour(FOffre, texte, *this) || !FTelechargementOK) return false;
        return LancerLInstallation();
    }
    const QString texte = MAJAutomatique_RS_DejaAJour.Texte() + u' ' + u' ' + FIdentite.Produit + u' ' +
                          FIdentite.Annee + QStringLiteral("  ") +
                          TypeVersion::ToString(TypeVersion::Tronquer(FVersion, 4), QStringLiteral("."), 1);
    // At start the up-to-date message is skipped, so that a normal start stays silent.
    if (!FLancement) FInterface->AfficherAJour(texte);
    return false;
}

void TMAJAuto::DemanderUrlMaj() {
    QByteArray enveloppe;
    try {
        const TypeOptionsMajAutoServiceWeb& options = OptionsCommunProduits().majautoserviceweb;
        enveloppe = EnveloppeDemanderURLMiseAJour(DocumentDemandeUrlMaj(
            {FIdentite.Produit, FIdentite.Composant, CodePaysDistribution(), FVersion, options.testserveurmaj}));
    } catch (const Exception& e) {
        // Any failure building the request becomes one exception that carries the generic text and
        // the cause.
        throw EExceptionCreationXmlDemande(ErreurGenerique() + kCRLF + kCRLF +
                                           MAJAutomatique_RS_ErreurCreationXMLDemande.Texte() + kCRLF + e.Message());
    }

    QString reponse;
    try {
        const TypeReponseHttp http = EnvoyerRequeteHttp(
            FUrlServiceWeb, QStringLiteral("POST"), enveloppe,
            QStringLiteral("Content-Type: text/xml; charset=utf-8\r\nSOAPAction: \"%1\"")
                .arg(QString::fromLatin1(kActionDemanderURLMiseAJour)));
        reponse = LireEnveloppeReponse(http.Corps);
    } catch (const EFauteSoap& e) {
        throw EFauteSoap(ErreurGenerique() + kCRLF + kCRLF + MAJAutomatique_RS_MessageDuServeur.Texte() + e.Message());
    } catch (const Exception& e) {
        throw EExceptionMauvaiseConnection(DiagnostiquerEchecConnexion(e.Message()));
    }
    // The previous offer is cleared first; an empty answer then means no offer, and the version
    // check finds no numbers.
    FOffre = {};
    if (reponse.isEmpty()) return;
    if (!LireDocumentMiseAJour(reponse, FOffre))
        throw EExceptionReceptionXml(ErreurGenerique() + kCRLF + MAJAutomatique_RS_ErreurReponseXML.Texte());
}

bool TMAJAuto::ControlerVersionMaj() {
    const TypeVersion& r = FIdentite.Version;
    const TypeVersion& o = FOffre.Version;
    if (o.Numeros.isEmpty()) return false;
    // With MajOR_VersionSuperieure an equal version is not offered again.
    if (r == o && (FOptionsRecherche & MajOR_VersionSuperieure)) return false;
    const QString& composant = FIdentite.Composant;
    // These components are matched to the exact version: with MajOR_VersionExacte, an equal
    // version means nothing to do.
    const bool exacte = composant == u"CLIENT" || composant == u"RAZIDE" || composant == u"POINTNET" ||
                        composant == u"SERVICEWEB" || (composant == u"SERVEUR" && FIdentite.Produit == u"SOLVENTRA");
    if (exacte && r == o && (FOptionsRecherche & MajOR_VersionExacte)) return false;
    // Only a strictly newer offer is taken, e.g. running 2.0 and offered 2.1. An offer of 2.0
    // while running 2.1 throws EExceptionControleVersionNonProduite, which MAJAuto swallows
    // without a message.
    if (r < o) return true;
    const QString m = ErreurGenerique() + kCRLF + kCRLF + MAJAutomatique_RS_ControlVersion.Texte();
    if (r >= o)
        throw EExceptionControleVersionNonProduite(m + kCRLF + MAJAutomatique_RS_VersionSupNonAutorisee.Texte() +
                                                   QStringLiteral(" ( ") + TypeVersion::ToString(r) +
                                                   QStringLiteral(" ) "));
    throw EExceptionControleVersion(m);
}

bool TMAJAuto::TelechargeLaVersion() {
    if (!OffreVerifiable()) return false;
    const QString temporaire = QDir::tempPath();
    if (temporaire.isEmpty() || !QDir(temporaire).exists())
        throw EExceptionEchecTelech(ErreurGenerique() + kCRLF + kCRLF + MAJAutomatique_RS_FichierGUID.Texte());
    // A fresh GUID in the name keeps each download apart from earlier ones in the temporary
    // folder.
    FNomExecutable = temporaire + QStringLiteral("/Setup_") + THvFactoryGUID::CreateGUID() + QStringLiteral(".exe");

    TypeReponseHttp http;
    try {
        http = EnvoyerRequeteHttp(
            FOffre.Url, QStringLiteral("GET"), {}, {},
            [this](qint64 recus, qint64 total) { FInterface->Progression(recus, total); }, &FAnnulation);
    } catch (const EAbort&) {
        // A cancellation is rethrown as it is, before the general catch, so that MAJAuto can
        // recognise it and stay silent.
        throw;
    } catch (const Exception&) {
        throw EExceptionEchecTelech(MAJAutomatique_RS_ErreurTelech.Texte());
    }
    // Any status other than "200" is a failed download, without an exception.
    if (http.Statut != u"200") return false;
    // The digest is checked on the bytes in memory, before writing, so a file that does not match
    // never reaches the disk.
    if (!InstallateurConforme(http.Corps, FOffre.Sha256)) {
        JournaliserRefusTelechargement(Format(MAJAutomatique_RS_EmpreinteDifferente_S.Texte(), {FOffre.Url}),
                                       FOffre.Sha256);
        return false;
    }
    QSaveFile fichier(FNomExecutable);
    // QSaveFile writes to a temporary file and renames it only on commit, so a short write leaves
    // no partial installer under FNomExecutable.
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(http.Corps) != http.Corps.size() || !fichier.commit())
        throw EExceptionEchecTelech(MAJAutomatique_RS_ErreurTelech.Texte());
    // Only the owner may read, write or run the installer.
    QFile::setPermissions(FNomExecutable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

bool TMAJAuto::Telecharger() {
    // The result is kept for MettreAJour, which starts the installation only when this step
    // succeeded.
    FTelechargementOK = TelechargeLaVersion();
    return FTelechargementOK;
}

void TMAJAuto::Annuler() { FAnnulation.Annuler(); }

bool TMAJAuto::InstallateurConforme(const QByteArray& installateur, const QString& sha256) {
    const QString empreinte =
        QString::fromLatin1(QCryptographicHash::hash(installateur, QCryptographicHash::Sha256).toHex());
    // toHex gives lowercase digits, so the comparison ignores case; a malformed expected digest
    // fails even when the hashes agree.
    return EstSha256(sha256) && empreinte.compare(sha256, Qt::CaseInsensitive) == 0;
}

bool TMAJAuto::LancerLInstallation() {
    // A single argument such as "silencieux;<program folder>;1234;", where 1234 is this process's
    // id, is passed to the installer.
    const QString parametres = QStringLiteral("silencieux;") + RepertoireApplication() + u';' +
                               QString::number(QCoreApplication::applicationPid()) + u';';
    if (!QProcess::startDetached(FNomExecutable, {parametres}))
        throw EExceptionEchecTelech(MAJAutomatique_RS_ErreurInstall.Texte());
    // An optional pause, in milliseconds, from the options; 0 skips it.
    if (const quint32 pause = OptionsCommunProduits().majautoserviceweb.timersleep) QThread::msleep(pause);
    return true;
}

QString TMAJAuto::DiagnostiquerEchecConnexion(const QString& detail) {
    QString texte;
    // Name resolution is tested first. When it works, a HEAD request to the host's root tells a
    // site that answers, which gets the generic error, from a site that is down, which gets the
    // unavailability message.
    if (!HoteResolu(gHoteEditeur)) {
        texte = Format(MAJAutomatique_RS_ErreurDns_S.Texte(), {gHoteEditeur});
    } else {
        try {
            EnvoyerRequeteHttp(QStringLiteral("https://") + gHoteEditeur + u'/', QStringLiteral("HEAD"), {}, {});
            texte = ErreurGenerique();
        } catch (const Exception&) {
            texte = MAJAutomatique_RS_SiteOrvoInaccessible.Texte();
        }
    }
    // The original error text is appended under "Détails", unless it is empty.
    if (!detail.isEmpty()) texte += kCRLF + kCRLF + MAJAutomatique_RS_Details.Texte() + kCRLF + detail;
    return texte;
}

bool TMajLogicielSW::InternetConnected() { return HoteResolu(gHoteEditeur); }

bool TMajLogicielSW::MAJAuto(bool autorisation, bool lancement, const TypeVersion& version,
                             TypeMajOptionsRecherche options, bool modeService) {
    // A refused authorisation or an unsuitable program volume ends the run before any network
    // access.
    if (!autorisation || !VolumeExecutableLisible()) return false;
    // At start, the update also needs the user setting to be on and the maker's host name to
    // resolve; a manual request skips both tests.
    if (lancement && !(MajAutomatiqueActivee() && InternetConnected())) return false;
    // The interface is chosen outside the try, so that the handlers can still report through it.
    const Ref<IInterfaceMiseAJour> interface = TMAJAuto::InterfaceSelonMode(modeService);
    try {
        TMAJAuto maj(lancement, version, options);
        maj.SetInterface(interface);
        return maj.MettreAJour();
    } catch (const EExceptionMauvaiseConnection& e) {
        // Connection failures are shown only on a manual request, so a start without network stays
        // silent.
        if (!lancement) interface->AfficherMessage(e.Message());
    } catch (const EExceptionControleVersionNonProduite&) {
    } catch (const EAbort&) {
        // The user cancelled the download: nothing to tell.
    } catch (const Exception& e) {
        // Every other error is shown, even at start.
        interface->AfficherMessage(e.Message());
    }
    return false;
}
