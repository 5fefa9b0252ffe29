/*
 * Loads "Client.cfg" into the client component and the process's server list, and saves it from
 * them. CheminLectureClientCfg and CheminEcritureClientCfg choose between the program's folder and
 * a temporary folder from the program location source and the FichierAbsent flag. Loading reads
 * the bytes, decodes them with FichierClientCfg::Lire, applies whatever was read whole and sets a
 * cut or corrupt file aside. A missing file triggers an import from the registry instead. Saving
 * rebuilds the whole file from the list in order B and the client's ports through QSaveFile.
 */
#include "Relais/ServeursIP/ParametresClient.h"

#include "Relais/ServeursIP/FichierClientCfg.h"
#include "Relais/Interfaces/GestionClient.h"

#include "Cadre/Application/ApplicationOrvo.h"
#include "Communication/Razide/ClientRazide.h"
#include "Objets/Outils/Chemins.h"
#include "Objets/Outils/RegistreApplication.h"
#include "Objets/Outils/RepertoireApplication.h"
#include "Objets/Services/JournauxEvenements.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Beyond this, a file is no "Client.cfg" (a list of 100,000 servers).
constexpr qint64 kTailleMaxClientCfg = FichierClientCfg::kTailleEntete + 100000 * qint64(sizeof(TypeServeursIP));
// The registry never holds more servers than this.
constexpr int kServeursRegistreMax = 10000;

// Without a journal service the event is dropped silently, so none of these helpers ever fails
// because of journalling.
void JournaliserClientCfg(const QString& information, const QString& detail) {
    Ref<IJournauxEvenements> journaux;
    if (TryGetJournauxEvenements(journaux))
        journaux->AjouterEvenement(QStringLiteral("Divers"), I_JournalEvenements_RS_PrioriteErreur.Texte(), information,
                                   detail, 1);
}

// MettreDeCote returns an empty path when the file could not be moved, and the journal entry then
// says it was left in place.
void MettreClientCfgDeCote(const QString& chemin, const QString& raison, const IHorloge& horloge) {
    const QString aPart = TPath::MettreDeCote(chemin, horloge.Maintenant());
    JournaliserClientCfg(ParametresClient_RS_FichierIllisible.Texte(),
                         chemin + QStringLiteral(" : ") + raison +
                             (aPart.isEmpty() ? QStringLiteral(" ; laissé en place")
                                              : QStringLiteral(" ; mis de côté sous ") + aPart));
}

// A registry value that stands for none.
bool ValeurVide(const QString& valeur) { return valeur.isEmpty() || valeur == QStringLiteral(" "); }

// The texts are stored into the fixed-capacity text types of the record.
TypeServeursIP Entree(bool horsEtablissement, quint32 numero, const QString& machine, const QString& port,
                      const QString& designation) {
    TypeServeursIP entree;
    entree.HorsEtablissement = horsEtablissement;
    entree.NumeroEtablissement = numero;
    entree.NomMachine = TypeChaineCourte60(machine);
    entree.NomPort = TypeChaineCourte32(port);
    entree.Designation = TypeChaineCourte50(designation);
    return entree;
}

// Adds to the current list without recreating it. The UDP port is replaced only when the registry
// holds a non-empty one.
void ImporterRegistre(THvClient& client) {
    client.ReinitialiserPorts();
    const QString portUdp = LireValeurClient(QStringLiteral("Port UDP Envoi"));
    if (!portUdp.isEmpty()) client.SetPortUdpServeur(portUdp);
    MigrerParametresServeursRegistre(TSingletonServeursIP::Liste());
}

// A setting absent from the contenu keeps its current value. Example: a file cut in the local TCP
// port still applies the window byte, the UDP port and the mode.
void Appliquer(const TypeContenuClientCfg& contenu, THvClient& client) {
    if (contenu.OctetFenetre) TSingletonServeursIP::SetOctetFenetre(*contenu.OctetFenetre);
    if (contenu.PortUdpServeur) client.SetPortUdpServeur(*contenu.PortUdpServeur);
    if (contenu.ModeConnexion) client.TcpClient().ModeConnexion = *contenu.ModeConnexion;
    if (contenu.PortTcpLocal) client.Tcp()->PortLocal = *contenu.PortTcpLocal;
    if (!contenu.ListeLue) return;
    // The old list is destroyed, so any reference to it obtained earlier must not be used
    // afterwards.
    TXiServeursIP& liste = TSingletonServeursIP::RecreerServeurs();
    // A second record of the same order-B key is refused by the table.
    for (const TypeServeursIP& serveur : contenu.Serveurs) liste.Creer(serveur);
}

}  // namespace

QString CheminClientCfg() { return RepertoireApplication() + QStringLiteral("Client.cfg"); }

TSourceEmplacementProgramme& SourceEmplacementProgramme() {
    // The static holds the function, not its result: each call asks the application again, and
    // tests may assign another function.
    static TSourceEmplacementProgramme source = [] {
        TEmplacementProgramme emplacement;
        if (const TApplicationOrvo* application = TInstanceApplicationOrvo::Instance()) {
            emplacement.Distant = application->EstSurDisqueDistant();
            if (emplacement.Distant) emplacement.DossierTemporaire = application->DossierTemporaire();
        }
        return emplacement;
    };
    return source;
}

namespace {

QString CheminTemporaireClientCfg(const TEmplacementProgramme& emplacement) {
    return QDir(emplacement.DossierTemporaire).filePath(QStringLiteral("Client.cfg"));
}

}  // namespace

QString CheminLectureClientCfg() {
    const TEmplacementProgramme emplacement = SourceEmplacementProgramme()();
    if (!emplacement.Distant || emplacement.DossierTemporaire.isEmpty()) return CheminClientCfg();
    // A file saved in the program's folder (none stood there when the
    // connection window was made) is read back until one is in the
    // temporary folder: what was typed is not lost.
    const QString temporaire = CheminTemporaireClientCfg(emplacement);
    // Example for a distant folder: a file in the temporary folder wins; otherwise one in the
    // program's folder is read; with neither, the missing temporary path leads to the registry
    // import.
    return QFileInfo::exists(temporaire) || !QFileInfo::exists(CheminClientCfg()) ? temporaire : CheminClientCfg();
}

QString CheminEcritureClientCfg() {
    const TEmplacementProgramme emplacement = SourceEmplacementProgramme()();
    // The temporary folder is written only when a file stood in the program's folder when the
    // window was made. Otherwise the save goes to the program's folder, where
    // CheminLectureClientCfg will find it.
    if (emplacement.Distant && !emplacement.DossierTemporaire.isEmpty() && !TSingletonServeursIP::FichierAbsent())
        return CheminTemporaireClientCfg(emplacement);
    return CheminClientCfg();
}

void MigrerParametresServeursRegistre(TXiServeursIP& liste) {
    const auto valeur = [](const QString& cle) { return LireValeurClient(cle); };
    bool cree = false;
    // Numbers are read consecutively from 1, and the first empty address ends the scan, so any
    // servers after a gap are not imported.
    for (int i = 1; i <= kServeursRegistreMax; ++i) {
        const QString prefixe = QStringLiteral("Serveur %1 ").arg(i);
        const QString adresse = valeur(prefixe + QStringLiteral("AdresseIP"));
        if (ValeurVide(adresse)) break;
        // Creer is called before "|| cree" so that every server is attempted even after one has
        // been created.
        cree = liste.Creer(Entree(false, 0, adresse, valeur(prefixe + QStringLiteral("PortTCP")),
                                  valeur(prefixe + QStringLiteral("Desc")))) != 0 ||
               cree;
    }
    // The fixed local address, with port 49300, is used only when no numbered server was accepted.
    if (!cree) {
        const QString locale = valeur(QStringLiteral("Parametres Ip Local Fixe"));
        if (!ValeurVide(locale))
            liste.Creer(Entree(false, 0, locale, QStringLiteral("49300"), QStringLiteral("Serveur local")));
    }
    // Both establishments are offered even with an empty address, and their designation is the
    // address itself.
    for (quint32 numero : {1u, 2u}) {
        const QString prefixe = QStringLiteral("Serveur Etab%1 ").arg(numero);
        const QString adresse = valeur(prefixe + QStringLiteral("AdresseIP"));
        liste.Creer(Entree(true, numero, adresse, valeur(prefixe + QStringLiteral("PortTCP")), adresse));
    }
}

void ChargerParametresClient(THvClient& client, const IHorloge& horloge) {
    const QString chemin = CheminLectureClientCfg();
    QFile fichier(chemin);
    // The FichierAbsent flag is not changed here, so the save path stays as the window set it.
    if (!fichier.exists()) {
        ImporterRegistre(client);
        return;
    }
    // A file that cannot be read now may be read at the next start: it stays.
    if (!fichier.open(QIODevice::ReadOnly)) {
        JournaliserClientCfg(ParametresClient_RS_FichierIllisible.Texte(),
                             chemin + QStringLiteral(" : ") + fichier.errorString());
        return;
    }
    // One byte past the limit is requested, so an oversized file is detected without reading all
    // of it.
    const QByteArray octets = fichier.read(kTailleMaxClientCfg + 1);
    // The error and its text are captured before close().
    const bool erreur = fichier.error() != QFileDevice::NoError;
    const QString texteErreur = fichier.errorString();
    fichier.close();
    if (erreur) {
        JournaliserClientCfg(ParametresClient_RS_FichierIllisible.Texte(), chemin + QStringLiteral(" : ") + texteErreur);
        return;
    }
    if (octets.size() > kTailleMaxClientCfg) {
        MettreClientCfgDeCote(chemin, QStringLiteral("taille excessive"), horloge);
        return;
    }
    const TypeContenuClientCfg contenu = FichierClientCfg::Lire(octets);
    // Applied before the file is set aside, so what was read whole of a bad file is still kept.
    Appliquer(contenu, client);
    if (contenu.Etat == TypeContenuClientCfg::Coupe || contenu.Etat == TypeContenuClientCfg::Corrompu)
        MettreClientCfgDeCote(chemin, contenu.Raison, horloge);
}

bool SauverParametresClient(THvClient& client, qint32 codeEnTete) {
    const QString chemin = CheminEcritureClientCfg();
    const QByteArray octets =
        FichierClientCfg::Ecrire(TSingletonServeursIP::OctetFenetre(), client.PortUdpServeur(),
                                 client.TcpClient().ModeConnexion, client.Tcp()->PortLocal,
                                 TSingletonServeursIP::Liste().EnOrdre(), codeEnTete);
    QSaveFile fichier(chemin);
    // A short write or a failed commit leaves the previous file as it was, and the failure is
    // journalled with QSaveFile's error text.
    if (fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size() && fichier.commit()) return true;
    JournaliserClientCfg(ParametresClient_RS_FichierNonEcrit.Texte(), chemin + QStringLiteral(" : ") + fichier.errorString());
    return false;
}

void ChargerParametresClient(IGestionClient* gestion) {
    // Without a module or a component nothing is loaded. The component the module returns is taken
    // to be a THvClient.
    if (THvClient* client = gestion ? static_cast<THvClient*>(gestion->GetClient()) : nullptr)
        ChargerParametresClient(*client);
}

// The header code saved in the version block comes from the same module as the component.
void SauverParametresClient(IGestionClient* gestion) {
    if (THvClient* client = gestion ? static_cast<THvClient*>(gestion->GetClient()) : nullptr)
        SauverParametresClient(*client, gestion->GetCodeEnTete());
}
